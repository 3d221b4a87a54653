// TStringGrid: its cells in the cell store, their painting, and the live column and row
// views.

#include <algorithm>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/store/CellStore.h"

namespace vcl {

// ---- TStringGridStrings ----------------------------------------------------------------

// One column or one row of a string grid as a string list; reads and writes go to the
// grid's cells.
class TStringGridStrings : public TStrings {
public:
  // Holds a plain pointer to the grid and no cells of its own; the grid keeps the view in FViews.
  TStringGridStrings(TStringGrid* AGrid, bool AIsRow, int AIndex)
      : FGrid(AGrid), FIsRow(AIsRow), FIndex(AIndex) {}

  // A row's view has one entry per column and a column's view one per row, so the count follows
  // the grid as it is resized.
  int Count() const override { return FIsRow ? FGrid->ColCount() : FGrid->RowCount(); }
  int Add(const std::string& S) override { return AddObject(S, nullptr); }
  // Fills the first cell that has neither text nor object and returns its index, or -1 when there
  // is none. In a row holding "a", "", "c" with no objects, adding "x" returns 1 and the list gets
  // no longer.
  int AddObject(const std::string& S, TObject* AObject) override {
    for (int I = 0; I < Count(); ++I) {
      if (CellOf(I).empty() && !GetObject(I)) {
        BeginUpdate();
        Put(I, S);
        PutObject(I, AObject);
        EndUpdate();
        return I;
      }
    }
    return -1;
  }
  // The length of a view is the grid's own column or row count, so a single entry can be neither
  // put in nor taken out.
  void Insert(int, const std::string&) override {
    throw EInvalidGridOperation("Cannot insert or delete cells of a grid");
  }
  void Delete(int) override {
    throw EInvalidGridOperation("Cannot insert or delete cells of a grid");
  }
  // Empties every cell but leaves the count alone. It writes through SetCell and SetObj rather
  // than Put and PutObject, so Changing and Changed run once here and not for each cell.
  void Clear() override {
    Changing();
    for (int I = 0; I < Count(); ++I) {
      SetCell(I, {});
      SetObj(I, nullptr);
    }
    Changed();
  }

protected:
  // The cell is copied into FTemp because the result must refer to a std::string. The next Get on
  // the same view overwrites it, so a caller comparing two entries has to copy the first.
  const std::string& Get(int Index) const override {
    Check(Index);
    FTemp.assign(CellOf(Index));
    return FTemp;
  }
  void Put(int Index, const std::string& S) override {
    Check(Index);
    Changing();
    SetCell(Index, S);
    Changed();
  }
  TObject* GetObject(int Index) const override {
    Check(Index);
    return FIsRow ? FGrid->Objects(Index, FIndex) : FGrid->Objects(FIndex, Index);
  }
  void PutObject(int Index, TObject* AObject) override {
    Check(Index);
    Changing();
    SetObj(Index, AObject);
    Changed();
  }

private:
  // Tests the position within the view only. FIndex is tested when the view is made; if the grid
  // later shrinks past it, the grid's own range checks make reads empty and drop writes.
  void Check(int Index) const {
    if (Index < 0 || Index >= Count())
      throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  }
  std::string_view CellOf(int I) const {
    return FIsRow ? FGrid->CellView(I, FIndex) : FGrid->CellView(FIndex, I);
  }
  void SetCell(int I, std::string_view S) {
    if (FIsRow) FGrid->SetCells(I, FIndex, S);
    else FGrid->SetCells(FIndex, I, S);
  }
  void SetObj(int I, TObject* O) {
    if (FIsRow) FGrid->SetObjects(I, FIndex, O);
    else FGrid->SetObjects(FIndex, I, O);
  }
  TStringGrid* FGrid;
  bool FIsRow;
  int FIndex;
  mutable std::string FTemp;
};

// ---- painting a cell's text --------------------------------------------------------------

std::string_view CellTextThatFits(std::string_view Text, int MaxChars) {
  // The result is a view into Text, not a copy.
  if (MaxChars <= 0) return {};
  // Each code point starts with a byte that is not 10xxxxxx.
  size_t Chars = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    if ((static_cast<unsigned char>(Text[I]) & 0xC0) == 0x80) continue;
    // The cut falls where the next code point starts, so no character is split. For the bytes 61
    // C3 A9 62 and MaxChars 2, the loop stops at 62 and returns the first three bytes.
    if (Chars == static_cast<size_t>(MaxChars)) return Text.substr(0, I);
    ++Chars;
  }
  return Text;
}

