// The platform string grid: counts, layout, moves, geometry, selection, keyboard, editor,
// painting, and a million-row store.

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/core/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// A string grid that records what the grid calls on it.
class TProbeGrid : public TStringGrid {
public:
  explicit TProbeGrid(TComponent* AOwner = nullptr) : TStringGrid(AOwner) {}
  // One recorded SizeChanged call. The old counts come from the call's arguments, the new and
  // fixed counts are read back from the grid at that moment, and StoreMatches says that CheckStore
  // threw nothing.
  struct SizeCall {
    int OldCols, OldRows, NewCols, NewRows, FixedCols, FixedRows;
    bool StoreMatches;
  };
  std::vector<SizeCall> SizeCalls;
  std::vector<std::pair<int, int>> Moves;
  // Column, row, rectangle and state of each DrawCell call made while RecordDrawing is on. The
  // class never empties the list, so a second painting would add to the entries of the first.
  std::vector<std::tuple<int, int, TRect, TGridDrawState>> Drawn;
  bool RecordDrawing = false;
  bool CheckOnSizeChange = true;  // the check walks every row: off for huge grids

  using TCustomGrid::SelectCell;
  using TStringGrid::GetEditText;

protected:
  // The base call comes first, so the counts and the store looked at below are the ones in effect
  // after the base has handled the change.
  void SizeChanged(int OldColCount, int OldRowCount) override {
    TStringGrid::SizeChanged(OldColCount, OldRowCount);
    bool Ok = true;
    // A failed check becomes a false flag here. If it left this override as an exception, it would
    // break off the count setter under test and hide which call found the mismatch.
    try {
      // With the check turned off, Ok keeps its true, so StoreMatches tells something only when
      // CheckOnSizeChange is on.
      if (CheckOnSizeChange) CheckStore();
    } catch (const Exception&) {
      Ok = false;
    }
    SizeCalls.push_back(
        {OldColCount, OldRowCount, ColCount(), RowCount(), FixedCols(), FixedRows(), Ok});
  }
  // The pair is noted before the base call, so Moves holds the moves in the order the grid made
  // them, even if the base call were to throw.
  void ColumnMoved(int FromIndex, int ToIndex) override {
    Moves.emplace_back(FromIndex, ToIndex);
    TStringGrid::ColumnMoved(FromIndex, ToIndex);
  }
  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override {
    if (RecordDrawing) Drawn.emplace_back(ACol, ARow, ARect, AState);
    TStringGrid::DrawCell(ACol, ARow, ARect, AState);
  }
};

// A made-up object pointer that differs for each i: Tag(0) is 0x1000, Tag(1) is 0x1010. None is
// null, so a stored tag can't be taken for an empty cell. The tests only compare these pointers;
// following one would crash.
TObject* Tag(int i) { return reinterpret_cast<TObject*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }

// The scroll bars are off because a visible bar takes its width out of the cell area. Tests that
// work out rectangles and visible counts from Width and Height rely on the whole area being there.
std::unique_ptr<TProbeGrid> SizedGrid(int Width = 400, int Height = 300) {
  auto G = std::make_unique<TProbeGrid>();
  G->SetScrollBars(ssNone);
  G->SetBounds(0, 0, Width, Height);
  return G;
}

TEST(StringGrid, DefaultPropertiesAndCurrentCell) {
  TStringGrid G(nullptr);
  EXPECT_EQ(G.ColCount(), 5);
  EXPECT_EQ(G.RowCount(), 5);
  EXPECT_EQ(G.FixedCols(), 1);
  EXPECT_EQ(G.FixedRows(), 1);
  EXPECT_EQ(G.DefaultColWidth(), 64);
  EXPECT_EQ(G.DefaultRowHeight(), 24);
  EXPECT_EQ(G.GridLineWidth(), 1);
  EXPECT_EQ(G.Options(), (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                       goRangeSelect}));
  EXPECT_TRUE(G.DefaultDrawing());
  EXPECT_EQ(G.FixedColor(), clBtnFace);
  EXPECT_EQ(G.Color(), clWindow);
  EXPECT_EQ(G.Col(), 1);
  EXPECT_EQ(G.Row(), 1);
  EXPECT_EQ(G.TopRow(), 1);
  EXPECT_EQ(G.LeftCol(), 1);
  EXPECT_EQ(G.ColWidths(3), 64);
  // Reading a size outside the grid gives the default and doesn't throw, for a column past the end
  // as for a negative row. Writing such a size does throw, as DefaultSizesResetEveryWidthAndHeight
  // checks.
  EXPECT_EQ(G.ColWidths(99), 64);
  EXPECT_EQ(G.RowHeights(-1), 24);
  EXPECT_NO_THROW(G.CheckStore());
}

// RowCount (ColCount) rules: the new count, the fixed count that results.
TEST(StringGrid, LoweringACountKeepsTheFixedCountBelowIt) {
  // The count is held to at least 1, then the fixed count to at most the count less 1. With 3
  // fixed, a count of 3 leaves 2 fixed and a count of 2 leaves 1; a count of -5 becomes 1 and
  // leaves none.
  struct Case {
    int Fixed, NewCount, WantCount, WantFixed;
  } Cases[] = {
      {1, 10, 10, 1}, {1, 2, 2, 1}, {1, 1, 1, 0},  {3, 3, 3, 2},
      {3, 2, 2, 1},   {2, 0, 1, 0}, {2, -5, 1, 0},
  };
  for (const Case& C : Cases) {
    TProbeGrid G;
    G.SetRowCount(5);
    G.SetColCount(5);
    // The fixed counts are raised while both counts are still 5, so that each case is valid to
    // begin with and it is the count setter that has to bring them down.
    G.SetFixedRows(C.Fixed);
    G.SetFixedCols(C.Fixed);
    G.SetRowCount(C.NewCount);
    G.SetColCount(C.NewCount);
    EXPECT_EQ(G.RowCount(), C.WantCount) << C.Fixed << " fixed, count " << C.NewCount;
    EXPECT_EQ(G.FixedRows(), C.WantFixed) << C.Fixed << " fixed, count " << C.NewCount;
    EXPECT_EQ(G.ColCount(), C.WantCount);
    EXPECT_EQ(G.FixedCols(), C.WantFixed);
    EXPECT_NO_THROW(G.CheckStore());
  }
}

TEST(StringGrid, FixedCountsMustStayBelowCounts) {
  TProbeGrid G;
  G.SetColCount(3);
  G.SetRowCount(4);
  try {
    // The limit is strict: with 3 columns, 3 fixed ones would leave no body column. FAIL ends the
    // test if the call returns normally, and the catch block then checks the exact message.
    G.SetFixedCols(3);
    FAIL() << "no exception";
  } catch (const EInvalidGridOperation& E) {
    EXPECT_EQ(E.Message(), "Fixed column count must be less than column count");
  }
  try {
    G.SetFixedRows(4);
    FAIL() << "no exception";
  } catch (const EInvalidGridOperation& E) {
    EXPECT_EQ(E.Message(), "Fixed row count must be less than row count");
  }
  EXPECT_THROW(G.SetFixedRows(-1), EInvalidGridOperation);
  // The refused calls must leave the old fixed counts in place, so the checks come before the
  // valid calls below.
  EXPECT_EQ(G.FixedCols(), 1);
  EXPECT_EQ(G.FixedRows(), 1);
  G.SetFixedCols(2);
  G.SetFixedRows(3);
  // Raising the fixed counts pushes the current cell and the scroll position out of the fixed
  // area. Both stood at 1 and now stand at the first body column, 2, and the first body row, 3.
  EXPECT_EQ(G.Col(), 2);
  EXPECT_EQ(G.Row(), 3);
  EXPECT_EQ(G.LeftCol(), 2);
  EXPECT_EQ(G.TopRow(), 3);
}

