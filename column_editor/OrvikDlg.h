#pragma once
// TEditColumnsDialog: the design-time editor of a grid's Columns property.
//
// The dialog edits a private working copy of the grid's column list (FColumns), the
// pending height of every grid row (FRowHeights), the row colours and the data-file
// settings; the grid itself sees them on Apply or OK. Only the width and height sliders
// act on the grid at once, while they move.
//
// The layout is the form resource TEDITCOLUMNSDIALOG: the constructor reads it into the
// new dialog, which fills the published control members below and binds the events to
// the handlers by name. The controls are owned by the dialog (as components of the form);
// the members never transfer ownership.
//
// Life: constructed (Apply disabled, no change tracked), filled by SetFColumns, shown
// modally once (OnShow runs FormShow, which fills every control and from then on tracks
// every change of the working copy and every keystroke in the eight number and text
// boxes: the first one enables Apply), closed by OK (mrOk) or Cancel (mrCancel), freed by
// whoever made it. FColumnIndex is -1 whenever no column is shown; every handler checks
// its index before it touches FColumns or FRowHeights (the column pages' handlers ask
// ShownColumn).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Buttons.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/designer/DesignIntf.h"

namespace vcl {
class TCanvas;
}

namespace orvik {

class TColumn;
class TColumns;
class TOrvikGrid;
class TColorPick;
class TEditColumnsDialog;

// The designer's editor of a grid's Columns property (registered for TOrvikGrid.Columns).
// The value cell shows "(TColumns)" and cannot be typed into; Edit copies the grid's
// current column widths into the grid's definitions (this stays, whatever the dialog
// does), opens TEditColumnsDialog modally on a working copy of the definitions and frees
// it. Apply and OK in the dialog tell Designer() that the form changed, once each; Cancel
// does not. Edit on a component that is no TOrvikGrid does nothing.
class TColumnsPropertyEditor : public vcl::TPropertyEditor {
public:
  using vcl::TPropertyEditor::TPropertyEditor;
  void Edit() override;
  vcl::TPropertyAttributes GetAttributes() override;  // paDialog, paReadOnly
  std::string GetValue() override;                    // "(TColumns)"

  // Called by Edit with the dialog it made, filled and not yet shown (a host or a script
  // that wants to know where the dialog's controls are); the dialog stays Edit's.
  using TDialogMadeEvent = std::function<void(TEditColumnsDialog* Dialog)>;
  void SetOnDialogMade(TDialogMadeEvent Value) { FOnDialogMade = std::move(Value); }

private:
  TDialogMadeEvent FOnDialogMade;
};

// The column editor dialog on a working copy of a grid's columns (the top of this file
// says what it edits and when).
class TEditColumnsDialog : public vcl::TForm {
public:
  // Builds the dialog from its layout. The grid is component 0 of AEditor (none without
  // an editor: the dialog then has no grid to read, and the caller must not show it).
  TEditColumnsDialog(vcl::TComponent* AOwner, TColumnsPropertyEditor* AEditor);
  ~TEditColumnsDialog() override;

  // ---- the layout (published fields; set by the form reader) ----------------------------
  // Dialog frame.
  vcl::TGroupBox* GroupBox2 = nullptr;
  vcl::TListBox* ColumnsListBox = nullptr;
  vcl::TButton* NewColumnButton = nullptr;
  vcl::TButton* DeleteButton = nullptr;
  vcl::TTabbedNotebook* Tabs = nullptr;
  vcl::TButton* OkButton = nullptr;
  vcl::TButton* ApplyButton = nullptr;
  vcl::TButton* CancelButton = nullptr;
  vcl::TFontDialog* FontDialog = nullptr;
  vcl::TOpenDialog* FileOpenDialog = nullptr;

