// Writing and reading component trees: published properties, defaults, events bound by
// name, the class registry, reading states and Loaded, failures, and the text form.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

using namespace std::string_literals;

#include "platform/streaming/Filer.h"
#include "tests/streaming/FormText.h"
#include "tests/streaming/TestComponents.h"

using namespace vcl;
using namespace streamtest;

namespace {

// Shared ground for the tree tests: MakeForm builds a known form, Binary turns a tree into bytes,
// and ReadForm makes a form from bytes or text. The expected values in several tests are those
// MakeForm sets, so a change there has to be carried into ExpectedText and the tests that read the
// form back.
class ComponentStream : public ::testing::Test {
protected:
  // The reader creates objects from the class names in the data, so the classes must be registered
  // before a test reads anything. This runs before each test in the same process, so the
  // registration has to bear being repeated.
  void SetUp() override { RegisterTestClasses(); }

  // A form with two items, the second inside the first.
  std::unique_ptr<TTestForm> MakeForm() {
    auto F = std::make_unique<TTestForm>(nullptr);
    F->SetName("Form1");
    // Owner and parent are given separately. The form owns both items, so ComponentCount is 2 and
    // FindComponent on the form finds either one, while SetParentComponent alone decides how they
    // nest in the output.
    auto* A = new TItem(F.get());
    A->SetName("First");
    A->SetParentComponent(F.get());
    A->SetCount(300);
    // A quote, a tab and two characters outside ASCII. The text form doubles the quote, writes the
    // tab as #9 between two quoted pieces and keeps the other characters as UTF-8.
    A->SetCaption("It's\tä \xE2\x82\xAC");
    A->SetShape(shTriangle);
    A->SetTraits(TTraits{trRed, trLoud});
    A->SetColor(clBtnFace);
    A->Font()->SetHeight(-20);
    A->Font()->SetName("Serif");
    A->Font()->SetStyle(TFontStyles{fsBold});
    A->Lines()->Add("one");
    // An empty line at the end of the list must survive, so the text has to show it as '' and
    // reading must still give a count of 2.
    A->Lines()->Add("");
    // The handler is looked up by name on the form and keeps that name, which is what the writer
    // stores. A plain lambda has none and would not be written.
    A->SetOnClick(BindMethod<TNotifyEvent>(F.get(), "OKButtonClick"));
    A->SetOnCell(BindMethod<TCellEvent>(F.get(), "CellInfo"));
    auto* B = new TItem(F.get());
    B->SetName("Second");
    B->SetParentComponent(A);
    // 2 to the 40th, 1099511627776, does not fit in 32 bits, so a path that narrows the value on
    // the way would show.
    B->SetBig(int64_t{1} << 40);
    B->SetFlag(true);
    // This colour has no name, so the text gives it as the decimal number 1193046, whereas
    // clBtnFace above is written by name.
    B->SetColor(0x123456);
    return F;
  }

  static std::string Binary(TComponent* Root) {
    TMemoryStream M;
    M.WriteComponent(Root);
    return M.Data();
  }
  // Takes either encoding, since ReadComponentFromStream tells them apart itself. No root is
  // passed in, so the reader creates the form and the caller owns it; the result is null if the
  // root is not a TTestForm.
  static std::unique_ptr<TTestForm> ReadForm(const std::string& Data) {
    TStringStream S(Data);
    return std::unique_ptr<TTestForm>(dynamic_cast<TTestForm*>(ReadComponentFromStream(&S)));
  }
};

// The text of MakeForm's tree. Second has no Count, Caption or Shape line because those were left
// alone, while Font.Height, Font.Name and Version appear on each object even where MakeForm did
// not set them.
const char* const ExpectedText =
    "object Form1: TTestForm\n"
    "  Font.Height = -12\n"
    "  Font.Name = 'Sans'\n"
    "  Version = '1.4'\n"
    "  object First: TItem\n"
    "    Count = 300\n"
    "    Caption = 'It''s'#9'\xC3\xA4 \xE2\x82\xAC'\n"
    "    Shape = shTriangle\n"
    "    Traits = [trRed, trLoud]\n"
    "    Color = clBtnFace\n"
    "    Font.Height = -20\n"
    "    Font.Name = 'Serif'\n"
    "    Font.Style = [fsBold]\n"
    "    Lines.Strings = (\n"
    "      'one'\n"
    "      '')\n"
    "    OnClick = OKButtonClick\n"
    "    OnCell = CellInfo\n"
    "    Version = '1.4'\n"
    "    object Second: TItem\n"
    "      Big = 1099511627776\n"
    "      Flag = True\n"
    "      Color = 1193046\n"
    "      Font.Height = -12\n"
    "      Font.Name = 'Sans'\n"
    "      Version = '1.4'\n"
    "    end\n"
    "  end\n"
    "end\n";

}  // namespace

