// Qt events reach the control's handlers, exceptions stop at the boundary, and a
// destroyed control hears nothing more.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Records every handler call as a line of text.
class TProbe : public TCustomControl {
public:
  explicit TProbe(TComponent* AOwner) : TCustomControl(AOwner) {}
  std::vector<std::string> Log;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    // The entry reads "down", button, shift bits, position, as in "down 0 8 7,9" if the bits were
    // 8; tests compare these strings whole, so the format is part of their expectations.
    Log.push_back("down " + IntToStr(Button) + " " + IntToStr(static_cast<int>(Shift.ToBits())) +
                  " " + IntToStr(X) + "," + IntToStr(Y));
    // The base method raises OnMouseDown, and a handler may throw or delete this control. The
    // entry is therefore written first, and nothing may touch the object after this call.
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    Log.push_back("up " + IntToStr(Button) + " " + IntToStr(static_cast<int>(Shift.ToBits())) +
                  " " + IntToStr(X) + "," + IntToStr(Y));
    TCustomControl::MouseUp(Button, Shift, X, Y);
  }
  void Click() override {
    Log.push_back("click");
    TCustomControl::Click();
  }
  void DblClick() override {
    Log.push_back("dblclick");
    TCustomControl::DblClick();
  }
  // Returns true without calling the base, which reports the turn as handled.
  bool DoMouseWheel(TShiftState, int WheelDelta, TPoint) override {
    Log.push_back("wheel " + IntToStr(WheelDelta));
    return true;
  }
  // Key is a reference that a handler can change in the base call, so the log holds the value as
  // it arrived.
  void KeyDown(uint16_t& Key, TShiftState Shift) override {
    Log.push_back("keydown " + IntToStr(Key) + " " + IntToStr(static_cast<int>(Shift.ToBits())));
    TCustomControl::KeyDown(Key, Shift);
  }
  void KeyUp(uint16_t& Key, TShiftState Shift) override {
    Log.push_back("keyup " + IntToStr(Key));
    TCustomControl::KeyUp(Key, Shift);
  }
  // Logs the code point as a number, so the letter A gives "keypress 65".
  void KeyPress(char32_t& Key) override {
    Log.push_back("keypress " + IntToStr(static_cast<int>(Key)));
    TCustomControl::KeyPress(Key);
  }
};

// Button is the one that caused the event, Held the set that is down once it has happened. A move
// has no causing button but can have held ones. The event goes straight to W, so P may lie outside
// the widget.
void SendMouse(QWidget* W, QEvent::Type Type, Qt::MouseButton Button, QPoint P,
               Qt::MouseButtons Held, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
  QMouseEvent E(Type, QPointF(P), W->mapToGlobal(QPointF(P)), Button, Held, Mods);
  QCoreApplication::sendEvent(W, &E);
}

void Press(QWidget* W, QPoint P, Qt::MouseButton B = Qt::LeftButton,
           Qt::KeyboardModifiers Mods = Qt::NoModifier) {
  // Qt counts the pressed button among the held ones during a press, so B is passed twice.
  SendMouse(W, QEvent::MouseButtonPress, B, P, B, Mods);
}
void Release(QWidget* W, QPoint P, Qt::MouseButton B = Qt::LeftButton,
             Qt::KeyboardModifiers Mods = Qt::NoModifier) {
  // By the time of a release the button no longer counts as held, so the held set is empty.
  SendMouse(W, QEvent::MouseButtonRelease, B, P, Qt::NoButton, Mods);
}

class ControlEvents : public ::testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Probe = new TProbe(Form);
    Probe->SetParent(Form);
    // With a size of 100 by 50, client positions run from 0,0 to 99,49; the tests for clicks rely
    // on these limits.
    Probe->SetBounds(10, 20, 100, 50);
    Form->Show();
    Application->SetOnException(nullptr);
  }
  void TearDown() override {
    // Application outlives the test, while handlers set by a test refer to its local variables,
    // which are gone by now. Clearing comes before the delete, so an error during destruction
    // cannot reach such a handler.
    Application->SetOnException(nullptr);
    // Takes the probe and any other control owned by the form with it.
    delete Form;
  }
  TForm* Form = nullptr;
  TProbe* Probe = nullptr;
};

