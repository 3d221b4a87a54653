// The designer host: a form opened and saved changes in nothing, and the palette, the form
// surface and the inspector driven through Qt events.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "apps/designer/DesignerWindow.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Grids.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/FileIO.h"
#include "platform/designer/DesignIntf.h"
#include "platform/streaming/Streams.h"
#include "tests/common/Widgets.h"

namespace fs = std::filesystem;
using namespace vcl;
using orvik_designer::TDesignerWindow;
using orvik_designer::TObjectInspector;

namespace {

// The package, loaded once for the whole program.
void LoadLibraryPackage() {
  static bool Loaded = [] {
    Application->Initialize();
    LoadPackage(ORVIK_PACKAGE_FILE);
    return true;
  }();
  (void)Loaded;
}

std::string Lower(std::string S) {
  for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

std::string BinaryOf(const std::string& Text) {
  TStringStream In(Text);
  TMemoryStream Bin;
  ObjectTextToBinary(&In, &Bin);
  return Bin.Data();
}

std::string TextOf(const std::string& Binary) {
  TStringStream In(Binary);
  TStringStream Text;
  ObjectBinaryToText(&In, &Text);
  return Text.DataString();
}

TStreamOriginalFormat TestFormatOf(const std::string& Bytes) {
  TStringStream S(Bytes);
  return TestStreamFormat(&S);
}

void WriteFile(const fs::path& P, const std::string& Bytes) {
  std::ofstream(P, std::ios::binary) << Bytes;
}

class DesignerHost : public ::testing::Test {
protected:
  void SetUp() override {
    LoadLibraryPackage();
    Start = fs::current_path();
    Dir = fs::temp_directory_path() / ("designer_host_" + std::to_string(::getpid()));
    fs::create_directories(Dir / "data");
    // The demo form names its data file relative to its own folder.
    fs::copy_file(fs::path(DEMO_FORM).parent_path() / "data" / "demo.csv",
                  Dir / "data" / "demo.csv", fs::copy_options::overwrite_existing);
    Window = std::make_unique<TDesignerWindow>(nullptr);
    // Places are checked to the pixel: the snap grid is off.
    Window->Surface()->SetGrid(orvik_designer::DefaultGridSize, false, true);
  }
  void TearDown() override {
    Window.reset();
    // Opening a form moved the designer into the form's folder.
    fs::current_path(Start);
    fs::remove_all(Dir);
  }
  void Click(TControl* C, int X, int Y) {
    QTest::mouseClick(ContainerWidgetOf(C), Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
  }
  fs::path Dir, Start;
  std::unique_ptr<TDesignerWindow> Window;
};

// The line (in the text encoding) where Saved first differs from Text, as "line N: 'A'
// became 'B'"; empty when they are the same.
std::string FirstDifference(const std::string& Text, const std::string& Saved) {
  if (Saved == Text || Saved == BinaryOf(Text)) return {};
  std::istringstream A(Text), B(TestFormatOf(Saved) == sofBinary ? TextOf(Saved) : Saved);
  std::string LA, LB;
  int Line = 0;
  while (std::getline(A, LA) && std::getline(B, LB) && LA == LB) ++Line;
  return "line " + std::to_string(Line + 1) + ": '" + LA + "' became '" + LB + "'";
}

// How the designed form's window comes up in a session: not at all (a script that only
// saves), after the form was opened (the program started with a form file), or at once
// for a form opened while the designer is on screen (File > Open).
enum class TShowing { Never, AfterOpening, BeforeOpening };
const char* NameOf(TShowing S) {
  switch (S) {
    case TShowing::Never: return "never shown";
    case TShowing::AfterOpening: return "shown after opening";
    case TShowing::BeforeOpening: return "opened while shown";
  }
  return "";
}
const TShowing AllShowings[] = {TShowing::Never, TShowing::AfterOpening, TShowing::BeforeOpening};

// Opens In as the session Showing does, lets the window system's answers arrive, and
// returns what File > Save As writes.
std::string OpenShowAndSave(TDesignerWindow* Window, const fs::path& In, TShowing Showing,
                            const fs::path& Saved) {
  if (Showing == TShowing::BeforeOpening) Window->ShowAll();
  EXPECT_TRUE(Window->OpenForm(In.string()));
  if (Showing == TShowing::AfterOpening) Window->ShowAll();
  QCoreApplication::processEvents();
  if (Showing != TShowing::Never) {
    EXPECT_TRUE(WidgetOf(Window->Surface()->Form())->isVisible()) << "the form is on screen";
  }
  EXPECT_FALSE(Window->Surface()->IsModified());
  EXPECT_TRUE(Window->SaveFormAs(Saved.string()));
  return ReadFileToString(Saved.string());
}

// The committed demo form is what the designer saves after opening it: reading computes
// nothing that the file does not already hold (the rows its data file adds with their
// heights, the client size below the menu bar), and showing it on screen sets nothing
// either (its Visible, its place). Open and save give the same bytes, in either encoding,
// with the form's class and its event bindings.
TEST_F(DesignerHost, TheDemoFormRoundTripsByteForByteInBothEncodings) {
  const std::string Text = ReadFileToString(DEMO_FORM);
  for (TShowing Showing : AllShowings) {
    for (const std::string& Original : {Text, BinaryOf(Text)}) {
      SCOPED_TRACE(std::string(NameOf(Showing)) +
                   (TestFormatOf(Original) == sofBinary ? ", binary" : ", text"));
      const fs::path In = Dir / "MainForm.frm", Saved = Dir / "Saved.frm";
      WriteFile(In, Original);
      const std::string Bytes = OpenShowAndSave(Window.get(), In, Showing, Saved);
      EXPECT_EQ(Window->Surface()->FormClassName(), "TMainForm");
      EXPECT_EQ(TestFormatOf(Bytes), TestFormatOf(Original));
      EXPECT_TRUE(Bytes == Original)
          << "the saved form differs from " << DEMO_FORM << " at " << FirstDifference(Text, Bytes);
      for (const char* Binding : {"GridGetCellCanvasInfo", "GridCheckBoxClick", "OpenItemClick",
                                  "DeleteRowItemClick", "TMainForm"})
        EXPECT_NE(Bytes.find(Binding), std::string::npos) << Binding;
    }
  }
}

// A form's Visible is the developer's, apart from the designer's window: set in the
// inspector it is saved and the window stays; read as True it is written back whether the
// window was shown, closed or never opened. Position does not move the window the
// designer shows, so the place the developer gave the form is the place saved.
TEST_F(DesignerHost, TheFormsVisibleIsTheDevelopersAndTheDesignersWindowLeavesItAlone) {
  const std::string Shown =
      "object Shown: TForm\n"
      "  Left = 7\n  Top = 9\n  Caption = 'Shown'\n"
      "  Font.Height = -12\n  Font.Name = 'Sans'\n"
      "  Visible = True\n  ClientWidth = 200\n  ClientHeight = 120\n"
      "  Position = poScreenCenter\n"
      "end\n";
  const fs::path In = Dir / "Shown.frm", Saved = Dir / "Saved.frm";
  WriteFile(In, Shown);
  for (TShowing Showing : AllShowings) {
    SCOPED_TRACE(NameOf(Showing));
    EXPECT_EQ(FirstDifference(Shown, OpenShowAndSave(Window.get(), In, Showing, Saved)), "");
    TForm* Form = Window->Surface()->Form();
    EXPECT_EQ(WidgetOf(Form)->isVisible(), Showing != TShowing::Never)
        << "a Visible read leaves the designer's window as it was";
    EXPECT_EQ(Form->Left(), 7);
    EXPECT_EQ(Form->Top(), 9);
    // The window system closes the designed form's window: the form stays visible.
    Form->Close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(WidgetOf(Form)->isVisible());
    EXPECT_EQ(FirstDifference(Shown, Window->Surface()->FormBytes()), "") << "after closing";
    Window->Hide();
  }

  // The demo form, hidden, made visible in the inspector and hidden again.
  const std::string Demo = ReadFileToString(DEMO_FORM);
  WriteFile(Dir / "MainForm.frm", Demo);
  ASSERT_TRUE(Window->OpenForm((Dir / "MainForm.frm").string()));
  Window->ShowAll();
  TForm* Form = Window->Surface()->Form();
  Window->Surface()->Select(nullptr);
  ASSERT_GE(Window->Inspector()->SelectRow("Visible"), 0);
  EXPECT_EQ(Window->Inspector()->CurrentValue(), "False")
      << "the designer's showing is not the form's";
  Window->Inspector()->SetCurrentValue("True");
  EXPECT_TRUE(Window->Surface()->IsModified());
  ASSERT_TRUE(Window->SaveForm());
  const std::string Visible = ReadFileToString((Dir / "MainForm.frm").string());
  const std::string Line = "\n  Visible = True";
  std::string WithoutIt = Visible;
  const size_t At = WithoutIt.find(Line + "\n");
  ASSERT_NE(At, std::string::npos) << Visible;
  EXPECT_EQ(FirstDifference(Demo, WithoutIt.erase(At, Line.size())), "")
      << "nothing but Visible changed";
  EXPECT_TRUE(WidgetOf(Form)->isVisible());
  Window->Inspector()->SetCurrentValue("False");
  QCoreApplication::processEvents();
  EXPECT_TRUE(WidgetOf(Form)->isVisible()) << "hiding the form leaves the designer's window";
  ASSERT_TRUE(Window->SaveForm());
  EXPECT_EQ(FirstDifference(Demo, ReadFileToString((Dir / "MainForm.frm").string())), "");
}

// A form read with a menu keeps the client size it was read with, and its window grows by
// the menu bar only once: written and read again, nothing grows.
TEST_F(DesignerHost, AFormWithAMenuKeepsItsClientSizeThroughSaves) {
  const std::string Form =
      "object Menued: TForm\n"
      "  Left = 0\n  Top = 0\n  Width = 300\n  Height = 200\n"
      "  ClientWidth = 300\n  ClientHeight = 200\n"
      "  object MainMenu1: TMainMenu\n"
      "    object File1: TMenuItem\n      Caption = '&File'\n"
      "      object Open1: TMenuItem\n        Caption = '&Open'\n      end\n"
      "    end\n"
      "  end\n"
      "end\n";
  const fs::path In = Dir / "Menued.frm", First = Dir / "First.frm", Second = Dir / "Second.frm";
  WriteFile(In, Form);
  ASSERT_TRUE(Window->OpenForm(In.string()));
  TForm* F = Window->Surface()->Form();
  EXPECT_EQ(F->ClientHeight(), 200);
  EXPECT_GT(F->Height(), 200) << "the menu bar sits above the client area";
  ASSERT_TRUE(Window->SaveFormAs(First.string()));
  ASSERT_TRUE(Window->OpenForm(First.string()));
  EXPECT_EQ(Window->Surface()->Form()->ClientHeight(), 200);
  ASSERT_TRUE(Window->SaveFormAs(Second.string()));
  const std::string Saved = ReadFileToString(First.string());
  EXPECT_TRUE(ReadFileToString(Second.string()) == Saved) << Saved;
  EXPECT_NE(Saved.find("ClientHeight = 200"), std::string::npos) << Saved;
  EXPECT_EQ(Saved.find("\n  Height = "), std::string::npos)
      << "a form stores its client size, not a window size that depends on the menu bar";
}

TEST_F(DesignerHost, EventsKeepTheirMethodNamesAndTheInspectorShowsThem) {
  const fs::path In = Dir / "MainForm.frm";
  WriteFile(In, ReadFileToString(DEMO_FORM));
  ASSERT_TRUE(Window->OpenForm(In.string()));
  TComponent* Grid = Window->Surface()->Form()->FindComponent("Grid");
  ASSERT_NE(Grid, nullptr);
  EXPECT_TRUE(Grid->ComponentState().Contains(csDesigning));
  Window->Surface()->Select(Grid);
  ASSERT_GE(Window->Inspector()->SelectRow("OnCheckBoxClick"), 0);
  EXPECT_EQ(Window->Inspector()->CurrentValue(), "GridCheckBoxClick");
  // Renaming the binding is saved; nothing else changes.
  Window->Inspector()->SetCurrentValue("GridToggled");
  EXPECT_TRUE(Window->Surface()->IsModified());
  const std::string Saved = Window->Surface()->FormBytes();
  Window->Inspector()->SetCurrentValue("GridCheckBoxClick");
  std::string Expected = Window->Surface()->FormBytes();
  const std::string Old = "OnCheckBoxClick = GridCheckBoxClick";
  Expected.replace(Expected.find(Old), Old.size(), "OnCheckBoxClick = GridToggled");
  EXPECT_TRUE(Saved == Expected);
}

TEST_F(DesignerHost, ColumnsShowsItsTypeAndCannotBeTyped) {
  const fs::path In = Dir / "MainForm.frm";
  WriteFile(In, ReadFileToString(DEMO_FORM));
  ASSERT_TRUE(Window->OpenForm(In.string()));
  Window->Surface()->Select(Window->Surface()->Form()->FindComponent("Grid"));
  ASSERT_GE(Window->Inspector()->SelectRow("Columns"), 0);
  EXPECT_EQ(Window->Inspector()->CurrentValue(), "(TColumns)");
  EXPECT_TRUE(Window->Inspector()->ValueReadOnly());
  Window->Inspector()->SetCurrentValue("x");
  EXPECT_FALSE(Window->Surface()->IsModified());
}

TEST_F(DesignerHost, APaletteClickAndAFormClickDropAGridThatSavesAndReadsBack) {
  TSpeedButton* Button = Window->Palette()->ButtonOf("TOrvikGrid");
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->Hint(), "TOrvikGrid");
  TForm* Form = Window->Surface()->Form();
  Form->Show();
  Window->Palette()->Show();
  QTest::mouseClick(WidgetOf(Button), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_NE(Window->Surface()->PendingClass(), nullptr);
  Click(Form, 30, 40);
  TComponent* Grid = Form->FindComponent("OrvikGrid1");
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Window->Surface()->Selected(), Grid);
  EXPECT_EQ(static_cast<TControl*>(Grid)->Left(), 30);
  EXPECT_EQ(static_cast<TControl*>(Grid)->Top(), 40);
  EXPECT_GT(static_cast<TControl*>(Grid)->Width(), 0) << "a dropped grid can be seen";
  EXPECT_GT(static_cast<TControl*>(Grid)->Height(), 0);
  EXPECT_EQ(Window->Surface()->PendingClass(), nullptr);
  EXPECT_TRUE(Window->Surface()->IsModified());
  EXPECT_NE(Window->Caption().find(" *"), std::string::npos);

  const fs::path Out = Dir / "Dropped.frm";
  ASSERT_TRUE(Window->SaveFormAs(Out.string()));
  EXPECT_EQ(Window->Caption().find(" *"), std::string::npos);
  const std::string Listing = (Dir / "check.txt").string();
  const std::string Command =
      std::string(ORVIK_FORM_TOOL) + " check " + Out.string() + " > " + Listing + " 2>&1";
  ASSERT_EQ(std::system(Command.c_str()), 0) << ReadFileToString(Listing);
  EXPECT_NE(ReadFileToString(Listing).find("OrvikGrid1: TOrvikGrid"), std::string::npos);
}

// The column editor the package registered for Columns, open now (Edit makes it owned by
// the application); null when none is.
TForm* OpenColumnEditor() {
  for (int I = 0; I < Application->ComponentCount(); ++I)
    if (Application->Components(I)->ClassName() == "TEditColumnsDialog")
      return dynamic_cast<TForm*>(Application->Components(I));
  return nullptr;
}

template <class T>
T* Part(TForm* Dialog, const char* Name) {
  auto* C = dynamic_cast<T*>(Dialog->FindComponent(Name));
  EXPECT_NE(C, nullptr) << Name;
  return C;
}

// A press on the inspector's ellipsis button opens the column editor modally; Act runs
// on the open dialog inside its modal loop and must close it.
void EllipsisAndThen(TDesignerWindow* Window, const std::function<void(TForm*)>& Act) {
  bool Acted = false;
  QTimer::singleShot(0, [&] {
    TForm* Dialog = OpenColumnEditor();
    ASSERT_NE(Dialog, nullptr) << "the ellipsis opened no column editor";
    Acted = true;
    Act(Dialog);
  });
  TButton* Ellipsis = Window->Inspector()->EllipsisButton();
  ASSERT_TRUE(Ellipsis->Visible()) << "Columns offers its dialog";
  QTest::mouseClick(WidgetOf(Ellipsis), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(Acted);
  EXPECT_EQ(OpenColumnEditor(), nullptr) << "the editor frees its dialog";
}

// Palette, form, inspector and the package's column editor, all through Qt events: a
// grid is dropped, Columns opened from the inspector, a titled column added and OK
// pressed; the form saved holds the column and reads back with it.
TEST_F(DesignerHost, AColumnAddedThroughTheInspectorsEditorIsSavedAndReadsBack) {
  Window->ShowAll();
  TForm* Form = Window->Surface()->Form();
  QTest::mouseClick(WidgetOf(Window->Palette()->ButtonOf("TOrvikGrid")), Qt::LeftButton,
                    Qt::NoModifier, QPoint(5, 5));
  Click(Form, 10, 10);
  TComponent* Grid = Form->FindComponent("OrvikGrid1");
  ASSERT_NE(Grid, nullptr);
  ASSERT_EQ(Window->Surface()->Selected(), Grid);
  ASSERT_GE(Window->Inspector()->SelectRow("Columns"), 0);

  // Cancel first: nothing is applied and the form is as it was.
  const std::string Before = Window->Surface()->FormBytes();
  EllipsisAndThen(Window.get(), [](TForm* Dialog) {
    QTest::mouseClick(WidgetOf(Part<TButton>(Dialog, "CancelButton")), Qt::LeftButton);
  });
  EXPECT_EQ(Window->Surface()->FormBytes(), Before) << "a cancelled editor changed the form";

  EllipsisAndThen(Window.get(), [](TForm* Dialog) {
    QTest::mouseClick(WidgetOf(Part<TButton>(Dialog, "NewColumnButton")), Qt::LeftButton);
    // The dialog takes the keyboard as the window on top does.
    WidgetOf(Dialog)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Dialog)));
    TMemo* Title = Part<TMemo>(Dialog, "ColumnNameMemo");
    WidgetOf(Title)->setFocus();
    QTest::keyClicks(WidgetOf(Title), "Total");
    TButton* Ok = Part<TButton>(Dialog, "OkButton");
    WidgetOf(Ok)->setFocus();  // as a click on the button takes the focus from the title
    QTest::mouseClick(WidgetOf(Ok), Qt::LeftButton);
  });
  EXPECT_TRUE(Window->Surface()->IsModified()) << "OK tells the designer";

