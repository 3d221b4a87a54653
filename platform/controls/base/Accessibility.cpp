// What a screen reader hears of the controls. The toolkit's own widgets keep the
// toolkit's interfaces; the name and description they report are pushed into the widget
// from the control. Custom-painted controls get the interface below, which reads the
// control's own description (TControl::DescribeAccessible) each time it is asked, so that
// nothing goes stale; the string grid's table interface is the grid's own
// (grids/GridAccessible.cpp).

#include "platform/controls/private/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/controls/private/AccessibleWidget.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

// A caption as it reads: "&&" is one ampersand, a single '&' marks the accelerator.
std::string WithoutAccelerator(const std::string& Caption) {
  std::string R;
  R.reserve(Caption.size());
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (I + 1 < Caption.size() && Caption[I + 1] == '&') {
        R += '&';
        ++I;
      }
      continue;
    }
    R += Caption[I];
  }
  return R;
}

TAccessibleDescription DescriptionOf(const TControl* C) {
  TAccessibleDescription D;
  C->DescribeAccessible(D);
  return D;
}

const TControl* LabelFor(const TControl* Target, const TControl* In) {
  const TAccessibleDescription D = DescriptionOf(In);
  if (D.Labels && D.Labels == Target) return In;
  if (auto* W = dynamic_cast<const TWinControl*>(In))
    for (int I = 0; I < W->ControlCount(); ++I)
      if (const TControl* L = LabelFor(Target, W->Controls(I))) return L;
  return nullptr;
}

// The label whose FocusControl is Target, looked for in Target's window.
const TControl* LabelOf(const TControl* Target) {
  const TControl* Root = Target;
  while (Root->Parent()) Root = Root->Parent();
  return LabelFor(Target, Root);
}

// The role of a custom-painted control on widget W: a window's role on a widget that is
// not a window is a client area (a form shown inside another window).
QAccessible::Role RoleOf(const TControl* C, const QWidget* W) {
  switch (DescriptionOf(C).Role) {
    case arWindow: return W->isWindow() ? QAccessible::Window : QAccessible::Client;
    case arDialog: return W->isWindow() ? QAccessible::Dialog : QAccessible::Client;
    case arButton: return QAccessible::Button;
    case arStaticText: return QAccessible::StaticText;
    case arStatusBar: return QAccessible::StatusBar;
    case arPropertyPage: return QAccessible::PropertyPage;
    case arPane: return QAccessible::Pane;
    case arGrouping: return QAccessible::Grouping;
    case arTable: return QAccessible::Table;
    case arClient: break;
  }
  return QAccessible::Client;
}

TAccessibleObserver Observer = nullptr;

// Only widgets whose class is a plain widget: the toolkit's own widgets keep theirs.
QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
  if (ClassName != QLatin1String("QWidget") || !Object || !Object->isWidgetType()) return nullptr;
  auto* W = static_cast<QWidget*>(Object);
  TControl* C = LiveControl(W);
  if (!C) return nullptr;
  if (DescriptionOf(C).Role == arTable) return NewGridAccessible(W);
  return new TControlAccessible(W, RoleOf(C, W));
}

}  // namespace

TControl* LiveControl(QWidget* W) {
  auto* F = dynamic_cast<TForwarderBase*>(W);
  return F ? F->Control() : nullptr;
}

void Announce(QAccessibleEvent* E) {
  if (Observer) Observer(E);
  QAccessible::updateAccessibility(E);
}

QString TControlAccessible::text(QAccessible::Text T) const {
  TControl* C = Control();
  if (!C) return QAccessibleWidget::text(T);
  switch (T) {
    case QAccessible::Name: return QAccessibleText(AccessibleNameOf(C));
    case QAccessible::Description: return QAccessibleText(C->Hint());
    case QAccessible::Value: return QAccessibleText(DescriptionOf(C).Value);
    default: return QAccessibleWidget::text(T);
  }
}

QAccessible::State TControlAccessible::state() const {
  QAccessible::State S = QAccessibleWidget::state();
  if (const TControl* C = Control()) {
    const TAccessibleDescription D = DescriptionOf(C);
    if (D.Checkable) S.checkable = true;
    if (D.Pressed) S.pressed = true;
    if (D.Checked) S.checked = true;
  }
  return S;
}

void SetAccessibleObserver(TAccessibleObserver Value) { Observer = Value; }

void InstallAccessibility() {
  static bool Installed = false;
  if (Installed) return;
  Installed = true;
  QAccessible::installFactory(&Factory);
}

std::string AccessibleNameOf(const TControl* Control) {
  if (!Control) return std::string();
  const TAccessibleDescription D = DescriptionOf(Control);
  if (D.CaptionNames) {
    const std::string Caption = WithoutAccelerator(Control->Caption());
    if (!Caption.empty()) return Caption;
  }
  if (!D.Value.empty()) return D.Value;
  if (const TControl* L = LabelOf(Control)) {
    const std::string Caption = WithoutAccelerator(L->Caption());
    if (!Caption.empty()) return Caption;
  }
  // A control with a glyph only is named by its hint.
  if (D.HintNames && !Control->Hint().empty()) return Control->Hint();
  return Control->Name();
}

void AccessibleTextChanged(TControl* Control) {
  if (!Control || !Control->HandleAllocated()) return;
  QWidget* W = WidgetOf(Control);
  const QString Name = QAccessibleText(AccessibleNameOf(Control));
  const QString Description = QAccessibleText(Control->Hint());
  if (W->accessibleName() != Name) W->setAccessibleName(Name);
  if (W->accessibleDescription() != Description) W->setAccessibleDescription(Description);
}

}  // namespace vcl
