// The designer host: a form opened and saved changes in nothing, and the palette, the form
// surface and the inspector driven through Qt events.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "apps/designer/DesignerWindow.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/core/FileIO.h"
#include "platform/designer/DesignIntf.h"
#include "platform/streaming/Streams.h"

namespace fs = std::filesystem;
using namespace vcl;
using orvik_designer::TDesignerWindow;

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
    Dir = fs::temp_directory_path() / ("designer_host_" + std::to_string(::getpid()));
    fs::create_directories(Dir / "data");
    // The demo form names its data file relative to its own folder.
    fs::copy_file(fs::path(DEMO_FORM).parent_path() / "data" / "demo.csv", Dir / "data" / "demo.csv",
                  fs::copy_options::overwrite_existing);
    Window = std::make_unique<TDesignerWindow>(nullptr);
    // Places are checked to the pixel: the snap grid is off.
    Window->Surface()->SetGrid(orvik_designer::DefaultGridSize, false, true);
  }
  void TearDown() override {
    Window.reset();
    fs::remove_all(Dir);
  }
  void Click(TControl* C, int X, int Y) {
    QTest::mouseClick(ContainerWidgetOf(C), Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
  }
  fs::path Dir;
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
      EXPECT_TRUE(Bytes == Original) << "the saved form differs from " << DEMO_FORM << " at "
                                     << FirstDifference(Text, Bytes);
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
  EXPECT_EQ(Window->Inspector()->CurrentValue(), "False") << "the designer's showing is not the form's";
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
  const std::string Command = std::string(ORVIK_FORM_TOOL) + " check " + Out.string() + " > " + Listing + " 2>&1";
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
  auto* Box = static_cast<TCheckBox*>(
      Window->Surface()->Drop(GetClass("TCheckBox"), Form, 10, 10));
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

}  // namespace
