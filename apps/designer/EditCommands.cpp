// The surface's undo and redo, and its components on the clipboard as form text.
#include <utility>

#include "apps/designer/ComponentClipboard.h"
#include "apps/designer/FormSurface.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/StdCtrls.h"
#include "platform/streaming/Streams.h"

using namespace vcl;

namespace orvik_designer {

namespace {

// The clipboard commands cut and insert objects in form text, so a binary form is converted first;
// bytes in another format come back unchanged.
std::string TextOf(const std::string& Bytes) {
  TStringStream In(Bytes);
  if (TestStreamFormat(&In) != sofBinary) return Bytes;
  TStringStream Out;
  ObjectBinaryToText(&In, &Out);
  return Out.DataString();
}

std::string BinaryOf(const std::string& Text) {
  TStringStream In(Text);
  TMemoryStream Out;
  ObjectTextToBinary(&In, &Out);
  return Out.Data();
}

}  // namespace

// Each step holds the whole form as file bytes plus the selected names, so undoing needs no
// reverse operation for the change.
void TFormSurface::RecordChange() {
  if (FRestoring || !FForm) return;
  FHistory.Record({FormBytes(), SelectionNames()});
}

// Reads into local objects first, so a read that raises leaves the open form and its events
// untouched. Replace() drops the old components, which is why the selection travels as names and
// is looked up in the new form; a name not found there is skipped.
void TFormSurface::RestoreForm(const std::string& Bytes, const std::vector<std::string>& Names) {
  TDesignEventTable Events;
  TDesignedFormInfo Info;
  std::unique_ptr<TForm> Form = ReadFormBytes(Bytes, Events, Info);
  FEvents = std::move(Events);
  Replace(std::move(Form));
  std::vector<TComponent*> Chosen;
  for (const std::string& N : Names)
    if (TComponent* C = FForm->FindComponent(N)) Chosen.push_back(C);
  SetSelection(Chosen);
}

void TFormSurface::Undo() {
  if (!FHistory.CanUndo()) return;
  const TUndoState State = FHistory.Undo();
  try {
    RestoreForm(State.Form, State.Selection);
  } catch (...) {
    // The history has already stepped back; stepping forward again keeps its position matched to
    // the form still shown.
    FHistory.Redo();
    throw;
  }
  // Taken from the history rather than set through Modified(), which would record the undo itself
  // as a new step.
  FModified = !FHistory.AtSaved();
  if (OnChange) OnChange();
}

void TFormSurface::Redo() {
  if (!FHistory.CanRedo()) return;
  const TUndoState State = FHistory.Redo();
  try {
    RestoreForm(State.Form, State.Selection);
  } catch (...) {
    FHistory.Undo();
    throw;
  }
  FModified = !FHistory.AtSaved();
  if (OnChange) OnChange();
}

std::string TFormSurface::CopyText() const {
  const std::vector<std::string> Names = SelectionNames();
  if (Names.empty()) return {};
  return ExtractObjects(TextOf(FormBytes()), Names);
}

bool TFormSurface::PasteText(const std::string& Clip) {
  if (!IsComponentText(Clip)) return false;
  // Into the selected panel or group box; next to a selected control in its parent.
  TWinControl* Target = FForm.get();
  if (auto* Box = dynamic_cast<TWinControl*>(FSelected);
      Box && (dynamic_cast<TPanel*>(Box) || dynamic_cast<TGroupBox*>(Box)))
    Target = Box;
  else if (auto* C = dynamic_cast<TControl*>(FSelected);
           C && C != FForm.get() && C->Parent() && C->Parent()->Owner() == FForm.get())
    Target = C->Parent();
  TPastedNames Names;
  const std::string Ready = PrepareForPaste(
      Clip, [this](const std::string& N) { return FForm->FindComponent(N) != nullptr; }, FGridSize,
      FGridSize, &Names);
  const std::string Text =
      InsertObjects(TextOf(FormBytes()), Target == FForm.get() ? "" : Target->Name(), Ready);
  // The whole form is read again with the pasted text in it, in the form's own encoding. If that
  // raises, Modified() is not reached and no step is recorded.
  RestoreForm(FFormat == sofBinary ? BinaryOf(Text) : Text, Names.TopLevel);
  Modified();
  return true;
}

void TFormSurface::CopyToClipboard() {
  const std::string Text = CopyText();
  if (!Text.empty()) Clipboard()->SetAsText(Text);
}

void TFormSurface::CutToClipboard() {
  const std::string Text = CopyText();
  // Leaving here keeps the clipboard's contents when only the form is selected.
  if (Text.empty()) return;
  Clipboard()->SetAsText(Text);
  DeleteSelected();
}

bool TFormSurface::PasteFromClipboard() { return PasteText(Clipboard()->AsText()); }

}  // namespace orvik_designer