TEST(StringGrid, SizeChangedRunsOnceAfterTheNewCountsAreInEffect) {
  TProbeGrid G;
  G.SetRowCount(5);  // unchanged: no call
  G.SetColCount(5);
  EXPECT_TRUE(G.SizeCalls.empty());
  G.SetRowCount(8);
  G.SetColCount(3);
  // A change of the fixed count alone makes no SizeChanged call, which is why three calls are
  // expected below and not four.
  G.SetFixedRows(4);
  G.SetRowCount(2);  // lowers FixedRows first
  // This must be an ASSERT, because the lambda below indexes SizeCalls without a check of its own.
  ASSERT_EQ(G.SizeCalls.size(), 3u);
  auto Expect = [&](size_t I, TProbeGrid::SizeCall W) {
    const auto& C = G.SizeCalls[I];
    EXPECT_EQ(std::tie(C.OldCols, C.OldRows, C.NewCols, C.NewRows, C.FixedCols, C.FixedRows),
              std::tie(W.OldCols, W.OldRows, W.NewCols, W.NewRows, W.FixedCols, W.FixedRows))
        << "call " << I;
    EXPECT_TRUE(C.StoreMatches) << "call " << I;
  };
  Expect(0, {5, 5, 5, 8, 1, 1, true});
  Expect(1, {5, 8, 3, 8, 1, 1, true});
  // FixedRows was 4 and the new count is 2, so the call must already see 1 fixed row. A 4 here
  // would mean that SizeChanged ran while the counts contradicted each other.
  Expect(2, {3, 8, 3, 2, 1, 1, true});
}

TEST(StringGrid, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
  TProbeGrid G;
  G.SetCells(2, 2, "in");
  G.SetObjects(2, 2, Tag(1));
  // Valid indexes are 0 to 4, so column 5 and row 5 are one past the end and row -1 is one before
  // the start. The CheckStore below shows that the ignored writes left the store consistent.
  G.SetCells(5, 0, "out");
  G.SetCells(0, -1, "out");
  G.SetObjects(0, 5, Tag(2));
  EXPECT_EQ(G.Cells(2, 2), "in");
  EXPECT_EQ(G.Objects(2, 2), Tag(1));
  EXPECT_EQ(G.Cells(5, 0), "");
  EXPECT_EQ(G.Objects(0, 5), nullptr);
  G.CheckStore();
  G.SetRowCount(2);  // drops row 2
  // Growing again brings back an empty row 2: a lowered count discards texts and objects, it
  // doesn't just hide them.
  G.SetRowCount(5);
  EXPECT_EQ(G.Cells(2, 2), "");
  EXPECT_EQ(G.Objects(2, 2), nullptr);
  G.CheckStore();
}

TEST(StringGrid, DefaultSizesResetEveryWidthAndHeight) {
  TProbeGrid G;
  G.SetColWidths(2, 100);
  G.SetRowHeights(3, 40);
  EXPECT_EQ(G.ColWidths(2), 100);
  EXPECT_EQ(G.RowHeights(3), 40);
  EXPECT_EQ(G.RowHeights(2), 24);
  // Setting a default overwrites sizes that were set one by one, so column 2 loses its 100 and row
  // 3 its 40.
  G.SetDefaultColWidth(50);
  G.SetDefaultRowHeight(30);
  EXPECT_EQ(G.ColWidths(2), 50);
  EXPECT_EQ(G.RowHeights(3), 30);
  EXPECT_THROW(G.SetColWidths(5, 10), EInvalidGridOperation);
  EXPECT_THROW(G.SetRowHeights(-1, 10), EInvalidGridOperation);
  G.SetRowCount(1000000);  // default heights cost nothing per row
  EXPECT_EQ(G.RowHeights(999999), 30);
}

// 1 -> 3, then 3 -> 2, then 0 -> 3 on columns a b c d: a c d b, a c b d, c b d a.
TEST(StringGrid, ColumnMovedCarriesTextsObjectsAndWidths) {
  TProbeGrid G;
  G.SetColCount(4);
  G.SetRowCount(3);
  for (int C = 0; C < 4; ++C) {
    G.SetColWidths(C, 10 + C);
    for (int R = 0; R < 3; ++R) {
      // Each text names its origin, for example b2 for column b in row 2, and each object tag is
      // column times 10 plus row, here 12. After the moves, both show where a cell came from.
      G.SetCells(C, R, std::string(1, static_cast<char>('a' + C)) + std::to_string(R));
      G.SetObjects(C, R, Tag(C * 10 + R));
    }
  }
  int Events = 0;
  // Counts the event separately from the override that fills Moves, so the test sees that both are
  // reached once for each real move.
  G.SetOnColumnMoved([&](TObject*, int, int) { ++Events; });
  G.MoveColumn(1, 3);
  G.CheckStore();
  G.MoveColumn(3, 2);
  G.CheckStore();
  G.MoveColumn(0, 3);
  G.CheckStore();
  G.MoveColumn(2, 2);  // no move, no call
  const std::string Want = "cbda";
  for (int C = 0; C < 4; ++C) {
    // The column a position started out as. Position 0 now shows c, which is original column 2, so
    // its width must be 12 and its tags must start at 20.
    const int Orig = Want[C] - 'a';
    EXPECT_EQ(G.ColWidths(C), 10 + Orig) << "column " << C;
    for (int R = 0; R < 3; ++R) {
      EXPECT_EQ(G.Cells(C, R), std::string(1, Want[C]) + std::to_string(R));
      EXPECT_EQ(G.Objects(C, R), Tag(Orig * 10 + R));
    }
  }
  EXPECT_EQ(G.Moves, (std::vector<std::pair<int, int>>{{1, 3}, {3, 2}, {0, 3}}));
  EXPECT_EQ(Events, 3);
  // The target must be an existing column: with 4 columns the last valid index is 3.
  EXPECT_THROW(G.MoveColumn(0, 4), EInvalidGridOperation);
}

TEST(StringGrid, CurrentCellFollowsItsColumnWhenMoved) {
  TProbeGrid G;
  G.SetCol(2);
  G.MoveColumn(2, 4);
  EXPECT_EQ(G.Col(), 4);
  G.MoveColumn(1, 4);  // the current column shifts left by one
  // Taking column 1 out closes the gap from the left, so columns 2 to 4 each drop by one and the
  // current column goes from 4 to 3 without being the one that moved.
  EXPECT_EQ(G.Col(), 3);
}

TEST(StringGrid, MoveRowMovesCellsAndHeightsMoveRowCellsOnlyCells) {
  TProbeGrid G;
  for (int R = 0; R < 5; ++R) {
    G.SetCells(1, R, "r" + std::to_string(R));
    G.SetRowHeights(R, 20 + R);
  }
  G.MoveRow(4, 1);  // 0 4 1 2 3
  G.CheckStore();
  G.MoveRow(1, 3);  // 0 1 2 4 3
  G.CheckStore();
  std::vector<std::string> Texts;
  std::vector<int> Heights;
  for (int R = 0; R < 5; ++R) {
    Texts.push_back(G.Cells(1, R));
    Heights.push_back(G.RowHeights(R));
  }
  EXPECT_EQ(Texts, (std::vector<std::string>{"r0", "r1", "r2", "r4", "r3"}));
  EXPECT_EQ(Heights, (std::vector<int>{20, 21, 22, 24, 23}));
  G.MoveRowCells(4, 1);  // cells only: 0 3 1 2 4, heights stay
  G.CheckStore();
  Texts.clear();
  Heights.clear();
  for (int R = 0; R < 5; ++R) {
    Texts.push_back(G.Cells(1, R));
    Heights.push_back(G.RowHeights(R));
  }
  EXPECT_EQ(Texts, (std::vector<std::string>{"r0", "r3", "r1", "r2", "r4"}));
  // Only the texts rotated. Text r3 was in the row of height 23 and now stands in row 1, which is
  // still 21 high.
  EXPECT_EQ(Heights, (std::vector<int>{20, 21, 22, 24, 23}));
}

