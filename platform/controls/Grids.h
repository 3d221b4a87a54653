#pragma once
// The grid controls: TCustomGrid (layout, scrolling, selection, sizing, moving, the
// painting loop and the in-place editor), TDrawGrid (cells painted by an event) and
// TStringGrid (a text and an object slot in every cell). Their implementation lives in
// platform/controls/grids/, one file per concern.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/controls/Controls.h"

namespace vcl {

class TCustomGridPrivate;

enum TGridOption : uint8_t {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking
};
using TGridOptions = Set<TGridOption, 16>;

enum TGridDrawStateFlag : uint8_t { gdSelected, gdFocused, gdFixed };
using TGridDrawState = Set<TGridDrawStateFlag, 8>;

// TGridCoord and TGridRect come with TPoint and TRect (platform/core/Types.h).

// Whether a cell shows a check box, and its state (GetCellCheckState).
enum TCellCheckState : uint8_t { ccsUnknown, ccsUnchecked, ccsChecked };

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

// Layout and behaviour of a grid of cells. Defaults: 5 columns and 5 rows, 1 fixed column
// and 1 fixed row, DefaultColWidth 64, DefaultRowHeight 24, GridLineWidth 1, Options
// goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect; DefaultDrawing
// on; FixedColor clBtnFace; Color clWindow.
//
// Counts: FixedCols must stay below ColCount and FixedRows below RowCount; setting a
// fixed count to ColCount/RowCount or more raises EInvalidGridOperation "Fixed column
// count must be less than column count" ("Fixed row count must be less than row count"),
// and a negative fixed count raises "Grid index out of range"; nothing changes then.
// ColCount and RowCount are at least 1: a smaller value is taken as 1. Lowering
// ColCount/RowCount to the fixed count or below first lowers the fixed count to one less
// than the new count (so RowCount := FixedRows leaves FixedRows - 1 fixed rows). Setting a
// fixed count puts the current cell, the anchor and TopRow/LeftCol on the first non-fixed
// cell. SizeChanged(OldColCount, OldRowCount) runs after the new counts (and widths,
// heights and cell store) are in effect, once for every real change of either count,
// and never for a value that changes nothing.
//
// Geometry: column c occupies ColWidths(c) pixels and then a vertical grid line of
// GridLineWidth pixels when goFixedVertLine or goVertLine is set (0 otherwise): the line
// space is there for every column, and painted as a line where the option for that cell
// (fixed or body) is set. Rows likewise with goFixedHorzLine / goHorzLine. Fixed columns
// start at x = 0; the scrolled columns follow from LeftCol. A point on a grid line belongs
// to the cell before it. CellRect gives the whole rectangle of a cell that is at least
// partly visible (not clipped to the client area), and Rect(0, 0, 0, 0) otherwise.
//
// Widths and heights: ColWidths/RowHeights outside the grid read as the default; writing
// one outside the grid raises EInvalidGridOperation "Grid index out of range"; a negative
// size is taken as 0.
//
// Limits. A count or size beyond its limit is refused before anything changes or is
// allocated, with EInvalidGridOperation naming the value and the limit ("Row count
// 2147483647 is beyond the grid's limit of 67108864"); inside a form read this becomes the
// reader's EReadError naming the property. The limits are what the cell store and the
// geometry hold:
//   MaxGridRowCount  2^26 rows. The store's row table takes 8 bytes a row and keeps up to
//                    half as many again as spare slots (at most 768 MiB), and is copied
//                    when it regrows; row indexes, a count with rows inserted and the
//                    layout's 64-bit sums over all rows stay far inside their types.
//   MaxGridColCount  2^20 columns. A row written out to its last column holds a 4-byte
//                    text end for every column (4 MiB), and whole-row steps (saving,
//                    clearing, copying) walk every column.
//   MaxGridCellSize  2^29 pixels, for ColWidths, RowHeights, DefaultColWidth,
//                    DefaultRowHeight and GridLineWidth: a cell's rectangle (an edge
//                    inside the window, plus the cell's size and its line) stays inside the
//                    32-bit TRect, and sums over all columns or rows (at most 2^26 x 2^30)
//                    stay far inside the layout's 64-bit arithmetic.
// An allocation that fails while a count grows raises EOutOfMemory and leaves the grid at
// its old size: what a descendant put into the new cells in SizeChanged is freed again
// through SizeChanging. Col/Row/SetSelection take body cells only: SetCol/SetRow outside
// FixedCols..ColCount-1 / FixedRows..RowCount-1 raise "Grid index out of range".
constexpr int MaxGridRowCount = 1 << 26;
constexpr int MaxGridColCount = 1 << 20;
constexpr int MaxGridCellSize = 1 << 29;

class TCustomGrid : public TCustomControl {
public:
  explicit TCustomGrid(TComponent* AOwner);
  // A table whose cells are its children (grids/GridAccessible.cpp).
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TCustomControl::DescribeAccessible(D);
    D.Role = arTable;
  }
  ~TCustomGrid() override;