  const fs::path Out = Dir / "Columns.frm";
  ASSERT_TRUE(Window->SaveFormAs(Out.string()));
  const std::string Saved = ReadFileToString(Out.string());
  EXPECT_NE(Saved.find("Columns.Columns = ("), std::string::npos) << Saved;
  EXPECT_NE(Saved.find("'Total'"), std::string::npos) << Saved;
  const std::string Listing = (Dir / "check.txt").string();
  const std::string Command =
      std::string(ORVIK_FORM_TOOL) + " check " + Out.string() + " > " + Listing + " 2>&1";
  ASSERT_EQ(std::system(Command.c_str()), 0) << ReadFileToString(Listing);
  EXPECT_NE(ReadFileToString(Listing).find("OrvikGrid1: TOrvikGrid"), std::string::npos);

  // Read back: the editor on the reopened grid lists the column with its title.
  ASSERT_TRUE(Window->OpenForm(Out.string()));
  Window->Surface()->Select(Window->Surface()->Form()->FindComponent("OrvikGrid1"));
  ASSERT_GE(Window->Inspector()->SelectRow("Columns"), 0);
  EllipsisAndThen(Window.get(), [](TForm* Dialog) {
    TListBox* List = Part<TListBox>(Dialog, "ColumnsListBox");
    ASSERT_EQ(List->Items()->Count(), 1);
    EXPECT_NE(List->Items()->Strings(0).find("Total"), std::string::npos)
        << List->Items()->Strings(0);
    EXPECT_EQ(Part<TMemo>(Dialog, "ColumnNameMemo")->Text(), "Total\n");
    QTest::mouseClick(WidgetOf(Part<TButton>(Dialog, "CancelButton")), Qt::LeftButton);
  });
  EXPECT_FALSE(Window->Surface()->IsModified());
}

