// Dragging controls: the order of the drag events, the threshold, Escape, a drop outside
// any accepting control, the cursor, a drag object, automatic drag mode and scrolling
// near a target's edge. Mouse events go to the widgets as Qt delivers them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

using TLog = std::vector<std::string>;

std::string Name(TObject* O) {
  auto* C = dynamic_cast<TComponent*>(O);
  return C ? C->Name() : O ? "object" : "none";
}

std::string StateName(TDragState S) {
  switch (S) {
    case dsDragEnter: return "enter";
    case dsDragLeave: return "leave";
    default: return "move";
  }
}

// Sends a mouse event at P (client coordinates of Control) to Control's widget, as Qt
// delivers the events of a held button to the widget that got the press.
void Mouse(TControl* Receiver, QEvent::Type Type, QPoint P, Qt::MouseButton Button,
           Qt::MouseButtons Held) {
  QWidget* W = WidgetOf(Receiver);
  QMouseEvent E(Type, QPointF(P), W->mapToGlobal(QPointF(P)), Button, Held, Qt::NoModifier);
  QCoreApplication::sendEvent(W, &E);
}

// Global position of P in Control's client area, as a point in Receiver's coordinates.
QPoint Over(TControl* Receiver, TControl* Control, QPoint P) {
  return WidgetOf(Receiver)->mapFromGlobal(WidgetOf(Control)->mapToGlobal(P));
}

class DragDrop : public ::testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetName("Form");
    Form->SetBounds(0, 0, 400, 300);
    Source = MakeBox("Source", 10, 10);
    Target = MakeBox("Target", 200, 10);
    Refuser = MakeBox("Refuser", 10, 150);
    Source->SetOnMouseDown([this](TObject*, TMouseButton B, TShiftState, int, int) {
      if (B == mbLeft) Source->BeginDrag(false);
    });
    Source->SetOnEndDrag([this](TObject* Sender, TObject* To, int X, int Y) {
      Log.push_back("end " + Name(Sender) + " on " + Name(To) + " " + IntToStr(X) + "," +
                    IntToStr(Y));
    });
    Source->SetOnStartDrag([this](TObject*, TDragObject*&) { Log.push_back("start"); });
    Source->SetOnClick([this](TObject*) { Log.push_back("click"); });
    Target->SetOnDragOver([this](TObject* Sender, TObject* Src, int X, int Y, TDragState S, bool&) {
      Log.push_back("over " + Name(Sender) + " " + StateName(S) + " " + IntToStr(X) + "," +
                    IntToStr(Y) + " from " + Name(Src));
    });
    Target->SetOnDragDrop([this](TObject* Sender, TObject* Src, int X, int Y) {
      Log.push_back("drop " + Name(Sender) + " " + IntToStr(X) + "," + IntToStr(Y) + " from " +
                    Name(Src));
    });
    Refuser->SetOnDragOver([this](TObject* Sender, TObject*, int, int, TDragState S, bool& Accept) {
      Log.push_back("over " + Name(Sender) + " " + StateName(S));
      Accept = false;
    });
    Refuser->SetOnDragDrop(
        [this](TObject*, TObject*, int, int) { Log.push_back("dropped on refuser"); });
    Form->Show();
    Application->SetOnException(nullptr);
  }
  void TearDown() override {
    if (Source && Source->Dragging()) Source->EndDrag(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    delete Form;
  }
  TCustomControl* MakeBox(const char* N, int X, int Y) {
    auto* C = new TCustomControl(Form);
    C->SetName(N);
    C->SetParent(Form);
    C->SetBounds(X, Y, 100, 100);
    return C;
  }
  // Press at (5, 5) in the source, move by Steps (relative to the press, in the source's
  // coordinates), release at the last point.
  void PressAt(QPoint P) {
    Mouse(Source, QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton);
  }
  void MoveTo(QPoint P) { Mouse(Source, QEvent::MouseMove, P, Qt::NoButton, Qt::LeftButton); }
  void ReleaseAt(QPoint P) {
    Mouse(Source, QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton);
  }

  TForm* Form = nullptr;
  TCustomControl* Source = nullptr;
  TCustomControl* Target = nullptr;
  TCustomControl* Refuser = nullptr;
  TLog Log;
};

