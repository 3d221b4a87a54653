// The dialog hook and scripted answers for every message box and dialog; the open and
// save dialogs' options; the font dialog and its widget.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/controls/Dialogs.h"
#include "platform/controls/private/FileDialogs.h"
#include "platform/core/SysUtils.h"
#include "platform/streaming/TypInfo.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// Flattens a request to kind|caption|text|flags, so a whole exchange can be compared as a list of
// strings. A yes/no box with the text "two" and no caption becomes "box||two|4".
std::string Describe(const TDialogRequest& R) {
  // Indexed by R.Kind, so the order has to follow the enumeration of dialog kinds, and a new kind
  // needs its entry here.
  static const char* const Kinds[] = {"box", "open", "save", "font", "colour"};
  return std::string(Kinds[R.Kind]) + "|" + R.Caption + "|" + R.Text + "|" +
         IntToStr(static_cast<int>(R.Flags));
}

// Keeps the order of asking and includes requests the script had no answer for, which is how the
// tests below see refusals and repeated questions.
std::vector<std::string> Describe(const TDialogScript& S) {
  std::vector<std::string> Result;
  for (const TDialogRequest& R : S.Asked()) Result.push_back(Describe(R));
  return Result;
}

// A folder with a.csv, B.Csv, c.txt and a sub-folder, removed again afterwards.
class Files : public testing::Test {
protected:
  void SetUp() override {
    Application->Initialize();
    // The process id keeps test programs that run at the same time out of each other's folder.
    FDir = (fs::temp_directory_path() / ("orvik-dialogs-" + std::to_string(getpid()))).string();
    // Clears what an aborted run with the same process id may have left, since extra files would
    // change the results below.
    fs::remove_all(FDir);
    fs::create_directories(FDir + "/sub");
    for (const char* N : {"a.csv", "B.Csv", "c.txt"}) std::ofstream(FDir + "/" + N) << "x\n";
  }
  void TearDown() override {
    fs::remove_all(FDir);
    // A test's TDialogScript is local to its body and is gone by now, so a hook still set here
    // would go on to answer dialogs in later tests.
    EXPECT_FALSE(static_cast<bool>(Application->OnDialog())) << "a hook was left behind";
  }
  std::string FDir;
};

}  // namespace

TEST(DialogScript, EveryMessageBoxAsksTheScript) {
  // The title serves as caption where the caller gives none: ShowMessage and ShowException show
  // "Orvik", while MessageDlg takes "Error" or "Confirm" from its message type.
  Application->SetTitle("Orvik");
  TDialogScript Script;
  // Boxes use up these answers in the order queued: IDYES goes to MessageBox, mrOk to ShowMessage,
  // and IDRETRY to MessageDlg, which hands it back as mrRetry.
  Script.AnswerMessageBox(IDYES);
  Script.AnswerMessageBox(mrOk);
  Script.AnswerMessageBox(IDRETRY);
  EXPECT_EQ(Application->MessageBox("Delete all rows?", "Grid", MB_YESNO), IDYES);
  ShowMessage("Saved.");
  EXPECT_EQ(MessageDlg("Disk full", mtError, TMsgDlgButtons{mbRetry, mbCancel}), mrRetry);
  // Nothing queued: the headless answer, as its Escape key, and the request is counted.
  testing::internal::CaptureStderr();
  Application->ShowException(EConvertError("'q' is not a valid integer value"));
  EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}),
            mrCancel);
  testing::internal::GetCapturedStderr();
  // Application is shared by all tests in the program, so the title must not outlive this one.
  Application->SetTitle("");
  EXPECT_EQ(
      Describe(Script),
      (std::vector<std::string>{
          "box|Grid|Delete all rows?|" + IntToStr(MB_YESNO), "box|Orvik|Saved.|" + IntToStr(MB_OK),
          "box|Error|Disk full|" + IntToStr(MB_RETRYCANCEL | MB_ICONERROR),
          "box|Orvik|'q' is not a valid integer value|" + IntToStr(MB_ICONERROR),
          "box|Confirm|Save changes?|" + IntToStr(MB_YESNOCANCEL | MB_ICONQUESTION)}));
  // The exception box and "Save changes?" found the queue empty. They still appear in Asked, but
  // count as unanswered.
  EXPECT_EQ(Script.Unanswered(), 2);
  EXPECT_EQ(Script.Pending(), 0u);
}

