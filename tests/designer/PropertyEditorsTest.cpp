// The property editor base and the base editors of the basic kinds, on a component that
// publishes one property of each kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Dialogs.h"
#include "platform/core/GraphicsObjects.h"
#include "platform/designer/DesignIntf.h"

namespace {

using namespace vcl;

// The names given to EnumProp below pair up with these enumerators by position, so a reordered or
// added enumerator needs the same change there: shMedium is 1, the second name.
enum TShade : uint8_t { shLight, shMedium, shDark };
enum TMark : uint8_t { mkOne, mkTwo, mkThree };
using TMarks = Set<TMark, 8>;

// Most fields start away from zero or empty, so a value cell that shows the right text must have
// read the property. The gadget owns its font, while the buddy is a plain pointer to a component
// owned elsewhere.
class TGadget : public TComponent {
public:
  explicit TGadget(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {}
  int Size() const { return FSize; }
  void SetSize(int V) { FSize = V; }
  bool Shown() const { return FShown; }
  void SetShown(bool V) { FShown = V; }
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  TShade Shade() const { return FShade; }
  void SetShade(TShade V) { FShade = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  TFont* Font() const { return FFont.get(); }
  TComponent* Buddy() const { return FBuddy; }
  void SetBuddy(TComponent* V) { FBuddy = V; }
  TNotifyEvent OnPoke() const { return FOnPoke; }
  void SetOnPoke(TNotifyEvent V) { FOnPoke = std::move(V); }
  TMarks Marks() const { return FMarks; }
  void SetMarks(TMarks V) { FMarks = V; }
  int Pointer() const { return FPointer; }
  void SetPointer(int V) { FPointer = V; }
  TMarks FMarks{mkOne};
  int FPointer = 0;

private:
  int FSize = 3;
  bool FShown = true;
  // The apostrophe shows whether an editor quotes or doubles it: the value cell must give the text
  // exactly as stored.
  std::string FCaption = "It's";
  TShade FShade = shMedium;
  TColor FColor = clBtnFace;
  std::unique_ptr<TFont> FFont;
  TComponent* FBuddy = nullptr;
  TNotifyEvent FOnPoke;
};

// Initialised before main runs the tests, so the gadget's properties are known by the time a
// fixture asks for an editor.
const bool GadgetRegistered = [] {
  // What is passed here decides the editor. Font has a getter only, and its editor reports
  // paReadOnly. Pointer is stored as an int, but TypedAs gives it the type name TCursor, so its 0
  // is shown as crDefault and not as a number.
  RegisterPublished<TGadget, TComponent>(TPropList{
      IntProp("Size", &TGadget::Size, &TGadget::SetSize),
      BoolProp("Shown", &TGadget::Shown, &TGadget::SetShown),
      StrProp("Caption", &TGadget::Caption, &TGadget::SetCaption),
      EnumProp("Shade", &TGadget::Shade, &TGadget::SetShade, {"shLight", "shMedium", "shDark"}),
      ColorProp("Color", &TGadget::Color, &TGadget::SetColor),
      ObjectProp("Font", &TGadget::Font),
      ComponentProp("Buddy", &TGadget::Buddy, &TGadget::SetBuddy),
      EventProp("OnPoke", &TGadget::OnPoke, &TGadget::SetOnPoke),
      SetProp("Marks", &TGadget::Marks, &TGadget::SetMarks, {"mkOne", "mkTwo", "mkThree"}),
      TypedAs("TCursor", IntProp("Pointer", &TGadget::Pointer, &TGadget::SetPointer)),
  });
  RegisterClass<TGadget>();
  return true;
}();

// Gathers the values in the order the editor offers them, without sorting, so comparisons with the
// result check order as well as content.
std::vector<std::string> ValuesOf(TPropertyEditor& E) {
  std::vector<std::string> V;
  E.GetValues([&](const std::string& S) { V.push_back(S); });
  return V;
}

class PropertyEditorsTest : public ::testing::Test {
protected:
  // Declaration order matters: Root must exist before the gadgets it owns and the designer that
  // points to it. Destruction runs the other way, so the designer goes first, and Root then frees
  // both gadgets; no test deletes them.
  TComponent Root{nullptr};
  TGadget* A = new TGadget(&Root);
  TGadget* B = new TGadget(&Root);
  TRecordingDesigner Designer{&Root};

  void SetUp() override {
    // The buddy tests find the gadgets by these names, both in the value list and when a text is
    // turned back into a reference.
    A->SetName("GadgetA");
    B->SetName("GadgetB");
  }
  // A is component 0, the one whose value the editor shows; B is there to prove that a change
  // reaches the rest of the selection.
  std::unique_ptr<TPropertyEditor> EditorFor(const std::string& Prop) {
    return CreatePropertyEditor(&Designer, {A, B}, Prop);
  }
};

// Each kind gets its base editor: what the value cell shows and what the designer offers.
TEST_F(PropertyEditorsTest, EachKindHasItsBaseEditorAndShowsItsValue) {
  struct Case {
    const char* Prop;
    const char* Value;
    const char* TypeName;
    TPropertyAttributes Attributes;
  } Cases[] = {
      {"Size", "3", "Integer", {paMultiSelect, paRevertable}},
      {"Shown", "True", "Boolean", {paMultiSelect, paValueList, paSortList, paRevertable}},
      {"Caption", "It's", "string", {paMultiSelect, paRevertable}},
      {"Shade", "shMedium", "Enumeration", {paMultiSelect, paValueList, paSortList, paRevertable}},
      {"Color", "clBtnFace", "TColor", {paMultiSelect, paDialog, paValueList, paRevertable}},
      {"Font", "(TFont)", "TFont", {paMultiSelect, paSubProperties, paReadOnly}},
      {"Buddy", "", "TComponent", {paMultiSelect, paValueList, paSortList, paRevertable}},
      {"OnPoke", "", "Method", {paMultiSelect, paValueList, paSortList}},
      {"Marks", "[mkOne]", "Set", {paMultiSelect, paSubProperties, paRevertable}},
      {"Pointer", "crDefault", "TCursor", {paMultiSelect, paValueList, paRevertable}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Prop);
    auto E = EditorFor(C.Prop);
    EXPECT_EQ(E->GetName(), C.Prop);
    EXPECT_EQ(E->GetValue(), C.Value);
    EXPECT_EQ(E->GetPropType().Name, C.TypeName);
    // Comparing the bits demands the exact set: an extra attribute fails the test just as a
    // missing one does.
    EXPECT_EQ(E->GetAttributes().ToBits(), C.Attributes.ToBits());
    EXPECT_EQ(E->PropCount(), 2);
    EXPECT_EQ(E->GetComponent(0), A);
    EXPECT_EQ(E->Designer(), &Designer);
  }
  // Creating editors and reading from them must leave the form unmodified.
  EXPECT_EQ(Designer.ModifiedCount(), 0);
}

TEST_F(PropertyEditorsTest, ValueListsNameWhatThePropertyMayTake) {
  auto Shade = EditorFor("Shade");
  EXPECT_EQ(ValuesOf(*Shade), (std::vector<std::string>{"shLight", "shMedium", "shDark"}));
  auto Shown = EditorFor("Shown");
  EXPECT_EQ(ValuesOf(*Shown), (std::vector<std::string>{"False", "True"}));
  auto Color = EditorFor("Color");
  std::vector<std::string> Colors = ValuesOf(*Color);
  // The expected list comes from GetColorValues itself, so a colour added there needs no change
  // here; the first name is still checked on its own to rule out two empty lists.
  std::vector<std::string> Named;
  GetColorValues([&](const std::string& S) { Named.push_back(S); });
  EXPECT_EQ(Colors, Named);
  EXPECT_EQ(Colors.front(), "clBlack");
  // A number has no list to choose from: GetValues succeeds and calls back zero times.
  auto Size = EditorFor("Size");
  EXPECT_TRUE(ValuesOf(*Size).empty());
  // The root's named components the reference may hold (a gadget's buddy: any component).
  auto Buddy = EditorFor("Buddy");
  EXPECT_EQ(ValuesOf(*Buddy), (std::vector<std::string>{"GadgetA", "GadgetB"}));
}

// Setting a value sets it in every selected component and tells the designer once.
TEST_F(PropertyEditorsTest, SetValueSetsEverySelectedComponentAndMarksTheFormOnce) {
  struct Case {
    const char* Prop;
    const char* Text;
    const char* Shown;
  } Cases[] = {
      {"Size", "42", "42"},
      {"Shown", "False", "False"},
      {"Caption", "a 'quoted' text", "a 'quoted' text"},
      {"Shade", "shDark", "shDark"},
      {"Color", "clRed", "clRed"},
      {"Buddy", "GadgetB", "GadgetB"},
      {"Marks", "[mkTwo, mkThree]", "[mkTwo, mkThree]"},
      {"Pointer", "crIBeam", "crIBeam"},
      {"Pointer", "-21", "-21"},  // a cursor without a name
  };
  // The gadgets and the designer live through all rows, so the count runs on: 1 after Size and 9
  // after the second Pointer row. Two components are set per row, yet each SetValue adds one.
  int Expected = 0;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Prop);
    auto E = EditorFor(C.Prop);
    E->SetValue(C.Text);
    EXPECT_EQ(Designer.ModifiedCount(), ++Expected);
    EXPECT_EQ(E->GetValue(), C.Shown);
    // E shows component 0 only, so a value that never reached B would go unnoticed without an
    // editor on B alone. It has no designer and leaves the count untouched.
    auto OnB = CreatePropertyEditor(nullptr, {B}, C.Prop);
    EXPECT_EQ(OnB->GetValue(), C.Shown);
  }
  EXPECT_EQ(A->Caption(), "a 'quoted' text");
  // Looking up "GadgetB" gave both gadgets the same object, so B now refers to itself, which the
  // editor allows.
  EXPECT_EQ(B->Buddy(), B);
}

// A text the property cannot take raises, changes nothing and does not mark the form.
TEST_F(PropertyEditorsTest, BadValuesRaiseAndChangeNothing) {
  // The texts fail in different ways: not a number, an unknown name, a read-only object, a set
  // without its brackets, and 40000, which is a number but is refused as a cursor although -21 is
  // taken. Since no row changes anything, each one starts from the gadget's initial values.
  struct Case {
    const char* Prop;
    const char* Text;
    const char* Kept;
  } Cases[] = {
      {"Size", "many", "3"},
      {"Shade", "shPurple", "shMedium"},
      {"Color", "clNoSuchColour", "clBtnFace"},
      {"Font", "Arial", "(TFont)"},
      {"Buddy", "NoSuchGadget", ""},
      {"Marks", "[mkFour]", "[mkOne]"},
      {"Marks", "mkOne", "[mkOne]"},
      {"Pointer", "crNoSuchCursor", "crDefault"},
      {"Pointer", "40000", "crDefault"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Prop);
    auto E = EditorFor(C.Prop);
    // Only the common base class is required, as the exception's type is not the point here; the
    // value read afterwards is.
    EXPECT_THROW(E->SetValue(C.Text), Exception);
    EXPECT_EQ(E->GetValue(), C.Kept);
  }
  EXPECT_EQ(Designer.ModifiedCount(), 0);
}

// A set opens into one check box per member. Setting a member sets that member alone in
// each selected component, which keeps its others, and tells the designer once.
TEST_F(PropertyEditorsTest, ASetHandsOutOneCheckBoxEditorPerMember) {
  // A holds mkOne and B now holds mkThree. With equal sets, an editor that copied component 0's
  // whole set to the others would pass as well.
  B->SetMarks(TMarks{mkThree});
  std::vector<std::unique_ptr<TPropertyEditor>> Members;
  // The set's own editor is a temporary that is gone after this statement, so the member editors
  // must work without it.
  EditorFor("Marks")->GetProperties(
      [&](std::unique_ptr<TPropertyEditor> E) { Members.push_back(std::move(E)); });
  ASSERT_EQ(Members.size(), 3u);
  const char* Names[] = {"mkOne", "mkTwo", "mkThree"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(Names[i]);
    EXPECT_EQ(Members[i]->GetName(), Names[i]);
    EXPECT_EQ(Members[i]->GetAttributes().ToBits(),
              (TPropertyAttributes{paMultiSelect, paValueList, paCheckBox}.ToBits()));
    EXPECT_EQ(ValuesOf(*Members[i]), (std::vector<std::string>{"False", "True"}));
  }
  EXPECT_EQ(Members[0]->GetValue(), "True") << "shown for component 0";
  EXPECT_EQ(Members[1]->GetValue(), "False");
  // Lower case is accepted although the list offers "True". Adding mkTwo turns A's {mkOne} into
  // {mkOne, mkTwo} and B's {mkThree} into {mkTwo, mkThree}.
  Members[1]->SetValue("true");
  EXPECT_EQ(A->Marks().ToBits(), (TMarks{mkOne, mkTwo}.ToBits()));
  EXPECT_EQ(B->Marks().ToBits(), (TMarks{mkTwo, mkThree}.ToBits()));
  EXPECT_EQ(Designer.ModifiedCount(), 1);
  EXPECT_THROW(Members[0]->SetValue("Yes"), EPropertyError);
  EXPECT_EQ(A->Marks().ToBits(), (TMarks{mkOne, mkTwo}.ToBits()));
  // The refused "Yes" was not counted, so this change brings the count from 1 to 2.
  Members[0]->SetValue("False");
  EXPECT_EQ(A->Marks().ToBits(), TMarks{mkTwo}.ToBits());
  EXPECT_EQ(Designer.ModifiedCount(), 2);
}

// An object's rows are its own published properties, with the editors of their kinds
// (the font's style a set in turn), editing the objects of every selected component.
TEST_F(PropertyEditorsTest, AnObjectHandsOutItsOwnPropertiesAsSubProperties) {
  // Subs owns the editors; Height and Style only point into it and stay valid as long as it does.
  std::vector<std::unique_ptr<TPropertyEditor>> Subs;
  EditorFor("Font")->GetProperties(
      [&](std::unique_ptr<TPropertyEditor> E) { Subs.push_back(std::move(E)); });
  TPropertyEditor* Height = nullptr;
  TPropertyEditor* Style = nullptr;
  // Found by name, so the test does not depend on the order or number of the font's properties.
  for (auto& E : Subs) {
    if (E->GetName() == "Height") Height = E.get();
    if (E->GetName() == "Style") Style = E.get();
  }
  ASSERT_NE(Height, nullptr);
  ASSERT_NE(Style, nullptr);
  EXPECT_TRUE(Style->GetAttributes().Contains(paSubProperties));
  Height->SetValue("-20");
  EXPECT_EQ(A->Font()->Height(), -20);
  EXPECT_EQ(B->Font()->Height(), -20);
  Style->SetValue("[fsBold]");
  EXPECT_TRUE(B->Font()->Style().Contains(fsBold));
  // One for the height and one for the style: sub-property editors report to the same designer as
  // the editor that handed them out.
  EXPECT_EQ(Designer.ModifiedCount(), 2);
}

// A colour's Edit asks the colour dialog (here the dialog hook) and sets what it chose in
// every selected component; a cancelled dialog sets nothing.
TEST_F(PropertyEditorsTest, AColourIsEditedInTheColourDialog) {
  auto Color = EditorFor("Color");
  // Answers are used in the order they were queued: the first Edit gets the colour, the second the
  // cancel.
  TDialogScript Script;
  Script.AnswerColor(RGB(1, 2, 3));
  Script.Cancel(dkColorDialog);
  Color->Edit();
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Script.Asked()[0].Kind, dkColorDialog);
  // The dialog was asked with the colour held before the edit, given by name.
  EXPECT_EQ(Script.Asked()[0].Text, "clBtnFace");
  EXPECT_EQ(A->Color(), RGB(1, 2, 3));
  EXPECT_EQ(B->Color(), RGB(1, 2, 3));
  EXPECT_EQ(Designer.ModifiedCount(), 1);
  Color->Edit();
  EXPECT_EQ(A->Color(), RGB(1, 2, 3));
  EXPECT_EQ(Designer.ModifiedCount(), 1);
  // Nothing left in the script proves that the second Edit did open the dialog and was cancelled,
  // rather than returning early.
  EXPECT_EQ(Script.Pending(), 0u);
}

TEST_F(PropertyEditorsTest, AnEditorNeedsAPropertyAndAComponent) {
  const TPropInfo* Size = GetPropInfo(A, "Size");
  EXPECT_THROW(TIntegerProperty(&Designer, {}, Size), EPropertyError);
  EXPECT_THROW(TIntegerProperty(&Designer, {A}, nullptr), EPropertyError);
  // One null among valid components is enough to refuse the whole selection.
  EXPECT_THROW(TIntegerProperty(&Designer, {A, nullptr}, Size), EPropertyError);
  EXPECT_THROW(CreatePropertyEditor(&Designer, {A}, "NoSuchProperty"), EPropertyError);
  // With A alone selected, 0 is the only valid index, so 1 tests just past the end and -1 just
  // before the start.
  TIntegerProperty E(nullptr, {A}, Size);
  EXPECT_THROW(E.GetComponent(1), EListError);
  EXPECT_THROW(E.GetComponent(-1), EListError);
  E.SetValue("7");  // no designer: nobody to tell, nothing fails
  EXPECT_EQ(A->Size(), 7);
}

}  // namespace
