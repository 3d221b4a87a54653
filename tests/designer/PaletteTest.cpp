// The component palette: pages in the order of their first registration, classes in
// theirs, a class placed once, a bad list placing nothing, glyphs from the registering
// module.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/designer/DesignIntf.h"

namespace {

using namespace vcl;

class TWidgetOne : public TComponent {
public:
  using TComponent::TComponent;
};
class TWidgetTwo : public TComponent {
public:
  using TComponent::TComponent;
};
class TWidgetThree : public TComponent {
public:
  using TComponent::TComponent;
};
// Published, but not creatable by name: it cannot go on the palette.
class TNotCreatable : public TComponent {
public:
  using TComponent::TComponent;
};
class TWidgetFour : public TComponent {
public:
  using TComponent::TComponent;
};

const bool Registered = [] {
  RegisterPublished<TWidgetOne, TComponent>();
  RegisterPublished<TWidgetTwo, TComponent>();
  RegisterPublished<TWidgetThree, TComponent>();
  RegisterPublished<TNotCreatable, TComponent>();
  RegisterPublished<TWidgetFour, TComponent>();
  RegisterClasses<TWidgetOne, TWidgetTwo, TWidgetThree, TWidgetFour>();
  return true;
}();

// The pages whose names begin with Prefix, each as "Name: classes".
std::vector<std::string> Layout(const std::string& Prefix) {
  std::vector<std::string> L;
  for (const TPalettePage& P : PalettePages()) {
    if (P.Name.rfind(Prefix, 0) != 0) continue;
    std::string Line = P.Name + ":";
    for (const TPaletteEntry& E : P.Entries) Line += " " + E.ComponentClass->ClassName();
    L.push_back(Line);
  }
  return L;
}

TEST(PaletteTest, PagesAndClassesKeepTheOrderOfRegistration) {
  TRecordingDesigner Recorder;
  RegisterComponents("OrderZeta", {ClassInfoOf<TWidgetTwo>()});
  RegisterComponents("OrderAlpha", {ClassInfoOf<TWidgetThree>(), ClassInfoOf<TWidgetOne>()});
  // Another page for a class already placed, and the second page again (in other case).
  RegisterComponents("orderalpha", {ClassInfoOf<TWidgetTwo>()});
  EXPECT_EQ(Layout("Order"), (std::vector<std::string>{"OrderZeta: TWidgetTwo",
                                                       "OrderAlpha: TWidgetThree TWidgetOne"}));
  ASSERT_EQ(Recorder.Registrations().size(), 3u);
  EXPECT_EQ(Recorder.Registrations()[1].ToString(),
            "RegisterComponents(\"OrderAlpha\", [TWidgetThree, TWidgetOne])");
  EXPECT_EQ(Recorder.Registrations()[2].Page, "OrderAlpha");
}

TEST(PaletteTest, ABadListPlacesNothing) {
  TRecordingDesigner Recorder;
  struct Case {
    const char* Page;
    std::vector<const TClassInfo*> Classes;
  } Cases[] = {
      {"", {ClassInfoOf<TWidgetFour>()}},
      {"Beta", {ClassInfoOf<TWidgetFour>(), nullptr}},
      {"Beta", {ClassInfoOf<TWidgetFour>(), ClassInfoOf<TNotCreatable>()}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Page);
    EXPECT_THROW(RegisterComponents(C.Page, C.Classes), EComponentError);
  }
  EXPECT_TRUE(Layout("Beta").empty());
  EXPECT_EQ(FindPaletteEntry("TWidgetFour"), nullptr);
  EXPECT_TRUE(Recorder.Registrations().empty());
}

// The program's module is the table linked into it: the package's own resources in a
// static build. A class without a bitmap of its name has no glyph.
TEST(PaletteTest, GlyphsComeFromTheRegisteringModule) {
  RegisterComponents("Gamma", {ClassInfoOf<TWidgetOne>()});
  const TPaletteEntry* E = FindPaletteEntry("twidgetone");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Module, ProgramModule());
  EXPECT_EQ(E->Glyph(), nullptr);
  EXPECT_NE(ProgramModule()->FindResource(RT_BITMAP, "torvikgrid"), nullptr);
  EXPECT_EQ(CurrentModule(), ProgramModule());
}

// A recorder passes each registration on to the one it replaced, and puts it back.
TEST(PaletteTest, NestedRecordersBothSeeEachRegistration) {
  TRecordingDesigner Outer;
  {
    TRecordingDesigner Inner;
    RegisterComponents("Delta", {ClassInfoOf<TWidgetOne>()});
    EXPECT_EQ(Inner.Registrations().size(), 1u);
  }
  RegisterComponents("Delta", {ClassInfoOf<TWidgetTwo>()});
  ASSERT_EQ(Outer.Registrations().size(), 2u);
  EXPECT_EQ(Outer.Registrations()[1].ClassNames, std::vector<std::string>{"TWidgetTwo"});
}

}  // namespace
