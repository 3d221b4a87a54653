#pragma once
// The gallery's window: every control of the platform that a dialog uses, read from the
// text form GalleryForm.frm that ships inside the program. Each event of a control shows
// in the status line as "Sender.Event: detail" (SetStatus), for instance
// "TitlePick.Change: clRed on clBtnFace" or "ItemsList.DragDrop: Apples onto Plums".
//
// The form binds every event by name to a method this class publishes (see
// RegisterGalleryForm) and the form's components land in the published fields below;
// until the form is read (LoadGalleryForm) they are null.

#include <functional>
#include <string>

#include "colour_picker/colorpik.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"

namespace orvik_gallery {

class TGalleryForm : public vcl::TForm {
public:
  explicit TGalleryForm(vcl::TComponent* AOwner);
  ~TGalleryForm() override;

  // Once the whole form was read (every component's Loaded has run): checks that every
  // part is there (vcl::Exception naming the first one missing), selects the combo boxes'
  // items their texts name and fills the grid's cells. LoadGalleryForm calls it.
  void Prepare();

  // The status line's text, also handed to OnStatus (the program writes it to its
  // --status-file there).
  void SetStatus(const std::string& Text);
  const std::string& StatusText() const { return FStatusText; }
  std::function<void(const std::string&)> OnStatus;

  // Opens Pick's drop-down as its button does; returns the drop-down.
  vcl::TForm* OpenDropDown(orvik::TColorPick* Pick);
  // The drop-down form that Pick owns.
  static vcl::TForm* DropDownOf(orvik::TColorPick* Pick);

  // Handlers the form names.
  void ControlEnter(vcl::TObject* Sender);
  void ControlExit(vcl::TObject* Sender);
  void NameEditChange(vcl::TObject* Sender);
  void NotesMemoChange(vcl::TObject* Sender);
  void StyleComboChange(vcl::TObject* Sender);
  void ColourComboChange(vcl::TObject* Sender);
  void ColourComboDrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect,
                           vcl::TOwnerDrawState State);
  void WrapCheckClick(vcl::TObject* Sender);
  void SizeTrackChange(vcl::TObject* Sender);
  void ItemsListClick(vcl::TObject* Sender);
  void ItemsListDrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect,
                         vcl::TOwnerDrawState State);
  void ItemsListMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                          int X, int Y);
  void ItemsListDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y,
                         vcl::TDragState State, bool& Accept);
  void ItemsListDragDrop(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y);
  void SpeedButtonClick(vcl::TObject* Sender);
  void PickChange(vcl::TObject* Sender);
  void TabsChange(vcl::TObject* Sender, int NewTab, bool& AllowChange);
  void PageComboChange(vcl::TObject* Sender);
  void GridCheckBoxClick(vcl::TObject* Sender, int ACol, int ARow, bool IsChecked);
  void OKButtonClick(vcl::TObject* Sender);
  void CancelButtonClick(vcl::TObject* Sender);

  // The form's parts (published fields, set while the form is read; not owned here).
  vcl::TSpeedButton* AlignLeftButton = nullptr;
  vcl::TSpeedButton* AlignCenterButton = nullptr;
  vcl::TSpeedButton* AlignRightButton = nullptr;
  vcl::TSpeedButton* BoldButton = nullptr;
  vcl::TSpeedButton* UnderlineButton = nullptr;
  orvik::TColorPick* TitlePick = nullptr;
  orvik::TColorPick* BodyPick = nullptr;
  vcl::TLabel* NameLabel = nullptr;
  vcl::TEdit* NameEdit = nullptr;
  vcl::TLabel* NotesLabel = nullptr;
  vcl::TMemo* NotesMemo = nullptr;
  vcl::TComboBox* StyleCombo = nullptr;
  vcl::TComboBox* ColourCombo = nullptr;
  vcl::TCheckBox* WrapCheck = nullptr;
  vcl::TTrackBar* SizeTrack = nullptr;
  vcl::TGroupBox* ItemsGroup = nullptr;
  vcl::TListBox* ItemsList = nullptr;
  vcl::TTabbedNotebook* Tabs = nullptr;
  orvik::TOrvikGrid* Grid = nullptr;
  vcl::TComboBox* PageCombo = nullptr;
  vcl::TNotebook* Book = nullptr;
  vcl::TButton* OKButton = nullptr;
  vcl::TButton* CancelButton = nullptr;
  vcl::TStatusBar* StatusBar = nullptr;

private:
  // Shows "Sender.Event: Detail".
  void Log(vcl::TObject* Sender, const std::string& Event, const std::string& Detail);
  std::string FStatusText;
};

// Makes the class known to the registry (published methods and fields, creatable by
// name). Safe to call more than once.
void RegisterGalleryForm();

// Reads the embedded form GALLERYFORM into Form; raises the reader's error for a bad form.
void LoadGalleryForm(TGalleryForm* Form);

}  // namespace orvik_gallery
