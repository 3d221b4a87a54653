#pragma once
// Private to the platform: the Qt side of controls. A forwarder is the small Qt subclass
// that a control owns as its window. It hands Qt's events to the control's virtual
// handlers while the control is alive (the control detaches it in its destructor) and
// stops every exception at the boundary: it goes to the application's exception handler
// (ApplicationHandleException) and never into Qt's event loop. Not installed; no public
// header includes this file. Here a control's HWND becomes its QWidget (WidgetOf).

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "platform/controls/Controls.h"
#include "platform/controls/private/QtConvert.h"
#include "platform/graphics/private/GraphicsImpl.h"

namespace vcl {

// A window handle is the address of its widget.
inline QWidget* WidgetOf(HWND Handle) { return reinterpret_cast<QWidget*>(Handle); }
inline HWND HandleOf(QWidget* Widget) { return reinterpret_cast<HWND>(Widget); }
// The widget of a control (made on first use), and the widget its children sit in.
inline QWidget* WidgetOf(const TControl* Control) { return WidgetOf(Control->Handle()); }
inline QWidget* ContainerWidgetOf(const TControl* Control) {
  return WidgetOf(Control->ContainerHandle());
}

// Reports an exception caught at the Qt boundary; never throws.
void ReportBoundaryException(TObject* Sender, const std::exception& E) noexcept;
void ReportUnknownBoundaryException(TObject* Sender) noexcept;

// Runs F, catching every exception at the Qt boundary.
template <class F>
void CallGuarded(TObject* Sender, F&& Fn) noexcept {
  try {
    Fn();
  } catch (const std::exception& E) {
    ReportBoundaryException(Sender, E);
  } catch (...) {
    ReportUnknownBoundaryException(Sender);
  }
}

// The control a widget belongs to: the control of the nearest forwarder at or above it
// (a native part such as an in-place editor belongs to the control it sits in); null
// when there is none or it is gone.
TControl* ControlOfWidget(QWidget* W);

// The focus rule (forms/FocusRule.cpp). FocusMayMove runs the OnExit of the control that has the
// focus before the focus moves to the widget NewFocus, and returns false when the
// handler kept the focus or raised; nothing runs when the move stays inside one control
// or goes to another window. MoveFocus then moves it, so that the leaving control's
// focus-out does not run OnExit a second time. ExitRan tells a forwarder's focus-out
// whether the OnExit of its control already ran for the move in progress.
bool FocusMayMove(QWidget* NewFocus);
void MoveFocus(QWidget* NewFocus, Qt::FocusReason Reason);
bool ExitRan(const TControl* Control);
// Whether the focus-out of Control's widget, with the focus going to To (null: nowhere),
// runs its OnExit: not when the active window changes or a popup opens or closes, not
// when the focus goes to another window (a press in an open drop-down), not when the
// focus rule ran it already, and not when the focus stays inside the control.
bool ExitOnFocusOut(const TControl* Control, QWidget* From, QWidget* To, Qt::FocusReason Reason);
// The widget that lost the focus last (null when it is gone): the focus-in of a widget
// comes right after the focus-out of this one.
QWidget* FocusCameFrom();
// Installs the application-wide filter of the focus rule once (the first widget does).
void InstallFocusRule();
// While an OnExit runs for a move of the focus: records W as where a SetFocus asked the
// focus to go (the move is then refused) and returns true. False otherwise.
bool DeferFocus(QWidget* W);
// The global position of the mouse at its last press or move seen by any widget.
QPoint LastMousePosition();
// The widget that Tab (Forward) or Backtab moves the focus to from W, or null when the
// focus would stay.
QWidget* TabTarget(QWidget* W, bool Forward);

// Dragging (DragDrop.cpp): a left press on a control in dmAutomatic begins its drag.
void BeginAutoDrag(TControl* Control);

enum TForwardFlag : unsigned {
  ffCustomPaint = 1,  // paintEvent paints through TControl::PaintWindow
  ffNativeInput = 2,  // the Qt base class also handles the input (edits, buttons)
  ffSynthClick = 4,   // a left press and release inside the widget fires Click
  ffFocusMark = 8,    // the widget's style marks its focus only after a Tab: mark it always
};

// Draws the style's focus frame around W (FocusRule.cpp), for a widget whose style shows
// the focus only after keyboard navigation (check box) or not at all (slider).
void DrawFocusMark(QWidget* W);

// The part of a forwarder that does not depend on the Qt class.
class TForwarderBase {
public:
  explicit TForwarderBase(TControl* Control, unsigned Flags) : FControl(Control), FFlags(Flags) {}
  virtual ~TForwarderBase() = default;
  TControl* Control() const { return FControl; }
  void Detach() { FControl = nullptr; }
  // True while an event of this widget is being handed to the control.
  bool Busy() const { return FDepth > 0; }
  unsigned Flags() const { return FFlags; }

