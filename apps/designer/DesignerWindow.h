#pragma once
// The designer's main window: the File, Edit and View menus, the component palette above
// the object inspector, and the surface with the form being designed (a window of its own,
// beside the designer's: when the form would cover the designer, the designer window moves
// beside it, so that the form keeps the place it was designed at). View > Form (F12) shows
// the form's window again and brings it to the front, also after it was closed.
//
// The title names the form file and ends in " *" while the form has changes that are not
// saved; New, Open, closing the window and Exit first offer to save them ("Save changes
// to NAME?": Yes saves, No drops them, Cancel stays). Run shows a copy of the form read
// from what saving would write, as an application would show it (not in design mode, no
// event bound), 32 pixels right of and below the designed form, its caption ending in
// " (running)". The designer works in the folder of the open form (TFormSurface), so the
// running copy finds the files the form names as the application would.
//
// A form that cannot be opened is reported in a message naming the file and the place;
// the form that was open stays.

#include <memory>
#include <string>

#include "apps/designer/FormSurface.h"
#include "apps/designer/Inspector.h"
#include "apps/designer/Palette.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Graphics.h"

namespace orvik_designer {

class TDesignerWindow : public vcl::TForm {
public:
  explicit TDesignerWindow(vcl::TComponent* AOwner);
  ~TDesignerWindow() override;

  TFormSurface* Surface() const { return FSurface.get(); }
  TComponentPalette* Palette() const { return FPalette; }
  TObjectInspector* Inspector() const { return FInspector; }
  // The file commands. Open and SaveAs ask for a name when FileName is empty (through the
  // platform's dialogs); each returns false when it was cancelled or failed (the error
  // was shown).
  bool NewForm();
  bool OpenForm(const std::string& FileName = "");
  bool SaveForm();
  bool SaveFormAs(const std::string& FileName = "");
  // Offers to save unsaved changes; false when the developer cancelled.
  bool PromptSave();
  // Shows a running copy of the form; it lives until the next Run or the window goes.
  vcl::TForm* RunForm();
  vcl::TForm* RunningForm() const { return FRunning; }
  // The palette was filled by packages loaded after the window was made.
  void PackagesChanged();
  // The designer window with the designed form to its right, painted into Target.
  void PaintDesigner(vcl::TBitmap* Target);
  // Shows both windows.
  void ShowAll();
  // View > Form: the designed form's window, shown and in front.
  void ShowForm();

private:
  void UpdateTitle();
  void PlaceBesideForm();
  vcl::TMenuItem* AddItem(vcl::TMenuItem* Parent, const std::string& Caption,
                          vcl::TNotifyEvent OnClick);
  void FormReplaced();

  std::unique_ptr<TFormSurface> FSurface;
  TComponentPalette* FPalette = nullptr;
  TObjectInspector* FInspector = nullptr;
  vcl::TMainMenu* FMenu = nullptr;
  vcl::TForm* FRunning = nullptr;
};

}  // namespace orvik_designer