  // Heading page.
  vcl::TPanel* HeadingPagePanel = nullptr;
  vcl::TLabel* TitleLabel = nullptr;
  vcl::TMemo* ColumnNameMemo = nullptr;
  vcl::TLabel* WidthLabel = nullptr;
  vcl::TEdit* WidthEdit = nullptr;
  vcl::TTrackBar* WidthSlider = nullptr;
  vcl::TLabel* TitleFontLabel = nullptr;
  vcl::TComboBox* TitleFontNamesCombo = nullptr;
  vcl::TEdit* TitleFontSizeEdit = nullptr;
  vcl::TLabel* TitleStyleLabel = nullptr;
  vcl::TSpeedButton* TitleBoldButton = nullptr;
  vcl::TSpeedButton* TitleItalicButton = nullptr;
  vcl::TSpeedButton* TitleUnderlineButton = nullptr;
  TColorPick* TitleColorPick = nullptr;
  vcl::TButton* ChangeTitleFontButton = nullptr;
  vcl::TLabel* TitleAlignLabel = nullptr;
  vcl::TSpeedButton* TitleLeftAlignButton = nullptr;
  vcl::TSpeedButton* TitleCenterAlignButton = nullptr;
  vcl::TSpeedButton* TitleRightAlignButton = nullptr;
  vcl::TSpeedButton* TitleTopAlignButton = nullptr;
  vcl::TSpeedButton* TitleVCenterAlignButton = nullptr;
  vcl::TSpeedButton* TitleBottomAlignButton = nullptr;
  vcl::TLabel* BevelLabel = nullptr;
  vcl::TLabel* InnerLabel = nullptr;
  vcl::TSpeedButton* InnerRaisedButton = nullptr;
  vcl::TSpeedButton* InnerLoweredButton = nullptr;
  vcl::TLabel* OuterLabel = nullptr;
  vcl::TSpeedButton* OuterRaisedButton = nullptr;
  vcl::TSpeedButton* OuterLoweredButton = nullptr;
  vcl::TLabel* BorderWidthLabel = nullptr;
  vcl::TEdit* BorderWidthEdit = nullptr;
  vcl::TLabel* BevelWidthLabel = nullptr;
  vcl::TEdit* BevelWidthEdit = nullptr;

  // Contents page.
  vcl::TPanel* ContentsPagePanel = nullptr;
  vcl::TLabel* ClipLabel = nullptr;
  vcl::TComboBox* ColumnClipStyleCombo = nullptr;
  vcl::TLabel* ColumnFontLabel = nullptr;
  vcl::TComboBox* ColumnFontNamesCombo = nullptr;
  vcl::TEdit* ColumnFontSizeEdit = nullptr;
  vcl::TLabel* ColumnStyleLabel = nullptr;
  vcl::TSpeedButton* ColumnBoldButton = nullptr;
  vcl::TSpeedButton* ColumnItalicButton = nullptr;
  vcl::TSpeedButton* ColumnUnderlineButton = nullptr;
  TColorPick* ColumnColorPick = nullptr;
  vcl::TButton* ChangeColumnFontButton = nullptr;
  vcl::TLabel* ColumnAlignLabel = nullptr;
  vcl::TSpeedButton* ColumnLeftAlignButton = nullptr;
  vcl::TSpeedButton* ColumnCenterAlignButton = nullptr;
  vcl::TSpeedButton* ColumnRightAlignButton = nullptr;
  vcl::TSpeedButton* ColumnTopAlignButton = nullptr;
  vcl::TSpeedButton* ColumnVCenterAlignButton = nullptr;
  vcl::TSpeedButton* ColumnBottomAlignButton = nullptr;
  vcl::TLabel* ControlLabel = nullptr;
  vcl::TComboBox* ControlTypeCombo = nullptr;
  vcl::TPanel* ControlOptionsPanel = nullptr;
  vcl::TNotebook* ControlOptionsNotebook = nullptr;
  vcl::TLabel* NoneSelectedLabel = nullptr;
  vcl::TLabel* CheckBoxOptionsLabel = nullptr;
  vcl::TLabel* CheckBoxStyleLabel = nullptr;
  vcl::TSpeedButton* StandardCheckBoxButton = nullptr;
  vcl::TSpeedButton* CheckMarkCheckBoxButton = nullptr;
  vcl::TSpeedButton* PlainCheckBoxButton = nullptr;
  vcl::TCheckBox* CheckBoxChecked = nullptr;

