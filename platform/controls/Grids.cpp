// TCustomGrid: counts, sizes, options, layout, scrolling positions and selection.

#include "platform/controls/Grids.h"

#include <algorithm>
#include <climits>

#include "platform/controls/GridsImpl.h"

namespace vcl {

namespace {

// Holds a grid's counts, sizes, options and positions, and converts between cell indexes and
// client pixels. The setters that alter the layout check or clamp their argument, store it and
// finish in Impl::Changed, which refreshes the scroll bars, pulls the positions back into range
// and repaints. SetCol and SetRow go through Impl::MoveCurrent, which asks SelectCell first and
// then scrolls the cell into view. An empty FRowHeights stands for default heights throughout,
// which lets several row helpers multiply instead of walking the rows. Descendants follow changes
// through the virtual hooks near the end.
[[noreturn]] void IndexOutOfRange() {
  throw EInvalidGridOperation("Grid index out of range");
}

}  // namespace

// ---- layout helpers -------------------------------------------------------------------

int TCustomGrid::Impl::VLine(const TCustomGrid& G) {
  // Either option reserves the line's width beside fixed and body columns alike, so the width sums
  // need only one line value.
  return G.FOptions.Contains(goFixedVertLine) || G.FOptions.Contains(goVertLine)
             ? G.FGridLineWidth
             : 0;
}

int TCustomGrid::Impl::HLine(const TCustomGrid& G) {
  return G.FOptions.Contains(goFixedHorzLine) || G.FOptions.Contains(goHorzLine)
             ? G.FGridLineWidth
             : 0;
}

int TCustomGrid::Impl::GridWidth(const TCustomGrid& G) {
  const Impl& I = *G.FImpl;
  // The vertical bar takes its width from the client area only while it is shown, so the result
  // depends on the current bar state. The max keeps a window narrower than the bar from giving a
  // negative width.
  return std::max(0, G.ClientWidth() - (I.VShown ? I.BarExtent : 0));
}

int TCustomGrid::Impl::GridHeight(const TCustomGrid& G) {
  const Impl& I = *G.FImpl;
  return std::max(0, G.ClientHeight() - (I.HShown ? I.BarExtent : 0));
}

int TCustomGrid::Impl::FixedWidth(const TCustomGrid& G) {
  const int L = VLine(G);
  int W = 0;
  for (int C = 0; C < G.FFixedCols; ++C) W += G.ColWidths(C) + L;
  return W;
}

int TCustomGrid::Impl::FixedHeight(const TCustomGrid& G) {
  const int L = HLine(G);
  // With no per-row heights stored every fixed row has the same step, so a product replaces the
  // loop.
  if (G.FRowHeights.empty()) return G.FFixedRows * (G.FDefaultRowHeight + L);
  int H = 0;
  for (int R = 0; R < G.FFixedRows; ++R) H += G.RowHeights(R) + L;
  return H;
}

// Returns the left edge of a column, or INT_MIN when the index is outside the grid, the column is
// scrolled off to the left, or it starts at or past the right limit. With the default sizes and
// LeftCol 1, column 2 starts at 65 + 65 = 130.
int TCustomGrid::Impl::ColX(const TCustomGrid& G, int ACol) {
  if (ACol < 0 || ACol >= G.FColCount) return INT_MIN;
  const int L = VLine(G);
  int X = 0;
  if (ACol < G.FFixedCols) {
    for (int C = 0; C < ACol; ++C) X += G.ColWidths(C) + L;
    return X;
  }
  if (ACol < G.FTopLeft.X) return INT_MIN;
  X = FixedWidth(G);
  const int Limit = GridWidth(G);
  for (int C = G.FTopLeft.X; C < ACol; ++C) {
    X += G.ColWidths(C) + L;
    // Stopping here bounds the walk by the visible columns, however far away ACol is, and keeps
    // the sum from growing past the window.
    if (X >= Limit) return INT_MIN;
  }
  return X < Limit ? X : INT_MIN;
}

int TCustomGrid::Impl::RowY(const TCustomGrid& G, int ARow) {
  if (ARow < 0 || ARow >= G.FRowCount) return INT_MIN;
  const int L = HLine(G);
  if (ARow < G.FFixedRows) {
    if (G.FRowHeights.empty()) return ARow * (G.FDefaultRowHeight + L);
    int Y = 0;
    for (int R = 0; R < ARow; ++R) Y += G.RowHeights(R) + L;
    return Y;
  }
  if (ARow < G.FTopLeft.Y) return INT_MIN;
  const int Limit = GridHeight(G);
  int Y = FixedHeight(G);
  if (G.FRowHeights.empty()) {
    // The product is formed in 64 bits because a distant row can exceed int: 3,000,000 rows of
    // 1,000 pixels give 3,000,000,000. The cast back happens only once the value is known to be
    // below Limit.
    const int64_t At = Y + int64_t{ARow - G.FTopLeft.Y} * (G.FDefaultRowHeight + L);
    return At < Limit ? static_cast<int>(At) : INT_MIN;
  }
  for (int R = G.FTopLeft.Y; R < ARow; ++R) {
    Y += G.RowHeights(R) + L;
    if (Y >= Limit) return INT_MIN;
  }
  return Y < Limit ? Y : INT_MIN;
}

// Finds the smallest top row from which every row to the end still fits, by adding heights upwards
// from the last row. With 95 pixels available and 5 rows of 24 + 1, the sums are 25, 50, 75 and
// 100, so rows 4, 3 and 2 fit and the result is 2. If even the last row is too tall, the last row
// is the answer.
int TCustomGrid::Impl::MaxTopRow(const TCustomGrid& G) {
  const int Avail = GridHeight(G) - FixedHeight(G);
  const int L = HLine(G);
  int Result = G.FRowCount - 1;
  int H = 0;
  for (int R = G.FRowCount - 1; R >= G.FFixedRows; --R) {
    H += G.RowHeights(R) + L;
    if (H > Avail) break;
    Result = R;
  }
  return std::max(Result, G.FFixedRows);
}

int TCustomGrid::Impl::MaxLeftCol(const TCustomGrid& G) {
  const int Avail = GridWidth(G) - FixedWidth(G);
  const int L = VLine(G);
  int Result = G.FColCount - 1;
  int W = 0;
  for (int C = G.FColCount - 1; C >= G.FFixedCols; --C) {
    W += G.ColWidths(C) + L;
    if (W > Avail) break;
    Result = C;
  }
  return std::max(Result, G.FFixedCols);
}

// Returns the last column that shows whole, starting at LeftCol. The column's own width is tested
// before its line is added, so a line cut off by the edge does not count against it. When not even
// LeftCol fits, the result is LeftCol - 1, which VisibleColCount turns into 0.
int TCustomGrid::Impl::LastFullCol(const TCustomGrid& G) {
  const int Limit = GridWidth(G);
  const int L = VLine(G);
  int X = FixedWidth(G);
  int C = G.FTopLeft.X;
  for (; C < G.FColCount; ++C) {
    X += G.ColWidths(C);
    if (X > Limit) break;
    X += L;
  }
  return C - 1;
}

int TCustomGrid::Impl::LastFullRow(const TCustomGrid& G) {
  const int Limit = GridHeight(G);
  const int L = HLine(G);
  int Y = FixedHeight(G);
  int R = G.FTopLeft.Y;
  if (G.FRowHeights.empty()) {
    const int Step = G.FDefaultRowHeight + L;
    // Adding L lets the last row go without its line. With Limit 124, one fixed row of 25 and Step
    // 25, Room is 100 and four rows fit; without L it would be 99 and only three would.
    const int Room = Limit - Y + L;  // the last row's line may fall outside
    // A zero Step means rows that take no space, so all of them count as fitting and the division
    // by zero is avoided.
    const int64_t Fit = Step > 0 ? std::max(0, Room) / Step : int64_t{G.FRowCount};
    return static_cast<int>(std::min<int64_t>(R + Fit, G.FRowCount) - 1);
  }
  for (; R < G.FRowCount; ++R) {
    Y += G.RowHeights(R);
    if (Y > Limit) break;
    Y += L;
  }
  return R - 1;
}

void TCustomGrid::Impl::ClampPositions(TCustomGrid& G) {
  // std::clamp requires its lower bound not to exceed the upper one. That holds because the
  // setters keep FFixedCols below FColCount and FFixedRows below FRowCount; code that changes a
  // count must keep this true before calling here.
  auto ClampCol = [&](int C) { return std::clamp(C, G.FFixedCols, G.FColCount - 1); };
  auto ClampRow = [&](int R) { return std::clamp(R, G.FFixedRows, G.FRowCount - 1); };
  G.FCurrent = {ClampCol(G.FCurrent.X), ClampRow(G.FCurrent.Y)};
  G.FAnchor = {ClampCol(G.FAnchor.X), ClampRow(G.FAnchor.Y)};
  // The scroll position has a tighter upper bound than the cells: it stops where the last column
  // and row come into view, so no needless blank space is left after them.
  G.FTopLeft = {std::clamp(G.FTopLeft.X, G.FFixedCols, MaxLeftCol(G)),
                std::clamp(G.FTopLeft.Y, G.FFixedRows, MaxTopRow(G))};
}

void TCustomGrid::Impl::Changed(TCustomGrid& G) {
  // ClampPositions measures with GridWidth and GridHeight, which depend on the bars shown, so the
  // bars are updated first. Clamping may then move the top-left cell, hence the second update.
  UpdateScrollBars(G);
  ClampPositions(G);
  UpdateScrollBars(G);
  if (G.FImpl->EditorShown) PlaceEditor(G);
  G.Invalidate();
}

// Puts new counts into effect. The caller has already lowered the fixed counts where needed, since
// ClampPositions relies on them being below the new counts.
void TCustomGrid::Impl::ChangeSize(TCustomGrid& G, int NewColCount, int NewRowCount) {
  const int OldCols = G.FColCount, OldRows = G.FRowCount;
  if (NewColCount == OldCols && NewRowCount == OldRows) return;
  Impl& I = *G.FImpl;
  // An editor on a cell that is about to disappear is closed while the old counts still hold. An
  // editor on a surviving cell stays open and is placed again by Changed.
  if (I.EditorShown && (I.EditCol >= NewColCount || I.EditRow >= NewRowCount))
    HideEditor(G, false);
  G.FColCount = NewColCount;
  G.FRowCount = NewRowCount;
  // Remaining columns keep their widths and added ones get the default. FRowHeights is resized
  // only if it is in use, as filling an empty one would end the default-height shortcut.
  G.FColWidths.resize(static_cast<size_t>(NewColCount), G.FDefaultColWidth);
  if (!G.FRowHeights.empty())
    G.FRowHeights.resize(static_cast<size_t>(NewRowCount), G.FDefaultRowHeight);
  // Clamped before SizeChanged so that an override already sees a current cell and scroll position
  // inside the new counts. Changed runs afterwards and covers whatever the override altered.
  ClampPositions(G);
  G.SizeChanged(OldCols, OldRows);
  Changed(G);
}

// Scrolls as little as needed to show a cell whole. A cell before the top-left one becomes the
// first shown; a cell past the last whole one becomes the last. Fixed rows and columns never cause
// scrolling, and a direction with no room for body cells is left alone.
void TCustomGrid::Impl::ScrollInView(TCustomGrid& G, int ACol, int ARow) {
  const int AvailH = GridHeight(G) - FixedHeight(G);
  const int AvailW = GridWidth(G) - FixedWidth(G);
  TGridCoord TL = G.FTopLeft;
  if (ARow >= G.FFixedRows && AvailH > 0) {
    if (ARow < TL.Y) {
      TL.Y = ARow;
    } else if (ARow > LastFullRow(G)) {
      // The row becomes the last wholly visible one.
      const int L = HLine(G);
      int H = G.RowHeights(ARow);
      int Top = ARow;
      // Walks upwards, taking in earlier rows while they fit together with ARow. With 95 pixels
      // and rows of 24 + 1, row 4 gives 24, then 49 and 74; 99 is too much, so row 2 becomes the
      // top row. A row taller than the space is itself put at the top.
      while (Top > G.FFixedRows) {
        const int Next = H + L + G.RowHeights(Top - 1);
        if (Next > AvailH) break;
        H = Next;
        --Top;
      }
      TL.Y = Top;
    }
  }
  if (ACol >= G.FFixedCols && AvailW > 0) {
    if (ACol < TL.X) {
      TL.X = ACol;
    } else if (ACol > LastFullCol(G)) {
      const int L = VLine(G);
      int W = G.ColWidths(ACol);
      int Left = ACol;
      while (Left > G.FFixedCols) {
        const int Next = W + L + G.ColWidths(Left - 1);
        if (Next > AvailW) break;
        W = Next;
        --Left;
      }
      TL.X = Left;
    }
  }
  if (!(TL == G.FTopLeft)) {
    G.FTopLeft = {std::clamp(TL.X, G.FFixedCols, MaxLeftCol(G)),
                  std::clamp(TL.Y, G.FFixedRows, MaxTopRow(G))};
    Changed(G);
  }
}

// Makes a body cell current and returns false, with nothing changed, when SelectCell refuses it.
// An index in the fixed area or outside the grid throws before SelectCell is asked.
bool TCustomGrid::Impl::MoveCurrent(TCustomGrid& G, int ACol, int ARow, bool MoveAnchor,
                                    bool Show) {
  if (ACol < G.FFixedCols || ACol >= G.FColCount || ARow < G.FFixedRows ||
      ARow >= G.FRowCount)
    IndexOutOfRange();
  if (!G.SelectCell(ACol, ARow)) return false;
  Impl& I = *G.FImpl;
  const bool Moving = ACol != G.FCurrent.X || ARow != G.FCurrent.Y;
  // The editor is closed while FCurrent still names the cell being left.
  if (I.EditorShown && Moving) HideEditor(G, true);
  G.FCurrent = {ACol, ARow};
  // Without goRangeSelect the anchor follows the current cell even if the caller wanted it kept,
  // so the selection cannot span several cells through this path.
  if (MoveAnchor || !G.FOptions.Contains(goRangeSelect)) G.FAnchor = G.FCurrent;
  if (Show) ScrollInView(G, ACol, ARow);
  if (Moving && G.FOptions.Contains(goAlwaysShowEditor) && G.CanEditShow())
    ShowEditor(G, true, nullptr);
  G.Invalidate();
  return true;
}

// ---- TCustomGrid ----------------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner), FImpl(new Impl) {
  // FColWidths must hold one entry per column from the start, because SetColWidths indexes it
  // directly. FRowHeights stays empty, meaning default heights.
  FColWidths.assign(static_cast<size_t>(FColCount), FDefaultColWidth);
  SetColor(clWindow);
  SetTabStop(true);
}

