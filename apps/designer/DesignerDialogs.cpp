/*
 * Builds the grid options and tab order dialogs in code and runs them modally. Each dialog is a
 * form on the stack that owns its controls, and the result reaches the caller's data only after
 * OK. For the tab order, TabOrderOf supplies the sorted controls, the dialog rearranges that list
 * alone, and ApplyTabOrder then writes the positions to the controls.
 */
#include "apps/designer/DesignerDialogs.h"

#include "apps/designer/Commands.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/SysUtils.h"

using namespace vcl;

namespace orvik_designer {

namespace {

// Parent is both owner and parent, so the button is freed with the dialog. A Result other than
// mrNone closes the dialog on a click; mrNone leaves the work to an OnClick handler.
TButton* AddButton(TWinControl* Parent, const std::string& Caption, int Result, int X, int Y) {
  auto* B = new TButton(Parent);
  B->SetParent(Parent);
  B->SetCaption(Caption);
  B->SetModalResult(Result);
  B->SetBounds(X, Y, 80, 28);
  return B;
}

}  // namespace

bool ExecuteOptionsDialog(TGridOptions& Options) {
  TForm Dialog(nullptr);
  Dialog.SetCaption("Designer options");
  Dialog.SetBorderStyle(bsDialog);
  Dialog.SetPosition(poScreenCenter);
  Dialog.SetClientWidth(300);
  Dialog.SetClientHeight(150);
  auto* SizeLabel = new TLabel(&Dialog);
  SizeLabel->SetParent(&Dialog);
  SizeLabel->SetCaption("&Grid size (pixels):");
  SizeLabel->SetBounds(12, 16, 140, 20);
  auto* SizeEdit = new TEdit(&Dialog);
  SizeEdit->SetParent(&Dialog);
  SizeEdit->SetBounds(160, 12, 60, 24);
  SizeEdit->SetText(IntToStr(Options.Size));
  SizeLabel->SetFocusControl(SizeEdit);
  auto* Snap = new TCheckBox(&Dialog);
  Snap->SetParent(&Dialog);
  Snap->SetCaption("&Snap to grid");
  Snap->SetBounds(12, 46, 200, 22);
  Snap->SetChecked(Options.Snap);
  auto* Show = new TCheckBox(&Dialog);
  Show->SetParent(&Dialog);
  Show->SetCaption("Show &dots");
  Show->SetBounds(12, 72, 200, 22);
  Show->SetChecked(Options.Show);
  // OK starts with mrNone because its text must be checked first; the handler sets mrOk itself
  // once the size is accepted.
  TButton* Ok = AddButton(&Dialog, "OK", mrNone, 120, 112);
  Ok->SetDefault(true);
  TButton* Cancel = AddButton(&Dialog, "Cancel", mrCancel, 208, 112);
  Cancel->SetCancel(true);
  Ok->SetOnClick([&](TObject*) {
    int Size = 0;
    // The conversion comes first, so Size is compared only when the text was a number. Options is
    // not touched until the whole test has passed.
    if (!TryStrToInt(SizeEdit->Text(), Size) || Size < MinGridSize || Size > MaxGridSize) {
      MessageDlg("The grid size must be a whole number from " + IntToStr(MinGridSize) + " to " +
                     IntToStr(MaxGridSize) + ".",
                 mtError, TMsgDlgButtons{mbOK});
      SizeEdit->SetFocus();
      return;
    }
    Options.Size = Size;
    Options.Snap = Snap->Checked();
    Options.Show = Show->Checked();
    Dialog.SetModalResult(mrOk);
  });
  Dialog.SetActiveControl(SizeEdit);
  return Dialog.ShowModal() == mrOk;
}

// Looks at direct children only and skips those that are not windowed or that Root does not own.
// The stable sort keeps ties in child order: A, B and C with TabOrder 2, 0 and 2 come out as B, A,
// C.
std::vector<TWinControl*> TabOrderOf(TWinControl* Container, TComponent* Root) {
  std::vector<TWinControl*> List;
  for (int I = 0; I < Container->ControlCount(); ++I)
    if (auto* W = dynamic_cast<TWinControl*>(Container->Controls(I)); W && W->Owner() == Root)
      List.push_back(W);
  std::stable_sort(List.begin(), List.end(),
                   [](TWinControl* A, TWinControl* B) { return A->TabOrder() < B->TabOrder(); });
  return List;
}

bool ApplyTabOrder(const std::vector<TWinControl*>& List) {
  bool Changed = false;
  for (size_t I = 0; I < List.size(); ++I)
    if (List[I]->TabOrder() != static_cast<int>(I)) {
      List[I]->SetTabOrder(static_cast<int>(I));
      Changed = true;
    }
  return Changed;
}

bool ExecuteTabOrderDialog(TWinControl* Container, TComponent* Root) {
  std::vector<TWinControl*> Order = TabOrderOf(Container, Root);
  TForm Dialog(nullptr);
  Dialog.SetCaption("Tab order");
  Dialog.SetBorderStyle(bsDialog);
  Dialog.SetPosition(poScreenCenter);
  Dialog.SetClientWidth(340);
  Dialog.SetClientHeight(300);
  auto* Title = new TLabel(&Dialog);
  Title->SetParent(&Dialog);
  Title->SetCaption("&Controls of " + Container->Name() + ", in tab order:");
  Title->SetBounds(12, 10, 300, 20);
  auto* List = new TListBox(&Dialog);
  List->SetParent(&Dialog);
  List->SetBounds(12, 32, 220, 256);
  Title->SetFocusControl(List);
  auto Fill = [&](int Index) {
    List->Items()->Clear();
    for (TWinControl* W : Order) List->Items()->Add(W->Name() + ": " + W->ClassName());
    List->SetItemIndex(Index);
  };
  auto MoveBy = [&](int By) {
    const int I = List->ItemIndex(), J = I + By;
    if (I < 0 || J < 0 || J >= static_cast<int>(Order.size())) return;
    std::swap(Order[static_cast<size_t>(I)], Order[static_cast<size_t>(J)]);
    Fill(J);
  };
  TButton* Up = AddButton(&Dialog, "&Up", mrNone, 244, 32);
  Up->SetOnClick([&](TObject*) { MoveBy(-1); });
  TButton* Down = AddButton(&Dialog, "&Down", mrNone, 244, 66);
  Down->SetOnClick([&](TObject*) { MoveBy(1); });
  List->SetOnKeyDown([&](TObject*, uint16_t& Key, TShiftState Shift) {
    if (!Shift.Contains(ssCtrl) || (Key != VK_UP && Key != VK_DOWN)) return;
    MoveBy(Key == VK_UP ? -1 : 1);
    // Clearing the key keeps the list box from moving its chosen line a second time.
    Key = 0;
  });
  TButton* Ok = AddButton(&Dialog, "OK", mrOk, 244, 226);
  Ok->SetDefault(true);
  TButton* Cancel = AddButton(&Dialog, "Cancel", mrCancel, 244, 260);
  Cancel->SetCancel(true);
  Fill(Order.empty() ? -1 : 0);
  Dialog.SetActiveControl(List);
  if (Dialog.ShowModal() != mrOk) return false;
  // OK without a move can still return true: controls numbered 0, 2, 5 become 0, 1, 2.
  return ApplyTabOrder(Order);
}

}  // namespace orvik_designer
