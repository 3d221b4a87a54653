// The application's exception and message handling, modal forms, menus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTimer>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/private/MenusImpl.h"
#include "tests/common/Widgets.h"

namespace {

using namespace vcl;

// Tests the global Application without a display, then forms, menus and the listing of a form's
// children. Exceptions go to a handler, to a message-box hook or to standard error, and message
// boxes answer by themselves. ShowModal and Run block, so the tests queue a zero-delay timer that
// acts from inside the loop and ends it. Application is shared by the tests of the process, so a
// test that sets a handler, hook or title clears it again.
TEST(Application, StartsHeadlessOnTheOffscreenPlatform) {
  Application->Initialize();
  EXPECT_TRUE(Application->Initialized());
  EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
  EXPECT_FALSE(Application->HasDisplay());
  EXPECT_GT(Screen->Width(), 0);
  EXPECT_GT(Screen->Height(), 0);
}

TEST(Application, HandleExceptionWithoutHandlerWritesTheMessageToStandardError) {
  // With no handler set the message falls through to standard error; a handler left in place would
  // take it instead.
  Application->SetOnException(nullptr);
  testing::internal::CaptureStderr();
  Application->HandleException(nullptr, EReadError("Property Wdith does not exist"));
  // An exception from outside the platform's hierarchy takes the same path, its what() text
  // standing in for the message.
  Application->HandleException(nullptr, std::runtime_error("disk on fire"));
  const std::string Err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Err, "Property Wdith does not exist\ndisk on fire\n");
}

TEST(Application, OnExceptionGetsThePlatformExceptionItself) {
  // Only the address is kept, so the final comparison proves that the handler got the very object
  // passed in and not a copy cut down to the base class.
  const Exception* Seen = nullptr;
  Application->SetOnException([&](TObject*, const Exception& E) { Seen = &E; });
  const EInOutError Io("File not found", 2);
  Application->HandleException(nullptr, Io);
  Application->SetOnException(nullptr);
  ASSERT_EQ(Seen, &Io);
}

TEST(Application, HeadlessMessageBoxAnswersAsItsEscapeKey) {
  struct Case {
    uint32_t Flags;
    int Answer;
  };
  // The answer is Cancel where the box has such a button, otherwise No, Abort or the lone OK. The
  // icon bits in the third row do not change it.
  const Case Cases[] = {{MB_OK, IDOK},
                        {MB_OKCANCEL, IDCANCEL},
                        {MB_YESNO | MB_ICONQUESTION, IDNO},
                        {MB_YESNOCANCEL, IDCANCEL},
                        {MB_RETRYCANCEL, IDCANCEL},
                        {MB_ABORTRETRYIGNORE, IDABORT}};
  for (const Case& C : Cases) {
    // Captured anew for each case, so the expected output is one line: the text of the box,
    // without its caption.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application->MessageBox("Delete all rows?", "Grid", C.Flags), C.Answer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Delete all rows?\n");
  }
}

TEST(Application, MessageBoxHookStandsInForTheBox) {
  std::vector<std::string> Seen;
  Application->SetOnMessageBox(
      [&](const std::string& Text, const std::string& Caption, uint32_t F) {
        // The flags are logged in decimal, so MB_YESNO appears as 4 in "Ask|Sure?|4".
        Seen.push_back(Caption + "|" + Text + "|" + IntToStr(static_cast<int>(F)));
        return IDYES;
      });
  Application->SetTitle("Orvik demo");
  EXPECT_EQ(Application->MessageBox("Sure?", "Ask", MB_YESNO), IDYES);
  Application->SetOnException(nullptr);
  // With no exception handler this too ends in the hook, with the application's title as caption
  // and the error icon as its flags.
  Application->ShowException(EConvertError("'q' is not a valid integer value"));
  Application->SetOnMessageBox(nullptr);
  Application->SetTitle("");
  EXPECT_EQ(Seen, (std::vector<std::string>{
                      "Ask|Sure?|4",
                      "Orvik demo|'q' is not a valid integer value|" + IntToStr(MB_ICONERROR)}));
}

TEST(Forms, ShowModalRunsUntilModalResultIsSet) {
  TForm Form(nullptr);
  int Shows = 0;
  Form.SetOnShow([&](TObject*) {
    ++Shows;
    // The shot fires only once events are processed, which here happens inside ShowModal's loop;
    // it is what lets the call return.
    QTimer::singleShot(0, [&] { Form.SetModalResult(mrOk); });
  });
  EXPECT_EQ(Form.ShowModal(), mrOk);
  EXPECT_EQ(Shows, 1);
  EXPECT_FALSE(Form.Visible());
  EXPECT_FALSE(WidgetOf(&Form)->isVisible());
}

