// The focus rule: the OnExit of the control that has the focus runs before the focus
// moves, and a handler that keeps the focus keeps the press (and its release) from the
// control pressed on. Presses come from the window system, as a person's do.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <string>
#include <vector>

#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "tests/common/Widgets.h"

// Qt's own entry for a mouse event from the window system (its test library uses it).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace {

using namespace vcl;

int Clock = 0;

// A left click at the centre of Control, through its window, as the window system sends it.
void ClickFromWindowSystem(TControl* Control) {
  QWidget* W = WidgetOf(Control);
  QWidget* Top = W->window();
  const QPointF Local = W->mapTo(Top, W->rect().center());
  const QPointF Global = Top->mapToGlobal(Local);
  // Far apart in time, so that two clicks never make a double click.
  Clock += 10000;
  qt_handleMouseEvent(Top->windowHandle(), Local, Global, Qt::LeftButton, Qt::LeftButton,
                      QEvent::MouseButtonPress, Qt::NoModifier, Clock);
  qt_handleMouseEvent(Top->windowHandle(), Local, Global, Qt::NoButton, Qt::LeftButton,
                      QEvent::MouseButtonRelease, Qt::NoModifier, Clock + 1);
}

void PressKey(int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
  QWidget* F = QApplication::focusWidget();
  ASSERT_NE(F, nullptr);
  QKeyEvent Down(QEvent::KeyPress, Key, Mods);
  QCoreApplication::sendEvent(F, &Down);
  QKeyEvent Up(QEvent::KeyRelease, Key, Mods);
  QCoreApplication::sendEvent(F, &Up);
}

// A form with a number box, a second box and a button; the number box's OnExit keeps the
// focus (as a handler does for an invalid number) while Refuse is set.
class FocusRule : public ::testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Number = new TEdit(Form);
    Number->SetParent(Form);
    Number->SetBounds(10, 10, 100, 21);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 40, 100, 21);
    Button = new TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 80, 75, 25);
    Number->SetOnExit([this](TObject*) {
      Log.push_back("exit");
      if (Refuse) Number->SetFocus();
    });
    Number->SetOnEnter([this](TObject*) { Log.push_back("enter"); });
    Other->SetOnEnter([this](TObject*) { Log.push_back("other enter"); });
    Button->SetOnEnter([this](TObject*) { Log.push_back("button enter"); });
    Button->SetOnClick([this](TObject*) { Log.push_back("click"); });
    Button->SetOnMouseDown(
        [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("button down"); });
    // A push button clicks once the toolkit has seen the release, after OnMouseUp.
    Button->SetOnMouseUp(
        [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("button up"); });
    Form->Show();
    WidgetOf(Form)->activateWindow();
    for (int I = 0; I < 20 && !WidgetOf(Form)->isActiveWindow(); ++I)
      Application->ProcessMessages();
    ASSERT_TRUE(WidgetOf(Form)->isActiveWindow());
    Number->SetFocus();
    ASSERT_TRUE(Number->Focused());
    Log.clear();
  }
  void TearDown() override {
    Application->SetOnException(nullptr);
    delete Form;
  }
  TForm* Form = nullptr;
  TEdit* Number = nullptr;
  TEdit* Other = nullptr;
  TButton* Button = nullptr;
  bool Refuse = false;
  std::vector<std::string> Log;
};

using TLog = std::vector<std::string>;

