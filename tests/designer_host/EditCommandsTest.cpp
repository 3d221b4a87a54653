// The designer's editing commands on a designed form, driven through Qt events on the
// offscreen platform: selection by clicks and by a rubber band, moving and sizing by the
// keys, align, undo and redo of every kind of change, cut, copy and paste, the tab order
// and the component tree.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "apps/designer/DesignerDialogs.h"
#include "apps/designer/DesignerWindow.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/core/FileIO.h"
#include "platform/designer/DesignIntf.h"

namespace fs = std::filesystem;
using namespace vcl;
using orvik_designer::TDesignerWindow;
using orvik_designer::TFormSurface;

namespace {

// Each test gets its own window in SetUp, edits its form through S or through Qt mouse and key
// events, and then checks the selection, the bounds or the form's text. S and Form are plain
// pointers got from Window. An undo or redo reads the form again, so after one a test must go
// through S->Form() and look its components up by name instead of using Form or older control
// pointers.
class EditCommands : public ::testing::Test {
protected:
  void SetUp() override {
    Application->Initialize();
    // The process id keeps test programs that run at the same time out of each other's directory.
    // Tests in one process share the name, which works because TearDown removes the directory
    // after each.
    Dir = fs::temp_directory_path() / ("designer_edit_" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    Window = std::make_unique<TDesignerWindow>(nullptr);
    S = Window->Surface();
    // With the second argument false, positions are not snapped: a button dropped at (13, 21)
    // stays there. Tests that need snapping turn it on themselves.
    S->SetGrid(8, false, true);
    Form = S->Form();
    Form->Show();
  }
  void TearDown() override {
    // S and Form were got from this window, so nothing may use them once it is gone.
    Window.reset();
    fs::remove_all(Dir);
  }
  // X and Y count from the parent's corner, and a null Parent means the form made in SetUp. The
  // cast is not checked, so Class must name a control. The dropped control ends up selected, which
  // the undo test relies on when it edits the caption straight after a drop.
  TControl* Drop(const char* Class, int X, int Y, TWinControl* Parent = nullptr) {
    return static_cast<TControl*>(S->Drop(GetClass(Class), Parent ? Parent : Form, X, Y));
  }
  // A press, a move with the button held and a release, in W's coordinates.
  static void Drag(QWidget* W, QPoint From, QPoint To,
                   Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    QTest::mousePress(W, Qt::LeftButton, Mods, From);
    // The event is built by hand to say exactly what is held. A move is not caused by a button,
    // hence NoButton, but the left one is down during it, and without that it would not count as a
    // drag.
    QMouseEvent Move(QEvent::MouseMove, QPointF(To), W->mapToGlobal(QPointF(To)), Qt::NoButton,
                     Qt::LeftButton, Mods);
    // sendEvent returns only when the move has been handled, so it comes before the release and
    // Move can live on the stack.
    QApplication::sendEvent(W, &Move);
    QTest::mouseRelease(W, Qt::LeftButton, Mods, To);
  }
  std::string Text() const { return S->FormBytes(); }
  fs::path Dir;
  std::unique_ptr<TDesignerWindow> Window;
  TFormSurface* S = nullptr;
  TForm* Form = nullptr;
};

using Sel = std::vector<TComponent*>;

TEST_F(EditCommands, ShiftAndCtrlClicksAddAndRemoveAndThePrimaryStaysFirst) {
  TControl* A = Drop("TButton", 10, 10);
  TControl* B = Drop("TButton", 10, 60);
  TControl* C = Drop("TEdit", 150, 10);
  QTest::mouseClick(WidgetOf(A), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  QTest::mouseClick(WidgetOf(B), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 3));
  QTest::mouseClick(WidgetOf(C), Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
  // The selection is kept in the order of the clicks, and its first member is the primary.
  EXPECT_EQ(S->Selection(), (Sel{A, B, C}));
  EXPECT_EQ(S->Selected(), A);
  // Shift on a control that is already a member takes it out, and B moves up to the front.
  QTest::mouseClick(WidgetOf(A), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 3));
  EXPECT_EQ(S->Selection(), (Sel{B, C}));
  EXPECT_EQ(S->Selected(), B) << "the next one is primary";
  // A plain click on a member keeps them all (to move them); on another control it
  // selects that one alone; on the form, the form.
  QTest::mouseClick(WidgetOf(C), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(S->Selection().size(), 2u);
  QTest::mouseClick(WidgetOf(A), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(S->Selection(), (Sel{A}));
  // (300, 300) is clear of all three controls, so the click reaches the form itself.
  QTest::mouseClick(ContainerWidgetOf(Form), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  EXPECT_EQ(S->Selection(), (Sel{Form}));
  EXPECT_EQ(S->Selected(), Form);
}

TEST_F(EditCommands, ARubberBandSelectsWhatItTouchesOnTheFormOrInsideAPanel) {
  TControl* A = Drop("TButton", 20, 20);  // 20..95 x 20..45
  TControl* B = Drop("TButton", 120, 20);
  Drop("TButton", 20, 200);
  auto* P = static_cast<TWinControl*>(Drop("TPanel", 240, 100));
  TControl* In1 = Drop("TCheckBox", 10, 10, P);
  TControl* In2 = Drop("TCheckBox", 10, 40, P);
  S->Select(nullptr);
  // From the form's empty corner over A and B: the third button and the panel stay out.
  Drag(ContainerWidgetOf(Form), QPoint(5, 5), QPoint(130, 30));
  EXPECT_EQ(S->Selection(), (Sel{A, B}));
  // Inside the panel a band needs Shift or Ctrl (a plain drag moves the panel); Ctrl
  // adds to what was selected.
  Drag(ContainerWidgetOf(P), QPoint(2, 2), QPoint(40, 60), Qt::ControlModifier);
  EXPECT_EQ(S->Selection(), (Sel{A, B, In1, In2}));
  EXPECT_EQ(P->Left(), 240) << "the panel did not move";
  // The other members show their corners; the band is gone.
  int Marks = 0;
  // Dropped controls are owned by the form, so another owner tells the designer's own marks apart,
  // and a width of 5 picks out the corners. A total of four leaves room for B's alone: the primary
  // A adds none of that width, and none for the check boxes is a direct child of the form.
  for (int I = 0; I < Form->ControlCount(); ++I)
    if (Form->Controls(I)->Owner() != Form && Form->Controls(I)->Visible() &&
        Form->Controls(I)->Width() == 5)
      ++Marks;
  EXPECT_EQ(Marks, 4) << "B's four corners on the form";
}

TEST_F(EditCommands, DraggingOneOfSeveralMovesThemAllAndTheGridSnapsTheMove) {
  TControl* A = Drop("TButton", 16, 16);
  TControl* B = Drop("TButton", 13, 70);
  S->SetSelection({A, B});
  // Snapping goes on only after the drops, so that B can start at 13, off the grid.
  S->SetGrid(8, true, true);
  Drag(WidgetOf(A), QPoint(5, 5), QPoint(27, 11));  // by (22, 6): to (40, 24) on the grid
  EXPECT_EQ(A->Left(), 40);
  EXPECT_EQ(A->Top(), 24);
  // Only the primary is snapped: 16 + 22 = 38 goes to 40 and 16 + 6 = 22 goes to 24, which makes
  // the move (24, 8). B gets that same move, 13 + 24 = 37 and 70 + 8 = 78, and stays off the grid.
  EXPECT_EQ(B->Left(), 37) << "the others keep their places beside the primary";
  EXPECT_EQ(B->Top(), 78);
  EXPECT_EQ(S->Selection(), (Sel{A, B}));
}

TEST_F(EditCommands, KeysPressedInTheFormRunTheCommands) {
  TControl* A = Drop("TButton", 13, 21);
  const int W = A->Width();
  auto Key = [&](int QtKey, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    // The form is read again by an undo: the key goes to the one shown now.
    QTest::keyClick(WidgetOf(S->Form()), static_cast<Qt::Key>(QtKey), Mods);
    QCoreApplication::processEvents();  // the commands run once the key has returned
  };
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(A->BoundsRect(), Bounds(14, 22, W, A->Height()));
  // Ctrl with an arrow goes to the next grid line, from 14 to 8, and not by a whole step to 6. It
  // does so even with snapping off.
  Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(A->Left(), 8);
  // Shift with an arrow changes the size by one pixel instead of the place.
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(A->Width(), W + 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  // The old A belonged to the form as it was before the undo, so it is looked up by name in the
  // new one. The same is needed after the redo below.
  A = static_cast<TControl*>(S->Form()->FindComponent("Button1"));  // read again
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->Width(), W) << "Ctrl+Z took back the resize";
  EXPECT_EQ(S->Selected(), A) << "the selection comes back with the form";
  Key(Qt::Key_Y, Qt::ControlModifier);
  A = static_cast<TControl*>(S->Form()->FindComponent("Button1"));
  EXPECT_EQ(A->Width(), W + 1) << "Ctrl+Y redid it";
  Key(Qt::Key_Delete);
  EXPECT_EQ(S->Form()->FindComponent("Button1"), nullptr);
  // The delete was a new change, which leaves nothing ahead to redo. This key must leave the form
  // alone, so that the next one takes back the delete.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing to redo
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(S->Form()->FindComponent("Button1"), nullptr) << "the delete undone";
}

TEST_F(EditCommands, AlignAndSameSizeFollowThePrimaryAndAreOneStepEach) {
  TControl* A = Drop("TButton", 40, 30);
  TControl* B = Drop("TEdit", 90, 100);
  // A comes first and is the primary, so B takes its left edge and width from A.
  S->SetSelection({A, B});
  // The two drops are steps already, so the count starts from here.
  const size_t Steps = S->History().UndoCount();
  S->AlignSelection(orvik_designer::acLefts);
  S->SizeSelection(orvik_designer::szWidths);
  EXPECT_EQ(B->Left(), 40);
  EXPECT_EQ(B->Width(), A->Width());
  EXPECT_EQ(S->History().UndoCount(), Steps + 2);
  S->AlignSelection(orvik_designer::acLefts);  // nothing moves: no step
  EXPECT_EQ(S->History().UndoCount(), Steps + 2);
}

// Every kind of change is a step: a drop, an inspector edit, a delete, a move; undoing all
// of them gives the form text of the start again, and the form is unchanged there.
TEST_F(EditCommands, UndoWalksBackEveryKindOfChangeToTheSavedForm) {
  const fs::path File = Dir / "undo.frm";
  // Saving sets the state that IsModified compares with, and gives the form its file name.
  ASSERT_TRUE(Window->SaveFormAs(File.string()));
  const std::string Start = Text();
  TControl* B = Drop("TButton", 10, 10);
  const std::string Dropped = Text();
  // The inspector shows the selected component, which is the button just dropped.
  Window->Inspector()->SelectRow("Caption");
  Window->Inspector()->SetCurrentValue("Go");
  EXPECT_EQ(B->Caption(), "Go");
  const std::string Edited = Text();
  S->ArrowKey(1, 0, false, false);
  S->DeleteSelected();
  EXPECT_TRUE(S->IsModified());
  std::vector<std::string> Back;
  // Undo runs backwards through delete, move, caption and drop. Back[0] is therefore the form with
  // the moved button, Back[1] the form before the move, Back[2] the one before the caption and
  // Back[3] the empty start.
  while (S->CanUndo()) {
    S->Undo();
    Back.push_back(Text());
  }
  // This has to be an ASSERT, since the lines below index Back up to 3.
  ASSERT_EQ(Back.size(), 4u);
  EXPECT_EQ(Back[1], Edited);
  EXPECT_EQ(Back[2], Dropped);
  EXPECT_EQ(Back[3], Start);
  EXPECT_FALSE(S->IsModified()) << "back at what was saved";
  // One redo leaves the saved state again, so the form counts as modified without any new edit.
  S->Redo();
  EXPECT_EQ(Text(), Dropped);
  EXPECT_TRUE(S->IsModified());
  EXPECT_EQ(S->FileName(), File.string()) << "undo keeps the file";
}

TEST_F(EditCommands, PastedComponentsGetNewNamesKeepTheirReferencesAndGoIntoTheContainer) {
  auto* L = static_cast<TLabel*>(Drop("TLabel", 10, 10));
  auto* E = static_cast<TEdit*>(Drop("TEdit", 80, 10));
  L->SetFocusControl(E);
  auto* P = static_cast<TWinControl*>(Drop("TPanel", 10, 80));
  S->SetSelection({L, E});
  S->CopyToClipboard();
  const std::string Clip = Clipboard()->AsText();
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with the label.
  EXPECT_EQ(Clip.rfind("object Label1: TLabel", 0), 0u) << Clip;
  S->Select(S->Form()->FindComponent("Panel1"));
  ASSERT_TRUE(S->PasteFromClipboard());
  TForm* F = S->Form();
  // Label1 and Edit1 are still on the form, so the pasted pair gets the next free numbers.
  auto* L2 = dynamic_cast<TLabel*>(F->FindComponent("Label2"));
  auto* E2 = dynamic_cast<TEdit*>(F->FindComponent("Edit2"));
  ASSERT_NE(L2, nullptr);
  ASSERT_NE(E2, nullptr);
  // The copied text names Edit1 as the focus control. Renaming the edit must rename that reference
  // too, or the new label would point at the old edit, while the old pair must keep its own link.
  EXPECT_EQ(L2->FocusControl(), E2) << "the reference follows the pasted edit";
  EXPECT_EQ(static_cast<TLabel*>(F->FindComponent("Label1"))->FocusControl(),
            F->FindComponent("Edit1"));
  EXPECT_EQ(L2->Parent(), F->FindComponent("Panel1")) << "into the selected panel";
  EXPECT_EQ(S->Selection(), (Sel{L2, E2}));
  (void)P;
  // Text that holds no components pastes nothing and changes nothing.
  const std::string Before = Text();
  Clipboard()->SetAsText("hello");
  EXPECT_FALSE(S->PasteFromClipboard());
  EXPECT_EQ(Text(), Before);
  // Cut: on the clipboard, off the form, one step back.
  S->Select(S->Form()->FindComponent("Edit1"));
  S->CutToClipboard();
  EXPECT_EQ(S->Form()->FindComponent("Edit1"), nullptr);
  EXPECT_NE(Clipboard()->AsText().find("object Edit1: TEdit"), std::string::npos);
  S->Undo();
  EXPECT_NE(S->Form()->FindComponent("Edit1"), nullptr);
}

TEST_F(EditCommands, DeletingAContainerForgetsTheEventsOfWhatIsInside) {
  auto* P = static_cast<TWinControl*>(Drop("TPanel", 10, 10));
  TControl* B = Drop("TButton", 5, 5, P);
  // The binding is kept for the component B, apart from the panel, so deleting the panel has to
  // clear it as well.
  S->Events().SetEventName(B, "OnClick", "GoClick");
  S->Select(P);
  S->DeleteSelected();
  EXPECT_EQ(S->Form()->FindComponent("Button1"), nullptr);
  EXPECT_EQ(S->FormBytes().find("GoClick"), std::string::npos);
  // B was freed along with the panel. Here its address is only a key to look up and must not be
  // dereferenced.
  EXPECT_TRUE(S->Events().EventsOf(B).empty()) << "no binding left under a freed address";
}

TEST_F(EditCommands, TheTabOrderFollowsTheListAndTheTreeShowsParentsAndChildren) {
  auto* P = static_cast<TWinControl*>(Drop("TPanel", 10, 10));
  auto* A = static_cast<TWinControl*>(Drop("TEdit", 5, 5, P));
  auto* B = static_cast<TWinControl*>(Drop("TEdit", 5, 40, P));
  auto* C = static_cast<TWinControl*>(Drop("TButton", 5, 70, P));
  // Before any change the order is the one in which the controls were dropped.
  const auto Order = orvik_designer::TabOrderOf(P, Form);
  ASSERT_EQ(Order, (std::vector<TWinControl*>{A, B, C}));
  // Each control gets its index in the list: C 0, A 1, B 2. The result tells whether any of them
  // changed, so the same list gives false the second time.
  EXPECT_TRUE(orvik_designer::ApplyTabOrder({C, A, B}));
  EXPECT_EQ(C->TabOrder(), 0);
  EXPECT_EQ(B->TabOrder(), 2);
  EXPECT_FALSE(orvik_designer::ApplyTabOrder({C, A, B})) << "nothing changed";
  auto* Menu = new TMainMenu(Form);
  Menu->SetName("MainMenu1");
  auto* Item = new TMenuItem(Form);
  Item->SetName("File1");
  Menu->Items()->Add(Item);
  // The menu and its item were made directly and not dropped, so the surface has to be told of the
  // change before the tree can show them.
  S->Modified();
  orvik_designer::TComponentTree* Tree = Window->Tree();
  std::vector<std::string> Lines;
  for (size_t I = 0; I < Tree->Components().size(); ++I)
    Lines.push_back(std::to_string(Tree->Depths()[I]) + " " + Tree->Components()[I]->Name());
  // File1 is owned by the form but stands under its menu at depth 2. The panel's children stay in
  // the order they were dropped, although Button1 is now first in the tab order.
  EXPECT_EQ(Lines, (std::vector<std::string>{"0 Form1", "1 Panel1", "2 Edit1", "2 Edit2",
                                             "2 Button1", "1 MainMenu1", "2 File1"}));
  S->Select(B);
  // Lines count from 0, so index 3 is Edit2, which is B.
  EXPECT_EQ(Tree->List()->ItemIndex(), 3) << "the tree shows the selection";
  QTest::mouseClick(static_cast<QListWidget*>(WidgetOf(Tree->List()))->viewport(), Qt::LeftButton,
                    Qt::NoModifier, QPoint(20, Tree->List()->ItemRect(1).Top + 3));
  EXPECT_EQ(S->Selected(), P) << "a click on a line selects its component";
}

TEST_F(EditCommands, FileRecentListsWhatWasOpenedAndSavedNewestFirst) {
  // The settings file goes into the test's own directory, in a cfg folder that the test does not
  // create itself.
  Window->UseSettings((Dir / "cfg" / "designer.ini").string());
  ASSERT_TRUE(Window->SaveFormAs((Dir / "one.frm").string()));
  ASSERT_TRUE(Window->SaveFormAs((Dir / "two.frm").string()));
  ASSERT_EQ(Window->Settings()->Recent().size(), 2u);
  EXPECT_EQ(Window->Settings()->Recent()[0], (Dir / "two.frm").string());
  TMenuItem* Recent = Window->CommandItem("Re&cent");
  ASSERT_NE(Recent, nullptr);
  ASSERT_EQ(Recent->Count(), 2);
  // The caption is the number as its access key, the file's name, two spaces and the directory in
  // brackets.
  EXPECT_EQ(Recent->Items(0)->Caption(), "&1 two.frm  (" + Dir.string() + ")");
  // A new form comes first, so the file name checked below can only come from the click.
  ASSERT_TRUE(Window->NewForm());
  // Item 1 is the older file, one.frm. Opening it moves it to the front, which is why the settings
  // hold it as File1.
  Recent->Items(1)->Click();
  EXPECT_EQ(Window->Surface()->FileName(), (Dir / "one.frm").string());
  EXPECT_EQ(Window->Settings()->Recent()[0], (Dir / "one.frm").string());
  // The settings file holds them for the next session.
  EXPECT_NE(ReadFileToString((Dir / "cfg" / "designer.ini").string())
                .find("File1=" + (Dir / "one.frm").string()),
            std::string::npos);
}

TEST_F(EditCommands, FilesItemsAndTheEditCommandsCarryTheirKeys) {
  // Captions are matched with their ampersands, and the key texts put Shift before Ctrl. Redo
  // shows Shift+Ctrl+Z here, though Ctrl+Y redoes as well.
  const std::pair<const char*, const char*> Keys[] = {
      {"&New", "Ctrl+N"},   {"&Open...", "Ctrl+O"},
      {"&Save", "Ctrl+S"},  {"Save &As...", "Shift+Ctrl+S"},
      {"&Run", "F9"},       {"E&xit", "Ctrl+Q"},
      {"&Undo", "Ctrl+Z"},  {"&Redo", "Shift+Ctrl+Z"},
      {"Cu&t", "Ctrl+X"},   {"&Copy", "Ctrl+C"},
      {"&Paste", "Ctrl+V"}, {"&Delete", "Del"}};
  for (const auto& [Caption, Key] : Keys) {
    TMenuItem* Item = Window->CommandItem(Caption);
    ASSERT_NE(Item, nullptr) << Caption;
    EXPECT_EQ(ShortCutToText(Item->ShortCut()), Key) << Caption;
  }
  EXPECT_FALSE(Window->CommandItem("&Undo")->Enabled()) << "nothing to undo yet";
  Drop("TButton", 1, 1);
  EXPECT_TRUE(Window->CommandItem("&Undo")->Enabled());
}

}  // namespace