TEST_F(DragDrop, OverComesBeforeDropAndDropBeforeEndInTheirOwnClientCoordinates) {
  PressAt(QPoint(5, 5));
  EXPECT_TRUE(Source->Dragging());
  MoveTo(QPoint(50, 5));                         // past the threshold, still over the source
  MoveTo(Over(Source, Target, QPoint(20, 30)));  // enters the target
  MoveTo(Over(Source, Target, QPoint(21, 32)));
  ReleaseAt(Over(Source, Target, QPoint(21, 32)));
  EXPECT_EQ(Log, TLog({"start", "over Target enter 20,30 from Source",
                       "over Target move 21,32 from Source", "over Target leave 21,32 from Source",
                       "drop Target 21,32 from Source", "end Source on Target 21,32"}));
  EXPECT_FALSE(Source->Dragging());
}

TEST_F(DragDrop, AMoveBelowTheThresholdStartsNothingAndThePressStaysAClick) {
  const int T = QApplication::startDragDistance();
  ASSERT_GT(T, 2);
  PressAt(QPoint(5, 5));
  MoveTo(QPoint(5 + T - 2, 6));  // Manhattan length T - 1
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ReleaseAt(QPoint(5 + T - 2, 6));
  // No start and no target; the drag that never started still ends once, and the press
  // and release are a click.
  EXPECT_EQ(Log, TLog({"end Source on none " + IntToStr(5 + T - 2) + ",6", "click"}));
  EXPECT_FALSE(Source->Dragging());

  // At the threshold the drag starts.
  Log.clear();
  PressAt(QPoint(5, 5));
  MoveTo(QPoint(5 + T, 5));
  EXPECT_EQ(Log, TLog({"start"}));
  ReleaseAt(QPoint(5 + T, 5));
  EXPECT_EQ(Log, TLog({"start", "end Source on none " + IntToStr(5 + T) + ",5"}));
}

TEST_F(DragDrop, ExplicitThresholdsAreHonoured) {
  struct Case {
    int Threshold;
    int Move;
    bool Starts;
  };
  const Case Cases[] = {{0, 0, true}, {3, 2, false}, {3, 3, true}, {40, 39, false}, {40, 40, true}};
  Source->SetOnMouseDown(nullptr);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Threshold);
    Log.clear();
    PressAt(QPoint(5, 5));
    Source->BeginDrag(false, C.Threshold);
    MoveTo(QPoint(5, 5 + C.Move));
    EXPECT_EQ(!Log.empty() && Log[0] == "start", C.Starts);
    Source->EndDrag(false);
    EXPECT_FALSE(Source->Dragging());
  }
}

TEST_F(DragDrop, EscapeEndsTheDragWithoutATargetAndKeepsTheKey) {
  int FormKeys = 0;
  Target->SetOnKeyDown([&](TObject*, uint16_t&, TShiftState) { ++FormKeys; });
  PressAt(QPoint(5, 5));
  MoveTo(QPoint(50, 5));
  MoveTo(Over(Source, Target, QPoint(20, 30)));
  QKeyEvent Esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(WidgetOf(Target), &Esc);
  EXPECT_FALSE(Source->Dragging());
  EXPECT_EQ(FormKeys, 0);
  // The release after Escape is an ordinary release: no drop.
  ReleaseAt(Over(Source, Target, QPoint(20, 30)));
  EXPECT_EQ(Log, TLog({"start", "over Target enter 20,30 from Source",
                       "over Target leave 20,30 from Source", "end Source on none 210,30"}));
}

TEST_F(DragDrop, ADropOutsideEveryAcceptingControlEndsWithoutATarget) {
  struct Case {
    const char* Name;
    TControl* Where;  // null: the form's empty client area
  };
  for (const Case& C : {Case{"a control that refuses", Refuser}, Case{"the form", nullptr}}) {
    SCOPED_TRACE(C.Name);
    Log.clear();
    PressAt(QPoint(5, 5));
    MoveTo(QPoint(50, 5));
    const QPoint P =
        C.Where ? Over(Source, C.Where, QPoint(10, 10)) : Over(Source, Form, QPoint(350, 250));
    MoveTo(P);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    ReleaseAt(P);
    const TLog Expected =
        C.Where ? TLog({"start", "over Refuser enter", "over Refuser leave",
                        "end Source on none " + IntToStr(P.x()) + "," + IntToStr(P.y())})
                : TLog({"start", "end Source on none " + IntToStr(P.x()) + "," + IntToStr(P.y())});
    EXPECT_EQ(Log, Expected);
  }
}

