#pragma once
// Private to the grid's implementation files: the geometry of a grid of cells, worked out
// from a snapshot of its metrics. Pure C++, no widget: where columns and rows lie, which
// cell or sizing line a point is on, how far the grid can scroll. A snapshot is cheap
// (a few integers and two views of the size arrays) and is taken afresh after every
// change; every question costs O(visible cells) at most, and O(1) for rows while every
// row has the default height. Sums over columns and rows are 64-bit and what comes out as
// an int is clamped, so no width or height a snapshot may hold overflows them.
//
// Column c occupies its width and then a vertical line of VLine pixels; fixed columns
// start at x = 0 and the scrolled ones follow from TopLeft.X. Rows likewise. A point on a
// grid line belongs to the cell before it.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Types.h"

namespace vcl {

// One column (row) as it lies in the drawing area.
struct TGridSpan {
  int Index;
  int Pos;   // left (top) edge
  int Size;  // width (height) without its grid line
};

class TGridLayout {
public:
  int ColCount = 1, RowCount = 1, FixedCols = 0, FixedRows = 0;
  int DefaultColWidth = 0, DefaultRowHeight = 0;
  // One width per column; the heights are one per row, or none while every row has
  // DefaultRowHeight. An index outside them reads as the default.
  std::span<const int32_t> ColWidths, RowHeights;
  int VLine = 0, HLine = 0;   // line space after every column (row)
  TGridCoord TopLeft{0, 0};   // first scrolled column and row shown
  int Width = 0, Height = 0;  // the grid's drawing area

  int ColWidth(int Index) const {
    return Index < 0 || static_cast<size_t>(Index) >= ColWidths.size()
               ? DefaultColWidth
               : ColWidths[static_cast<size_t>(Index)];
  }
  int RowHeight(int Index) const {
    return Index < 0 || static_cast<size_t>(Index) >= RowHeights.size()
               ? DefaultRowHeight
               : RowHeights[static_cast<size_t>(Index)];
  }
  bool DefaultHeights() const { return RowHeights.empty(); }

  int FixedWidth() const;  // the fixed columns with their lines
  int FixedHeight() const;
  // Left edge of column ACol, or INT_MIN when it is scrolled out of view or lies past the
  // right edge; likewise the top edge of a row.
  int ColX(int ACol) const;
  int RowY(int ARow) const;
  // The largest TopRow (LeftCol) that still fills the area, at least FixedRows (FixedCols).
  int MaxTopRow() const;
  int MaxLeftCol() const;
  // Last column (row) wholly inside the area from TopLeft; one less than TopLeft.X
  // (TopLeft.Y) when none is.
  int LastFullCol() const;
  int LastFullRow() const;

  // The columns whose cell or line reaches into the band [From, To) of x, in the order
  // they lie (the fixed ones, then the scrolled ones from TopLeft.X), appended to Out;
  // returns where the last column shown ends, its line included, at most Width. Painting
  // asks this with its clip, so what it paints is where the mouse finds it. O(shown
  // columns). VisibleRows likewise for y and Height; with default heights the rows
  // before From are skipped, and the end found, in O(1).
  int VisibleCols(int From, int To, std::vector<TGridSpan>& Out) const;
  int VisibleRows(int From, int To, std::vector<TGridSpan>& Out) const;

  // The cell under point (X, Y); -1, -1 when the point is on no cell.
  TGridCoord MouseCoord(int X, int Y) const;
  // The cell's rectangle without its lines; Rect(0, 0, 0, 0) when it is not visible.
  TRect CellRect(int ACol, int ARow) const;
  // The visible column whose right-hand line lies within Slop pixels of X; -1 when none.
  // Where several lines are that near (around narrow or zero-width columns), the last
  // line at or before X wins, else the first: a press on the line of a zero-width column
  // or just past it sizes that column. Likewise a row's bottom line and Y.
  int SizingCol(int X, int Slop) const;
  int SizingRow(int Y, int Slop) const;
  // The TopLeft that shows the cell wholly (as far as it fits) with the least scrolling,
  // before ClampTopLeft; a fixed column (row) leaves that coordinate alone.
  TGridCoord TopLeftShowing(int ACol, int ARow) const;
  // TL kept inside FixedCols..MaxLeftCol and FixedRows..MaxTopRow.
  TGridCoord ClampTopLeft(TGridCoord TL) const;
};

}  // namespace vcl