TEST_F(ComponentStream, WritesOnlyWhatDiffersFromTheDefaults) {
  auto F = MakeForm();
  EXPECT_EQ(ToText(Binary(F.get())), ExpectedText);
}

// Checked in both directions: text made from the bytes gives the same bytes again, and that text
// comes back unchanged after a trip through binary. Neither conversion may lose or reorder
// anything.
TEST_F(ComponentStream, BinaryTextBinaryIsByteIdentical) {
  auto F = MakeForm();
  std::string Bin = Binary(F.get());
  std::string Text = ToText(Bin);
  EXPECT_EQ(ToBinary(Text), Bin);
  EXPECT_EQ(ToText(ToBinary(Text)), Text);
}

TEST_F(ComponentStream, ReadsTheTreeBackEqual) {
  auto F = MakeForm();
  for (bool AsText : {false, true}) {
    std::string Data = Binary(F.get());
    // The second pass reads the same form from its text, so both encodings must lead to the same
    // values and, at the end of the loop, to the same bytes when written again.
    if (AsText) Data = ToText(Data);
    auto G = ReadForm(Data);
    ASSERT_TRUE(G);
    EXPECT_EQ(G->Name(), "Form1");
    ASSERT_EQ(G->ComponentCount(), 2);
    auto* A = dynamic_cast<TItem*>(G->FindComponent("First"));
    auto* B = dynamic_cast<TItem*>(G->FindComponent("Second"));
    // Both casts are checked before the pointers are used; a missing or wrongly typed item ends
    // the test here instead of crashing it.
    ASSERT_TRUE(A && B);
    EXPECT_EQ(A->GetParentComponent(), G.get());
    EXPECT_EQ(B->GetParentComponent(), A);
    EXPECT_EQ(A->Count(), 300);
    EXPECT_EQ(A->Caption(), "It's\tä \xE2\x82\xAC");
    EXPECT_EQ(A->Shape(), shTriangle);
    EXPECT_EQ(A->Traits(), (TTraits{trRed, trLoud}));
    EXPECT_EQ(A->Color(), clBtnFace);
    EXPECT_EQ(A->Font()->Height(), -20);
    EXPECT_EQ(A->Font()->Name(), "Serif");
    EXPECT_EQ(A->Lines()->Count(), 2);
    EXPECT_EQ(A->Lines()->Strings(1), "");
    EXPECT_EQ(B->Big(), int64_t{1} << 40);
    EXPECT_TRUE(B->Flag());
    EXPECT_EQ(B->Color(), 0x123456);
    // Writing what was read gives the same bytes.
    EXPECT_EQ(Binary(G.get()), Binary(F.get()));
  }
}

TEST_F(ComponentStream, EventsAreBoundToTheRootsMethodsByName) {
  // The form that was written is destroyed at the end of this statement, so the handlers called
  // below can only work if they were bound to methods of G, the form that was read.
  auto G = ReadForm(Binary(MakeForm().get()));
  auto* A = dynamic_cast<TItem*>(G->FindComponent("First"));
  ASSERT_TRUE(A->OnClick());
  A->OnClick()(A);
  ASSERT_EQ(G->Clicks.size(), 1u);
  EXPECT_EQ(G->Clicks[0], A);
  bool Handled = false;
  // Handled is passed by reference and starts false, so a true value afterwards shows that the
  // bound method really ran with the event's full argument list.
  A->OnCell()(A, 1, 2, Handled);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(MethodName(A->OnClick()), "OKButtonClick");
  // A handler assigned in code has no name and is not written.
  A->SetOnClick([](TObject*) {});
  // The search covers the whole text. That is enough because First was the only object with an
  // OnClick; the form and Second never had one.
  EXPECT_EQ(ToText(Binary(G.get())).find("OnClick"), std::string::npos);
}