TEST(DialogScript, AnswersOfOneKindAreNotUsedForAnother) {
  TDialogScript Script;
  Script.AnswerOpen("/tmp/x.csv");
  Script.Cancel(dkFontDialog);
  testing::internal::CaptureStderr();
  // Neither queued answer is for a message box, so the box falls back to its cancel button and
  // both answers stay pending.
  EXPECT_EQ(Application->MessageBox("Sure?", "Ask", MB_OKCANCEL), IDCANCEL);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Script.Pending(), 2u);
  TFontDialog F(nullptr);
  // The font dialog finds its Cancel although the open answer was queued first: an answer is
  // picked by kind, and order counts only within a kind. One answer is left.
  EXPECT_FALSE(F.Execute());
  EXPECT_EQ(Script.Pending(), 1u);
}

TEST(DialogScript, AnInnerScriptHandsOnWhatItCannotAnswerAndPutsTheOuterBack) {
  TDialogScript Outer;
  Outer.AnswerMessageBox(IDNO);
  Outer.AnswerMessageBox(IDYES);
  {
    // The inner scope matters: Inner has to be destroyed before Outer is asked again, because its
    // end is what reinstates Outer's hook.
    TDialogScript Inner;
    Inner.AnswerMessageBox(IDOK);
    EXPECT_EQ(Application->MessageBox("one", "", MB_OKCANCEL), IDOK);
    EXPECT_EQ(Application->MessageBox("two", "", MB_YESNO), IDNO);  // from Outer
    EXPECT_EQ(Inner.Asked().size(), 2u);
    // Inner records both boxes but can answer only "one". "two" counts as unanswered here even
    // though Outer then supplied IDNO.
    EXPECT_EQ(Inner.Unanswered(), 1);
  }
  EXPECT_EQ(Application->MessageBox("three", "", MB_YESNO), IDYES);
  // "one" is missing because Inner answered it itself; Outer sees just what is passed on to it or
  // asked after Inner is gone.
  EXPECT_EQ(Describe(Outer), (std::vector<std::string>{"box||two|4", "box||three|4"}));
}

TEST(DialogScript, TheMessageBoxShorthandLeavesTheDialogsAlone) {
  std::vector<std::string> Seen;
  Application->SetOnMessageBox([&](const std::string& Text, const std::string&, uint32_t) {
    Seen.push_back(Text);
    return IDOK;
  });
  TOpenDialog D(nullptr);
  // The handler is installed but is not consulted for an open dialog, which therefore ends as
  // cancelled; Seen below holds the message box alone.
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Application->MessageBox("Go?", "", MB_OKCANCEL), IDOK);
  // Clearing the shorthand has to empty OnDialog as well, otherwise the lambda would stay
  // installed with a reference to the dead Seen.
  Application->SetOnMessageBox(nullptr);
  EXPECT_FALSE(static_cast<bool>(Application->OnDialog()));
  EXPECT_EQ(Seen, std::vector<std::string>{"Go?"});
}

