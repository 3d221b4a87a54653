// The designer window's editing commands: the Edit and Tools menus with their keys, the
// keys pressed in the designed form, File > Recent and the settings behind it.
#include <filesystem>

#include "apps/designer/DesignerDialogs.h"
#include "apps/designer/DesignerWindow.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/core/SysUtils.h"

using namespace vcl;

namespace orvik_designer {

namespace {

// Searches depth first in menu order: an item is tested before its sub-items, and the first match
// ends the search. Parent itself is not tested, and the result is null when nothing matches.
TMenuItem* FindItem(TMenuItem* Parent, const std::function<bool(TMenuItem*)>& Match) {
  for (int I = 0; I < Parent->Count(); ++I) {
    TMenuItem* Item = Parent->Items(I);
    if (Match(Item)) return Item;
    if (TMenuItem* Found = FindItem(Item, Match)) return Found;
  }
  return nullptr;
}

}  // namespace

// The captions given here also serve as lookup keys: UpdateCommands finds Undo and Redo through
// CommandItem by their exact text, so a caption changed here must be changed there too, or the
// item is no longer enabled and disabled.
void TDesignerWindow::BuildEditMenu(TMenuItem* Edit) {
  auto Key = [](TMenuItem* Item, uint16_t K, TShiftState S) {
    Item->SetShortCut(vcl::ShortCut(K, S));
  };
  // Wraps a command so that an exception ends in the application's handler instead of leaving the
  // click event. The function is moved into the returned closure, which keeps it alive as long as
  // the menu item holds its handler.
  auto Guarded = [this](std::function<void()> Fn) {
    return [this, Fn = std::move(Fn)](TObject*) {
      try {
        Fn();
      } catch (const std::exception& E) {
        Application->HandleException(this, E);
      }
    };
  };
  Key(AddItem(Edit, "&Undo", Guarded([this] { FSurface->Undo(); })), 'Z', {ssCtrl});
  Key(AddItem(Edit, "&Redo", Guarded([this] { FSurface->Redo(); })), 'Z', {ssCtrl, ssShift});
  // Redo's menu item already carries Ctrl+Shift+Z, so its second key is registered on the window
  // itself. No menu item holds Ctrl+Y, which is why DesignKey tests for it separately.
  AddWindowShortCut(this, vcl::ShortCut('Y', {ssCtrl}), [this] {
    try {
      FSurface->Redo();
    } catch (const std::exception& E) {
      Application->HandleException(this, E);
    }
  });
  AddItem(Edit, "-", nullptr);
  Key(AddItem(Edit, "Cu&t", Guarded([this] { FSurface->CutToClipboard(); })), 'X', {ssCtrl});
  Key(AddItem(Edit, "&Copy", Guarded([this] { FSurface->CopyToClipboard(); })), 'C', {ssCtrl});
  Key(AddItem(Edit, "&Paste", Guarded([this] { FSurface->PasteFromClipboard(); })), 'V', {ssCtrl});
  Key(AddItem(Edit, "&Delete", Guarded([this] { FSurface->DeleteSelected(); })), VK_DELETE, {});
  Key(AddItem(Edit, "Select A&ll", Guarded([this] {
                // Every control beside the primary one, in the same container.
                auto* C = dynamic_cast<TControl*>(FSurface->Selected());
                // With the form itself, a component that is no control, or nothing selected, the
                // form is the container.
                TWinControl* Parent =
                    C && C != FSurface->Form() && C->Parent() ? C->Parent() : FSurface->Form();
                std::vector<TComponent*> All;
                // Only controls owned by the form are taken; a control that belongs to another
                // component inside the container is passed over.
                for (int I = 0; I < Parent->ControlCount(); ++I)
                  if (Parent->Controls(I)->Owner() == FSurface->Form())
                    All.push_back(Parent->Controls(I));
                FSurface->SetSelection(All);
              })),
      'A', {ssCtrl});
  AddItem(Edit, "-", nullptr);
  TMenuItem* Align = AddItem(Edit, "&Align", nullptr);
  const std::pair<const char*, TAlignCommand> Aligns[] = {{"&Left Edges", acLefts},
                                                          {"&Right Edges", acRights},
                                                          {"&Top Edges", acTops},
                                                          {"&Bottom Edges", acBottoms},
                                                          {"&Horizontal Centres", acHorzCentres},
                                                          {"&Vertical Centres", acVertCentres}};
  // The init capture copies Command into each handler, which runs long after the loop and its
  // table are gone.
  for (const auto& [Caption, Command] : Aligns)
    AddItem(Align, Caption,
            Guarded([this, Command = Command] { FSurface->AlignSelection(Command); }));
  TMenuItem* Size = AddItem(Edit, "Same &Size", nullptr);
  const std::pair<const char*, TSizeCommand> Sizes[] = {
      {"Same &Width", szWidths}, {"Same &Height", szHeights}, {"&Both", szBoth}};
  for (const auto& [Caption, Command] : Sizes)
    AddItem(Size, Caption,
            Guarded([this, Command = Command] { FSurface->SizeSelection(Command); }));
  // The arrow keys work on the form; in this window they belong to the inspector and the
  // tree, so their items show the key without taking it.
  TMenuItem* Nudge = AddItem(Edit, "&Move and Size", nullptr);
  const struct {
    const char* Caption;
    int DX, DY;
    bool Resize;
  } Arrows[] = {{"Move &Left\tLeft", -1, 0, false},     {"Move &Right\tRight", 1, 0, false},
                {"Move &Up\tUp", 0, -1, false},         {"Move &Down\tDown", 0, 1, false},
                {"&Narrower\tShift+Left", -1, 0, true}, {"&Wider\tShift+Right", 1, 0, true},
                {"&Shorter\tShift+Up", 0, -1, true},    {"&Taller\tShift+Down", 0, 1, true}};
  // These make the same call as DesignKey does for an arrow key without Ctrl: "Wider" passes (1,
  // 0, true, false), as Shift+Right does in the form.
  for (const auto& A : Arrows)
    AddItem(Nudge, A.Caption,
            Guarded([this, A] { FSurface->ArrowKey(A.DX, A.DY, A.Resize, false); }));
  AddItem(Edit, "-", nullptr);
  AddItem(Edit, "Tab &Order...", Guarded([this] { ShowTabOrder(); }));

  TMenuItem* Tools = AddItem(FMenu->Items(), "&Tools", nullptr);
  AddItem(Tools, "&Options...", Guarded([this] { ShowOptions(); }));
}

// The caption must match in full, with its ampersand: "&Undo" finds the item and "Undo" does not.
// Callers have to test for null.
TMenuItem* TDesignerWindow::CommandItem(const std::string& Caption) const {
  return FindItem(FMenu->Items(), [&](TMenuItem* I) { return I->Caption() == Caption; });
}

// Runs the command for a key pressed in the designed form and tells whether the key was used.
// Arrow keys are taken first, whatever modifiers are held, so they never reach the menu search;
// Shift turns a move into a resize, and Ctrl goes on as the last argument.
bool TDesignerWindow::DesignKey(uint16_t Key, TShiftState Shift) {
  int DX = 0, DY = 0;
  switch (Key) {
    case VK_LEFT: DX = -1; break;
    case VK_RIGHT: DX = 1; break;
    case VK_UP: DY = -1; break;
    case VK_DOWN: DY = 1; break;
    default: break;
  }
  if (DX != 0 || DY != 0) {
    FSurface->ArrowKey(DX, DY, Shift.Contains(ssShift), Shift.Contains(ssCtrl));
    return true;
  }
  // Key and modifiers are packed into one value, so the modifiers must match exactly: Ctrl+Z finds
  // Undo and Ctrl+Shift+Z finds Redo.
  const TShortCut Wanted = vcl::ShortCut(Key, Shift);
  if (Wanted == vcl::ShortCut('Y', {ssCtrl})) {
    FSurface->Redo();
    return true;
  }
  // Only an enabled, visible item without sub-items counts. With Undo disabled, Ctrl+Z therefore
  // matches nothing and the result is false.
  TMenuItem* Item = FindItem(FMenu->Items(), [Wanted](TMenuItem* I) {
    return I->ShortCut() == Wanted && I->Count() == 0 && I->Enabled() && I->Visible();
  });
  if (Item == nullptr) return false;
  Item->Click();
  return true;
}

void TDesignerWindow::UpdateCommands() {
  if (TMenuItem* U = CommandItem("&Undo")) U->SetEnabled(FSurface->CanUndo());
  if (TMenuItem* R = CommandItem("&Redo")) R->SetEnabled(FSurface->CanRedo());
}

// Load has to come before the values are read. A value that is not stored falls back to the
// default given here: DefaultGridSize, with snapping and dots on. Until this method has run
// FSettings is null, and the methods that use it test for that.
void TDesignerWindow::UseSettings(const std::string& FileName) {
  FSettings = std::make_unique<TDesignerSettings>(FileName);
  FSettings->Load();
  FSurface->SetGrid(FSettings->IntValue("GridSize", DefaultGridSize),
                    FSettings->IntValue("SnapToGrid", 1) != 0,
                    FSettings->IntValue("ShowGrid", 1) != 0);
  BuildRecentMenu();
}

// The dialog works on a copy of the surface's grid values, so Cancel changes nothing. Without
// settings the new grid still applies to the surface and is just not stored.
void TDesignerWindow::ShowOptions() {
  TGridOptions Options{FSurface->GridSize(), FSurface->SnapToGrid(), FSurface->GridShown()};
  if (!ExecuteOptionsDialog(Options)) return;
  FSurface->SetGrid(Options.Size, Options.Snap, Options.Show);
  if (!FSettings) return;
  // The size is read back from the surface, so what is stored is the value in use there.
  FSettings->SetIntValue("GridSize", FSurface->GridSize());
  FSettings->SetIntValue("SnapToGrid", Options.Snap ? 1 : 0);
  FSettings->SetIntValue("ShowGrid", Options.Show ? 1 : 0);
  try {
    FSettings->Save();
  } catch (const std::exception& E) {
    Application->HandleException(this, E);
  }
}

void TDesignerWindow::ShowTabOrder() {
  // The selected container, else the container of the selected control.
  TForm* Form = FSurface->Form();
  auto* C = dynamic_cast<TWinControl*>(FSurface->Selected());
  // A notebook's controls sit on its pages, so the page now showing stands in for the notebook.
  if (auto* Book = dynamic_cast<TTabbedNotebook*>(C); Book && Book->PageIndex() >= 0)
    C = Book->Page(Book->PageIndex());
  // A selected button has no controls of its own to order, so its parent is used; a selected menu
  // is no control at all, so the form is used.
  if (C == nullptr || TabOrderOf(C, Form).empty()) {
    auto* Control = dynamic_cast<TControl*>(FSurface->Selected());
    C = Control && Control != Form && Control->Parent() ? Control->Parent() : Form;
  }
  // The form counts as modified only when the dialog really changed a TabOrder.
  if (ExecuteTabOrderDialog(C, Form)) FSurface->Modified();
}

// Clears the submenu before filling it, so it can be called after every change of the list. It
// also works before UseSettings, when the list counts as empty and a disabled "(none)" is shown.
void TDesignerWindow::BuildRecentMenu() {
  if (FRecent == nullptr) return;
  FRecent->Clear();
  const std::vector<std::string> Files =
      FSettings ? FSettings->Recent() : std::vector<std::string>{};
  if (Files.empty()) {
    TMenuItem* None = AddItem(FRecent, "(none)", nullptr);
    None->SetEnabled(false);
    return;
  }
  // Each item keeps its position, not its file name, and OpenRecent looks that position up in the
  // current list. The menu must therefore be rebuilt whenever the list changes: the item shown as
  // 1 opens index 0.
  for (size_t I = 0; I < Files.size(); ++I) {
    // "&1 main.frm  (/home/me/forms)": the number is the access key; '&' in a name shows.
    std::string Shown;
    for (char Ch : std::filesystem::path(Files[I]).filename().string() + "  (" +
                       std::filesystem::path(Files[I]).parent_path().string() + ")")
      Shown += Ch == '&' ? std::string("&&") : std::string(1, Ch);
    AddItem(FRecent, "&" + std::to_string(I + 1) + " " + Shown,
            [this, I](TObject*) { OpenRecent(static_cast<int>(I)); });
  }
}

// Index counts from 0. The result is false without settings, for an index outside the list, for a
// file that is gone, and when OpenForm is cancelled or fails.
bool TDesignerWindow::OpenRecent(int Index) {
  if (!FSettings) return false;
  const std::vector<std::string> Files = FSettings->Recent();
  if (Index < 0 || Index >= static_cast<int>(Files.size())) return false;
  const std::string Name = Files[static_cast<size_t>(Index)];
  if (!FileExists(Name)) {
    MessageDlg("The form file " + Name + " is no longer there.", mtError, TMsgDlgButtons{mbOK});
    FSettings->RemoveRecent(Name);
    // A failed save is ignored here, as the user has already been told about the missing file; the
    // menu is rebuilt either way.
    try {
      FSettings->Save();
    } catch (const std::exception&) {
    }
    BuildRecentMenu();
    return false;
  }
  return OpenForm(Name);
}

// OpenForm and SaveFormAs call this after they have succeeded, so a file that could not be read or
// written is not added.
void TDesignerWindow::FileUsed(const std::string& FileName) {
  if (!FSettings) return;
  FSettings->AddRecent(FileName);
  // The list is a convenience: a settings file that cannot be written costs nothing else.
  try {
    FSettings->Save();
  } catch (const std::exception&) {
  }
  BuildRecentMenu();
}

}  // namespace orvik_designer
