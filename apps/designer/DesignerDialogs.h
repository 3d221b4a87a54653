#pragma once
// The designer's two small dialogs.
//
// The options dialog ("Designer options") sets the snap grid: its size in pixels (2 to
// 64), whether drops, moves and resizes snap to it and whether its dots show. A size that
// is no number in that range is refused with a message and the dialog stays open.
//
// The tab-order dialog ("Tab order") lists the windowed controls of one container of the
// designed form in their tab order; Up and Down (or Ctrl+Up and Ctrl+Down in the list)
// move the chosen one, and OK gives them TabOrder 0, 1, 2, ... in the order shown.

#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

namespace orvik_designer {

struct TGridOptions {
  int Size = 8;
  bool Snap = true;
  bool Show = true;
};
// True when OK was pressed (Options then holds what was set).
bool ExecuteOptionsDialog(TGridOptions& Options);

// The controls of Container that Root owns and that take part in the tab order, sorted
// by their TabOrder (ties in their order inside the container).
std::vector<vcl::TWinControl*> TabOrderOf(vcl::TWinControl* Container, vcl::TComponent* Root);
// Gives the controls TabOrder 0, 1, ... in the order of List; true when one changed.
bool ApplyTabOrder(const std::vector<vcl::TWinControl*>& List);
// Shows the dialog for Container; true when OK changed the order.
bool ExecuteTabOrderDialog(vcl::TWinControl* Container, vcl::TComponent* Root);

}  // namespace orvik_designer
