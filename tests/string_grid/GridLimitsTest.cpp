// The string grid's limits: counts and sizes beyond what the cell store and the geometry
// hold are refused before anything changes, from code and from a form; sizes at the limit
// lay out and paint; a growth that runs out of memory leaves the grid at its old size.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/controls/Grids.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/Streams.h"

namespace {

using namespace vcl;

// The grid's state that a refused change must leave alone.
struct TGridState {
  int Cols, Rows, FixedCols, FixedRows, DefaultColWidth, DefaultRowHeight, LineWidth;
  std::vector<int> Widths, Heights;
  bool operator==(const TGridState&) const = default;
};

TGridState StateOf(const TStringGrid& G) {
  TGridState S{G.ColCount(),
               G.RowCount(),
               G.FixedCols(),
               G.FixedRows(),
               G.DefaultColWidth(),
               G.DefaultRowHeight(),
               G.GridLineWidth(),
               {},
               {}};
  for (int C = 0; C < G.ColCount(); ++C) S.Widths.push_back(G.ColWidths(C));
  for (int R = 0; R < G.RowCount(); ++R) S.Heights.push_back(G.RowHeights(R));
  return S;
}

struct TLimitCase {
  const char* Name;
  std::function<void(TStringGrid&)> Change;
  std::string Message;
};

const std::string Past = std::to_string(MaxGridCellSize + 1);
const std::vector<TLimitCase> LimitCases = {
    {"RowCountOfTheIntRange", [](TStringGrid& G) { G.SetRowCount(INT_MAX); },
     "Row count 2147483647 is beyond the grid's limit of 67108864"},
    {"RowCountOfAHundredMillion", [](TStringGrid& G) { G.SetRowCount(100000000); },
     "Row count 100000000 is beyond the grid's limit of 67108864"},
    {"ColCountOneTooMany", [](TStringGrid& G) { G.SetColCount(MaxGridColCount + 1); },
     "Column count 1048577 is beyond the grid's limit of 1048576"},
    {"ColCountOfTheIntRange", [](TStringGrid& G) { G.SetColCount(INT_MAX); },
     "Column count 2147483647 is beyond the grid's limit of 1048576"},
    {"ColWidth", [](TStringGrid& G) { G.SetColWidths(1, INT_MAX); },
     "Column width 2147483647 is beyond the grid's limit of 536870912"},
    {"RowHeight", [](TStringGrid& G) { G.SetRowHeights(2, MaxGridCellSize + 1); },
     "Row height " + Past + " is beyond the grid's limit of 536870912"},
    {"DefaultColWidth", [](TStringGrid& G) { G.SetDefaultColWidth(INT_MAX); },
     "Default column width 2147483647 is beyond the grid's limit of 536870912"},
    {"DefaultRowHeight", [](TStringGrid& G) { G.SetDefaultRowHeight(MaxGridCellSize + 1); },
     "Default row height " + Past + " is beyond the grid's limit of 536870912"},
    {"GridLineWidth", [](TStringGrid& G) { G.SetGridLineWidth(INT_MAX); },
     "Grid line width 2147483647 is beyond the grid's limit of 536870912"},
};

}  // namespace

TEST(GridLimits, ValuesBeyondTheLimitsAreRefusedAndChangeNothing) {
  for (const TLimitCase& C : LimitCases) {
    TStringGrid G(nullptr);
    G.SetRowHeights(3, 40);  // per-row heights kept, so that they are compared too
    G.SetCells(2, 2, "kept");
    const TGridState Before = StateOf(G);
    try {
      C.Change(G);
      ADD_FAILURE() << C.Name << ": no error";
    } catch (const EInvalidGridOperation& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.Name;
    }
    EXPECT_EQ(StateOf(G), Before) << C.Name;
    EXPECT_EQ(G.Cells(2, 2), "kept") << C.Name;
    G.CheckStore();
  }
}

