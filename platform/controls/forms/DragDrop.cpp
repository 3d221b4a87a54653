// Dragging controls: BeginDrag, the control under the mouse asked through DragOver, the
// drop, the end on the source, the drag cursor and scrolling near a target's edges.
// While a drag runs, an application-wide filter takes the mouse and Escape from every
// widget; every call into a control goes through the receiving widget's forwarder, so no
// exception reaches Qt's event loop and a control deleted by a handler keeps its widget
// until the event has returned.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "platform/controls/Controls.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

// How often a target is asked to scroll while the mouse rests over it.
constexpr int DragScrollInterval = 60;

// The drag in progress (one at a time). It watches its source and target, so that a
// control destroyed by a handler is dropped from the drag.
class TDrag : public TComponent {
public:
  TDrag() : TComponent(nullptr) {}

  bool Active = false;   // from BeginDrag until OnEndDrag is called
  bool Started = false;  // past the threshold: the drag owns the mouse
  TControl* Source = nullptr;
  TDragObject* Object = nullptr;  // from OnStartDrag, not owned
  QPoint Origin;                  // global mouse position at BeginDrag
  int Threshold = 0;
  QPoint Last;                 // global mouse position last seen
  TControl* Target = nullptr;  // the control under the mouse that was asked
  bool Accepted = false;
  bool CursorShown = false;
  QTimer* Scroll = nullptr;

  TObject* DraggedObject() const {
    return Object ? static_cast<TObject*>(Object) : static_cast<TObject*>(Source);
  }

  void SetTarget(TControl* C) {
    if (C == Target) return;
    if (Target && Target != Source) RemoveFreeNotification(Target);
    Target = C;
    if (Target) FreeNotification(Target);
  }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == Target) {
      Target = nullptr;
      Accepted = false;
    }
    if (AComponent == Source) Source = nullptr;
  }
};

TDrag& Drag() {
  static TDrag* D = new TDrag();  // lives as long as the program
  return *D;
}

void Finish(bool Drop, QObject* Receiver);

// Calls Fn at the boundary: through the forwarder of the widget that got the event when
// there is one, so that its control's widget outlives the event.
template <class F>
void AtBoundary(QObject* Receiver, F&& Fn) {
  auto* Fwd = Receiver ? dynamic_cast<TForwarderBase*>(Receiver) : nullptr;
  if (Fwd && Fwd->Control()) {
    Fwd->Dispatch([&](TControl*) { Fn(); });
    return;
  }
  CallGuarded(nullptr, Fn);
}

// The client area of a control as its mouse events see it: inside the frame of a
// scrolling view.
QWidget* ClientWidgetOf(TControl* C) {
  QWidget* W = ContainerWidgetOf(C);
  if (auto* A = qobject_cast<QAbstractScrollArea*>(W)) return A->viewport();
  return W;
}

QPoint ClientPoint(TControl* C, QPoint Global) { return ClientWidgetOf(C)->mapFromGlobal(Global); }

// The enabled control under Global: in the source's window first (windows may overlap),
// else in whichever window is there.
TControl* ControlAt(QPoint Global) {
  QWidget* Hit = nullptr;
  TDrag& D = Drag();
  if (D.Source && D.Source->HandleAllocated()) {
    QWidget* Top = WidgetOf(D.Source)->window();
    const QPoint L = Top->mapFromGlobal(Global);
    if (Top->isVisible() && Top->rect().contains(L)) {
      Hit = Top->childAt(L);
      if (!Hit) Hit = Top;
    }
  }
  if (!Hit) Hit = QApplication::widgetAt(Global);
  for (QWidget* W = Hit; W; W = W->parentWidget()) {
    auto* F = dynamic_cast<TForwarderBase*>(W);
    TControl* C = F ? F->Control() : nullptr;
    if (C && C->Enabled() && !C->ComponentState().Contains(csDestroying)) return C;
  }
  return nullptr;
}

