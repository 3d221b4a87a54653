// The grid's geometry on its own: no widget, no Qt application.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/grids/private/GridLayout.h"

namespace {

using vcl::TGridCoord;
using vcl::TGridLayout;
using vcl::TGridSpan;
using vcl::TRect;

// A layout over sizes the test keeps alive.
struct Sizes {
  std::vector<int32_t> Widths, Heights;
  TGridLayout Layout(int FixedCols, int FixedRows, TGridCoord TopLeft, int Width, int Height,
                     int Line = 1) const {
    TGridLayout L;
    L.ColCount = static_cast<int>(Widths.size());
    L.RowCount = Heights.empty() ? 50 : static_cast<int>(Heights.size());
    L.FixedCols = FixedCols;
    L.FixedRows = FixedRows;
    L.DefaultColWidth = 64;
    L.DefaultRowHeight = 24;
    L.ColWidths = Widths;
    L.RowHeights = Heights;
    L.VLine = L.HLine = Line;
    L.TopLeft = TopLeft;
    L.Width = Width;
    L.Height = Height;
    return L;
  }
};

// Every pixel of the area is on the cell whose rectangle (with its lines) holds it, and
// on no cell past the last column and row: the hit test and the cell rectangles agree,
// with uneven sizes, fixed cells and scrolling.
TEST(GridLayout, MouseCoordAndCellRectAgreeOnEveryPixel) {
  const Sizes S{{30, 0, 45, 20, 33, 50}, {17, 25, 9, 30, 22, 14, 40}};
  struct Case {
    int FixedCols, FixedRows;
    TGridCoord TopLeft;
    int Line;
  };
  const Case Cases[] = {{1, 1, {1, 1}, 1}, {2, 1, {3, 2}, 1}, {0, 0, {0, 0}, 0}, {1, 2, {4, 5}, 3}};
  for (const Case& C : Cases) {
    SCOPED_TRACE("fixed " + std::to_string(C.FixedCols) + "x" + std::to_string(C.FixedRows) +
                 " top-left " + std::to_string(C.TopLeft.X) + "," + std::to_string(C.TopLeft.Y));
    const TGridLayout L = S.Layout(C.FixedCols, C.FixedRows, C.TopLeft, 150, 120, C.Line);
    for (int Y = 0; Y < L.Height; ++Y) {
      for (int X = 0; X < L.Width; ++X) {
        const TGridCoord Hit = L.MouseCoord(X, Y);
        if (Hit.X < 0) continue;
        const TRect R = L.CellRect(Hit.X, Hit.Y);
        // A point on a grid line belongs to the cell before it.
        ASSERT_TRUE(X >= R.Left && X < R.Right + L.VLine && Y >= R.Top && Y < R.Bottom + L.HLine)
            << "(" << X << ", " << Y << ") hit " << Hit.X << "," << Hit.Y;
      }
    }
    // Each visible cell's top-left pixel hits that cell (a zero-width column has none).
    for (int Row = 0; Row < L.RowCount; ++Row)
      for (int Col = 0; Col < L.ColCount; ++Col) {
        const TRect R = L.CellRect(Col, Row);
        if (R.Width() == 0 || R.Height() == 0) continue;
        EXPECT_EQ(L.MouseCoord(R.Left, R.Top), (TGridCoord{Col, Row}));
      }
  }
}

// Painting walks the spans VisibleCols and VisibleRows give for its clip: each lies where
// CellRect puts its cell, every pixel of the band that the mouse finds on a cell lies in
// that cell's span, and past the returned end the mouse finds no cell.
TEST(GridLayout, VisibleSpansAreWhereTheMouseAndCellRectFindTheCells) {
  const Sizes S{{30, 0, 45, 20, 33, 50}, {17, 25, 9, 30, 22, 14, 40}};
  struct Case {
    int FixedCols, FixedRows;
    TGridCoord TopLeft;
    int Line;
  };
  const Case Cases[] = {{1, 1, {1, 1}, 1}, {2, 1, {3, 2}, 1}, {0, 0, {0, 0}, 0}, {1, 2, {4, 5}, 3}};
  const std::pair<int, int> Bands[] = {{0, 150}, {0, 1}, {31, 32}, {40, 95}, {149, 150}, {60, 60}};
  for (const Case& C : Cases) {
    const TGridLayout L = S.Layout(C.FixedCols, C.FixedRows, C.TopLeft, 150, 120, C.Line);
    for (const auto& [From, To] : Bands) {
      SCOPED_TRACE("fixed " + std::to_string(C.FixedCols) + "x" + std::to_string(C.FixedRows) +
                   " top-left " + std::to_string(C.TopLeft.X) + "," + std::to_string(C.TopLeft.Y) +
                   " band " + std::to_string(From) + ".." + std::to_string(To));
      std::vector<TGridSpan> Cols, Rows;
      const int XEnd = L.VisibleCols(From, To, Cols);
      const int YEnd = L.VisibleRows(std::min(From, L.Height), std::min(To, L.Height), Rows);
      for (const TGridSpan& Sp : Cols) {
        EXPECT_EQ(Sp.Pos, L.ColX(Sp.Index)) << "column " << Sp.Index;
        EXPECT_EQ(Sp.Size, L.ColWidth(Sp.Index)) << "column " << Sp.Index;
        EXPECT_TRUE(Sp.Pos + Sp.Size + L.VLine > From && Sp.Pos < To) << "column " << Sp.Index;
      }
      for (const TGridSpan& Sp : Rows) {
        EXPECT_EQ(Sp.Pos, L.RowY(Sp.Index)) << "row " << Sp.Index;
        EXPECT_EQ(Sp.Size, L.RowHeight(Sp.Index)) << "row " << Sp.Index;
      }
      auto SpanOf = [](const std::vector<TGridSpan>& Spans, int Index) -> const TGridSpan* {
        for (const TGridSpan& Sp : Spans)
          if (Sp.Index == Index) return &Sp;
        return nullptr;
      };
      for (int X = From; X < To; ++X) {
        const TGridCoord Hit = L.MouseCoord(X, 0);
        if (Hit.X < 0) {
          EXPECT_GE(X, XEnd) << "x " << X;
          continue;
        }
        EXPECT_LT(X, XEnd) << "x " << X;
        const TGridSpan* Sp = SpanOf(Cols, Hit.X);
        ASSERT_NE(Sp, nullptr) << "x " << X << " hit column " << Hit.X;
        EXPECT_TRUE(X >= Sp->Pos && X < Sp->Pos + Sp->Size + L.VLine) << "x " << X;
      }
      for (int Y = std::min(From, L.Height); Y < std::min(To, L.Height); ++Y) {
        const TGridCoord Hit = L.MouseCoord(L.ColX(C.FixedCols > 0 ? 0 : C.TopLeft.X), Y);
        if (Hit.Y < 0) {
          EXPECT_GE(Y, YEnd) << "y " << Y;
          continue;
        }
        EXPECT_LT(Y, YEnd) << "y " << Y;
        const TGridSpan* Sp = SpanOf(Rows, Hit.Y);
        ASSERT_NE(Sp, nullptr) << "y " << Y << " hit row " << Hit.Y;
        EXPECT_TRUE(Y >= Sp->Pos && Y < Sp->Pos + Sp->Size + L.HLine) << "y " << Y;
      }
    }
  }
}

// With default heights the row questions take a shortcut (no walk over the rows); a
// layout that lists the same heights one by one must give the same answers.
TEST(GridLayout, DefaultHeightShortcutsMatchTheWalkOverEqualHeights) {
  for (int Line : {0, 1, 2}) {
    for (int Height : {0, 10, 24, 25, 26, 100, 124, 125, 126, 1000}) {
      for (int Top : {1, 3, 40}) {
        Sizes ByDefault{{64, 64, 64}, {}};
        Sizes Listed{{64, 64, 64}, std::vector<int32_t>(50, 24)};
        const TGridLayout D = ByDefault.Layout(1, 1, {1, Top}, 200, Height, Line);
        const TGridLayout W = Listed.Layout(1, 1, {1, Top}, 200, Height, Line);
        SCOPED_TRACE("line " + std::to_string(Line) + " height " + std::to_string(Height) +
                     " top " + std::to_string(Top));
        EXPECT_EQ(D.FixedHeight(), W.FixedHeight());
        EXPECT_EQ(D.LastFullRow(), W.LastFullRow());
        EXPECT_EQ(D.MaxTopRow(), W.MaxTopRow());
        for (int Row = 0; Row < 50; ++Row) EXPECT_EQ(D.RowY(Row), W.RowY(Row)) << Row;
        for (int Y = 0; Y < Height; Y += 3) EXPECT_EQ(D.MouseCoord(5, Y), W.MouseCoord(5, Y)) << Y;
        for (const auto& [From, To] :
             {std::pair{0, Height}, {Height / 3, Height / 2}, {Height, Height}}) {
          std::vector<TGridSpan> DS, WS;
          EXPECT_EQ(D.VisibleRows(From, To, DS), W.VisibleRows(From, To, WS)) << From << ".." << To;
          ASSERT_EQ(DS.size(), WS.size()) << From << ".." << To;
          for (size_t I = 0; I < DS.size(); ++I) {
            EXPECT_EQ(DS[I].Index, WS[I].Index);
            EXPECT_EQ(DS[I].Pos, WS[I].Pos);
            EXPECT_EQ(DS[I].Size, WS[I].Size);
          }
        }
      }
    }
  }
}

// Scrolling a cell into view leaves it wholly inside the area whenever it fits there, and
// scrolls no more than needed: a cell already in full view keeps the top-left.
TEST(GridLayout, TopLeftShowingBringsEveryCellIntoFullView) {
  const Sizes S{{40, 70, 25, 90, 30, 55, 45, 60}, {20, 35, 15, 60, 25, 25, 45, 20, 30, 50}};
  const TGridLayout Start = S.Layout(1, 1, {1, 1}, 200, 150);
  for (int Row = 1; Row < Start.RowCount; ++Row) {
    for (int Col = 1; Col < Start.ColCount; ++Col) {
      TGridLayout L = Start;
      L.TopLeft = L.ClampTopLeft(L.TopLeftShowing(Col, Row));
      const TRect R = L.CellRect(Col, Row);
      ASSERT_FALSE(R.Width() == 0 && R.Height() == 0) << Col << "," << Row << " not shown";
      const bool FitsW = L.ColWidth(Col) <= L.Width - L.FixedWidth();
      const bool FitsH = L.RowHeight(Row) <= L.Height - L.FixedHeight();
      if (FitsW) {
        EXPECT_LE(R.Right, L.Width) << Col << "," << Row;
      }
      if (FitsH) {
        EXPECT_LE(R.Bottom, L.Height) << Col << "," << Row;
      }
      // From there, showing the same cell again moves nothing.
      EXPECT_EQ(L.TopLeftShowing(Col, Row), L.TopLeft) << Col << "," << Row;
    }
  }
}

// Scrolled out of view, past the right or bottom edge, or outside the grid: no rectangle.
TEST(GridLayout, CellsOutOfViewHaveNoRectangle) {
  const Sizes S{{50, 50, 50, 50, 50}, {20, 20, 20, 20, 20, 20}};
  const TGridLayout L = S.Layout(1, 1, {2, 3}, 120, 60);
  struct Case {
    int Col, Row;
  };
  for (const Case C : {Case{1, 1}, Case{1, 2}, Case{4, 3}, Case{2, 5}, Case{-1, 0}, Case{0, 6}})
    EXPECT_EQ(L.CellRect(C.Col, C.Row), vcl::Rect(0, 0, 0, 0)) << C.Col << "," << C.Row;
  EXPECT_EQ(L.ColX(1), INT_MIN);
  EXPECT_EQ(L.CellRect(0, 0), vcl::Rect(0, 0, 50, 20));
  EXPECT_EQ(L.CellRect(2, 3), vcl::Rect(51, 21, 101, 41));
}

// A sizing line is found within the slop either side of a column's right edge (row's
// bottom edge), fixed ones first, and nowhere else.
TEST(GridLayout, SizingLinesLieWithinTheSlopOfCellEdges) {
  const Sizes S{{30, 40, 50, 60}, {20, 25, 30, 35}};
  const TGridLayout L = S.Layout(1, 1, {2, 2}, 300, 200);
  // Columns shown: 0 at 0..30, 2 at 31..81, 3 at 82..142.
  struct Case {
    int At, Col;
  };
  for (const Case C : {Case{27, 0}, Case{30, 0}, Case{33, 0}, Case{34, -1}, Case{78, 2},
                       Case{84, 2}, Case{85, -1}, Case{142, 3}, Case{146, -1}, Case{10, -1}})
    EXPECT_EQ(L.SizingCol(C.At, 3), C.Col) << C.At;
  // Rows shown: 0 at 0..20, 2 at 21..51, 3 at 52..87.
  for (const Case C :
       {Case{17, 0}, Case{23, 0}, Case{24, -1}, Case{51, 2}, Case{87, 3}, Case{91, -1}})
    EXPECT_EQ(L.SizingRow(C.At, 3), C.Col) << C.At;
}

// Around zero-width columns the lines lie close together; a press on a zero-width
// column's line or just past it takes that column, a press before every near line the
// first of them. With and without grid lines.
TEST(GridLayout, SizingLinesOfZeroWidthColumnsAndRows) {
  struct Case {
    int Line, At, Want;
  };
  // Columns 0 (30), 1 (0), 2 (0), 3 (40): with 1-pixel lines their lines lie at 30, 31,
  // 32 and 73; without lines at 30, 30, 30 and 70.
  const Sizes S{{30, 0, 0, 40}, {20, 0, 0, 30}};
  for (const Case C : {Case{1, 27, 0}, Case{1, 30, 0}, Case{1, 31, 1}, Case{1, 32, 2},
                       Case{1, 35, 2}, Case{1, 36, -1}, Case{1, 73, 3}, Case{0, 28, 0},
                       Case{0, 30, 2}, Case{0, 33, 2}, Case{0, 70, 3}}) {
    const TGridLayout L = S.Layout(0, 0, {0, 0}, 300, 200, C.Line);
    EXPECT_EQ(L.SizingCol(C.At, 3), C.Want) << "line " << C.Line << ", x " << C.At;
  }
  // Rows 0 (20), 1 (0), 2 (0), 3 (30): lines at 20, 21, 22 and 53.
  for (const Case C : {Case{1, 18, 0}, Case{1, 20, 0}, Case{1, 21, 1}, Case{1, 22, 2},
                       Case{1, 25, 2}, Case{1, 53, 3}}) {
    const TGridLayout L = S.Layout(0, 0, {0, 0}, 300, 200, C.Line);
    EXPECT_EQ(L.SizingRow(C.At, 3), C.Want) << "y " << C.At;
  }
}

}  // namespace

