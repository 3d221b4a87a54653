// The demo's main form as the program reads it from its embedded files: the parts the
// form file makes, the handlers it binds by name, what the grid paints, and the row
// commands. Runs headless; the file dialogs are not shown there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/demo/DemoFiles.h"
#include "apps/demo/MainForm.h"
#include "platform/core/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/TypInfo.h"

using orvik_demo::TMainForm;
namespace fs = std::filesystem;

namespace {

TEST(DemoNegativeNumber, Table) {
  struct TCase {
    const char* Text;
    bool Negative;
  };
  const TCase Cases[] = {
      {"-3.2", true},  {" -12 ", true}, {"\t-0.5", true}, {"-1e3", true}, {"-0", false},
      {"0", false},    {"2.1", false},  {"-", false},     {"-3x", false}, {"x-3", false},
      {"", false},     {"  ", false},   {"- 3", false},   {"1e-3", false}, {"--3", false},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(orvik_demo::IsNegativeNumber(C.Text), C.Negative) << '"' << C.Text << '"';
}

class DemoForm : public ::testing::Test {
protected:
  void SetUp() override {
    // A folder of our own for the demo's temporary folder, to see that it goes again.
    Tmp = fs::temp_directory_path() / ("orvik-demo-test-" + std::to_string(::getpid()));
    fs::create_directories(Tmp);
    const char* Old = std::getenv("TMPDIR");
    OldTmp = Old ? Old : "";
    HadTmp = Old != nullptr;
    ::setenv("TMPDIR", Tmp.c_str(), 1);
    Before = fs::current_path();
    Form = std::make_unique<TMainForm>(nullptr);
    orvik_demo::LoadDemoForm(Form.get());
    Grid = Form->Grid();
  }
  void TearDown() override {
    Form.reset();
    if (HadTmp) ::setenv("TMPDIR", OldTmp.c_str(), 1);
    else ::unsetenv("TMPDIR");
    fs::remove_all(Tmp);
  }
  // Pixels of the grid's cell (ACol, ARow) in Image for which Test holds.
  template <class F>
  int CountIn(const vcl::TBitmap& Image, int ACol, int ARow, F Test) const {
    vcl::TRect R = Grid->CellRect(ACol, ARow);
    int N = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x)
        if (Test(Image.Pixel(x, y))) ++N;
    return N;
  }
  fs::path Tmp, Before;
  std::string OldTmp;
  bool HadTmp = false;
  std::unique_ptr<TMainForm> Form;
  orvik::TOrvikGrid* Grid = nullptr;
};

TEST_F(DemoForm, ReadingLeavesNoFolderBehindAndKeepsTheCurrentOne) {
  EXPECT_EQ(fs::current_path(), Before);
  // (Qt may keep a runtime folder of its own there.)
  for (const auto& Entry : fs::directory_iterator(Tmp))
    EXPECT_NE(Entry.path().filename().string().rfind("orvik-demo-", 0), 0u) << Entry.path();
}

TEST_F(DemoForm, TheFormMakesItsPartsAndTheGridLoadsTheDataFile) {
  ASSERT_NE(Grid, nullptr);
  ASSERT_NE(Form->StatusBar(), nullptr);
  EXPECT_EQ(Form->Menu(), Form->MainMenu());
  EXPECT_EQ(Form->Caption(), "OrvikGrid demo");
  EXPECT_EQ(Grid->Columns()->Count(), 8);
  EXPECT_EQ(Grid->ColCount(), 8);
  EXPECT_EQ(Grid->FixedRows(), 1);
  // Forty lines: AddRows grew the two rows of the form to one title row and forty rows.
  EXPECT_EQ(Grid->RowCount(), 41);
  EXPECT_EQ(Grid->Cells(0, 1), "Sweden");
  EXPECT_EQ(Grid->Cells(1, 1), "Stockholm");
  EXPECT_EQ(Grid->Cells(2, 1), "Spread over fourteen islands, joined by some fifty bridges");
  EXPECT_EQ(Grid->Cells(4, 1), "-3.2");
  EXPECT_EQ(Grid->Cells(1, 40), "Graz");
  for (int r = 1; r < Grid->RowCount(); ++r) {
    EXPECT_NE(dynamic_cast<vcl::TPicture*>(Grid->Objects(0, r)), nullptr) << "row " << r;
    for (int c = 5; c <= 7; ++c) {
      auto* State = dynamic_cast<orvik::TOrvikCheckBoxState*>(Grid->Objects(c, r));
      ASSERT_NE(State, nullptr) << c << ", " << r;
      // "Visited" starts checked, the other two unchecked.
      EXPECT_EQ(State->Checked, c == 6) << c << ", " << r;
    }
  }
  const orvik::TCheckBoxStyle Styles[] = {orvik::cbsStandard, orvik::cbsCheckMark, orvik::cbsPlain};
  for (int c = 5; c <= 7; ++c) EXPECT_EQ(Grid->Columns()->Items(c)->CheckBoxStyle(), Styles[c - 5]);
  EXPECT_EQ(Grid->Columns()->Items(1)->ColumnClipStyle(), orvik::csEllipsis);
  EXPECT_EQ(Grid->Columns()->Items(2)->ColumnClipStyle(), orvik::csWordWrap);
  EXPECT_EQ(Grid->Columns()->Items(0)->Lines()->Count(), 3);
}

TEST_F(DemoForm, EventsAndMenuCommandsAreBoundByName) {
  EXPECT_EQ(vcl::MethodName(Grid->OnGetCellCanvasInfo()), "GridGetCellCanvasInfo");
  EXPECT_EQ(vcl::MethodName(Grid->OnCheckBoxClick()), "GridCheckBoxClick");
  const std::vector<std::pair<std::string, std::string>> Items = {
      {"OpenItem", "OpenItemClick"},           {"SaveItem", "SaveItemClick"},
      {"ExitItem", "ExitItemClick"},           {"InsertRowItem", "InsertRowItemClick"},
      {"DeleteRowItem", "DeleteRowItemClick"},
  };
  for (const auto& [Name, Method] : Items) {
    auto* Item = dynamic_cast<vcl::TMenuItem*>(Form->FindComponent(Name));
    ASSERT_NE(Item, nullptr) << Name;
    EXPECT_EQ(vcl::MethodName(Item->OnClick()), Method) << Name;
  }
}

TEST_F(DemoForm, CheckBoxClickReportsInTheStatusLine) {
  std::vector<std::string> Reported;
  Form->OnStatus = [&](const std::string& Text) { Reported.push_back(Text); };
  Grid->OnCheckBoxClick()(Grid, 5, 3, true);
  Grid->OnCheckBoxClick()(Grid, 6, 12, false);
  EXPECT_EQ(Form->StatusBar()->SimpleText(), "Row 12, Visited: unchecked");
  EXPECT_EQ(Reported, (std::vector<std::string>{"Row 3, Active: checked",
                                                "Row 12, Visited: unchecked"}));
}

TEST_F(DemoForm, NegativeNumbersAreRedPicturesAndRowColoursShow) {
  vcl::TBitmap Image;
  Grid->PaintTo(&Image);
  auto Red = [](vcl::TColor C) {
    int R = C & 0xFF, G = (C >> 8) & 0xFF, B = (C >> 16) & 0xFF;
    return R >= 180 && G <= 80 && B <= 80;
  };
  EXPECT_GT(CountIn(Image, 4, 1, Red), 0) << "-3.2";
  EXPECT_GT(CountIn(Image, 3, 4, Red), 0) << "-0.6";
  EXPECT_EQ(CountIn(Image, 3, 1, Red), 0) << "2.1";
  EXPECT_EQ(CountIn(Image, 4, 4, Red), 0) << "1.5";
  // The Swedish flag's yellow, drawn at its own size.
  EXPECT_GT(CountIn(Image, 0, 2, [](vcl::TColor C) { return C == 0x00CCFE; }), 0);
  // Odd rows cream, even rows pale blue (row 1 holds the focused cell; look at 3 and 4).
  vcl::TRect Odd = Grid->CellRect(1, 3), Even = Grid->CellRect(1, 4);
  EXPECT_EQ(Image.Pixel(Odd.Left + 2, Odd.Top + 2), vcl::TColor(0xF0FBFF));
  EXPECT_EQ(Image.Pixel(Even.Left + 2, Even.Top + 2), vcl::TColor(0xFFF4E8));
}

TEST_F(DemoForm, RowCommandsInsertAndDeleteAtTheCurrentRow) {
  Grid->SetRow(3);
  Form->InsertRowItemClick(nullptr);
  EXPECT_EQ(Grid->RowCount(), 42);
  EXPECT_EQ(Grid->Cells(1, 3), "");
  EXPECT_EQ(Grid->Cells(1, 4), "Oslo");
  EXPECT_NE(dynamic_cast<orvik::TOrvikCheckBoxState*>(Grid->Objects(5, 3)), nullptr);
  EXPECT_EQ(Form->StatusBar()->SimpleText(), "Inserted row 3");
  Grid->SetRow(3);
  Form->DeleteRowItemClick(nullptr);
  EXPECT_EQ(Grid->RowCount(), 41);
  EXPECT_EQ(Grid->Cells(1, 3), "Oslo");
  EXPECT_EQ(Form->StatusBar()->SimpleText(), "Deleted row 3");
  // Deleting again and again stops at one body row.
  for (int i = 0; i < 45; ++i) {
    Grid->SetRow(Grid->RowCount() - 1);
    Form->DeleteRowItemClick(nullptr);
  }
  EXPECT_EQ(Grid->RowCount(), 2);
  EXPECT_EQ(Form->StatusBar()->SimpleText(), "The last row stays");
}

TEST_F(DemoForm, FileCommandsShowNothingWithoutADisplay) {
  const std::string Status = Form->StatusBar()->SimpleText();
  Form->OpenItemClick(nullptr);
  Form->SaveItemClick(nullptr);
  EXPECT_EQ(Form->StatusBar()->SimpleText(), Status);
  EXPECT_EQ(Grid->RowCount(), 41);
}

}  // namespace
