// TOrvikGrid: construction, the check-box images, the cell objects and the points of the
// grid's life at which they are made and freed.

#include "grid/OrvikGrd.h"

#include <algorithm>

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

// Frees every object of class T in the cells of the whole grid, fixed cells included.
template <class T>
void FreeObjectsOf(vcl::TStringGrid* Grid) {
  const int ColCount = Grid->ColCount();
  const int RowCount = Grid->RowCount();
  for (int r = 0; r < RowCount; ++r) {
    if (!Grid->RowHasObjects(r)) continue;
    for (int c = 0; c < ColCount; ++c) {
      vcl::TObject* Object = Grid->Objects(c, r);
      if (Object != nullptr && dynamic_cast<T*>(Object) != nullptr) {
        Grid->SetObjects(c, r, nullptr);
        delete Object;
      }
    }
  }
}

}  // namespace

// The grid's own published properties follow the string grid's; Version and Author are
// always written and ignored on reading, Columns is filled in place by its own stream.
// The grid layer's link interface names this entry, so a statically linked program
// registers the grid also when it only reads it from a form file.
extern "C" const bool orvik_grid_registration = [] {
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

TOrvikGrid::TOrvikGrid(vcl::TComponent* AOwner) : vcl::TStringGrid(AOwner) {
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
  CreateControlObjects();
  if (FColumns->LoadData()) LoadCells();
}

void TOrvikGrid::SetColumns(TColumns* Value) {
  // A null list is refused by the list's own assignment; let it raise before any cell
  // object is freed.
  if (Value == nullptr) FColumns->Assign(Value);
  FreeControlObjects();
  {
    // The copy notifies once per definition and setting it changes; the grid repaints once,
    // below, however it ends.
    struct TNoticesBack {
      TOrvikGrid* Grid;
      ~TNoticesBack() {
        Grid->FColumns->SetOnChange([G = Grid](vcl::TObject* Sender) { G->OnColumnsChange(Sender); });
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
  CreateControlObjects();
  Refresh();
}

void TOrvikGrid::CreateControlObject(TColumn* Column, int ACol, int ARow) {
  if (CellView(ACol, ARow).empty()) SetCells(ACol, ARow, " ");
  if (Column->ControlType() == ctCheckBox) {
    auto State = std::make_unique<TOrvikCheckBoxState>();
    State->Checked = Column->Checked();
    vcl::TObject* Old = Objects(ACol, ARow);
    SetObjects(ACol, ARow, State.release());
    delete Old;
  }
}

void TOrvikGrid::CreateControlObjects() {
  const int Count = std::min(ColCount(), FColumns->Count());
  for (int c = 0; c < Count; ++c) {
    TColumn* Column = FColumns->Items(c);
    if (Column->ControlType() == ctNone) continue;
    for (int r = FixedRows(); r < RowCount(); ++r) CreateControlObject(Column, c, r);
  }
}

void TOrvikGrid::FreeControlObjects() { FreeObjectsOf<TOrvikCheckBoxState>(this); }

void TOrvikGrid::FreePictureObjects() { FreeObjectsOf<vcl::TPicture>(this); }

namespace {

// The cell objects that the grid frees when they leave the grid: the kinds its destructor
// frees. An application's own objects are left as the destructor leaves them.
void FreeOwnObject(vcl::TStringGrid* Grid, int ACol, int ARow) {
  vcl::TObject* Object = Grid->Objects(ACol, ARow);
  if (Object == nullptr) return;
  if (dynamic_cast<TOrvikCheckBoxState*>(Object) == nullptr &&
      dynamic_cast<vcl::TPicture*>(Object) == nullptr)
    return;
  Grid->SetObjects(ACol, ARow, nullptr);
  delete Object;
}

}  // namespace

void TOrvikGrid::SizeChanging(int NewColCount, int NewRowCount) {
  vcl::TStringGrid::SizeChanging(NewColCount, NewRowCount);
  const int Cols = ColCount();
  const int Rows = RowCount();
  // The rows that go, whole, and in the rows that stay, the columns that go.
  for (int r = std::max(NewRowCount, 0); r < Rows; ++r) {
    if (!RowHasObjects(r)) continue;
    for (int c = 0; c < Cols; ++c) FreeOwnObject(this, c, r);
  }
  if (NewColCount >= Cols) return;
  for (int r = 0, Kept = std::min(NewRowCount, Rows); r < Kept; ++r) {
    if (!RowHasObjects(r)) continue;
    for (int c = std::max(NewColCount, 0); c < Cols; ++c) FreeOwnObject(this, c, r);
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