// The body runs before the members are destroyed, so FImpl and the grid's fields are still usable
// in DestroyWidgets.
TCustomGrid::~TCustomGrid() { Impl::DestroyWidgets(*this); }

void TCustomGrid::SetColCount(int Value) {
  if (Value < 1) Value = 1;
  if (Value == FColCount) return;
  // Called only when columns are dropped, and before any field changes, so an override can still
  // reach the old cells and an exception from it leaves the counts as they were.
  if (Value < FColCount) SizeChanging(Value, FRowCount);
  // Keeps at least one body column: lowering the count to 3 with 3 fixed columns leaves 2 fixed,
  // and a count of 1 leaves none.
  if (Value <= FFixedCols) FFixedCols = Value - 1;
  Impl::ChangeSize(*this, Value, FRowCount);
}

void TCustomGrid::SetRowCount(int Value) {
  if (Value < 1) Value = 1;
  if (Value == FRowCount) return;
  if (Value < FRowCount) SizeChanging(FColCount, Value);
  if (Value <= FFixedRows) FFixedRows = Value - 1;
  Impl::ChangeSize(*this, FColCount, Value);
}

void TCustomGrid::SetFixedCols(int Value) {
  if (Value < 0) IndexOutOfRange();
  if (Value >= FColCount)
    throw EInvalidGridOperation("Fixed column count must be less than column count");
  if (Value == FFixedCols) return;
  if (FImpl->EditorShown) Impl::HideEditor(*this, true);
  FFixedCols = Value;
  FTopLeft.X = Value;
  // The old column may now be fixed, so the current cell moves to the first body column. Its row
  // stays, and the anchor joins it, which reduces the selection to one cell.
  FCurrent.X = Value;
  FAnchor = FCurrent;
  Impl::Changed(*this);
}

