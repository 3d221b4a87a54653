// TEditColumnsDialog: the column list pane. Selecting, adding, deleting and moving
// columns by drag and drop; the list and the working copy always change together.

#include <memory>

#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"

namespace orvik {

// Joins the title's lines with line breaks and stops as soon as the text passes kLongestHint
// bytes, so a huge title is not gathered whole. An index outside the columns gives an empty hint.
std::string TEditColumnsDialog::ItemHint(int Index) const {
  if (Index < 0 || Index >= FColumns->Count()) return "";
  vcl::TStrings* Lines = FColumns->Items(Index)->Lines();
  std::string Hint;
  for (int I = 0; I < Lines->Count(); ++I) {
    if (I > 0) Hint += "\n";
    Hint += Lines->Strings(I);
    if (Hint.size() > kLongestHint) {
      // Steps back over UTF-8 continuation bytes so the cut falls at the start of a code point.
      // The three dots come on top of the limit.
      size_t Cut = kLongestHint;
      while (Cut > 0 && (static_cast<unsigned char>(Hint[Cut]) & 0xC0) == 0x80) --Cut;
      Hint.resize(Cut);
      Hint += "...";
      break;
    }
  }
  return Hint;
}

// Makes the list's selection the shown column. Deleting and the end of a drag call it too, so it
// must cope with an empty list: FColumnIndex becomes -1 and the controls are cleared and disabled.
void TEditColumnsDialog::ColumnsListBoxClick(vcl::TObject* /*Sender*/) {
  const int I = ColumnsListBox->ItemIndex();
  FColumnIndex = I >= 0 && I < FColumns->Count() ? I : -1;
  if (FColumnIndex == -1) {
    EnableEverything(false);
    return;
  }
  DeleteButton->SetEnabled(true);
  ShowInfo();
}

void TEditColumnsDialog::NewColumnButtonClick(vcl::TObject* /*Sender*/) {
  if (FGrid == nullptr) return;
  Tabs->SetPageIndex(0);
  // Runs while FColumnIndex still names the previously shown column; it changes only further down.
  ColumnNameMemoExit(ColumnNameMemo);
  const int N = FColumns->Count();
  // The column first, then its item: a failure leaves list and columns alike.
  {
    auto Column = std::make_unique<TColumn>();
    Column->SetTitleFont(FGrid->Font());
    Column->SetColumnFont(FGrid->Font());
    // N is the new column's index. With 5 grid columns, 1 of them fixed, N = 0 takes the fixed
    // colour, N = 3 the grid's colour, both with the grid's present width; N = 5 takes the default
    // width.
    if (N < FGrid->ColCount()) {
      Column->SetWidth(FGrid->ColWidths(N));
      Column->SetTitleColor(FGrid->FixedColor());
      Column->SetColumnColor(N < FGrid->FixedCols() ? FGrid->FixedColor() : FGrid->Color());
    } else {
      Column->SetWidth(FGrid->DefaultColWidth());
      Column->SetTitleColor(FGrid->FixedColor());
      Column->SetColumnColor(FGrid->Color());
    }
    FColumns->Add(Column.get());
  }
  ColumnsListBox->Items()->Add("");
  ColumnsListBox->SetItemIndex(N);
  FColumnIndex = N;
  // This empties the edit boxes, so ShowInfo has to come after it to fill them.
  EnableEverything(true);
  ShowInfo();
  if (ColumnNameMemo->CanFocus()) ColumnNameMemo->SetFocus();
}

void TEditColumnsDialog::DeleteButtonClick(vcl::TObject* /*Sender*/) {
  if (FColumnIndex < 0 || FColumnIndex >= FColumns->Count()) return;
  if (FColumnIndex < ColumnsListBox->Items()->Count())
    ColumnsListBox->Items()->Delete(FColumnIndex);
  FColumns->Delete(FColumnIndex);
  const int Count = ColumnsListBox->Items()->Count();
  if (Count > 0) {
    // Deleting index 2 of 3 leaves 2 items, so the selection falls back to 1; deleting index 0
    // keeps 0, now the following column.
    if (FColumnIndex > Count - 1) FColumnIndex = Count - 1;
    ColumnsListBox->SetItemIndex(FColumnIndex);
  }
  ColumnsListBoxClick(ColumnsListBox);
}

void TEditColumnsDialog::ColumnsListBoxMouseDown(vcl::TObject* /*Sender*/, vcl::TMouseButton Button,
                                                 vcl::TShiftState /*Shift*/, int X, int Y) {
  if (Button != vcl::mbLeft) return;
  // The source is remembered here because ColumnsListBoxDragOver moves the list's selection during
  // the drag.
  FDragIndex = ColumnsListBox->ItemAtPos(vcl::Point(X, Y), true);
  if (FDragIndex >= 0) ColumnsListBox->BeginDrag(false);
}

void TEditColumnsDialog::ColumnsListBoxDragOver(vcl::TObject* /*Sender*/, vcl::TObject* Source,
                                                int X, int Y, vcl::TDragState /*State*/,
                                                bool& Accept) {
  if (Source != ColumnsListBox) {
    Accept = false;
    return;
  }
  Accept = true;
  const int I = ColumnsListBox->ItemAtPos(vcl::Point(X, Y), true);
  // Only the highlight follows the mouse; FColumnIndex stays, which lets a cancelled drag restore
  // it.
  if (I >= 0) ColumnsListBox->SetItemIndex(I);
}

void TEditColumnsDialog::ColumnsListBoxDragDrop(vcl::TObject* /*Sender*/, vcl::TObject* Source,
                                                int X, int Y) {
  const int Count = FColumns->Count();
  const int From = FDragIndex;
  if (Source != ColumnsListBox || From < 0 || From >= Count || FGrid == nullptr) return;
  int To = ColumnsListBox->ItemAtPos(vcl::Point(X, Y), true);
  // A drop below the last item moves the column to the end.
  if (To < 0) To = Count - 1;
  if (To == From) return;
  FColumns->Move(From, To);
  ColumnsListBox->Items()->Move(From, To);
  ColumnsListBox->SetItemIndex(To);
  const int F = FGrid->FixedCols();
  // The moved column takes the fixed colour when it lands among the fixed columns; a move within
  // the others keeps its colour.
  if (To < F) FColumns->Items(To)->SetColumnColor(FGrid->FixedColor());
  else if (From < F && F <= To) FColumns->Items(To)->SetColumnColor(FGrid->Color());
  if (To > From && From < F) FColumns->Items(From)->SetColumnColor(FGrid->FixedColor());
  if (To < From && From >= F && To < F) FColumns->Items(From)->SetColumnColor(FGrid->Color());
  FColumnIndex = To;
}

void TEditColumnsDialog::ColumnsListBoxEndDrag(vcl::TObject* /*Sender*/, vcl::TObject* Target,
                                               int /*X*/, int /*Y*/) {
  if (Target != nullptr) {
    ColumnsListBoxClick(ColumnsListBox);
    return;
  }
  // A drag that ended nowhere moved the selection with the mouse but no column: the
  // selection goes back to the column shown.
  ColumnsListBox->SetItemIndex(FColumnIndex);
}

}  // namespace orvik
