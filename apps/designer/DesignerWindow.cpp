/*
 * Runs the designer's main window, with the palette, component tree and inspector all working on
 * one form surface. The surface reports changes through callbacks, which refresh the title, the
 * panels and the Undo and Redo items. Commands that replace the form go through PromptSave first,
 * and a successful open or save is passed on to the recent files. Keys pressed in the designed
 * form arrive through a hook that is installed in the constructor and put back in the destructor.
 */
#include "apps/designer/DesignerWindow.h"

#include <algorithm>
#include <filesystem>

#include "platform/controls/Dialogs.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace orvik_designer {

namespace {

const char* const FormFilter = "Form files|*.frm;*.dfm|All files|*";

}  // namespace

TDesignerWindow::TDesignerWindow(TComponent* AOwner)
    : TForm(AOwner), FSurface(std::make_unique<TFormSurface>()) {
  SetName("DesignerWindow");
  SetBounds(20, 40, 400, 710);  // 110 of it for the component tree
  FMenu = new TMainMenu(this);
  TMenuItem* File = AddItem(FMenu->Items(), "&File", nullptr);
  AddItem(File, "&New", [this](TObject*) { NewForm(); })->SetShortCut(ShortCut('N', {ssCtrl}));
  AddItem(File, "&Open...", [this](TObject*) { OpenForm(); })->SetShortCut(ShortCut('O', {ssCtrl}));
  FRecent = AddItem(File, "Re&cent", nullptr);
  AddItem(File, "&Save", [this](TObject*) { SaveForm(); })->SetShortCut(ShortCut('S', {ssCtrl}));
  AddItem(File, "Save &As...", [this](TObject*) {
    SaveFormAs();
  })->SetShortCut(ShortCut('S', {ssCtrl, ssShift}));
  AddItem(File, "&Run", [this](TObject*) { RunForm(); })->SetShortCut(ShortCut(VK_F9, {}));
  AddItem(File, "E&xit", [this](TObject*) { Close(); })->SetShortCut(ShortCut('Q', {ssCtrl}));
  TMenuItem* Edit = AddItem(FMenu->Items(), "&Edit", nullptr);
  TMenuItem* View = AddItem(FMenu->Items(), "&View", nullptr);
  AddItem(View, "&Form", [this](TObject*) { ShowForm(); })->SetShortCut(ShortCut(VK_F12, {}));
  BuildEditMenu(Edit);  // and the Tools menu after View
  SetMenu(FMenu);

  FPalette = new TComponentPalette(this, FSurface.get());
  FPalette->SetParent(this);
  FPalette->SetAlign(alTop);
  FPalette->SetHeight(64);
  // The component tree above the inspector, which then needs no component box of its own.
  FTree = new TComponentTree(this, FSurface.get());
  FTree->SetParent(this);
  FTree->SetAlign(alTop);
  FTree->SetHeight(110);
  FInspector = new TObjectInspector(this, FSurface.get());
  FInspector->SetParent(this);
  FInspector->SetAlign(alClient);
  FInspector->ComponentBox()->SetVisible(false);

  FSurface->OnChange = [this] {
    UpdateTitle();
    FInspector->Rebuild();
    FTree->Rebuild();
    UpdateCommands();
  };
  // A new selection leaves the set of components as it was, so the tree only moves its chosen
  // line, while the inspector is rebuilt.
  FSurface->OnSelectionChange = [this] {
    FInspector->Rebuild();
    FTree->ShowSelection();
  };
  FSurface->OnFormReplaced = [this] { FormReplaced(); };
  FSurface->OnDefaultEdit = [this](TComponent*) {
    // A negative result means the inspector has no "Columns" row, and the default edit then does
    // nothing.
    if (FInspector->SelectRow("Columns") >= 0) FInspector->EditCurrent();
  };
  // caNone keeps the window open when the user cancels or the save does not succeed.
  SetOnClose([this](TObject*, int& Action) {
    if (!PromptSave()) Action = caNone;
  });
  FPalette->Rebuild();
  // Keys pressed in the designed form run the commands of this window's menus.
  FPreviousKeyHook = SetDesignKeyHook([this](const TDesignKey& K) { DesignKey(K.Key, K.Shift); });
  BuildRecentMenu();
  // The surface was made before its callbacks were attached, so the first form is announced by
  // hand.
  FormReplaced();
}