// Sizes at the end of the int range: the sums saturate instead of wrapping round, so
// fixed cells as wide as the range cover the whole area, cells beyond them lie past its
// edges, and nothing scrolls into view that cannot.
TEST(GridLayout, SizesAtTheEndOfTheIntRangeNeitherOverflowNorWrap) {
  const Sizes S{{INT_MAX, INT_MAX, INT_MAX, 10}, {INT_MAX, INT_MAX, 5}};
  const TGridLayout L = S.Layout(2, 2, {2, 2}, 800, 600);
  EXPECT_EQ(L.FixedWidth(), INT_MAX);
  EXPECT_EQ(L.FixedHeight(), INT_MAX);
  EXPECT_EQ(L.ColX(0), 0);
  EXPECT_EQ(L.ColX(1), INT_MIN);
  EXPECT_EQ(L.ColX(3), INT_MIN);
  EXPECT_EQ(L.RowY(1), INT_MIN);
  EXPECT_EQ(L.CellRect(0, 0), vcl::Rect(0, 0, INT_MAX, INT_MAX));
  EXPECT_EQ(L.CellRect(1, 1), vcl::Rect(0, 0, 0, 0));
  EXPECT_EQ(L.MouseCoord(799, 599), (TGridCoord{0, 0}));
  EXPECT_EQ(L.LastFullCol(), 1);
  EXPECT_EQ(L.LastFullRow(), 1);
  EXPECT_EQ(L.MaxLeftCol(), 3);
  EXPECT_EQ(L.MaxTopRow(), 2);
  EXPECT_EQ(L.SizingCol(799, 3), -1);
  EXPECT_EQ(L.SizingRow(599, 3), -1);
  EXPECT_EQ(L.TopLeftShowing(3, 2), (TGridCoord{2, 2}));
  std::vector<TGridSpan> Cols, Rows;
  EXPECT_EQ(L.VisibleCols(0, 800, Cols), 800);
  EXPECT_EQ(L.VisibleRows(0, 600, Rows), 600);
  ASSERT_EQ(Cols.size(), 1u);
  EXPECT_EQ(Cols[0].Index, 0);
  EXPECT_EQ(Cols[0].Size, INT_MAX);
  ASSERT_EQ(Rows.size(), 1u);
  EXPECT_EQ(Rows[0].Index, 0);

  // The same with every row at the default height, which the layout multiplies out.
  const Sizes D{{INT_MAX, 10, 10}, {}};
  TGridLayout M = D.Layout(1, 1, {1, 1}, 800, 600);
  M.DefaultRowHeight = INT_MAX;
  EXPECT_EQ(M.FixedHeight(), INT_MAX);
  EXPECT_EQ(M.RowY(0), 0);
  EXPECT_EQ(M.RowY(1), INT_MIN);
  EXPECT_EQ(M.RowY(49), INT_MIN);
  EXPECT_EQ(M.MouseCoord(5, 599), (TGridCoord{0, 0}));
  EXPECT_EQ(M.LastFullRow(), 0);
  EXPECT_EQ(M.SizingRow(599, 3), -1);
  EXPECT_EQ(M.CellRect(0, 0), vcl::Rect(0, 0, INT_MAX, INT_MAX));
  Rows.clear();
  EXPECT_EQ(M.VisibleRows(300, 600, Rows), 600);
  ASSERT_EQ(Rows.size(), 1u);
  EXPECT_EQ(Rows[0].Index, 0);
}
