// The property editor base and the base editors of the basic kinds, on a component that
// publishes one property of each kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GraphicsObjects.h"
#include "platform/designer/DesignIntf.h"

namespace {

using namespace vcl;

// Edits two TGadget components at once through editors made by CreatePropertyEditor, while a
// TRecordingDesigner counts how often it is told of a change. Text given to SetValue goes through
// the property's editor to the setters of both gadgets, and GetValue brings it back as text. The
// published properties are registered during static initialisation, before a test can look one up
// by name. The fixture is built anew for each test, so the values expected before a change are the
// defaults of TGadget's fields.
enum TShade : uint8_t { shLight, shMedium, shDark };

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

private:
  // These defaults are repeated as text in the tests' tables: 3, True, It's, shMedium and
  // clBtnFace. Changing one here means changing it there. The apostrophe in the caption shows that
  // the editor gives the text plain, neither quoted nor with the quote doubled.
  int FSize = 3;
  bool FShown = true;
  std::string FCaption = "It's";
  TShade FShade = shMedium;
  TColor FColor = clBtnFace;
  std::unique_ptr<TFont> FFont;
  // A plain reference, not owned: a gadget may even be its own buddy.
  TComponent* FBuddy = nullptr;
  TNotifyEvent FOnPoke;
};

// The names listed for Shade stand in the order of TShade's values, shLight for 0 up to shDark for
// 2, so a change to the enum must be made here too. Font is given a getter only, since the gadget
// keeps its own font object.
const bool GadgetRegistered = [] {
  RegisterPublished<TGadget, TComponent>(TPropList{
      IntProp("Size", &TGadget::Size, &TGadget::SetSize),
      BoolProp("Shown", &TGadget::Shown, &TGadget::SetShown),
      StrProp("Caption", &TGadget::Caption, &TGadget::SetCaption),
      EnumProp("Shade", &TGadget::Shade, &TGadget::SetShade, {"shLight", "shMedium", "shDark"}),
      ColorProp("Color", &TGadget::Color, &TGadget::SetColor),
      ObjectProp("Font", &TGadget::Font),
      ComponentProp("Buddy", &TGadget::Buddy, &TGadget::SetBuddy),
      EventProp("OnPoke", &TGadget::OnPoke, &TGadget::SetOnPoke),
  });
  RegisterClass<TGadget>();
  return true;
}();

// Gathers what GetValues hands to its callback, in the order of the calls; an editor that offers
// nothing leaves the list empty.
std::vector<std::string> ValuesOf(TPropertyEditor& E) {
  std::vector<std::string> V;
  E.GetValues([&](const std::string& S) { V.push_back(S); });
  return V;
}

class PropertyEditorsTest : public ::testing::Test {
protected:
  // Root must stay first: the gadgets and the designer take its address, and members are destroyed
  // in reverse, so it outlives the designer. As owner it frees A and B, which is why nothing
  // deletes them.
  TComponent Root{nullptr};
  TGadget* A = new TGadget(&Root);
  TGadget* B = new TGadget(&Root);
  TRecordingDesigner Designer{&Root};

  void SetUp() override {
    // Buddy is set by component name, so the text GadgetB can be resolved only once the gadgets
    // have names.
    A->SetName("GadgetA");
    B->SetName("GadgetB");
  }
  // A comes before B, which makes A the component at index 0 and the count 2.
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
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Prop);
    auto E = EditorFor(C.Prop);
    EXPECT_EQ(E->GetName(), C.Prop);
    EXPECT_EQ(E->GetValue(), C.Value);
    EXPECT_EQ(E->GetPropType().Name, C.TypeName);
    // Comparing the whole sets as bits catches an attribute too many as well as one missing.
    EXPECT_EQ(E->GetAttributes().ToBits(), C.Attributes.ToBits());
    EXPECT_EQ(E->PropCount(), 2);
    EXPECT_EQ(E->GetComponent(0), A);
    EXPECT_EQ(E->Designer(), &Designer);
  }
  EXPECT_EQ(Designer.ModifiedCount(), 0);
}

TEST_F(PropertyEditorsTest, ValueListsNameWhatThePropertyMayTake) {
  auto Shade = EditorFor("Shade");
  EXPECT_EQ(ValuesOf(*Shade), (std::vector<std::string>{"shLight", "shMedium", "shDark"}));
  auto Shown = EditorFor("Shown");
  EXPECT_EQ(ValuesOf(*Shown), (std::vector<std::string>{"False", "True"}));
  auto Color = EditorFor("Color");
  std::vector<std::string> Colors = ValuesOf(*Color);
  std::vector<std::string> Named;
  GetColorValues([&](const std::string& S) { Named.push_back(S); });
  // Compared with the platform's own list instead of a copy, so order and length must both agree.
  EXPECT_EQ(Colors, Named);
  EXPECT_EQ(Colors.front(), "clBlack");
  auto Size = EditorFor("Size");
  EXPECT_TRUE(ValuesOf(*Size).empty());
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
  };
  // The designer's count runs on through the loop. Each SetValue writes two gadgets but adds one,
  // so the six cases end at 6, not 12.
  int Expected = 0;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Prop);
    auto E = EditorFor(C.Prop);
    E->SetValue(C.Text);
    EXPECT_EQ(Designer.ModifiedCount(), ++Expected);
    EXPECT_EQ(E->GetValue(), C.Shown);
    // An editor on B alone shows that the second gadget was written too, which reading through E
    // would not prove.
    auto OnB = CreatePropertyEditor(nullptr, {B}, C.Prop);
    EXPECT_EQ(OnB->GetValue(), C.Shown);
  }
  EXPECT_EQ(A->Caption(), "a 'quoted' text");
  EXPECT_EQ(B->Buddy(), B);
}

// A text the property cannot take raises, changes nothing and does not mark the form.
TEST_F(PropertyEditorsTest, BadValuesRaiseAndChangeNothing) {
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
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Prop);
    auto E = EditorFor(C.Prop);
    // Asks only for the base class, leaving open which exception each kind raises.
    EXPECT_THROW(E->SetValue(C.Text), Exception);
    EXPECT_EQ(E->GetValue(), C.Kept);
  }
  EXPECT_EQ(Designer.ModifiedCount(), 0);
}

TEST_F(PropertyEditorsTest, AnEditorNeedsAPropertyAndAComponent) {
  // The editor's constructor takes the property's description, whereas CreatePropertyEditor looks
  // it up by name.
  const TPropInfo* Size = GetPropInfo(A, "Size");
  EXPECT_THROW(TIntegerProperty(&Designer, {}, Size), EPropertyError);
  EXPECT_THROW(TIntegerProperty(&Designer, {A}, nullptr), EPropertyError);
  // One null among good components is enough to refuse the whole selection.
  EXPECT_THROW(TIntegerProperty(&Designer, {A, nullptr}, Size), EPropertyError);
  EXPECT_THROW(CreatePropertyEditor(&Designer, {A}, "NoSuchProperty"), EPropertyError);
  TIntegerProperty E(nullptr, {A}, Size);
  // With one component selected only index 0 is valid, so 1 and -1 test both ends of the range.
  EXPECT_THROW(E.GetComponent(1), EListError);
  EXPECT_THROW(E.GetComponent(-1), EListError);
  E.SetValue("7");  // no designer: nobody to tell, nothing fails
  EXPECT_EQ(A->Size(), 7);
}

}  // namespace