TEST(StringGrid, RowHasTextRowHasObjectsAndClearRowTexts) {
  TProbeGrid G;
  G.SetCells(0, 2, "x");
  G.SetObjects(3, 3, Tag(4));
  EXPECT_TRUE(G.RowHasText(2));
  EXPECT_FALSE(G.RowHasObjects(2));
  EXPECT_TRUE(G.RowHasObjects(3));
  EXPECT_FALSE(G.RowHasText(3));
  G.SetCells(1, 3, "y");
  // Clears the texts of the row and leaves its objects, so row 3 still has Tag(4) in column 3
  // afterwards.
  G.ClearRowTexts(3);
  G.CheckStore();
  EXPECT_FALSE(G.RowHasText(3));
  EXPECT_EQ(G.Objects(3, 3), Tag(4));
  // A row outside the grid simply has no text; the question doesn't throw.
  EXPECT_FALSE(G.RowHasText(99));
}

TEST(StringGrid, ColsAndRowsAreLiveViews) {
  TProbeGrid G;
  TStrings* Row2 = G.Rows(2);
  TStrings* Col1 = G.Cols(1);
  // Asking again for the same row gives the same object, so a caller may keep the pointer, as this
  // test does across later changes of the grid.
  EXPECT_EQ(G.Rows(2), Row2);
  EXPECT_EQ(Row2->Count(), 5);
  Row2->SetStrings(3, "three");
  Row2->SetObjects(4, Tag(9));
  EXPECT_EQ(G.Cells(3, 2), "three");
  EXPECT_EQ(G.Objects(4, 2), Tag(9));
  G.SetCells(1, 4, "set");
  EXPECT_EQ(Col1->Strings(4), "set");
  // Add can't lengthen a column, since the grid's RowCount sets its length. It fills an empty
  // position, here row 0, and returns that index. Insert has no such way out and throws.
  EXPECT_EQ(Col1->Add("added"), 0);
  EXPECT_EQ(G.Cells(1, 0), "added");
  EXPECT_THROW(Col1->Insert(0, "x"), EInvalidGridOperation);
  // An index outside an existing view is a list error, while asking the grid for a view of a row
  // it doesn't have is a grid error.
  EXPECT_THROW(Col1->Strings(5), EListError);
  EXPECT_THROW(G.Rows(5), EInvalidGridOperation);
  // The view was fetched when there were 5 rows, yet it reports 7, because it asks the grid for
  // its count.
  G.SetRowCount(7);
  EXPECT_EQ(Col1->Count(), 7);
  // Clearing a view empties both the texts and the objects of its cells, and the row itself stays
  // in the grid.
  Row2->Clear();
  EXPECT_EQ(G.Cells(3, 2), "");
  EXPECT_EQ(G.Objects(4, 2), nullptr);
  G.CheckStore();
}

// Geometry: cell (c, r) at fixed or scrolled positions, with 1-pixel lines.
TEST(StringGrid, CellRectAndMouseToCellRoundTripWhileScrolling) {
  auto G = SizedGrid(300, 200);
  G->SetColCount(20);
  G->SetRowCount(100);
  G->SetColWidths(0, 30);
  EXPECT_EQ(G->CellRect(0, 0), Rect(0, 0, 30, 24));
  EXPECT_EQ(G->CellRect(1, 1), Rect(31, 25, 95, 49));
  // Column 0 is 30 wide plus a 1-pixel line, so column 1 starts at 31 and column 2 at 31 + 65 =
  // 96. Each row takes 24 + 1 pixels, so row 3 starts at 75.
  EXPECT_EQ(G->CellRect(2, 3), Rect(96, 75, 160, 99));
  G->SetTopRow(10);
  G->SetLeftCol(5);
  EXPECT_EQ(G->TopRow(), 10);
  EXPECT_EQ(G->LeftCol(), 5);
  EXPECT_EQ(G->CellRect(1, 1), Rect(0, 0, 0, 0));  // scrolled away
  // Scrolled cells are laid out right after the fixed ones. Row 10 is now the top row, so it
  // starts at 25, where row 1 stood before.
  EXPECT_EQ(G->CellRect(0, 10), Rect(0, 25, 30, 49));
  EXPECT_EQ(G->CellRect(5, 0), Rect(31, 0, 95, 24));
  EXPECT_EQ(G->CellRect(6, 11), Rect(96, 50, 160, 74));
  EXPECT_EQ(G->CellRect(5, 90), Rect(0, 0, 0, 0));  // below the client area
  // Row 0 and column 0 are fixed and the others are scrolled, so the loops cover all four mixes.
  // Row 15 ends at 174 and column 8 at 290, so both are still inside the 300 x 200 area.
  for (int R : {0, 10, 11, 15}) {
    for (int C : {0, 5, 6, 8}) {
      const TRect Box = G->CellRect(C, R);
      ASSERT_FALSE(IsRectEmpty(Box)) << C << ", " << R;
      for (TPoint P :
           {Box.TopLeft(), Point(Box.Right - 1, Box.Bottom - 1), Point(Box.Right, Box.Bottom)}) {
        // The start value -2 is no cell index and also differs from the -1 used for no cell, so an
        // output that was never written would show up.
        int MC = -2, MR = -2;
        G->MouseToCell(P.X, P.Y, MC, MR);  // the line after a cell belongs to it
        EXPECT_EQ(MC, C) << "point " << P.X << ", " << P.Y;
        EXPECT_EQ(MR, R) << "point " << P.X << ", " << P.Y;
      }
    }
  }
  // A point outside the client area gives -1 for both coordinates, even when one of them alone
  // would fall on a row or a column.
  EXPECT_EQ(G->MouseCoord(-1, 5), (TGridCoord{-1, -1}));
  EXPECT_EQ(G->MouseCoord(5, 300), (TGridCoord{-1, -1}));
  G->SetTopRow(1000);  // clamped: the last row ends at the bottom
  EXPECT_EQ(G->TopRow(), G->RowCount() - G->VisibleRowCount());
}

TEST(StringGrid, PointPastTheLastColumnIsOnNoCell) {
  auto G = SizedGrid(600, 400);
  // Five columns of 65 pixels end at 325, so 327 is past them even though y is on a row. The last
  // check uses (324, 124), the line after the last cell, which still belongs to cell (4, 4).
  EXPECT_EQ(G->MouseCoord(5 * 65 + 2, 10), (TGridCoord{-1, -1}));
  EXPECT_EQ(G->MouseCoord(10, 5 * 25 + 2), (TGridCoord{-1, -1}));
  EXPECT_EQ(G->MouseCoord(5 * 65 - 1, 5 * 25 - 1), (TGridCoord{4, 4}));
}

TEST(StringGrid, NoGridLinesNoLineSpace) {
  auto G = SizedGrid();
  G->SetOptions(TGridOptions{goRangeSelect});
  // Without line options the cells touch, so cell (2, 2) starts at 2 * 64 = 128 and 2 * 24 = 48.
  EXPECT_EQ(G->CellRect(2, 2), Rect(128, 48, 192, 72));
  G->SetOptions(TGridOptions{goHorzLine});
  G->SetGridLineWidth(3);
  // Only the horizontal lines are on, so the width of 3 adds to the rows alone: 2 * (24 + 3) = 54
  // from the top, while the left edge stays at 128.
  EXPECT_EQ(G->CellRect(2, 2), Rect(128, 54, 192, 78));
}

TEST(StringGrid, VisibleCountsAndScrollingIntoView) {
  auto G = SizedGrid(300, 200);  // 200 = 25 fixed + 7 * 25 whole rows
  G->SetRowCount(50);
  EXPECT_EQ(G->VisibleRowCount(), 7);
  EXPECT_EQ(G->VisibleColCount(), 3);  // 65 fixed + 3 * 65 = 260
  // The grid scrolls just far enough to show row 20 as the last of 7 whole rows: 20 - 6 = 14.
  // Going back up to row 3 makes that row the top one instead.
  G->SetRow(20);
  EXPECT_EQ(G->TopRow(), 14);  // row 20 is the last wholly visible one
  G->SetRow(3);
  EXPECT_EQ(G->TopRow(), 3);
}