TEST_F(ComponentStream, AnUnknownMethodIsAReadErrorNamingIt) {
  std::string Text =
      "object Form1: TTestForm\n"
      "  object First: TItem\n"
      "    OnClick = CancelButtonClick\n"
      "  end\n"
      "end\n";
  // The count of live items is taken before reading, so that the check after the failure finds
  // whatever the reader created and did not free.
  int Before = LiveItems();
  try {
    ReadForm(Text);
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(),
              "Error reading First.OnClick: Method CancelButtonClick not found in TTestForm "
              "(line 3, column 5)");
  }
  EXPECT_EQ(LiveItems(), Before);  // the form and its item were freed
}

TEST_F(ComponentStream, AMethodOfAnotherSignatureIsAReadError) {
  // CellInfo does exist on the form, but it has the signature of a cell event. The name alone is
  // therefore not enough: binding it to OnClick must fail too.
  std::string Text = "object Form1: TTestForm\n  OnClick = CellInfo\nend\n";
  EXPECT_THROW(ReadForm(Text), EReadError);
}

namespace {

// The method names a design-time reading keeps, by event name.
class TNamedEvents : public TDesignEvents {
public:
  // An empty name removes the entry, so the map holds only events that have a method. The key is
  // the property's name without its object, which is enough for the forms read here, since they
  // consist of a root alone.
  void SetEventName(TPersistent*, const TPropInfo& Prop, const std::string& Method) override {
    if (Method.empty()) Names.erase(Prop.Name);
    else Names[Prop.Name] = Method;
  }
  // Uses find because the method is const and a look-up must not add an entry. An event that was
  // never named gives an empty string.
  std::string EventName(TPersistent*, const TPropInfo& Prop) const override {
    auto Found = Names.find(Prop.Name);
    return Found == Names.end() ? std::string() : Found->second;
  }
  std::map<std::string, std::string> Names;
};

// What a design-time reading of Binary keeps, and what writing it back gives.
std::pair<std::string, std::string> DesignReadAndWrite(const std::string& Binary) {
  // The same object serves the reader and then the writer. Method names pass through it as plain
  // text, so they need not exist on the root's class.
  TNamedEvents Events;
  TTestForm Root(nullptr);
  TStringStream In(Binary);
  TReader Reader(&In);
  Reader.SetDesignEvents(&Events);
  Reader.ReadRootComponent(&Root);
  TStringStream Out;
  {
    // The inner block ends the writer's life before the contents of Out are taken.
    TWriter Writer(&Out);
    Writer.SetDesignEvents(&Events);
    // The root is a TTestForm but is written under another class name. The result can still be
    // read by this function, although no TMainForm is registered by it, because it hands the
    // reader a root that already exists.
    Writer.SetRootClassName("TMainForm");
    Writer.WriteRootComponent(&Root);
  }
  // Indexing the map gives an empty string when no name was kept for OnClick, which is what the
  // nil cases expect.
  return {Events.Names["OnClick"], Out.DataString()};
}

}  // namespace

TEST_F(ComponentStream, DesignTimeReadingKeepsMethodNamesAndNilKeepsNone) {
  struct Case {
    std::string Ident;  // the identifier stored for OnClick
    std::string Kept;
  };
  // The first name is no method of the form: an ordinary reading would fail on it, a design-time
  // reading must keep it. The spellings of nil stand for no method, whatever their case.
  for (const Case& C : {Case{"NoSuchMethod", "NoSuchMethod"},
                        Case{"OKButtonClick", "OKButtonClick"}, Case{"nil", ""}, Case{"NIL", ""}}) {
    SCOPED_TRACE(C.Ident);
    // An identifier as stored, whatever its spelling: a text form would turn nil into the
    // nil value.
    std::string Bin = ToBinary("object Form1: TTestForm\n  OnClick = Placeholder\nend\n");
    // In the binary form an identifier is its length byte followed by its characters; Placeholder
    // has 11, hence \x0b.
    const std::string Stored = "\x0bPlaceholder";
    // Swaps in the real identifier with its own length byte, so nil is stored as \x03 and three
    // letters. The length has to change with the name, or the reader would take the wrong number
    // of bytes.
    Bin.replace(Bin.find(Stored), Stored.size(), char(C.Ident.size()) + C.Ident);
    auto [Kept, Written] = DesignReadAndWrite(Bin);
    EXPECT_EQ(Kept, C.Kept);
    const std::string Text = ToText(Written);
    EXPECT_EQ(Text.find("OnClick"),
              C.Kept.empty() ? std::string::npos : Text.find("OnClick = " + C.Kept));
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with the substituted class name.
    EXPECT_EQ(Text.rfind("object Form1: TMainForm", 0), 0u);
    // What was written is a fixed point of reading and writing at design time.
    EXPECT_EQ(DesignReadAndWrite(Written).second, Written);
  }
}

