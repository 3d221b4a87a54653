// What the cells of a TOrvikGrid cost: check-box cells share two states until a caller asks
// for a cell's object, and a size, a column list, a form or a data file whose cells would
// cost more than the grid's budget is refused before anything changes or is allocated.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/core/SysUtils.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace orvik;
using namespace orvik_test;

namespace {

// Opens the slots as the grid stores them.
class TSlotGrid : public TTestGrid {
public:
  using TTestGrid::TTestGrid;
  vcl::TObject* Slot(int ACol, int ARow) const { return StoredObject(ACol, ARow); }
};

// The budget that grids made inside a test start with, put back afterwards.
class TDefaultBudget {
public:
  explicit TDefaultBudget(size_t Bytes) : FOld(TOrvikGrid::DefaultCellBudget()) {
    TOrvikGrid::SetDefaultCellBudget(Bytes);
  }
  ~TDefaultBudget() { TOrvikGrid::SetDefaultCellBudget(FOld); }
  TDefaultBudget(const TDefaultBudget&) = delete;
  TDefaultBudget& operator=(const TDefaultBudget&) = delete;

private:
  size_t FOld;
};

constexpr size_t MiB = size_t{1} << 20;

// A grid of 3 columns: a text column, a checked and an unchecked check-box column.
void AddCheckColumns(TOrvikGrid& Grid) {
  Grid.SetColCount(3);
  AddColumns(Grid, {{ctNone, false}, {ctCheckBox, true}, {ctCheckBox, false}});
  Grid.CreateControlObjects();
}

}  // namespace

// Ten thousand rows of check boxes hold two state objects between them; a cell whose object
// is asked for gets one of its own, whose flag is that cell's alone and which the grid frees.
TEST(CheckBoxCellCost, CellsShareTwoStatesUntilOneIsAskedFor) {
  TSlotGrid Grid;
  AddCheckColumns(Grid);
  Grid.SetRowCount(10001);
  std::set<vcl::TObject*> Slots;
  for (int r = 1; r < Grid.RowCount(); ++r)
    for (int c = 1; c < 3; ++c) Slots.insert(Grid.Slot(c, r));
  EXPECT_EQ(Slots.size(), 2u);
  EXPECT_TRUE(Grid.GetChecked(1, 5));
  EXPECT_FALSE(Grid.GetChecked(2, 5));

  // Program and user changes swap the shared states and touch no other cell.
  Grid.SetChecked(1, 7, false);
  EXPECT_FALSE(Grid.GetChecked(1, 7));
  EXPECT_TRUE(Grid.GetChecked(1, 6));
  EXPECT_TRUE(Grid.GetChecked(1, 8));
  EXPECT_EQ(Grid.Slot(1, 7), Grid.Slot(2, 7));

  // A state handed out is the cell's own.
  TOrvikCheckBoxState* Own = StateAt(Grid, 1, 3);
  ASSERT_NE(Own, nullptr);
  EXPECT_TRUE(Own->Checked);
  EXPECT_EQ(Grid.Slot(1, 3), Own);
  EXPECT_EQ(StateAt(Grid, 1, 3), Own) << "asked again, the same state";
  Own->Checked = false;
  EXPECT_FALSE(Grid.GetChecked(1, 3));
  EXPECT_TRUE(Grid.GetChecked(1, 2));
  EXPECT_TRUE(Grid.GetChecked(1, 4));
  Grid.SetChecked(1, 3, true);
  EXPECT_TRUE(Own->Checked);
  EXPECT_NE(StateAt(Grid, 2, 3), StateAt(Grid, 2, 4));

  // Row moves, inserts and deletes keep each cell's flag; lowering the count frees the own
  // states of the rows it drops (LeakSanitizer checks that none is lost).
  Grid.SetChecked(2, 9, true);
  Grid.DeleteRow(8);
  EXPECT_TRUE(Grid.GetChecked(2, 8));
  Grid.InsertRow(2);
  EXPECT_FALSE(Grid.GetChecked(1, 8)) << "row 7, moved down";
  EXPECT_TRUE(Grid.GetChecked(1, 2)) << "the new row takes the column's default";
  EXPECT_TRUE(Grid.GetChecked(2, 9));
  Grid.SetRowCount(3);
  Grid.CheckStore();
}