  int ColCount() const { return FColCount; }
  void SetColCount(int Value);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int Value);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int Value);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int Value);
  int DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int Value);  // resets every column width
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int Value);  // resets every row height
  int ColWidths(int Index) const;       // DefaultColWidth for an index outside the grid
  void SetColWidths(int Index, int Value);
  int RowHeights(int Index) const;
  void SetRowHeights(int Index, int Value);
  // False while every row has DefaultRowHeight (the grid keeps no per-row heights then);
  // true once some row was given another height, even if it was set back later.
  bool HasCustomRowHeights() const { return !FRowHeights.empty(); }
  // Moves the height of row FromIndex to ToIndex, the heights in between shifting by one
  // towards FromIndex: one rotation, the heights' part of MoveRow, with no RowMoved and no
  // other row data moved. Nothing happens while every row has the default height or when
  // no height changes; otherwise the layout is updated once. An index outside 0..RowCount-1
  // raises EInvalidGridOperation "Grid index out of range".
  void MoveRowHeights(int FromIndex, int ToIndex);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions Value);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);

  // The current cell, and the selected range (which always holds the current cell).
  int Col() const { return FCurrent.X; }
  void SetCol(int Value);
  int Row() const { return FCurrent.Y; }
  void SetRow(int Value);
  TGridRect Selection() const;
  void SetSelection(TGridRect Value);
  // The first non-fixed row and column shown.
  int TopRow() const { return FTopLeft.Y; }
  void SetTopRow(int Value);
  int LeftCol() const { return FTopLeft.X; }
  void SetLeftCol(int Value);
  int VisibleColCount() const;  // fully visible non-fixed columns
  int VisibleRowCount() const;

  // The cell under client point (X, Y); -1, -1 when the point is on no cell.
  void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
  TGridCoord MouseCoord(int X, int Y) const;
  // The cell's rectangle in client coordinates, without the grid line; an empty rectangle
  // when the cell is not visible.
  TRect CellRect(int ACol, int ARow) const;

  // Moves a column (or row) as dragging does: the layout moves, then ColumnMoved (RowMoved).
  void MoveColumn(int FromIndex, int ToIndex);
  void MoveRow(int FromIndex, int ToIndex);

  bool EditorMode() const;
  void SetEditorMode(bool Value);

  // Repaints one cell (one row). Returns at once, with no geometry worked out, while the
  // grid's window does not exist or is not shown and for a cell scrolled out of view;
  // indexes outside the grid are ignored. Costs O(visible columns + visible rows) at most.
  void InvalidateCell(int ACol, int ARow);
  void InvalidateRow(int ARow);
  // The check box that cell (ACol, ARow) shows, as a screen reader reads it: ccsUnknown
  // (the default) for a cell without one; a descendant that paints check boxes says
  // which state each shows.
  virtual TCellCheckState GetCellCheckState(int /*ACol*/, int /*ARow*/) const { return ccsUnknown; }

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  // A notch (120) scrolls as many rows as the desktop's wheel setting says (3 by
  // default), with Shift as many columns; smaller steps add up to whole rows. A
  // horizontal turn of the wheel scrolls columns likewise.
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  // Besides moving and editing: Ctrl+C copies the selected cells as text, a tab between
  // cells and a line feed after every row but the last (a cell holding a tab, a line
  // break or a leading double quote is quoted, its quotes doubled); with goEditing,
  // Ctrl+V pastes such a block with its top-left cell on the current cell, through
  // SetEditText, into the cells that CanEditCell allows; what falls outside the grid is
  // dropped.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void Resize() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
  // Paints one cell; the painting loop calls it for every visible cell that needs it,
  // with the canvas font set to the grid's font and the brush to the cell's colour
  // (FixedColor, Color, or clHighlight with clHighlightText for selected cells).
  // State: gdFixed for a cell in a fixed row or column; gdSelected for a body cell in
  // Selection (which always holds the current cell); gdFocused for the current cell
  // while the grid has the focus. A selected cell gets the highlight colours unless it is
  // gdFocused and neither goDrawFocusSelected nor goRowSelect is set. With DefaultDrawing
  // the loop fills ARect before the call and draws the fixed cells' 3-D edge and the focus
  // frame after it; the grid lines (fixed: black, body: silver) lie outside ARect.
  virtual void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) = 0;
  // Before ColCount or RowCount is lowered: the old counts and every cell are still in
  // effect, and the cells outside NewColCount x NewRowCount are about to be dropped (a
  // descendant frees what it owns there). SetColCount and SetRowCount call it when they
  // lower a count, before anything else changes; an exception from it stops the change.
  virtual void SizeChanging(int NewColCount, int NewRowCount);
  // Before ColCount or RowCount changes, in either direction, once the value has passed
  // the grid's limits: a descendant that cannot hold NewColCount x NewRowCount (a memory
  // budget of its own) raises here, before anything changes or is allocated.
  virtual void CheckSize(int /*NewColCount*/, int /*NewRowCount*/) const {}
  // After ColCount or RowCount changed; the new counts are in effect.
  virtual void SizeChanged(int OldColCount, int OldRowCount);
  virtual void ColumnMoved(int FromIndex, int ToIndex);
  virtual void RowMoved(int FromIndex, int ToIndex);
  virtual bool SelectCell(int ACol, int ARow);
  virtual std::string GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const std::string& Value);
  // Whether the in-place editor may open on the current cell; the default asks
  // CanEditCell for it.
  virtual bool CanEditShow() const;
  // Whether the user may change the text of cell (ACol, ARow), by the editor or by a
  // paste: with goEditing and without goRowSelect.
  virtual bool CanEditCell(int ACol, int ARow) const;
  // The alignment of the in-place editor's text in cell (ACol, ARow); taLeftJustify.
  virtual TAlignment GetEditAlignment(int ACol, int ARow) const;
  void DefineProperties(TFiler* Filer) override;  // ColWidths, RowHeights when not default
  // Hands the widget's horizontal wheel turns to the grid.
  void WidgetCreated() override;