  // Calls Fn(Control) when the control is alive.
  template <class F>
  void Dispatch(F&& Fn) {
    TControl* C = FControl;
    if (!C) return;
    ++FDepth;
    CallGuarded(C, [&] { Fn(C); });
    --FDepth;
  }

  // For top-level windows: the window system moved or resized the window.
  static void WindowMoved(TControl* C, int X, int Y);
  static void WindowResized(TControl* C, int W, int H);

  // Calls C->PaintWindow with a canvas on Painter (the widget's paint event).
  void PaintControl(TControl* C, QPainter* Painter);

  // A drag took over the mouse after a press on this widget: the toolkit's widget is told
  // that the button went up away from it, so that it leaves its pressed state without a
  // click, and the control hears no release.
  virtual void CancelPress() = 0;

protected:
  TControl* FControl;
  unsigned FFlags;
  int FDepth = 0;
  bool FLeftPressed = false;

private:
  std::unique_ptr<TCanvas> FPaintCanvas;  // the DC of paint events, made on the first
};

template <class QBase>
class TQtForwarder : public QBase, public TForwarderBase {
public:
  template <class... A>
  TQtForwarder(TControl* Control, unsigned Flags, A&&... Args)
      : QBase(std::forward<A>(Args)...), TForwarderBase(Control, Flags) {
    QBase::setMouseTracking(true);
  }

protected:
  bool Native() const { return (FFlags & ffNativeInput) != 0; }