void ShowCursor() {
  TDrag& D = Drag();
  const TCursor Want = D.Accepted && D.Source ? D.Source->DragCursor() : crNoDrop;
  const QCursor Shape(CursorShapeFromCursor(Want));
  if (D.CursorShown) {
    QApplication::changeOverrideCursor(Shape);
  } else {
    QApplication::setOverrideCursor(Shape);
    D.CursorShown = true;
  }
}

// Asks Target whether it accepts the dragged object at Global.
bool Ask(TControl* Target, QPoint Global, TDragState State) {
  TDrag& D = Drag();
  const QPoint P = ClientPoint(Target, Global);
  bool Accept = false;
  Target->DragOver(D.DraggedObject(), P.x(), P.y(), State, Accept);
  return Accept;
}

// The mouse is at Global: leave the control it left, enter the one it came to, or move
// over the same one (which may scroll first).
void MoveTo(QPoint Global) {
  TDrag& D = Drag();
  D.Last = Global;
  TControl* Over = ControlAt(Global);
  if (Over != D.Target) {
    if (TControl* Left = D.Target) {
      D.Accepted = false;
      Ask(Left, Global, dsDragLeave);
    }
    D.SetTarget(Over);
    if (D.Target) D.Accepted = Ask(D.Target, Global, dsDragEnter);
  } else if (D.Target) {
    const QPoint P = ClientPoint(D.Target, Global);
    if (D.Target->DragScroll(P.x(), P.y())) D.Scroll->start();
    if (D.Target) D.Accepted = Ask(D.Target, Global, dsDragMove);
  }
  if (!D.Target) D.Accepted = false;
  if (D.Active) ShowCursor();
}

// The drag passes the threshold (or was immediate): it takes the mouse from the source.
void Start(QObject* Receiver) {
  TDrag& D = Drag();
  D.Started = true;
  if (D.Source && D.Source->HandleAllocated())
    if (auto* Fwd = dynamic_cast<TForwarderBase*>(WidgetOf(D.Source))) Fwd->CancelPress();
  AtBoundary(Receiver, [&] {
    TDragObject* Object = nullptr;
    if (D.Source) D.Source->DoStartDrag(Object);
    D.Object = Object;
  });
  if (!D.Active) return;  // a handler ended it
  ShowCursor();
  AtBoundary(Receiver, [&] { MoveTo(D.Last); });
}

