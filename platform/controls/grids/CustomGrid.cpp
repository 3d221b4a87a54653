// TCustomGrid: counts, sizes, options, positions, selection and moves; the geometry
// snapshot the other grid files work from.

#include "platform/controls/Grids.h"

#include <QtCore/QObject>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform/controls/grids/private/GridPrivate.h"
#include "platform/controls/private/Accessibility.h"

namespace vcl {

namespace {

[[noreturn]] void IndexOutOfRange() { throw EInvalidGridOperation("Grid index out of range"); }

// Refuses a value beyond a limit of Grids.h: "Row count 2147483647 is beyond the grid's
// limit of 67108864".
void CheckLimit(const char* What, int Value, int Limit) {
  if (Value > Limit)
    throw EInvalidGridOperation(std::string(What) + " " + std::to_string(Value) +
                                " is beyond the grid's limit of " + std::to_string(Limit));
}

// The move of the item at From to To, the ones between shifting by one towards From:
// how columns, rows and row heights move, and where an index that stays with its item
// (the current cell, the anchor) lands.
struct TIndexMove {
  int From, To;

  template <class T>
  void Apply(std::vector<T>& Items) const {
    // Both indexes must be valid. Moving 0 to 2 turns A B C D into B C A D; moving 2 to 0 turns it
    // into C A B D.
    auto B = Items.begin();
    if (From < To) std::rotate(B + From, B + From + 1, B + To + 1);
    else std::rotate(B + To, B + From, B + From + 1);
  }

