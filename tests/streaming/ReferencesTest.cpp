// Component references resolved after the whole form, published fields set by name, a
// form class reading its own layout into itself, and the type names of object and
// component properties; each in both encodings.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/streaming/Filer.h"
#include "tests/streaming/FormText.h"
#include "tests/streaming/TestComponents.h"

using namespace vcl;
using namespace streamtest;

namespace {

// The caller owns the form through the unique_ptr. With an Owner the form also sits in Owner's
// component list, so the pointer has to go out of scope before Owner does.
std::unique_ptr<TTestForm> ReadForm(const std::string& Data, TComponent* Owner = nullptr) {
  TStringStream S(Data);
  return std::unique_ptr<TTestForm>(
      dynamic_cast<TTestForm*>(ReadComponentFromStream(&S, nullptr, Owner)));
}

// Both encodings of a text form.
struct Encoding {
  const char* Name;
  // Turns a text form into the bytes to read. Its address is also compared with AsText to tell the
  // text pass from the binary one.
  std::string (*Of)(const std::string& Text);
};
std::string AsText(const std::string& Text) { return Text; }
const Encoding Encodings[] = {{"text", AsText}, {"binary", ToBinary}};

// A forward reference (First names Second, read later), a reference to the root itself
// and one from the root; as the writer writes it.
const char* const RefForm =
    "object Form1: TTestForm\n"
    "  Font.Height = -12\n"
    "  Font.Name = 'Sans'\n"
    "  Version = '1.4'\n"
    "  ActiveControl = Second\n"
    "  object First: TItem\n"
    "    Font.Height = -12\n"
    "    Font.Name = 'Sans'\n"
    "    FocusControl = Second\n"
    "    Version = '1.4'\n"
    "  end\n"
    "  object Second: TItem\n"
    "    Font.Height = -12\n"
    "    Font.Name = 'Sans'\n"
    "    FocusControl = Form1\n"
    "    Version = '1.4'\n"
    "  end\n"
    "end\n";

class References : public ::testing::Test {
protected:
  void SetUp() override { RegisterTestClasses(); }
};

}  // namespace

TEST_F(References, AFormWithReferencesRoundTripsTextBinaryTextByteIdentical) {
  const std::string Bin = ToBinary(RefForm);
  // Compared with the literal itself, so spacing, property order and the defaults left out must
  // match as well as the values.
  EXPECT_EQ(ToText(Bin), RefForm);
  EXPECT_EQ(ToBinary(ToText(Bin)), Bin);
  for (const Encoding& E : Encodings) {
    SCOPED_TRACE(E.Name);
    auto F = ReadForm(E.Of(RefForm));
    auto* First = dynamic_cast<TItem*>(F->FindComponent("First"));
    auto* Second = dynamic_cast<TItem*>(F->FindComponent("Second"));
    ASSERT_TRUE(First && Second);
    // The forward reference was set once Second existed, still while reading.
    EXPECT_EQ(First->FocusControl(), Second);
    // SetFocusControl raises this flag for a non-null item set while csReading is in the state; a
    // reference assigned after reading had ended would leave it false.
    EXPECT_TRUE(First->FocusWasResolvedLate);
    EXPECT_EQ(Second->FocusControl(), F.get());
    EXPECT_EQ(F->ActiveControl(), Second);
    // What was read writes the same form back.
    EXPECT_EQ(Write(F.get(), sofText), RefForm);
  }
}

TEST_F(References, NilIsTheDefaultAndIsReadAsNil) {
  auto F = ReadForm(RefForm);
  auto* First = dynamic_cast<TItem*>(F->FindComponent("First"));
  First->SetFocusControl(nullptr);
  std::string Expected = RefForm;
  // Removes First's whole line: 4 spaces, 12 letters of FocusControl, 3 for the equals sign with
  // its spaces, 6 of Second and the newline make 26.
  Expected.erase(Expected.find("    FocusControl = Second\n"), 26);
  EXPECT_EQ(Write(F.get(), sofText), Expected);
  const char* const Text =
      "object Form1: TTestForm\n  object First: TItem\n    FocusControl = nil\n  end\nend\n";
  for (const Encoding& E : Encodings) {
    auto G = ReadForm(E.Of(Text));
    EXPECT_EQ(dynamic_cast<TItem*>(G->FindComponent("First"))->FocusControl(), nullptr) << E.Name;
  }
}

