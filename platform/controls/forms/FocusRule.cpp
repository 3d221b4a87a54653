// The focus rule: the control that has the focus hears that it is about to lose it
// before the focus moves, and may keep it. Tab asks from the forwarder (QtForwarder.h),
// SetFocus asks itself, and a mouse press asks here, from an application-wide filter
// that sees the press at its window, before the toolkit hands the focus to the widget
// under the mouse.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QWindow>

#include "platform/controls/Controls.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

// The move of the focus being decided or made; one at a time.
struct TFocusMove {
  const TControl* Leaving = nullptr;  // whose OnExit runs right now
  bool Kept = false;                  // a SetFocus came while it ran
  QPointer<QWidget> Requested;        // where that SetFocus asked the focus to go
  const TControl* Exited = nullptr;   // its OnExit ran for the move being made
};

TFocusMove Move;
QPointer<QWidget> LastFocusOut;
QPoint LastMouse;
bool MouseSeen = false;

QWidget* TopLevelOf(QWindow* Window) {
  for (QWidget* W : QApplication::topLevelWidgets())
    if (W->windowHandle() == Window) return W;
  return nullptr;
}

QWidget* ResolvedProxy(QWidget* W) {
  while (W->focusProxy()) W = W->focusProxy();
  return W;
}

// The widget a press at Local of Hit gives the focus to, as the toolkit chooses it: the
// first enabled widget from Hit upwards that takes the focus by click, unless a widget on
// the way has the focus already (or none does, up to the window).
QWidget* ClickFocusTarget(QWidget* Hit, QPoint Local) {
  for (QWidget* W = Hit; W; W = W->parentWidget()) {
    QWidget* F = ResolvedProxy(W);
    if (W->isEnabled() && W->rect().contains(Local) &&
        (W->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
        (F->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
      return F->hasFocus() ? nullptr : F;
    if (W->isWindow() || F->hasFocus()) return nullptr;
    Local += W->pos();
  }
  return nullptr;
}

// Sees every event first: presses at their window for the focus rule, the widget that
// lost the focus, and where the mouse is.
class TFocusFilter : public QObject {
protected:
  bool eventFilter(QObject* Target, QEvent* E) override {
    switch (E->type()) {
      case QEvent::FocusOut:
        if (Target->isWidgetType()) LastFocusOut = static_cast<QWidget*>(Target);
        return false;
      case QEvent::MouseMove:
        if (Target->isWidgetType()) NoteMouse(static_cast<QMouseEvent*>(E));
        return false;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (Target->isWidgetType()) {
          NoteMouse(static_cast<QMouseEvent*>(E));
          return false;
        }
        return Pressed(Target, static_cast<QMouseEvent*>(E));
      case QEvent::MouseButtonRelease:
        if (Target->isWidgetType() || !(FSwallowed & static_cast<QMouseEvent*>(E)->button()))
          return false;
        FSwallowed &= ~static_cast<QMouseEvent*>(E)->button();
        return true;
      default: return false;
    }
  }

private:
  static void NoteMouse(QMouseEvent* M) {
    LastMouse = M->globalPosition().toPoint();
    MouseSeen = true;
  }

  // A press from the window system at a window, before any widget sees it.
  bool Pressed(QObject* Target, QMouseEvent* M) {
    if (FSwallowed & M->button()) return true;  // the double click of a refused press
    auto* Window = qobject_cast<QWindow*>(Target);
    if (!Window || !M->spontaneous() || QApplication::activePopupWidget() ||
        QWidget::mouseGrabber())
      return false;
    QWidget* Top = TopLevelOf(Window);
    if (!Top) return false;
    const QPoint P = M->position().toPoint();
    QWidget* Hit = Top->childAt(P);
    if (!Hit) Hit = Top;
    QWidget* NewFocus = ClickFocusTarget(Hit, Hit->mapFrom(Top, P));
    if (!NewFocus) return false;
    if (!FocusMayMove(NewFocus)) {
      FSwallowed |= M->button();
      return true;
    }
    MoveFocus(NewFocus, Qt::MouseFocusReason);
    return false;
  }

  Qt::MouseButtons FSwallowed;  // refused presses whose releases are swallowed too
};

}  // namespace

void InstallFocusRule() {
  static TFocusFilter* Filter = nullptr;
  if (Filter || !QCoreApplication::instance()) return;
  Filter = new TFocusFilter();  // lives as long as the application
  QCoreApplication::instance()->installEventFilter(Filter);
}

TControl* ControlOfWidget(QWidget* W) {
  for (; W; W = W->parentWidget()) {
    if (auto* F = dynamic_cast<TForwarderBase*>(W)) return F->Control();
    if (W->isWindow()) break;
  }
  return nullptr;
}

QWidget* FocusCameFrom() { return LastFocusOut.data(); }

QPoint LastMousePosition() { return MouseSeen ? LastMouse : QCursor::pos(); }

bool ExitRan(const TControl* Control) { return Control && Control == Move.Exited; }

bool ExitOnFocusOut(const TControl* Control, QWidget* From, QWidget* To, Qt::FocusReason Reason) {
  if (Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason) return false;
  if (ExitRan(Control)) return false;
  if (!To) return true;
  // A press inside an open popup focuses its control without asking the focus rule (the
  // popup has the mouse); the window the focus left keeps it as its own focus and gets
  // it back when the popup closes.
  if (To->window() != From->window()) return false;
  return ControlOfWidget(To) != Control;
}

bool DeferFocus(QWidget* W) {
  if (!Move.Leaving) return false;
  Move.Kept = true;
  Move.Requested = W;
  return true;
}

bool FocusMayMove(QWidget* NewFocus) {
  QWidget* Current = QApplication::focusWidget();
  if (!Current || !NewFocus || Move.Leaving || Current->window() != NewFocus->window()) return true;
  TControl* Old = ControlOfWidget(Current);
  if (!Old || ControlOfWidget(NewFocus) == Old) return true;
  TForwarderBase* Fwd = nullptr;
  for (QWidget* W = Current; W && !Fwd; W = W->parentWidget())
    Fwd = dynamic_cast<TForwarderBase*>(W);
  Move.Leaving = Old;
  Move.Kept = false;
  Move.Requested = nullptr;
  bool Returned = false;
  Fwd->Dispatch([&](TControl* C) {
    C->DoExit();
    Returned = true;
  });
  Move.Leaving = nullptr;
  if (Returned && !Move.Kept) return true;
  // Kept, or the handler raised (its exception went to the application's handler).
  QPointer<QWidget> Requested = Move.Requested;
  Move.Requested = nullptr;
  if (Requested && Requested != QApplication::focusWidget() && ControlOfWidget(Requested) != Old) {
    const TControl* Before = Move.Exited;
    Move.Exited = Old;
    Requested->setFocus(Qt::OtherFocusReason);
    Move.Exited = Before;
  }
  return false;
}

void MoveFocus(QWidget* NewFocus, Qt::FocusReason Reason) {
  const TControl* Before = Move.Exited;
  Move.Exited = ControlOfWidget(QApplication::focusWidget());
  NewFocus->setFocus(Reason);
  Move.Exited = Before;
}

QWidget* TabTarget(QWidget* From, bool Forward) {
  QWidget* Start = QApplication::focusWidget();
  if (!Start) Start = From;
  QWidget* Window = Start->window();
  QWidget* W = Start;
  for (;;) {
    W = Forward ? W->nextInFocusChain() : W->previousInFocusChain();
    if (!W || W == Start) return nullptr;
    if (W->window() == Window && (W->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
        W->isEnabled() && W->isVisibleTo(Window) && !W->focusProxy())
      return W;
  }
}

void DrawFocusMark(QWidget* W) {
  // A button's and a combo box's style draws its own frame once the window has seen
  // keyboard navigation; an editable combo box shows the focus in its edit.
  auto* Combo = qobject_cast<QComboBox*>(W);
  if (Combo && Combo->isEditable()) return;
  if ((qobject_cast<QAbstractButton*>(W) || Combo) &&
      W->window()->testAttribute(Qt::WA_KeyboardFocusChange))
    return;
  QStyleOptionFocusRect Option;
  Option.initFrom(W);
  Option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
  Option.rect = W->rect();
  if (auto* Box = qobject_cast<QCheckBox*>(W)) {
    // Around the caption, where the style puts the frame itself.
    QStyleOptionButton Button;
    Button.initFrom(Box);
    Button.text = Box->text();
    Button.icon = Box->icon();
    Button.iconSize = Box->iconSize();
    Option.rect = W->style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &Button, W);
  } else if (auto* Push = qobject_cast<QPushButton*>(W)) {
    QStyleOptionButton Button;
    Button.initFrom(Push);
    Button.text = Push->text();
    Option.rect = W->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &Button, W);
  } else if (Combo) {
    QStyleOptionComboBox Box;
    Box.initFrom(Combo);
    Option.rect = W->style()->subElementRect(QStyle::SE_ComboBoxFocusRect, &Box, W);
  }
  Option.backgroundColor = W->palette().color(W->backgroundRole());
  QPainter Painter(W);
  W->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Option, &Painter, W);
}

}  // namespace vcl