  // Must agree with Apply. For a move from 1 to 3, index 1 becomes 3, 2 becomes 1, 3 becomes 2,
  // and 0 and 4 stay.
  int Follow(int Index) const {
    if (Index == From) return To;
    if (From < To && Index > From && Index <= To) return Index - 1;
    if (From > To && Index >= To && Index < From) return Index + 1;
    return Index;
  }
};

}  // namespace

// ---- layout -------------------------------------------------------------------------

int TCustomGridPrivate::VLine() const {
  // Either option is enough to give the line its width, so the spacing is the same for fixed and
  // other columns even if just one kind shows lines.
  return G.FOptions.Contains(goFixedVertLine) || G.FOptions.Contains(goVertLine) ? G.FGridLineWidth
                                                                                 : 0;
}

int TCustomGridPrivate::HLine() const {
  return G.FOptions.Contains(goFixedHorzLine) || G.FOptions.Contains(goHorzLine) ? G.FGridLineWidth
                                                                                 : 0;
}

// The room left for cells beside a visible vertical bar, held at 0 when the control is narrower
// than the bar.
int TCustomGridPrivate::GridWidth() const {
  return std::max(0, G.ClientWidth() - (VShown ? BarExtent : 0));
}

int TCustomGridPrivate::GridHeight() const {
  return std::max(0, G.ClientHeight() - (HShown ? BarExtent : 0));
}

// Describes the grid as it is at this moment. Take a new one after changing counts, sizes, options
// or the top-left cell.
TGridLayout TCustomGridPrivate::Layout() const {
  TGridLayout L;
  L.ColCount = G.FColCount;
  L.RowCount = G.FRowCount;
  L.FixedCols = G.FFixedCols;
  L.FixedRows = G.FFixedRows;
  L.DefaultColWidth = G.FDefaultColWidth;
  L.DefaultRowHeight = G.FDefaultRowHeight;
  L.ColWidths = G.FColWidths;
  L.RowHeights = G.FRowHeights;
  L.VLine = VLine();
  L.HLine = HLine();
  L.TopLeft = G.FTopLeft;
  L.Width = GridWidth();
  L.Height = GridHeight();
  return L;
}

// ---- positions ------------------------------------------------------------------------

void TCustomGridPrivate::ClampPositions() {
  // std::clamp needs its low bound not above the high one, so the fixed count must already be
  // below the column count. With 5 columns and 1 fixed, column 7 becomes 4 and column 0 becomes 1.
  auto ClampCol = [&](int C) { return std::clamp(C, G.FFixedCols, G.FColCount - 1); };
  auto ClampRow = [&](int R) { return std::clamp(R, G.FFixedRows, G.FRowCount - 1); };
  G.FCurrent = {ClampCol(G.FCurrent.X), ClampRow(G.FCurrent.Y)};
  G.FAnchor = {ClampCol(G.FAnchor.X), ClampRow(G.FAnchor.Y)};
  G.FTopLeft = Layout().ClampTopLeft(G.FTopLeft);
}

// The closing step of a change in geometry. Visible bars narrow the area that the clamp works
// with, and the clamp may move the top-left cell that the bars reflect, hence the update on both
// sides of it. The editor is placed once the positions are final.
void TCustomGridPrivate::Changed() {
  UpdateScrollBars();
  ClampPositions();
  UpdateScrollBars();
  if (EditorShown) PlaceEditor();
  G.Invalidate();
}

// The callers must have checked the limits and brought the fixed counts below the new counts,
// because ClampPositions depends on that. Running out of memory, here or in the descendant's
// SizeChanged, is reported as EOutOfMemory.
void TCustomGridPrivate::ChangeSize(int NewColCount, int NewRowCount) {
  const int OldCols = G.FColCount, OldRows = G.FRowCount;
  if (NewColCount == OldCols && NewRowCount == OldRows) return;
  const auto NoMemory = [&] {
    return EOutOfMemory("Not enough memory to give the grid " + std::to_string(NewColCount) +
                        " columns and " + std::to_string(NewRowCount) + " rows");
  };
  // The size arrays get their room first, so that a failure there changes nothing.
  try {
    G.FColWidths.reserve(static_cast<size_t>(NewColCount));
    // An empty FRowHeights means that every row has the default height, so a grid with uniform
    // rows stores nothing per row.
    if (!G.FRowHeights.empty()) G.FRowHeights.reserve(static_cast<size_t>(NewRowCount));
  } catch (const std::bad_alloc&) {
    throw NoMemory();
  }
  // Done while the old counts still hold, so the editor's cell still exists when it closes.
  if (EditorShown && (EditCol >= NewColCount || EditRow >= NewRowCount)) HideEditor(false);
  const TGridCoord OldCurrent = G.FCurrent, OldAnchor = G.FAnchor, OldTopLeft = G.FTopLeft;
  const auto SetSize = [&](int Cols, int Rows) {
    G.FColCount = Cols;
    G.FRowCount = Rows;
    // Columns that remain keep their widths and new ones take the default. The room was reserved
    // above, so growing here allocates nothing.
    G.FColWidths.resize(static_cast<size_t>(Cols), G.FDefaultColWidth);
    if (!G.FRowHeights.empty())
      G.FRowHeights.resize(static_cast<size_t>(Rows), G.FDefaultRowHeight);
  };
  SetSize(NewColCount, NewRowCount);
  // Comes before SizeChanged, so the descendant finds the current cell, anchor and top-left cell
  // within the new size.
  ClampPositions();
  try {
    G.SizeChanged(OldCols, OldRows);
  } catch (const std::bad_alloc&) {
    // Back to the old size: the descendant frees what it put into the new cells, and the
    // cell store gives the new rows and columns up again, which needs no memory.
    try {
      // The same pair of calls with the sizes swapped. If growing from 10 to 1000 rows failed,
      // SizeChanging now announces 10 and SizeChanged below names 1000 as the old count.
      G.SizeChanging(OldCols, OldRows);
      SetSize(OldCols, OldRows);
      G.FCurrent = OldCurrent;
      G.FAnchor = OldAnchor;
      G.FTopLeft = OldTopLeft;
      G.SizeChanged(NewColCount, NewRowCount);
    } catch (...) {
      // The grid keeps whatever size it reached; the caller learns of the first failure.
    }
    Changed();
    throw NoMemory();
  }
  Changed();
}

void TCustomGridPrivate::ScrollInView(int ACol, int ARow) {
  const TGridLayout L = Layout();
  const TGridCoord TL = L.TopLeftShowing(ACol, ARow);
  // A cell that is already in view leaves the top-left cell alone and costs no update.
  if (!(TL == G.FTopLeft)) {
    G.FTopLeft = L.ClampTopLeft(TL);
    Changed();
  }
}

// Throws for a fixed cell or one outside the grid, and returns false with nothing changed when
// SelectCell refuses. Otherwise it closes the editor, moves, scrolls and may open the editor
// again, in that order.
bool TCustomGridPrivate::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  if (ACol < G.FFixedCols || ACol >= G.FColCount || ARow < G.FFixedRows || ARow >= G.FRowCount)
    IndexOutOfRange();
  if (!G.SelectCell(ACol, ARow)) return false;
  const bool Moving = ACol != G.FCurrent.X || ARow != G.FCurrent.Y;
  // Must come before FCurrent changes, while the current cell is still the one being edited.
  if (EditorShown && Moving) HideEditor(true);
  G.FCurrent = {ACol, ARow};
  // Without goRangeSelect the anchor goes along with every move, which keeps the selection at a
  // single cell.
  if (MoveAnchor || !G.FOptions.Contains(goRangeSelect)) G.FAnchor = G.FCurrent;
  if (Show) ScrollInView(ACol, ARow);
  // CanEditShow asks about FCurrent, so this has to follow the assignment; after the scroll, the
  // editor opens at the cell's final place.
  if (Moving && G.FOptions.Contains(goAlwaysShowEditor) && G.CanEditShow())
    ShowEditor(true, nullptr);
  G.Invalidate();
  if (Moving) GridCurrentCellMoved(&G);  // a screen reader follows the current cell
  return true;
}

