// Design-time keys: a key press on a control being designed goes to the designer's hook.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

#include "platform/controls/DesignKeys.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

TDesignKeyHook& Hook() {
  static TDesignKeyHook H;
  return H;
}

class TDesignKeyFilter : public QObject {
protected:
  bool eventFilter(QObject* Receiver, QEvent* E) override {
    if (!Hook() || !Receiver->isWidgetType()) return false;
    if (E->type() != QEvent::KeyPress && E->type() != QEvent::FocusIn) return false;
    auto* Widget = static_cast<QWidget*>(Receiver);
    TControl* C = ControlOfWidget(Widget);
    if (!C || !C->ComponentState().Contains(csDesigning)) return false;
    if (E->type() == QEvent::FocusIn) {
      // A designed control never has the focus (it would show it, an edit its caret): the
      // designed form's window keeps it, and the keys come here from there.
      QWidget* Window = Widget->window();
      if (Window == Widget) return false;
      QTimer::singleShot(0, Window, [Window] { Window->setFocus(Qt::OtherFocusReason); });
      return true;
    }
    auto* K = static_cast<QKeyEvent*>(E);
    TDesignKey D;
    D.Key = VirtualKeyFromQt(K->key(), K->modifiers());
    D.Shift = ShiftFromQt(K->modifiers(), Qt::NoButton);
    if (D.Key == 0) return true;
    // Once the key event has returned: the command may delete the form the key went to.
    QTimer::singleShot(0, QCoreApplication::instance(), [D] {
      if (TDesignKeyHook Call = Hook()) CallGuarded(nullptr, [&] { Call(D); });
    });
    return true;
  }
};

}  // namespace

TDesignKeyHook SetDesignKeyHook(TDesignKeyHook Value) {
  static TDesignKeyFilter* Filter = nullptr;
  TDesignKeyHook Old = std::move(Hook());
  Hook() = std::move(Value);
  if (Hook() && QCoreApplication::instance()) {
    if (!Filter) Filter = new TDesignKeyFilter;
    // Installed anew: it sees the key before the design-time mouse filter swallows it.
    QCoreApplication::instance()->installEventFilter(Filter);
  }
  return Old;
}

void AddWindowShortCut(TForm* Form, uint16_t Keys, std::function<void()> Action) {
  const int Key =
      QKeySequence::fromString(QString::fromStdString(ShortCutToText(Keys)))[0].toCombined();
  if (Key == 0) return;
  auto* S = new QShortcut(QKeySequence(Key), WidgetOf(Form));
  S->setContext(Qt::WindowShortcut);
  QObject::connect(S, &QShortcut::activated, S,
                   [Form, Action = std::move(Action)] { CallGuarded(Form, [&] { Action(); }); });
}

}  // namespace vcl