// Sizes at the limit are taken, lay out inside the 32-bit rectangle and paint.
TEST(GridLimits, SizesAtTheLimitLayOutAndPaint) {
  TStringGrid G(nullptr);
  G.SetScrollBars(ssNone);
  G.SetBounds(0, 0, 300, 200);
  G.SetColCount(MaxGridColCount);
  G.SetColWidths(0, MaxGridCellSize);
  G.SetDefaultRowHeight(MaxGridCellSize);
  G.SetGridLineWidth(MaxGridCellSize);
  EXPECT_EQ(G.ColCount(), MaxGridColCount);
  EXPECT_EQ(G.CellRect(0, 0), Rect(0, 0, MaxGridCellSize, MaxGridCellSize));
  EXPECT_EQ(G.CellRect(1, 1), Rect(0, 0, 0, 0));
  EXPECT_EQ(G.MouseCoord(299, 199), (TGridCoord{0, 0}));
  G.SetCol(MaxGridColCount - 1);  // scrolls as far as it can
  G.SetRow(4);
  EXPECT_GE(G.LeftCol(), G.FixedCols());
  TBitmap B;
  G.PaintTo(&B);
  EXPECT_EQ(B.Width(), 300);
}

// A form that states a count the grid cannot hold: the read error names the property and
// the value, and no grid is left behind.
TEST(GridLimits, AFormWithACountBeyondTheLimitIsAReadError) {
  struct TFormCase {
    std::string Line, Message;
  };
  const TFormCase Cases[] = {
      {"RowCount = 2147483647",
       "Error reading G.RowCount: Row count 2147483647 is beyond the grid's limit of 67108864 "
       "(line 2, column 3)"},
      {"ColCount = 100000000",
       "Error reading G.ColCount: Column count 100000000 is beyond the grid's limit of 1048576 "
       "(line 2, column 3)"},
      {"ColWidths = (64 2147483647)",
       "Error reading G.ColWidths: Column width 2147483647 is beyond the grid's limit of "
       "536870912 (line 2, column 3)"},
      {"Font.Height = -2147483647",
       "Error reading G.Font.Height: Font height -2147483647 is beyond the limit of 16384 "
       "pixels (line 2, column 3)"},
  };
  for (const TFormCase& C : Cases) {
    TStringStream S("object G: TStringGrid\n  " + C.Line + "\nend\n");
    try {
      std::unique_ptr<TComponent> Read(ReadComponentFromStream(&S));
      ADD_FAILURE() << C.Line << ": no error";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

namespace {

// A grid whose descendant's part of a growth runs out of memory once it has put things
// into the new rows.
class TStarvedGrid : public TStringGrid {
public:
  using TStringGrid::TStringGrid;
  bool Starve = false;
  std::vector<std::pair<int, int>> Changing;

protected:
  void SizeChanging(int NewColCount, int NewRowCount) override {
    Changing.emplace_back(NewColCount, NewRowCount);
    TStringGrid::SizeChanging(NewColCount, NewRowCount);
  }
  void SizeChanged(int OldColCount, int OldRowCount) override {
    TStringGrid::SizeChanged(OldColCount, OldRowCount);
    if (!Starve || RowCount() <= OldRowCount) return;
    SetCells(1, RowCount() - 1, "made in the new row");
    throw std::bad_alloc();
  }
};

}  // namespace

TEST(GridLimits, AGrowthWithoutMemoryLeavesTheOldSize) {
  TStarvedGrid G(nullptr);
  G.SetRowHeights(2, 33);
  G.SetCells(1, 4, "kept");
  G.SetRow(3);
  const TGridState Before = StateOf(G);
  G.Starve = true;
  try {
    G.SetRowCount(1000);
    FAIL();
  } catch (const EOutOfMemory& E) {
    EXPECT_EQ(E.Message(), "Not enough memory to give the grid 5 columns and 1000 rows");
  }
  EXPECT_EQ(StateOf(G), Before);
  EXPECT_EQ(G.Row(), 3);
  EXPECT_EQ(G.Cells(1, 4), "kept");
  // The descendant was asked to free what it had put into the rows that went again.
  ASSERT_EQ(G.Changing.size(), 1u);
  EXPECT_EQ(G.Changing[0], (std::pair<int, int>{5, 5}));
  G.CheckStore();
}