// ---- TStringGrid ----------------------------------------------------------------------

TStringGrid::TStringGrid(TComponent* AOwner)
    : TDrawGrid(AOwner), FStore(new TCellStore(ColCount(), RowCount())) {}

TStringGrid::~TStringGrid() = default;

// Brings the store to the grid's size, touching only a dimension that differs. The cell writers
// call it first, since their range checks use the grid's counts and not the store's.
void TStringGrid::EnsureStore() {
  if (FStore->ColCount() != ColCount()) FStore->SetColCount(ColCount());
  if (FStore->RowCount() != RowCount()) FStore->SetRowCount(RowCount());
}

TCellStore& TStringGrid::RowStore() {
  EnsureStore();
  return *FStore;
}

std::string TStringGrid::Cells(int ACol, int ARow) const {
  return std::string(CellView(ACol, ARow));
}

// A cell outside the grid reads as empty text. Cells returns a copy of this view for callers that
// must keep the text.
std::string_view TStringGrid::CellView(int ACol, int ARow) const {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return {};
  return FStore->Text(ACol, ARow);
}

void TStringGrid::SetCells(int ACol, int ARow, std::string_view Value) {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return;
  EnsureStore();
  // Writing the text a cell already has ends here, with no store write and no repaint.
  if (FStore->Text(ACol, ARow) == Value) return;
  FStore->SetText(ACol, ARow, Value);
  InvalidateCell(ACol, ARow);
}

// Hands the whole row to the store in one call and repaints it at most once. Texts past the last
// column are dropped: with 5 columns and a Count of 8, the first 5 are used.
void TStringGrid::SetRowTexts(int ARow, const std::string_view* Texts, int Count) {
  if (ARow < 0 || ARow >= RowCount() || Count <= 0) return;
  TCellStore& Store = *FStore;
  if (Store.ColCount() != ColCount() || Store.RowCount() != RowCount()) [[unlikely]]
    EnsureStore();
  const TCellStore::TChangedCols Changed =
      Store.SetRowTexts(ARow, Texts, std::min(Count, ColCount()));
  if (Changed.First >= 0) InvalidateRow(ARow);
}

void TStringGrid::GetRowTexts(int ARow, std::vector<std::string_view>& Out) const {
  Out.resize(static_cast<size_t>(ColCount()));
  // Either kind of bad row reaches the store as a negative index: one past the end is turned into
  // -1, and a negative one passes as it is.
  FStore->RowTexts(ARow < RowCount() ? ARow : -1, Out.data(), ColCount());
}

TObject* TStringGrid::StoredObject(int ACol, int ARow) const {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return nullptr;
  return FStore->Object(ACol, ARow);
}

// HandOutObject may answer with another object than the stored one. That one is then written back,
// so the next read starts from it; this const getter can therefore change the store.
TObject* TStringGrid::Objects(int ACol, int ARow) const {
  TObject* Stored = StoredObject(ACol, ARow);
  if (Stored == nullptr) return nullptr;
  TObject* Own = HandOutObject(ACol, ARow, Stored);
  // The slot exists (it holds Stored), so this write allocates nothing.
  if (Own != Stored) FStore->SetObject(ACol, ARow, Own);
  return Own;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* Value) {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) return;
  EnsureStore();
  if (FStore->Object(ACol, ARow) == Value) return;
  FStore->SetObject(ACol, ARow, Value);
  InvalidateCell(ACol, ARow);
}