  // Rows page.
  vcl::TGroupBox* GroupBox3 = nullptr;
  vcl::TLabel* RowLabel = nullptr;
  vcl::TComboBox* RowNumberCombo = nullptr;
  vcl::TLabel* HeightLabel = nullptr;
  vcl::TEdit* HeightEdit = nullptr;
  vcl::TTrackBar* HeightSlider = nullptr;
  vcl::TGroupBox* GroupBox5 = nullptr;
  vcl::TCheckBox* OddRowColorCheckBox = nullptr;
  vcl::TComboBox* OddRowColorCombo = nullptr;
  vcl::TCheckBox* EvenRowColorCheckBox = nullptr;
  vcl::TComboBox* EvenRowColorCombo = nullptr;
  vcl::TGroupBox* DataFileGroupBox = nullptr;
  vcl::TCheckBox* LoadCellsCheckBox = nullptr;
  vcl::TLabel* FileNameLabel = nullptr;
  vcl::TEdit* FileNameEdit = nullptr;
  vcl::TSpeedButton* FileOpenButton = nullptr;
  vcl::TCheckBox* StripLeadingCheckBox = nullptr;
  vcl::TCheckBox* StripTrailingCheckBox = nullptr;
  vcl::TCheckBox* AddRowsCheckBox = nullptr;

