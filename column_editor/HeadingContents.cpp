// TEditColumnsDialog: the handlers of the Heading and Contents pages. Each writes into
// the shown column of the working copy through the column's setters, so that every real
// change reaches Change (Apply); the width slider also resizes the grid's column at once.

#include "colour_picker/colorpik.h"
#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Dialogs.h"
#include "platform/core/SysUtils.h"

namespace orvik {

namespace {

// The font style with Element in or out.
vcl::TFontStyles WithElement(vcl::TFontStyles Style, vcl::TFontStyle Element, bool In) {
  // Style is a copy, so the font changes only when the caller passes the result to SetStyle, and
  // the other elements are kept. Bold with italic put in gives bold and italic; taking bold out of
  // that leaves italic.
  if (In) Style.Include(Element);
  else Style.Exclude(Element);
  return Style;
}

}  // namespace

// The index is checked against the current count on every call, so each handler asks afresh
// instead of keeping a pointer. With three columns, indexes 0 to 2 give a column, and -1 or 3
// gives nullptr. The list keeps ownership of the result.
TColumn* TEditColumnsDialog::ShownColumn() const {
  if (FColumnIndex < 0 || FColumnIndex >= FColumns->Count()) return nullptr;
  return FColumns->Items(FColumnIndex);
}

// Clears the flag on entry so that ColumnNameMemoExit sees only edits made during this visit.
void TEditColumnsDialog::ColumnNameMemoEnter(vcl::TObject* /*Sender*/) {
  ColumnNameMemo->SetModified(false);
}

void TEditColumnsDialog::ColumnNameMemoExit(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  // A visit without typing writes nothing. This also protects a long title that ShowTitle shows
  // cut and read-only: the shortened text does not replace the whole one in the column.
  if (C == nullptr || !ColumnNameMemo->Modified()) return;
  C->SetFLines(ColumnNameMemo->Lines());
  // The list box keeps its own items, so its count is tested separately from that of FColumns.
  if (FColumnIndex < ColumnsListBox->Items()->Count()) {
    ColumnsListBox->Items()->BeginUpdate();
    // The list shows a title on one line: "Net" above "Price" becomes "Net_Price".
    ColumnsListBox->Items()->SetStrings(FColumnIndex, OneLine(ColumnNameMemo->Lines()));
    ColumnsListBox->Items()->EndUpdate();
    // Keeps the shown column selected, whatever replacing its item did to the selection.
    ColumnsListBox->SetItemIndex(FColumnIndex);
  }
  ColumnNameMemo->SetModified(false);
}

// ---- number boxes ----------------------------------------------------------------------

namespace {

// The largest size a font takes (platform/core/GraphicsObjects.h).
int32_t LargestFontSize(const vcl::TFont* Font) {
  // Converts a height in pixels to points, 72 to the inch: at 96 pixels per inch, 960 pixels make
  // 720 points. The limit therefore depends on the font's own resolution.
  return vcl::MulDiv(vcl::MaxFontHeight, 72, Font->PixelsPerInch());
}

}  // namespace

// Writes only the working copy; the grid's column waits for Apply or OK. Refused text leaves the
// column's width as it was.
void TEditColumnsDialog::WidthEditExit(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  int32_t V = 0;
  if (ReadCount(WidthEdit, "Column width must be a valid positive integer.", V,
                vcl::MaxGridCellSize))
    C->SetWidth(V);
}

void TEditColumnsDialog::TitleFontSizeEditExit(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  int32_t V = 0;
  // Fetched before the box is read, because the upper limit is worked out from this very font.
  vcl::TFont* Font = C->TitleFont();
  if (ReadCount(TitleFontSizeEdit, "Font size must be a valid positive integer.", V,
                LargestFontSize(Font)))
    Font->SetSize(V);
}

void TEditColumnsDialog::ColumnFontSizeEditExit(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  int32_t V = 0;
  vcl::TFont* Font = C->ColumnFont();
  if (ReadCount(ColumnFontSizeEdit, "Font size must be a valid positive integer.", V,
                LargestFontSize(Font)))
    Font->SetSize(V);
}

void TEditColumnsDialog::BorderWidthEditExit(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  int32_t V = 0;
  // No upper limit is passed, so any whole number from 0 that fits in 32 bits is accepted.
  if (ReadCount(BorderWidthEdit, "Border width must be a valid positive integer.", V))
    C->SetBorderWidth(V);
}

void TEditColumnsDialog::BevelWidthEditExit(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  int32_t V = 0;
  if (ReadCount(BevelWidthEdit, "Bevel width must be a valid positive integer.", V))
    C->SetBevelWidth(V);
}

// ---- width slider ----------------------------------------------------------------------

void TEditColumnsDialog::WidthSliderChange(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  // Positions set by code while the dialog is being filled must not be taken for the user's moves,
  // or they would be written into the column and the grid.
  if (!FTrackChanges || C == nullptr) return;
  const int P = WidthSlider->Position();
  WidthEdit->SetText(vcl::IntToStr(P));
  C->SetWidth(P);
  // The working copy can hold more columns than the grid, for instance after one was added but not
  // applied: with three grid columns and index 3, only the copy changes. An equal width is skipped
  // so that the designer hears only of real changes.
  if (FGrid != nullptr && FColumnIndex < FGrid->ColCount() && FGrid->ColWidths(FColumnIndex) != P) {
    FGrid->SetColWidths(FColumnIndex, P);
    // The grid has changed without Apply, and Cancel reports nothing, so the designer has to be
    // told here.
    NotifyGridChanged();
  }
}

// ---- fonts -----------------------------------------------------------------------------

void TEditColumnsDialog::TitleFontNamesComboChange(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  // Without a selected item the font keeps its name.
  if (TitleFontNamesCombo->ItemIndex() < 0) return;
  C->TitleFont()->SetName(TitleFontNamesCombo->Text());
}

void TEditColumnsDialog::ColumnFontNamesComboChange(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  if (ColumnFontNamesCombo->ItemIndex() < 0) return;
  C->ColumnFont()->SetName(ColumnFontNamesCombo->Text());
}

// Changes only the element whose button was clicked, taking its new state from Down, so the rest
// of the style survives. Any other Sender changes nothing.
void TEditColumnsDialog::TitleFontStyleClick(vcl::TObject* Sender) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  vcl::TFont* F = C->TitleFont();
  if (Sender == TitleBoldButton)
    F->SetStyle(WithElement(F->Style(), vcl::fsBold, TitleBoldButton->Down()));
  else if (Sender == TitleItalicButton)
    F->SetStyle(WithElement(F->Style(), vcl::fsItalic, TitleItalicButton->Down()));
  else if (Sender == TitleUnderlineButton)
    F->SetStyle(WithElement(F->Style(), vcl::fsUnderline, TitleUnderlineButton->Down()));
}