TEST_F(FocusRule, OnExitRunsBeforeTheFocusMovesAndARefusalKeepsThePressAndTheFocus) {
  enum TAction { Press, Tab, BackTab, Program };
  struct Case {
    const char* Name;
    TAction Action;
    bool Refuse;
    TLog Log;
  };
  const Case Cases[] = {
      {"press on the button, accepted",
       Press,
       false,
       {"exit", "button enter", "button down", "button up", "click"}},
      {"press on the button, refused", Press, true, {"exit"}},
      {"Tab, accepted", Tab, false, {"exit", "other enter"}},
      {"Tab, refused", Tab, true, {"exit"}},
      {"Shift+Tab, accepted", BackTab, false, {"exit", "button enter"}},
      {"Shift+Tab, refused", BackTab, true, {"exit"}},
      {"SetFocus, accepted", Program, false, {"exit", "other enter"}},
      {"SetFocus, refused", Program, true, {"exit"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Number->SetFocus();
    Log.clear();
    Refuse = C.Refuse;
    TWinControl* Goal = nullptr;
    switch (C.Action) {
      case Press:
        ClickFromWindowSystem(Button);
        Goal = Button;
        break;
      case Tab:
        PressKey(Qt::Key_Tab);
        Goal = Other;
        break;
      case BackTab:
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        Goal = Button;
        break;
      case Program:
        Other->SetFocus();
        Goal = Other;
        break;
    }
    EXPECT_EQ(Log, C.Log);
    if (C.Refuse) {
      EXPECT_TRUE(Number->Focused());
    } else {
      EXPECT_TRUE(Goal->Focused());
    }
    Refuse = false;
  }
}

TEST_F(FocusRule, TheNextPressAfterARefusalIsAskedAgainAndClicks) {
  Refuse = true;
  ClickFromWindowSystem(Button);
  EXPECT_EQ(Log, TLog({"exit"}));
  // The number was corrected: the next press moves the focus and clicks.
  Refuse = false;
  Log.clear();
  ClickFromWindowSystem(Button);
  EXPECT_EQ(Log, TLog({"exit", "button enter", "button down", "button up", "click"}));
  EXPECT_TRUE(Button->Focused());
}

TEST_F(FocusRule, AHandlerThatSendsTheFocusElsewhereWinsOverThePress) {
  Number->SetOnExit([this](TObject*) {
    Log.push_back("exit");
    Other->SetFocus();
  });
  ClickFromWindowSystem(Button);
  // The focus goes where the handler sent it; the number box's OnExit ran once.
  EXPECT_EQ(Log, TLog({"exit", "other enter"}));
  EXPECT_TRUE(Other->Focused());
}

TEST_F(FocusRule, AHandlerThatRaisesKeepsTheFocusAndTheErrorGoesToTheApplication) {
  std::vector<std::string> Errors;
  Application->SetOnException([&](TObject*, const Exception& E) { Errors.push_back(E.Message()); });
  Number->SetOnExit([this](TObject*) {
    Log.push_back("exit");
    throw EConvertError("'abc' is not a valid integer value");
  });
  ClickFromWindowSystem(Button);
  EXPECT_EQ(Log, TLog({"exit"}));
  EXPECT_EQ(Errors, TLog({"'abc' is not a valid integer value"}));
  EXPECT_TRUE(Number->Focused());
}

TEST_F(FocusRule, APressOnTheFocusedControlOrOnNoFocusableOneRunsNoExit) {
  Refuse = true;
  ClickFromWindowSystem(Number);
  auto* Plain = new TCustomControl(Form);  // takes no focus
  Plain->SetParent(Form);
  Plain->SetBounds(150, 10, 50, 50);
  int PlainClicks = 0;
  Plain->SetOnClick([&](TObject*) { ++PlainClicks; });
  ClickFromWindowSystem(Plain);
  EXPECT_EQ(Log, TLog());
  EXPECT_EQ(PlainClicks, 1);
  EXPECT_TRUE(Number->Focused());
}

TEST_F(FocusRule, ClosingTheWindowOrEscapeToItsCancelRunsNoExitCheck) {
  // A modal form with the refusing box focused closes by its Escape handling (here the
  // box's own key handler, as a Cancel button does) and by the window system.
  struct Case {
    const char* Name;
    bool ByEscape;
  };
  const Case Cases[] = {{"Escape", true}, {"close", false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm Dialog(nullptr);
    auto* Box = new TEdit(&Dialog);
    Box->SetParent(&Dialog);
    auto* Ok = new TButton(&Dialog);
    Ok->SetParent(&Dialog);
    Ok->SetTop(40);
    int Exits = 0;
    Box->SetOnExit([&](TObject*) {
      ++Exits;
      Box->SetFocus();
    });
    Box->SetOnKeyDown([&](TObject*, uint16_t& Key, TShiftState) {
      if (Key == VK_ESCAPE) Dialog.SetModalResult(mrCancel);
    });
    Dialog.SetActiveControl(Box);
    Dialog.SetOnShow([&](TObject*) {
      QTimer::singleShot(0, [&] {
        if (C.ByEscape) {
          QKeyEvent Esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QCoreApplication::sendEvent(WidgetOf(Box), &Esc);
        } else {
          WidgetOf(&Dialog)->close();
        }
      });
      // Should neither way close the dialog, the test fails instead of hanging.
      QTimer::singleShot(10000, WidgetOf(&Dialog), [&] { Dialog.SetModalResult(mrAbort); });
    });
    EXPECT_EQ(Dialog.ShowModal(), mrCancel);
    EXPECT_EQ(Exits, 0);
  }
}

}  // namespace

// A drop-down (a popup form) opened from a speed button takes the keyboard and the mouse
// while it is open, but it is another window: the box that has the focus runs no OnExit
// when it opens or when a press inside it focuses one of its controls, and gets the focus
// back, without OnEnter, when it closes.
TEST_F(FocusRule, APopupOpeningOrClosingRunsNoExitOrEnter) {
  struct Case {
    const char* Name;
    bool WithActiveControl;  // the drop-down focuses its edit when it opens
    bool PressInside;        // a press on the drop-down's edit
    bool CloseByEscape;      // else a press outside it
  };
  const Case Cases[] = {
      {"nothing focused inside, closed by a press outside", false, false, false},
      {"nothing focused inside, closed by Escape", false, false, true},
      {"a press on its edit, closed by a press outside", false, true, false},
      {"a press on its edit, closed by Escape", false, true, true},
      {"its active edit focused, closed by a press outside", true, false, false},
      {"its active edit focused, then pressed, closed by Escape", true, true, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Drop = new TSpeedButton(Form);
    Drop->SetParent(Form);
    Drop->SetBounds(150, 10, 25, 25);
    auto* Popup = new TForm(Form);
    Popup->SetPopup(true);
    Popup->SetBorderStyle(bsNone);
    Popup->SetBounds(0, 0, 100, 100);
    auto* Inside = new TEdit(Popup);
    Inside->SetParent(Popup);
    Inside->SetBounds(5, 5, 80, 21);
    Inside->SetTabStop(C.WithActiveControl);
    Inside->SetOnEnter([this](TObject*) { Log.push_back("inside enter"); });
    if (C.WithActiveControl) Popup->SetActiveControl(Inside);
    Drop->SetOnClick([&](TObject*) {
      const TPoint Below = Drop->ClientToScreen(Point(0, Drop->Height()));
      Popup->SetBounds(Below.X, Below.Y, 100, 100);
      Popup->Show();
    });
    ClickFromWindowSystem(Drop);
    for (int I = 0; I < 5; ++I) Application->ProcessMessages();
    ASSERT_TRUE(Popup->Visible());
    if (C.PressInside) ClickFromWindowSystem(Inside);
    TLog Expected;
    if (C.WithActiveControl || C.PressInside) {
      EXPECT_TRUE(Inside->Focused());
      Expected.push_back("inside enter");
    }
    EXPECT_EQ(Log, Expected);
    Log.clear();

    if (C.CloseByEscape) {
      QWidget* Target = QApplication::focusWidget();
      if (!Target || Target->window() != WidgetOf(Popup)) Target = WidgetOf(Popup);
      QKeyEvent Esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(Target, &Esc);
    } else {
      // A press on the form, outside the drop-down, reaches the drop-down and closes it.
      QWidget* P = WidgetOf(Popup);
      const QPointF Local(-20, -20);
      Clock += 10000;
      qt_handleMouseEvent(P->windowHandle(), Local, P->mapToGlobal(Local), Qt::LeftButton,
                          Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier, Clock);
      qt_handleMouseEvent(P->windowHandle(), Local, P->mapToGlobal(Local), Qt::NoButton,
                          Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier, Clock + 1);
    }
    for (int I = 0; I < 5; ++I) Application->ProcessMessages();
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Log, TLog());
    EXPECT_TRUE(Number->Focused());
    delete Popup;
    delete Drop;
    Log.clear();
  }
}