// Every refusal names the grid, the size and both figures, and changes nothing.
TEST(CellBudget, ASizeBeyondTheBudgetIsRefusedAndChangesNothing) {
  TSlotGrid Grid;
  Grid.SetName("Grid1");
  AddCheckColumns(Grid);
  Grid.SetRowCount(1000);
  Grid.SetChecked(1, 5, false);
  const size_t PerRow = Grid.CellCost(3, 1001) - Grid.CellCost(3, 1000);
  Grid.SetCellBudget(Grid.CellCost(3, 2000));
  EXPECT_NO_THROW(Grid.SetRowCount(2000));

  struct TCase {
    const char* What;
    std::function<void()> Change;
  };
  const TCase Cases[] = {
      {"more rows", [&] { Grid.SetRowCount(2001); }},
      {"more columns", [&] { Grid.SetColCount(4); }},
      {"many more rows", [&] { Grid.SetRowCount(vcl::MaxGridRowCount); }},
      {"more check-box columns",
       [&] {
         TColumns More;
         More.Assign(Grid.Columns());
         More.Items(0)->SetControlType(ctCheckBox);
         Grid.SetColumns(&More);
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    try {
      C.Change();
      FAIL() << "not refused";
    } catch (const vcl::EInvalidGridOperation& E) {
      EXPECT_EQ(E.Message().rfind("Grid1: ", 0), 0u) << E.Message();
      EXPECT_NE(E.Message().find("The cells of "), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find(" would take about "), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find("beyond the grid's budget of "), std::string::npos);
    }
    EXPECT_EQ(Grid.RowCount(), 2000);
    EXPECT_EQ(Grid.ColCount(), 3);
    EXPECT_FALSE(Grid.GetChecked(1, 5));
    EXPECT_TRUE(Grid.GetChecked(1, 6));
    Grid.CheckStore();
  }
  EXPECT_GT(PerRow, 12u) << "a check-box row costs more than its row-table slot";

  // Growing the budget lets it grow; a budget below what the grid holds is refused.
  Grid.SetCellBudget(Grid.CellCost(3, 2001));
  EXPECT_NO_THROW(Grid.SetRowCount(2001));
  EXPECT_THROW(Grid.SetCellBudget(Grid.CellCost(3, 2000)), vcl::EInvalidGridOperation);
  EXPECT_EQ(Grid.CellBudget(), Grid.CellCost(3, 2001));
}

// New definitions are costed before the old states go.
TEST(CellBudget, ColumnsThatWouldPassTheBudgetAreRefused) {
  TSlotGrid Grid;
  Grid.SetName("Grid1");
  Grid.SetColCount(3);
  AddColumns(Grid, {{ctNone, false}, {ctCheckBox, true}});
  Grid.CreateControlObjects();
  Grid.SetRowCount(500);
  Grid.SetCellBudget(Grid.CellCost(3, 500));
  TColumns Wider;
  Wider.Assign(Grid.Columns());
  auto Column = MakeColumn(ctCheckBox);
  Wider.Add(Column.get());
  EXPECT_THROW(Grid.SetColumns(&Wider), vcl::EInvalidGridOperation);
  EXPECT_EQ(Grid.Columns()->Count(), 2);
  EXPECT_TRUE(Grid.GetChecked(1, 100));
  // Definitions added in place cost nothing until their states are made.
  Grid.Columns()->Add(Column.get());
  EXPECT_THROW(Grid.CreateControlObjects(), vcl::EInvalidGridOperation);
  EXPECT_FALSE(Grid.IsCheckBox(2, 100));
  Grid.Columns()->Delete(2);
  TColumns Plain;
  Grid.SetColumns(&Plain);  // costs less: always taken
  EXPECT_FALSE(Grid.IsCheckBox(1, 100));
}

// A small form that asks for a million check-box rows: the reader's error, before the
// states are made; within a larger budget the same form reads.
TEST(CellBudget, AFormWhoseCellsWouldPassTheBudgetIsRefused) {
  // The form of a 2-column grid with a check-box column, its row count made a million.
  std::string Text;
  {
    TOrvikGrid Grid(nullptr);
    Grid.SetName("Grid1");
    Grid.SetColCount(2);
    AddColumns(Grid, {{ctCheckBox, false}});
    Grid.SetRowCount(7);
    vcl::TMemoryStream Bin;
    Bin.WriteComponent(&Grid);
    Bin.SetPosition(0);
    vcl::TStringStream Out;
    vcl::ObjectBinaryToText(&Bin, &Out);
    Text = Out.DataString();
    const size_t At = Text.find("RowCount = 7");
    ASSERT_NE(At, std::string::npos) << Text;
    Text.replace(At, 12, "RowCount = 1000000");
  }
  auto Read = [&] {
    vcl::TStringStream In(Text), Bin;
    vcl::ObjectTextToBinary(&In, &Bin);
    Bin.SetPosition(0);
    return std::unique_ptr<vcl::TComponent>(vcl::ReadComponentFromStream(&Bin));
  };
  {
    TDefaultBudget Budget(32 * MiB);
    try {
      Read();
      FAIL() << "read";
    } catch (const vcl::Exception& E) {
      EXPECT_NE(E.Message().find("Grid1: The cells of 1000000 rows of 2 columns would take "
                                 "about "),
                std::string::npos)
          << E.Message();
      EXPECT_NE(E.Message().find("beyond the grid's budget of 32 MiB"), std::string::npos)
          << E.Message();
    }
  }
  TDefaultBudget Budget(256 * MiB);
  std::unique_ptr<vcl::TComponent> Root = Read();
  auto* Grid = dynamic_cast<TOrvikGrid*>(Root.get());
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->CellBudget(), 256 * MiB);
  EXPECT_FALSE(Grid->GetChecked(0, 999999));
}

// A data file whose lines would take the grid past its budget is refused before a row is
// added; the message names the file and the first line that does not fit.
TEST(CellBudget, ADataFileBeyondTheBudgetIsRefusedBeforeItsRowsAreAdded) {
  TTempDir Dir;
  TSlotGrid Grid;
  AddCheckColumns(Grid);
  Grid.SetRowCount(3);
  Grid.SetCells(0, 1, "kept");
  Grid.SetCellBudget(Grid.CellCost(3, 1000));
  Grid.Columns()->SetDataFileName(Dir.File("cells.csv"));
  Grid.Columns()->SetAddRows(true);
  WriteFile(Dir.File("cells.csv"), std::string(2000, '\r'));
  try {
    Grid.LoadCells();
    FAIL() << "loaded";
  } catch (const vcl::EInvalidGridOperation& E) {
    // Rows 1..999 fit: line 1000 (row 1000) is the first that does not.
    EXPECT_EQ(E.Message().rfind(
                  Dir.File("cells.csv") + ", line 1000: The cells of 2001 rows of 3 columns", 0),
              0u)
        << E.Message();
  }
  EXPECT_EQ(Grid.RowCount(), 3);
  Grid.CheckStore();
  WriteFile(Dir.File("cells.csv"), std::string(999, '\r'));
  Grid.LoadCells();
  EXPECT_EQ(Grid.RowCount(), 1000);
}