TEST_F(DesignerHost, AClickSelectsAndADragMovesInsteadOfWorkingTheControl) {
  TForm* Form = Window->Surface()->Form();
  Form->Show();
  auto* Box = static_cast<TCheckBox*>(Window->Surface()->Drop(GetClass("TCheckBox"), Form, 10, 10));
  Window->Surface()->Select(nullptr);
  QWidget* W = WidgetOf(Box);
  QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(Box->Checked()) << "a check box being designed does not toggle";
  EXPECT_EQ(Window->Surface()->Selected(), Box);
  QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QMouseEvent Move(QEvent::MouseMove, QPointF(25, 15), W->mapToGlobal(QPointF(25, 15)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W, &Move);
  QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  EXPECT_EQ(Box->Left(), 30);
  EXPECT_EQ(Box->Top(), 20);
}

TEST_F(DesignerHost, RunShowsACopyThatIsNotDesigned) {
  const fs::path In = Dir / "MainForm.frm";
  WriteFile(In, ReadFileToString(DEMO_FORM));
  ASSERT_TRUE(Window->OpenForm(In.string()));
  const fs::path Old = fs::current_path();
  fs::current_path(Dir);
  TForm* Copy = Window->RunForm();
  fs::current_path(Old);
  ASSERT_NE(Copy, nullptr);
  TComponent* Grid = Copy->FindComponent("Grid");
  ASSERT_NE(Grid, nullptr);
  EXPECT_FALSE(Grid->ComponentState().Contains(csDesigning));
  EXPECT_NE(Grid, Window->Surface()->Form()->FindComponent("Grid"));
}

TEST_F(DesignerHost, NewAsksToSaveChangesAndCancelKeepsThem) {
  TForm* Form = Window->Surface()->Form();
  Window->Surface()->Drop(GetClass("TCheckBox"), Form, 10, 10);
  TDialogScript Script;
  Script.AnswerMessageBox(mrCancel);
  EXPECT_FALSE(Window->NewForm());
  EXPECT_EQ(Window->Surface()->Form(), Form);
  Script.AnswerMessageBox(mrNo);
  EXPECT_TRUE(Window->NewForm());
  EXPECT_FALSE(Window->Surface()->IsModified());
  ASSERT_EQ(Script.Asked().size(), 2u);
  EXPECT_EQ(Script.Asked()[0].Text, "Save changes to Form1?");
}

// ---- The designer a person works in ---------------------------------------------------

// The demo form opened from a folder of its own (its data file beside it, as it names it).
TForm* OpenDemo(TDesignerWindow* Window, const fs::path& Dir) {
  const fs::path In = Dir / "MainForm.frm";
  WriteFile(In, ReadFileToString(DEMO_FORM));
  EXPECT_TRUE(Window->OpenForm(In.string()));
  return Window->Surface()->Form();
}

// Opening a form makes its folder the designer's: the demo's relative data file is found
// by the Columns editor's Apply, and by the running copy.
TEST_F(DesignerHost, TheDesignerWorksInTheFolderOfTheOpenForm) {
  OpenDemo(Window.get(), Dir);
  EXPECT_EQ(fs::current_path(), fs::canonical(Dir));
  EXPECT_EQ(Window->Surface()->FileName(), (Dir / "MainForm.frm").string()) << "kept absolute";
  TForm* Copy = Window->RunForm();
  ASSERT_NE(Copy, nullptr);
  auto* Grid = dynamic_cast<TStringGrid*>(Copy->FindComponent("Grid"));
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->Cells(1, 1), "Stockholm") << "the running copy read its data file";
  EXPECT_EQ(Copy->Caption(), "OrvikGrid demo (running)");
  EXPECT_EQ(Copy->Left(), Window->Surface()->Form()->Left() + 32);
  EXPECT_EQ(Copy->Top(), Window->Surface()->Form()->Top() + 32);
  // Another form, in another folder: the designer follows it.
  const fs::path Other = Dir / "other";
  fs::create_directories(Other);
  WriteFile(Other / "Blank.frm", "object Blank: TForm\n  Caption = 'Blank'\nend\n");
  ASSERT_TRUE(Window->OpenForm((Other / "Blank.frm").string()));
  EXPECT_EQ(fs::current_path(), fs::canonical(Other));
}

