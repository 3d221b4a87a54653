#pragma once
// Private to the grid's implementation files: the state behind TCustomGrid::Impl and the
// layout helpers shared by the layout, painting and input files.

#include "platform/controls/Grids.h"

class QScrollBar;
class QLineEdit;

namespace vcl {

enum class TGridDrag : uint8_t { None, Selecting, ColSizing, RowSizing, ColMoving, RowMoving };

struct TCustomGrid::Impl {
  // Scroll bars: children of the grid's widget, made on first need. The grid's own
  // drawing area is the client area less the shown bars.
  QScrollBar* VBar = nullptr;
  QScrollBar* HBar = nullptr;
  bool VShown = false;
  bool HShown = false;
  int BarExtent = 0;       // thickness of a shown bar, from the widget style
  bool SyncingBars = false;  // set while the grid moves the bars itself

  // In-place editor (a line edit over the current cell) while EditorMode is on.
  QLineEdit* Editor = nullptr;
  bool EditorShown = false;
  int EditCol = -1, EditRow = -1;

  // Mouse dragging.
  TGridDrag Drag = TGridDrag::None;
  int DragIndex = -1;   // column or row sized or moved
  int DragStart = 0;    // mouse position (x or y) where sizing began
  int DragOrigin = 0;   // size of the column or row then
  int DragTarget = -1;  // column or row a move would drop on

  // Layout, read through the grid. All of them cost O(visible cells) at most.
  static int VLine(const TCustomGrid& G);  // width of a vertical grid line
  static int HLine(const TCustomGrid& G);
  static int GridWidth(const TCustomGrid& G);  // the client area less the vertical bar
  static int GridHeight(const TCustomGrid& G);
  static int FixedWidth(const TCustomGrid& G);  // the fixed columns with their lines
  static int FixedHeight(const TCustomGrid& G);
  // Left edge of column ACol in client coordinates, or INT_MIN when it is scrolled out of
  // view or lies past the right edge; likewise the top edge of a row.
  static int ColX(const TCustomGrid& G, int ACol);
  static int RowY(const TCustomGrid& G, int ARow);
  static int MaxTopRow(const TCustomGrid& G);
  static int MaxLeftCol(const TCustomGrid& G);
  // Last column (row) wholly inside the grid area from LeftCol (TopRow); one less than
  // LeftCol (TopRow) when none is.
  static int LastFullCol(const TCustomGrid& G);
  static int LastFullRow(const TCustomGrid& G);
  // Whether row ARow may be on screen: the window exists and is shown, and the row is a
  // fixed one or lies in TopRow..LastFullRow + 1. O(1) with default heights.
  static bool MayShowRow(const TCustomGrid& G, int ARow);

  // Scroll bars and editor live in the Qt file.
  static void UpdateScrollBars(TCustomGrid& G);
  static void ShowEditor(TCustomGrid& G, bool SelectAll, const std::string* Initial);
  static void HideEditor(TCustomGrid& G, bool Commit);
  static void PlaceEditor(TCustomGrid& G);
  static void DestroyWidgets(TCustomGrid& G);

  // Moves the current cell (and the anchor when MoveAnchor or without range selection)
  // after SelectCell agrees; scrolls it into view when Show. Returns false when vetoed.
  static bool MoveCurrent(TCustomGrid& G, int ACol, int ARow, bool MoveAnchor, bool Show);
  // Scrolls so that the cell is wholly visible (as far as it fits).
  static void ScrollInView(TCustomGrid& G, int ACol, int ARow);
  static void ChangeSize(TCustomGrid& G, int NewColCount, int NewRowCount);
  static void ClampPositions(TCustomGrid& G);
  static void Changed(TCustomGrid& G);  // layout changed: bars, editor, repaint
};

}  // namespace vcl