// ---- TCustomGrid ----------------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner), FImpl(new TCustomGridPrivate(*this)) {
  // Unlike the row heights, the widths always have one entry per column, so SetColWidths can index
  // them directly.
  FColWidths.assign(static_cast<size_t>(FColCount), FDefaultColWidth);
  SetColor(clWindow);
  SetTabStop(true);
}

TCustomGrid::~TCustomGrid() {
  // The helpers are taken down here, while the grid they work for still exists.
  delete FImpl->WheelFilter;
  FImpl->DestroyEditor();
  FImpl->DestroyScrollBars();
}

// Values below 1 become 1, while values above the limit throw. All checks come before the first
// change.
void TCustomGrid::SetColCount(int Value) {
  if (Value < 1) Value = 1;
  CheckLimit("Column count", Value, MaxGridColCount);
  if (Value == FColCount) return;
  CheckSize(Value, FRowCount);
  // The descendant hears of a shrink while the old counts still stand.
  if (Value < FColCount) SizeChanging(Value, FRowCount);
  // Keeps at least one column that is not fixed: with 2 fixed columns, a count of 2 lowers the
  // fixed ones to 1.
  if (Value <= FFixedCols) FFixedCols = Value - 1;
  FImpl->ChangeSize(Value, FRowCount);
}

// Works as SetColCount does, with the rows in place of the columns.
void TCustomGrid::SetRowCount(int Value) {
  if (Value < 1) Value = 1;
  CheckLimit("Row count", Value, MaxGridRowCount);
  if (Value == FRowCount) return;
  CheckSize(FColCount, Value);
  if (Value < FRowCount) SizeChanging(FColCount, Value);
  if (Value <= FFixedRows) FFixedRows = Value - 1;
  FImpl->ChangeSize(FColCount, Value);
}

// Moves the current cell and the left column to the first column that is not fixed and shrinks the
// selection to that cell; the current row is kept.
void TCustomGrid::SetFixedCols(int Value) {
  if (Value < 0) IndexOutOfRange();
  if (Value >= FColCount)
    throw EInvalidGridOperation("Fixed column count must be less than column count");
  if (Value == FFixedCols) return;
  if (FImpl->EditorShown) FImpl->HideEditor(true);
  FFixedCols = Value;
  FTopLeft.X = Value;
  FCurrent.X = Value;
  FAnchor = FCurrent;
  FImpl->Changed();
}

// The counterpart of SetFixedCols: the current column is kept, and the row goes to the first one
// that is not fixed.
void TCustomGrid::SetFixedRows(int Value) {
  if (Value < 0) IndexOutOfRange();
  if (Value >= FRowCount)
    throw EInvalidGridOperation("Fixed row count must be less than row count");
  if (Value == FFixedRows) return;
  if (FImpl->EditorShown) FImpl->HideEditor(true);
  FFixedRows = Value;
  FTopLeft.Y = Value;
  FCurrent.Y = Value;
  FAnchor = FCurrent;
  FImpl->Changed();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
  Value = std::max(0, Value);
  CheckLimit("Default column width", Value, MaxGridCellSize);
  // The same default still has work to do if some column has a width of its own, since setting the
  // default overrides them all.
  if (Value == FDefaultColWidth &&
      std::all_of(FColWidths.begin(), FColWidths.end(), [&](int W) { return W == Value; }))
    return;
  FDefaultColWidth = Value;
  FColWidths.assign(static_cast<size_t>(FColCount), Value);
  FImpl->Changed();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  Value = std::max(0, Value);
  CheckLimit("Default row height", Value, MaxGridCellSize);
  if (Value == FDefaultRowHeight && FRowHeights.empty()) return;
  FDefaultRowHeight = Value;
  // Dropping the array returns every row to the default height, and shrink_to_fit asks for its
  // memory back.
  FRowHeights.clear();
  FRowHeights.shrink_to_fit();
  FImpl->Changed();
}

// An index outside the grid reads as the default width, whereas SetColWidths throws for it.
int TCustomGrid::ColWidths(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FColWidths.size())) return FDefaultColWidth;
  return FColWidths[static_cast<size_t>(Index)];
}