// A form that cannot be read: the message names the file and the place, and the form that
// was open stays, with its file and folder.
TEST_F(DesignerHost, AFormThatCannotBeReadIsReportedAndTheOpenFormStays) {
  TForm* Demo = OpenDemo(Window.get(), Dir);
  const fs::path Folder = fs::current_path();
  const fs::path Bad = Dir / "bad" / "Trunc.frm";
  fs::create_directories(Bad.parent_path());
  WriteFile(Bad, "object X: TForm\n  Left = 1\n  Top = ");
  TDialogScript Script;
  Script.AnswerMessageBox(mrOk);
  EXPECT_FALSE(Window->OpenForm(Bad.string()));
  ASSERT_EQ(Script.Asked().size(), 1u);
  const std::string Message = Script.Asked()[0].Text;
  EXPECT_NE(Message.find(Bad.string()), std::string::npos) << Message;
  EXPECT_NE(Message.find("line 3"), std::string::npos) << Message;
  EXPECT_EQ(Window->Surface()->Form(), Demo);
  EXPECT_EQ(Window->Surface()->FileName(), (Dir / "MainForm.frm").string());
  EXPECT_EQ(fs::current_path(), Folder);
}

// The selection handles are no part of the form: a second grid dropped on a new form gets
// the tab order after the first, the form owns the two grids only, and its file holds
// nothing else.
TEST_F(DesignerHost, HandlesReachNeitherTheTabOrderNorTheComponentsNorTheFile) {
  TForm* Form = Window->Surface()->Form();
  Form->Show();
  const TClassInfo* Grid = GetClass("TOrvikGrid");
  auto* First = static_cast<TWinControl*>(Window->Surface()->Drop(Grid, Form, 10, 10));
  auto* Second = static_cast<TWinControl*>(Window->Surface()->Drop(Grid, Form, 10, 200));
  EXPECT_EQ(First->TabOrder(), 0);
  EXPECT_EQ(Second->TabOrder(), 1);
  EXPECT_EQ(Form->ComponentCount(), 2);
  const std::string Bytes = Window->Surface()->FormBytes();
  EXPECT_NE(Bytes.find("TabOrder = 1"), std::string::npos) << Bytes;
  EXPECT_EQ(Bytes.find("TPanel"), std::string::npos) << Bytes;
  EXPECT_EQ(Bytes.find("TabOrder = 9"), std::string::npos) << Bytes;
}