TDesignerWindow::~TDesignerWindow() {
  // The hook captures this window, so it is replaced before anything it uses is destroyed.
  SetDesignKeyHook(std::move(FPreviousKeyHook));
  delete FRunning;
  // The inspector's editors point into the designed form: they go first.
  delete FInspector;
  FInspector = nullptr;
  // The callbacks refer to the inspector, now deleted, so they are cut before the surface is
  // destroyed.
  FSurface->OnChange = nullptr;
  FSurface->OnSelectionChange = nullptr;
  FSurface->OnFormReplaced = nullptr;
  FSurface.reset();
}

// The window owns the item, while Parent decides where it appears. An empty OnClick leaves the
// item without a handler, as for separators and submenus.
TMenuItem* TDesignerWindow::AddItem(TMenuItem* Parent, const std::string& Caption,
                                    TNotifyEvent OnClick) {
  auto* Item = new TMenuItem(this);
  Item->SetCaption(Caption);
  if (OnClick) Item->SetOnClick(std::move(OnClick));
  Parent->Add(Item);
  return Item;
}

void TDesignerWindow::FormReplaced() {
  UpdateTitle();
  if (FInspector) FInspector->Rebuild();
  if (FTree) FTree->Rebuild();
  UpdateCommands();
  // The grid's dots show while the form's window does, so a picture of a form that is
  // not shown is the form as it runs.
  FSurface->SetGridVisible(Visible());
  // While the designer is hidden, a new form is not brought up either.
  if (Visible()) ShowForm();
}

// Moves the designer sideways when it covers part of the form. Edges that merely touch are no
// overlap, and the top position stays as it is.
void TDesignerWindow::PlaceBesideForm() {
  TForm* Form = FSurface->Form();
  const TRect F = Form->BoundsRect(), D = BoundsRect();
  const bool Overlap = F.Left < D.Right && D.Left < F.Right && F.Top < D.Bottom && D.Top < F.Bottom;
  if (!Overlap) return;
  const TRect Work = Screen->WorkAreaRectAt(Point(F.Left, F.Top));
  const int Gap = 8;
  // The designer moves, not the form: where the form stands is the developer's, and saved.
  int Left;
  // The left side is tried first, then the right, and failing both the side with more room, where
  // the windows may still overlap. With a work area from 0 to 1920, a designer 400 wide and a form
  // from 300 to 900, the left side would need -108, so the designer goes to 908.
  if (F.Left - Gap - Width() >= Work.Left) Left = F.Left - Gap - Width();
  else if (F.Right + Gap + Width() <= Work.Right) Left = F.Right + Gap;
  else Left = F.Left - Work.Left > Work.Right - F.Right ? Work.Left : Work.Right - Width();
  // In a work area narrower than the designer, the left edge stays visible.
  SetLeft(std::max<int>(Work.Left, Left));
}

void TDesignerWindow::ShowForm() {
  PlaceBesideForm();
  FSurface->Form()->Show();
}

// A form without a file yet goes by its component name, otherwise by the file name without its
// folder.
void TDesignerWindow::UpdateTitle() {
  const std::string& File = FSurface->FileName();
  std::string Name = File.empty() ? FSurface->Form()->Name() : fs::path(File).filename().string();
  SetCaption("OrvikGrid designer - " + Name + (FSurface->IsModified() ? " *" : ""));
}

void TDesignerWindow::PackagesChanged() { FPalette->Rebuild(); }

