// TOrvikGrid: construction, the check-box images, the cell objects and the points of the
// grid's life at which they are made and freed.

#include "grid/OrvikGrd.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <string>

#include "grid/private/CellPainter.h"
#include "grid/private/DataFileParser.h"
#include "platform/core/SysUtils.h"
#include "platform/streaming/TypInfo.h"

namespace orvik {

namespace {

// Loads one check-box image; an image whose resource cannot be had stays empty, and the
// check boxes that use it are drawn as nothing.
void LoadCheckBoxImage(vcl::TBitmap* Bitmap, const char* ResName) {
  try {
    Bitmap->LoadFromResourceName(ResName);
  } catch (const vcl::Exception&) {
  }
}

// The process's default budget for the grids made from now on.
std::atomic<size_t> DefaultBudget{TOrvikGrid::InitialCellBudget};

// Bytes in whole MiB, rounded up, for the budget's message.
std::string MiB(size_t Bytes) {
  return std::to_string(Bytes / (size_t{1} << 20) + (Bytes % (size_t{1} << 20) != 0));
}

// A + B * C, saturated at SIZE_MAX.
size_t AddProduct(size_t A, size_t B, size_t C) {
  size_t P;
  if (__builtin_mul_overflow(B, C, &P)) return SIZE_MAX;
  size_t Sum;
  if (__builtin_add_overflow(A, P, &Sum)) return SIZE_MAX;
  return Sum;
}

// The grid's own published properties follow the string grid's; Version and Author are
// always written and ignored on reading, Columns is filled in place by its own stream.
// Registered while the program starts: the layer is linked whole, so a statically linked
// program has the grid also when it only reads it from a form file.
const bool GridRegistered = [] {
  vcl::RegisterPublished<TOrvikGrid, vcl::TStringGrid>(vcl::TPropList{
      vcl::StrProp("Version", &TOrvikGrid::Version, &TOrvikGrid::SetVersion),
      vcl::StrProp("Author", &TOrvikGrid::Author, &TOrvikGrid::SetAuthor),
      vcl::ObjectProp("Columns", &TOrvikGrid::Columns, &TOrvikGrid::SetColumns),
      vcl::EventProp("OnGetCellCanvasInfo", &TOrvikGrid::OnGetCellCanvasInfo,
                     &TOrvikGrid::SetOnGetCellCanvasInfo),
      vcl::EventProp("OnCheckBoxClick", &TOrvikGrid::OnCheckBoxClick,
                     &TOrvikGrid::SetOnCheckBoxClick),
  });
  vcl::RegisterClass<TOrvikGrid>();
  return true;
}();

}  // namespace

TOrvikGrid::TOrvikGrid(vcl::TComponent* AOwner)
    : vcl::TStringGrid(AOwner), FCellBudget(DefaultBudget.load(std::memory_order_relaxed)) {
  FSharedStates[1].Checked = true;
  FColumns = std::make_unique<TColumns>();
  FParser = std::make_unique<TDataFileParser>(*this);
  FColumns->SetOnChange([this](vcl::TObject* Sender) { OnColumnsChange(Sender); });
  FStandardCbOn = std::make_unique<vcl::TBitmap>();
  FStandardCbOff = std::make_unique<vcl::TBitmap>();
  FCheckMarkCbOn = std::make_unique<vcl::TBitmap>();
  FPlainCbOn = std::make_unique<vcl::TBitmap>();
  FPlainCbOff = std::make_unique<vcl::TBitmap>();
  LoadCheckBoxImage(FStandardCbOn.get(), "STANDARD_CB_ON");
  LoadCheckBoxImage(FStandardCbOff.get(), "STANDARD_CB_OFF");
  LoadCheckBoxImage(FCheckMarkCbOn.get(), "CHECKMARK_CB_ON");
  LoadCheckBoxImage(FPlainCbOn.get(), "PLAIN_CB_ON");
  LoadCheckBoxImage(FPlainCbOff.get(), "PLAIN_CB_OFF");
  FDownCol = -1;
  FDownRow = -1;
}

TOrvikGrid::~TOrvikGrid() {
  // From here on a change notice of the column list repaints nothing: the list's own
  // destructor sends one last notice, and a repaint then would paint a grid that is half
  // taken apart.
  IncludeState(vcl::csDestroying);
  FreePictureObjects();
  FreeControlObjects();
  // The list stays reachable through Columns() while its destructor runs, so that anything
  // that looks at it from the last notice sees an empty list rather than a null pointer.
  TColumns* Columns = FColumns.get();
  delete Columns;
  (void)FColumns.release();
  FStandardCbOn.reset();
  FStandardCbOff.reset();
  FCheckMarkCbOn.reset();
  FPlainCbOn.reset();
  FPlainCbOff.reset();
}

void TOrvikGrid::Loaded() {
  vcl::TStringGrid::Loaded();
  // The counts and the definitions were read one after the other; only now does their
  // product say what the cells will cost, and CreateControlObjects checks it.
  CreateControlObjects();
  if (FColumns->LoadData()) LoadCells();
}

void TOrvikGrid::SetColumns(TColumns* Value) {
  // A null list is refused by the list's own assignment; let it raise before any cell
  // object is freed.
  if (Value == nullptr) FColumns->Assign(Value);
  if (!ComponentState().Contains(vcl::csLoading)) CheckCost(ColCount(), RowCount(), Value, true);
  FreeControlObjects();
  {
    // The copy notifies once per definition and setting it changes; the grid repaints once,
    // below, however it ends.
    struct TNoticesBack {
      TOrvikGrid* Grid;
      ~TNoticesBack() {
        Grid->FColumns->SetOnChange(
            [G = Grid](vcl::TObject* Sender) { G->OnColumnsChange(Sender); });
      }
    } Back{this};
    FColumns->SetOnChange(nullptr);
    try {
      FColumns->Assign(Value);
    } catch (...) {
      Refresh();
      throw;
    }
  }
  MakeControlObjects();  // costed above
  Refresh();
}

void TOrvikGrid::CreateControlObject(TColumn* Column, int ACol, int ARow) {
  if (CellView(ACol, ARow).empty()) SetCells(ACol, ARow, " ");
  if (Column->ControlType() == ctCheckBox) {
    vcl::TObject* Old = StoredObject(ACol, ARow);
    SetObjects(ACol, ARow, SharedState(Column->Checked()));
    if (!IsShared(Old)) delete Old;
  }
}

void TOrvikGrid::CreateControlObjects() {
  CheckCost(ColCount(), RowCount(), nullptr, false);
  MakeControlObjects();
}

void TOrvikGrid::MakeControlObjects() {
  const int Count = std::min(ColCount(), FColumns->Count());
  for (int c = 0; c < Count; ++c) {
    TColumn* Column = FColumns->Items(c);
    if (Column->ControlType() == ctNone) continue;
    for (int r = FixedRows(); r < RowCount(); ++r) CreateControlObject(Column, c, r);
  }
}

void TOrvikGrid::FreeCellObject(int ACol, int ARow) {
  vcl::TObject* Object = StoredObject(ACol, ARow);
  if (Object == nullptr) return;
  SetObjects(ACol, ARow, nullptr);
  if (!IsShared(Object)) delete Object;
}

void TOrvikGrid::FreeObjectsWhere(bool (*Is)(const vcl::TObject*)) {
  const int Cols = ColCount();
  const int Rows = RowCount();
  for (int r = 0; r < Rows; ++r) {
    if (!RowHasObjects(r)) continue;
    for (int c = 0; c < Cols; ++c) {
      const vcl::TObject* Object = StoredObject(c, r);
      if (Object != nullptr && Is(Object)) FreeCellObject(c, r);
    }
  }
}

void TOrvikGrid::FreeControlObjects() {
  FreeObjectsWhere(
      [](const vcl::TObject* O) { return dynamic_cast<const TOrvikCheckBoxState*>(O) != nullptr; });
}

void TOrvikGrid::FreePictureObjects() {
  FreeObjectsWhere(
      [](const vcl::TObject* O) { return dynamic_cast<const vcl::TPicture*>(O) != nullptr; });
}

// The cell objects that the grid frees when they leave the grid: the kinds its destructor
// frees. An application's own objects are left as the destructor leaves them.
void TOrvikGrid::FreeOwnObject(int ACol, int ARow) {
  vcl::TObject* Object = StoredObject(ACol, ARow);
  if (Object == nullptr) return;
  if (dynamic_cast<TOrvikCheckBoxState*>(Object) == nullptr &&
      dynamic_cast<vcl::TPicture*>(Object) == nullptr)
    return;
  FreeCellObject(ACol, ARow);
}

void TOrvikGrid::SizeChanging(int NewColCount, int NewRowCount) {
  vcl::TStringGrid::SizeChanging(NewColCount, NewRowCount);
  const int Cols = ColCount();
  const int Rows = RowCount();
  // The rows that go, whole, and in the rows that stay, the columns that go.
  for (int r = std::max(NewRowCount, 0); r < Rows; ++r) {
    if (!RowHasObjects(r)) continue;
    for (int c = 0; c < Cols; ++c) FreeOwnObject(c, r);
  }
  if (NewColCount >= Cols) return;
  for (int r = 0, Kept = std::min(NewRowCount, Rows); r < Kept; ++r) {
    if (!RowHasObjects(r)) continue;
    for (int c = std::max(NewColCount, 0); c < Cols; ++c) FreeOwnObject(c, r);
  }
}

void TOrvikGrid::SizeChanged(int OldColCount, int OldRowCount) {
  vcl::TStringGrid::SizeChanged(OldColCount, OldRowCount);
  if (RowCount() <= OldRowCount) return;
  const int Count = std::min(ColCount(), FColumns->Count());
  const int FirstRow = std::max(OldRowCount, FixedRows());
  for (int c = 0; c < Count; ++c) {
    TColumn* Column = FColumns->Items(c);
    if (Column->ControlType() == ctNone) continue;
    for (int r = FirstRow; r < RowCount(); ++r) CreateControlObject(Column, c, r);
  }
}

// ---- the memory budget ----------------------------------------------------------------

size_t TOrvikGrid::DefaultCellBudget() { return DefaultBudget.load(std::memory_order_relaxed); }

void TOrvikGrid::SetDefaultCellBudget(size_t Bytes) {
  DefaultBudget.store(Bytes, std::memory_order_relaxed);
}

void TOrvikGrid::SetCellBudget(size_t Bytes) {
  if (Bytes == FCellBudget) return;
  const size_t Cost = CellCost(ColCount(), RowCount());
  if (Cost > Bytes)
    throw vcl::EInvalidGridOperation(
        (Name().empty() ? std::string() : Name() + ": ") + "A budget of " + MiB(Bytes) +
        " MiB is below what the grid's cells take already, about " + MiB(Cost) + " MiB");
  FCellBudget = Bytes;
}

size_t TOrvikGrid::CellCost(int ACols, int ARows, const TColumns* Defs) const {
  if (Defs == nullptr) Defs = FColumns.get();
  const size_t Rows = static_cast<size_t>(std::max(ARows, 0));
  const size_t Cols = static_cast<size_t>(std::max(ACols, 0));
  // The row table: a slot a row and up to half as many spare.
  size_t Cost = AddProduct(0, Rows, 12);
  // The columns with an in-cell control that the grid fills in every body row.
  const int Defined = std::min(ACols, Defs->Count());
  size_t Controls = 0, Reach = 0;
  bool CheckBoxes = false;
  for (int c = 0; c < Defined; ++c) {
    const TControlType Type = Defs->Items(c)->ControlType();
    if (Type == ctNone) continue;
    ++Controls;
    Reach = static_cast<size_t>(c) + 1;
    if (Type == ctCheckBox) CheckBoxes = true;
  }
  if (Controls == 0) return Cost;
  const int Fixed = std::min(FixedRows(), std::max(ARows - 1, 0));
  const size_t Body = Rows - static_cast<size_t>(Fixed);
  // A row block: its header and allocator overhead, a text end for every cell up to the
  // last it holds (all of them once the row has objects) and the " " of each control
  // cell; with check boxes, an object slot for every column and its allocator overhead.
  size_t PerRow = AddProduct(32 + Controls, CheckBoxes ? Cols : Reach, 4);
  if (CheckBoxes) PerRow = AddProduct(PerRow + 16, Cols, 8);
  return AddProduct(Cost, Body, PerRow);
}

void TOrvikGrid::CheckCost(int ACols, int ARows, const TColumns* Defs, bool Held) const {
  const size_t Cost = CellCost(ACols, ARows, Defs);
  if (Cost <= FCellBudget) return;
  // A change that costs no more than what the grid holds is never refused, so that a
  // grid can always be made smaller.
  if (Held && Cost <= CellCost(ColCount(), RowCount())) return;
  throw vcl::EInvalidGridOperation(
      (Name().empty() ? std::string() : Name() + ": ") + "The cells of " + std::to_string(ARows) +
      " rows of " + std::to_string(ACols) + " columns would take about " + MiB(Cost) +
      " MiB, beyond the grid's budget of " + MiB(FCellBudget) + " MiB");
}

void TOrvikGrid::CheckSize(int NewColCount, int NewRowCount) const {
  vcl::TStringGrid::CheckSize(NewColCount, NewRowCount);
  CheckCost(NewColCount, NewRowCount, nullptr, true);
}

vcl::TObject* TOrvikGrid::HandOutObject(int /*ACol*/, int /*ARow*/, vcl::TObject* Stored) const {
  if (!IsShared(Stored)) return Stored;
  auto* Own = new TOrvikCheckBoxState();
  Own->Checked = static_cast<TOrvikCheckBoxState*>(Stored)->Checked;
  return Own;
}

void TOrvikGrid::ColumnMoved(int FromIndex, int ToIndex) {
  const int Last = std::max(FromIndex, ToIndex);
  if (FromIndex >= FColumns->Count() || ToIndex >= FColumns->Count()) {
    for (int i = FColumns->Count(); i <= Last; ++i) {
      auto Column = std::make_unique<TColumn>();
      Column->SetWidth(ColWidths(i));
      FColumns->Add(Column.get());
    }
  }
  FColumns->Move(FromIndex, ToIndex);
  vcl::TStringGrid::ColumnMoved(FromIndex, ToIndex);
}

vcl::TAlignment TOrvikGrid::GetEditAlignment(int ACol, int ARow) const {
  if (ACol >= 0 && ACol < FColumns->Count()) return FColumns->Items(ACol)->ColumnAlignment();
  return vcl::TStringGrid::GetEditAlignment(ACol, ARow);
}

void TOrvikGrid::OnColumnsChange(vcl::TObject* /*Sender*/) {
  if (ComponentState().Contains(vcl::csDesigning)) return;
  if (ComponentState().Contains(vcl::csDestroying)) return;
  Refresh();
}

std::string TOrvikGrid::GetVersionString() const { return "1.4"; }

std::string TOrvikGrid::GetAuthorName() const { return "OrvikGrid developers"; }

void TOrvikGrid::SetNothing(const std::string& /*Value*/) {}

}  // namespace orvik
