// TEditColumnsDialog: construction from the layout, destruction, change tracking, and
// the registration of the layout's fields and handlers.

#include "column_editor/OrvikDlg.h"

#include "colour_picker/colorpik.h"
#include "column_editor/private/ButtonPictures.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"
#include "platform/streaming/TypInfo.h"

namespace orvik {

// Builds and tears down the column editor's form and gives the form reader the names by which the
// layout reaches its members. Registration runs during static initialisation, so the names are
// known before a dialog is constructed. The constructor makes the working copy and the colour
// names, then reads the layout, and only then touches the controls, whose pointers are null until
// that point. Change turns a reported edit into an enabled Apply button, but only while
// FTrackChanges is set. ReadCount and SelectedRow are the checks that the page handlers put
// between the controls and the stored values.
TEditColumnsDialog::TEditColumnsDialog(vcl::TComponent* AOwner, TColumnsPropertyEditor* AEditor)
    : vcl::TForm(AOwner) {
  FColorNames = std::make_unique<vcl::TStringList>();
  FColumns = std::make_unique<TColumns>();
  FEditor = AEditor;
  // FGrid can stay null even with an editor: the cast gives nullptr when component 0 is not a
  // TOrvikGrid. Code that uses FGrid has to allow for that.
  if (AEditor != nullptr) FGrid = dynamic_cast<TOrvikGrid*>(AEditor->GetComponent(0));
  FTrackChanges = false;
  // Every name arrives through the member GetColorValue, which appends to FColorNames, so that
  // list has to exist before this call.
  vcl::GetColorValues([this](const std::string& S) { GetColorValue(S); });
  // The layout last, once every member exists: the reader fills the published fields and
  // binds the handlers of this very object.
  vcl::ReadFormResource(this, "TEDITCOLUMNSDIALOG");
  // Has to follow the layout, because the button members are still null before it is read.
  PaintButtonPictures(*this);
  // The list cuts long titles: the item under the mouse gives its whole title as the
  // list's hint.
  ColumnsListBox->SetShowHint(true);
  // Set in code rather than bound by the layout. Below the last item ItemAtPos gives -1 (its
  // second argument asks for existing items only), and ItemHint answers that with an empty hint.
  ColumnsListBox->SetOnMouseMove([this](vcl::TObject*, vcl::TShiftState, int X, int Y) {
    ColumnsListBox->SetHint(ItemHint(ColumnsListBox->ItemAtPos(vcl::Point(X, Y), true)));
  });
}

TEditColumnsDialog::~TEditColumnsDialog() {
  // Freeing the working copy clears it, which reports one last change; Apply (a
  // component of the form) still exists then.
  FColorNames.reset();
  // The unique_ptr is already null while the list is being destroyed, and the colour names are
  // gone. Whatever runs on that last report must therefore use neither; Change reads only
  // FTrackChanges and ApplyButton.
  FColumns.reset();
  FRowHeights.clear();
  FRowHeights.shrink_to_fit();
}

// Copies into the existing list object instead of replacing it, so a pointer obtained from
// Columns() stays good.
void TEditColumnsDialog::SetFColumns(TColumns* Columns) { FColumns->Assign(Columns); }

void TEditColumnsDialog::GetColorValue(const std::string& S) { FColorNames->Add(S); }

vcl::TStrings* TEditColumnsDialog::ColorNames() const { return FColorNames.get(); }

// Serves control events and the working copy's reports alike, so Sender is ignored. It only ever
// enables the button, and repeated calls change nothing more.
void TEditColumnsDialog::Change(vcl::TObject* /*Sender*/) {
  if (FTrackChanges && ApplyButton != nullptr) ApplyButton->SetEnabled(true);
}

bool TEditColumnsDialog::ReadCount(vcl::TEdit* Edit, const char* Message, int32_t& Value,
                                   int32_t Max) {
  // Parsed into a local so that Value is written only on success. With Max 100, "0" and "100" are
  // accepted, while "101", "-1", "abc" and an empty box are refused and leave the caller's
  // variable as it was.
  int32_t V = 0;
  if (vcl::TryStrToInt(Edit->Text(), V) && V >= 0 && V <= Max) {
    Value = V;
    return true;
  }
  // The message box is modal and takes the focus, so the focus goes back to the edit only after it
  // has closed.
  vcl::MessageDlg(Message, vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
  Edit->SetFocus();
  return false;
}

int TEditColumnsDialog::SelectedRow() const {
  const int I = RowNumberCombo->ItemIndex();
  return I >= 0 && I < static_cast<int>(FRowHeights.size()) ? I : -1;
}

namespace {

void RegisterEditColumnsDialog() {
  using D = TEditColumnsDialog;
  vcl::RegisterPublished<D, vcl::TForm>();

// The registered name is the member's own spelling, so renaming a member also changes the name the
// layout must use. The pointer to member lets one registration serve every dialog built later.
#define ORVIK_FIELD(Name) vcl::PublishField<D>(#Name, &D::Name)
  ORVIK_FIELD(GroupBox2);
  ORVIK_FIELD(ColumnsListBox);
  ORVIK_FIELD(NewColumnButton);
  ORVIK_FIELD(DeleteButton);
  ORVIK_FIELD(Tabs);
  ORVIK_FIELD(OkButton);
  ORVIK_FIELD(ApplyButton);
  ORVIK_FIELD(CancelButton);
  ORVIK_FIELD(FontDialog);
  ORVIK_FIELD(FileOpenDialog);
  ORVIK_FIELD(HeadingPagePanel);
  ORVIK_FIELD(TitleLabel);
  ORVIK_FIELD(ColumnNameMemo);
  ORVIK_FIELD(WidthLabel);
  ORVIK_FIELD(WidthEdit);
  ORVIK_FIELD(WidthSlider);
  ORVIK_FIELD(TitleFontLabel);
  ORVIK_FIELD(TitleFontNamesCombo);
  ORVIK_FIELD(TitleFontSizeEdit);
  ORVIK_FIELD(TitleStyleLabel);
  ORVIK_FIELD(TitleBoldButton);
  ORVIK_FIELD(TitleItalicButton);
  ORVIK_FIELD(TitleUnderlineButton);
  ORVIK_FIELD(TitleColorPick);
  ORVIK_FIELD(ChangeTitleFontButton);
  ORVIK_FIELD(TitleAlignLabel);
  ORVIK_FIELD(TitleLeftAlignButton);
  ORVIK_FIELD(TitleCenterAlignButton);
  ORVIK_FIELD(TitleRightAlignButton);
  ORVIK_FIELD(TitleTopAlignButton);
  ORVIK_FIELD(TitleVCenterAlignButton);
  ORVIK_FIELD(TitleBottomAlignButton);
  ORVIK_FIELD(BevelLabel);
  ORVIK_FIELD(InnerLabel);
  ORVIK_FIELD(InnerRaisedButton);
  ORVIK_FIELD(InnerLoweredButton);
  ORVIK_FIELD(OuterLabel);
  ORVIK_FIELD(OuterRaisedButton);
  ORVIK_FIELD(OuterLoweredButton);
  ORVIK_FIELD(BorderWidthLabel);
  ORVIK_FIELD(BorderWidthEdit);
  ORVIK_FIELD(BevelWidthLabel);
  ORVIK_FIELD(BevelWidthEdit);
  ORVIK_FIELD(ContentsPagePanel);
  ORVIK_FIELD(ClipLabel);
  ORVIK_FIELD(ColumnClipStyleCombo);
  ORVIK_FIELD(ColumnFontLabel);
  ORVIK_FIELD(ColumnFontNamesCombo);
  ORVIK_FIELD(ColumnFontSizeEdit);
  ORVIK_FIELD(ColumnStyleLabel);
  ORVIK_FIELD(ColumnBoldButton);
  ORVIK_FIELD(ColumnItalicButton);
  ORVIK_FIELD(ColumnUnderlineButton);
  ORVIK_FIELD(ColumnColorPick);
  ORVIK_FIELD(ChangeColumnFontButton);
  ORVIK_FIELD(ColumnAlignLabel);
  ORVIK_FIELD(ColumnLeftAlignButton);
  ORVIK_FIELD(ColumnCenterAlignButton);
  ORVIK_FIELD(ColumnRightAlignButton);
  ORVIK_FIELD(ColumnTopAlignButton);
  ORVIK_FIELD(ColumnVCenterAlignButton);
  ORVIK_FIELD(ColumnBottomAlignButton);
  ORVIK_FIELD(ControlLabel);
  ORVIK_FIELD(ControlTypeCombo);
  ORVIK_FIELD(ControlOptionsPanel);
  ORVIK_FIELD(ControlOptionsNotebook);
  ORVIK_FIELD(NoneSelectedLabel);
  ORVIK_FIELD(CheckBoxOptionsLabel);
  ORVIK_FIELD(CheckBoxStyleLabel);
  ORVIK_FIELD(StandardCheckBoxButton);
  ORVIK_FIELD(CheckMarkCheckBoxButton);
  ORVIK_FIELD(PlainCheckBoxButton);
  ORVIK_FIELD(CheckBoxChecked);
  ORVIK_FIELD(GroupBox3);
  ORVIK_FIELD(RowLabel);
  ORVIK_FIELD(RowNumberCombo);
  ORVIK_FIELD(HeightLabel);
  ORVIK_FIELD(HeightEdit);
  ORVIK_FIELD(HeightSlider);
  ORVIK_FIELD(GroupBox5);
  ORVIK_FIELD(OddRowColorCheckBox);
  ORVIK_FIELD(OddRowColorCombo);
  ORVIK_FIELD(EvenRowColorCheckBox);
  ORVIK_FIELD(EvenRowColorCombo);
  ORVIK_FIELD(DataFileGroupBox);
  ORVIK_FIELD(LoadCellsCheckBox);
  ORVIK_FIELD(FileNameLabel);
  ORVIK_FIELD(FileNameEdit);
  ORVIK_FIELD(FileOpenButton);
  ORVIK_FIELD(StripLeadingCheckBox);
  ORVIK_FIELD(StripTrailingCheckBox);
  ORVIK_FIELD(AddRowsCheckBox);
#undef ORVIK_FIELD

#define ORVIK_METHOD(Name) vcl::PublishMethod<D>(#Name, &D::Name)
  ORVIK_METHOD(ColumnsListBoxClick);
  ORVIK_METHOD(ColumnsListBoxDrawItem);
  ORVIK_METHOD(ColumnsListBoxMouseDown);
  ORVIK_METHOD(ColumnsListBoxDragOver);
  ORVIK_METHOD(ColumnsListBoxDragDrop);
  ORVIK_METHOD(ColumnsListBoxEndDrag);
  ORVIK_METHOD(NewColumnButtonClick);
  ORVIK_METHOD(DeleteButtonClick);
  ORVIK_METHOD(OkButtonClick);
  ORVIK_METHOD(ApplyButtonClick);
  ORVIK_METHOD(CancelButtonClick);
  // Registered like the other handlers because the layout binds it directly to the edit boxes.
  ORVIK_METHOD(Change);
  ORVIK_METHOD(ColumnNameMemoEnter);
  ORVIK_METHOD(ColumnNameMemoExit);
  ORVIK_METHOD(WidthEditExit);
  ORVIK_METHOD(WidthSliderChange);
  ORVIK_METHOD(TitleFontNamesComboChange);
  ORVIK_METHOD(TitleFontSizeEditExit);
  ORVIK_METHOD(TitleFontStyleClick);
  // One handler for both colour picks; it tells the title's from the column's by Sender.
  ORVIK_METHOD(TitleColorPickChange);
  ORVIK_METHOD(ChangeTitleFontButtonClick);
  // Shared by the six horizontal alignment buttons of both pages.
  ORVIK_METHOD(AlignButtonClick);
  ORVIK_METHOD(VerticalAlignButtonClick);
  ORVIK_METHOD(BevelButtonClick);
  ORVIK_METHOD(BorderWidthEditExit);
  ORVIK_METHOD(BevelWidthEditExit);
  ORVIK_METHOD(ColumnClipStyleComboChange);
  ORVIK_METHOD(ColumnFontNamesComboChange);
  ORVIK_METHOD(ColumnFontSizeEditExit);
  ORVIK_METHOD(ColumnFontStyleClick);
  ORVIK_METHOD(ChangeColumnFontButtonClick);
  ORVIK_METHOD(ControlTypeComboChange);
  ORVIK_METHOD(CheckBoxStyleClick);
  ORVIK_METHOD(CheckBoxCheckedClick);
  ORVIK_METHOD(RowNumberComboChange);
  ORVIK_METHOD(HeightEditExit);
  ORVIK_METHOD(HeightSliderChange);
  ORVIK_METHOD(OddRowColorCheckBoxClick);
  ORVIK_METHOD(OddRowColorComboChange);
  ORVIK_METHOD(DrawColorCombo);
  ORVIK_METHOD(EvenRowColorCheckBoxClick);
  ORVIK_METHOD(EvenRowColorComboChange);
  ORVIK_METHOD(LoadCellsCheckBoxClick);
  ORVIK_METHOD(FileNameEditExit);
  ORVIK_METHOD(FileOpenButtonClick);
  ORVIK_METHOD(StripLeadingCheckBoxClick);
  ORVIK_METHOD(StripTrailingCheckBoxClick);
  ORVIK_METHOD(AddRowsCheckBoxClick);
  ORVIK_METHOD(FormShow);
#undef ORVIK_METHOD
}

// Registered while the program starts: the layer is linked whole, so every program linking
// the editor can build the dialog from its layout.
const bool EditColumnsDialogRegistered = (RegisterEditColumnsDialog(), true);

}  // namespace

}  // namespace orvik
