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

#include "apps/designer/ComponentTree.h"
#include "apps/designer/FormSurface.h"
#include "apps/designer/Inspector.h"
#include "apps/designer/Palette.h"
#include "apps/designer/RecentFiles.h"
#include "platform/controls/DesignKeys.h"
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

  // ---- Editing commands (DesignerCommands.cpp) ----
  // The component tree above the inspector, and the settings file behind File > Recent
  // and the grid options.
  TComponentTree* Tree() const { return FTree; }
  // A window keeps no settings until it is given a settings file (the program gives it
  // the user's, TDesignerSettings::DefaultSettingsFile()); it reads the file at once and
  // from then on records the recent files and the grid options in it.
  void UseSettings(const std::string& FileName);
  TDesignerSettings* Settings() const { return FSettings.get(); }
  // Runs the command of the menu item whose short cut is Key with Shift (as a key pressed
  // in the designed form does); the arrows move or size the selection. False when no
  // command has that key.
  bool DesignKey(uint16_t Key, vcl::TShiftState Shift);
  // The menu item of the command captioned Caption ("&Undo"), searched through all menus;
  // null when there is none.
  vcl::TMenuItem* CommandItem(const std::string& Caption) const;
  // Options > Grid (the options dialog) and the tab order of the selected container.
  void ShowOptions();
  void ShowTabOrder();
  // File > Recent: opens the recent file Index (0: the newest).
  bool OpenRecent(int Index);

private:
  void UpdateTitle();
  void PlaceBesideForm();
  vcl::TMenuItem* AddItem(vcl::TMenuItem* Parent, const std::string& Caption,
                          vcl::TNotifyEvent OnClick);
  void FormReplaced();
  // Hooks of the editing commands (DesignerCommands.cpp).
  void BuildEditMenu(vcl::TMenuItem* Edit);
  void BuildRecentMenu();
  void FileUsed(const std::string& FileName);
  void UpdateCommands();

  std::unique_ptr<TFormSurface> FSurface;
  TComponentPalette* FPalette = nullptr;
  TObjectInspector* FInspector = nullptr;
  vcl::TMainMenu* FMenu = nullptr;
  vcl::TForm* FRunning = nullptr;
  TComponentTree* FTree = nullptr;
  vcl::TMenuItem* FRecent = nullptr;
  std::unique_ptr<TDesignerSettings> FSettings;
  vcl::TDesignKeyHook FPreviousKeyHook;
};

}  // namespace orvik_designer