// Takes the mouse and Escape while a drag runs.
class TDragFilter : public QObject {
protected:
  bool eventFilter(QObject* Receiver, QEvent* E) override {
    TDrag& D = Drag();
    if (!D.Active) return false;
    switch (E->type()) {
      case QEvent::MouseMove: {
        if (!Receiver->isWidgetType()) return false;
        const QPoint G = static_cast<QMouseEvent*>(E)->globalPosition().toPoint();
        D.Last = G;
        if (D.Started) AtBoundary(Receiver, [&] { MoveTo(G); });
        else if ((G - D.Origin).manhattanLength() >= D.Threshold) Start(Receiver);
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: return Receiver->isWidgetType() && D.Started;
      case QEvent::MouseButtonRelease: {
        if (!Receiver->isWidgetType()) return false;
        const bool Started = D.Started;
        const QPoint G = static_cast<QMouseEvent*>(E)->globalPosition().toPoint();
        if (Started && G != D.Last) AtBoundary(Receiver, [&] { MoveTo(G); });
        D.Last = G;
        Finish(true, Receiver);
        // Before the threshold the press and release stay a plain click.
        return Started;
      }
      case QEvent::KeyPress:
        if (!Receiver->isWidgetType() || static_cast<QKeyEvent*>(E)->key() != Qt::Key_Escape)
          return false;
        Finish(false, Receiver);
        return true;
      default: return false;
    }
  }
};

TDragFilter* Filter() {
  static TDragFilter* F = nullptr;
  if (!F) F = new TDragFilter();  // lives as long as the application
  return F;
}

void Finish(bool Drop, QObject* Receiver) {
  TDrag& D = Drag();
  if (!D.Active) return;
  const bool Started = D.Started;
  const bool Accepted = D.Accepted;
  const QPoint G = D.Last;
  D.Scroll->stop();
  QCoreApplication::instance()->removeEventFilter(Filter());
  if (D.CursorShown) {
    QApplication::restoreOverrideCursor();
    D.CursorShown = false;
  }
  TObject* Dragged = D.DraggedObject();
  AtBoundary(Receiver, [&] {
    if (Started && D.Target) {
      bool Ignored = false;
      const QPoint P = ClientPoint(D.Target, G);
      D.Target->DragOver(Dragged, P.x(), P.y(), dsDragLeave, Ignored);
    }
    if (Drop && Started && Accepted && D.Target) {
      const QPoint P = ClientPoint(D.Target, G);
      D.Target->DragDrop(Dragged, P.x(), P.y());
    }
  });
  TControl* DroppedOn = Drop && Started && Accepted ? D.Target : nullptr;
  TControl* Source = D.Source;
  const QPoint P = DroppedOn ? ClientPoint(DroppedOn, G)
                   : Source  ? ClientPoint(Source, G)
                             : QPoint();
  // The drag is over before its source hears of it, so that OnEndDrag may begin another.
  D.SetTarget(nullptr);
  if (Source) D.RemoveFreeNotification(Source);
  D.Source = nullptr;
  D.Object = nullptr;
  D.Active = false;
  D.Started = false;
  D.Accepted = false;
  if (Source) AtBoundary(Receiver, [&] { Source->DoEndDrag(DroppedOn, P.x(), P.y()); });
}

void ScrollTick() {
  TDrag& D = Drag();
  if (!D.Active || !D.Target) {
    D.Scroll->stop();
    return;
  }
  CallGuarded(D.Target, [&] {
    const QPoint P = ClientPoint(D.Target, D.Last);
    if (!D.Target->DragScroll(P.x(), P.y())) {
      D.Scroll->stop();
      return;
    }
    if (D.Target) D.Accepted = Ask(D.Target, D.Last, dsDragMove);
    if (D.Active) ShowCursor();
  });
}

}  // namespace

void BeginAutoDrag(TControl* Control) { Control->BeginDrag(true); }

void TControl::BeginDrag(bool Immediate, int Threshold) {
  TDrag& D = Drag();
  if (D.Active) return;
  Handle();
  if (!D.Scroll) {
    D.Scroll = new QTimer();  // lives as long as the program, as the drag does
    D.Scroll->setInterval(DragScrollInterval);
    QObject::connect(D.Scroll, &QTimer::timeout, [] { ScrollTick(); });
  }
  D.Active = true;
  D.Started = false;
  D.Source = this;
  D.FreeNotification(this);
  D.Object = nullptr;
  D.Origin = LastMousePosition();
  D.Last = D.Origin;
  D.Threshold = Threshold < 0 ? QApplication::startDragDistance() : Threshold;
  D.Accepted = false;
  // Installed anew, so that it sees the keys before the form's own filter (Escape ends
  // the drag, not the dialog).
  QCoreApplication::instance()->installEventFilter(Filter());
  if (Immediate) Start(nullptr);
}

void TControl::EndDrag(bool Drop) {
  TDrag& D = Drag();
  if (D.Active && D.Source == this) Finish(Drop, nullptr);
}

bool TControl::Dragging() const {
  const TDrag& D = Drag();
  return D.Active && D.Source == this;
}

// Each handler is called through a copy: a handler may destroy this control, and with it
// the stored handler, while it runs.
void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (auto Handler = FOnStartDrag) Handler(this, DragObject);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  Accept = false;
  if (!FOnDragOver) return;
  Accept = true;
  auto Handler = FOnDragOver;
  Handler(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (auto Handler = FOnDragDrop) Handler(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (auto Handler = FOnEndDrag) Handler(this, Target, X, Y);
}

bool TControl::DragScroll(int, int) { return false; }

}  // namespace vcl