void TCustomGrid::SetFixedRows(int Value) {
  if (Value < 0) IndexOutOfRange();
  if (Value >= FRowCount)
    throw EInvalidGridOperation("Fixed row count must be less than row count");
  if (Value == FFixedRows) return;
  if (FImpl->EditorShown) Impl::HideEditor(*this, true);
  FFixedRows = Value;
  FTopLeft.Y = Value;
  FCurrent.Y = Value;
  FAnchor = FCurrent;
  Impl::Changed(*this);
}

void TCustomGrid::SetDefaultColWidth(int Value) {
  Value = std::max(0, Value);
  // An equal default is not enough to return early: single columns may have been given other
  // widths, and setting the default resets those too.
  if (Value == FDefaultColWidth &&
      std::all_of(FColWidths.begin(), FColWidths.end(), [&](int W) { return W == Value; }))
    return;
  FDefaultColWidth = Value;
  FColWidths.assign(static_cast<size_t>(FColCount), Value);
  Impl::Changed(*this);
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  Value = std::max(0, Value);
  if (Value == FDefaultRowHeight && FRowHeights.empty()) return;
  FDefaultRowHeight = Value;
  // Dropping the per-row heights returns all rows to the default and brings back the row
  // arithmetic by multiplication.
  FRowHeights.clear();
  FRowHeights.shrink_to_fit();
  Impl::Changed(*this);
}

