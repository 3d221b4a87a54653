// The choice of a property's editor: class and name over name over class over type, a
// type named by its class over one given by kind, the nearer ancestor, the later
// registration.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GraphicsObjects.h"
#include "platform/designer/DesignIntf.h"

namespace {

using namespace vcl;

// Part A publishes five fonts, a caption and a count; B and C descend from it.
class TPartA : public TComponent {
public:
  explicit TPartA(TComponent* AOwner) : TComponent(AOwner) {}
  TFont* Font() const { return Fonts[0].get(); }
  TFont* TitleFont() const { return Fonts[1].get(); }
  TFont* BodyFont() const { return Fonts[2].get(); }
  TFont* HeaderFont() const { return Fonts[3].get(); }
  TFont* FooterFont() const { return Fonts[4].get(); }
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  int Count() const { return FCount; }
  void SetCount(int V) { FCount = V; }

private:
  std::unique_ptr<TFont> Fonts[5] = {std::make_unique<TFont>(), std::make_unique<TFont>(),
                                     std::make_unique<TFont>(), std::make_unique<TFont>(),
                                     std::make_unique<TFont>()};
  std::string FCaption;
  int FCount = 0;
};
class TPartB : public TPartA {
public:
  using TPartA::TPartA;
};
class TPartC : public TPartB {
public:
  using TPartB::TPartB;
};

// An editor that says which registration made it.
template <int N>
class TMarked : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  std::string GetValue() override { return "E" + std::to_string(N); }
};

class EditorRegistryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegisterPublished<TPartA, TComponent>(TPropList{
        ObjectProp("Font", &TPartA::Font), ObjectProp("TitleFont", &TPartA::TitleFont),
        ObjectProp("BodyFont", &TPartA::BodyFont), ObjectProp("HeaderFont", &TPartA::HeaderFont),
        ObjectProp("FooterFont", &TPartA::FooterFont),
        StrProp("Caption", &TPartA::Caption, &TPartA::SetCaption),
        IntProp("Count", &TPartA::Count, &TPartA::SetCount)});
    RegisterPublished<TPartB, TPartA>();
    RegisterPublished<TPartC, TPartB>();
    RegisterClasses<TPartA, TPartB, TPartC>();
    const TClassInfo* A = ClassInfoOf<TPartA>();
    const TClassInfo* B = ClassInfoOf<TPartB>();
    const TPropertyType Font = PropertyTypeOf<TFont>();
    // Registered in an order that is not the order of rank, so that neither "first" nor
    // "last" alone picks the winners.
    RegisterPropertyEditor(Font, A, "BodyFont", PropertyEditorClass<TMarked<4>>());
    RegisterPropertyEditor(Font, A, "", PropertyEditorClass<TMarked<2>>());
    RegisterPropertyEditor(TPropertyType{tkClass, ""}, A, "", PropertyEditorClass<TMarked<9>>());
    RegisterPropertyEditor("TFont", nullptr, "TitleFont", PropertyEditorClass<TMarked<3>>());
    RegisterPropertyEditor(Font, B, "BodyFont", PropertyEditorClass<TMarked<5>>());
    RegisterPropertyEditor(Font, nullptr, "BodyFont", PropertyEditorClass<TMarked<6>>());
    RegisterPropertyEditor(Font, nullptr, "", PropertyEditorClass<TMarked<1>>());
    RegisterPropertyEditor(Font, A, "HeaderFont", PropertyEditorClass<TMarked<7>>());
    RegisterPropertyEditor(Font, A, "headerfont", PropertyEditorClass<TMarked<8>>());
    RegisterPropertyEditor(TPropertyType{tkString, ""}, B, "", PropertyEditorClass<TMarked<10>>());
  }

  template <class T>
  std::string Chosen(const std::string& Prop) {
    TComponent Owner(nullptr);
    T* Part = new T(&Owner);
    return CreatePropertyEditor(nullptr, {Part}, Prop)->GetValue();
  }
};

TEST_F(EditorRegistryTest, TheMostSpecificRegistrationWins) {
  struct Case {
    const char* Prop;
    const char* OnA;
    const char* OnB;
    const char* OnC;
  } Cases[] = {
      // Class beats type alone; a type named by its class beats the same rank by kind.
      {"Font", "E2", "E2", "E2"},
      // A name beats a class.
      {"TitleFont", "E3", "E3", "E3"},
      // Class and name beat a name; the nearer ancestor wins.
      {"BodyFont", "E4", "E5", "E5"},
      // Of two equal registrations the later one; names compare without case.
      {"HeaderFont", "E8", "E8", "E8"},
      // Nothing more specific than the class registration for the type.
      {"FooterFont", "E2", "E2", "E2"},
      // By kind, for B and its descendants only; A has the base editor's value.
      {"Caption", "", "E10", "E10"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Prop);
    EXPECT_EQ(Chosen<TPartA>(C.Prop), C.OnA);
    EXPECT_EQ(Chosen<TPartB>(C.Prop), C.OnB);
    EXPECT_EQ(Chosen<TPartC>(C.Prop), C.OnC);
  }
}

TEST_F(EditorRegistryTest, WithoutARegistrationTheKindsBaseEditorEdits) {
  TComponent Owner(nullptr);
  auto* A = new TPartA(&Owner);
  auto Count = CreatePropertyEditor(nullptr, {A}, "Count");
  EXPECT_NE(dynamic_cast<TIntegerProperty*>(Count.get()), nullptr);
  auto Caption = CreatePropertyEditor(nullptr, {A}, "Caption");
  EXPECT_NE(dynamic_cast<TStringProperty*>(Caption.get()), nullptr);
  // A font's own properties: no registration above names TFont's class.
  TFont Font;
  auto Height = CreatePropertyEditor(nullptr, {&Font}, "Height");
  EXPECT_NE(dynamic_cast<TIntegerProperty*>(Height.get()), nullptr);
  auto Style = CreatePropertyEditor(nullptr, {&Font}, "Style");
  EXPECT_NE(dynamic_cast<TSetProperty*>(Style.get()), nullptr);
}

TEST_F(EditorRegistryTest, EveryRegistrationIsReportedInOrder) {
  TRecordingDesigner Recorder;
  RegisterPropertyEditor(PropertyTypeOf<TFont>(), ClassInfoOf<TPartC>(), "FooterFont",
                         PropertyEditorClass<TMarked<11>>());
  ASSERT_EQ(Recorder.Registrations().size(), 1u);
  const TRegistration& R = Recorder.Registrations()[0];
  EXPECT_EQ(R.Kind, rkPropertyEditor);
  EXPECT_EQ(R.ToString(), "RegisterPropertyEditor(TFont, TPartC, \"FooterFont\")");
  EXPECT_EQ(R.Module, "(program)");
  EXPECT_EQ(Chosen<TPartC>("FooterFont"), "E11");
  EXPECT_EQ(Chosen<TPartB>("FooterFont"), "E2");
  EXPECT_THROW(RegisterPropertyEditor("TFont", nullptr, "Font", nullptr), EPropertyError);
  EXPECT_EQ(Recorder.Registrations().size(), 1u);
}

}  // namespace
