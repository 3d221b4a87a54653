#pragma once
// The object inspector: the selected component's published properties and events, on two
// pages, built from the property tables and the registered property editors.
//
// Each row holds the editor of one property (an object's own properties follow it as
// "Font.Height" rows when its editor offers sub-properties). The value line below the rows
// edits the current row: typed text or a choice from the editor's value list is set when
// Enter is pressed or the value line is left; it is read-only where the editor says so
// (paReadOnly), and the ellipsis button beside it, shown for paDialog editors, calls the
// editor's Edit, as a double click on the row does. Events show and take the name of the
// method they are bound to, kept in the surface's event table.

#include <memory>
#include <string>
#include <vector>

#include "apps/designer/FormSurface.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/designer/DesignIntf.h"

namespace orvik_designer {

class TObjectInspector : public vcl::TPanel {
public:
  TObjectInspector(vcl::TComponent* AOwner, TFormSurface* Surface);
  ~TObjectInspector() override;

  // Reads the selected component's properties again.
  void Rebuild();
  // The row of the property named Name ("Columns", "Font.Height", "OnClick") on its page
  // (the page is shown, the row made current); -1 when there is none.
  int SelectRow(const std::string& Name);
  // The current row's value as shown, and whether the value line takes typing.
  std::string CurrentValue() const;
  bool ValueReadOnly() const;
  // Sets the current row's value from text, as Enter in the value line does.
  void SetCurrentValue(const std::string& Text);
  // The ellipsis button (visible for paDialog rows) and its action.
  vcl::TButton* EllipsisButton() const { return FEllipsis; }
  void EditCurrent();
  vcl::TStringGrid* PropertyGrid() const { return FGrids[0]; }
  vcl::TStringGrid* EventGrid() const { return FGrids[1]; }
  vcl::TComboBox* ValueBox() const { return FValue; }
  vcl::TTabbedNotebook* Pages() const { return FPages; }
  // The box above the pages that lists the form's components (the host may hide it).
  vcl::TComboBox* ComponentBox() const { return FComponents; }

private:
  struct TRow {
    std::string Name;
    std::unique_ptr<vcl::TPropertyEditor> Editor;  // properties
    const vcl::TPropInfo* Event = nullptr;         // events
  };
  void AddProperties(vcl::TPersistent* Instance, const std::string& Prefix, int Depth);
  void ShowRows();
  void RowChosen(int Page, int Row);
  void ValueAccepted();
  std::string ValueOf(const TRow& R) const;
  TRow* Current();
  const TRow* Current() const;

  TFormSurface* FSurface;
  vcl::TComboBox* FComponents = nullptr;  // every component of the form, to select one
  vcl::TTabbedNotebook* FPages = nullptr;
  vcl::TStringGrid* FGrids[2] = {nullptr, nullptr};
  vcl::TComboBox* FValue = nullptr;
  vcl::TButton* FEllipsis = nullptr;
  std::vector<TRow> FRows[2];
  int FPage = 0, FRow = -1;
  bool FFilling = false;
};

}  // namespace orvik_designer