TEST(Forms, CloseOfAModalFormGivesCancelUnlessOnCloseKeepsItOpen) {
  TForm Form(nullptr);
  int Closes = 0;
  Form.SetOnClose([&](TObject*, int& Action) {
    // Action is passed by reference, and caNone refuses the close. The second time it keeps its
    // default, so the form closes and ShowModal gives mrCancel.
    if (++Closes == 1) Action = caNone;
  });
  Form.SetOnShow([&](TObject*) {
    QTimer::singleShot(0, [&] {
      Form.Close();  // refused
      EXPECT_TRUE(Form.Visible());
      Form.Close();
    });
  });
  EXPECT_EQ(Form.ShowModal(), mrCancel);
  EXPECT_EQ(Closes, 2);
}

TEST(Forms, ShowModalOfAVisibleFormIsRefused) {
  TForm Form(nullptr);
  Form.Show();
  // Visible is already true after Show, and a modal run has to start from a hidden form.
  EXPECT_THROW(Form.ShowModal(), EInvalidOperation);
}

TEST(Forms, CaptionIsTheWindowTitleAndBorderStyleNoneIsFrameless) {
  TForm Form(nullptr);
  Form.SetCaption("Orvik");
  EXPECT_EQ(WidgetOf(&Form)->windowTitle().toStdString(), "Orvik");
  Form.SetBorderStyle(bsNone);
  Form.Show();
  EXPECT_TRUE(WidgetOf(&Form)->windowFlags() & Qt::FramelessWindowHint);
}

// Visible and the window: a running form shows by becoming visible, placed by Position;
// a form being designed keeps the Visible it was given whatever its window does, and its
// window stays where the form was designed.
TEST(Forms, AFormBeingDesignedKeepsItsVisibleApartFromItsWindow) {
  for (const bool Designing : {false, true}) {
    SCOPED_TRACE(Designing ? "designing" : "running");
    TForm Form(nullptr);
    Form.SetDesigning(Designing);
    // Centring and the bounds (7, 9) contradict each other, so the position after Show tells which
    // of the two was obeyed.
    Form.SetPosition(poScreenCenter);
    Form.SetBounds(7, 9, 200, 120);
    Form.Show();
    QWidget* W = WidgetOf(&Form);
    EXPECT_TRUE(W->isVisible());
    EXPECT_EQ(Form.Visible(), !Designing);
    // One comparison covers both passes: a designed form must still be at (7, 9), a running one
    // must have moved away.
    EXPECT_EQ(Form.Left() == 7 && Form.Top() == 9, Designing) << "placed by Position";
    Form.SetVisible(true);
    // While running, this hides the window. While designing, it changes only the stored Visible,
    // and the window opened by Show stays.
    Form.SetVisible(false);
    EXPECT_EQ(W->isVisible(), Designing);
    Form.Show();
    // Sets the stored value to true for the designed form, so the check after Close can tell a
    // kept value from a cleared one.
    Form.SetVisible(true);
    Form.Close();
    EXPECT_FALSE(W->isVisible());
    EXPECT_EQ(Form.Visible(), Designing) << "closing hides a running form";
  }
}

TEST(Forms, ClosingTheMainFormEndsRun) {
  // A form the application merely owns (a dialog) is no main form; CreateForm makes one.
  auto* Dialog = new TForm(Application);
  EXPECT_EQ(Application->MainForm(), nullptr);
  delete Dialog;
  TForm* Form = nullptr;
  // CreateForm fills in the variable it is given, and the first form made this way becomes the
  // main form.
  Application->CreateForm(Form);
  ASSERT_EQ(Application->MainForm(), Form);
  // Queued before Run, because Run returns only when the main form has closed.
  QTimer::singleShot(0, [&] { Form->Close(); });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  // Deleting the form must also clear the application's pointer to it, or later code would reach a
  // dead form.
  delete Form;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Forms, ClientAreaLiesBelowTheMenuBar) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 300, 200);
  auto* Menu = new TMainMenu(&Form);
  auto* File = new TMenuItem(&Form);
  File->SetCaption("&File");
  Menu->Items()->Add(File);
  auto* Open = new TMenuItem(&Form);
  Open->SetCaption("&Open...");
  Open->SetShortCut(TextToShortCut("Ctrl+O"));
  File->Add(Open);
  int Opens = 0;
  Open->SetOnClick([&](TObject* Sender) {
    EXPECT_EQ(Sender, Open);
    ++Opens;
  });
  auto* Grid = new TCustomControl(&Form);
  Grid->SetAlign(alClient);
  Grid->SetParent(&Form);
  Form.SetMenu(Menu);
  Form.Show();
  // The height of the menu bar depends on style and font, so it is measured as the difference and
  // the later checks are relative to it.
  const int M = Form.Height() - Form.ClientHeight();
  EXPECT_EQ(Form.Height(), 200);
  EXPECT_GT(M, 0);
  // The grid fills the client area in client coordinates: it starts at 0, not at M, and loses M of
  // the form's 200 in height.
  EXPECT_EQ(Grid->BoundsRect(), Rect(0, 0, 300, 200 - M));
  EXPECT_EQ(ContainerWidgetOf(&Form)->geometry().top(), M);
  // Triggers the toolkit's action for the item, the way a choice from the menu reaches OnClick.
  ActionOf(Open)->trigger();
  EXPECT_EQ(Opens, 1);
  // Setting the client height resizes the whole form: 150 inside becomes 150 + M outside, and the
  // aligned grid follows.
  Form.SetClientHeight(150);
  EXPECT_EQ(Form.Height(), 150 + M);
  EXPECT_EQ(Grid->Height(), 150);
  delete Menu;  // the form hears of it and drops its menu bar
  EXPECT_EQ(Form.Menu(), nullptr);
  EXPECT_EQ(Form.ClientHeight(), Form.Height());
}

