#pragma once
// Private to the platform: what a screen reader hears of the controls (base/Accessibility.cpp;
// the string grid's table in grids/GridAccessible.cpp).
// Controls on the toolkit's own widgets (edits, buttons, check boxes, combo and list
// boxes, memos, sliders) keep the toolkit's interface and get their name and description
// from the control; custom-painted controls (the string grid, speed buttons, labels,
// panels, status bars, forms) get an interface of their own with their role and state.
// The string grid's interface is a table whose cells are its children, the current cell
// its focus child.

#include <string>

class QAccessibleEvent;

namespace vcl {

class TControl;
class TCustomGrid;

// Installs the interface factory once (the first widget does).
void InstallAccessibility();
// The name a screen reader gives Control: its caption without the accelerator '&' for a
// control that has one, else the caption of a label whose FocusControl it is, else its
// Name. Its description is its Hint.
std::string AccessibleNameOf(const TControl* Control);
// Pushes the name and description into Control's widget, when it has one; called when
// a caption, a hint, a name or a label's FocusControl changes, and once when the widget
// is made.
void AccessibleTextChanged(TControl* Control);
// The grid's current cell moved: while the grid has the focus, the cell is announced as
// the focus.
void GridCurrentCellMoved(TCustomGrid* Grid);
// Sees every event the controls themselves announce, before the screen reader does;
// the toolkit drops events while no screen reader listens (always so on the offscreen
// platform), the observer sees them all. Null: none.
using TAccessibleObserver = void (*)(QAccessibleEvent*);
void SetAccessibleObserver(TAccessibleObserver Value);

}  // namespace vcl
