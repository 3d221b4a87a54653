// InsertRow and DeleteRow: the checks and their messages, texts and objects moving with
// their rows (the same objects, each in one cell), heights, and the new row's check boxes.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "grid/OrvikGrd.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace orvik;
using namespace orvik_test;

namespace {

// A grid of 3 columns and 6 rows (one fixed): column 1 a check-box column (default
// checked), column 0 plain with a definition, column 2 without a definition. Body texts
// "r<row>c<col>", a counted object in column 2 of rows 2 and 4, heights 20 + row.
class RowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Grid.SetColCount(3);
    Grid.SetRowCount(6);
    AddColumns(Grid, {{ctNone, false}, {ctCheckBox, true}});
    Grid.Loaded();
    for (int r = 0; r < 6; ++r) {
      Grid.SetRowHeights(r, 20 + r);
      Grid.SetCells(0, r, Text(r, 0));
      Grid.SetCells(2, r, Text(r, 2));
    }
    StateAt(Grid, 1, 3)->Checked = false;
    Grid.SetObjects(2, 2, new TCountedObject());
    Grid.SetObjects(2, 4, new TCountedObject());
  }
  void TearDown() override {
    Grid.CheckStore();
    // The grid frees only its own kinds of cell object when it goes; the application's
    // objects are the test's to free.
    for (int r = 0; r < Grid.RowCount(); ++r)
      for (int c = 0; c < Grid.ColCount(); ++c)
        if (auto* O = dynamic_cast<TCountedObject*>(Grid.Objects(c, r))) {
          Grid.SetObjects(c, r, nullptr);
          delete O;
        }
    EXPECT_EQ(TCountedObject::Live, 0);
  }
  static std::string Text(int ARow, int ACol) {
    return "r" + std::to_string(ARow) + "c" + std::to_string(ACol);
  }
  // Column 0 of every row.
  std::vector<std::string> Column0() const {
    std::vector<std::string> T;
    for (int r = 0; r < Grid.RowCount(); ++r) T.push_back(Grid.Cells(0, r));
    return T;
  }
  std::vector<int> Heights() const {
    std::vector<int> H;
    for (int r = 0; r < Grid.RowCount(); ++r) H.push_back(Grid.RowHeights(r));
    return H;
  }
  // Every object of the grid with its cell; fails when one sits in two cells.
  std::map<vcl::TObject*, std::pair<int, int>> ObjectCells() const {
    std::map<vcl::TObject*, std::pair<int, int>> Where;
    for (int r = 0; r < Grid.RowCount(); ++r)
      for (int c = 0; c < Grid.ColCount(); ++c)
        if (vcl::TObject* O = Grid.Objects(c, r)) {
          EXPECT_FALSE(Where.count(O)) << "object in two cells";
          Where[O] = {c, r};
        }
    return Where;
  }
  TTestGrid Grid;
};

struct TBadRowCase {
  const char* Name;
  bool Insert;
  int Row;  // -100 stands for RowCount
  const char* Message;
};

class BadRowTest : public RowsTest, public ::testing::WithParamInterface<TBadRowCase> {};

}  // namespace

