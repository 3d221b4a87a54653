// The Rows page: row colours, the data-file settings and the open button, which starts
// the plain-text editor through the program-start hook.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "platform/core/Process.h"

namespace coltest {

using namespace orvik;

namespace {

// Records every program start; answers with Result.
struct TStarts {
  // The hook receives references, so the record keeps copies that can be read after the call has
  // returned.
  struct TStart {
    std::string Program;
    std::vector<std::string> Arguments;
    std::string Folder;
  };
  TStarts() {
    // The hook captures this object's address, so the recorder must stay in place until its
    // destructor puts the previous hook back.
    Previous =
        vcl::SetStartProgramHook([this](const std::string& P, const std::vector<std::string>& A,
                                        const std::string& F, std::string&) {
          Log.push_back({P, A, F});
          return Result;
        });
  }
  ~TStarts() { vcl::SetStartProgramHook(Previous); }
  std::vector<TStart> Log;
  // Read at each start and not when the hook is set, so a test can switch to failure after
  // creating the recorder.
  bool Result = true;
  vcl::TStartProgramHook Previous;
};

// A scratch folder with one data file in it.
struct TScratch {
  TScratch() {
    // mkdtemp writes the generated name over the six X's, so this has to be a writable array and
    // not a pointer to a literal.
    char Template[] = "/tmp/orvik_coleditor_XXXXXX";
    Folder = mkdtemp(Template);
    File = Folder + "/My data.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // test goes on.
    std::ofstream(File) << "1,2\r";
  }
  // rmdir removes only an empty folder, so the file has to go first.
  ~TScratch() {
    std::remove(File.c_str());
    rmdir(Folder.c_str());
  }
  std::string Folder, File;
};

}  // namespace

TEST_F(DialogTest, TheOpenButtonOpensAnExistingFileWithoutAskingAndEnablesApply) {
  TScratch S;
  // The grid is set up before Open, which is when the dialog takes over its settings.
  Grid->Columns()->SetLoadData(true);
  Grid->Columns()->SetDataFileName(S.File);
  Open();
  TStarts Starts;
  vcl::TDialogScript Script;
  D->FileOpenButtonClick(D->FileOpenButton);
  // The script was given no answers, and an empty record shows that no dialog came up.
  EXPECT_TRUE(Script.Asked().empty());
  ASSERT_EQ(Starts.Log.size(), 1u);
  ASSERT_FALSE(Starts.Log[0].Arguments.empty());
  EXPECT_EQ(Starts.Log[0].Arguments.back(), S.File);  // one argument, blanks and all
  EXPECT_EQ(Starts.Log[0].Folder, S.Folder);
  EXPECT_TRUE(D->ApplyButton->Enabled());
}

TEST_F(DialogTest, TheOpenButtonBrowsesWhenTheEditNamesNoFile) {
  TScratch S;
  Grid->Columns()->SetLoadData(true);
  // No name at all, a folder, and a missing file in an existing folder: none of them names an
  // existing file, so the button has to ask each time.
  for (const std::string& Typed : {std::string(), S.Folder + "/", S.Folder + "/missing"}) {
    SCOPED_TRACE(Typed);
    Grid->Columns()->SetDataFileName(Typed);
    Open();
    // A fresh recorder and script in each pass keep the counts at one; both are gone before the
    // next pass begins.
    TStarts Starts;
    vcl::TDialogScript Script;
    Script.AnswerOpen(S.File);
    D->FileOpenButtonClick(D->FileOpenButton);
    ASSERT_EQ(Script.Asked().size(), 1u);
    EXPECT_EQ(Script.Asked()[0].Kind, vcl::dkOpenDialog);
    EXPECT_EQ(Script.Asked()[0].Caption, "Select TOrvikGrid data file");
    EXPECT_EQ(Script.Asked()[0].Text, Typed);  // the dialog starts on the edit's text
    // The chosen name reaches the edit and the dialog's columns within the click, without the
    // edit's exit handler being called.
    EXPECT_EQ(D->FileNameEdit->Text(), S.File);
    EXPECT_EQ(D->Columns()->DataFileName(), S.File);
    ASSERT_EQ(Starts.Log.size(), 1u);
    EXPECT_EQ(Starts.Log[0].Arguments.back(), S.File);
  }
}

TEST_F(DialogTest, ACancelledBrowseChangesNothing) {
  // No file name is set, so the click has to browse and the cancelled answer is really used.
  Grid->Columns()->SetLoadData(true);
  Open();
  TStarts Starts;
  vcl::TDialogScript Script;
  Script.Cancel(vcl::dkOpenDialog);
  D->FileOpenButtonClick(D->FileOpenButton);
  EXPECT_TRUE(Starts.Log.empty());
  EXPECT_EQ(D->FileNameEdit->Text(), "");
  EXPECT_FALSE(D->ApplyButton->Enabled());
}

TEST_F(DialogTest, AnEditorThatCannotStartIsReportedAndTheChosenNameStays) {
  TScratch S;
  Grid->Columns()->SetLoadData(true);
  Open();
  TStarts Starts;
  Starts.Result = false;
  vcl::TDialogScript Script;
  Script.AnswerOpen(S.File);
  Script.AnswerMessageBox(vcl::mrOk);
  D->FileOpenButtonClick(D->FileOpenButton);
  // First the browse, then the message box. The name was stored before the start failed and is not
  // taken back.
  ASSERT_EQ(Script.Asked().size(), 2u);
  EXPECT_EQ(Script.Asked()[1].Text, "Unable to open the desired file with Notepad.");
  EXPECT_EQ(D->Columns()->DataFileName(), S.File);
}

TEST_F(DialogTest, ALongRelativeNameReachesTheEditorWholeAndAbsolute) {
  // Longer than 255 characters, with blanks, relative to the current folder.
  const std::string Dir = "orvik " + std::string(200, 'd');
  // The folder name has 206 characters and the file name 113, each within the usual limit of 255
  // for one path component, while the whole path has 320.
  const std::string Name = Dir + "/" + std::string(100, 'x') + " and more.txt";
  mkdir(Dir.c_str(), 0700);
  std::ofstream(Name) << "a\r";
  Grid->Columns()->SetDataFileName(Name);
  Grid->Columns()->SetLoadData(true);
  Open();
  TStarts Starts;
  D->FileOpenButtonClick(D->FileOpenButton);
  // The scratch files are removed before the checks, because a failing ASSERT leaves the test at
  // once and would strand them in the current folder. The start is only recorded, so nothing needs
  // the file any more.
  std::remove(Name.c_str());
  rmdir(Dir.c_str());
  ASSERT_EQ(Starts.Log.size(), 1u);
  EXPECT_EQ(Starts.Log[0].Arguments.back(), vcl::AbsolutePath(Name));
  EXPECT_EQ(Starts.Log[0].Folder, vcl::AbsolutePath(Dir));
}

TEST_F(DialogTest, TheOpenDialogTakesTextFilesAndAddsTheirExtension) {
  Open();
  EXPECT_EQ(D->FileOpenDialog->Filter(), "Text files|*.TXT|All files|*.*");
  // The filter index counts from 1, so this selects the text files.
  EXPECT_EQ(D->FileOpenDialog->FilterIndex(), 1);
  EXPECT_EQ(D->FileOpenDialog->DefaultExt(), "TXT");
  // The folder has to exist but the file need not, so the name of a new file can be entered.
  EXPECT_TRUE(D->FileOpenDialog->Options().Contains(vcl::ofPathMustExist));
  EXPECT_FALSE(D->FileOpenDialog->Options().Contains(vcl::ofFileMustExist));
}

TEST_F(DialogTest, RowColoursAndReadingOptionsGoIntoTheCopy) {
  Open();
  TColumns* C = D->Columns();
  // Setting the check box runs its handler by itself. Setting a combo's item index does not, so
  // the combos' change handlers are called by hand below.
  D->OddRowColorCheckBox->SetChecked(true);
  EXPECT_TRUE(C->UseOddRowColor());
  EXPECT_TRUE(D->OddRowColorCombo->Enabled());
  EXPECT_EQ(C->OddRowColor(), vcl::clWindow);  // written only when a colour is picked
  D->OddRowColorCombo->SetItemIndex(D->OddRowColorCombo->Items()->IndexOf("clRed"));
  D->OddRowColorComboChange(D->OddRowColorCombo);
  EXPECT_EQ(C->OddRowColor(), vcl::clRed);
  D->OddRowColorCheckBox->SetChecked(false);
  EXPECT_FALSE(C->UseOddRowColor());
  // Unticking turns the colour off but keeps the one picked.
  EXPECT_EQ(C->OddRowColor(), vcl::clRed);
  D->EvenRowColorCheckBox->SetChecked(true);
  D->EvenRowColorCombo->SetItemIndex(D->EvenRowColorCombo->Items()->IndexOf("clLime"));
  D->EvenRowColorComboChange(D->EvenRowColorCombo);
  EXPECT_EQ(C->EvenRowColor(), vcl::clLime);

  D->LoadCellsCheckBox->SetChecked(true);
  EXPECT_TRUE(C->LoadData());
  EXPECT_TRUE(D->AddRowsCheckBox->Enabled());
  D->StripLeadingCheckBox->SetChecked(false);
  D->StripTrailingCheckBox->SetChecked(false);
  D->AddRowsCheckBox->SetChecked(false);
  EXPECT_FALSE(C->StripLeading());
  EXPECT_FALSE(C->StripTrailing());
  EXPECT_FALSE(C->AddRows());
  D->FileNameEdit->SetText("nowhere.txt");
  D->FileNameEditExit(D->FileNameEdit);
  EXPECT_EQ(C->DataFileName(), "nowhere.txt");  // checked only on Apply and OK
}

TEST_F(DialogTest, ApplyWritesThePendingRowHeightsAndKeepsTheRowShown) {
  AddGridColumn("a");
  Open();
  D->Tabs->SetPageIndex(2);
  D->RowNumberCombo->SetItemIndex(3);
  D->RowNumberComboChange(D->RowNumberCombo);
  D->HeightEdit->SetText("41");
  D->HeightEditExit(D->HeightEdit);
  // Leaving the edit only keeps the height pending; the grid has its old height until Apply.
  EXPECT_NE(Grid->RowHeights(3), 41);
  D->ApplyButtonClick(D->ApplyButton);
  EXPECT_EQ(Grid->RowHeights(3), 41);
  EXPECT_EQ(D->RowNumberCombo->ItemIndex(), 3);
  EXPECT_FALSE(D->ApplyButton->Enabled());
  // The whole Apply counts as a single modification for the designer.
  EXPECT_EQ(Designer.Modifications, 1);
}

}  // namespace coltest