int TCustomGrid::ColWidths(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FColWidths.size())) return FDefaultColWidth;
  return FColWidths[static_cast<size_t>(Index)];
}

void TCustomGrid::SetColWidths(int Index, int Value) {
  if (Index < 0 || Index >= FColCount) IndexOutOfRange();
  Value = std::max(0, Value);
  if (FColWidths[static_cast<size_t>(Index)] == Value) return;
  FColWidths[static_cast<size_t>(Index)] = Value;
  Impl::Changed(*this);
}

int TCustomGrid::RowHeights(int Index) const {
  if (FRowHeights.empty() || Index < 0 || Index >= static_cast<int>(FRowHeights.size()))
    return FDefaultRowHeight;
  return FRowHeights[static_cast<size_t>(Index)];
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (Index < 0 || Index >= FRowCount) IndexOutOfRange();
  Value = std::max(0, Value);
  // Tested before the vector is filled, so giving a row the default height it already has does not
  // create per-row storage.
  if (RowHeights(Index) == Value) return;
  if (FRowHeights.empty())
    FRowHeights.assign(static_cast<size_t>(FRowCount), FDefaultRowHeight);
  FRowHeights[static_cast<size_t>(Index)] = Value;
  Impl::Changed(*this);
}

void TCustomGrid::MoveRowHeights(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || FromIndex >= FRowCount || ToIndex < 0 || ToIndex >= FRowCount)
    IndexOutOfRange();
  if (FromIndex == ToIndex || FRowHeights.empty()) return;
  auto B = FRowHeights.begin();
  const int Lo = std::min(FromIndex, ToIndex), Hi = std::max(FromIndex, ToIndex);
  // A run of equal heights is the same after the rotation.
  if (std::all_of(B + Lo, B + Hi + 1, [&](int32_t H) { return H == B[Lo]; })) return;
  if (FromIndex < ToIndex)
    std::rotate(B + FromIndex, B + FromIndex + 1, B + ToIndex + 1);
  else
    std::rotate(B + ToIndex, B + FromIndex, B + FromIndex + 1);
  Impl::Changed(*this);
}