TEST(StringGrid, SetSelectionTakesBodyCellsAndRowSelectSpansTheBody) {
  auto G = SizedGrid();
  G->SetColCount(6);
  G->SetRowCount(6);
  G->SetCol(2);
  G->SetRow(2);
  EXPECT_EQ(G->Selection(), (TGridRect{2, 2, 2, 2}));
  G->SetSelection(TGridRect{1, 2, 3, 4});
  EXPECT_EQ(G->Selection(), (TGridRect{1, 2, 3, 4}));
  // The current cell becomes the bottom right corner of the new selection.
  EXPECT_EQ(G->Col(), 3);
  EXPECT_EQ(G->Row(), 4);
  G->SetOptions(G->Options() + TGridOptions{goRowSelect});
  // With row selection the reported rectangle takes in every body column, 1 to 5, while its rows
  // stay as they were.
  EXPECT_EQ(G->Selection(), (TGridRect{1, 2, 5, 4}));
  EXPECT_THROW(G->SetCol(0), EInvalidGridOperation);  // a fixed column
  EXPECT_THROW(G->SetRow(6), EInvalidGridOperation);
  EXPECT_THROW(G->SetSelection(TGridRect{0, 1, 2, 2}), EInvalidGridOperation);
}

TEST(StringGrid, OnSelectCellCanVeto) {
  auto G = SizedGrid();
  std::vector<std::pair<int, int>> Asked;
  G->SetOnSelectCell([&](TObject*, int C, int R, bool& Can) {
    Asked.emplace_back(C, R);
    // Only column 3 is refused. A refusal is silent: SetCol returns normally and the current
    // column stays at 1.
    Can = C != 3;
  });
  G->SetCol(3);
  EXPECT_EQ(G->Col(), 1);
  G->SetCol(2);
  EXPECT_EQ(G->Col(), 2);
  // The handler is asked once for each attempt, with the whole target cell, so the unchanged row 1
  // comes along. It is asked before the move, or it could not prevent it.
  EXPECT_EQ(Asked, (std::vector<std::pair<int, int>>{{3, 1}, {2, 1}}));
}

TEST(StringGrid, DraggingSelectsARangeAndFixedCellsSelectNothing) {
  auto G = SizedGrid();
  G->SetColCount(6);
  G->SetRowCount(6);
  const TRect C22 = G->CellRect(2, 2), C34 = G->CellRect(3, 4);
  // The press fixes one corner of the range at (2, 2), and the move carries the other corner,
  // which is also the current cell.
  G->MouseDown(mbLeft, {}, C22.Left + 3, C22.Top + 3);
  G->MouseMove(TShiftState{ssLeft}, C34.Left + 3, C34.Top + 3);
  G->MouseUp(mbLeft, {}, C34.Left + 3, C34.Top + 3);
  EXPECT_EQ(G->Selection(), (TGridRect{2, 2, 3, 4}));
  EXPECT_EQ(G->Col(), 3);
  EXPECT_EQ(G->Row(), 4);
  // A fixed cell does not select.
  const TRect F = G->CellRect(0, 3);
  G->MouseDown(mbLeft, {}, F.Left + 3, F.Top + 3);
  G->MouseUp(mbLeft, {}, F.Left + 3, F.Top + 3);
  EXPECT_EQ(G->Selection(), (TGridRect{2, 2, 3, 4}));
  // Without range selection a drag only moves the current cell.
  G->SetOptions(G->Options() - TGridOptions{goRangeSelect});
  G->MouseDown(mbLeft, {}, C22.Left + 3, C22.Top + 3);
  G->MouseMove(TShiftState{ssLeft}, C34.Left + 3, C34.Top + 3);
  G->MouseUp(mbLeft, {}, C34.Left + 3, C34.Top + 3);
  // The press selected (2, 2), and the drag on to (3, 4) neither widens the selection nor takes it
  // along.
  EXPECT_EQ(G->Selection(), (TGridRect{2, 2, 2, 2}));
}

TEST(StringGrid, ColumnSizingAndMovingByMouse) {
  auto G = SizedGrid(600, 300);
  G->SetOptions(G->Options() + TGridOptions{goColSizing, goColMoving});
  const TRect T1 = G->CellRect(1, 0);
  // T1.Right is the line after column 1, so this press starts sizing. The drag of 20 pixels makes
  // the width 64 + 20 = 84.
  G->MouseDown(mbLeft, {}, T1.Right, 10);
  G->MouseMove(TShiftState{ssLeft}, T1.Right + 20, 10);
  G->MouseUp(mbLeft, {}, T1.Right + 20, 10);
  EXPECT_EQ(G->ColWidths(1), 84);
  G->SetCells(1, 1, "one");
  G->SetCells(3, 1, "three");
  // This rectangle has to be fetched after the sizing, because column 3 has shifted right by 20
  // pixels. The left edge of column 1 hasn't moved, so T1.Left can still be used below.
  const TRect T3 = G->CellRect(3, 0);
  // A press 10 pixels into the title is clear of both lines beside it, so with both options on it
  // starts a move and not a sizing.
  G->MouseDown(mbLeft, {}, T1.Left + 10, 10);
  G->MouseMove(TShiftState{ssLeft}, T3.Left + 10, 10);
  G->MouseUp(mbLeft, {}, T3.Left + 10, 10);
  EXPECT_EQ(G->Moves, (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(G->Cells(3, 1), "one");
  EXPECT_EQ(G->Cells(2, 1), "three");
  // The width of 84 went along with column 1, and column 3 closed up to position 2.
  EXPECT_EQ(G->ColWidths(3), 84);
}

// Keys from a current cell of (2, 5) in a 6 x 30 grid with 1 fixed column and row.
TEST(StringGrid, ArrowPageHomeEndAndTabKeysMoveTheCurrentCell) {
  struct Case {
    uint16_t Key;
    TShiftState Shift;
    int Col, Row;
  } Cases[] = {
      {VK_UP, {}, 2, 4},         {VK_DOWN, {}, 2, 6},       {VK_LEFT, {}, 1, 5},
      {VK_RIGHT, {}, 3, 5},      {VK_HOME, {}, 1, 5},       {VK_END, {}, 5, 5},
      {VK_HOME, {ssCtrl}, 1, 1}, {VK_END, {ssCtrl}, 5, 29}, {VK_PRIOR, {}, 1 + 1, 1},
      {VK_NEXT, {}, 2, 12},      {VK_TAB, {}, 3, 5},        {VK_TAB, {ssShift}, 1, 5},
  };
  // Page keys move by the 7 whole body rows of this size: 5 + 7 = 12 down, while 5 - 7 is held at
  // the first body row, 1. Home and End stay within the row, and with Ctrl they go to the first
  // and last body cell.
  for (const Case& C : Cases) {
    auto G = SizedGrid(400, 200);  // 7 whole body rows
    G->SetColCount(6);
    G->SetRowCount(30);
    G->SetOptions(G->Options() + TGridOptions{goTabs});
    G->SetCol(2);
    G->SetRow(5);
    uint16_t Key = C.Key;
    G->KeyDown(Key, C.Shift);
    EXPECT_EQ(G->Col(), C.Col) << "key " << C.Key;
    EXPECT_EQ(G->Row(), C.Row) << "key " << C.Key;
    // CellRect is empty for a cell that is scrolled away, so this checks that a key which moves
    // far, such as Ctrl+End to row 29, also scrolls the grid.
    const TRect Box = G->CellRect(G->Col(), G->Row());
    EXPECT_FALSE(IsRectEmpty(Box)) << "current cell scrolled out of view, key " << C.Key;
  }
}

TEST(StringGrid, TabWrapsToTheNextRowAndStopsAtTheLastCell) {
  auto G = SizedGrid();
  G->SetOptions(G->Options() + TGridOptions{goTabs});
  G->SetCol(4);
  uint16_t Key = VK_TAB;
  G->KeyDown(Key, {});
  // Tab from the last column goes to the first body column of the next row, not to fixed column 0.
  // Shift+Tab undoes exactly that step.
  EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), (TGridCoord{1, 2}));
  Key = VK_TAB;
  G->KeyDown(Key, {ssShift});
  EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), (TGridCoord{4, 1}));
  G->SetRow(4);
  Key = VK_TAB;
  G->KeyDown(Key, {});
  EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), (TGridCoord{4, 4}));
}