TEST_F(Files, OpenOptionsDecideWhichNamesAreTaken) {
  const TOpenOptions None{}, Path{ofPathMustExist}, File{ofFileMustExist},
      Both{ofPathMustExist, ofFileMustExist};
  const std::string Missing = FDir + "/missing.csv", NoFolder = FDir + "/nofolder/x.csv";
  const std::string FolderRefused = "The folder \"" + FDir + "/nofolder\" does not exist.";
  const std::string FileRefused = "The file \"" + Missing + "\" does not exist.";
  struct Case {
    TOpenOptions Options;
    std::string Answer;
    std::string Refusal;  // empty: taken
  };
  // ofFileMustExist includes the folder check and makes it first, so a file in a missing folder is
  // refused for the folder. A folder does not pass as a file, and an answer that is empty or ends
  // in a slash is refused under no options at all.
  const Case Cases[] = {
      {None, FDir + "/a.csv", ""},
      {None, Missing, ""},
      {None, NoFolder, ""},
      {Path, Missing, ""},
      {Path, NoFolder, FolderRefused},
      {File, FDir + "/a.csv", ""},
      {File, Missing, FileRefused},
      {File, NoFolder, FolderRefused},
      {Both, Missing, FileRefused},
      {File, FDir + "/sub", "The file \"" + FDir + "/sub\" does not exist."},
      {None, FDir + "/", "No file name was given."},
      {None, "", "No file name was given."},
  };
  for (const Case& C : Cases) {
    TOpenDialog D(nullptr);
    D.SetOptions(C.Options);
    // A name that no answer uses, so a refused answer that leaked into FileName would show.
    D.SetFileName("start.csv");
    TDialogScript Script;
    Script.AnswerOpen(C.Answer);
    // In the refused cases the box and the second open request go unanswered; what that prints is
    // kept out of the test output.
    testing::internal::CaptureStderr();
    const bool Taken = D.Execute();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Taken, C.Refusal.empty()) << C.Answer;
    // Each script holds a single answer. A name that is taken needs one request; a refused one
    // needs three: the dialog, the refusal box and the dialog again, where the empty queue cancels
    // and "start.csv" stays.
    if (Taken) {
      EXPECT_EQ(D.FileName(), C.Answer);
      EXPECT_EQ(Script.Asked().size(), 1u);
    } else {
      // Refused with its message box, then asked again (and, unanswered, cancelled).
      EXPECT_EQ(D.FileName(), "start.csv");
      EXPECT_EQ(Describe(Script), (std::vector<std::string>{"open||start.csv|0",
                                                            "box|Open|" + C.Refusal + "|" +
                                                                IntToStr(MB_OK | MB_ICONWARNING),
                                                            "open||start.csv|0"}))
          << C.Answer;
    }
  }
}

TEST_F(Files, ARefusedNameIsAskedForAgain) {
  TOpenDialog D(nullptr);
  D.SetOptions(TOpenOptions{ofFileMustExist});
  D.SetTitle("Open data file");
  TDialogScript Script;
  Script.AnswerOpen(FDir + "/missing.csv");
  Script.AnswerMessageBox(mrOk);  // the refusal
  Script.AnswerOpen(FDir + "/a.csv");
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(D.FileName(), FDir + "/a.csv");
  ASSERT_EQ(Script.Asked().size(), 3u);
  // The refusal box carries the dialog's own title, in place of the "Open" used when none is set.
  EXPECT_EQ(Script.Asked()[1].Caption, "Open data file");
  EXPECT_EQ(Script.Unanswered(), 0);
}

TEST_F(Files, TypedNamesAreMadeAbsoluteAndGetTheDefaultExtension) {
  struct Case {
    std::string InitialDir, DefaultExt, Answer, FileName;
  };
  // With no initial folder a relative name is resolved against the current directory of the
  // process.
  const std::string Here = fs::current_path().string();
  // The default extension may be written with or without its dot and is added only where the file
  // name has none: "report.txt" stays, while the dot in "/tmp/my.dir/report" belongs to the folder
  // and "report" still gets ".csv". A trailing slash on the initial folder is not doubled.
  const Case Cases[] = {
      {FDir, "", "a.csv", FDir + "/a.csv"},
      {FDir + "/", "", "sub/x", FDir + "/sub/x"},
      {"", "", "-x.csv", Here + "/-x.csv"},
      {FDir, "csv", "report", FDir + "/report.csv"},
      {FDir, ".csv", "report", FDir + "/report.csv"},
      {FDir, "csv", "report.txt", FDir + "/report.txt"},
      {FDir, "csv", "/tmp/my.dir/report", "/tmp/my.dir/report.csv"},
      // The extension in the spelling of a file that is there, else in lower case: "c"
      // beside "c.txt" is that file, also where the default is written "TXT".
      {FDir, "TXT", "c", FDir + "/c.txt"},
      {FDir, "csv", "B", FDir + "/B.Csv"},
      {FDir, "CSV", "B", FDir + "/B.Csv"},
      {FDir, "TXT", "fresh", FDir + "/fresh.txt"},
  };
  for (const Case& C : Cases) {
    TOpenDialog D(nullptr);
    D.SetInitialDir(C.InitialDir);
    D.SetDefaultExt(C.DefaultExt);
    SCOPED_TRACE(C.Answer);
    TDialogScript Script;
    Script.AnswerOpen(C.Answer);
    EXPECT_TRUE(D.Execute()) << C.Answer;
    EXPECT_EQ(D.FileName(), C.FileName);
  }
}