// A form that cannot be read, and the whole message expected for it, position included.
struct BadForm {
  const char* Text;
  const char* Message;
};

// Adds only the parameter interface, since ComponentStream already derives from ::testing::Test
// and TestWithParam would bring in that base a second time.
class BadForms : public ComponentStream, public ::testing::WithParamInterface<BadForm> {};

TEST_P(BadForms, FailWithAClearMessageAndFreeWhatWasCreated) {
  int Before = LiveItems();
  try {
    ReadForm(GetParam().Text);
    FAIL() << GetParam().Text;
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), GetParam().Message);
  }
  EXPECT_EQ(LiveItems(), Before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadForms,
    ::testing::Values(
        BadForm{"object Form1: TTestForm\n  Nope = 1\nend\n",
                "Error reading Form1.Nope: Property Nope does not exist (line 2, column 3)"},
        BadForm{"object Form1: TTestForm\n  Font.Nope = 1\nend\n",
                "Error reading Form1.Font.Nope: Property Font.Nope does not exist (line 2, "
                "column 3)"},
        BadForm{"object Form1: TTestForm\n  object X: TMissing\n  end\nend\n",
                "Error reading Form1.X: Class TMissing not found (line 2, column 3)"},
        BadForm{"object Form1: TTestForm\n  Count = 'ten'\nend\n",
                "Error reading Form1.Count: Invalid property value (expected an integer, found "
                "a string) (line 2, column 3)"},
        BadForm{"object Form1: TTestForm\n  Shape = shOval\nend\n",
                "Error reading Form1.Shape: Invalid property value shOval (line 2, column 3)"},
        BadForm{"object Form1: TTestForm\n  Traits = [trRed, trBlue]\nend\n",
                "Error reading Form1.Traits: Invalid property value trBlue (line 2, column 3)"},
        BadForm{"object Form1: TTestForm\n  Count = 99999999999\nend\n",
                "Error reading Form1.Count: Value 99999999999 is out of range for property "
                "Count (line 2, column 3)"},
        BadForm{
            "object Form1: TTestForm\n  object A: TItem\n  end\n  object A: TItem\n  end\nend\n",
            "Error reading Form1.A: A component named A already exists (line 4, column 3)"},
        BadForm{"object Form1: TMissing\nend\n",
                "Error reading Form1: Class TMissing not found (line 1, column 1)"}));

TEST_F(ComponentStream, TruncatedBinaryFormsFailCleanlyAtEveryLength) {
  std::string Bin = Binary(MakeForm().get());
  int Before = LiveItems();
  // Stops one byte short of the full size, so every proper prefix is tried, the empty one
  // included, and each must fail.
  for (size_t Len = 0; Len < Bin.size(); ++Len) {
    TStringStream S(Bin.substr(0, Len));
    // The reader gets no root, so it has to create the form itself and is responsible for it on
    // failure. R is still alive when the items are counted, so the clean-up must have happened
    // while the exception was raised, not in the reader's destructor.
    TReader R(&S);
    EXPECT_THROW(R.ReadRootComponent(nullptr), EReadError) << "length " << Len;
    EXPECT_EQ(LiveItems(), Before);
  }
}