// The Columns editor's Apply marks the form changed, which rebuilds the inspector while
// the dialog is open; the editor that opened it lives on until it returns. Apply then OK,
// and Apply then Apply then Cancel.
TEST_F(DesignerHost, ApplyRebuildsTheInspectorWhileTheColumnsEditorLivesOn) {
  TForm* Form = OpenDemo(Window.get(), Dir);
  Window->ShowAll();
  Window->Surface()->Select(Form->FindComponent("Grid"));
  ASSERT_GE(Window->Inspector()->SelectRow("Columns"), 0);
  auto NewApply = [](TForm* Dialog) {
    QTest::mouseClick(WidgetOf(Part<TButton>(Dialog, "NewColumnButton")), Qt::LeftButton);
    TButton* Apply = Part<TButton>(Dialog, "ApplyButton");
    ASSERT_TRUE(Apply->Enabled());
    QTest::mouseClick(WidgetOf(Apply), Qt::LeftButton);
    EXPECT_FALSE(Apply->Enabled()) << "Apply succeeded: the data file was found";
  };
  TDialogScript Script;  // any message box (a missing data file) would be recorded here
  EllipsisAndThen(Window.get(), [&](TForm* Dialog) {
    NewApply(Dialog);
    QTest::mouseClick(WidgetOf(Part<TButton>(Dialog, "OkButton")), Qt::LeftButton);
  });
  EXPECT_TRUE(Window->Surface()->IsModified());
  ASSERT_GE(Window->Inspector()->SelectRow("Columns"), 0);
  EllipsisAndThen(Window.get(), [&](TForm* Dialog) {
    NewApply(Dialog);
    NewApply(Dialog);
    QTest::mouseClick(WidgetOf(Part<TButton>(Dialog, "CancelButton")), Qt::LeftButton);
  });
  EXPECT_TRUE(Script.Asked().empty()) << Script.Asked()[0].Text;
  EXPECT_EQ(Window->Inspector()->CurrentName(), "Columns") << "the row stays current";
}