TEST_F(Files, ACancelledDialogKeepsTheName) {
  TOpenDialog D(nullptr);
  D.SetFileName(FDir + "/a.csv");
  TDialogScript Script;
  Script.Cancel(dkOpenDialog);
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName(), FDir + "/a.csv");
  // The request carries the name the dialog starts with as its text, so a hook can see what would
  // be preselected.
  EXPECT_EQ(Describe(Script), std::vector<std::string>{"open||" + FDir + "/a.csv|0"});
}

TEST_F(Files, SaveAsksBeforeReplacingAFile) {
  struct Case {
    bool Prompt;
    std::string Answer;
    int Reply;  // to the question, when there is one
    bool Saved;
    size_t Asked;  // a "No" goes back to the dialog, which asks again
  };
  // With IDNO on an existing file the requests are save, question, save again; the last finds no
  // answer and cancels, giving false and 3. For a new file, or without the prompt, the queued IDNO
  // is never used.
  const Case Cases[] = {
      {true, FDir + "/a.csv", IDYES, true, 2},
      {true, FDir + "/a.csv", IDNO, false, 3},
      {true, FDir + "/new.csv", IDNO, true, 1},
      {false, FDir + "/a.csv", IDNO, true, 1},
  };
  for (const Case& C : Cases) {
    TSaveDialog D(nullptr);
    // The prompt is on by default, so it is taken out of the default options and the others are
    // left as they are.
    if (!C.Prompt) D.SetOptions(D.Options() - TOpenOptions{ofOverwritePrompt});
    TDialogScript Script;
    Script.AnswerSave(C.Answer);
    Script.AnswerMessageBox(C.Reply);
    EXPECT_EQ(D.Execute(), C.Saved) << C.Answer;
    // Stops the test on a wrong count, because the second request is read by index below.
    ASSERT_EQ(Script.Asked().size(), C.Asked);
    EXPECT_EQ(Script.Asked()[0].Kind, dkSaveDialog);
    if (C.Asked > 1) {
      EXPECT_EQ(Describe(Script.Asked()[1]), "box|Save As|\"" + C.Answer +
                                                 "\" already exists.\nDo you want to replace it?|" +
                                                 IntToStr(MB_YESNO | MB_ICONWARNING));
    }
  }
}

TEST_F(Files, TheToolkitDialogMatchesMasksInAnyLetterCase) {
  TOpenDialog D(nullptr);
  // Labels and masks alternate. "Text" does not mention its mask, so the widget appends it, while
  // "Data (*.CSV)" is left as it is.
  D.SetFilter("Data (*.CSV)|*.CSV|Text|*.TXT");
  D.SetFileName(FDir + "/a.csv");
  TFileDialogWidget W(D, false);
  // No initial folder is set, so the folder comes from the path in FileName.
  EXPECT_EQ(W.directory().absolutePath().toStdString(), FDir);
  EXPECT_EQ(W.nameFilters(), (QStringList{"Data (*.CSV)", "Text (*.TXT)"}));
  auto* Model = W.findChild<QFileSystemModel*>();
  ASSERT_NE(Model, nullptr);
  const QModelIndex Root = Model->index(QString::fromStdString(FDir));
  std::set<std::string> Shown;
  // The model reads the folder on a thread of its own.
  for (int I = 0; I < 500 && Model->rowCount(Root) < 3; ++I) {
    // The thread's results arrive as events, so the loop must process them. It gives up after 500
    // rounds, so a missing entry fails the comparison instead of hanging the test.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    usleep(2000);
  }
  for (int R = 0; R < Model->rowCount(Root); ++R)
    Shown.insert(Model->index(R, 0, Root).data().toString().toStdString());
  // The first filter is active: "*.CSV" lets through both spellings and hides c.txt, while folders
  // are shown whatever the mask.
  EXPECT_EQ(Shown, (std::set<std::string>{"B.Csv", "a.csv", "sub"}));
}

