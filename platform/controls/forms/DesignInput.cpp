// Design-time input: the mouse on a control that is being designed goes to the designer.
#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

TDesignInputHook& Hook() {
  static TDesignInputHook H;
  return H;
}

class TDesignInputFilter : public QObject {
protected:
  bool eventFilter(QObject* Receiver, QEvent* E) override {
    if (!Hook() || !Receiver->isWidgetType()) return false;
    TDesignMouseKind Kind;
    switch (E->type()) {
      case QEvent::MouseButtonPress: Kind = dmkDown; break;
      case QEvent::MouseButtonRelease: Kind = dmkUp; break;
      case QEvent::MouseMove: Kind = dmkMove; break;
      case QEvent::MouseButtonDblClick: Kind = dmkDblClick; break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel: {
        TControl* C = ControlOfWidget(static_cast<QWidget*>(Receiver));
        return C && C->ComponentState().Contains(csDesigning);
      }
      default: return false;
    }
    auto* W = static_cast<QWidget*>(Receiver);
    TControl* C = ControlOfWidget(W);
    if (!C || !C->ComponentState().Contains(csDesigning)) return false;
    auto* M = static_cast<QMouseEvent*>(E);
    TDesignMouse D;
    D.Control = C;
    D.Kind = Kind;
    if (Kind != dmkMove && !ButtonFromQt(M->button(), D.Button)) return true;
    D.Shift = ShiftFromQt(M->modifiers(), M->buttons());
    const QPoint P = WidgetOf(C)->mapFromGlobal(M->globalPosition().toPoint());
    const TPoint Offset = C->ClientOffset();
    D.X = P.x() - Offset.X;
    D.Y = P.y() - Offset.Y;
    bool Taken = true;
    // The hook may delete what it was told of; a copy of it is called.
    TDesignInputHook Call = Hook();
    CallGuarded(C, [&] { Taken = Call(D); });
    return Taken;
  }
};

}  // namespace

TDesignInputHook SetDesignInputHook(TDesignInputHook Value) {
  static TDesignInputFilter* Filter = nullptr;
  TDesignInputHook Old = std::move(Hook());
  Hook() = std::move(Value);
  if (Hook() && QCoreApplication::instance()) {
    if (!Filter) Filter = new TDesignInputFilter;
    // Installed anew: it sees the mouse before the focus rule and dragging do.
    QCoreApplication::instance()->installEventFilter(Filter);
  }
  return Old;
}

}  // namespace vcl