TEST_F(ControlEvents, PressAndReleaseReachHandlersWithButtonsAndClientCoordinates) {
  QWidget* W = WidgetOf(Probe);
  Press(W, QPoint(7, 9), Qt::LeftButton, Qt::ShiftModifier);
  Release(W, QPoint(8, 11), Qt::LeftButton, Qt::ShiftModifier);
  // The left button shows in the shift state of the press but not of the release, so the two
  // entries differ in their bits as well as in their positions.
  const std::string Down =
      "down 0 " + IntToStr(static_cast<int>(TShiftState{ssShift, ssLeft}.ToBits())) + " 7,9";
  const std::string Up =
      "up 0 " + IntToStr(static_cast<int>(TShiftState{ssShift}.ToBits())) + " 8,11";
  // Click comes between the press and the release handler, once.
  EXPECT_EQ(Probe->Log, (std::vector<std::string>{Down, "click", Up}));
}

TEST_F(ControlEvents, ButtonsMapToTheirNamesAndOnlyTheLeftOneClicks) {
  struct Case {
    Qt::MouseButton Qt;
    TMouseButton Vcl;
    TShiftStateFlag Held;
  };
  const Case Cases[] = {{Qt::LeftButton, mbLeft, ssLeft},
                        {Qt::RightButton, mbRight, ssRight},
                        {Qt::MiddleButton, mbMiddle, ssMiddle}};
  for (const Case& C : Cases) {
    // Matches the expected value in the middle-button row alone, and there the empty GotShift
    // would still reveal a handler that never ran.
    TMouseButton Got = mbMiddle;
    TShiftState GotShift;
    int Clicks = 0;
    // Installed anew in each round, because the handlers refer to variables that live for one
    // round.
    Probe->SetOnMouseDown([&](TObject*, TMouseButton B, TShiftState S, int, int) {
      Got = B;
      GotShift = S;
    });
    Probe->SetOnClick([&](TObject*) { ++Clicks; });
    Press(WidgetOf(Probe), QPoint(5, 5), C.Qt);
    Release(WidgetOf(Probe), QPoint(5, 5), C.Qt);
    EXPECT_EQ(Got, C.Vcl);
    EXPECT_EQ(GotShift, TShiftState{C.Held});
    EXPECT_EQ(Clicks, C.Vcl == mbLeft ? 1 : 0);
  }
}

TEST_F(ControlEvents, ReleaseOutsideTheControlIsNoClick) {
  int Clicks = 0;
  Probe->SetOnClick([&](TObject*) { ++Clicks; });
  Press(WidgetOf(Probe), QPoint(5, 5));
  // x = 150 is past the width of 100. The probe still gets the release, as a widget does in Qt
  // when the mouse is dragged out with the button down, and has to judge the position itself.
  Release(WidgetOf(Probe), QPoint(150, 5));
  EXPECT_EQ(Clicks, 0);
  Press(WidgetOf(Probe), QPoint(5, 5));
  // 99,49 is the last pixel inside, so a release far from the press still clicks as long as it is
  // within the control.
  Release(WidgetOf(Probe), QPoint(99, 49));
  EXPECT_EQ(Clicks, 1);
}

TEST_F(ControlEvents, DoubleClickFiresDblClickThenADoubleMouseDown) {
  QWidget* W = WidgetOf(Probe);
  Press(W, QPoint(3, 4));
  Release(W, QPoint(3, 4));
  // Qt sends this event in place of the second press, so no Press call goes with it.
  SendMouse(W, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(3, 4), Qt::LeftButton);
  Release(W, QPoint(3, 4));
  // down, click, up, then dblclick, a down with ssDouble and an up: the release that ends
  // a double click is no second click.
  ASSERT_EQ(Probe->Log.size(), 6u);
  EXPECT_EQ(Probe->Log[1], "click");
  EXPECT_EQ(Probe->Log[3], "dblclick");
  const std::string DoubleDown =
      "down 0 " + IntToStr(static_cast<int>(TShiftState{ssLeft, ssDouble}.ToBits())) + " 3,4";
  EXPECT_EQ(Probe->Log[4], DoubleDown);
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix
  // "up" whatever follows it.
  EXPECT_EQ(Probe->Log[5].rfind("up", 0), 0u) << Probe->Log[5];
}