TEST_F(Files, TheToolkitDialogTakesOnlyWhatItsCheckTakes) {
  TOpenDialog D(nullptr);
  D.SetFileName(FDir + "/missing.csv");
  for (bool Take : {false, true}) {
    TFileDialogWidget W(D, false);
    std::vector<std::string> Checked;
    W.Check = [&](const QString& F) {
      Checked.push_back(F.toStdString());
      return Take;
    };
    W.open();
    // Accepting must put the full path to Check exactly once. When Check returns false the result
    // stays Rejected.
    W.accept();
    EXPECT_EQ(W.result(), Take ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(Checked, std::vector<std::string>{FDir + "/missing.csv"});
    W.close();
  }
}

namespace {

// A font unlike the default in every attribute, strike-out and colour included.
void MakeUnusual(TFont& F) {
  F.SetName("Serif");
  F.SetSize(14);
  F.SetStyle(TFontStyles{fsItalic, fsStrikeOut});
  F.SetColor(clMaroon);
}

}  // namespace

TEST(FontDialog, ExecuteAssignsTheChosenFontOnlyOnOk) {
  TFontDialog D(nullptr);
  D.Font()->SetName("Sans");
  int Changes = 0;
  // Set after the name above, so the count covers only what Execute does.
  D.Font()->SetOnChange([&](TObject*) { ++Changes; });
  TFont Chosen;
  MakeUnusual(Chosen);
  TDialogScript Script;
  Script.Cancel(dkFontDialog);
  Script.AnswerFont(Chosen);
  // Changing Chosen after it was queued must have no effect; the dialog still ends up with
  // clMaroon below.
  Chosen.SetColor(clRed);  // the script took its copy before
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(D.Font()->Name(), "Sans");
  EXPECT_TRUE(D.Execute());
  // Name, size, style and colour all change, yet the handler runs once, because the font is
  // assigned as a whole.
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(D.Font()->Name(), "Serif");
  EXPECT_EQ(D.Font()->Size(), 14);
  EXPECT_EQ(D.Font()->Style(), (TFontStyles{fsItalic, fsStrikeOut}));
  EXPECT_EQ(D.Font()->Color(), clMaroon);
  // The text is the dialog's font name when asked. Both say "Sans" because the first request was
  // cancelled and the second was made before its answer was assigned.
  EXPECT_EQ(Describe(Script), (std::vector<std::string>{"font|Font|Sans|0", "font|Font|Sans|0"}));
  // Without a hook and without a display nothing is shown and nothing changes.
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Changes, 1);
}

// The colour dialog asks the hook with the colour it starts with; a confirmed answer
// becomes Color, a cancelled one leaves it; without a hook and a display nothing shows.
TEST(ColorDialog, ExecuteTakesTheChosenColourOnlyOnOk) {
  TColorDialog D(nullptr);
  EXPECT_EQ(D.Color(), clBlack);
  // A system colour, which the request reports by name rather than as a number.
  D.SetColor(clBtnFace);
  TDialogScript Script;
  Script.Cancel(dkColorDialog);
  Script.AnswerColor(RGB(10, 20, 30));
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.Color(), clBtnFace);
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(D.Color(), RGB(10, 20, 30));
  EXPECT_EQ(Describe(Script),
            (std::vector<std::string>{"colour|Colour|clBtnFace|0", "colour|Colour|clBtnFace|0"}));
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.Color(), RGB(10, 20, 30));
  // The script is still alive during the third Execute and is asked, but its queue is empty, so
  // the call counts as unanswered and the colour stays.
  EXPECT_EQ(Script.Unanswered(), 1);
  EXPECT_NE(GetClass("TColorDialog"), nullptr) << "a form may hold one";
}