// Makes a view on first request and returns the same pointer for that row or column afterwards.
// FViews owns the views and FViewIndex only finds them; they stay at their addresses when FViews
// grows.
TStrings* TStringGrid::View(bool IsRow, int Index) {
  if (Index < 0 || Index >= (IsRow ? RowCount() : ColCount()))
    throw EInvalidGridOperation("Grid index out of range");
  // Columns get even keys and rows odd ones, so column 3 is 6 and row 3 is 7. The 64-bit type
  // keeps the doubling from overflowing.
  const int64_t Key = int64_t{Index} * 2 + (IsRow ? 1 : 0);
  auto It = FViewIndex.find(Key);
  if (It != FViewIndex.end()) return It->second;
  FViews.push_back(std::make_unique<TStringGridStrings>(this, IsRow, Index));
  FViewIndex.emplace(Key, FViews.back().get());
  return FViews.back().get();
}

TStrings* TStringGrid::Cols(int Index) { return View(false, Index); }
TStrings* TStringGrid::Rows(int Index) { return View(true, Index); }

bool TStringGrid::RowHasObjects(int ARow) const {
  return ARow >= 0 && ARow < RowCount() && FStore->RowHasObjects(ARow);
}

bool TStringGrid::RowHasText(int ARow) const {
  return ARow >= 0 && ARow < RowCount() && FStore->RowHasText(ARow);
}

// A row without text returns before the repaint, which here covers the whole grid.
void TStringGrid::ClearRowTexts(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  EnsureStore();
  if (!FStore->RowHasText(ARow)) return;
  FStore->ClearRowTexts(ARow);
  Invalidate();
}

// Moves the cells alone: unlike RowMoved it does not call the base class. A bad index throws here,
// where the cell setters ignore it.
void TStringGrid::MoveRowCells(int FromIndex, int ToIndex) {
  if (FromIndex < 0 || FromIndex >= RowCount() || ToIndex < 0 || ToIndex >= RowCount())
    throw EInvalidGridOperation("Grid index out of range");
  if (FromIndex == ToIndex) return;
  EnsureStore();
  FStore->MoveRow(FromIndex, ToIndex);
  Invalidate();
}

// Does not call EnsureStore, so a difference in size is reported instead of being evened out. The
// store's own check runs only once the sizes agree.
void TStringGrid::CheckStore() const {
  if (FStore->ColCount() != ColCount() || FStore->RowCount() != RowCount())
    throw EListError("Cell store holds " + std::to_string(FStore->ColCount()) + " x " +
                     std::to_string(FStore->RowCount()) + " cells, the grid has " +
                     std::to_string(ColCount()) + " x " + std::to_string(RowCount()));
  FStore->Check();
}

// The base call comes last and also runs without DefaultDrawing, so whatever it paints lies over
// the text. A cell 64 pixels wide passes at most 63 characters on to TextRect.
void TStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  if (DefaultDrawing()) {
    // One line from 2 pixels in: no character that shows is narrower than a pixel, so
    // no more characters than the cell is wide can show, and a giant cell costs no more
    // to paint than a full one.
    const std::string_view Text =
        CellTextThatFits(CellView(ACol, ARow), std::max(0, ARect.Width() - 2) + 1);
    if (!Text.empty()) Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, std::string(Text));
  }
  TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

// The store is resized before the base class hears of the change, so code run from there finds
// cells for the new counts.
void TStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
  EnsureStore();
  TDrawGrid::SizeChanged(OldColCount, OldRowCount);
}

// The contents move before the base call, so code run from it sees the cells in their new order;
// RowMoved keeps the same order.
void TStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  EnsureStore();
  FStore->MoveCol(FromIndex, ToIndex);
  TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex) {
  EnsureStore();
  FStore->MoveRow(FromIndex, ToIndex);
  TDrawGrid::RowMoved(FromIndex, ToIndex);
}

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  // An OnGetEditText handler may change the text the editor starts with.
  std::string Value = Cells(ACol, ARow);
  // The handler works on the local Value; the cell itself keeps its text until SetEditText.
  if (OnGetEditText()) OnGetEditText()(this, ACol, ARow, Value);
  return Value;
}

// The cell is written first, so the base call finds the new text in place. That call is made even
// when SetCells had nothing to change.
void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  SetCells(ACol, ARow, Value);
  TDrawGrid::SetEditText(ACol, ARow, Value);
}

}  // namespace vcl