TEST_F(DragDrop, TheCursorShowsWhetherTheControlUnderTheMouseAccepts) {
  Source->SetDragCursor(crHourGlass);
  PressAt(QPoint(5, 5));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  MoveTo(QPoint(50, 5));
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
  MoveTo(Over(Source, Target, QPoint(20, 30)));
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  MoveTo(Over(Source, Refuser, QPoint(20, 30)));
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
  ReleaseAt(Over(Source, Refuser, QPoint(20, 30)));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DragDrop, ADragObjectFromOnStartDragIsTheSourceTheTargetsSee) {
  TDragObject Carried;
  Source->SetOnStartDrag([&](TObject*, TDragObject*& Object) { Object = &Carried; });
  TObject* Seen = nullptr;
  Target->SetOnDragDrop([&](TObject*, TObject* Src, int, int) { Seen = Src; });
  PressAt(QPoint(5, 5));
  MoveTo(Over(Source, Target, QPoint(20, 30)));
  ReleaseAt(Over(Source, Target, QPoint(20, 30)));
  EXPECT_EQ(Seen, &Carried);
}

TEST_F(DragDrop, AutomaticModeDragsAtOnceWithoutMouseDownAndADisabledTargetIsSkipped) {
  Source->SetOnMouseDown(
      [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("down"); });
  Source->SetDragMode(dmAutomatic);
  Target->SetEnabled(false);
  Form->SetOnDragOver([this](TObject* Sender, TObject*, int, int, TDragState S, bool& Accept) {
    Log.push_back("over " + Name(Sender) + " " + StateName(S));
    Accept = false;
  });
  PressAt(QPoint(5, 5));
  EXPECT_TRUE(Source->Dragging());
  MoveTo(Over(Source, Target, QPoint(20, 30)));
  ReleaseAt(Over(Source, Target, QPoint(20, 30)));
  // The press began the drag over the source itself (no OnDragOver there); the disabled
  // target passes the question to the form it sits in.
  EXPECT_EQ(Log,
            TLog({"start", "over Form enter", "over Form leave", "end Source on none 210,30"}));
}

TEST_F(DragDrop, AHandlerMayDestroyTheTargetOrBeginAnotherDragInOnEndDrag) {
  Target->SetOnDragDrop([this](TObject*, TObject*, int, int) {
    Log.push_back("drop");
    delete Target;
    Target = nullptr;
  });
  int Again = 0;
  Source->SetOnEndDrag([&](TObject*, TObject* To, int, int) {
    Log.push_back(To ? "end on a target" : "end on none");
    if (Again++ == 0) Source->BeginDrag(true);
  });
  PressAt(QPoint(5, 5));
  MoveTo(Over(Source, Target, QPoint(20, 30)));
  ReleaseAt(Over(Source, Target, QPoint(20, 30)));
  EXPECT_EQ(Log, TLog({"start", "over Target enter 20,30 from Source",
                       "over Target leave 20,30 from Source", "drop", "end on none", "start"}));
  EXPECT_TRUE(Source->Dragging());
  Source->EndDrag(false);
  EXPECT_EQ(Again, 2);
}

TEST_F(DragDrop, AnExceptionInAHandlerGoesToTheApplicationAndTheDragStillEnds) {
  TLog Errors;
  Application->SetOnException([&](TObject*, const Exception& E) { Errors.push_back(E.Message()); });
  Target->SetOnDragDrop(
      [](TObject*, TObject*, int, int) { throw EListError("List index out of bounds (7)"); });
  PressAt(QPoint(5, 5));
  MoveTo(Over(Source, Target, QPoint(20, 30)));
  ReleaseAt(Over(Source, Target, QPoint(20, 30)));
  EXPECT_EQ(Errors, TLog({"List index out of bounds (7)"}));
  EXPECT_FALSE(Source->Dragging());
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back(), "end Source on Target 20,30");
}