TEST_F(ComponentStream, ReadingStatesAndLoadedAfterTheWholeForm) {
  auto G = ReadForm(Binary(MakeForm().get()));
  auto* A = dynamic_cast<TItem*>(G->FindComponent("First"));
  auto* B = dynamic_cast<TItem*>(G->FindComponent("Second"));
  // Seen is filled in by the item while its properties are being set, so it still shows the states
  // that were in force then, although they are cleared by now.
  EXPECT_TRUE(A->Seen.ReadingWhenSet);
  EXPECT_TRUE(A->Seen.LoadingWhenSet);
  // Loaded ran once on each, after the second item had been created.
  for (TItem* I : {static_cast<TItem*>(G.get()), A, B}) {
    EXPECT_EQ(I->Seen.LoadedCalls, 1);
    EXPECT_FALSE(I->ComponentState().Contains(csLoading));
    EXPECT_FALSE(I->ComponentState().Contains(csReading));
  }
  EXPECT_EQ(A->Seen.SiblingsAtLoaded, 2);
}

TEST_F(ComponentStream, ReadsIntoAGivenRootAndItsExistingComponents) {
  auto F = MakeForm();
  std::string Bin = Binary(F.get());
  TTestForm Target(nullptr);
  auto* Existing = new TItem(&Target);
  // Owned by the target and already bearing a name from the data. The reader must fill this item
  // instead of making another, so the count ends at 2: this one and the newly created Second.
  Existing->SetName("First");
  TStringStream S(Bin);
  EXPECT_EQ(ReadComponentFromStream(&S, &Target), &Target);
  EXPECT_EQ(Target.Name(), "Form1");
  EXPECT_EQ(Target.ComponentCount(), 2);
  EXPECT_EQ(Target.FindComponent("First"), Existing);
  EXPECT_EQ(Existing->Count(), 300);
}

TEST_F(ComponentStream, AFailedReadIntoAGivenRootKeepsTheRoot) {
  // The root is a local variable and belongs to the test. A reader that freed it on failure, as it
  // frees a root of its own making, would delete an object on the stack.
  TTestForm Target(nullptr);
  TStringStream S("object F: TTestForm\n  Count = 5\n  Bad = 1\nend\n");
  EXPECT_THROW(ReadComponentFromStream(&S, &Target), EReadError);
  EXPECT_EQ(Target.Count(), 5);  // read before the failure
  // The reading states must be taken back on the way out of a failure too, or the surviving root
  // would go on behaving as if it were being read.
  EXPECT_FALSE(Target.ComponentState().Contains(csReading));
  EXPECT_FALSE(Target.ComponentState().Contains(csLoading));
}

// A component whose font is its parent's when it is put inside one, as a control's that
// follows its parent's font: a reader finds the parent's values in it, not the defaults.
class TFollower : public TComponent {
public:
  using TComponent::TComponent;
  TFont* Font() const { return FFont.get(); }
  TFollower* Parent() const { return FParent; }
  bool HasParent() const override { return FParent != nullptr; }
  TComponent* GetParentComponent() const override { return FParent; }
  // Copies the parent's font once, at this moment; later changes to the parent's font do not
  // follow. The parent's font must therefore be set before a child is put inside it. A parent of
  // another class counts as none and leaves the font alone.
  void SetParentComponent(TComponent* Value) override {
    FParent = dynamic_cast<TFollower*>(Value);
    if (FParent) FFont->Assign(FParent->Font());
  }
  // Walks the components owned by the root and passes on those whose parent is this one, which is
  // how nesting is found although the root owns them all. Without a root it reports nothing.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override {
    for (int I = 0; Root && I < Root->ComponentCount(); ++I)
      if (Root->Components(I)->GetParentComponent() == this) Proc(Root->Components(I));
  }

  // The static makes the registration happen once however often this is called. The test using it
  // has no fixture, so it must call this itself.
  static void Register() {
    static const bool Done = [] {
      // ReadStartsAs tells the writer which font a reader will find in a new object before it sets
      // anything: the parent's, or for a root none, in which case only the defaults count.
      RegisterPublished<TFollower, TComponent>(TPropList{
          ObjectProp("Font", &TFollower::Font).ReadStartsAs([](TFollower* F) -> TPersistent* {
            return F->Parent() ? F->Parent()->Font() : nullptr;
          }),
      });
      RegisterClass<TFollower>();
      return true;
    }();
    (void)Done;
  }

private:
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
  // Only a link to the parent; the object's lifetime is its owner's affair.
  TFollower* FParent = nullptr;
};