private:
  friend class TCustomGridPrivate;
  // Scroll bars, dragging and editor state (platform/controls/grids/private/GridPrivate.h).
  std::unique_ptr<TCustomGridPrivate> FImpl;
  int FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
  int FDefaultColWidth = 64, FDefaultRowHeight = 24, FGridLineWidth = 1;
  TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  bool FDefaultDrawing = true;
  TColor FFixedColor = clBtnFace;
  TScrollStyle FScrollBars = ssBoth;
  TGridCoord FCurrent{1, 1};
  TGridCoord FAnchor{1, 1};
  TGridCoord FTopLeft{1, 1};
  std::vector<int32_t> FColWidths;   // one per column
  std::vector<int32_t> FRowHeights;  // empty while every row has DefaultRowHeight
};

// A grid whose cells an OnDrawCell handler paints.
class TDrawGrid : public TCustomGrid {
public:
  explicit TDrawGrid(TComponent* AOwner);
  const TDrawCellEvent& OnDrawCell() const { return FOnDrawCell; }
  void SetOnDrawCell(TDrawCellEvent Value) { FOnDrawCell = std::move(Value); }
  const TSelectCellEvent& OnSelectCell() const { return FOnSelectCell; }
  void SetOnSelectCell(TSelectCellEvent Value) { FOnSelectCell = std::move(Value); }
  const TGetEditEvent& OnGetEditText() const { return FOnGetEditText; }
  void SetOnGetEditText(TGetEditEvent Value) { FOnGetEditText = std::move(Value); }
  const TSetEditEvent& OnSetEditText() const { return FOnSetEditText; }
  void SetOnSetEditText(TSetEditEvent Value) { FOnSetEditText = std::move(Value); }
  const TMovedEvent& OnColumnMoved() const { return FOnColumnMoved; }
  void SetOnColumnMoved(TMovedEvent Value) { FOnColumnMoved = std::move(Value); }
  const TMovedEvent& OnRowMoved() const { return FOnRowMoved; }
  void SetOnRowMoved(TMovedEvent Value) { FOnRowMoved = std::move(Value); }

protected:
  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;
  bool SelectCell(int ACol, int ARow) override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;

private:
  TDrawCellEvent FOnDrawCell;
  TSelectCellEvent FOnSelectCell;
  TGetEditEvent FOnGetEditText;
  TSetEditEvent FOnSetEditText;
  TMovedEvent FOnColumnMoved, FOnRowMoved;
};