TEST_F(References, AComponentWithoutANameIsNotWritten) {
  TTestForm F(nullptr);
  F.SetName("Form1");
  auto* Anonymous = new TItem(&F);
  // Anonymous is a valid TItem owned by F, but a reference is written as a name and it has none,
  // so the property is left out.
  F.SetActiveControl(Anonymous);
  EXPECT_EQ(Write(&F, sofText).find("ActiveControl"), std::string::npos);
}

TEST_F(References, AComponentOfAnotherRootIsWrittenAsOwnerDotName) {
  // Both forms share this owner, which is what lets the name Form2.Edit be found from inside
  // Form1.
  TComponent Owner(nullptr);
  auto* Form2 = new TTestForm(&Owner);
  Form2->SetName("Form2");
  auto* Edit = new TItem(Form2);
  Edit->SetName("Edit");
  auto* Form1 = new TTestForm(&Owner);
  Form1->SetName("Form1");
  auto* First = new TItem(Form1);
  First->SetName("First");
  // GetChildren passes on the components whose parent is the form, so without this call First, and
  // the reference under test, would be missing from the text.
  First->SetParentComponent(Form1);
  First->SetFocusControl(Edit);
  const std::string Text = Write(Form1, sofText);
  EXPECT_NE(Text.find("    FocusControl = Form2.Edit\n"), std::string::npos) << Text;
  // Makes room for the copy read below, which carries the name Form1 under the same Owner. Each G
  // is destroyed at the end of its pass, so the second encoding starts from Form2 alone again.
  delete Form1;
  for (const Encoding& E : Encodings) {
    SCOPED_TRACE(E.Name);
    // Read again beside Form2, under the same owner.
    auto G = ReadForm(E.Of(Text), &Owner);
    EXPECT_EQ(dynamic_cast<TItem*>(G->FindComponent("First"))->FocusControl(), Edit);
  }
}

struct BadReference {
  const char* Text;
  const char* Message;  // of the text form; the binary form names a byte instead
};

// References already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BadReferences : public References, public ::testing::WithParamInterface<BadReference> {};