// What differs from the font a reader starts from is written, defaults included: a plain,
// black font inside a bold, red one writes its style and colour. What equals both the
// default and that font (the pitch; a child's font that is its parent's plain one) is not,
// so a font read over the defaults (the root's) writes no more than before.
TEST(ReadStart, AFontReadOverItsParentsWritesWhatDiffersFromThatFont) {
  TFollower::Register();
  TFollower Root(nullptr);
  Root.SetName("Root");
  Root.Font()->SetStyle(TFontStyles{fsBold});
  Root.Font()->SetColor(clRed);
  auto* Plain = new TFollower(&Root);
  Plain->SetName("Plain");
  Plain->SetParentComponent(&Root);
  // Plain became bold and red when it was put inside Root. Setting the default values again makes
  // it differ from its parent while equal to the defaults, the case where leaving them out would
  // be wrong.
  Plain->Font()->SetStyle(TFontStyles{});
  Plain->Font()->SetColor(clWindowText);
  auto* Inner = new TFollower(&Root);
  Inner->SetName("Inner");
  // Done after Plain's font was reset, so Inner copies a plain font and has neither a style nor a
  // colour to write.
  Inner->SetParentComponent(Plain);
  // Taken from the font itself, so the expected text holds whatever height and name a new font
  // starts with.
  const std::string Height = IntToStr(Root.Font()->Height()), Name = Root.Font()->Name();
  const std::string Expected =
      "object Root: TFollower\n"
      "  Font.Color = clRed\n"
      "  Font.Height = " +
      Height +
      "\n"
      "  Font.Name = '" +
      Name +
      "'\n"
      "  Font.Style = [fsBold]\n"
      "  object Plain: TFollower\n"
      "    Font.Color = clWindowText\n"
      "    Font.Height = " +
      Height +
      "\n"
      "    Font.Name = '" +
      Name +
      "'\n"
      "    Font.Style = []\n"
      "    object Inner: TFollower\n"
      "      Font.Height = " +
      Height +
      "\n"
      "      Font.Name = '" +
      Name +
      "'\n"
      "    end\n"
      "  end\n"
      "end\n";
  TMemoryStream Bin;
  Bin.WriteComponent(&Root);
  EXPECT_EQ(ToText(Bin.Data()), Expected);
  for (const std::string& Data : {Bin.Data(), Expected}) {
    TStringStream In(Data);
    std::unique_ptr<TComponent> Read(ReadComponentFromStream(&In));
    auto* Again = dynamic_cast<TFollower*>(Read->FindComponent("Plain"));
    ASSERT_NE(Again, nullptr);
    // Had the empty style been left out of the data, Plain would keep the bold it took from Root
    // while being read.
    EXPECT_EQ(Again->Font()->Style(), TFontStyles{});
    EXPECT_EQ(Again->Font()->Color(), clWindowText);
    TMemoryStream Rewritten;
    Rewritten.WriteComponent(Read.get());
    EXPECT_EQ(Rewritten.Data(), Bin.Data());
  }
}

TEST_F(ComponentStream, TheRegistryFindsClassesByName) {
  // Names are matched without regard to case. The two look-ups differ when nothing is found:
  // GetClass returns null, FindClass throws.
  EXPECT_EQ(FindClass("titem"), GetClass("TItem"));
  EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
  EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);
  const TClassInfo* Form = FindClass("TTestForm");
  EXPECT_TRUE(Form->InheritsFrom(FindClass("TItem")));
  EXPECT_EQ(Form->Properties().front()->Name, "Tag");  // the parent's come first
  // Created without an owner, so the test must free it, which the unique_ptr does.
  std::unique_ptr<TComponent> C(Form->CreateComponent(nullptr));
  EXPECT_NE(dynamic_cast<TTestForm*>(C.get()), nullptr);
  EXPECT_EQ(GetClassInfo(C.get()), Form);
}

// Registered wholly while module A is named, so it must vanish with that module.
class TModuleThing : public TComponent {
public:
  using TComponent::TComponent;
  void Handler(TObject*) {}
};
// Registered before a module is named and later given a method under module B, which moves its
// record to B.
class TProgramThing : public TComponent {
public:
  using TComponent::TComponent;
  void Handler(TObject*) {}
};

