#pragma once
// The designer's main window: the File and Edit menus, the component palette above the
// object inspector, and the surface with the form being designed (a window of its own).
//
// The title names the form file and ends in " *" while the form has changes that are not
// saved; New, Open, closing the window and Exit first offer to save them ("Save changes
// to NAME?": Yes saves, No drops them, Cancel stays). Run shows a copy of the form read
// from what saving would write, as an application would show it (not in design mode, no
// event bound).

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

private:
  void UpdateTitle();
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
