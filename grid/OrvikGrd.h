#pragma once
// TOrvikGrid: a string grid whose columns are described by a TColumns list. Grid column i
// is painted and handled by definition i when i < Columns()->Count(); other columns are
// plain string-grid columns.
//
// Cell objects: the grid owns every object in its cells' object slots (check-box states,
// pictures and whatever an application puts there) and frees an object that an operation
// drops from its slot, unless the operation moves it to another slot. A body cell of a
// check-box column holds a TOrvikCheckBoxState; a cell that carries a check-box state or a
// picture and has no text of its own holds the text " " (one space). Lowering ColCount or
// RowCount frees the check-box states and pictures of the cells it drops (the kinds the
// destructor frees); other objects there are the application's to free beforehand.
//
// Check-box states cost no heap object per cell: the slots that the grid fills hold one of
// two states that the grid keeps for all of its cells (one checked, one unchecked), and a
// check box that changes gets the other one. Whoever asks Objects for such a cell gets a
// state of the cell's own, made then and put into the slot in the shared one's place, so
// that its Checked flag is the cell's alone, to read and to set, and it is freed as any
// state is; everything of the grid's own (painting, GetChecked and SetChecked, clicks,
// the data file) reads the slot without making one. Reading Objects of a check-box cell
// can therefore raise std::bad_alloc.
//
// Memory budget. The cell store's fixed cost grows with the product of the counts: every
// body row takes a slot in the row table (8 bytes and up to half as many again spare),
// and every body row of a grid with a column with an in-cell control holds a block with
// a text end for every column it reaches (4 bytes) and, with a check-box column, an object
// slot for every column (8 bytes). CellCost estimates those bytes for a size; a change of
// RowCount or ColCount, new column definitions (SetColumns, CreateControlObjects, Loaded)
// or a data-file load that would take the estimate past CellBudget is refused before
// anything changes or is allocated, with EInvalidGridOperation "Grid1: The cells of
// 67108864 rows of 2 columns would take about 5440 MiB, beyond the grid's budget of 2048
// MiB" (from a form, the reader's error; from a data file, prefixed with the file and the
// first line that does not fit). A change that costs no more than the grid holds is never
// refused. The texts themselves are not counted: they cost what the program or the file
// gives, which their own limits bound.
// The default budget is DefaultCellBudget, InitialCellBudget (2 GiB) at start: room for
// the largest row count the string grid takes (2^26 rows, 768 MiB of row table), for about
// 25 million rows with one check-box column or 13 million of the demo's eight columns,
// and within what a desktop has to spare, while a form of a few hundred bytes can no
// longer ask for gigabytes. A program that wants more (or less) sets the budget of a grid,
// or the default for the grids made from then on (those read from forms included).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "column_model/OrvikCol.h"
#include "platform/controls/Grids.h"
#include "platform/graphics/Graphics.h"

namespace orvik {

// Marks a cell that carries an in-cell control.
class TOrvikControlState : public vcl::TObject {};

// The check state of one check-box cell; its look comes from the column at paint time.
class TOrvikCheckBoxState : public TOrvikControlState {
public:
  bool Checked = false;
};

using TGetCellCanvasInfo =
    std::function<void(vcl::TObject* Sender, int ACol, int ARow, vcl::TBrush* Brush, vcl::TPen* Pen,
                       vcl::TFont* Font, vcl::TGridDrawState AState)>;
using TCheckBoxClick =
    std::function<void(vcl::TObject* Sender, int ACol, int ARow, bool IsChecked)>;

// Splits data-file lines into the grid's rows (grid/private/DataFileParser.h).
class TDataFileParser;
// The painter's buffers and remembered ellipsis cuts (grid/private/CellPainter.h).
class TCellPainter;

// A string grid whose columns are described by a TColumns list (the top of this file says
// what it owns).
class TOrvikGrid : public vcl::TStringGrid {
public:
  explicit TOrvikGrid(vcl::TComponent* AOwner);
  ~TOrvikGrid() override;

  void Loaded() override;