// A class belongs to the module that was named when its record was made or registered
// into; a look-up changes nothing, and forgetting a module's classes leaves the others.
TEST_F(ComponentStream, TheRegistryRecordsTheModuleThatRegisteredAClass) {
  // The values are equal but the two variables have different addresses, and only the addresses
  // are compared.
  const int ModuleA = 0, ModuleB = 0;  // any address names a module
  RegisterClass<TProgramThing>();
  const void* Before = SetRegisteringModule(&ModuleA);
  RegisterPublished<TModuleThing, TComponent>();
  RegisterClass<TModuleThing>();
  // A look-up of a class registered earlier, made while A is named; TItem must still belong to no
  // module afterwards.
  ClassInfoOf<TItem>();
  EXPECT_EQ(SetRegisteringModule(&ModuleB), &ModuleA);
  PublishMethod<TProgramThing>("Handler", &TProgramThing::Handler);
  // Puts back the module that was named before the test, so that later registrations are not
  // credited to a local variable.
  SetRegisteringModule(Before);
  EXPECT_EQ(GetClass("TModuleThing")->Module(), &ModuleA);
  EXPECT_EQ(GetClass("TProgramThing")->Module(), &ModuleB) << "its record holds B's method";
  EXPECT_EQ(GetClass("TItem")->Module(), nullptr);
  UnRegisterClasses([&](const TClassInfo& C) { return C.Module() == &ModuleA; });
  EXPECT_EQ(GetClass("TModuleThing"), nullptr);
  EXPECT_NE(GetClass("TProgramThing"), nullptr);
  EXPECT_NE(GetClass("TItem"), nullptr);
  // The registry outlives the test, while this record points at the local ModuleB, so the class is
  // taken out again.
  UnRegisterClasses([](const TClassInfo& C) { return C.ClassName() == "TProgramThing"; });
}

TEST_F(ComponentStream, PropertyValuesAsTextForTheInspector) {
  TItem I(nullptr);
  I.SetTraits(TTraits{trBig, trRound});
  const TPropInfo* Traits = GetPropInfo(&I, "traits");
  ASSERT_TRUE(Traits);
  EXPECT_EQ(GetPropValue(&I, *Traits), "[trBig, trRound]");
  // The text replaces the whole set instead of adding to it: trBig and trRound are gone
  // afterwards.
  SetPropValue(&I, *Traits, "[trLoud]");
  EXPECT_EQ(I.Traits(), TTraits{trLoud});
  // A property counts as stored once it differs from its default: Shape is not stored on a new
  // item and is after it becomes shSquare.
  EXPECT_FALSE(IsStoredProp(&I, *GetPropInfo(&I, "Shape")));
  SetPropValue(&I, *GetPropInfo(&I, "Shape"), "shSquare");
  EXPECT_TRUE(IsStoredProp(&I, *GetPropInfo(&I, "Shape")));
  EXPECT_THROW(SetPropValue(&I, *Traits, "[trNone]"), EConvertError);
}

// A text that cannot be parsed, with the line and column, both counted from 1, and the message
// that repeats them.
struct TextError {
  const char* Text;
  int Line;
  int Column;
  const char* Message;
};

class TextErrors : public ::testing::TestWithParam<TextError> {};

