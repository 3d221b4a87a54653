#pragma once
// The component tree beside the inspector: the designed form at the top, every control
// under the control it sits in, a menu's items under their menu (and sub-items under
// their item), the components without a parent (dialogs, menus) under the form after its
// controls; each line "Name: Class", indented by its depth. Choosing a line selects that
// component on the surface (Shift or Ctrl adds it to the selection); the surface's
// selection shows as the chosen line.

#include <vector>

#include "apps/designer/FormSurface.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"

namespace orvik_designer {

class TComponentTree : public vcl::TPanel {
public:
  TComponentTree(vcl::TComponent* AOwner, TFormSurface* Surface);
  // Reads the form's components again (after a change or another form).
  void Rebuild();
  // Shows the surface's primary selection as the chosen line.
  void ShowSelection();
  vcl::TListBox* List() const { return FList; }
  // The components in the order of the lines (the form first) and each one's depth.
  const std::vector<vcl::TComponent*>& Components() const { return FComponents; }
  const std::vector<int>& Depths() const { return FDepths; }

private:
  void Add(vcl::TComponent* C, int Depth);
  TFormSurface* FSurface;
  vcl::TListBox* FList = nullptr;
  std::vector<vcl::TComponent*> FComponents;
  std::vector<int> FDepths;
  bool FFilling = false;
};

}  // namespace orvik_designer