void TCustomGrid::SetGridLineWidth(int Value) {
  Value = std::max(0, Value);
  if (Value == FGridLineWidth) return;
  FGridLineWidth = Value;
  Impl::Changed(*this);
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions) return;
  // Row selection rules out the editor, so the option to keep it always open is removed before the
  // set is stored; Options() then reads back without it.
  if (Value.Contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
  FOptions = Value;
  if (!FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
  if (FImpl->EditorShown && (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect)))
    Impl::HideEditor(*this, true);
  Impl::Changed(*this);
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FFixedColor) return;
  FFixedColor = Value;
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  Impl::Changed(*this);
}

void TCustomGrid::SetCol(int Value) {
  // Setting the column already current does nothing at all: SelectCell is not asked and a selected
  // range stays as it is.
  if (Value == FCurrent.X) return;
  Impl::MoveCurrent(*this, Value, FCurrent.Y, true, true);
}

void TCustomGrid::SetRow(int Value) {
  if (Value == FCurrent.Y) return;
  Impl::MoveCurrent(*this, FCurrent.X, Value, true, true);
}

TGridRect TCustomGrid::Selection() const {
  TGridRect R{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
              std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
  // The widening to whole rows happens on reading only. FAnchor and FCurrent keep their real
  // columns, so the narrower range returns when goRowSelect is switched off.
  if (FOptions.Contains(goRowSelect)) {
    R.Left = FFixedCols;
    R.Right = FColCount - 1;
  }
  return R;
}

void TCustomGrid::SetSelection(TGridRect Value) {
  auto InCols = [&](int C) { return C >= FFixedCols && C < FColCount; };
  auto InRows = [&](int R) { return R >= FFixedRows && R < FRowCount; };
  if (!InCols(Value.Left) || !InCols(Value.Right) || !InRows(Value.Top) ||
      !InRows(Value.Bottom))
    IndexOutOfRange();
  if (FImpl->EditorShown) Impl::HideEditor(*this, true);
  // The corners are stored as given, without sorting; Selection() puts them in order when read.
  FAnchor = {Value.Left, Value.Top};
  FCurrent = {Value.Right, Value.Bottom};
  Impl::ScrollInView(*this, FCurrent.X, FCurrent.Y);
  // ScrollInView repaints only when it moves the top-left cell, so the changed selection needs its
  // own repaint.
  Invalidate();
}

void TCustomGrid::SetTopRow(int Value) {
  // Any value is accepted and brought into range, unlike SetRow, which throws for a row outside
  // the body.
  Value = std::clamp(Value, FFixedRows, Impl::MaxTopRow(*this));
  if (Value == FTopLeft.Y) return;
  FTopLeft.Y = Value;
  Impl::Changed(*this);
}

void TCustomGrid::SetLeftCol(int Value) {
  Value = std::clamp(Value, FFixedCols, Impl::MaxLeftCol(*this));
  if (Value == FTopLeft.X) return;
  FTopLeft.X = Value;
  Impl::Changed(*this);
}

int TCustomGrid::VisibleColCount() const {
  return std::max(0, Impl::LastFullCol(*this) - FTopLeft.X + 1);
}

int TCustomGrid::VisibleRowCount() const {
  return std::max(0, Impl::LastFullRow(*this) - FTopLeft.Y + 1);
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  const TGridCoord C = MouseCoord(X, Y);
  ACol = C.X;
  ARow = C.Y;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
  const TGridCoord None{-1, -1};
  if (X < 0 || Y < 0 || X >= Impl::GridWidth(*this) || Y >= Impl::GridHeight(*this))
    return None;
  int Col = -1, Row = -1;
  {
    const int L = Impl::VLine(*this);
    int At = 0;
    for (int C = 0; C < FFixedCols && Col < 0; ++C) {
      // The line is added before the comparison, so a point on it belongs to the cell before it.
      // With width 64 and a line of 1, x = 64 is still column 0 and x = 65 goes on to the next
      // column.
      At += ColWidths(C) + L;
      if (X < At) Col = C;
    }
    for (int C = FTopLeft.X; C < FColCount && Col < 0 && At <= X; ++C) {
      At += ColWidths(C) + L;
      if (X < At) Col = C;
    }
  }
  {
    const int L = Impl::HLine(*this);
    int At = 0;
    for (int R = 0; R < FFixedRows && Row < 0; ++R) {
      At += RowHeights(R) + L;
      if (Y < At) Row = R;
    }
    if (Row < 0 && FRowHeights.empty()) {
      const int Step = FDefaultRowHeight + L;
      if (Step > 0) {
        // With default heights the row is found by division. For Y = 60, 25 pixels of fixed rows,
        // Step 25 and TopRow 3, the result is 3 + 35 / 25 = 4. A result past the last row leaves
        // Row at -1, the blank area below the grid.
        const int64_t R = FTopLeft.Y + int64_t{Y - At} / Step;
        if (R < FRowCount) Row = static_cast<int>(R);
      }
    } else {
      for (int R = FTopLeft.Y; R < FRowCount && Row < 0 && At <= Y; ++R) {
        At += RowHeights(R) + L;
        if (Y < At) Row = R;
      }
    }
  }
  if (Col < 0 || Row < 0) return None;
  return {Col, Row};
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
  const int X = Impl::ColX(*this, ACol);
  const int Y = Impl::RowY(*this, ARow);
  // Either coordinate being INT_MIN means the cell is not shown, and the empty rectangle tells the
  // caller so.
  if (X == INT_MIN || Y == INT_MIN) return Rect(0, 0, 0, 0);
  return Rect(X, Y, X + ColWidths(ACol), Y + RowHeights(ARow));
}

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || FromIndex >= FColCount || ToIndex < 0 || ToIndex >= FColCount)
    IndexOutOfRange();
  if (FromIndex == ToIndex) return;
  if (FImpl->EditorShown) Impl::HideEditor(*this, true);
  auto B = FColWidths.begin();
  // One rotation shifts the columns in between by one place. Moving 1 to 3 turns widths 10, 20,
  // 30, 40 into 10, 30, 40, 20; moving 3 to 1 gives 10, 40, 20, 30.
  if (FromIndex < ToIndex)
    std::rotate(B + FromIndex, B + FromIndex + 1, B + ToIndex + 1);
  else
    std::rotate(B + ToIndex, B + FromIndex, B + FromIndex + 1);
  // The current cell and the anchor stay with their column.
  auto Follow = [&](int& C) {
    if (C == FromIndex)
      C = ToIndex;
    else if (FromIndex < ToIndex && C > FromIndex && C <= ToIndex)
      --C;
    else if (FromIndex > ToIndex && C >= ToIndex && C < FromIndex)
      ++C;
  };
  Follow(FCurrent.X);
  Follow(FAnchor.X);
  // A move into or across the fixed columns can carry the current cell or the anchor there, so
  // both are brought back to the body before ColumnMoved runs.
  Impl::ClampPositions(*this);
  ColumnMoved(FromIndex, ToIndex);
  Impl::Changed(*this);
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || FromIndex >= FRowCount || ToIndex < 0 || ToIndex >= FRowCount)
    IndexOutOfRange();
  if (FromIndex == ToIndex) return;
  if (FImpl->EditorShown) Impl::HideEditor(*this, true);
  // Default heights are all equal, so there is nothing to rotate then; the current cell, the
  // anchor and RowMoved are still handled below.
  if (!FRowHeights.empty()) {
    auto B = FRowHeights.begin();
    if (FromIndex < ToIndex)
      std::rotate(B + FromIndex, B + FromIndex + 1, B + ToIndex + 1);
    else
      std::rotate(B + ToIndex, B + FromIndex, B + FromIndex + 1);
  }
  auto Follow = [&](int& R) {
    if (R == FromIndex)
      R = ToIndex;
    else if (FromIndex < ToIndex && R > FromIndex && R <= ToIndex)
      --R;
    else if (FromIndex > ToIndex && R >= ToIndex && R < FromIndex)
      ++R;
  };
  Follow(FCurrent.Y);
  Follow(FAnchor.Y);
  Impl::ClampPositions(*this);
  RowMoved(FromIndex, ToIndex);
  Impl::Changed(*this);
}