// Works as TitleFontStyleClick does, on the font of the column's cells.
void TEditColumnsDialog::ColumnFontStyleClick(vcl::TObject* Sender) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  vcl::TFont* F = C->ColumnFont();
  if (Sender == ColumnBoldButton)
    F->SetStyle(WithElement(F->Style(), vcl::fsBold, ColumnBoldButton->Down()));
  else if (Sender == ColumnItalicButton)
    F->SetStyle(WithElement(F->Style(), vcl::fsItalic, ColumnItalicButton->Down()));
  else if (Sender == ColumnUnderlineButton)
    F->SetStyle(WithElement(F->Style(), vcl::fsUnderline, ColumnUnderlineButton->Down()));
}

void TEditColumnsDialog::ChangeTitleFontButtonClick(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  // Both font buttons share this one dialog, so it is loaded with the right font each time;
  // otherwise it could open with the other page's font.
  FontDialog->SetFont(C->TitleFont());
  if (!FontDialog->Execute()) return;
  C->SetTitleFont(FontDialog->Font());
  // The dialog may have changed name, size, style and colour together, so the page's controls are
  // filled again from the column.
  ShowInfo();
}

void TEditColumnsDialog::ChangeColumnFontButtonClick(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  FontDialog->SetFont(C->ColumnFont());
  if (!FontDialog->Execute()) return;
  // Reached only when the font dialog was confirmed; cancelling leaves the column untouched.
  C->SetColumnFont(FontDialog->Font());
  ShowInfo();
}

// ---- colours ---------------------------------------------------------------------------

void TEditColumnsDialog::TitleColorPickChange(vcl::TObject* Sender) {
  TColumn* C = ShownColumn();
  if (!FTrackChanges || C == nullptr) return;
  // The background colour belongs to the column and the foreground colour to its font. Both are
  // written on each change, whichever of them the user picked.
  if (Sender == TitleColorPick) {
    C->SetTitleColor(TitleColorPick->BackgroundColor());
    C->TitleFont()->SetColor(TitleColorPick->ForegroundColor());
  } else if (Sender == ColumnColorPick) {
    C->SetColumnColor(ColumnColorPick->BackgroundColor());
    C->ColumnFont()->SetColor(ColumnColorPick->ForegroundColor());
  }
}

