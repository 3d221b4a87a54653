// A form holding a grid with check-box columns and LoadData on, written and read back
// through the filer: reading creates the grid by class name, sets its properties, fills
// Columns from its stream and calls Loaded, which must give every body cell of the
// check-box columns its state and load the data file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace orvik;
using namespace orvik_test;

namespace {

class FormFileTest : public ::testing::TestWithParam<vcl::TStreamOriginalFormat> {
protected:
  void SetUp() override {
    WriteFile(Dir.File("cells.txt"), "a,b,c\r,x\r\"q,r\",,s\r4\r5\r6\r");
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetName("Form1");
    auto* Grid = new TOrvikGrid(Form.get());
    Grid->SetName("Grid1");
    Grid->SetParent(Form.get());
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    Grid->SetColWidths(2, 77);
    auto Plain = MakeColumn(ctNone);
    Plain->Lines()->Add("Name");
    auto Checked = MakeColumn(ctCheckBox, true);
    auto Unchecked = MakeColumn(ctCheckBox, false);
    Unchecked->SetCheckBoxStyle(cbsPlain);
    Grid->Columns()->Add(Plain.get());
    Grid->Columns()->Add(Checked.get());
    Grid->Columns()->Add(Unchecked.get());
    Grid->Columns()->SetDataFileName(Dir.File("cells.txt"));
    Grid->Columns()->SetLoadData(true);
  }
  TTempDir Dir;
  std::unique_ptr<vcl::TForm> Form;
};

}  // namespace

TEST(GridRegistration, PublishesItsPropertiesInOrder) {
  const vcl::TClassInfo* Info = vcl::GetClass("TOrvikGrid");
  ASSERT_NE(Info, nullptr);
  EXPECT_TRUE(Info->IsComponentClass());
  const auto& Own = Info->OwnProperties();
  ASSERT_EQ(Own.size(), 5u);
  const char* Names[] = {"Version", "Author", "Columns", "OnGetCellCanvasInfo", "OnCheckBoxClick"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Own[i].Name, Names[i]);
  TOrvikGrid Grid(nullptr);
  const vcl::TPropInfo* Version = vcl::GetPropInfo(&Grid, "Version");
  ASSERT_NE(Version, nullptr);
  EXPECT_EQ(Version->GetStr(&Grid), "1.4");
  Version->SetStr(&Grid, "2.0");
  EXPECT_EQ(Grid.Version(), "1.4");
  EXPECT_TRUE(vcl::IsStoredProp(&Grid, *Version));
  EXPECT_TRUE(vcl::IsStoredProp(&Grid, *vcl::GetPropInfo(&Grid, "Author")));
}

TEST_P(FormFileTest, ReadingGivesTheStatesAndCellsThatLoadedMakes) {
  vcl::TMemoryStream Stream;
  vcl::WriteComponentToStream(&Stream, Form.get(), GetParam());
  if (GetParam() == vcl::sofText) {
    const std::string Text(Stream.Memory(), static_cast<size_t>(Stream.Size()));
    EXPECT_NE(Text.find("TOrvikGrid"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Version = '1.4'"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Columns.PropertyVersion"), std::string::npos) << Text;
  }
  Stream.Seek(0, vcl::soBeginning);

  auto Read = std::make_unique<vcl::TForm>(nullptr);
  vcl::ReadComponentFromStream(&Stream, Read.get());
  auto* Grid = dynamic_cast<TOrvikGrid*>(Read->FindComponent("Grid1"));
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->Version(), "1.4");
  // The string grid's own properties travel through the platform grid's table.
  ASSERT_NE(vcl::GetPropInfo(Grid, "ColCount"), nullptr);
  EXPECT_EQ(Grid->ColCount(), 4);
  EXPECT_EQ(Grid->ColWidths(2), 77);
  ASSERT_EQ(Grid->Columns()->Count(), 3);
  EXPECT_EQ(Grid->Columns()->Items(0)->Lines()->Strings(0), "Name");
  EXPECT_EQ(Grid->Columns()->Items(1)->ControlType(), ctCheckBox);
  EXPECT_TRUE(Grid->Columns()->Items(1)->Checked());
  EXPECT_EQ(Grid->Columns()->Items(2)->CheckBoxStyle(), cbsPlain);
  EXPECT_TRUE(Grid->Columns()->LoadData());

  // Six lines for four body rows: AddRows (on by default) made rows up to 6.
  ASSERT_EQ(Grid->RowCount(), 7);
  for (int r = 1; r < 7; ++r) {
    ASSERT_NE(StateAt(*Grid, 1, r), nullptr) << r;
    EXPECT_TRUE(StateAt(*Grid, 1, r)->Checked) << r;
    ASSERT_NE(StateAt(*Grid, 2, r), nullptr) << r;
    EXPECT_FALSE(StateAt(*Grid, 2, r)->Checked) << r;
    EXPECT_EQ(Grid->Objects(0, r), nullptr);
    EXPECT_EQ(Grid->Objects(3, r), nullptr);
  }
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Grid->Objects(c, 0), nullptr);
  EXPECT_EQ(Grid->Cells(0, 1), "a");
  EXPECT_EQ(Grid->Cells(1, 1), "b");
  EXPECT_EQ(Grid->Cells(2, 1), "c");
  EXPECT_EQ(Grid->Cells(0, 2), "");
  EXPECT_EQ(Grid->Cells(1, 2), "x");
  EXPECT_EQ(Grid->Cells(2, 2), " ");
  EXPECT_EQ(Grid->Cells(0, 3), "q,r");
  EXPECT_EQ(Grid->Cells(1, 3), " ");
  EXPECT_EQ(Grid->Cells(2, 3), "s");
  EXPECT_EQ(Grid->Cells(0, 6), "6");
  EXPECT_EQ(Grid->Cells(1, 6), " ");
  Grid->CheckStore();

  // Writing the read form again gives the same bytes.
  vcl::TMemoryStream Again;
  vcl::WriteComponentToStream(&Again, Read.get(), GetParam());
  vcl::TMemoryStream First;
  // The first form has no cells loaded; its grid's row count differs, so compare the
  // second write with a third one made from it.
  Again.Seek(0, vcl::soBeginning);
  auto Third = std::make_unique<vcl::TForm>(nullptr);
  vcl::ReadComponentFromStream(&Again, Third.get());
  vcl::WriteComponentToStream(&First, Third.get(), GetParam());
  EXPECT_EQ(std::string(First.Memory(), static_cast<size_t>(First.Size())),
            std::string(Again.Memory(), static_cast<size_t>(Again.Size())));
}

INSTANTIATE_TEST_SUITE_P(Formats, FormFileTest, ::testing::Values(vcl::sofText, vcl::sofBinary),
                         [](const auto& Info) {
                           return std::string(Info.param == vcl::sofText ? "Text" : "Binary");
                         });