void TCustomGrid::SetColWidths(int Index, int Value) {
  if (Index < 0 || Index >= FColCount) IndexOutOfRange();
  Value = std::max(0, Value);
  CheckLimit("Column width", Value, MaxGridCellSize);
  if (FColWidths[static_cast<size_t>(Index)] == Value) return;
  FColWidths[static_cast<size_t>(Index)] = Value;
  FImpl->Changed();
}

int TCustomGrid::RowHeights(int Index) const {
  if (FRowHeights.empty() || Index < 0 || Index >= static_cast<int>(FRowHeights.size()))
    return FDefaultRowHeight;
  return FRowHeights[static_cast<size_t>(Index)];
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (Index < 0 || Index >= FRowCount) IndexOutOfRange();
  Value = std::max(0, Value);
  CheckLimit("Row height", Value, MaxGridCellSize);
  // Comes before the array is made, so giving a row the height it already has costs no memory.
  if (RowHeights(Index) == Value) return;
  // The first differing height needs an entry for every row. If memory runs out, the array is left
  // empty and all rows keep the default height.
  if (FRowHeights.empty()) {
    try {
      FRowHeights.assign(static_cast<size_t>(FRowCount), FDefaultRowHeight);
    } catch (const std::bad_alloc&) {
      FRowHeights.clear();
      throw EOutOfMemory("Not enough memory for the heights of " + std::to_string(FRowCount) +
                         " rows");
    }
  }
  FRowHeights[static_cast<size_t>(Index)] = Value;
  FImpl->Changed();
}

// Moves the heights alone: the current cell and anchor stay where they are and RowMoved is not
// called, unlike in MoveRow.
void TCustomGrid::MoveRowHeights(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || FromIndex >= FRowCount || ToIndex < 0 || ToIndex >= FRowCount)
    IndexOutOfRange();
  if (FromIndex == ToIndex || FRowHeights.empty()) return;
  auto B = FRowHeights.begin();
  const int Lo = std::min(FromIndex, ToIndex), Hi = std::max(FromIndex, ToIndex);
  // A run of equal heights is the same after the rotation.
  if (std::all_of(B + Lo, B + Hi + 1, [&](int32_t H) { return H == B[Lo]; })) return;
  TIndexMove{FromIndex, ToIndex}.Apply(FRowHeights);
  FImpl->Changed();
}

void TCustomGrid::SetGridLineWidth(int Value) {
  Value = std::max(0, Value);
  CheckLimit("Grid line width", Value, MaxGridCellSize);
  if (Value == FGridLineWidth) return;
  FGridLineWidth = Value;
  FImpl->Changed();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions) return;
  // Row selection rules out editing, as CanEditCell also has it, so the always-shown editor gives
  // way.
  if (Value.Contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
  FOptions = Value;
  if (!FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
  if (FImpl->EditorShown && (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect)))
    FImpl->HideEditor(true);
  FImpl->Changed();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FFixedColor) return;
  FFixedColor = Value;
  // A colour changes no geometry, so a repaint is enough and Changed is not needed.
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  FImpl->Changed();
}

// MoveCurrent does the range check and asks SelectCell; if that refuses, the column simply stays
// as it was.
void TCustomGrid::SetCol(int Value) {
  if (Value == FCurrent.X) return;
  FImpl->MoveCurrent(Value, FCurrent.Y, true, true);
}

void TCustomGrid::SetRow(int Value) {
  if (Value == FCurrent.Y) return;
  FImpl->MoveCurrent(FCurrent.X, Value, true, true);
}

