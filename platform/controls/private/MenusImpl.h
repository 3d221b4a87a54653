#pragma once
// Private to the platform: the Qt side of menus. A menu item makes its Qt action (a leaf)
// or Qt menu (an item with items) on first use and brings it up to date with every call;
// the form's menu bar is built from them. Not installed.

#include "platform/controls/Menus.h"

class QAction;
class QMenu;

namespace vcl {

QAction* ActionOf(TMenuItem* Item);
QMenu* MenuOf(TMenuItem* Item);

}  // namespace vcl
