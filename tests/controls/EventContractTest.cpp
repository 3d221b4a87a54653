// The change-event contract of the standard controls, as one table: a change by the
// program fires the change event of edits, memos, check boxes and track bars, and no
// event of combo and list selections and notebook pages; a change by the user always
// fires; nothing fires while a form is read or once the form is being destroyed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabBar>

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

using testcommon::SendKey;

// Runs the same checks over a table of controls, where each row carries functions that build a
// control with its handler, change it by program and change it as a user would. A test makes a
// fresh form for each row, lets the row build its control, zeroes the counter after the setup and
// then compares it with the expected count. Test and handler share that counter by reference, so
// zeroing it restarts the handler's count. Program changes go through the control's own setters,
// user changes through the Qt widget behind it.
void ClickAt(QWidget* W, QPoint P) {
  QMouseEvent Down(QEvent::MouseButtonPress, QPointF(P), W->mapToGlobal(QPointF(P)), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(W, &Down);
  QMouseEvent Up(QEvent::MouseButtonRelease, QPointF(P), W->mapToGlobal(QPointF(P)), Qt::LeftButton,
                 Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(W, &Up);
}

// One control of the table: how to make it, count its change event, and change it by
// program and as the user would.
struct ContractCase {
  const char* Name;
  // The handler keeps a reference to Count, so the variable must still exist whenever the event
  // can fire.
  std::function<TWinControl*(TForm* Form, int& Count)> Make;
  std::function<void(TWinControl*)> ByProgram;
  // May be null for a control that a user cannot change directly; the user step is then skipped.
  std::function<void(TWinControl*)> ByUser;
  // Expected count after ByProgram, and still the expected count after a second, identical call.
  int ProgramFires;
};

// The form becomes both owner and parent, so callers keep a plain pointer and never delete it.
template <class T>
T* Made(TForm* Form) {
  auto* C = new T(Form);
  C->SetParent(Form);
  return C;
}

// The two changes of a row must lead to different states, or the second would be no change: the
// list goes to index 1 by program and to 2 by the user, the check box to checked and back.
std::vector<ContractCase> Cases() {
  return {
      {"TEdit",
       [](TForm* F, int& N) {
         auto* E = Made<TEdit>(F);
         E->SetOnChange([&N](TObject*) { ++N; });
         return E;
       },
       [](TWinControl* C) { static_cast<TEdit*>(C)->SetText("by program"); },
       [](TWinControl* C) { static_cast<QLineEdit*>(WidgetOf(C))->insert("x"); }, 1},
      {"TCheckBox",
       [](TForm* F, int& N) {
         auto* B = Made<TCheckBox>(F);
         B->SetOnClick([&N](TObject*) { ++N; });
         return B;
       },
       [](TWinControl* C) { static_cast<TCheckBox*>(C)->SetChecked(true); },
       [](TWinControl* C) { static_cast<QCheckBox*>(WidgetOf(C))->click(); }, 1},
      {"TMemo",
       [](TForm* F, int& N) {
         auto* M = Made<TMemo>(F);
         M->SetOnChange([&N](TObject*) { ++N; });
         return M;
       },
       [](TWinControl* C) { static_cast<TMemo*>(C)->Lines()->SetText("by\nprogram"); },
       [](TWinControl* C) { static_cast<QPlainTextEdit*>(WidgetOf(C))->insertPlainText("x"); }, 1},
      {"TTrackBar",
       [](TForm* F, int& N) {
         auto* T = Made<TTrackBar>(F);
         T->SetOnChange([&N](TObject*) { ++N; });
         return T;
       },
       [](TWinControl* C) { static_cast<TTrackBar*>(C)->SetPosition(5); },
       [](TWinControl* C) { SendKey(WidgetOf(C), Qt::Key_Right); }, 1},
      {"TComboBox.ItemIndex",
       [](TForm* F, int& N) {
         auto* B = Made<TComboBox>(F);
         B->SetStyle(csDropDownList);
         // Three items leave room for both steps: the program selects index 1, then Down moves on
         // to index 2.
         B->Items()->SetCommaText("a,b,c");
         B->SetOnChange([&N](TObject*) { ++N; });
         return B;
       },
       [](TWinControl* C) { static_cast<TComboBox*>(C)->SetItemIndex(1); },
       [](TWinControl* C) { SendKey(WidgetOf(C), Qt::Key_Down); }, 0},
      {"TListBox.ItemIndex",
       [](TForm* F, int& N) {
         auto* L = Made<TListBox>(F);
         L->Items()->SetCommaText("a,b,c");
         L->SetOnClick([&N](TObject*) { ++N; });
         return L;
       },
       [](TWinControl* C) { static_cast<TListBox*>(C)->SetItemIndex(1); },
       [](TWinControl* C) {
         auto* L = static_cast<TListBox*>(C);
         // The rectangle is relative to the list's viewport, which is also where Qt item views
         // take mouse input; 3 pixels in from the corner lands inside the item.
         const TRect R = L->ItemRect(2);
         ClickAt(static_cast<QListWidget*>(WidgetOf(C))->viewport(), QPoint(R.Left + 3, R.Top + 3));
       },
       0},
      {"TTabbedNotebook.PageIndex",
       [](TForm* F, int& N) {
         auto* T = Made<TTabbedNotebook>(F);
         T->Pages()->SetCommaText("One,Two,Three");
         T->SetOnClick([&N](TObject*) { ++N; });
         return T;
       },
       [](TWinControl* C) { static_cast<TTabbedNotebook*>(C)->SetPageIndex(1); },
       [](TWinControl* C) {
         // tabRect is in the tab bar's own coordinates, so the click has to go to the bar and not
         // to the notebook around it.
         auto* Tabs = WidgetOf(C)->findChild<QTabBar*>();
         ClickAt(Tabs, Tabs->tabRect(2).center());
       },
       0},
      {"TNotebook.PageIndex",
       [](TForm* F, int&) {
         // No handler is attached and the counter is unused, so the count stays 0 in this row.
         auto* B = Made<TNotebook>(F);
         B->Pages()->SetCommaText("One,Two");
         return B;
       },
       [](TWinControl* C) { static_cast<TNotebook*>(C)->SetPageIndex(1); }, nullptr, 0},
  };
}

TEST(EventContract, ProgramChangesFireOnlyForValuesUserChangesAlways) {
  for (const ContractCase& K : Cases()) {
    SCOPED_TRACE(K.Name);
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 400, 300);
    int Count = 0;
    TWinControl* C = K.Make(&Form, Count);
    C->SetBounds(10, 10, 300, 200);
    C->Handle();
    Count = 0;
    K.ByProgram(C);
    EXPECT_EQ(Count, K.ProgramFires) << "by program";
    K.ByProgram(C);  // the same value again is no change
    EXPECT_EQ(Count, K.ProgramFires) << "the same value again";
    if (!K.ByUser) continue;
    // Without this an edit would enter the user step with the 1 left from the program change.
    Count = 0;
    K.ByUser(C);
    EXPECT_EQ(Count, 1) << "by the user";
  }
}

TEST(EventContract, NothingFiresWhileAFormIsRead) {
  for (const ContractCase& K : Cases()) {
    SCOPED_TRACE(K.Name);
    TForm Form(nullptr);
    int Count = 0;
    TWinControl* C = K.Make(&Form, Count);
    C->SetBounds(10, 10, 300, 200);
    C->Handle();
    Count = 0;
    // Sets by hand the state of a control being read, so the same call that counts 1 for an edit
    // in the test above must count 0 here.
    C->IncludeState(csLoading);
    K.ByProgram(C);
    C->ExcludeState(csLoading);
    EXPECT_EQ(Count, 0);
  }
}

TEST(EventContract, NothingFiresWhileTheFormIsDestroyed) {
  for (const ContractCase& K : Cases()) {
    SCOPED_TRACE(K.Name);
    // Declared before the form, so the handler's reference stays valid while the form is torn
    // down.
    int Count = 0;
    auto Form = std::make_unique<TForm>(nullptr);
    TWinControl* C = K.Make(Form.get(), Count);
    C->Handle();
    // Gives the memo text to lose during destruction; the cast yields null for the other rows. The
    // event this may fire is wiped by the reset of Count below.
    if (auto* M = dynamic_cast<TMemo*>(C)) M->Lines()->Add("a line that goes with the form");
    Count = 0;
    Form.reset();
    EXPECT_EQ(Count, 0);
  }
}

}  // namespace
