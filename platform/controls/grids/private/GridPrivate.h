#pragma once
// Private to the grid's implementation files: the state behind TCustomGrid (scroll bars,
// the in-place editor, mouse dragging) and the steps that several of its files share.
// Each step is defined in the file of its concern: layout and positions in CustomGrid.cpp,
// the bars in GridScrollBars.cpp, the editor in GridEditor.cpp, repainting in
// GridPaint.cpp.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/private/GridLayout.h"

class QScrollBar;
class QLineEdit;
class QObject;

namespace vcl {

// The text behind the in-place editor. A cell text longer than LargeText bytes is edited
// through a window: the line edit holds only the bytes [WinStart, WinEnd) of Full, cut at
// code points, and Full keeps the rest. The window's edits are spliced into Full when the
// window moves and when the editor commits, so a key costs work bounded by the window,
// not by the text. A shorter text lives in the line edit alone (Windowed is false).
struct TGridEditText {
  // Texts of more bytes than this open windowed; a short text that the line edit grows
  // past this many units becomes windowed then.
  static constexpr size_t LargeText = 64 * 1024;
  static constexpr size_t WindowBytes = 4 * 1024;  // a window as it is cut from Full
  // UTF-16 units the line edit holds at most once a key or mouse action is done; a
  // window that grows past it is cut anew around the cursor.
  static constexpr int MaxWindowChars = 8 * 1024;
  // Units kept between the cursor and a window edge that is not an end of the text;
  // more than a line edit shows, so the window moves before its edge comes into view.
  static constexpr int EdgeMargin = 512;

  bool Windowed = false;
  std::string Full;
  size_t WinStart = 0, WinEnd = 0;
  // The anchor of a selection that reaches past the window, as an offset in Full. The
  // line edit then shows the selection from its window edge to the cursor.
  std::optional<size_t> WideAnchor;
  bool Changed = false;  // an edited window was spliced into Full
  bool Edited = false;   // the line edit changed its text since the last sync
};

enum class TGridDrag : uint8_t { None, Selecting, ColSizing, RowSizing, ColMoving, RowMoving };

class TCustomGridPrivate {
public:
  explicit TCustomGridPrivate(TCustomGrid& AGrid) : G(AGrid) {}
  TCustomGridPrivate(const TCustomGridPrivate&) = delete;
  TCustomGridPrivate& operator=(const TCustomGridPrivate&) = delete;

  TCustomGrid& G;

  // Scroll bars: children of the grid's widget, made on first need. The grid's own
  // drawing area is the client area less the shown bars.
  QScrollBar* VBar = nullptr;
  QScrollBar* HBar = nullptr;
  bool VShown = false;
  bool HShown = false;
  int BarExtent = 0;         // thickness of a shown bar, from the widget style
  bool SyncingBars = false;  // set while the grid moves the bars itself

  // In-place editor (a line edit over the current cell) while EditorMode is on.
  QLineEdit* Editor = nullptr;
  bool EditorShown = false;
  int EditCol = -1, EditRow = -1;
  TGridEditText EditText;

  // Mouse dragging.
  TGridDrag Drag = TGridDrag::None;
  int DragIndex = -1;   // column or row sized or moved
  int DragStart = 0;    // mouse position (x or y) where sizing began
  int DragOrigin = 0;   // size of the column or row then
  int DragTarget = -1;  // column or row a move would drop on

  // The wheel: what is left of the last turns, in 1/120 notch units times WheelLines,
  // until it makes a whole row (column); and the filter on the grid's widget that hands
  // horizontal turns to Wheel (deleted with the grid).
  int WheelRestY = 0, WheelRestX = 0;
  QObject* WheelFilter = nullptr;

  // ---- layout ----
  int VLine() const;  // width of a vertical grid line
  int HLine() const;
  int GridWidth() const;  // the client area less the vertical bar
  int GridHeight() const;
  // The grid's geometry as it is now; taken afresh after anything that changes it.
  TGridLayout Layout() const;

  // ---- positions (CustomGrid.cpp) ----
  // Moves the current cell (and the anchor when MoveAnchor or without range selection)
  // after SelectCell agrees; scrolls it into view when Show. Returns false when vetoed.
  bool MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
  // Scrolls so that the cell is wholly visible (as far as it fits).
  void ScrollInView(int ACol, int ARow);
  void ChangeSize(int NewColCount, int NewRowCount);
  void ClampPositions();
  void Changed();  // layout changed: bars, editor, repaint

  // ---- scroll bars (GridScrollBars.cpp) ----
  void UpdateScrollBars();
  void DestroyScrollBars();

  // ---- editor (GridEditor.cpp) ----
  // Opens the editor on the current cell with its edit text, or with *Initial (typed).
  void ShowEditor(bool SelectAll, const std::string* Initial);
  void HideEditor(bool Commit);
  void PlaceEditor();
  void DestroyEditor();

  // ---- mouse (GridMouse.cpp) ----
  // Scrolls rows (columns when Horizontal) by a wheel turn of Delta (120 = one notch,
  // positive away from the user or to the left).
  void Wheel(bool Horizontal, int Delta);
  int WheelLines() const;  // rows a notch scrolls: the desktop's setting

  // ---- clipboard (GridClipboard.cpp) ----
  void CopyToClipboard();
  void PasteFromClipboard();

  // ---- repainting (GridPaint.cpp) ----
  // Whether row ARow may be on screen: the window exists and is shown, and the row is a
  // fixed one or lies in TopRow..LastFullRow + 1. O(1) with default heights.
  bool MayShowRow(int ARow) const;
};

}  // namespace vcl