// ---- button groups ---------------------------------------------------------------------

void TEditColumnsDialog::AlignButtonClick(vcl::TObject* Sender) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  // The clicked button alone decides the value and Down is not read, since an alignment has no
  // "none" state, unlike the bevels.
  if (Sender == TitleLeftAlignButton) C->SetTitleAlignment(vcl::taLeftJustify);
  else if (Sender == TitleCenterAlignButton) C->SetTitleAlignment(vcl::taCenter);
  else if (Sender == TitleRightAlignButton) C->SetTitleAlignment(vcl::taRightJustify);
  else if (Sender == ColumnLeftAlignButton) C->SetColumnAlignment(vcl::taLeftJustify);
  else if (Sender == ColumnCenterAlignButton) C->SetColumnAlignment(vcl::taCenter);
  else if (Sender == ColumnRightAlignButton) C->SetColumnAlignment(vcl::taRightJustify);
}

void TEditColumnsDialog::VerticalAlignButtonClick(vcl::TObject* Sender) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  if (Sender == TitleTopAlignButton) C->SetTitleVAlignment(vaTop);
  else if (Sender == TitleVCenterAlignButton) C->SetTitleVAlignment(vaCenter);
  else if (Sender == TitleBottomAlignButton) C->SetTitleVAlignment(vaBottom);
  else if (Sender == ColumnTopAlignButton) C->SetColumnVAlignment(vaTop);
  else if (Sender == ColumnVCenterAlignButton) C->SetColumnVAlignment(vaCenter);
  else if (Sender == ColumnBottomAlignButton) C->SetColumnVAlignment(vaBottom);
}

// A button that is up after the click means no bevel. Clicking InnerLoweredButton so that it goes
// down gives bvLowered; clicking it up again gives bvNone. The inner and outer bevels are set
// independently.
void TEditColumnsDialog::BevelButtonClick(vcl::TObject* Sender) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  if (Sender == InnerRaisedButton)
    C->SetInnerBevel(InnerRaisedButton->Down() ? vcl::bvRaised : vcl::bvNone);
  else if (Sender == InnerLoweredButton)
    C->SetInnerBevel(InnerLoweredButton->Down() ? vcl::bvLowered : vcl::bvNone);
  else if (Sender == OuterRaisedButton)
    C->SetOuterBevel(OuterRaisedButton->Down() ? vcl::bvRaised : vcl::bvNone);
  else if (Sender == OuterLoweredButton)
    C->SetOuterBevel(OuterLoweredButton->Down() ? vcl::bvLowered : vcl::bvNone);
}

void TEditColumnsDialog::CheckBoxStyleClick(vcl::TObject* Sender) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  if (Sender == StandardCheckBoxButton) C->SetCheckBoxStyle(cbsStandard);
  else if (Sender == CheckMarkCheckBoxButton) C->SetCheckBoxStyle(cbsCheckMark);
  else if (Sender == PlainCheckBoxButton) C->SetCheckBoxStyle(cbsPlain);
}

// ---- clip style, control type, checked -------------------------------------------------

void TEditColumnsDialog::ColumnClipStyleComboChange(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  const int I = ColumnClipStyleCombo->ItemIndex();
  // The item's position is cast straight to TClipStyle, so the combo's items must stay in the
  // order of that enum, and the range is tested before the cast.
  if (I < csClip || I > csWordWrap) return;
  C->SetColumnClipStyle(static_cast<TClipStyle>(I));
}

void TEditColumnsDialog::ControlTypeComboChange(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  const int I = ControlTypeCombo->ItemIndex();
  if (I < ctNone || I > ctCheckBox) return;
  // The same index picks the options page and the control type, so the notebook's pages, the
  // combo's items and TControlType must all keep one order.
  ControlOptionsNotebook->SetPageIndex(I);
  C->SetControlType(static_cast<TControlType>(I));
}

void TEditColumnsDialog::CheckBoxCheckedClick(vcl::TObject* /*Sender*/) {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  C->SetChecked(CheckBoxChecked->Checked());
}

}  // namespace orvik