// A target that scrolls one line per call while the mouse is within 8 pixels of its top or
// bottom edge, as a list box does.
class TScroller : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  int Top = 10;
  bool DragScroll(int, int Y) override {
    if (Y < 8 && Top > 0) --Top;
    else if (Y >= ClientHeight() - 8) ++Top;
    else return false;
    return true;
  }
};

TEST_F(DragDrop, ATargetScrollsNearItsEdgesOnMovesAndWhileTheMouseRests) {
  auto* List = new TScroller(Form);
  List->SetName("List");
  List->SetParent(Form);
  List->SetBounds(200, 150, 100, 100);
  std::vector<int> TopsSeen;
  List->SetOnDragOver(
      [&](TObject*, TObject*, int, int, TDragState, bool&) { TopsSeen.push_back(List->Top); });
  PressAt(QPoint(5, 5));
  MoveTo(Over(Source, List, QPoint(50, 50)));  // enters in the middle: no scrolling
  MoveTo(Over(Source, List, QPoint(50, 51)));
  EXPECT_EQ(List->Top, 10);
  MoveTo(Over(Source, List, QPoint(50, 2)));  // near the top edge: one line per move
  MoveTo(Over(Source, List, QPoint(50, 3)));
  EXPECT_EQ(List->Top, 8);
  EXPECT_EQ(TopsSeen, std::vector<int>({10, 10, 9, 8}));
  // Resting at the bottom edge keeps scrolling, and the target is asked again each time.
  MoveTo(Over(Source, List, QPoint(50, 97)));
  QElapsedTimer Clock;
  Clock.start();
  while (List->Top < 12 && Clock.elapsed() < 5000) Application->ProcessMessages();
  EXPECT_GE(List->Top, 12);
  EXPECT_EQ(TopsSeen.back(), List->Top);
  ReleaseAt(Over(Source, List, QPoint(50, 97)));
  const int Stopped = List->Top;
  Application->ProcessMessages();
  EXPECT_EQ(List->Top, Stopped);
}

TEST_F(DragDrop, AListBoxScrollsNearItsEdgesAndItsOwnDragOverFollowsTheItems) {
  auto* List = new TListBox(Form);
  List->SetName("List");
  List->SetParent(Form);
  List->SetBounds(200, 150, 120, 100);
  for (int I = 0; I < 40; ++I) List->Items()->Add("Column " + IntToStr(I));
  List->SetTopIndex(10);
  ASSERT_EQ(List->TopIndex(), 10);
  // As the column list does: the selection follows the item under the mouse.
  List->SetOnDragOver([&](TObject*, TObject* Src, int X, int Y, TDragState, bool& Accept) {
    Accept = Src == Source;
    const int I = List->ItemAtPos(Point(X, Y), true);
    if (I >= 0) List->SetItemIndex(I);
  });
  const int H = WidgetOf(List)->height() - 2 * static_cast<QFrame*>(WidgetOf(List))->frameWidth();
  PressAt(QPoint(5, 5));
  auto At = [&](int Y) {
    return Over(Source, List, QPoint(40, Y + static_cast<QFrame*>(WidgetOf(List))->frameWidth()));
  };
  MoveTo(At(H / 2));
  MoveTo(At(H / 2 + 1));
  EXPECT_EQ(List->TopIndex(), 10);
  const int Middle = List->ItemIndex();
  EXPECT_EQ(Middle, List->ItemAtPos(Point(40, H / 2 + 1), true));
  MoveTo(At(1));  // at the top edge: one item up per move
  MoveTo(At(2));
  EXPECT_EQ(List->TopIndex(), 8);
  EXPECT_EQ(List->ItemIndex(), 8);
  MoveTo(At(H - 2));  // at the bottom edge
  EXPECT_EQ(List->TopIndex(), 9);
  EXPECT_EQ(List->ItemIndex(), List->ItemAtPos(Point(40, H - 2), true));
  ReleaseAt(At(H - 2));
}

}  // namespace