TEST_P(BadRowTest, RaisesAndChangesNothing) {
  const TBadRowCase& Case = GetParam();
  const auto Texts = Column0();
  const auto Objects = ObjectCells();
  const auto H = Heights();
  const int Row = Case.Row == -100 ? Grid.RowCount() : Case.Row;
  try {
    if (Case.Insert) Grid.InsertRow(Row);
    else Grid.DeleteRow(Row);
    FAIL() << "no error";
  } catch (const vcl::EInvalidGridOperation& E) {
    EXPECT_EQ(E.Message(), Case.Message);
  }
  EXPECT_EQ(Grid.RowCount(), 6);
  EXPECT_EQ(Column0(), Texts);
  EXPECT_EQ(ObjectCells(), Objects);
  EXPECT_EQ(Heights(), H);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRowTest,
    ::testing::Values(
        TBadRowCase{"DeleteFixed", false, 0, "TOrvikGrid: Cannot delete a fixed row."},
        TBadRowCase{"DeleteNegative", false, -1, "TOrvikGrid: Cannot delete a fixed row."},
        TBadRowCase{"DeleteBeyond", false, -100, "TOrvikGrid: Cannot delete beyond the last row."},
        TBadRowCase{"DeleteFarBeyond", false, 1000,
                    "TOrvikGrid: Cannot delete beyond the last row."},
        TBadRowCase{"InsertFixed", true, 0, "TOrvikGrid: Cannot insert a fixed row."},
        TBadRowCase{"InsertNegative", true, -5, "TOrvikGrid: Cannot insert a fixed row."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(RowsTest, DeleteMiddleRowMovesTheRowsBelowUp) {
  const auto Before = ObjectCells();
  vcl::TObject* State4 = Grid.Objects(1, 4);
  vcl::TObject* Counted4 = Grid.Objects(2, 4);
  vcl::TObject* State3 = Grid.Objects(1, 3);
  Grid.DeleteRow(2);
  EXPECT_EQ(Grid.RowCount(), 5);
  EXPECT_EQ(Column0(), (std::vector<std::string>{"r0c0", "r1c0", "r3c0", "r4c0", "r5c0"}));
  EXPECT_EQ(Grid.Cells(2, 3), "r4c2");
  // The deleted row's object is freed, the others moved up as the same objects.
  EXPECT_EQ(TCountedObject::Live, 1);
  EXPECT_EQ(Grid.Objects(2, 3), Counted4);
  EXPECT_EQ(Grid.Objects(1, 3), State4);
  EXPECT_EQ(Grid.Objects(1, 2), State3);
  EXPECT_FALSE(StateAt(Grid, 1, 2)->Checked);  // the flag travels with its state
  EXPECT_EQ(ObjectCells().size(), Before.size() - 2);
  // Heights stay with the positions.
  EXPECT_EQ(Heights(), (std::vector<int>{20, 21, 22, 23, 24}));
}

TEST_F(RowsTest, DeleteLastRow) {
  vcl::TObject* State4 = Grid.Objects(1, 4);
  Grid.DeleteRow(5);
  EXPECT_EQ(Grid.RowCount(), 5);
  EXPECT_EQ(Column0(), (std::vector<std::string>{"r0c0", "r1c0", "r2c0", "r3c0", "r4c0"}));
  EXPECT_EQ(Grid.Objects(1, 4), State4);
  EXPECT_EQ(TCountedObject::Live, 2);
  EXPECT_EQ(ObjectCells().size(), 6u);
  // Growing again gives a fresh, empty last row.
  Grid.SetRowCount(6);
  EXPECT_EQ(Grid.Cells(0, 5), "");
  EXPECT_EQ(Grid.Objects(2, 5), nullptr);
}

TEST_F(RowsTest, DeleteARowWithAPictureFreesIt) {
  Grid.SetObjects(0, 1, new TCountedPicture());
  auto* Below = new TCountedPicture();
  Grid.SetObjects(0, 2, Below);
  Grid.DeleteRow(1);
  EXPECT_EQ(TCountedPicture::Live, 1);
  EXPECT_EQ(Grid.Objects(0, 1), Below);
  EXPECT_EQ(Grid.Cells(0, 1), "r2c0");
}

TEST_F(RowsTest, DeleteEveryBodyRow) {
  for (int i = 0; i < 5; ++i) Grid.DeleteRow(1);
  EXPECT_EQ(TCountedObject::Live, 0);
  EXPECT_EQ(Grid.Cells(0, 0), "r0c0");
  EXPECT_EQ(ObjectCells().size(), 0u);
}

TEST_F(RowsTest, InsertAtTheFirstBodyRow) {
  const auto Before = ObjectCells();
  Grid.InsertRow(1);
  ASSERT_EQ(Grid.RowCount(), 7);
  EXPECT_EQ(Column0(),
            (std::vector<std::string>{"r0c0", "", "r1c0", "r2c0", "r3c0", "r4c0", "r5c0"}));
  // Heights move with their rows; the new row has the default height.
  EXPECT_EQ(Heights(), (std::vector<int>{20, Grid.DefaultRowHeight(), 21, 22, 23, 24, 25}));
  // Every old object moved one row down and is the same object.
  const auto After = ObjectCells();
  for (const auto& [Object, Cell] : Before) {
    ASSERT_TRUE(After.count(Object));
    EXPECT_EQ(After.at(Object), std::make_pair(Cell.first, Cell.second + 1));
  }
  EXPECT_FALSE(StateAt(Grid, 1, 4)->Checked);
  // The new row: a fresh checked state in the check-box column, nothing elsewhere.
  ASSERT_NE(StateAt(Grid, 1, 1), nullptr);
  EXPECT_FALSE(Before.count(Grid.Objects(1, 1)));
  EXPECT_TRUE(StateAt(Grid, 1, 1)->Checked);
  EXPECT_EQ(Grid.Cells(1, 1), " ");
  EXPECT_EQ(Grid.Objects(0, 1), nullptr);
  EXPECT_EQ(Grid.Objects(2, 1), nullptr);
  EXPECT_EQ(Grid.Cells(2, 1), "");
  EXPECT_EQ(After.size(), Before.size() + 1);
  EXPECT_EQ(TCountedObject::Live, 2);
}

TEST_F(RowsTest, InsertInTheMiddle) {
  Grid.InsertRow(3);
  EXPECT_EQ(Column0(),
            (std::vector<std::string>{"r0c0", "r1c0", "r2c0", "", "r3c0", "r4c0", "r5c0"}));
  EXPECT_EQ(Heights(), (std::vector<int>{20, 21, 22, Grid.DefaultRowHeight(), 23, 24, 25}));
  EXPECT_EQ(Grid.Cells(2, 5), "r4c2");
  EXPECT_NE(Grid.Objects(2, 5), nullptr);
  EXPECT_NE(Grid.Objects(2, 2), nullptr);
  EXPECT_NE(Grid.Objects(1, 3), Grid.Objects(1, 4));
  EXPECT_FALSE(StateAt(Grid, 1, 4)->Checked);
  EXPECT_TRUE(StateAt(Grid, 1, 3)->Checked);
}

TEST_F(RowsTest, InsertAtRowCountAppendsAFullyBuiltRow) {
  Grid.InsertRow(6);
  ASSERT_EQ(Grid.RowCount(), 7);
  EXPECT_EQ(Grid.Cells(0, 6), "");
  EXPECT_EQ(Grid.Cells(1, 6), " ");
  ASSERT_NE(StateAt(Grid, 1, 6), nullptr);
  EXPECT_TRUE(StateAt(Grid, 1, 6)->Checked);
  EXPECT_EQ(Grid.RowHeights(6), Grid.DefaultRowHeight());
  EXPECT_EQ(Heights(), (std::vector<int>{20, 21, 22, 23, 24, 25, Grid.DefaultRowHeight()}));
}

TEST_F(RowsTest, InsertBeyondRowCountOnlyGrowsByOne) {
  const auto Before = ObjectCells();
  Grid.InsertRow(Grid.RowCount() + 5);
  ASSERT_EQ(Grid.RowCount(), 7);
  EXPECT_EQ(Column0(),
            (std::vector<std::string>{"r0c0", "r1c0", "r2c0", "r3c0", "r4c0", "r5c0", ""}));
  ASSERT_NE(StateAt(Grid, 1, 6), nullptr);
  EXPECT_EQ(Grid.Cells(1, 6), " ");
  for (const auto& [Object, Cell] : Before)
    EXPECT_EQ(Grid.Objects(Cell.first, Cell.second), Object);
}

TEST_F(RowsTest, InsertThenDeleteRestoresTheTexts) {
  const auto Texts = Column0();
  const auto Objects = ObjectCells();
  Grid.InsertRow(2);
  Grid.DeleteRow(2);
  EXPECT_EQ(Column0(), Texts);
  EXPECT_EQ(ObjectCells(), Objects);
  EXPECT_EQ(TCountedObject::Live, 2);
}

TEST_F(RowsTest, ColumnsWithoutCheckBoxesGetNothingInTheNewRow) {
  Grid.SetColCount(5);
  Grid.InsertRow(2);
  for (int c : {0, 2, 3, 4}) {
    EXPECT_EQ(Grid.Objects(c, 2), nullptr) << c;
    EXPECT_EQ(Grid.Cells(c, 2), "") << c;
  }
  EXPECT_NE(StateAt(Grid, 1, 2), nullptr);
}

TEST_F(RowsTest, ManyInsertsAndDeletesKeepEveryObjectOnce) {
  // A sequence that is not its own inverse: the rows end in a known order.
  Grid.InsertRow(1);
  Grid.SetCells(0, 1, "a");
  Grid.InsertRow(3);
  Grid.SetCells(0, 3, "b");
  Grid.DeleteRow(2);
  Grid.InsertRow(7);
  Grid.SetCells(0, 7, "c");
  Grid.DeleteRow(1);
  EXPECT_EQ(Column0(),
            (std::vector<std::string>{"r0c0", "b", "r2c0", "r3c0", "r4c0", "r5c0", "c"}));
  (void)ObjectCells();  // every object in one cell only
  EXPECT_EQ(TCountedObject::Live, 2);
  for (int r = 1; r < Grid.RowCount(); ++r) EXPECT_NE(StateAt(Grid, 1, r), nullptr) << r;
}
