// TEditColumnsDialog: the Rows page. Row heights (pending in FRowHeights, or at once
// while the height slider moves), the row colours and the data file with its reading
// options; the open button picks the data file and opens it in the plain-text editor.

#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Dialogs.h"
#include "platform/core/Process.h"
#include "platform/core/SysUtils.h"

namespace orvik {

void TEditColumnsDialog::HeightEditExit(vcl::TObject* /*Sender*/) {
  int32_t V = 0;
  if (!ReadCount(HeightEdit, "Row height must be a valid positive integer.", V,
                 vcl::MaxGridCellSize))
    return;
  const int Row = SelectedRow();
  if (Row >= 0) FRowHeights[static_cast<size_t>(Row)] = V;
}

void TEditColumnsDialog::HeightSliderChange(vcl::TObject* /*Sender*/) {
  if (!FTrackChanges) return;
  const int Row = SelectedRow();
  if (Row < 0) return;
  const int P = HeightSlider->Position();
  HeightEdit->SetText(vcl::IntToStr(P));
  FRowHeights[static_cast<size_t>(Row)] = P;
  if (FGrid != nullptr && Row < FGrid->RowCount() && FGrid->RowHeights(Row) != P) {
    FGrid->SetRowHeights(Row, P);
    NotifyGridChanged();
  }
  Change(HeightSlider);
}

void TEditColumnsDialog::OddRowColorCheckBoxClick(vcl::TObject* /*Sender*/) {
  OddRowColorCombo->SetEnabled(OddRowColorCheckBox->Checked());
  FColumns->SetUseOddRowColor(OddRowColorCheckBox->Checked());
}

void TEditColumnsDialog::EvenRowColorCheckBoxClick(vcl::TObject* /*Sender*/) {
  EvenRowColorCombo->SetEnabled(EvenRowColorCheckBox->Checked());
  FColumns->SetUseEvenRowColor(EvenRowColorCheckBox->Checked());
}

void TEditColumnsDialog::OddRowColorComboChange(vcl::TObject* /*Sender*/) {
  FColumns->SetOddRowColor(GetComboColor(OddRowColorCombo));
}

void TEditColumnsDialog::EvenRowColorComboChange(vcl::TObject* /*Sender*/) {
  FColumns->SetEvenRowColor(GetComboColor(EvenRowColorCombo));
}

void TEditColumnsDialog::FileNameEditExit(vcl::TObject* /*Sender*/) {
  FColumns->SetDataFileName(FileNameEdit->Text());
}

void TEditColumnsDialog::StripLeadingCheckBoxClick(vcl::TObject* /*Sender*/) {
  FColumns->SetStripLeading(StripLeadingCheckBox->Checked());
}

void TEditColumnsDialog::StripTrailingCheckBoxClick(vcl::TObject* /*Sender*/) {
  FColumns->SetStripTrailing(StripTrailingCheckBox->Checked());
}

void TEditColumnsDialog::AddRowsCheckBoxClick(vcl::TObject* /*Sender*/) {
  FColumns->SetAddRows(AddRowsCheckBox->Checked());
}

void TEditColumnsDialog::FileOpenButtonClick(vcl::TObject* /*Sender*/) {
  const std::string T = FileNameEdit->Text();
  // The file-name part: what follows the last folder separator.
  const size_t Slash = T.find_last_of('/');
  const std::string NamePart = Slash == std::string::npos ? T : T.substr(Slash + 1);
  if (NamePart.empty() || !vcl::FileExists(T)) {
    FileOpenDialog->SetFileName(T);
    if (!FileOpenDialog->Execute()) return;
    FileNameEdit->SetText(FileOpenDialog->FileName());
    FColumns->SetDataFileName(FileNameEdit->Text());
  }
  Change(FileOpenButton);
  if (!vcl::OpenInTextEditor(FileNameEdit->Text()))
    vcl::MessageDlg("Unable to open the desired file with Notepad.", vcl::mtError,
                    vcl::TMsgDlgButtons{vcl::mbOK});
}

}  // namespace orvik