TEST(StringGrid, ShiftArrowExtendsTheSelection) {
  auto G = SizedGrid();
  G->SetCol(2);
  G->SetRow(2);
  uint16_t Key = VK_DOWN;
  G->KeyDown(Key, {ssShift});
  Key = VK_RIGHT;
  G->KeyDown(Key, {ssShift});
  // Shift keeps (2, 2) as the anchor, and the two keys move the current cell to (3, 3).
  EXPECT_EQ(G->Selection(), (TGridRect{2, 2, 3, 3}));
  Key = VK_UP;
  G->KeyDown(Key, {});
  // A key without Shift starts from the current cell (3, 3), not from the anchor, and shrinks the
  // selection to the one cell it reaches.
  EXPECT_EQ(G->Selection(), (TGridRect{3, 2, 3, 2}));
}

// Finds the in-place editor among the children of the grid's widget. The result is null when there
// is no line edit, so callers check it or open the editor first.
QLineEdit* EditorOf(TCustomGrid& G) { return WidgetOf(&G)->findChild<QLineEdit*>(); }

using testcommon::SendKey;

TEST(StringGrid, EditorCommitsWithEnterAndCancelsWithEscape) {
  auto G = SizedGrid();
  G->SetOptions(G->Options() + TGridOptions{goEditing});
  G->SetCells(1, 1, "old");
  std::vector<std::string> Set;
  // Records each text the grid writes back, which tells a single commit apart from a write on each
  // keystroke.
  G->SetOnSetEditText([&](TObject*, int, int, const std::string& V) { Set.push_back(V); });
  uint16_t Key = VK_F2;
  G->KeyDown(Key, {});
  ASSERT_TRUE(G->EditorMode());
  QLineEdit* E = EditorOf(*G);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->text().toStdString(), "old");
  const TRect Box = G->CellRect(1, 1);
  EXPECT_EQ(E->geometry(), QRect(Box.Left, Box.Top, Box.Width(), Box.Height()));
  // The editor opened with "old" in it. Selecting everything makes the first typed letter replace
  // that text.
  E->selectAll();
  for (QChar Ch : QString("new")) SendKey(E, Ch.unicode(), QString(Ch));
  SendKey(E, Qt::Key_Return);
  EXPECT_FALSE(G->EditorMode());
  EXPECT_EQ(G->Cells(1, 1), "new");
  // Three letters were typed but only one text was written, so storing waits for Enter.
  EXPECT_EQ(Set, (std::vector<std::string>{"new"}));

  Key = VK_RETURN;  // Enter opens it too
  G->KeyDown(Key, {});
  ASSERT_TRUE(G->EditorMode());
  // E is still the line edit from the first opening, so this part relies on the grid keeping and
  // reusing one editor.
  SendKey(E, Qt::Key_X, "x");
  SendKey(E, Qt::Key_Escape);
  EXPECT_FALSE(G->EditorMode());
  EXPECT_EQ(G->Cells(1, 1), "new");
  // Escape dropped the typed x without calling the handler, so the count of written texts is still
  // 1.
  EXPECT_EQ(Set.size(), 1u);
}

TEST(StringGrid, TypingStartsTheEditorAndMovingOnCommits) {
  auto G = SizedGrid();
  G->SetOptions(G->Options() + TGridOptions{goEditing});
  G->SetCells(1, 1, "old");
  char32_t Ch = U'q';
  G->KeyPress(Ch);
  ASSERT_TRUE(G->EditorMode());
  QLineEdit* E = EditorOf(*G);
  EXPECT_EQ(E->text().toStdString(), "q");  // the typed character replaces the text
  // The arrow key goes to the editor, yet it acts on the grid: the text is stored in row 1 first,
  // then the current cell moves to row 2.
  SendKey(E, Qt::Key_Down);
  EXPECT_FALSE(G->EditorMode());
  EXPECT_EQ(G->Cells(1, 1), "q");
  EXPECT_EQ(G->Row(), 2);
}

TEST(StringGrid, EditorTakesItsTextFromOnGetEditText) {
  auto G = SizedGrid();
  G->SetOptions(G->Options() + TGridOptions{goEditing});
  G->SetCells(1, 1, "stored");
  // The handler receives the stored text and may change it. The brackets make the editor's text
  // differ from the cell's, so a write-back on closing would be noticed below.
  G->SetOnGetEditText([](TObject*, int, int, std::string& V) { V = "<" + V + ">"; });
  G->SetEditorMode(true);
  EXPECT_EQ(EditorOf(*G)->text().toStdString(), "<stored>");
  G->SetEditorMode(false);  // unchanged text is not written back
  EXPECT_EQ(G->Cells(1, 1), "stored");
}

TEST(StringGrid, ScrollBarsShowWhenRowsDoNotFitAndFollowTopRow) {
  // SizedGrid turns the scroll bars off, so this grid is built by hand.
  auto G = std::make_unique<TProbeGrid>();
  G->SetBounds(0, 0, 600, 200);  // five columns fit, five rows fit
  QScrollBar* V = nullptr;
  auto Bars = [&] { return WidgetOf(G.get())->findChildren<QScrollBar*>(); };
  for (QScrollBar* B : Bars()) EXPECT_FALSE(B->isVisibleTo(WidgetOf(G.get())));
  G->SetRowCount(100);
  for (QScrollBar* B : Bars())
    if (B->orientation() == Qt::Vertical && B->isVisibleTo(WidgetOf(G.get()))) V = B;
  ASSERT_NE(V, nullptr);
  // QRect::right() is the last pixel inside the rectangle, so 599 means that the bar touches the
  // right edge of the 600-pixel grid.
  EXPECT_EQ(V->geometry().right(), 599);
  // The bar takes its width from the grid's area: a point on it is on no cell.
  EXPECT_EQ(G->MouseCoord(599, 50), (TGridCoord{-1, -1}));
  // The bar's value is TopRow itself. It therefore starts at 1, after the one fixed row, and ends
  // where the last row is wholly visible.
  EXPECT_EQ(V->minimum(), 1);
  EXPECT_EQ(V->maximum(), 100 - G->VisibleRowCount());
  // The link works both ways: moving the bar scrolls the grid, and below, scrolling the grid moves
  // the bar.
  V->setValue(40);
  EXPECT_EQ(G->TopRow(), 40);
  G->SetTopRow(12);
  EXPECT_EQ(V->value(), 12);
  G->SetRowCount(3);
  EXPECT_FALSE(V->isVisibleTo(WidgetOf(G.get())));
  // Three rows fit again, so the bar goes and TopRow falls back from 12 to the first body row.
  EXPECT_EQ(G->TopRow(), 1);
}

