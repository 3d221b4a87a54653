// TEditColumnsDialog: filling the controls from the working copy and the grid. The
// opening sequence, the shown column, the column list's items, the row list and the
// colour combos.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "colour_picker/colorpik.h"
#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Graphics.h"

namespace orvik {

namespace {

// The upper end of what ShowInfo and RowNumberComboChange give the sliders. A row 650 high puts
// the slider at 400, while the edit beside it still says 650.
constexpr int kSliderMax = 400;

// Puts button Down of a group down (the group puts the others up). A value that stands
// for none of the buttons (read from a form that holds another number) leaves every
// button up, also in a group whose down button stays down otherwise.
void ShowGroupValue(std::initializer_list<vcl::TSpeedButton*> Buttons, int Down) {
  const std::vector<vcl::TSpeedButton*> B(Buttons);
  // The list order is the value: Down = 1 is the second button passed. Callers must list the
  // buttons in the order of the values they show.
  if (Down >= 0 && Down < static_cast<int>(B.size())) {
    B[Down]->SetDown(true);
    return;
  }
  // One flag is saved and given back to the whole group, so its buttons are expected to share it.
  // It goes on for all of them before the first button is put up and is restored last, since a
  // group without it keeps one button down.
  const bool AllowAllUp = B.front()->AllowAllUp();
  for (vcl::TSpeedButton* Button : B) Button->SetAllowAllUp(true);
  for (vcl::TSpeedButton* Button : B) Button->SetDown(false);
  for (vcl::TSpeedButton* Button : B) Button->SetAllowAllUp(AllowAllUp);
}

// The button index of an alignment: left, centre, right (the values are 0, 2, 1).
int AlignmentButton(vcl::TAlignment A) {
  switch (A) {
    case vcl::taLeftJustify: return 0;
    case vcl::taCenter: return 1;
    case vcl::taRightJustify: return 2;
  }
  return -1;
}

// The first Count code points of Text (all of it when it is shorter). Every glyph but a
// combining mark takes a pixel at least, so twice as many code points as an item has
// pixels fill it.
std::string LeadingCodePoints(const std::string& Text, size_t Count) {
  size_t I = 0;
  for (size_t N = 0; I < Text.size() && N < Count; ++N) {
    ++I;
    while (I < Text.size() && (static_cast<unsigned char>(Text[I]) & 0xC0) == 0x80) ++I;
  }
  return Text.substr(0, I);
}

// Text cut to at most Count bytes, at a code point's start.
std::string LeadingBytes(const std::string& Text, size_t Count) {
  if (Text.size() <= Count) return Text;
  size_t I = Count;
  while (I > 0 && (static_cast<unsigned char>(Text[I]) & 0xC0) == 0x80) --I;
  return Text.substr(0, I);
}

// An item index for a stored enumeration value: the value itself when a combo of Count
// items has it, else none.
int ItemFor(int Value, int Count) { return Value >= 0 && Value < Count ? Value : -1; }

}  // namespace

// Joins a column's heading lines for one list item: "Unit" and "Price" give "Unit_Price", no lines
// give an empty text. It cannot be undone, as an underscore in a heading looks the same as a join.
std::string TEditColumnsDialog::OneLine(vcl::TStrings* Lines) {
  std::string S;
  for (int I = 0; I < Lines->Count(); ++I) {
    if (I > 0) S += "_";
    S += Lines->Strings(I);
  }
  return S;
}

void TEditColumnsDialog::FormShow(vcl::TObject* /*Sender*/) {
  SetCaption("Columns property editor - " + (FGrid != nullptr ? FGrid->Name() : std::string()));
  TitleFontNamesCombo->Items()->Assign(vcl::Screen->Fonts());
  ColumnFontNamesCombo->Items()->Assign(vcl::Screen->Fonts());
  Tabs->SetPageIndex(0);
  // A second show (or a layout that brought items) starts from empty lists.
  ColumnsListBox->Items()->BeginUpdate();
  ColumnsListBox->Items()->Clear();
  for (int I = 0; I < FColumns->Count(); ++I)
    ColumnsListBox->Items()->Add(OneLine(FColumns->Items(I)->Lines()));
  ColumnsListBox->Items()->EndUpdate();
  PopulateRowHeightList();
  // The order matters: ShowInfo uses the stored clip style as the item index and passes 3 as the
  // item count to ItemFor, so the names here must follow the enumeration and that count. The
  // control types below work alike, with 2.
  ColumnClipStyleCombo->Items()->SetCommaText("csClip,csEllipsis,csWordWrap");
  ControlTypeCombo->Items()->SetCommaText("ctNone,ctCheckBox");
  ControlTypeCombo->SetItemIndex(0);
  ControlOptionsNotebook->SetPageIndex(0);
  OddRowColorCombo->Items()->Assign(FColorNames.get());
  EvenRowColorCombo->Items()->Assign(FColorNames.get());
  OddRowColorCheckBox->SetChecked(FColumns->UseOddRowColor());
  OddRowColorCombo->SetEnabled(FColumns->UseOddRowColor());
  SetComboColor(OddRowColorCombo, FColumns->OddRowColor());
  EvenRowColorCheckBox->SetChecked(FColumns->UseEvenRowColor());
  EvenRowColorCombo->SetEnabled(FColumns->UseEvenRowColor());
  SetComboColor(EvenRowColorCombo, FColumns->EvenRowColor());
  // The list has the focus once the dialog shows (OnShow runs before it is visible).
  SetActiveControl(ColumnsListBox);
  if (ColumnsListBox->Items()->Count() > 0) {
    FColumnIndex = 0;
    ColumnsListBox->SetItemIndex(0);
    EnableEverything(true);
    ShowInfo();
  } else {
    FColumnIndex = -1;
    EnableEverything(false);
  }
  LoadCellsCheckBox->SetChecked(FColumns->LoadData());
  FileNameEdit->SetText(FColumns->DataFileName());
  StripLeadingCheckBox->SetChecked(FColumns->StripLeading());
  StripTrailingCheckBox->SetChecked(FColumns->StripTrailing());
  AddRowsCheckBox->SetChecked(FColumns->AddRows());
  // Called directly, so the dependent controls match the box whether or not SetChecked ran the
  // handler. It also writes the same value back to FColumns.
  LoadCellsCheckBoxClick(LoadCellsCheckBox);
  ApplyButton->SetEnabled(false);
  FTrackChanges = true;
  FColumns->SetOnChange([this](vcl::TObject* Sender) { Change(Sender); });
}

void TEditColumnsDialog::ShowInfo() {
  TColumn* C = ShownColumn();
  if (C == nullptr) return;
  FTrackChanges = false;
  ShowTitle(C->Lines());
  WidthEdit->SetText(vcl::IntToStr(C->Width()));
  if (FGrid != nullptr && FColumnIndex < FGrid->ColCount()) {
    WidthSlider->SetEnabled(true);
    const int W = FGrid->ColWidths(FColumnIndex);
    WidthSlider->SetPosition(W > kSliderMax ? kSliderMax : W);
  } else {
    // A column the grid does not have yet (a new one) shows its own width on the
    // disabled slider, as the box does.
    WidthSlider->SetEnabled(false);
    const int W = C->Width();
    WidthSlider->SetPosition(W > kSliderMax ? kSliderMax : W < 0 ? 0 : W);
  }
  ShowFontName(TitleFontNamesCombo, C->TitleFont()->Name());
  TitleFontSizeEdit->SetText(vcl::IntToStr(C->TitleFont()->Size()));
  ShowGroupValue({TitleLeftAlignButton, TitleCenterAlignButton, TitleRightAlignButton},
                 AlignmentButton(C->TitleAlignment()));
  ShowGroupValue({ColumnLeftAlignButton, ColumnCenterAlignButton, ColumnRightAlignButton},
                 AlignmentButton(C->ColumnAlignment()));
  ShowGroupValue({TitleTopAlignButton, TitleVCenterAlignButton, TitleBottomAlignButton},
                 C->TitleVAlignment());
  ShowGroupValue({ColumnTopAlignButton, ColumnVCenterAlignButton, ColumnBottomAlignButton},
                 C->ColumnVAlignment());
  const vcl::TFontStyles TS = C->TitleFont()->Style();
  TitleBoldButton->SetDown(TS.Contains(vcl::fsBold));
  TitleItalicButton->SetDown(TS.Contains(vcl::fsItalic));
  TitleUnderlineButton->SetDown(TS.Contains(vcl::fsUnderline));
  TitleColorPick->SetForeColor(C->TitleFont()->Color());
  TitleColorPick->SetBackColor(C->TitleColor());
  const vcl::TFontStyles CS = C->ColumnFont()->Style();
  ColumnBoldButton->SetDown(CS.Contains(vcl::fsBold));
  ColumnItalicButton->SetDown(CS.Contains(vcl::fsItalic));
  ColumnUnderlineButton->SetDown(CS.Contains(vcl::fsUnderline));
  ColumnColorPick->SetForeColor(C->ColumnFont()->Color());
  ColumnColorPick->SetBackColor(C->ColumnColor());
  InnerRaisedButton->SetDown(C->InnerBevel() == vcl::bvRaised);
  InnerLoweredButton->SetDown(C->InnerBevel() == vcl::bvLowered);
  OuterRaisedButton->SetDown(C->OuterBevel() == vcl::bvRaised);
  OuterLoweredButton->SetDown(C->OuterBevel() == vcl::bvLowered);
  BorderWidthEdit->SetText(vcl::IntToStr(C->BorderWidth()));
  BevelWidthEdit->SetText(vcl::IntToStr(C->BevelWidth()));
  const int Control = ItemFor(C->ControlType(), 2);
  ControlTypeCombo->SetItemIndex(Control);
  ControlOptionsNotebook->SetPageIndex(Control < 0 ? 0 : Control);
  if (C->ControlType() == ctCheckBox) {
    CheckBoxChecked->SetChecked(C->Checked());
    ShowGroupValue({StandardCheckBoxButton, CheckMarkCheckBoxButton, PlainCheckBoxButton},
                   C->CheckBoxStyle());
  }
  ColumnClipStyleCombo->SetItemIndex(ItemFor(C->ColumnClipStyle(), 3));
  ShowFontName(ColumnFontNamesCombo, C->ColumnFont()->Name());
  ColumnFontSizeEdit->SetText(vcl::IntToStr(C->ColumnFont()->Size()));
  FTrackChanges = true;
}

void TEditColumnsDialog::ShowFontName(vcl::TComboBox* Combo, const std::string& Name) {
  // The screen's fonts, and the shown font's name when the screen lacks it: the box shows
  // what the column holds (a font of another machine), and choosing it changes nothing.
  vcl::TStrings* Fonts = vcl::Screen->Fonts();
  if (Combo->Items()->Count() != Fonts->Count()) Combo->Items()->Assign(Fonts);
  int I = Combo->Items()->IndexOf(Name);
  if (I < 0 && !Name.empty()) I = Combo->Items()->Add(Name);
  Combo->SetItemIndex(I);
}

void TEditColumnsDialog::ShowTitle(vcl::TStrings* Lines) {
  size_t Bytes = 0;
  for (int I = 0; I < Lines->Count(); ++I) Bytes += Lines->Strings(I).size() + 1;
  if (Bytes <= kLongestEditedTitle) {
    ColumnNameMemo->SetReadOnly(false);
    ColumnNameMemo->SetHint("");
    ColumnNameMemo->SetLines(Lines);
    return;
  }
  // The toolkit lays out a memo's line whole, at some fifty bytes of memory for each of
  // its bytes: a title of megabytes (a form made by a program) is shown cut, read-only,
  // and kept as it is.
  vcl::TStringList Cut;
  size_t Left = kLongestEditedTitle;
  for (int I = 0; I < Lines->Count() && Left > 0; ++I) {
    const std::string& Line = Lines->Strings(I);
    const std::string Part = LeadingBytes(Line, Left);
    Cut.Add(Part.size() < Line.size() ? Part + "..." : Part);
    Left -= std::min(Left, Line.size() + 1);
  }
  ColumnNameMemo->SetReadOnly(true);
  ColumnNameMemo->SetHint("This title is " + vcl::IntToStr(static_cast<int64_t>(Bytes)) +
                          " bytes long, too long to edit here; it is kept as it is.");
  ColumnNameMemo->SetShowHint(true);
  ColumnNameMemo->SetLines(&Cut);
}

// Both ways it empties the edits, so a caller that passes true follows with ShowInfo. Passing
// false also drops the selected column.
void TEditColumnsDialog::EnableEverything(bool Enable) {
  if (!Enable) {
    // Cleared before the pickers are reset below: a real colour change fires their OnChange, and
    // by then no column is selected.
    FColumnIndex = -1;
    TitleFontNamesCombo->SetItemIndex(-1);
    ColumnFontNamesCombo->SetItemIndex(-1);
    ColumnClipStyleCombo->SetItemIndex(-1);
    ControlTypeCombo->SetItemIndex(-1);
    ControlOptionsNotebook->SetPageIndex(0);
    TitleColorPick->SetForeColor(vcl::clWindowText);
    TitleColorPick->SetBackColor(vcl::clBtnFace);
    ColumnColorPick->SetForeColor(vcl::clWindowText);
    ColumnColorPick->SetBackColor(vcl::clBtnFace);
  }
  ColumnNameMemo->Lines()->Clear();
  WidthEdit->SetText("");
  TitleFontSizeEdit->SetText("");
  ColumnFontSizeEdit->SetText("");
  BorderWidthEdit->SetText("");
  BevelWidthEdit->SetText("");
  HeadingPagePanel->SetEnabled(Enable);
  ContentsPagePanel->SetEnabled(Enable);
  DeleteButton->SetEnabled(Enable);
}

void TEditColumnsDialog::ColumnsListBoxDrawItem(vcl::TWinControl* Control, int Index,
                                                vcl::TRect Rect, vcl::TOwnerDrawState /*State*/) {
  auto* List = dynamic_cast<vcl::TListBox*>(Control);
  if (List == nullptr || Index < 0 || Index >= List->Items()->Count()) return;
  vcl::TCanvas* Canvas = List->Canvas();
  Canvas->FillRect(Rect);
  const std::string N = vcl::IntToStr(Index);
  const int X = Rect.Left + Canvas->TextWidth("9999 - ") - Canvas->TextWidth(N + " - ");
  // Only what can show is laid out: a title of megabytes costs no more than one that
  // fills the item (the item's hint holds the whole title).
  const size_t Shown = static_cast<size_t>(std::max(0, Rect.Right - X)) * 2 + 8;
  Canvas->TextOut(X, Rect.Top, N + " - " + LeadingCodePoints(List->Items()->Strings(Index), Shown));
}

// Rereads the row heights from the grid; ApplyChangesToTheGrid calls it again after a commit.
// FRowHeights must be filled before the last call, which indexes it by the selected row.
void TEditColumnsDialog::PopulateRowHeightList() {
  const int Shown = RowNumberCombo->ItemIndex();
  const int Keep = Shown >= 0 && Shown < RowNumberCombo->ItemCount() ? Shown : 0;
  const int Rows = FGrid != nullptr ? FGrid->RowCount() : 0;
  FRowHeights.assign(static_cast<size_t>(Rows), 0);
  for (int I = 0; I < Rows; ++I) FRowHeights[static_cast<size_t>(I)] = FGrid->RowHeights(I);
  // One item per row, made on demand: a grid of a million rows stores no million texts.
  RowNumberCombo->SetVirtualItems(Rows, [](int I) { return vcl::IntToStr(I); });
  // The row selected before stays selected while it exists: with row 5 chosen and a grid cut to 3
  // rows, nothing is set here.
  if (Keep < RowNumberCombo->ItemCount()) RowNumberCombo->SetItemIndex(Keep);
  RowNumberComboChange(RowNumberCombo);
}

void TEditColumnsDialog::RowNumberComboChange(vcl::TObject* /*Sender*/) {
  // Saved and restored, unlike in ShowInfo, since this also runs from FormShow before tracking is
  // switched on there.
  const bool Track = FTrackChanges;
  FTrackChanges = false;
  const int Row = SelectedRow();
  if (Row >= 0) {
    const int H = FRowHeights[static_cast<size_t>(Row)];
    HeightEdit->SetText(vcl::IntToStr(H));
    HeightSlider->SetPosition(H > kSliderMax ? kSliderMax : H);
  }
  FTrackChanges = Track;
}

void TEditColumnsDialog::SetComboColor(vcl::TComboBox* Combo, vcl::TColor Color) {
  const std::string Name = vcl::ColorToString(Color);
  int I = Combo->Items()->IndexOf(Name);
  // A colour without a name ("$00FFF4E8") is offered by its number, after the named ones.
  if (I < 0) I = Combo->Items()->Add(Name);
  Combo->SetItemIndex(I);
}

vcl::TColor TEditColumnsDialog::GetComboColor(vcl::TComboBox* Combo) {
  const int I = Combo->ItemIndex();
  // No selection reads as white, so a colour that SetComboColor could not find in the list does
  // not come back from here.
  if (I < 0 || I >= Combo->Items()->Count()) return 0x00FFFFFF;
  return vcl::StringToColor(Combo->Items()->Strings(I));
}

void TEditColumnsDialog::DrawColorCombo(vcl::TWinControl* Control, int Index, vcl::TRect Rect,
                                        vcl::TOwnerDrawState /*State*/) {
  auto* Combo = dynamic_cast<vcl::TComboBox*>(Control);
  if (Combo == nullptr || Index < 0 || Index >= Combo->Items()->Count()) return;
  vcl::TCanvas* Canvas = Combo->Canvas();
  const std::string Name = Combo->Items()->Strings(Index);
  const vcl::TColor Pen = Canvas->Pen()->Color();
  const vcl::TColor Brush = Canvas->Brush()->Color();
  Canvas->Pen()->SetColor(0);
  // A colour by name or by number; text that is neither (a list of some other kind)
  // gets a black swatch.
  vcl::TColor Swatch = 0;
  if (!vcl::IdentToColor(Name, Swatch)) {
    try {
      Swatch = vcl::StringToColor(Name);
    } catch (const vcl::EConvertError&) {
      Swatch = 0;
    }
  }
  Canvas->Brush()->SetColor(Swatch);
  Canvas->Rectangle(Rect.Left + 1, Rect.Top + 1, Rect.Left + 16, Rect.Bottom - 1);
  Canvas->Brush()->SetColor(Brush);
  Canvas->Pen()->SetColor(Pen);
  Canvas->TextOut(Rect.Left + 20, Rect.Top + 1, Name);
}

void TEditColumnsDialog::LoadCellsCheckBoxClick(vcl::TObject* /*Sender*/) {
  const bool On = LoadCellsCheckBox->Checked();
  FileNameEdit->SetEnabled(On);
  FileOpenButton->SetEnabled(On);
  StripLeadingCheckBox->SetEnabled(On);
  StripTrailingCheckBox->SetEnabled(On);
  AddRowsCheckBox->SetEnabled(On);
  // The working copy follows the box at once; ValidationPassed and ApplyChangesToTheGrid read
  // LoadData from there.
  FColumns->SetLoadData(On);
}

}  // namespace orvik
