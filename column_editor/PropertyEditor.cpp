// TColumnsPropertyEditor: the designer's editor of a grid's Columns property.

#include <memory>

#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"

namespace orvik {

vcl::TPropertyAttributes TColumnsPropertyEditor::GetAttributes() {
  return vcl::TPropertyAttributes{vcl::paDialog, vcl::paReadOnly};
}

std::string TColumnsPropertyEditor::GetValue() { return "(" + GetPropType().Name + ")"; }

void TColumnsPropertyEditor::Edit() {
  auto* Grid = dynamic_cast<TOrvikGrid*>(GetComponent(0));
  if (Grid == nullptr) return;
  // The dialog goes whatever happens while it is open.
  std::unique_ptr<TEditColumnsDialog> Dialog(new TEditColumnsDialog(vcl::Application, this));
  // Widths dragged in the designer reach the definitions before they are copied; this
  // stays even when the dialog is cancelled.
  TColumns* Columns = Grid->Columns();
  for (int i = 0; i < Columns->Count() && i < Grid->ColCount(); ++i)
    Columns->Items(i)->SetWidth(Grid->ColWidths(i));
  Dialog->SetFColumns(Columns);
  if (FOnDialogMade) FOnDialogMade(Dialog.get());
  Dialog->ShowModal();
}

}  // namespace orvik
