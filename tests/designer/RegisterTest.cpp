// The package's Register, in a host that links the library: its registrations in order,
// the palette page with the grid's glyph, and the Columns editor.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/designer/DesignIntf.h"
#include "registration/Orvik32.h"

namespace {

using namespace vcl;

TEST(RegisterTest, RegistersTheGridOnTolvanThenTheColumnsEditor) {
  TRecordingDesigner Designer;
  orvik::Register();
  const auto& R = Designer.Registrations();
  ASSERT_EQ(R.size(), 2u);
  EXPECT_EQ(R[0].Kind, rkComponents);
  EXPECT_EQ(R[0].Page, "Tolvan");
  EXPECT_EQ(R[0].ClassNames, std::vector<std::string>{"TOrvikGrid"});
  EXPECT_EQ(R[1].Kind, rkPropertyEditor);
  EXPECT_EQ(R[1].PropertyType.TypeName, "TColumns");
  EXPECT_EQ(R[1].ComponentClass, "TOrvikGrid");
  EXPECT_EQ(R[1].PropertyName, "Columns");
  const TPaletteEntry* E = FindPaletteEntry("TOrvikGrid");
  ASSERT_NE(E, nullptr);
  std::vector<TPalettePage> Pages = PalettePages();
  auto Tolvan = std::find_if(Pages.begin(), Pages.end(),
                             [](const TPalettePage& P) { return P.Name == "Tolvan"; });
  ASSERT_NE(Tolvan, Pages.end());
  ASSERT_EQ(Tolvan->Entries.size(), 1u);
  EXPECT_EQ(Tolvan->Entries[0].ComponentClass, ClassInfoOf<orvik::TOrvikGrid>());
  const TResource* Glyph = E->Glyph();
  ASSERT_NE(Glyph, nullptr);
  EXPECT_STREQ(Glyph->Name, "TORVIKGRID");
}

// Chosen by class and name: an editor registered later for every TColumns property does
// not get in the way.
TEST(RegisterTest, TheGridsColumnsPropertyGetsTheColumnsEditor) {
  orvik::Register();
  RegisterPropertyEditor(PropertyTypeOf<orvik::TColumns>(), nullptr, "",
                         PropertyEditorClass<TClassProperty>());
  TComponent Root(nullptr);
  auto* Grid = new orvik::TOrvikGrid(&Root);
  TRecordingDesigner Designer(&Root);
  auto E = CreatePropertyEditor(&Designer, {Grid}, "Columns");
  EXPECT_NE(dynamic_cast<orvik::TColumnsPropertyEditor*>(E.get()), nullptr);
  EXPECT_TRUE(E->GetAttributes().Contains(paDialog));
  EXPECT_TRUE(E->GetAttributes().Contains(paReadOnly));
  EXPECT_EQ(E->GetPropType().Name, "TColumns");
  EXPECT_EQ(E->GetValue(), "(TColumns)");
}

}  // namespace
