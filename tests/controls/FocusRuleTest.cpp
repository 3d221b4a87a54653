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

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/private/QtForwarder.h"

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
    for (int I = 0; I < 20 && !WidgetOf(Form)->isActiveWindow(); ++I) Application->ProcessMessages();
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
      {"press on the button, accepted", Press, false,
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
