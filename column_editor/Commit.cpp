// The column editor's commit: validation, Apply, OK and Cancel, and the notice the width
// and height sliders give the designer.

#include <algorithm>

#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Dialogs.h"
#include "platform/core/SysUtils.h"

namespace orvik {

bool TEditColumnsDialog::ValidationPassed() {
  if (FColumns->LoadData() && !vcl::FileExists(FColumns->DataFileName())) {
    Tabs->SetPageIndex(2);
    vcl::MessageDlg("The given data file does not exist.", vcl::mtError,
                    vcl::TMsgDlgButtons{vcl::mbOK});
    // Loading is switched on through LoadCellsCheckBox, which enables the box; a program
    // that set LoadData itself may have left it disabled.
    if (FileNameEdit->CanFocus()) FileNameEdit->SetFocus();
    return false;
  }
  return true;
}

void TEditColumnsDialog::ApplyChangesToTheGrid() {
  FGrid->SetColumns(FColumns.get());
  TColumns* Columns = FGrid->Columns();
  // Columns beyond the defined ones stay, as plain columns.
  if (Columns->Count() > FGrid->ColCount()) FGrid->SetColCount(Columns->Count());
  for (int i = 0; i < Columns->Count(); ++i) FGrid->SetColWidths(i, Columns->Items(i)->Width());
  // FRowHeights holds the rows as the grid had them when they were last read; a grid that
  // has fewer rows now keeps them, more rows keep their own heights.
  const int Rows = std::min(FGrid->RowCount(), static_cast<int>(FRowHeights.size()));
  for (int i = 0; i < Rows; ++i) FGrid->SetRowHeights(i, FRowHeights[i]);
  FGrid->ClearCells();
  if (FColumns->LoadData()) FGrid->LoadCells();
  FGrid->Repaint();
  FEditor->Modified();
  PopulateRowHeightList();
}

void TEditColumnsDialog::OkButtonClick(vcl::TObject* /*Sender*/) {
  if (!ValidationPassed()) return;
  ApplyChangesToTheGrid();
  SetModalResult(vcl::mrOk);
}

void TEditColumnsDialog::ApplyButtonClick(vcl::TObject* /*Sender*/) {
  if (!ValidationPassed()) return;
  ApplyChangesToTheGrid();
  ApplyButton->SetEnabled(false);
  ShowInfo();
}

void TEditColumnsDialog::CancelButtonClick(vcl::TObject* /*Sender*/) {
  SetModalResult(vcl::mrCancel);
}

void TEditColumnsDialog::NotifyGridChanged() {
  if (FEditor != nullptr) FEditor->Modified();
}

}  // namespace orvik