// Renaming through the Name row: the reference another component holds and the handler
// named after the component follow; a name that is no identifier or is taken is refused
// and changes nothing.
TEST_F(DesignerHost, RenamingAComponentCarriesItsReferencesAndHandlers) {
  const fs::path In = Dir / "Refs.frm";
  WriteFile(In,
            "object Refs: TForm\n"
            "  ActiveControl = Edit1\n"
            "  object Label1: TLabel\n    FocusControl = Edit1\n  end\n"
            "  object Edit1: TEdit\n    TabOrder = 0\n    OnChange = Edit1Change\n"
            "    OnExit = SharedExit\n  end\n"
            "  object Edit2: TEdit\n    TabOrder = 1\n    OnChange = Edit1Change\n  end\n"
            "end\n");
  ASSERT_TRUE(Window->OpenForm(In.string()));
  TForm* Form = Window->Surface()->Form();
  TComponent* Edit = Form->FindComponent("Edit1");
  Window->Surface()->Select(Edit);
  ASSERT_EQ(Window->Inspector()->SelectRow("Name"), 0) << "Name is the first row";
  EXPECT_EQ(Window->Inspector()->CurrentValue(), "Edit1");
  for (const char* Bad : {"1Edit", "Name Edit", "Label1", "Refs", "Edit-1"}) {
    SCOPED_TRACE(Bad);
    EXPECT_THROW(Window->Inspector()->SetCurrentValue(Bad), Exception);
    EXPECT_EQ(Edit->Name(), "Edit1");
  }
  EXPECT_FALSE(Window->Surface()->IsModified());
  Window->Inspector()->SetCurrentValue("NameEdit");
  EXPECT_EQ(Edit->Name(), "NameEdit");
  EXPECT_TRUE(Window->Surface()->IsModified());
  const std::string Bytes = Window->Surface()->FormBytes();
  for (const char* Expected :
       {"ActiveControl = NameEdit", "FocusControl = NameEdit", "object NameEdit: TEdit",
        "OnChange = NameEditChange", "OnExit = SharedExit"})
    EXPECT_NE(Bytes.find(Expected), std::string::npos) << Expected << "\n" << Bytes;
  EXPECT_EQ(Bytes.find("Edit1"), std::string::npos) << "Edit2 shares the renamed handler\n"
                                                    << Bytes;
  // The form's class follows the form's name when it was named after it.
  WriteFile(Dir / "Own.frm", "object Own1: TOwn1\n  Caption = 'Own'\nend\n");
  TDialogScript Script;
  Script.AnswerMessageBox(mrNo);  // the renamed edit is not saved
  ASSERT_TRUE(Window->OpenForm((Dir / "Own.frm").string()));
  Window->Surface()->Select(nullptr);
  ASSERT_EQ(Window->Inspector()->SelectRow("Name"), 0);
  Window->Inspector()->SetCurrentValue("Own");
  EXPECT_EQ(Window->Surface()->Form()->Name(), "Own");
  EXPECT_EQ(Window->Surface()->FormClassName(), "TOwn");
}

// A set opens into one check box per member: a click on a member's box includes it, the
// bracketed text is taken at the set's row, and a wrong member is refused.
TEST_F(DesignerHost, ASetIsEditedByItsMembersCheckBoxesAndByItsText) {
  TForm* Form = OpenDemo(Window.get(), Dir);
  Window->ShowAll();
  auto* Grid = dynamic_cast<TCustomGrid*>(Form->FindComponent("Grid"));
  Window->Surface()->Select(Grid);
  TObjectInspector* I = Window->Inspector();
  ASSERT_GE(I->SelectRow("Options"), 0);
  EXPECT_FALSE(I->ValueReadOnly()) << "a set takes its text";
  I->SetExpanded("Options", true);
  const std::vector<std::string> Rows = I->ShownRows(0);
  EXPECT_NE(std::find(Rows.begin(), Rows.end(), "Options.goTabs"), Rows.end());
  EXPECT_FALSE(Grid->Options().Contains(goTabs));
  // A real click on the member's check box.
  const int Row = I->SelectRow("Options.goTabs") + 1;
  ASSERT_GT(Row, 0);
  const TRect Cell = I->PropertyGrid()->CellRect(1, Row);
  QTest::mouseClick(WidgetOf(I->PropertyGrid()), Qt::LeftButton, Qt::NoModifier,
                    QPoint(Cell.Left + 6, (Cell.Top + Cell.Bottom) / 2));
  EXPECT_TRUE(Grid->Options().Contains(goTabs));
  EXPECT_TRUE(Grid->Options().Contains(goEditing)) << "the other members stay";
  EXPECT_EQ(I->CurrentName(), "Options.goTabs");
  EXPECT_EQ(I->CurrentValue(), "True");
  ASSERT_GE(I->SelectRow("Options"), 0);
  I->SetCurrentValue("[goFixedVertLine, goEditing]");
  EXPECT_EQ(Grid->Options().ToBits(), (TGridOptions{goFixedVertLine, goEditing}.ToBits()));
  EXPECT_THROW(I->SetCurrentValue("[goNoSuchOption]"), Exception);
  EXPECT_EQ(Grid->Options().ToBits(), (TGridOptions{goFixedVertLine, goEditing}.ToBits()));
  // The font's style the same way, two levels down.
  ASSERT_GE(I->SelectRow("Font.Style"), 0);
  I->SetCurrentValue("[fsBold]");
  EXPECT_TRUE(Grid->Font()->Style().Contains(fsBold));
  ASSERT_GE(I->SelectRow("Font.Style.fsItalic"), 0);
  I->SetCurrentValue("True");
  EXPECT_EQ(Grid->Font()->Style().ToBits(), (TFontStyles{fsBold, fsItalic}.ToBits()));
}