// True means the caller may drop the current form. Yes gives the result of SaveForm, so a
// cancelled file dialog or a failed write also holds the caller back.
bool TDesignerWindow::PromptSave() {
  if (!FSurface->IsModified()) return true;
  const std::string& File = FSurface->FileName();
  const std::string Name =
      File.empty() ? FSurface->Form()->Name() : fs::path(File).filename().string();
  switch (MessageDlg("Save changes to " + Name + "?", mtConfirmation,
                     TMsgDlgButtons{mbYes, mbNo, mbCancel})) {
    case mrYes: return SaveForm();
    case mrNo: return true;
    default: return false;
  }
}

bool TDesignerWindow::NewForm() {
  if (!PromptSave()) return false;
  FSurface->NewForm();
  return true;
}

// Unsaved changes are settled before the file dialog appears, and an empty FileName is what brings
// that dialog up.
bool TDesignerWindow::OpenForm(const std::string& FileName) {
  if (!PromptSave()) return false;
  std::string Name = FileName;
  if (Name.empty()) {
    TOpenDialog Dialog(nullptr);
    Dialog.SetFilter(FormFilter);
    if (!Dialog.Execute()) return false;
    Name = Dialog.FileName();
  }
  try {
    FSurface->OpenForm(Name);
  } catch (const std::exception& E) {
    // The form that was open stays open.
    MessageDlg(E.what(), mtError, TMsgDlgButtons{mbOK});
    return false;
  }
  FileUsed(Name);
  return true;
}

// A form that was never saved has an empty file name, so SaveFormAs asks for one.
bool TDesignerWindow::SaveForm() { return SaveFormAs(FSurface->FileName()); }

bool TDesignerWindow::SaveFormAs(const std::string& FileName) {
  std::string Name = FileName;
  if (Name.empty()) {
    TSaveDialog Dialog(nullptr);
    Dialog.SetFilter(FormFilter);
    Dialog.SetDefaultExt("frm");
    if (!Dialog.Execute()) return false;
    Name = Dialog.FileName();
  }
  try {
    FSurface->SaveForm(Name);
  } catch (const std::exception& E) {
    Application->HandleException(this, E);
    return false;
  }
  FileUsed(Name);
  return true;
}

// The running form is a separate object read from the designed form's bytes, so what happens in it
// leaves the design alone. The earlier copy is deleted first; if reading fails, the new one is
// freed too and the result is null.
TForm* TDesignerWindow::RunForm() {
  delete FRunning;
  FRunning = nullptr;
  const std::string Bytes = FSurface->FormBytes();
  auto Copy = std::make_unique<TForm>(nullptr);
  try {
    ReadRunningCopy(Bytes, Copy.get());
  } catch (const std::exception& E) {
    Application->HandleException(this, E);
    return nullptr;
  }
  // Beside the designed form, so that both are seen, and named as running.
  Copy->SetBounds(Copy->Left() + 32, Copy->Top() + 32, Copy->Width(), Copy->Height());
  Copy->SetCaption(Copy->Caption() + " (running)");
  FRunning = Copy.release();
  // Without a display the copy is still built and returned, just not shown.
  if (Application->HasDisplay()) FRunning->Show();
  return FRunning;
}

// The designer is placed before it is shown, so it does not jump once it is on the screen.
void TDesignerWindow::ShowAll() {
  PlaceBesideForm();
  Show();
  FSurface->SetGridVisible(true);
  FSurface->Form()->Show();
}

void TDesignerWindow::PaintDesigner(TBitmap* Target) {
  TBitmap Own, Form;
  PaintTo(&Own);
  FSurface->Form()->PaintTo(&Form);
  const int Gap = 12;
  // The designer and the form stand side by side: widths of 400 and 300 give a picture 712 wide,
  // with the form drawn at 412. The grey fill shows in the gap and below the shorter one.
  Target->SetSize(Own.Width() + Gap + Form.Width(), std::max(Own.Height(), Form.Height()));
  TCanvas* C = Target->Canvas();
  C->Brush()->SetColor(clGray);
  C->FillRect(Rect(0, 0, Target->Width(), Target->Height()));
  C->Draw(0, 0, &Own);
  C->Draw(Own.Width() + Gap, 0, &Form);
}

}  // namespace orvik_designer