TEST(Menus, ShortCutTextRoundTrip) {
  struct Case {
    TShortCut S;
    const char* Text;
  };
  // Each row is checked in both directions, so the texts must have the exact order of modifiers
  // that is written, such as Shift before Ctrl.
  const Case Cases[] = {{static_cast<TShortCut>(scCtrl | 'O'), "Ctrl+O"},
                        {static_cast<TShortCut>(scShift | scCtrl | 'S'), "Shift+Ctrl+S"},
                        {VK_DELETE, "Del"},
                        {static_cast<TShortCut>(scCtrl | VK_INSERT), "Ctrl+Ins"},
                        {VK_F2, "F2"},
                        {static_cast<TShortCut>(scAlt | VK_F12), "Alt+F12"},
                        {0, ""}};
  for (const Case& C : Cases) {
    EXPECT_EQ(ShortCutToText(C.S), C.Text);
    EXPECT_EQ(TextToShortCut(C.Text), C.S) << C.Text;
  }
  EXPECT_EQ(TextToShortCut("ctrl+o"), scCtrl | 'O');
  // An unknown key voids the whole text; the Ctrl part alone is not returned.
  EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), 0);
  EXPECT_EQ(ShortCut('O', TShiftState{ssCtrl}), scCtrl | 'O');
}

TEST(Menus, ItemsMoveBetweenParentsAndDeleteTheirItems) {
  TMainMenu Menu(nullptr);
  // The items have no owner, so they live and die with the item they are added to.
  auto* A = new TMenuItem(nullptr);
  auto* B = new TMenuItem(nullptr);
  auto* C = new TMenuItem(nullptr);
  Menu.Items()->Add(A);
  Menu.Items()->Add(B);
  A->Add(C);
  B->Add(C);  // moves
  EXPECT_EQ(A->Count(), 0);
  ASSERT_EQ(B->Count(), 1);
  EXPECT_EQ(C->Parent(), B);
  // C already sits inside B, so this would close a cycle in the tree and is refused.
  EXPECT_THROW(C->Add(B), EListError);
  // A lost its only item to B, so even index 0 is out of range.
  EXPECT_THROW(A->Items(0), EListError);
  EXPECT_EQ(C->GetParentComponent(), B);
  EXPECT_EQ(A->GetParentComponent(), &Menu);
  delete B;  // takes C along
  EXPECT_EQ(Menu.Items()->Count(), 1);
}

TEST(Streaming, FormListsControlsThenComponentsWithoutParent) {
  TForm Form(nullptr);
  // Made before the panel on purpose: controls must still be listed first and the menu, which has
  // no parent, after them.
  auto* Menu = new TMainMenu(&Form);
  auto* Panel = new TCustomControl(&Form);
  Panel->SetParent(&Form);
  auto* Inner = new TCustomControl(&Form);
  Inner->SetParent(Panel);
  std::vector<TComponent*> Top;
  // Inner is owned by the form as well, but its parent is the panel, so it is listed there and not
  // here.
  Form.GetChildren([&](TComponent* C) { Top.push_back(C); }, &Form);
  EXPECT_EQ(Top, (std::vector<TComponent*>{Panel, Menu}));
  std::vector<TComponent*> InPanel;
  Panel->GetChildren([&](TComponent* C) { InPanel.push_back(C); }, &Form);
  EXPECT_EQ(InPanel, (std::vector<TComponent*>{Inner}));
  EXPECT_EQ(Inner->GetParentComponent(), Panel);
  Inner->SetParentComponent(&Form);
  EXPECT_EQ(Inner->Parent(), &Form);
  // A menu is a component but no control that could hold children, so it is refused as a parent.
  EXPECT_THROW(Inner->SetParentComponent(Menu), EInvalidOperation);
}

}  // namespace