// A bar shows again the picture it painted last only while nothing about it has changed:
// after each change, a grid painted before looks exactly like one painted for the first time.
TEST(StringGrid, ScrollBarsPaintAfreshWhenTheyChange) {
  struct Step {
    const char* What;
    std::function<void(TProbeGrid&)> Do;
  };
  auto BarOf = [](TProbeGrid& G) {
    for (QScrollBar* B : WidgetOf(&G)->findChildren<QScrollBar*>())
      if (B->orientation() == Qt::Vertical) return B;
    // The cast gives this return the same type as the one in the loop, which a lambda without a
    // stated return type needs.
    return static_cast<QScrollBar*>(nullptr);
  };
  const std::vector<Step> Steps = {
      {"top row", [](TProbeGrid& G) { G.SetTopRow(40); }},
      {"range", [](TProbeGrid& G) { G.SetRowCount(400); }},
      {"size", [](TProbeGrid& G) { G.SetBounds(0, 0, 300, 160); }},
      {"disabled", [](TProbeGrid& G) { G.SetEnabled(false); }},
      {"palette",
       [&](TProbeGrid& G) {
         // palette() gives read-only access, so the colours are changed in a copy and the copy is
         // set on the bar.
         QPalette P = BarOf(G)->palette();
         P.setColor(QPalette::Button, Qt::red);
         P.setColor(QPalette::Window, Qt::green);
         BarOf(G)->setPalette(P);
       }},
  };
  auto Start = [] {
    auto G = std::make_unique<TProbeGrid>();
    G->SetBounds(0, 0, 300, 200);
    G->SetRowCount(100);
    return G;
  };
  auto Paint = [](TProbeGrid& G) {
    auto B = std::make_unique<TBitmap>();
    G.PaintTo(B.get());
    return B;
  };
  // Compares only the pixels within R. The loops include R.right() and R.bottom(), because QRect
  // counts these as inside.
  auto Same = [](TBitmap& A, TBitmap& B, const QRect& R) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int Y = R.top(); Y <= R.bottom(); ++Y)
      for (int X = R.left(); X <= R.right(); ++X)
        if (A.Pixel(X, Y) != B.Pixel(X, Y)) return false;
    return true;
  };
  // This grid lives through all steps and is painted after each one, so any picture its bar keeps
  // could be out of date.
  auto Reused = Start();
  const auto First = Paint(*Reused);
  for (std::size_t I = 0; I < Steps.size(); ++I) {
    SCOPED_TRACE(Steps[I].What);
    const QRect Before = BarOf(*Reused)->geometry();
    Steps[I].Do(*Reused);
    const auto Again = Paint(*Reused);
    auto Fresh = Start();
    // The steps build on each other, so the new grid needs steps 0 to I, all made before its first
    // painting. It then stands in the same state with nothing kept from before.
    for (std::size_t J = 0; J <= I; ++J) Steps[J].Do(*Fresh);
    const auto New = Paint(*Fresh);
    const QRect Bar = BarOf(*Reused)->geometry();
    EXPECT_TRUE(Same(*Again, *New, Bar));
    if (I == 0) {
      // Without this, the test would also pass if the bar never moved, since two equally wrong
      // pictures match.
      EXPECT_FALSE(Same(*Again, *First, Before));  // the change shows
    }
  }
}

TEST(StringGrid, WheelScrollsThreeRowsPerNotch) {
  auto G = SizedGrid(300, 200);
  G->SetRowCount(100);
  // Three rows to a notch of 120: from 1 to 4, then two notches at once to 10, then one back up to
  // 7.
  G->DoMouseWheel({}, -120, Point(10, 10));
  EXPECT_EQ(G->TopRow(), 4);
  G->DoMouseWheel({}, -240, Point(10, 10));
  EXPECT_EQ(G->TopRow(), 10);
  G->DoMouseWheel({}, 120, Point(10, 10));
  EXPECT_EQ(G->TopRow(), 7);
}