// A colour: a swatch row with the named colours in its list and the colour dialog behind
// its ellipsis, answered here by the dialog hook; cursors by name.
TEST_F(DesignerHost, AColourComesFromTheDialogAndACursorByName) {
  TForm* Form = OpenDemo(Window.get(), Dir);
  Window->ShowAll();
  TControl* Grid = static_cast<TControl*>(Form->FindComponent("Grid"));
  Window->Surface()->Select(Grid);
  TObjectInspector* I = Window->Inspector();
  ASSERT_GE(I->SelectRow("Color"), 0);
  TDialogScript Script;
  Script.AnswerColor(RGB(0x12, 0x34, 0x56));
  ASSERT_TRUE(I->EllipsisButton()->Visible());
  QTest::mouseClick(WidgetOf(I->EllipsisButton()), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Script.Asked()[0].Kind, dkColorDialog);
  EXPECT_EQ(Script.Asked()[0].Text, "clWindow") << "the dialog starts with the colour";
  EXPECT_EQ(Grid->Color(), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(I->CurrentValue(), "$00563412");
  EXPECT_TRUE(Window->Surface()->IsModified());
  Script.Cancel(dkColorDialog);
  I->EditCurrent();
  EXPECT_EQ(Grid->Color(), RGB(0x12, 0x34, 0x56)) << "a cancelled dialog changes nothing";
  I->SetCurrentValue("clRed");
  EXPECT_EQ(Grid->Color(), clRed);
  // A pick from the named colours (here Down in the row's box) is taken at once.
  TComboBox* Box = nullptr;
  for (int K = 0; K < I->PropertyGrid()->ControlCount(); ++K)
    if (auto* C = dynamic_cast<TComboBox*>(I->PropertyGrid()->Controls(K)); C && C->Visible())
      Box = C;
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->Text(), "clRed");
  QTest::keyClick(WidgetOf(Box), Qt::Key_Down);
  EXPECT_NE(Grid->Color(), clRed);
  EXPECT_EQ(ColorToString(Grid->Color()), Box->Text());

  ASSERT_GE(I->SelectRow("Cursor"), 0);
  EXPECT_EQ(I->CurrentValue(), "crDefault");
  I->SetCurrentValue("crHourGlass");
  EXPECT_EQ(Grid->Cursor(), crHourGlass);
  ASSERT_GE(I->SelectRow("DragCursor"), 0);
  EXPECT_EQ(I->CurrentValue(), "crDrag");
  EXPECT_THROW(I->SetCurrentValue("crNoSuchCursor"), Exception);
  const std::string Bytes = Window->Surface()->FormBytes();
  EXPECT_NE(Bytes.find("Cursor = -11"), std::string::npos) << "stored as the number it is";
}

// The highlighted row is the edited one: after the last row was current, another
// component is picked in the component box; the row shown current, the editor's text and
// what a typed value sets all belong to the same row.
TEST_F(DesignerHost, TheHighlightedRowIsTheRowThatIsEdited) {
  TForm* Form = OpenDemo(Window.get(), Dir);
  Window->ShowAll();
  TObjectInspector* I = Window->Inspector();
  Window->Surface()->Select(Form->FindComponent("Grid"));
  const std::vector<std::string> Rows = I->ShownRows(0);
  ASSERT_GE(I->SelectRow(Rows.back()), 0);
  // The component box: the form's menu, the first of its components after the grid.
  TComboBox* Box = I->ComponentBox();
  int Menu = -1;
  for (int K = 0; K < Box->Items()->Count(); ++K)
    if (Box->Items()->Strings(K).rfind("MainMenu", 0) == 0) Menu = K;
  ASSERT_GT(Menu, 0);
  Box->SetItemIndex(Menu);
  Box->OnChange()(Box);
  TComponent* Chosen = Window->Surface()->Selected();
  ASSERT_NE(Chosen, Form->FindComponent("Grid"));
  TDrawGrid* G = I->PropertyGrid();
  const std::vector<std::string> Now = I->ShownRows(0);
  ASSERT_GE(G->Row() - 1, 0);
  EXPECT_EQ(Now[static_cast<size_t>(G->Row() - 1)], I->CurrentName());
  EXPECT_EQ(I->CurrentName(), "Name") << "another component starts at its first row";
  // The one editor shown sits in the highlighted row and holds that row's value.
  int Shown = 0;
  for (int K = 0; K < G->ControlCount(); ++K) {
    auto* E = dynamic_cast<TEdit*>(G->Controls(K));
    if (E == nullptr || !E->Visible()) continue;
    ++Shown;
    EXPECT_EQ(E->Top(), G->CellRect(1, G->Row()).Top);
    EXPECT_EQ(E->Text(), Chosen->Name());
  }
  EXPECT_EQ(Shown, 1);
  ASSERT_GE(I->SelectRow("Tag"), 0);
  I->SetCurrentValue("7");
  EXPECT_EQ(GetPropValue(Chosen, *GetPropInfo(Chosen, "Tag")), "7");
}