  // Published: Version, Author, Columns, OnGetCellCanvasInfo, OnCheckBoxClick.
  std::string Version() const { return GetVersionString(); }
  void SetVersion(const std::string& Value) { SetNothing(Value); }
  std::string Author() const { return GetAuthorName(); }
  void SetAuthor(const std::string& Value) { SetNothing(Value); }
  TColumns* Columns() const { return FColumns.get(); }
  // Copies Value into the owned list and rebuilds the check-box states.
  void SetColumns(TColumns* Value);
  const TGetCellCanvasInfo& OnGetCellCanvasInfo() const { return FOnGetCellCanvasInfo; }
  void SetOnGetCellCanvasInfo(TGetCellCanvasInfo Value) { FOnGetCellCanvasInfo = std::move(Value); }
  const TCheckBoxClick& OnCheckBoxClick() const { return FOnCheckBoxClick; }
  void SetOnCheckBoxClick(TCheckBoxClick Value) { FOnCheckBoxClick = std::move(Value); }

  std::string GetVersionString() const;  // "1.4"
  std::string GetAuthorName() const;
  void SetNothing(const std::string& Value);

  // The memory budget of the cell store (see above). SetCellBudget refuses, with
  // EInvalidGridOperation and nothing changed, a budget that the grid already passes.
  static constexpr size_t InitialCellBudget = size_t{2} << 30;
  static size_t DefaultCellBudget();
  static void SetDefaultCellBudget(size_t Bytes);
  size_t CellBudget() const { return FCellBudget; }
  void SetCellBudget(size_t Bytes);
  // The estimated fixed cost of the cell store at ACols x ARows with the column
  // definitions Defs (the grid's own when null); saturates at SIZE_MAX.
  size_t CellCost(int ACols, int ARows, const TColumns* Defs = nullptr) const;

  // Check-box cells.
  bool IsCheckBox(int ACol, int ARow) const;
  bool GetChecked(int ACol, int ARow) const;
  void SetChecked(int ACol, int ARow, bool Value);
  // What a screen reader hears of a cell: checked or unchecked for a check-box cell.
  vcl::TCellCheckState GetCellCheckState(int ACol, int ARow) const override;

  // The data file named by Columns()->DataFileName(). The grid is used from one thread;
  // LoadCells parses a large file on helper threads of its own (one per processor at
  // most), which only read the grid and write the rows of their part of the file, each
  // through a cell-store writer of its own, and joins them all before it attaches the
  // pictures, in file order, on the calling thread and returns. Rows, pictures, texts and
  // errors (which line fails, what the grid holds then) are those of reading the file
  // line by line on the calling thread. A load that runs out of memory, on any of its
  // threads, raises EOutOfMemory (reported as any other load error) and leaves what any
  // failed load leaves: a consistent grid, its row count as before the lines that were not
  // reached.
  // A picture beyond the platform's size limit, or one that would take the load's decoded
  // pictures past their budget (grid/private/DataFileParser.h), fails as an undecodable
  // picture does: its cell keeps an empty picture and the load stops with EInvalidGraphic.
  void LoadCells();
  // LoadCells all or nothing (an extension): the same load, which on success leaves what
  // LoadCells leaves, but one that fails leaves the grid as it was before the call (every
  // body cell's text, its pictures and other objects, its check-box states and the row
  // count) and then raises the same error, or in the designer reports it as LoadCells
  // does and returns 0. While it loads, the grid's body texts are kept aside in one copy
  // and its pictures are held out of their cells: it costs about as much memory again as
  // the texts take. Returns the number of the file's lines read into rows: every line
  // with AddRows on, else those up to the last row (0 for a missing or empty file).
  int64_t LoadCellsAllOrNothing();
  void SaveCells();
  void ClearCells();

  // Row editing.
  void InsertRow(int ARow);
  void DeleteRow(int ARow);

  // Cell objects.
  // Gives every body cell of the columns with an in-cell control its state; refused, as a
  // size is, when those cells would take the grid past its budget.
  void CreateControlObjects();
  void FreeControlObjects();
  void FreePictureObjects();
  void OnColumnsChange(vcl::TObject* Sender);