TEST(FontDialog, SetFontCopies) {
  TFontDialog D(nullptr);
  TFont F;
  MakeUnusual(F);
  D.SetFont(&F);
  EXPECT_TRUE(*D.Font() == F);
  // The dialog needs a font of its own: F is declared after D and so is destroyed first, which
  // would leave a stored pointer dangling.
  EXPECT_NE(D.Font(), &F);
  EXPECT_NE(GetClass("TFontDialog"), nullptr);
}

TEST(FontDialog, TheWidgetShowsAndStoresEveryAttribute) {
  // Qt needs its application object before a widget is built, and this test has no fixture to see
  // to that.
  Application->Initialize();
  // One widget serves every case, so Load has to overwrite whatever the previous font left in the
  // controls.
  TFontDialogWidget W;
  struct Case {
    const char* What;
    std::function<void(TFont&)> Make;
  };
  const Case Cases[] = {
      {"default", [](TFont&) {}},
      {"unusual", MakeUnusual},
      {"height without a whole size", [](TFont& F) { F.SetHeight(-13); }},
      {"all styles, system colour",
       [](TFont& F) {
         F.SetStyle(TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut});
         F.SetColor(clHighlightText);
       }},
      // Sizes the dialog's own boxes take are shown and kept: a large one, and one that
      // no box shows (a cell height, whose size is negative) is kept untouched.
      {"a large size", [](TFont& F) { F.SetSize(5000); }},
      {"a cell height", [](TFont& F) { F.SetHeight(20); }},
      {"a font and a colour without a name",
       [](TFont& F) {
         // Neither the family nor the colour has an entry to select in a list, and both must still
         // come back unchanged.
         F.SetName("No Such Family Here");
         F.SetColor(RGB(1, 2, 3));
       }},
  };
  for (const Case& C : Cases) {
    TFont In;
    C.Make(In);
    W.Load(In);
    TFont Out;  // starts as the default font
    // Out copies In and then has its name, colour and styles spoiled, so Store must write those
    // back. The height is already right and must not be disturbed when the size was not edited.
    Out.Assign(&In);
    Out.SetName("x");
    Out.SetColor(clLime);
    Out.SetStyle(TFontStyles{});
    W.Store(Out);
    EXPECT_TRUE(Out == In) << C.What;
    EXPECT_EQ(Out.Height(), In.Height()) << C.What;
  }
  TFont Large;
  Large.SetSize(12288);
  W.Load(Large);
  // A spin box clamps its value to its range, so 12288 comes back only if the maximum reaches that
  // far.
  EXPECT_EQ(W.Size->value(), 12288) << "the font's largest size";
  EXPECT_EQ(W.Size->minimum(), 0);
  // The family list's label is an accelerator, not a text with an ampersand in it.
  bool Labelled = false;
  // Qt turns the ampersand into a shortcut only for a label with a buddy, so the label must point
  // at the family list.
  for (QLabel* L : W.findChildren<QLabel*>())
    if (L->text() == "&Font:") Labelled = L->buddy() == W.Families;
  EXPECT_TRUE(Labelled);
  // What the user changes arrives.
  TFont In;
  // Loads a default font again, so nothing of Large remains and the edits below are the only
  // differences.
  W.Load(In);
  W.StrikeOut->setChecked(true);
  W.Bold->setChecked(true);
  // Unlike in the round trips above, the size is edited here, so Store has to replace the height
  // that Out copied from In.
  W.Size->setValue(20);
  // findText returns -1 for a missing entry, which would clear the selection, so the list must
  // contain "clRed" under that name.
  W.Color->setCurrentIndex(W.Color->findText("clRed"));
  TFont Out;
  Out.Assign(&In);
  W.Store(Out);
  EXPECT_EQ(Out.Style(), (TFontStyles{fsBold, fsStrikeOut}));
  EXPECT_EQ(Out.Size(), 20);
  EXPECT_EQ(Out.Color(), clRed);
  // The family was not touched, so storing the other changes must leave the name alone.
  EXPECT_EQ(Out.Name(), In.Name());
}