// The designed form's window opens beside the designer's; closed, View > Form brings it
// back. The in-place editor follows its row when the rows scroll, and hides with it.
TEST_F(DesignerHost, TheFormStandsBesideTheDesignerAndComesBack) {
  // A form over the designer's place, with room for the designer on its left.
  const int Left = Screen->Width() - 310;
  const fs::path In = Dir / "Right.frm";
  WriteFile(In, "object Right: TForm\n  Left = " + std::to_string(Left) +
                    "\n  Top = 40\n  ClientWidth = 300\n  ClientHeight = 200\nend\n");
  Window->SetLeft(Left - 100);
  ASSERT_TRUE(Window->OpenForm(In.string()));
  Window->ShowAll();
  QCoreApplication::processEvents();
  TForm* Form = Window->Surface()->Form();
  const TRect F = Form->BoundsRect(), D = Window->BoundsRect();
  EXPECT_TRUE(D.Right <= F.Left) << "the designer stands left of the form";
  EXPECT_EQ(Form->Left(), Left) << "the form stays where it was designed";
  Form->Close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(WidgetOf(Form)->isVisible());
  Window->ShowForm();
  QCoreApplication::processEvents();
  EXPECT_TRUE(WidgetOf(Form)->isVisible());
  EXPECT_FALSE(Window->Surface()->IsModified());

  Form = OpenDemo(Window.get(), Dir);
  Window->Surface()->Select(Form->FindComponent("Grid"));
  TObjectInspector* I = Window->Inspector();
  ASSERT_EQ(I->SelectRow("Name"), 0);
  TDrawGrid* G = I->PropertyGrid();
  TEdit* Edit = nullptr;
  for (int K = 0; K < G->ControlCount(); ++K)
    if (auto* E = dynamic_cast<TEdit*>(G->Controls(K))) Edit = E;
  ASSERT_NE(Edit, nullptr);
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->Top(), G->CellRect(1, 1).Top);
  G->SetTopRow(5);
  EXPECT_FALSE(Edit->Visible()) << "its row scrolled out of view";
  G->SetTopRow(1);
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->Text(), "Grid");
}

// Text typed into a row and not accepted yet is set on the component it was typed for
// when another component is selected (a click on the form leaves the inspector's keyboard
// as it was).
TEST_F(DesignerHost, TextTypedForAComponentIsKeptWhenAnotherIsSelected) {
  TForm* Form = Window->Surface()->Form();
  TComponent* Box = Window->Surface()->Drop(GetClass("TCheckBox"), Form, 10, 10);
  TComponent* Button = Window->Surface()->Drop(GetClass("TButton"), Form, 10, 60);
  Window->Surface()->Select(Box);
  TObjectInspector* I = Window->Inspector();
  ASSERT_GE(I->SelectRow("Caption"), 0);
  TDrawGrid* G = I->PropertyGrid();
  TEdit* Edit = nullptr;
  for (int K = 0; K < G->ControlCount(); ++K)
    if (auto* E = dynamic_cast<TEdit*>(G->Controls(K)); E && E->Visible()) Edit = E;
  ASSERT_NE(Edit, nullptr);
  // Down accepts what was typed and moves on to the next row.
  Edit->SetText("Down");
  const std::vector<std::string> Rows = I->ShownRows(0);
  const auto At = std::find(Rows.begin(), Rows.end(), "Caption");
  ASSERT_NE(At + 1, Rows.end());
  QTest::keyClick(WidgetOf(Edit), Qt::Key_Down);
  EXPECT_EQ(static_cast<TControl*>(Box)->Caption(), "Down");
  EXPECT_EQ(I->CurrentName(), *(At + 1));
  ASSERT_GE(I->SelectRow("Caption"), 0);
  Edit->SetText("Typed");
  Window->Surface()->Select(Button);
  EXPECT_EQ(static_cast<TControl*>(Box)->Caption(), "Typed");
  EXPECT_EQ(static_cast<TControl*>(Button)->Caption(), "");
  EXPECT_EQ(Window->Inspector()->CurrentName(), "Name");
}

// The filter shows the rows whose name holds its text, with the rows they lead to.
TEST_F(DesignerHost, TheFilterShowsTheRowsThatMatch) {
  TForm* Form = OpenDemo(Window.get(), Dir);
  Window->Surface()->Select(Form->FindComponent("Grid"));
  TObjectInspector* I = Window->Inspector();
  I->SetFilter("bold");
  EXPECT_EQ(I->ShownRows(0), (std::vector<std::string>{"Font", "Font.Style", "Font.Style.fsBold"}));
  I->SetFilter("COLOR");
  const std::vector<std::string> Colours = I->ShownRows(0);
  for (const std::string& R : Colours) {
    // A match, or the row a match belongs to (Font, for Font.Color).
    const bool Leads = std::any_of(Colours.begin(), Colours.end(),
                                   [&](const std::string& O) { return O.rfind(R + ".", 0) == 0; });
    EXPECT_TRUE(Lower(R).find("color") != std::string::npos || Leads) << R;
  }
  EXPECT_NE(std::find(Colours.begin(), Colours.end(), "FixedColor"), Colours.end());
  I->SetFilter("");
  EXPECT_GT(I->ShownRows(0).size(), 20u);
}

// The events page binds a new handler named after the component and the event.
TEST_F(DesignerHost, ANewHandlerIsNamedAfterTheComponentAndTheEvent) {
  TForm* Form = Window->Surface()->Form();
  TComponent* Button = Window->Surface()->Drop(GetClass("TButton"), Form, 10, 10);
  TObjectInspector* I = Window->Inspector();
  ASSERT_GE(I->SelectRow("OnClick"), 0);
  I->EditCurrent();
  EXPECT_EQ(I->CurrentValue(), "Button1Click");
  EXPECT_EQ(Window->Surface()->Events().EventName(Button, "OnClick"), "Button1Click");
  Window->Surface()->Select(nullptr);
  ASSERT_GE(I->SelectRow("OnCreate"), 0);
  I->EditCurrent();
  EXPECT_EQ(I->CurrentValue(), "FormCreate");
  EXPECT_NE(Window->Surface()->FormBytes().find("OnClick = Button1Click"), std::string::npos);
}

}  // namespace