bool TCustomGrid::EditorMode() const { return FImpl->EditorShown; }

void TCustomGrid::SetEditorMode(bool Value) {
  if (Value == FImpl->EditorShown) return;
  if (Value) {
    // When CanEditShow refuses, the request is dropped without an error and EditorMode() goes on
    // returning false.
    if (CanEditShow()) Impl::ShowEditor(*this, true, nullptr);
  } else {
    Impl::HideEditor(*this, true);
  }
}

void TCustomGrid::SizeChanging(int /*NewColCount*/, int /*NewRowCount*/) {}

void TCustomGrid::SizeChanged(int /*OldColCount*/, int /*OldRowCount*/) {}
void TCustomGrid::ColumnMoved(int /*FromIndex*/, int /*ToIndex*/) {}
void TCustomGrid::RowMoved(int /*FromIndex*/, int /*ToIndex*/) {}
// The default lets every cell become current; an override returning false makes MoveCurrent stop
// before it closes the editor or scrolls.
bool TCustomGrid::SelectCell(int /*ACol*/, int /*ARow*/) { return true; }
std::string TCustomGrid::GetEditText(int /*ACol*/, int /*ARow*/) { return {}; }
void TCustomGrid::SetEditText(int /*ACol*/, int /*ARow*/, const std::string& /*Value*/) {}

bool TCustomGrid::CanEditShow() const {
  return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect);
}

}  // namespace vcl