  // ---- the 49 handlers (published methods; the layout binds them by name) ---------------
  // Column list pane (ColumnList.cpp).
  void ColumnsListBoxClick(vcl::TObject* Sender);
  void ColumnsListBoxDrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect,
                              vcl::TOwnerDrawState State);
  void ColumnsListBoxMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button,
                               vcl::TShiftState Shift, int X, int Y);
  void ColumnsListBoxDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y,
                              vcl::TDragState State, bool& Accept);
  void ColumnsListBoxDragDrop(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y);
  void ColumnsListBoxEndDrag(vcl::TObject* Sender, vcl::TObject* Target, int X, int Y);
  void NewColumnButtonClick(vcl::TObject* Sender);
  void DeleteButtonClick(vcl::TObject* Sender);

  // The bottom buttons (Commit.cpp).
  void OkButtonClick(vcl::TObject* Sender);
  void ApplyButtonClick(vcl::TObject* Sender);
  void CancelButtonClick(vcl::TObject* Sender);

  // The shared change notice: enables Apply while changes are tracked. The change
  // handler of the eight boxes, and the working copy's OnChange once the dialog shows.
  void Change(vcl::TObject* Sender);

  // Heading and Contents pages (HeadingContents.cpp).
  void ColumnNameMemoEnter(vcl::TObject* Sender);
  void ColumnNameMemoExit(vcl::TObject* Sender);
  void WidthEditExit(vcl::TObject* Sender);
  void WidthSliderChange(vcl::TObject* Sender);
  void TitleFontNamesComboChange(vcl::TObject* Sender);
  void TitleFontSizeEditExit(vcl::TObject* Sender);
  void TitleFontStyleClick(vcl::TObject* Sender);
  void TitleColorPickChange(vcl::TObject* Sender);
  void ChangeTitleFontButtonClick(vcl::TObject* Sender);
  void AlignButtonClick(vcl::TObject* Sender);
  void VerticalAlignButtonClick(vcl::TObject* Sender);
  void BevelButtonClick(vcl::TObject* Sender);
  void BorderWidthEditExit(vcl::TObject* Sender);
  void BevelWidthEditExit(vcl::TObject* Sender);
  void ColumnClipStyleComboChange(vcl::TObject* Sender);
  void ColumnFontNamesComboChange(vcl::TObject* Sender);
  void ColumnFontSizeEditExit(vcl::TObject* Sender);
  void ColumnFontStyleClick(vcl::TObject* Sender);
  void ChangeColumnFontButtonClick(vcl::TObject* Sender);
  void ControlTypeComboChange(vcl::TObject* Sender);
  void CheckBoxStyleClick(vcl::TObject* Sender);
  void CheckBoxCheckedClick(vcl::TObject* Sender);

  // Rows page (RowsPage.cpp; RowNumberComboChange, DrawColorCombo and
  // LoadCellsCheckBoxClick in Display.cpp).
  void RowNumberComboChange(vcl::TObject* Sender);
  void HeightEditExit(vcl::TObject* Sender);
  void HeightSliderChange(vcl::TObject* Sender);
  void OddRowColorCheckBoxClick(vcl::TObject* Sender);
  void OddRowColorComboChange(vcl::TObject* Sender);
  void DrawColorCombo(vcl::TWinControl* Control, int Index, vcl::TRect Rect,
                      vcl::TOwnerDrawState State);
  void EvenRowColorCheckBoxClick(vcl::TObject* Sender);
  void EvenRowColorComboChange(vcl::TObject* Sender);
  void LoadCellsCheckBoxClick(vcl::TObject* Sender);
  void FileNameEditExit(vcl::TObject* Sender);
  void FileOpenButtonClick(vcl::TObject* Sender);
  void StripLeadingCheckBoxClick(vcl::TObject* Sender);
  void StripTrailingCheckBoxClick(vcl::TObject* Sender);
  void AddRowsCheckBoxClick(vcl::TObject* Sender);

  // The opening sequence, the form's OnShow (Display.cpp).
  void FormShow(vcl::TObject* Sender);

  // ---- operations ------------------------------------------------------------------------
  // FColumns.Assign(Columns): the columns are copied, the caller keeps its own.
  void SetFColumns(TColumns* Columns);
  // Shows column FColumnIndex on the Heading and Contents pages; nothing when it is -1.
  void ShowInfo();
  // Combo (a font-name box) selects Name, offered as an extra item when the screen has
  // no font of that name; an empty name selects nothing.
  void ShowFontName(vcl::TComboBox* Combo, const std::string& Name);
  // The title memo shows Lines: editable up to kLongestEditedTitle bytes; a longer title
  // is shown cut, read-only (its hint says why), and the column keeps it as it is.
  void ShowTitle(vcl::TStrings* Lines);
  static constexpr size_t kLongestEditedTitle = 64 * 1024;
  // The hint of the column list's item Index: its whole title, a line for each title line
  // (cut after kLongestHint bytes); empty for no item.
  std::string ItemHint(int Index) const;
  static constexpr size_t kLongestHint = 4096;
  // Enables or disables both column pages and Delete; false also clears the selections
  // and sets FColumnIndex to -1.
  void EnableEverything(bool Enable);
  // The colour-name enumeration's callback: appends S to FColorNames.
  void GetColorValue(const std::string& S);
  // The lines joined with "_" between consecutive lines.
  static std::string OneLine(vcl::TStrings* Lines);
  // Rebuilds FRowHeights and RowNumberCombo from the grid, keeping the selected row.
  void PopulateRowHeightList();
  // Selects the item ColorToString(Color) in a colour combo, first adding it when the
  // colour has no name in the list ("$00FFF4E8").
  void SetComboColor(vcl::TComboBox* Combo, vcl::TColor Color);
  // The selected item's colour; white without a selection.
  vcl::TColor GetComboColor(vcl::TComboBox* Combo);
  // Apply and OK (Commit.cpp): the data-file check, and the commit to the grid.
  bool ValidationPassed();
  void ApplyChangesToTheGrid();
  // A slider changed the grid at once: tells the editor's designer that the form changed
  // (nothing without an editor or a designer).
  void NotifyGridChanged();

  // Read access for the property editor, the commit and tests; none transfers ownership.
  TColumns* Columns() const { return FColumns.get(); }
  int ColumnIndex() const { return FColumnIndex; }
  int DragIndex() const { return FDragIndex; }
  TOrvikGrid* Grid() const { return FGrid; }
  TColumnsPropertyEditor* Editor() const { return FEditor; }
  bool TrackChanges() const { return FTrackChanges; }
  vcl::TStrings* ColorNames() const;
  const std::vector<int32_t>& RowHeights() const { return FRowHeights; }

private:
  // The number boxes' rule: Text as a whole number from 0 up to Max (the most that what
  // the box sets can hold: a grid's cell size, a font's size), or the message Message in
  // an error box, the focus back in Edit and false.
  bool ReadCount(vcl::TEdit* Edit, const char* Message, int32_t& Value, int32_t Max = INT32_MAX);
  // The selected row of RowNumberCombo when it indexes FRowHeights, else -1.
  int SelectedRow() const;
  // The column shown on the Heading and Contents pages, in the working copy; nullptr when
  // none is shown (FColumnIndex is -1, or past the list). What the pages' handlers change.
  TColumn* ShownColumn() const;

  std::unique_ptr<TColumns> FColumns;
  int32_t FColumnIndex = -1;
  TOrvikGrid* FGrid = nullptr;
  TColumnsPropertyEditor* FEditor = nullptr;
  bool FTrackChanges = false;
  int32_t FDragIndex = -1;
  std::unique_ptr<vcl::TStringList> FColorNames;
  std::vector<int32_t> FRowHeights;
};

}  // namespace orvik