TEST_P(TextErrors, NameLineAndColumn) {
  TStringStream In(GetParam().Text), Out;
  try {
    ObjectTextToBinary(&In, &Out);
    FAIL();
  } catch (const EParserError& E) {
    EXPECT_EQ(E.Line(), GetParam().Line);
    EXPECT_EQ(E.Column(), GetParam().Column);
    EXPECT_EQ(E.Message(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextErrors,
    ::testing::Values(
        TextError{"", 1, 1, "'object' expected but end of file found on line 1, column 1"},
        TextError{"object A: TB\n  X 1\nend", 2, 5,
                  "'=' expected but number found on line 2, column 5"},
        TextError{"object A: TB\n  X = 'abc\nend", 2, 11,
                  "Unterminated string on line 2, column 11"},
        TextError{"object A: TB\n  X = (1 2\nend", 3, 4,
                  "')' expected but end of file found on line 3, column 4"},
        TextError{"object A: TB\n  X = [a b]\nend", 2, 10,
                  "']' expected but identifier b found on line 2, column 10"},
        TextError{"object A: TB\n  X = {0A1}\nend", 2, 11,
                  "Odd number of hexadecimal digits on line 2, column 11"},
        TextError{"object A: TB\n  \xC3\xA4X = 1\nend", 2, 3,
                  "Invalid character on line 2, column 3"},
        TextError{"object A: TB\n  X = 99999999999999999999\nend", 2, 7,
                  "Integer out of range on line 2, column 7"},
        TextError{"object A: TB\nend\nend", 3, 1, "End of file expected on line 3, column 1"},
        TextError{"object A: TB\n  X = #99999999\nend", 2, 7,
                  "Invalid character code on line 2, column 7"}));

TEST(TextForm, AllValueKindsRoundTripAndLongStringsSplit) {
  std::string Long(150, 'a');
  Long += "\xC3\xA4\r\n";
  // Laid out exactly as the writer lays it out, so it can be compared as a whole. The hexadecimal
  // number is the one exception, as it comes back in decimal.
  std::string Text =
      "object TThing\n"
      "  A = -5\n"
      "  B = 2.5\n"
      "  C = 1.0\n"
      "  D = ''\n"
      "  E = [a, b]\n"
      "  F = []\n"
      "  G = {\n    00FF10}\n"
      "  H = {}\n"
      "  I = ()\n"
      "  J = (\n    (\n      1)\n    x)\n"
      "  K = nil\n"
      "  L = False\n"
      "  M = <\n    item\n      N = 1\n    end\n    item\n    end>\n"
      "  O = <>\n"
      "  P.Q.R = $10\n"
      "end\n";
  TStringStream In(Text), Bin;
  ObjectTextToBinary(&In, &Bin);
  // The conversion leaves the stream at its end, so it has to be rewound before it can be read.
  Bin.SetPosition(0);
  TStringStream Out;
  ObjectBinaryToText(&Bin, &Out);
  std::string Expected = Text;
  Expected.replace(Expected.find("$10"), 3, "16");
  EXPECT_EQ(Out.DataString(), Expected);
  // A long string: pieces of at most 64 bytes joined by '+', never inside a character.
  TStringStream In2("object T\n  S = '" + std::string(150, 'a') + "\xC3\xA4'#13#10\nend\n"), Bin2;
  ObjectTextToBinary(&In2, &Bin2);
  Bin2.SetPosition(0);
  TStringStream Out2;
  ObjectBinaryToText(&Bin2, &Out2);
  // The quoted part is 152 bytes: 150 letters and one two-byte character. It splits into 64, 64
  // and 24 bytes, the last being 22 letters and that character; the line break follows as #13#10.
  EXPECT_EQ(Out2.DataString(), "object T\n  S = '" + std::string(64, 'a') + "' +\n    '" +
                                   std::string(64, 'a') + "' +\n    '" + std::string(22, 'a') +
                                   "\xC3\xA4'#13#10\nend\n");
  // Reading the split text gives the same bytes as the unsplit one, so the pieces are a matter of
  // layout and not part of the value.
  TStringStream Again(Out2.DataString()), Bin3;
  ObjectTextToBinary(&Again, &Bin3);
  EXPECT_EQ(Bin3.DataString(), Bin2.DataString());
}

TEST(TextForm, TestStreamFormatTellsTheEncodingsApart) {
  // The literal is in two parts because \x01 followed directly by A would be read as the single
  // escape \x01A. The s suffix keeps the zero bytes, which would otherwise end the string.
  TStringStream Bin(
      "OGF1\x01"
      "A\x00\x00\x00"s),
      Text("\n  object A: TB\nend"), Junk("xyz");
  EXPECT_EQ(TestStreamFormat(&Bin), sofBinary);
  // Leading blank lines and spaces before the word object do not stop a text from being
  // recognised.
  EXPECT_EQ(TestStreamFormat(&Text), sofText);
  EXPECT_EQ(TestStreamFormat(&Junk), sofUnknown);
  // Looking at the format must leave the position where it was, so that the same stream can then
  // be read from its start.
  EXPECT_EQ(Text.Position(), 0);
  EXPECT_THROW(ReadComponentFromStream(&Junk), EReadError);
}