TEST_F(ControlEvents, MouseDownEventFiresFromTheBaseHandler) {
  // Values no press in this test can produce, so a handler that never ran would show.
  int X = -1, Y = -1;
  Probe->SetOnMouseDown([&](TObject* Sender, TMouseButton, TShiftState, int AX, int AY) {
    EXPECT_EQ(Sender, Probe);
    X = AX;
    Y = AY;
  });
  int Moves = 0;
  Probe->SetOnMouseMove([&](TObject*, TShiftState, int, int) { ++Moves; });
  Press(WidgetOf(Probe), QPoint(42, 17));
  // The left button is held but did not cause the move, hence NoButton as the cause.
  SendMouse(WidgetOf(Probe), QEvent::MouseMove, Qt::NoButton, QPoint(43, 17), Qt::LeftButton);
  EXPECT_EQ(X, 42);
  EXPECT_EQ(Y, 17);
  EXPECT_EQ(Moves, 1);
}

TEST_F(ControlEvents, WheelReportsItsDelta) {
  QWidget* W = WidgetOf(Probe);
  // The turn is given as an angle of -120, the usual single notch towards the user, with no pixel
  // delta; the handler must get that number unscaled.
  QWheelEvent E(QPointF(5, 5), W->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(W, &E);
  EXPECT_EQ(Probe->Log, (std::vector<std::string>{"wheel -120"}));
  // An ignored wheel event would be offered to the parent widget by Qt, so a handled one has to
  // end up accepted.
  EXPECT_TRUE(E.isAccepted());
}

TEST_F(ControlEvents, KeysReachKeyDownAndTheirTextKeyPress) {
  QWidget* W = WidgetOf(Probe);
  QKeyEvent Down(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
  QCoreApplication::sendEvent(W, &Down);
  // The release carries the text "A" too, yet it must add no second keypress entry.
  QKeyEvent Up(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
  QCoreApplication::sendEvent(W, &Up);
  EXPECT_EQ(Probe->Log,
            (std::vector<std::string>{
                "keydown 65 " + IntToStr(static_cast<int>(TShiftState{ssShift}.ToBits())),
                "keypress 65", "keyup 65"}));
}

TEST_F(ControlEvents, KeyZeroedInKeyDownHasNoKeyPress) {
  // Key is passed by reference, so setting it to 0 tells the caller that the key has been dealt
  // with.
  Probe->SetOnKeyDown([](TObject*, uint16_t& Key, TShiftState) { Key = 0; });
  int Presses = 0;
  Probe->SetOnKeyPress([&](TObject*, char32_t&) { ++Presses; });
  // Carries the text "b", which would give a key press if the handler had left the key alone.
  QKeyEvent Down(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  QCoreApplication::sendEvent(WidgetOf(Probe), &Down);
  EXPECT_EQ(Presses, 0);
}

TEST_F(ControlEvents, NonAsciiTextArrivesAsOneCodePoint) {
  char32_t Got = 0;
  Probe->SetOnKeyPress([&](TObject*, char32_t& Key) { Got = Key; });
  // There is no key code here, just text, so the character must come from the text. C3 A4 is two
  // bytes in UTF-8 but the single code point U+00E4.
  QKeyEvent Down(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xC3\xA4"));
  QCoreApplication::sendEvent(WidgetOf(Probe), &Down);
  EXPECT_EQ(Got, U'\u00E4');
}

TEST_F(ControlEvents, TabGoesToAControlThatWantsTabs) {
  class TTabber : public TProbe {
  public:
    using TProbe::TProbe;
    // Qt normally uses Tab to move the focus; this answer asks for the key to be delivered to the
    // control instead.
    bool WantTabs() const override { return true; }
  };
  auto* T = new TTabber(Form);
  T->SetParent(Form);
  QKeyEvent Down(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  QCoreApplication::sendEvent(WidgetOf(T), &Down);
  ASSERT_FALSE(T->Log.empty());
  // 9 is both the virtual key of Tab and the code of its character, so both entries show the same
  // number.
  EXPECT_EQ(T->Log[0], "keydown 9 0");
  EXPECT_EQ(T->Log[1], "keypress 9");
}

TEST_F(ControlEvents, ExceptionInHandlerReachesOnExceptionAndStopsThere) {
  std::vector<std::string> Seen;
  TObject* SeenSender = nullptr;
  // Copies the name and message into strings, so the checks after the events do not depend on the
  // exception object still existing.
  Application->SetOnException([&](TObject* Sender, const Exception& E) {
    SeenSender = Sender;
    Seen.push_back(E.ClassName() + ": " + E.Message());
  });
  Probe->SetOnMouseDown([](TObject*, TMouseButton, TShiftState, int, int) {
    throw EConvertError("'x' is not a valid integer value");
  });
  // Not derived from Exception, unlike the error thrown on the press, so the two handlers cover
  // both kinds. The failed press must also not cancel the click that the release brings.
  Probe->SetOnClick([](TObject*) { throw std::runtime_error("plain failure"); });
  // Qt does not support exceptions passing through its event delivery, so both must be caught
  // before control returns to it.
  EXPECT_NO_THROW({
    Press(WidgetOf(Probe), QPoint(1, 1));
    Release(WidgetOf(Probe), QPoint(1, 1));
  });
  EXPECT_EQ(SeenSender, Probe);
  // A std::exception arrives wrapped in an Exception with its text.
  EXPECT_EQ(Seen, (std::vector<std::string>{"EConvertError: 'x' is not a valid integer value",
                                            "Exception: plain failure"}));
  // The release still reached MouseUp after the click handler failed.
  EXPECT_EQ(Probe->Log.back().rfind("up", 0), 0u);
}

TEST_F(ControlEvents, ExceptionWhilePaintingReachesOnExceptionAndTheCanvasIsClosed) {
  class TBadPainter : public TCustomControl {
  public:
    using TCustomControl::TCustomControl;
    void Paint() override { throw EInvalidGridOperation("cannot paint"); }
  };
  int Count = 0;
  Application->SetOnException([&](TObject*, const Exception& E) {
    ++Count;
    EXPECT_EQ(E.Message(), "cannot paint");
  });
  auto* B = new TBadPainter(Form);
  B->SetParent(Form);
  // The size must not be empty, since a widget without area gets no paint event.
  B->SetBounds(0, 0, 10, 10);
  B->Repaint();
  Application->ProcessMessages();
  // At least one, because the number of paint events is up to the toolkit and each of them throws.
  EXPECT_GE(Count, 1);
  // The error leaves Paint early, yet the canvas must have given up its handle; a painter left
  // open on the widget would get in the way of the next paint.
  EXPECT_FALSE(B->Canvas()->HandleAllocated());
}

TEST_F(ControlEvents, ControlDeletedInItsOwnHandlerHearsNothingMore) {
  auto* Victim = new TProbe(Form);
  Victim->SetParent(Form);
  Victim->SetBounds(0, 0, 30, 30);
  // Turns null by itself when the widget is destroyed, so the test can watch the widget without
  // owning it.
  QPointer<QWidget> W = WidgetOf(Victim);
  int Calls = 0;
  Victim->SetOnMouseDown([&](TObject* Sender, TMouseButton, TShiftState, int, int) {
    ++Calls;
    // Runs while the control's own MouseDown and the widget's event call are still on the stack,
    // which is why the widget cannot go at once.
    delete static_cast<TProbe*>(Sender);
  });
  Press(W, QPoint(2, 2));
  EXPECT_EQ(Calls, 1);
  // The widget outlives the handler that deleted its control, hidden and detached.
  ASSERT_FALSE(W.isNull());
  EXPECT_FALSE(W->isVisible());
  // These events go to a widget whose control no longer exists; they must be dropped without a
  // call into it, so Calls stays at 1.
  Release(W, QPoint(2, 2));
  Press(W, QPoint(2, 2));
  EXPECT_EQ(Calls, 1);
  // Lets the postponed deletion of the widget take place.
  Application->ProcessMessages();
  EXPECT_TRUE(W.isNull());
  // Just the fixture's probe is left, so the deleted control has also removed itself from its
  // parent.
  EXPECT_EQ(Form->ControlCount(), 1);
}

TEST_F(ControlEvents, DeletedControlTakesItsWidgetAlong) {
  auto* Gone = new TProbe(Form);
  Gone->SetParent(Form);
  QPointer<QWidget> W = WidgetOf(Gone);
  delete Gone;
  // Outside an event handler the widget goes together with the control, with no message processing
  // in between.
  EXPECT_TRUE(W.isNull());
  EXPECT_EQ(Form->ControlCount(), 1);
}

TEST(KeyMapping, QtKeysMapToVirtualKeys) {
  struct Case {
    int Qt;
    Qt::KeyboardModifiers Mods;
    // 0 stands for a Qt key without a virtual key, as in the volume row.
    uint16_t Vk;
  };
  // The modifiers matter for digits: 5 with the keypad flag becomes VK_NUMPAD0 + 5, while 9
  // without it stays '9'. Shift leaves a letter's code unchanged, and different Qt keys can share
  // one code, as Return and Enter or Tab and Backtab do.
  const Case Cases[] = {
      {Qt::Key_A, Qt::NoModifier, 'A'},
      {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
      {Qt::Key_0, Qt::NoModifier, '0'},
      {Qt::Key_9, Qt::NoModifier, '9'},
      {Qt::Key_5, Qt::KeypadModifier, VK_NUMPAD0 + 5},
      {Qt::Key_Return, Qt::NoModifier, VK_RETURN},
      {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
      {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
      {Qt::Key_Tab, Qt::NoModifier, VK_TAB},
      {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
      {Qt::Key_Backspace, Qt::NoModifier, VK_BACK},
      {Qt::Key_Space, Qt::NoModifier, VK_SPACE},
      {Qt::Key_PageUp, Qt::NoModifier, VK_PRIOR},
      {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT},
      {Qt::Key_Home, Qt::NoModifier, VK_HOME},
      {Qt::Key_End, Qt::NoModifier, VK_END},
      {Qt::Key_Left, Qt::NoModifier, VK_LEFT},
      {Qt::Key_Up, Qt::NoModifier, VK_UP},
      {Qt::Key_Right, Qt::NoModifier, VK_RIGHT},
      {Qt::Key_Down, Qt::NoModifier, VK_DOWN},
      {Qt::Key_Insert, Qt::NoModifier, VK_INSERT},
      {Qt::Key_Delete, Qt::NoModifier, VK_DELETE},
      {Qt::Key_F1, Qt::NoModifier, VK_F1},
      {Qt::Key_F2, Qt::NoModifier, VK_F2},
      {Qt::Key_F12, Qt::NoModifier, VK_F12},
      {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
      {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL},
      {Qt::Key_Alt, Qt::AltModifier, VK_MENU},
      {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
      {Qt::Key_Minus, Qt::NoModifier, VK_OEM_MINUS},
      {Qt::Key_Comma, Qt::NoModifier, VK_OEM_COMMA},
      {Qt::Key_VolumeUp, Qt::NoModifier, 0},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(VirtualKeyFromQt(C.Qt, C.Mods), C.Vk) << "Qt key 0x" << std::hex << C.Qt;
}

TEST(ShiftMapping, ModifiersAndHeldButtons) {
  EXPECT_EQ(ShiftFromQt(Qt::NoModifier, Qt::NoButton), TShiftState{});
  // Modifiers and buttons come in as two separate Qt flag sets and end up in one state, with one
  // member for each flag set.
  EXPECT_EQ(ShiftFromQt(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, Qt::NoButton),
            (TShiftState{ssShift, ssCtrl, ssAlt}));
  EXPECT_EQ(ShiftFromQt(Qt::NoModifier, Qt::LeftButton | Qt::MiddleButton),
            (TShiftState{ssLeft, ssMiddle}));
}

}  // namespace