TEST(StringGrid, PaintingFixedSelectedAndLines) {
  auto G = SizedGrid(400, 200);
  G->SetColCount(4);
  G->SetRowCount(4);
  G->SetSelection(TGridRect{2, 2, 3, 2});
  // Has to be on before PaintTo, since DrawCell records nothing otherwise.
  G->RecordDrawing = true;
  TBitmap Bmp;
  Bmp.SetSize(400, 200);
  G->PaintTo(&Bmp);
  const TRect Fixed = G->CellRect(0, 1), Body = G->CellRect(1, 1), Sel = G->CellRect(2, 2);
  EXPECT_EQ(Bmp.Pixel(Fixed.Left + 10, Fixed.Top + 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(Bmp.Pixel(Body.Left + 30, Body.Top + 12), ColorToRGB(clWindow));
  EXPECT_EQ(Bmp.Pixel(Sel.Left + 30, Sel.Top + 12), ColorToRGB(clHighlight));
  // Right is one past the last pixel of a cell, so this pixel lies on the line after it. The last
  // pixel of the cell itself is Right - 1, used for the shadow edge below.
  EXPECT_EQ(Bmp.Pixel(Body.Right, Body.Top + 5), ColorToRGB(clSilver));         // body line
  EXPECT_EQ(Bmp.Pixel(Fixed.Right, Fixed.Top + 5), ColorToRGB(clBlack));        // fixed line
  EXPECT_EQ(Bmp.Pixel(Fixed.Left, Fixed.Top + 5), ColorToRGB(clBtnHighlight));  // 3-D edge
  EXPECT_EQ(Bmp.Pixel(Fixed.Right - 1, Fixed.Top + 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Bmp.Pixel(390, 190), ColorToRGB(clWindow));  // past the last cell
  // Every cell was visited once, with its state.
  ASSERT_EQ(G->Drawn.size(), 16u);
  // All 16 cells fit in the bitmap, at 4 * 65 = 260 by 4 * 25 = 100 pixels, so none has an empty
  // rectangle. The selection covers columns 2 and 3 of row 2.
  for (const auto& [C, R, Box, State] : G->Drawn) {
    EXPECT_EQ(Box, G->CellRect(C, R));
    EXPECT_EQ(State.Contains(gdFixed), C == 0 || R == 0) << C << ", " << R;
    EXPECT_EQ(State.Contains(gdSelected), R == 2 && C >= 2) << C << ", " << R;
  }
}

TEST(StringGrid, PaintingVisitsOnlyVisibleRowsOfAMillion) {
  auto G = SizedGrid(400, 200);
  G->SetRowCount(1000000);
  G->SetTopRow(500000);
  G->RecordDrawing = true;
  TBitmap Bmp;
  Bmp.SetSize(400, 200);
  G->PaintTo(&Bmp);
  int MaxRow = 0;
  for (const auto& D : G->Drawn) MaxRow = std::max(MaxRow, std::get<1>(D));
  // The fixed row and seven whole rows make 8. The limit of 9 leaves room for one more row but
  // fails if painting walks the rows outside the view.
  EXPECT_LE(G->Drawn.size(), 5u * 9u);
  EXPECT_EQ(MaxRow, 500006);  // 25 + 7 * 25 = 200: seven whole rows
}

TEST(StringGrid, StringGridDrawsItsTextInsetByTwo) {
  auto G = SizedGrid(400, 200);
  G->SetCells(2, 2, "MMMM");  // not the current cell, so on the window colour
  TBitmap Bmp;
  Bmp.SetSize(400, 200);
  G->PaintTo(&Bmp);
  const TRect Box = G->CellRect(2, 2);
  // Both start values lie beyond any pixel of the 400 x 200 bitmap, so the first text pixel found
  // replaces them.
  int Dark = 0, FirstX = 1000, FirstY = 1000;
  for (int Y = Box.Top; Y < Box.Bottom; ++Y)
    for (int X = Box.Left; X < Box.Right; ++X)
      if (Bmp.Pixel(X, Y) != ColorToRGB(clWindow)) {
        ++Dark;
        FirstX = std::min(FirstX, X);
        FirstY = std::min(FirstY, Y);
      }
  // Needed before the two checks below: if no text were drawn, FirstX and FirstY would still be
  // 1000 and those would pass.
  EXPECT_GT(Dark, 10);
  EXPECT_GE(FirstX, Box.Left + 2);
  EXPECT_GE(FirstY, Box.Top + 2);
}

std::string AsText(TComponent* Root) {
  TMemoryStream S;
  WriteComponentToStream(&S, Root, sofText);
  return S.Data();
}

TEST(StringGrid, FormFileHoldsChangedPropertiesAndSizesOnly) {
  TStringGrid G(nullptr);
  G.SetName("Grid1");
  // The defaults come first: a fresh grid writes no counts or sizes, so a later change of the
  // default values would alter what such stored text means.
  const std::string Plain = AsText(&G);
  EXPECT_EQ(Plain.find("ColWidths"), std::string::npos) << Plain;
  EXPECT_EQ(Plain.find("RowHeights"), std::string::npos) << Plain;
  EXPECT_EQ(Plain.find("ColCount"), std::string::npos) << Plain;

  G.SetColCount(3);
  G.SetRowCount(6);
  G.SetFixedRows(2);
  G.SetOptions(TGridOptions{goEditing, goTabs});
  G.SetColWidths(1, 100);
  G.SetRowHeights(4, 40);
  G.SetScrollBars(ssVertical);
  const std::string Text = AsText(&G);
  EXPECT_NE(Text.find("Options = [goEditing, goTabs]"), std::string::npos) << Text;
  EXPECT_NE(Text.find("ColWidths = ("), std::string::npos) << Text;
  EXPECT_NE(Text.find("RowHeights = ("), std::string::npos) << Text;

  TMemoryStream In;
  In.Write(Text.data(), static_cast<int64_t>(Text.size()));
  // Writing left the position at the end of the stream, so reading without this step would find no
  // data.
  In.Seek(0, soBeginning);
  // The reader creates the component, and the test takes ownership of it. The cast below checks
  // that it really is a string grid.
  std::unique_ptr<TComponent> Read(ReadComponentFromStream(&In));
  auto* R = dynamic_cast<TStringGrid*>(Read.get());
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->ColCount(), 3);
  EXPECT_EQ(R->RowCount(), 6);
  EXPECT_EQ(R->FixedRows(), 2);
  EXPECT_EQ(R->Options(), (TGridOptions{goEditing, goTabs}));
  EXPECT_EQ(R->ColWidths(1), 100);
  EXPECT_EQ(R->ColWidths(2), 64);
  EXPECT_EQ(R->RowHeights(4), 40);
  EXPECT_EQ(R->RowHeights(3), 24);
  EXPECT_EQ(R->ScrollBars(), ssVertical);
  EXPECT_EQ(AsText(R), Text);  // write -> read -> write gives the same text
}

// SetRowTexts gives what SetCells column by column gives, for a table of rows.
TEST(StringGrid, SetRowTextsMatchesSetCellsColumnByColumn) {
  struct Case {
    const char* Name;
    int Row;
    std::vector<std::string> Texts;
  };
  const std::vector<Case> Cases{
      {"whole row", 2, {"a", "bb", "", "dddd", "e"}},
      {"leading columns only", 3, {"x", "", "z"}},
      {"more texts than columns", 1, {"1", "2", "3", "4", "5", "6", "7"}},
      {"empties the row", 2, {"", "", "", "", ""}},
      {"fixed row", 0, {"t0", "t1"}},
      {"row outside the grid", 5, {"lost"}},
      {"negative row", -1, {"lost"}},
      {"no texts", 2, {}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TProbeGrid ByCells, ByRow;
    for (TProbeGrid* G : {&ByCells, &ByRow})
      for (int R = 0; R < 5; ++R) {
        // Each row starts with a text on the diagonal, a text in the last column and an object in
        // column 1. This shows that texts beyond the given ones stay and that objects aren't
        // touched. In row 4 both texts fall on column 4, and "tail" wins.
        G->SetCells(R % 5, R, "old" + std::to_string(R));
        G->SetCells(4, R, "tail");
        G->SetObjects(1, R, Tag(R));
      }
    // The reference result leans on SetCells ignoring cells outside the grid, so extra texts and
    // bad rows change nothing here and must change nothing in ByRow.
    for (size_t C = 0; C < K.Texts.size(); ++C)
      ByCells.SetCells(static_cast<int>(C), K.Row, K.Texts[C]);
    // The views point into K.Texts, which outlives the call below, so no text is copied for them.
    const std::vector<std::string_view> Views(K.Texts.begin(), K.Texts.end());
    ByRow.SetRowTexts(K.Row, Views.data(), static_cast<int>(Views.size()));
    ByRow.CheckStore();
    for (int R = 0; R < 5; ++R)
      for (int C = 0; C < 5; ++C) {
        EXPECT_EQ(ByRow.Cells(C, R), ByCells.Cells(C, R)) << C << ", " << R;
        EXPECT_EQ(ByRow.Objects(C, R), ByCells.Objects(C, R)) << C << ", " << R;
      }
  }
}

TEST(StringGrid, SetRowTextsTakesViewsOfTheGridsOwnCells) {
  TProbeGrid G;
  G.SetCells(0, 1, std::string(100, 'a'));
  G.SetCells(1, 1, "b");
  G.SetCells(2, 2, "from row 2");
  std::vector<std::string_view> Row1;
  G.GetRowTexts(1, Row1);
  // Two of the views lie in the very row being written, in swapped order. Writing column 0 before
  // reading the text for column 1 would spoil that text, so the call must take in all texts before
  // it changes the row.
  const std::string_view Texts[3] = {Row1[1], Row1[0], G.CellView(2, 2)};
  G.SetRowTexts(1, Texts, 3);
  G.CheckStore();
  EXPECT_EQ(G.Cells(0, 1), "b");
  EXPECT_EQ(G.Cells(1, 1), std::string(100, 'a'));
  EXPECT_EQ(G.Cells(2, 1), "from row 2");
}

TEST(StringGrid, GetRowTextsGivesOneViewPerColumn) {
  TProbeGrid G;
  G.SetColCount(4);
  G.SetCells(0, 2, "a");
  G.SetCells(3, 2, "dd");
  // The old entry must be gone afterwards: GetRowTexts replaces the contents of the vector and
  // sets its length to ColCount.
  std::vector<std::string_view> Out{"stale"};
  G.GetRowTexts(2, Out);
  EXPECT_EQ(Out, (std::vector<std::string_view>{"a", "", "", "dd"}));
  G.SetColCount(2);
  G.GetRowTexts(2, Out);
  EXPECT_EQ(Out, (std::vector<std::string_view>{"a", ""}));
  // A row outside the grid still gives one view per column, all empty, so a caller can index by
  // column without asking whether the row exists.
  for (int Row : {-1, 5, 99}) {
    G.GetRowTexts(Row, Out);
    EXPECT_EQ(Out, (std::vector<std::string_view>{"", ""})) << Row;
  }
}

// MoveRowHeights against the same rotation done on a plain vector, with a permutation
// that is not its own inverse.
TEST(StringGrid, MoveRowHeightsRotatesTheHeightsOnly) {
  TProbeGrid G;
  G.SetRowCount(6);
  std::vector<int> Model;
  for (int R = 0; R < 6; ++R) {
    G.SetCells(0, R, std::to_string(R));
    G.SetRowHeights(R, 20 + R);
    Model.push_back(20 + R);
  }
  ASSERT_TRUE(G.HasCustomRowHeights());
  for (auto [F, T] : std::vector<std::pair<int, int>>{{1, 3}, {3, 2}, {0, 5}, {5, 1}}) {
    G.MoveRowHeights(F, T);
    auto B = Model.begin();
    // Moving down rotates the span from F to T left by one: for 1 -> 3, heights 21 22 23 become 22
    // 23 21. Moving up rotates the span from T to F right by one.
    if (F < T) std::rotate(B + F, B + F + 1, B + T + 1);
    else std::rotate(B + T, B + F, B + F + 1);
    std::vector<int> Got;
    for (int R = 0; R < 6; ++R) Got.push_back(G.RowHeights(R));
    EXPECT_EQ(Got, Model) << F << " -> " << T;
  }
  for (int R = 0; R < 6; ++R) EXPECT_EQ(G.Cells(0, R), std::to_string(R));  // cells stay
  EXPECT_THROW(G.MoveRowHeights(0, 6), EInvalidGridOperation);
  EXPECT_THROW(G.MoveRowHeights(-1, 2), EInvalidGridOperation);
}

TEST(StringGrid, MoveRowHeightsDoesNothingWhileEveryHeightIsTheDefault) {
  TProbeGrid G;
  EXPECT_FALSE(G.HasCustomRowHeights());
  // Nothing is kept per row while all heights are the default, and a move must not change that,
  // since the result would look the same anyway.
  G.MoveRowHeights(4, 1);
  EXPECT_FALSE(G.HasCustomRowHeights());
  for (int R = 0; R < 5; ++R) EXPECT_EQ(G.RowHeights(R), 24);
  G.SetRowHeights(2, 30);
  G.SetRowHeights(2, 24);  // the heights are kept from now on, all default again
  EXPECT_TRUE(G.HasCustomRowHeights());
}

// What the grid's row insertion did with a loop of SetRowHeights, one MoveRowHeights does:
// the heights from ARow on move down one position, and ARow gets the default.
TEST(StringGrid, MoveRowHeightsMatchesShiftingHeightsDownOneByOne) {
  for (int ARow : {1, 3, 5}) {
    TProbeGrid Loop, Move;
    for (TProbeGrid* G : {&Loop, &Move}) {
      G->SetRowCount(7);
      // The heights are 10, 13, 16 up to 28, all different and none equal to the default 24, so a
      // height in the wrong row can't go unnoticed.
      for (int R = 0; R < 7; ++R) G->SetRowHeights(R, 10 + 3 * R);
      G->SetRowCount(8);  // the new last row has the default height
    }
    const int Last = 7;
    // Below holds the old height of row R, read before anything is written. Going from the last
    // row upwards keeps the heights that are still to be copied intact.
    int Below = Loop.RowHeights(Last);
    for (int R = Last; R > ARow; --R) {
      const int Above = Loop.RowHeights(R - 1);
      if (Below != Above) Loop.SetRowHeights(R, Above);
      Below = Above;
    }
    Loop.SetRowHeights(ARow, Loop.DefaultRowHeight());
    // Rotates the last row's default height up to ARow. For ARow 3, the heights 10 13 16 19 22 25
    // 28 24 become 10 13 16 24 19 22 25 28.
    Move.MoveRowHeights(Last, ARow);
    if (Move.RowHeights(ARow) != Move.DefaultRowHeight())
      Move.SetRowHeights(ARow, Move.DefaultRowHeight());
    for (int R = 0; R < 8; ++R)
      EXPECT_EQ(Move.RowHeights(R), Loop.RowHeights(R)) << ARow << ": " << R;
  }
}

// Repainting cells of a grid that has no window, or whose window is hidden, or cells out
// of view or outside the grid, does nothing and makes no window.
TEST(StringGrid, InvalidateCellAndRowOnHiddenGridsAndCellsOutOfView) {
  TProbeGrid NoWindow;
  NoWindow.SetRowCount(1000);
  NoWindow.SetCells(2, 500, "x");
  const std::string_view Texts[2] = {"a", "b"};
  NoWindow.SetRowTexts(700, Texts, 2);
  for (auto [C, R] :
       std::vector<std::pair<int, int>>{{0, 0}, {2, 500}, {-1, 3}, {9, 3}, {1, -5}, {1, 1000}}) {
    NoWindow.InvalidateCell(C, R);
    NoWindow.InvalidateRow(R);
  }
  // Checked after all the calls above, so it covers the writes to cells as well as the repaint
  // requests.
  EXPECT_FALSE(NoWindow.HandleAllocated());

  auto Hidden = SizedGrid(400, 300);
  Hidden->SetRowCount(1000);
  Hidden->SetCells(1, 1, "made");
  WidgetOf(Hidden.get());  // a window that was never shown
  // Written after the window was made, so unlike the text before it this change meets a window
  // that exists but isn't visible.
  Hidden->SetCells(1, 2, "y");
  Hidden->InvalidateCell(1, 999);
  Hidden->InvalidateRow(999);

  auto Shown = SizedGrid(400, 300);
  Shown->SetRowCount(1000);
  Shown->SetRowHeights(3, 40);  // kept heights: the row lookups walk the visible rows
  WidgetOf(Shown.get())->show();
  ASSERT_TRUE(WidgetOf(Shown.get())->isVisible());
  // Rows from 400 on are now in view, with fixed row 0 above them. The pairs below mix fixed
  // cells, visible cells, cells scrolled off above and below, and cells outside the grid.
  Shown->SetTopRow(400);
  for (auto [C, R] : std::vector<std::pair<int, int>>{{0, 0},
                                                      {2, 0},
                                                      {0, 405},
                                                      {3, 400},
                                                      {4, 403},
                                                      {2, 1},
                                                      {2, 999},
                                                      {5, 400},
                                                      {-1, 400},
                                                      {2, 1000}}) {
    Shown->InvalidateCell(C, R);
    Shown->InvalidateRow(R);
  }
  Shown->SetRowTexts(401, Texts, 2);
  Shown->SetRowTexts(2, Texts, 2);
  // Lets the repaints asked for above take place while the window is still shown, before the store
  // is checked.
  QApplication::processEvents();
  Shown->CheckStore();
  EXPECT_EQ(Shown->Cells(1, 401), "b");
  WidgetOf(Shown.get())->hide();
}

// Inserting and deleting rows near the front of a million rows, as the grid does it, many
// times: each one moves only the rows before the position, and the store stays sound.
TEST(StringGrid, MillionRowsInsertAndDeleteNearTheFront) {
  TProbeGrid G;
  G.CheckOnSizeChange = false;
  G.SetColCount(2);
  G.SetRowCount(1000000);
  // Only one row in a thousand gets a text, which keeps the setup short and leaves markers that
  // show how far the rows have shifted.
  for (int R = 0; R < 1000000; R += 1000) G.SetCells(0, R, std::to_string(R));
  for (int I = 0; I < 300; ++I) {
    // Insert at 1: a new last row, rotated to position 1.
    const int Last = G.RowCount();
    G.SetRowCount(Last + 1);
    G.SetCells(1, Last, "new" + std::to_string(I));
    G.MoveRowCells(Last, 1);
    if (I % 3 == 0) {
      // Delete at 2: the row emptied, rotated to the end and dropped.
      G.ClearRowTexts(2);
      G.MoveRowCells(2, G.RowCount() - 1);
      // Lowering the count can only drop rows at the end, so the row has to be emptied and rotated
      // there first.
      G.SetRowCount(G.RowCount() - 1);
    }
  }
  G.CheckStore();
  // 300 inserted, 100 deleted.
  EXPECT_EQ(G.RowCount(), 1000200);
  // Each deletion took the row inserted just before (new296 went with new297's turn).
  EXPECT_EQ(G.Cells(1, 1), "new299");
  EXPECT_EQ(G.Cells(1, 2), "new298");
  EXPECT_EQ(G.Cells(1, 3), "new297");
  EXPECT_EQ(G.Cells(1, 4), "new295");
  EXPECT_EQ(G.Cells(0, 0), "0");
  // All the changes happened above this row. It went down one for each of the 300 insertions and
  // up one for each of the 100 deletions.
  EXPECT_EQ(G.Cells(0, 1000 + 200), "1000");
  EXPECT_EQ(G.Cells(0, G.RowCount() - 1000), "999000");
}

// A million rows: the store takes them, MoveRowCells at the front moves pointers.
TEST(StringGrid, MillionRowsMoveRowCellsBetweenBothEnds) {
  TProbeGrid G;
  G.CheckOnSizeChange = false;
  G.SetColCount(10);
  // A single row forces the fixed row count down to 0, so row 0 is an ordinary row here. The
  // record is cleared next, so that it counts only the growth below.
  G.SetRowCount(1);
  G.SizeCalls.clear();
  // Grows by one row at a time on purpose, which makes 999999 separate size changes. Copying the
  // whole store on each of them would make this loop far too slow.
  for (int R = 1; R < 1000000; ++R) G.SetRowCount(R + 1);
  EXPECT_EQ(G.SizeCalls.size(), 999999u);
  for (int R = 0; R < 1000000; R += 1) {
    G.SetCells(0, R, std::to_string(R));
    if (R % 1000 == 0) G.SetCells(9, R, "end");
  }
  G.MoveRowCells(999999, 1);  // the last row to the front
  G.MoveRowCells(0, 999999);
  // 0 999999 1 2 ... 999998, then 999999 1 2 ... 999998 0.
  G.CheckStore();
  EXPECT_EQ(G.Cells(0, 0), "999999");
  EXPECT_EQ(G.Cells(0, 1), "1");
  EXPECT_EQ(G.Cells(0, 999998), "999998");
  EXPECT_EQ(G.Cells(0, 999999), "0");
  EXPECT_EQ(G.Cells(9, 999999), "end");
  // The first move shifted row 2000 down by one and the second shifted it back, so its mark is
  // where it was written. Row 2001 never had one, so an error of one row would show.
  EXPECT_EQ(G.Cells(9, 2000), "end");
  EXPECT_EQ(G.Cells(9, 2001), "");
}

}  // namespace
