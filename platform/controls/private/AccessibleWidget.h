#pragma once
// Private to the platform: the interface a screen reader gets for a control that the
// platform paints itself (Accessibility.cpp), which the string grid's table interface
// extends (grids/GridAccessible.cpp). Both read the control each time they are asked,
// so that nothing goes stale.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include <string>

#include "platform/controls/Controls.h"

namespace vcl {

inline QString QAccessibleText(const std::string& S) { return QString::fromStdString(S); }

// The control W forwards to while it is alive; null for any other widget.
TControl* LiveControl(QWidget* W);

// Hands E to the screen reader, and to the observer (SetAccessibleObserver).
void Announce(QAccessibleEvent* E);

// A custom-painted control: its role, the name and description of its control, and
// the state of the widget with the control's own states.
class TControlAccessible : public QAccessibleWidget {
public:
  TControlAccessible(QWidget* W, QAccessible::Role Role) : QAccessibleWidget(W, Role) {}

  TControl* Control() const { return LiveControl(widget()); }

  QString text(QAccessible::Text T) const override;
  QAccessible::State state() const override;
};

// The string grid's table interface (grids/GridAccessible.cpp), for the grid's widget W.
QAccessibleInterface* NewGridAccessible(QWidget* W);

}  // namespace vcl