TEST_P(BadReferences, FailNamingTheReferenceAndFreeWhatWasCreated) {
  for (const Encoding& E : Encodings) {
    SCOPED_TRACE(E.Name);
    // LiveItems counts TItem and its descendants, forms included. The plain TComponent in the
    // Helper case is outside this count.
    const int Before = LiveItems();
    try {
      ReadForm(E.Of(GetParam().Text));
      FAIL();
    } catch (const EReadError& Err) {
      std::string Expected = GetParam().Message;
      // A binary form has no lines, so the expected text is cut before " (line" and ends, for the
      // first case, at "Component Nobody not found". The message is compared over that length,
      // which leaves the byte position unchecked.
      if (E.Of != AsText) Expected = Expected.substr(0, Expected.find(" (line"));
      EXPECT_EQ(Err.Message().substr(0, Expected.size()), Expected);
    }
    EXPECT_EQ(LiveItems(), Before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadReferences,
    ::testing::Values(
        BadReference{"object Form1: TTestForm\n  object First: TItem\n    FocusControl = Nobody\n"
                     "  end\nend\n",
                     "Error reading First.FocusControl: Component Nobody not found (line 3, "
                     "column 5)"},
        BadReference{"object Form1: TTestForm\n  ActiveControl = Other.First\n"
                     "  object First: TItem\n  end\nend\n",
                     "Error reading Form1.ActiveControl: Component Other.First not found (line 2, "
                     "column 3)"},
        BadReference{"object Form1: TTestForm\n  ActiveControl = Helper\n"
                     "  object Helper: TComponent\n  end\nend\n",
                     "Error reading Form1.ActiveControl: Invalid value Helper for property "
                     "ActiveControl (a TComponent, not a TItem) (line 2, column 3)"},
        BadReference{"object Form1: TTestForm\n  object Nested: TItem\n  end\nend\n",
                     "Error reading Form1.Nested: Invalid value Nested for field Nested (a TItem, "
                     "not a TTestForm) (line 2, column 3)"}));

TEST_F(References, TheInspectorShowsAndSetsReferencesAsText) {
  auto F = ReadForm(RefForm);
  auto* First = dynamic_cast<TItem*>(F->FindComponent("First"));
  const TPropInfo* Focus = GetPropInfo(First, "FocusControl");
  ASSERT_TRUE(Focus);
  EXPECT_EQ(GetPropValue(First, *Focus), "Second");
  SetPropValue(First, *Focus, "Form1");
  EXPECT_EQ(First->FocusControl(), F.get());
  SetPropValue(First, *Focus, "");
  EXPECT_EQ(First->FocusControl(), nullptr);
  EXPECT_FALSE(IsStoredProp(First, *Focus));
  // A name set by hand fails with EConvertError, whereas a form read reports an unknown name as
  // EReadError with its position.
  EXPECT_THROW(SetPropValue(First, *Focus, "Nobody"), EConvertError);
  const TPropInfo* Active = GetPropInfo(F.get(), "ActiveControl");
  EXPECT_EQ(GetPropValue(F.get(), *Active), "Second");
  EXPECT_TRUE(Active->AcceptsComponent(First));
  TComponent Plain(nullptr);
  // The property takes a TItem, so a bare TComponent is refused by its class; null passes because
  // it stands for nil.
  EXPECT_FALSE(Active->AcceptsComponent(&Plain));
  EXPECT_TRUE(Active->AcceptsComponent(nullptr));
}

TEST_F(References, ObjectAndComponentPropertiesKnowTheirTypeNames) {
  TTestForm F(nullptr);
  struct {
    const char* Prop;
    const char* Type;
  } const Cases[] = {{"Font", "TFont"},
                     {"Lines", "TStringList"},
                     {"FocusControl", "TItem"},
                     {"ActiveControl", "TItem"},
                     {"Count", ""}};
  for (const auto& C : Cases) {
    const TPropInfo* P = GetPropInfo(&F, C.Prop);
    ASSERT_TRUE(P) << C.Prop;
    EXPECT_EQ(P->TypeName, C.Type) << C.Prop;
  }
  const TClassInfo* Info = GetClassInfo(&F);
  // The lookup ignores case: nested finds the field Nested.
  ASSERT_TRUE(Info->FindField("nested"));
  EXPECT_EQ(Info->FindField("nested")->TypeName, "TTestForm");
  EXPECT_EQ(Info->FindField("Third"), nullptr);
}

// ---- Published fields ------------------------------------------------------------------

TEST_F(References, ReadingSetsTheRootsFieldsByName) {
  for (const Encoding& E : Encodings) {
    SCOPED_TRACE(E.Name);
    auto F = ReadForm(E.Of(RefForm));
    EXPECT_EQ(F->First, F->FindComponent("First"));
    EXPECT_EQ(F->Second, F->FindComponent("Second"));
    EXPECT_EQ(F->Nested, nullptr);
    // A component removed from the root takes itself out of the field.
    delete F->Second;
    // Deleting Second sends the form an opRemove notification: Notification clears FActiveControl
    // itself, and ReleaseFieldReferences clears the field because ReleasesFields is on by default.
    EXPECT_EQ(F->Second, nullptr);
    EXPECT_EQ(F->ActiveControl(), nullptr);
  }
}

TEST_F(References, AFailedReadLeavesNoFieldPointingAtAFreedComponent) {
  // The given root keeps what it had; what the read created is freed, and the field it
  // set goes back to its old value.
  const std::string Text =
      "object Form1: TTestForm\n"
      "  object First: TItem\n  end\n"
      "  object Second: TItem\n    FocusControl = Nobody\n  end\n"
      "end\n";
  for (const Encoding& E : Encodings) {
    SCOPED_TRACE(E.Name);
    TTestForm Target(nullptr);
    // With this on, the form's own Notification would null a field when the item in it is freed.
    // Off, the values checked below show the reader's undo alone.
    Target.ReleasesFields = false;
    auto* Mine = new TItem(&Target);
    Mine->SetName("First");
    Target.First = Mine;
    TStringStream S(E.Of(Text));
    // The unknown name is met when references are resolved after the whole form, so both items
    // have been created by then and have to be undone.
    EXPECT_THROW(ReadComponentFromStream(&S, &Target), EReadError);
    EXPECT_EQ(Target.First, Mine);
    EXPECT_EQ(Target.Second, nullptr);
    EXPECT_EQ(Target.ComponentCount(), 1);
  }
}

// ---- A form class reading its own layout -------------------------------------------------

namespace {

// ActiveControl names Second before it is declared, and OnClick names a method to be found on the
// form that does the reading.
const char* const Layout =
    "object LayoutForm: TLayoutForm\n"
    "  Caption = 'Layout'\n"
    "  ActiveControl = Second\n"
    "  object First: TItem\n"
    "    OnClick = LogClick\n"
    "  end\n"
    "  object Second: TItem\n"
    "    FocusControl = First\n"
    "  end\n"
    "end\n";

}  // namespace

TEST_F(References, AFormClassReadsItsLayoutIntoItselfInItsConstructor) {
  for (const Encoding& E : Encodings) {
    SCOPED_TRACE(E.Name);
    TLayoutForm F(nullptr, E.Of(Layout));
    EXPECT_EQ(F.Name(), "LayoutForm");
    EXPECT_EQ(F.Caption(), "Layout");
    ASSERT_TRUE(F.First && F.Second);
    EXPECT_EQ(F.ActiveControl(), F.Second);
    EXPECT_EQ(F.Second->FocusControl(), F.First);
    EXPECT_TRUE(F.FieldsSetAtLoaded);
    // The handler was bound to this very object, whose own members were there first.
    F.First->OnClick()(F.First);
    // Loaded ran inside the constructor, so its entry comes before the click's. The count is
    // asserted because Strings(1) needs two entries.
    ASSERT_EQ(F.Log->Count(), 2);
    EXPECT_EQ(F.Log->Strings(0), "Loaded");
    EXPECT_EQ(F.Log->Strings(1), "First");
  }
}

TEST_F(References, AFormClassAcceptsTheLayoutOfAnAncestorOnly) {
  std::string Ancestor = Layout;
  // Swaps the class name alone: the object name LayoutForm lacks the leading T, so find passes
  // over it, and TLayoutForm is 11 characters long. TTestForm is its direct base.
  Ancestor.replace(Ancestor.find("TLayoutForm"), 11, "TTestForm");
  EXPECT_NO_THROW(TLayoutForm(nullptr, Ancestor));
  std::string Other = Layout;
  Other.replace(Other.find("TLayoutForm"), 11, "TItemForm");
  for (const Encoding& E : Encodings) {
    SCOPED_TRACE(E.Name);
    const int Before = LiveItems();
    try {
      // The constructor throws here, so F never becomes a complete object and ~TLayoutForm does
      // not run; the finished bases are still destroyed, and ~TItem brings the count back to
      // Before.
      TLayoutForm F(nullptr, E.Of(Other));
      FAIL();
    } catch (const EReadError& Err) {
      EXPECT_NE(Err.Message().find("The form is a TItemForm, not a TLayoutForm"), std::string::npos)
          << Err.Message();
    }
    EXPECT_EQ(LiveItems(), Before);
  }
  // A null root is refused with the same exception class, although the layout itself is good.
  TStringStream S(Layout);
  EXPECT_THROW(ReadComponentInto(&S, nullptr), EReadError);
}