  void CancelPress() override {
    FLeftPressed = false;
    if (!Native()) return;
    const QPointF Away(-1, -1);
    QMouseEvent Up(QEvent::MouseButtonRelease, Away, QBase::mapToGlobal(Away), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QBase::mouseReleaseEvent(&Up);
  }

  bool event(QEvent* E) override {
    // Tab normally moves the focus before keyPressEvent sees it; a control that wants
    // tabs gets the key instead. Otherwise the control that has the focus hears of the
    // move first, and a refused move keeps the key.
    if (E->type() == QEvent::KeyPress) {
      auto* K = static_cast<QKeyEvent*>(E);
      if ((K->key() == Qt::Key_Tab || K->key() == Qt::Key_Backtab) &&
          !(K->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        auto* W = dynamic_cast<TWinControl*>(FControl);
        if (W && W->WantTabs()) {
          keyPressEvent(K);
          return true;
        }
        const bool Forward = K->key() == Qt::Key_Tab && !(K->modifiers() & Qt::ShiftModifier);
        if (QWidget* Next = TabTarget(this, Forward)) {
          if (!FocusMayMove(Next)) return true;
          MoveFocus(Next, Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
          return true;
        }
      }
    }
    return QBase::event(E);
  }

  void mousePressEvent(QMouseEvent* E) override {
    TMouseButton B;
    if (ButtonFromQt(E->button(), B)) {
      if (B == mbLeft && FControl && FControl->DragMode() == dmAutomatic) {
        Dispatch([&](TControl* C) { BeginAutoDrag(C); });
        E->accept();
        return;
      }
      if (B == mbLeft) FLeftPressed = true;
      const QPoint P = E->position().toPoint();
      const TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
      Dispatch([&](TControl* C) { C->MouseDown(B, S, P.x(), P.y()); });
    }
    if (Native()) QBase::mousePressEvent(E);
    else E->accept();
  }

  void mouseReleaseEvent(QMouseEvent* E) override {
    TMouseButton B;
    if (ButtonFromQt(E->button(), B)) {
      const QPoint P = E->position().toPoint();
      const TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
      const bool Clicked = B == mbLeft && FLeftPressed && QBase::rect().contains(P);
      if (B == mbLeft) FLeftPressed = false;
      // Click comes before MouseUp, as on the platform.
      if (Clicked && (FFlags & ffSynthClick)) Dispatch([&](TControl* C) { C->Click(); });
      Dispatch([&](TControl* C) { C->MouseUp(B, S, P.x(), P.y()); });
    }
    if (Native()) QBase::mouseReleaseEvent(E);
    else E->accept();
  }

  void mouseDoubleClickEvent(QMouseEvent* E) override {
    TMouseButton B;
    if (ButtonFromQt(E->button(), B)) {
      const QPoint P = E->position().toPoint();
      TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
      S.Include(ssDouble);
      if (B == mbLeft) Dispatch([&](TControl* C) { C->DblClick(); });
      Dispatch([&](TControl* C) { C->MouseDown(B, S, P.x(), P.y()); });
    }
    if (Native()) QBase::mouseDoubleClickEvent(E);
    else E->accept();
  }

  void mouseMoveEvent(QMouseEvent* E) override {
    const QPoint P = E->position().toPoint();
    const TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
    Dispatch([&](TControl* C) { C->MouseMove(S, P.x(), P.y()); });
    if (Native()) QBase::mouseMoveEvent(E);
    else E->accept();
  }

  void wheelEvent(QWheelEvent* E) override {
    int Delta = E->angleDelta().y();
    if (Delta == 0) Delta = E->angleDelta().x();
    const QPoint G = E->globalPosition().toPoint();
    const TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
    bool Handled = false;
    if (Delta != 0)
      Dispatch([&](TControl* C) { Handled = C->DoMouseWheel(S, Delta, Point(G.x(), G.y())); });
    if (Handled) E->accept();
    else if (Native()) QBase::wheelEvent(E);
    else E->ignore();
  }

  void keyPressEvent(QKeyEvent* E) override {
    bool Swallowed = false;
    const TShiftState S = ShiftFromQt(E->modifiers(), Qt::NoButton);
    uint16_t Key = VirtualKeyFromQt(E->key(), E->modifiers());
    if (Key != 0) {
      Dispatch([&](TControl* C) { C->KeyDown(Key, S); });
      if (Key == 0) Swallowed = true;
    }
    if (!Swallowed && FControl) {
      const std::u32string Text = E->text().toStdU32String();
      for (char32_t Ch : Text) {
        Dispatch([&](TControl* C) { C->KeyPress(Ch); });
        if (Ch == 0) Swallowed = true;
      }
    }
    if (Native() && !Swallowed) QBase::keyPressEvent(E);
    else E->accept();
  }

  void keyReleaseEvent(QKeyEvent* E) override {
    bool Swallowed = false;
    uint16_t Key = VirtualKeyFromQt(E->key(), E->modifiers());
    if (Key != 0) {
      const TShiftState S = ShiftFromQt(E->modifiers(), Qt::NoButton);
      Dispatch([&](TControl* C) { C->KeyUp(Key, S); });
      if (Key == 0) Swallowed = true;
    }
    if (Native() && !Swallowed) QBase::keyReleaseEvent(E);
    else E->accept();
  }

  // Enter and exit fire when the focus comes from, or goes to, another control of the
  // same window; a move inside the control (to its in-place editor and back) is none.
  void focusInEvent(QFocusEvent* E) override {
    QBase::focusInEvent(E);
    if (E->reason() != Qt::ActiveWindowFocusReason && E->reason() != Qt::PopupFocusReason &&
        (!FocusCameFrom() || ControlOfWidget(FocusCameFrom()) != FControl))
      Dispatch([&](TControl* C) { C->DoEnter(); });
  }

  void focusOutEvent(QFocusEvent* E) override {
    QBase::focusOutEvent(E);
    if (ExitOnFocusOut(FControl, this, QApplication::focusWidget(), E->reason()))
      Dispatch([&](TControl* C) { C->DoExit(); });
  }

  void paintEvent(QPaintEvent* E) override {
    if (FFlags & ffCustomPaint) {
      QPainter Painter(this);
      Dispatch([&](TControl* C) { PaintControl(C, &Painter); });
    } else {
      QBase::paintEvent(E);
    }
    if ((FFlags & ffFocusMark) && QBase::hasFocus()) DrawFocusMark(this);
  }

  void resizeEvent(QResizeEvent* E) override {
    QBase::resizeEvent(E);
    if (FControl && QBase::isWindow()) {
      const QSize Sz = E->size();
      Dispatch([&](TControl* C) { WindowResized(C, Sz.width(), Sz.height()); });
    }
  }

  void moveEvent(QMoveEvent* E) override {
    QBase::moveEvent(E);
    if (FControl && QBase::isWindow()) {
      const QPoint P = QBase::pos();
      Dispatch([&](TControl* C) { WindowMoved(C, P.x(), P.y()); });
    }
  }
};

using TWidgetForwarder = TQtForwarder<QWidget>;

}  // namespace vcl