  // A left press and release on the same check-box cell toggles it, repaints and fires
  // OnCheckBoxClick.
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  // Space (without Ctrl or Alt) toggles the current check box as a click does, and is then
  // used up: it types nothing. With a selection of several cells or rows only the current
  // cell toggles.
  void KeyDown(uint16_t& Key, vcl::TShiftState Shift) override;

  // Painting steps (public so that tests and tools can paint single cells).
  void DrawCell(int ACol, int ARow, vcl::TRect ARect, vcl::TGridDrawState AState) override;
  bool DrawOrvikCell(int ACol, int ARow, vcl::TRect& ARect, vcl::TGridDrawState AState);
  void SetColors(int ACol, int ARow, vcl::TGridDrawState AState);
  void DrawObject(int ACol, int ARow, vcl::TRect& ARect);

  // The five check-box images.
  vcl::TBitmap* StandardCbOn() const { return FStandardCbOn.get(); }
  vcl::TBitmap* StandardCbOff() const { return FStandardCbOff.get(); }
  vcl::TBitmap* CheckMarkCbOn() const { return FCheckMarkCbOn.get(); }
  vcl::TBitmap* PlainCbOn() const { return FPlainCbOn.get(); }
  vcl::TBitmap* PlainCbOff() const { return FPlainCbOff.get(); }

protected:
  // Frees the check-box states and pictures of the cells that a lower count drops.
  void SizeChanging(int NewColCount, int NewRowCount) override;
  void SizeChanged(int OldColCount, int OldRowCount) override;
  // Refuses a size whose CellCost passes CellBudget.
  void CheckSize(int NewColCount, int NewRowCount) const override;
  // A shared check-box state is handed out as a state of the cell's own.
  vcl::TObject* HandOutObject(int ACol, int ARow, vcl::TObject* Stored) const override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  // The in-place editor never opens on a cell that carries an in-cell control (a check
  // box): its text is the " " of the convention, not the user's.
  bool CanEditShow() const override;
  // Nor does a paste change such a cell.
  bool CanEditCell(int ACol, int ARow) const override;
  // The editor aligns its text as the column's body text is aligned.
  vcl::TAlignment GetEditAlignment(int ACol, int ARow) const override;
  // Stores the fields of one data-file line (its Length bytes, without the line end) in
  // row ARow.
  void ParseLine(const char* Line, size_t Length, int ARow);
  // How LoadCells shares out a large file, for tests and measurements: a file of at least
  // ParallelFrom bytes is parsed on up to MaxThreads threads (0: one per processor that
  // the process may run on), each given BytesPerThread bytes at least (at least 1). The
  // defaults are 2 MiB, 256 KiB and 0.
  void SetLoadThreads(size_t ParallelFrom, size_t BytesPerThread, unsigned MaxThreads);

private:
  friend class TDataFileParser;
  // LoadCells after its ClearCells: reads the data file into the cells and returns the
  // number of its lines read into rows. Raises every error, running out of memory as
  // EOutOfMemory.
  int64_t ReadCells();
  // Toggles State, the check box of cell (ACol, ARow), repaints and fires OnCheckBoxClick.
  void ToggleCheckBox(int ACol, int ARow, TOrvikCheckBoxState* State);
  // Sets the check box State of cell (ACol, ARow) to Value: a shared state is replaced by
  // the other one, a cell's own state changes its flag.
  void PutChecked(int ACol, int ARow, TOrvikCheckBoxState* State, bool Value);
  // The check-box state of cell (ACol, ARow) as its slot holds it (maybe a shared one), or
  // null.
  TOrvikCheckBoxState* StoredState(int ACol, int ARow) const;
  // One of the two states that the grid's slots share.
  TOrvikCheckBoxState* SharedState(bool Checked) { return &FSharedStates[Checked ? 1 : 0]; }
  bool IsShared(const vcl::TObject* Object) const {
    return Object == &FSharedStates[0] || Object == &FSharedStates[1];
  }
  // Empties the slot of cell (ACol, ARow) and frees its object, unless it is shared.
  void FreeCellObject(int ACol, int ARow);
  // Frees the object of cell (ACol, ARow) when it is one of the kinds the destructor frees.
  void FreeOwnObject(int ACol, int ARow);
  // Frees every object for which Is holds, in every cell, fixed cells included.
  void FreeObjectsWhere(bool (*Is)(const vcl::TObject*));
  // Frees every object of row ARow (shared states are only taken out) and empties its texts.
  void EmptyRow(int ARow);
  // Raises the budget's error when ACols x ARows with Defs would pass the budget; when Held,
  // only if that costs more than the grid's cells at its present size hold already.
  void CheckCost(int ACols, int ARows, const TColumns* Defs, bool Held) const;
  // Gives one body cell of a column with an in-cell control its state: a cell without
  // text gets " ", and a check-box column puts a new check-box state (the column's
  // Checked) in the slot, freeing what was there.
  void CreateControlObject(TColumn* Column, int ACol, int ARow);
  // CreateControlObjects without the budget's check.
  void MakeControlObjects();