// The anchor and the current cell are opposite corners in either order, and all edges are
// inclusive. Anchor (4, 6) with current (2, 3) gives left 2, top 3, right 4, bottom 6. With
// goRowSelect the columns widen to all that are not fixed.
TGridRect TCustomGrid::Selection() const {
  TGridRect R{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
              std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
  if (FOptions.Contains(goRowSelect)) {
    R.Left = FFixedCols;
    R.Right = FColCount - 1;
  }
  return R;
}

void TCustomGrid::SetSelection(TGridRect Value) {
  auto InCols = [&](int C) { return C >= FFixedCols && C < FColCount; };
  auto InRows = [&](int R) { return R >= FFixedRows && R < FRowCount; };
  // All four edges are checked before the editor closes or a position changes.
  if (!InCols(Value.Left) || !InCols(Value.Right) || !InRows(Value.Top) || !InRows(Value.Bottom))
    IndexOutOfRange();
  if (FImpl->EditorShown) FImpl->HideEditor(true);
  FAnchor = {Value.Left, Value.Top};
  FCurrent = {Value.Right, Value.Bottom};
  FImpl->ScrollInView(FCurrent.X, FCurrent.Y);
  // ScrollInView repaints only if it scrolls, so the new selection needs its own repaint.
  Invalidate();
}

void TCustomGrid::SetTopRow(int Value) {
  // Out-of-range values are pulled in rather than refused. This relies on MaxTopRow not falling
  // below FFixedRows.
  Value = std::clamp(Value, FFixedRows, FImpl->Layout().MaxTopRow());
  if (Value == FTopLeft.Y) return;
  FTopLeft.Y = Value;
  FImpl->Changed();
}

void TCustomGrid::SetLeftCol(int Value) {
  Value = std::clamp(Value, FFixedCols, FImpl->Layout().MaxLeftCol());
  if (Value == FTopLeft.X) return;
  FTopLeft.X = Value;
  FImpl->Changed();
}

// Counts the scrollable columns that fit in full: left column 3 and last full column 7 give 5. The
// lower bound of 0 covers a first column that is itself cut off.
int TCustomGrid::VisibleColCount() const {
  return std::max(0, FImpl->Layout().LastFullCol() - FTopLeft.X + 1);
}

int TCustomGrid::VisibleRowCount() const {
  return std::max(0, FImpl->Layout().LastFullRow() - FTopLeft.Y + 1);
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  const TGridCoord C = MouseCoord(X, Y);
  ACol = C.X;
  ARow = C.Y;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const { return FImpl->Layout().MouseCoord(X, Y); }

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
  return FImpl->Layout().CellRect(ACol, ARow);
}

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || FromIndex >= FColCount || ToIndex < 0 || ToIndex >= FColCount)
    IndexOutOfRange();
  if (FromIndex == ToIndex) return;
  // The editor closes before any index shifts, while its cell still has its old number.
  if (FImpl->EditorShown) FImpl->HideEditor(true);
  const TIndexMove Move{FromIndex, ToIndex};
  Move.Apply(FColWidths);
  // The current cell and the anchor stay with their column.
  FCurrent.X = Move.Follow(FCurrent.X);
  FAnchor.X = Move.Follow(FAnchor.X);
  // Following can carry the current cell into the fixed columns: with 1 fixed column, moving
  // column 1 to 0 takes current column 1 to 0, and the clamp puts it back to 1.
  FImpl->ClampPositions();
  // Called with widths and positions already in place, and before Changed, so that the descendant
  // has moved its own data by the time the grid is updated.
  ColumnMoved(FromIndex, ToIndex);
  FImpl->Changed();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || FromIndex >= FRowCount || ToIndex < 0 || ToIndex >= FRowCount)
    IndexOutOfRange();
  if (FromIndex == ToIndex) return;
  if (FImpl->EditorShown) FImpl->HideEditor(true);
  const TIndexMove Move{FromIndex, ToIndex};
  // With no array all rows are equally high, so there is nothing to move.
  if (!FRowHeights.empty()) Move.Apply(FRowHeights);
  // The current cell and the anchor stay with their row.
  FCurrent.Y = Move.Follow(FCurrent.Y);
  FAnchor.Y = Move.Follow(FAnchor.Y);
  FImpl->ClampPositions();
  RowMoved(FromIndex, ToIndex);
  FImpl->Changed();
}

void TCustomGrid::SizeChanging(int /*NewColCount*/, int /*NewRowCount*/) {}

// A descendant that stores cells fits them to the new counts here; a std::bad_alloc thrown from it
// makes ChangeSize go back to the old size.
void TCustomGrid::SizeChanged(int /*OldColCount*/, int /*OldRowCount*/) {}
void TCustomGrid::ColumnMoved(int /*FromIndex*/, int /*ToIndex*/) {}
void TCustomGrid::RowMoved(int /*FromIndex*/, int /*ToIndex*/) {}
// An override that returns false stops MoveCurrent before anything changes.
bool TCustomGrid::SelectCell(int /*ACol*/, int /*ARow*/) { return true; }
std::string TCustomGrid::GetEditText(int /*ACol*/, int /*ARow*/) { return {}; }
void TCustomGrid::SetEditText(int /*ACol*/, int /*ARow*/, const std::string& /*Value*/) {}

bool TCustomGrid::CanEditShow() const { return CanEditCell(FCurrent.X, FCurrent.Y); }

bool TCustomGrid::CanEditCell(int /*ACol*/, int /*ARow*/) const {
  return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect);
}

TAlignment TCustomGrid::GetEditAlignment(int /*ACol*/, int /*ARow*/) const { return taLeftJustify; }

}  // namespace vcl