// The first MaxChars code points of Text (all of it when it has no more), cut at a
// code-point boundary: what a cell painter needs of a text that cannot show whole. A
// cell W pixels wide shows at most W characters on a line, since no character that shows
// is narrower than a pixel. Costs O(MaxChars), not O(Text).
std::string_view CellTextThatFits(std::string_view Text, int MaxChars);

class TStringGridStrings;
class TCellStore;  // platform/controls/grids/store/CellStore.h

// A grid with a text and an object slot in every cell. The grid never owns the objects in
// its slots; a descendant states who frees them. Cells outside the grid read as empty
// text and no object; writing them is ignored.
//
// Storage is built for large grids: each row keeps its texts in one block with an offset
// per cell and its object slots in an array made only when the row gets an object; the
// grid holds one pointer per row, so rows move as pointers.
class TStringGrid : public TDrawGrid {
public:
  explicit TStringGrid(TComponent* AOwner);
  ~TStringGrid() override;

  std::string Cells(int ACol, int ARow) const;
  // The text without a copy; valid until the row is next changed.
  std::string_view CellView(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, std::string_view Value);
  // The object of a cell, as HandOutObject hands it out.
  TObject* Objects(int ACol, int ARow) const;
  void SetObjects(int ACol, int ARow, TObject* Value);
  // Live views of one column or row as a string list (texts and objects). A view stays
  // valid for the grid's life; its Count follows RowCount (ColCount). Strings(i) returns
  // a reference that stays valid until the same view is read again. Insert and Delete
  // raise EInvalidGridOperation; Add fills the first empty cell (-1 when none is empty);
  // Clear empties the texts and object slots. Index outside the grid raises
  // EInvalidGridOperation "Grid index out of range".
  TStrings* Cols(int Index);
  TStrings* Rows(int Index);

  // Fast paths for descendants that work row by row.
  //
  // SetRowTexts sets the texts of columns 0..Count-1 of row ARow to Texts[0..Count-1], as
  // SetCells does column by column, and leaves the other columns and every object slot as
  // they are; texts for columns at or past ColCount are ignored, and so is a row outside
  // the grid or a Count of 0 or less. The row is rebuilt once, in a block sized exactly,
  // and repainted once (InvalidateRow) when some text changed; nothing happens when none
  // did. Texts may view cells of this grid.
  void SetRowTexts(int ARow, const std::string_view* Texts, int Count);
  // Out gets ColCount() views, the texts of row ARow column by column (all empty for a row
  // outside the grid); they stay valid until that row is next changed.
  void GetRowTexts(int ARow, std::vector<std::string_view>& Out) const;
  bool RowHasObjects(int ARow) const;  // any object slot in the row set
  bool RowHasText(int ARow) const;     // any non-empty text in the row
  void ClearRowTexts(int ARow);        // every text of the row empty; objects stay
  // Moves the cells (texts and object slots) of row FromIndex to ToIndex, the rows in
  // between shifting by one, as pointer moves; row heights stay with their positions.
  void MoveRowCells(int FromIndex, int ToIndex);
  // Consistency check of the cell store, for tests: throws EListError on a fault.
  void CheckStore() const;

protected:
  // Paints the cell text inset by 2 pixels when DefaultDrawing is on.
  void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
  void SizeChanged(int OldColCount, int OldRowCount) override;
  // Moves the column's texts and objects with it.
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  // The object in a cell's slot as it is stored, without HandOutObject (null outside the
  // grid).
  TObject* StoredObject(int ACol, int ARow) const;
  // What Objects gives for the object Stored (not null) in the slot of cell (ACol, ARow):
  // Stored itself unless a descendant overrides this. A descendant that keeps one shared
  // object in many slots returns an object of the cell's own instead, which then takes
  // Stored's place in the slot (the cell looks the same, so nothing is repainted); so no
  // caller of Objects ever holds the shared object.
  virtual TObject* HandOutObject(int /*ACol*/, int /*ARow*/, TObject* Stored) const {
    return Stored;
  }
  // The cell store, its counts matched to the grid's, for a descendant that fills rows from
  // helper threads through TCellStore::TRowWriter (and repaints when it is done).
  TCellStore& RowStore();

private:
  std::unique_ptr<TCellStore> FStore;
  std::vector<std::unique_ptr<TStringGridStrings>> FViews;
  // FViews by key (index * 2, + 1 for a row view); a view lives as long as the grid.
  std::unordered_map<int64_t, TStringGridStrings*> FViewIndex;
  TStrings* View(bool IsRow, int Index);
  void EnsureStore();  // the store matches the counts (a descendant may write in SizeChanged)
};

}  // namespace vcl