  std::unique_ptr<vcl::TBitmap> FStandardCbOn;
  std::unique_ptr<vcl::TBitmap> FStandardCbOff;
  std::unique_ptr<vcl::TBitmap> FCheckMarkCbOn;
  std::unique_ptr<vcl::TBitmap> FPlainCbOn;
  std::unique_ptr<vcl::TBitmap> FPlainCbOff;
  int32_t FDownCol = -1;
  int32_t FDownRow = -1;
  std::unique_ptr<TColumns> FColumns;
  TGetCellCanvasInfo FOnGetCellCanvasInfo;
  TCheckBoxClick FOnCheckBoxClick;
  // The data-file line parser and its buffers, kept from load to load.
  std::unique_ptr<TDataFileParser> FParser;
  TOrvikCheckBoxState FSharedStates[2];
  size_t FCellBudget;
  // The cell painting's buffers and ellipsis cuts, made by the first paint.
  std::unique_ptr<TCellPainter> FPainter;
};

// Painting routines of the unit.
void DrawAlignedText(vcl::TAlignment Alignment, vcl::TRect Rect, vcl::TCanvas* Canvas,
                     const std::string& Text, TClipStyle ClipStyle, TVAlignment VAlignment);
void DrawTitleBevels(vcl::TCanvas* Canvas, vcl::TRect& T, TColumn* C);
// The part of Text that DrawAlignedText can show in a rectangle Width pixels wide with room
// for Lines lines, so that a giant cell costs no more to paint than a full one. No
// character that shows is narrower than a pixel, so a line shows at most Width + 1 code
// points: on each of the first Lines lines the ones that its alignment brings into view
// (the first, the last, or those about its middle); a word-wrapped text keeps its first
// (Width + 3) * Lines code points (each wrapped line and its break), and a text under the
// ellipsis its first Width + 1 (more than fit, and all that the cut can keep). A text with
// nothing to cut comes back as it is; a cut one is built in Buffer.
std::string_view TextThatCanShow(std::string_view Text, int Width, int Lines,
                                 vcl::TAlignment Alignment, TClipStyle ClipStyle,
                                 std::string& Buffer);
// The bytes of Text that the ellipsis style keeps before its "..." in Avail pixels in the
// canvas's font, or -1 when the whole text fits: the code points up to the first one
// before which the kept part is at least Avail less the room of the "..." wide.
int EllipsisKeep(vcl::TCanvas* Canvas, const std::string& Text, int Avail);
// Width and height of a rectangle, counting both edges: Right - Left + 1, worked out in
// 64 bits and saturated to int (a rectangle that wide bevels turned inside out may span
// more than an int holds).
inline int RectSpan(int32_t From, int32_t To) {
  const int64_t Span = int64_t{To} - From + 1;
  return static_cast<int>(std::clamp<int64_t>(Span, INT32_MIN, INT32_MAX));
}
inline int RectWidth(const vcl::TRect& R) { return RectSpan(R.Left, R.Right); }
inline int RectHeight(const vcl::TRect& R) { return RectSpan(R.Top, R.Bottom); }

}  // namespace orvik
