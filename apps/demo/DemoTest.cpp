// The demo's main form as the program reads it from its embedded files: the parts the
// form file makes, the handlers it binds by name, what the grid paints, the row commands,
// opening data files (and failing to), and the status line. Runs headless; the file
// dialogs and message boxes are answered by a script there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "apps/demo/DemoFiles.h"
#include "apps/demo/MainForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/core/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/streaming/TypInfo.h"

using orvik_demo::TMainForm;
namespace fs = std::filesystem;

namespace {

// The whole text has to be one number, with blanks allowed only around it: " -12 " counts, while
// "-3x" and "- 3" do not. "-0" is not negative because -0.0 < 0 is false, and the minus in "1e-3"
// belongs to the exponent.
TEST(DemoNegativeNumber, Table) {
  struct TCase {
    const char* Text;
    bool Negative;
  };
  const TCase Cases[] = {
      {"-3.2", true}, {" -12 ", true}, {"\t-0.5", true}, {"-1e3", true},  {"-0", false},
      {"0", false},   {"2.1", false},  {"-", false},     {"-3x", false},  {"x-3", false},
      {"", false},    {"  ", false},   {"- 3", false},   {"1e-3", false}, {"--3", false},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(orvik_demo::IsNegativeNumber(C.Text), C.Negative) << '"' << C.Text << '"';
}

// Gives each test a freshly loaded form, with TMPDIR pointing to a folder named after the process
// id, so that what the demo unpacks lands where a test can look. Grid only borrows from Form: a
// test that replaces Form has to fetch Grid again.
class DemoForm : public ::testing::Test {
protected:
  void SetUp() override {
    // A folder of our own for the demo's temporary folder, to see that it goes again.
    Tmp = fs::temp_directory_path() / ("orvik-demo-test-" + std::to_string(::getpid()));
    fs::create_directories(Tmp);
    // The value is copied at once because the setenv below may invalidate the pointer from getenv.
    // HadTmp tells an unset variable from one set to an empty text, so TearDown can restore
    // either.
    const char* Old = std::getenv("TMPDIR");
    OldTmp = Old ? Old : "";
    HadTmp = Old != nullptr;
    ::setenv("TMPDIR", Tmp.c_str(), 1);
    // Taken before the form is loaded, since loading switches the current folder for a while and a
    // test checks that it came back.
    Before = fs::current_path();
    Form = std::make_unique<TMainForm>(nullptr);
    orvik_demo::LoadDemoForm(Form.get());
    Grid = Form->Grid();
  }
  void TearDown() override {
    // The form goes first, while its folder and TMPDIR are still in place; only then is the
    // environment put back and the folder removed.
    Form.reset();
    if (HadTmp) ::setenv("TMPDIR", OldTmp.c_str(), 1);
    else ::unsetenv("TMPDIR");
    fs::remove_all(Tmp);
  }
  // Pixels of the grid's cell (ACol, ARow) in Image for which Test holds.
  template <class F>
  int CountIn(const vcl::TBitmap& Image, int ACol, int ARow, F Test) const {
    // Right and Bottom are treated as exclusive, so neighbouring cells share no pixel.
    vcl::TRect R = Grid->CellRect(ACol, ARow);
    int N = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x)
        if (Test(Image.Pixel(x, y))) ++N;
    return N;
  }
  fs::path Tmp, Before;
  std::string OldTmp;
  bool HadTmp = false;
  std::unique_ptr<TMainForm> Form;
  orvik::TOrvikGrid* Grid = nullptr;
};

// rfind with position 0 can match only at the start of the name, so a result of 0 would mean a
// leftover folder with the demo's prefix. Entries with other names are tolerated.
TEST_F(DemoForm, ReadingLeavesNoFolderBehindAndKeepsTheCurrentOne) {
  EXPECT_EQ(fs::current_path(), Before);
  // (Qt may keep a runtime folder of its own there.)
  for (const auto& Entry : fs::directory_iterator(Tmp))
    EXPECT_NE(Entry.path().filename().string().rfind("orvik-demo-", 0), 0u) << Entry.path();
}

TEST_F(DemoForm, TheFormMakesItsPartsAndTheGridLoadsTheDataFile) {
  ASSERT_NE(Grid, nullptr);
  ASSERT_NE(Form->StatusBar(), nullptr);
  EXPECT_EQ(Form->Menu(), Form->MainMenu());
  EXPECT_EQ(Form->Caption(), "OrvikGrid demo");
  EXPECT_EQ(Grid->Columns()->Count(), 8);
  EXPECT_EQ(Grid->ColCount(), 8);
  EXPECT_EQ(Grid->FixedRows(), 1);
  // Forty lines: AddRows grew the two rows of the form to one title row and forty rows.
  EXPECT_EQ(Grid->RowCount(), 41);
  EXPECT_EQ(Grid->Cells(0, 1), "Sweden");
  EXPECT_EQ(Grid->Cells(1, 1), "Stockholm");
  EXPECT_EQ(Grid->Cells(2, 1), "Spread over fourteen islands, joined by some fifty bridges");
  EXPECT_EQ(Grid->Cells(4, 1), "-3.2");
  EXPECT_EQ(Grid->Cells(1, 40), "Graz");
  // Starts at 1 to skip the title row. Each body row needs a picture in column 0 and a check state
  // of its own in columns 5 to 7, including the rows that were added while loading.
  for (int r = 1; r < Grid->RowCount(); ++r) {
    EXPECT_NE(dynamic_cast<vcl::TPicture*>(Grid->Objects(0, r)), nullptr) << "row " << r;
    for (int c = 5; c <= 7; ++c) {
      auto* State = dynamic_cast<orvik::TOrvikCheckBoxState*>(Grid->Objects(c, r));
      ASSERT_NE(State, nullptr) << c << ", " << r;
      // "Visited" starts checked, the other two unchecked.
      EXPECT_EQ(State->Checked, c == 6) << c << ", " << r;
    }
  }
  // One style for each of the columns 5, 6 and 7, hence the index c - 5 below.
  const orvik::TCheckBoxStyle Styles[] = {orvik::cbsStandard, orvik::cbsCheckMark, orvik::cbsPlain};
  for (int c = 5; c <= 7; ++c) EXPECT_EQ(Grid->Columns()->Items(c)->CheckBoxStyle(), Styles[c - 5]);
  EXPECT_EQ(Grid->Columns()->Items(1)->ColumnClipStyle(), orvik::csEllipsis);
  EXPECT_EQ(Grid->Columns()->Items(2)->ColumnClipStyle(), orvik::csWordWrap);
  EXPECT_EQ(Grid->Columns()->Items(0)->Lines()->Count(), 3);
}

TEST_F(DemoForm, EventsAndMenuCommandsAreBoundByName) {
  // The handlers are compared by published name. One that RegisterMainForm leaves out, or that the
  // form file binds to another method, would not give the name expected here.
  EXPECT_EQ(vcl::MethodName(Grid->OnGetCellCanvasInfo()), "GridGetCellCanvasInfo");
  EXPECT_EQ(vcl::MethodName(Grid->OnCheckBoxClick()), "GridCheckBoxClick");
  const std::vector<std::pair<std::string, std::string>> Items = {
      {"OpenItem", "OpenItemClick"},           {"SaveItem", "SaveItemClick"},
      {"ExitItem", "ExitItemClick"},           {"InsertRowItem", "InsertRowItemClick"},
      {"DeleteRowItem", "DeleteRowItemClick"},
  };
  for (const auto& [Name, Method] : Items) {
    auto* Item = dynamic_cast<vcl::TMenuItem*>(Form->FindComponent(Name));
    ASSERT_NE(Item, nullptr) << Name;
    EXPECT_EQ(vcl::MethodName(Item->OnClick()), Method) << Name;
  }
}

TEST_F(DemoForm, CheckBoxClickReportsInTheStatusLine) {
  std::vector<std::string> Reported;
  Form->OnStatus = [&](const std::string& Text) { Reported.push_back(Text); };
  // The event is called directly instead of through a click, so only the bound handler runs. It
  // takes "Active" and "Visited" from the titles of columns 5 and 6.
  Grid->OnCheckBoxClick()(Grid, 5, 3, true);
  Grid->OnCheckBoxClick()(Grid, 6, 12, false);
  EXPECT_EQ(Form->StatusBar()->SimpleText(), "Row 12, Visited: unchecked");
  EXPECT_EQ(Reported,
            (std::vector<std::string>{"Row 3, Active: checked", "Row 12, Visited: unchecked"}));
}

TEST_F(DemoForm, NegativeNumbersAreRedPicturesAndRowColoursShow) {
  vcl::TBitmap Image;
  Grid->PaintTo(&Image);
  // A TColor holds red in its lowest byte, then green, then blue. Limits instead of one exact
  // value let slightly blended glyph pixels count as red. The flag's 0x00CCFE is red 254, green
  // 204, blue 0, so its green keeps it out.
  auto Red = [](vcl::TColor C) {
    int R = C & 0xFF, G = (C >> 8) & 0xFF, B = (C >> 16) & 0xFF;
    return R >= 180 && G <= 80 && B <= 80;
  };
  // Columns 3 and 4 are each checked with one negative and one positive value, so a red that came
  // from the column instead of the number would be noticed.
  EXPECT_GT(CountIn(Image, 4, 1, Red), 0) << "-3.2";
  EXPECT_GT(CountIn(Image, 3, 4, Red), 0) << "-0.6";
  EXPECT_EQ(CountIn(Image, 3, 1, Red), 0) << "2.1";
  EXPECT_EQ(CountIn(Image, 4, 4, Red), 0) << "1.5";
  // The Swedish flag's yellow, drawn at its own size.
  EXPECT_GT(CountIn(Image, 0, 2, [](vcl::TColor C) { return C == 0x00CCFE; }), 0);
  // Odd rows cream, even rows pale blue (row 1 holds the focused cell; look at 3 and 4).
  vcl::TRect Odd = Grid->CellRect(1, 3), Even = Grid->CellRect(1, 4);
  // With blue in the high byte, 0xF0FBFF is red 255, green 251, blue 240, a cream; 0xFFF4E8 below
  // is red 232, green 244, blue 255, a pale blue.
  EXPECT_EQ(Image.Pixel(Odd.Left + 2, Odd.Top + 2), vcl::TColor(0xF0FBFF));
  EXPECT_EQ(Image.Pixel(Even.Left + 2, Even.Top + 2), vcl::TColor(0xFFF4E8));
}

TEST_F(DemoForm, RowCommandsInsertAndDeleteAtTheCurrentRow) {
  // The new row takes the number of the current one: Oslo moves from row 3 to row 4, and deleting
  // row 3 brings it back.
  Grid->SetRow(3);
  Form->InsertRowItemClick(nullptr);
  EXPECT_EQ(Grid->RowCount(), 42);
  EXPECT_EQ(Grid->Cells(1, 3), "");
  EXPECT_EQ(Grid->Cells(1, 4), "Oslo");
  // An inserted row must get check states too, or its check box columns would have nothing to show
  // or switch.
  EXPECT_NE(dynamic_cast<orvik::TOrvikCheckBoxState*>(Grid->Objects(5, 3)), nullptr);
  EXPECT_EQ(Form->StatusBar()->SimpleText(), "Inserted row 3");
  // Set again so that the deletion does not depend on which row the insertion left current.
  Grid->SetRow(3);
  Form->DeleteRowItemClick(nullptr);
  EXPECT_EQ(Grid->RowCount(), 41);
  EXPECT_EQ(Grid->Cells(1, 3), "Oslo");
  EXPECT_EQ(Form->StatusBar()->SimpleText(), "Deleted row 3");
  // Deleting again and again stops at one body row.
  for (int i = 0; i < 45; ++i) {
    // Forty body rows are left, so 39 rounds delete down to a row count of 2 and the last 6 of the
    // 45 only report that the row stays.
    Grid->SetRow(Grid->RowCount() - 1);
    Form->DeleteRowItemClick(nullptr);
  }
  EXPECT_EQ(Grid->RowCount(), 2);
  EXPECT_EQ(Form->StatusBar()->SimpleText(), "The last row stays");
}

// Everything a failed load must leave as it was.
struct TGridState {
  int RowCount = 0;
  std::vector<std::string> Texts;
  // Compared by address: a failed load that swapped a picture or a check state for an equal new
  // object would still count as a change.
  std::vector<vcl::TObject*> Objects;
  std::vector<int> Checked;  // -1: no check box
  std::string DataFileName;
  // Copies texts, names and check values out of the grid, so later changes to the grid do not
  // reach the snapshot.
  static TGridState Of(orvik::TOrvikGrid* Grid) {
    TGridState S;
    S.RowCount = Grid->RowCount();
    S.DataFileName = Grid->Columns()->DataFileName();
    for (int r = 0; r < Grid->RowCount(); ++r)
      for (int c = 0; c < Grid->ColCount(); ++c) {
        S.Texts.push_back(Grid->Cells(c, r));
        S.Objects.push_back(Grid->Objects(c, r));
        auto* Box = dynamic_cast<orvik::TOrvikCheckBoxState*>(Grid->Objects(c, r));
        // The check value is kept besides the pointer because a state changed in place keeps its
        // address.
        S.Checked.push_back(Box ? Box->Checked : -1);
      }
    return S;
  }
  bool operator==(const TGridState&) const = default;
};

void WriteFile(const fs::path& Path, const std::string& Bytes) {
  // Binary mode passes the bytes on as given, which matters to the tests that depend on CR and LF.
  // The stream is closed when the function returns, so a load that follows sees the whole file.
  std::ofstream Out(Path, std::ios::binary);
  Out << Bytes;
}

// Both ends are included: Lines(1, 2) gives "Place 1,City 1" and "Place 2,City 2", each followed
// by Tail. The numbers let a test tell which line ended up in which row.
std::string Lines(int From, int To, const std::string& Tail = "\r") {
  std::string S;
  for (int i = From; i <= To; ++i)
    S += "Place " + std::to_string(i) + ",City " + std::to_string(i) + Tail;
  return S;
}

TEST_F(DemoForm, EditingIsOnExceptOnCheckBoxes) {
  EXPECT_TRUE(Grid->Options().Contains(vcl::goEditing));
  Grid->SetCol(1);
  Grid->SetRow(2);
  Grid->SetEditorMode(true);
  EXPECT_TRUE(Grid->EditorMode());
  Grid->SetEditorMode(false);
  for (int c = 5; c <= 7; ++c) {
    Grid->SetCol(c);
    // A check box column has to refuse the editor, so the request leaves the mode off and the cell
    // keeps its single blank.
    Grid->SetEditorMode(true);
    EXPECT_FALSE(Grid->EditorMode()) << c;
    EXPECT_EQ(Grid->Cells(c, 2), " ") << c;
  }
}

TEST_F(DemoForm, AFailedOpenKeepsTheGridAndTheFileName) {
  // Some visible change first, so that "as it was" is not just the form's state.
  Grid->SetChecked(5, 3, true);
  Grid->SetCells(1, 2, "Edited");
  WriteFile(Tmp / "broken.png", "not a picture");
  WriteFile(Tmp / "notes.xyz", "a file of no picture kind");
  // A file name in braces is how the data refers to a picture. The full path makes the reference
  // independent of the folder that is current during the load.
  const std::string Broken = "{" + (Tmp / "broken.png").string() + "}";
  struct TCase {
    const char* Name;
    std::string Contents;  // empty: the file is not written
  };
  const TCase Cases[] = {
      {"picture that cannot be decoded, after the grid grew",
       Lines(1, 55) + Broken + "X\r" + Lines(57, 60)},
      {"picture that cannot be decoded, in the first line", Broken + "X,Y\r" + Lines(2, 3)},
      {"picture of an unknown kind", Lines(1, 2) + "{" + (Tmp / "notes.xyz").string() + "}\r"},
      {"missing file", ""},
  };
  int N = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each case gets a file name of its own, so the missing file cannot be one that an earlier
    // case wrote.
    const fs::path File = Tmp / ("bad" + std::to_string(N++) + ".csv");
    if (!C.Contents.empty()) WriteFile(File, C.Contents);
    // Taken anew in each round, after the earlier failures. It hides the fixture's Before, which
    // is a path.
    const TGridState Before = TGridState::Of(Grid);
    // A new script for each case, so that Asked() counts only the dialogs of this load.
    vcl::TDialogScript Script;
    Script.AnswerMessageBox(vcl::IDOK);
    Form->LoadDataFile(File.string());
    EXPECT_TRUE(TGridState::Of(Grid) == Before);
    // LoadDataFile sets the new name before it reads and restores this one when the load throws.
    EXPECT_EQ(Grid->Columns()->DataFileName(), "data/demo.csv");
    EXPECT_EQ(Form->StatusText(), "Could not load " + File.string());
    ASSERT_EQ(Script.Asked().size(), 1u) << "the error is shown";
    EXPECT_EQ(Script.Asked()[0].Kind, vcl::dkMessageBox);
    Grid->CheckStore();
  }
  // The comparison above looks only at addresses. The cast reads the object itself, so the picture
  // must still be alive and not merely have its old address in the cell.
  EXPECT_NE(dynamic_cast<vcl::TPicture*>(Grid->Objects(0, 2)), nullptr);
  EXPECT_EQ(Grid->Cells(1, 2), "Edited");
  EXPECT_TRUE(Grid->GetChecked(5, 3));
}

TEST_F(DemoForm, OpenFromTheMenuLoadsOrKeepsTheGrid) {
  const fs::path Good = Tmp / "good.csv", Bad = Tmp / "bad.csv";
  WriteFile(Good, Lines(1, 3));
  WriteFile(Tmp / "broken.png", "not a picture");
  WriteFile(Bad, "{" + (Tmp / "broken.png").string() + "}X\r");
  // One script serves both opens. The first uses up a file answer and a message box answer, the
  // second a file answer alone, and Pending() at the end shows that none was left over.
  vcl::TDialogScript Script;
  Script.AnswerOpen(Bad.string());
  Script.AnswerMessageBox(vcl::IDOK);
  const TGridState Before = TGridState::Of(Grid);
  Form->OpenItemClick(nullptr);
  EXPECT_TRUE(TGridState::Of(Grid) == Before);
  EXPECT_EQ(Form->StatusText(), "Could not load " + Bad.string());

  Script.AnswerOpen(Good.string());
  Form->OpenItemClick(nullptr);
  EXPECT_EQ(Form->StatusText(), "Loaded " + Good.string() + " (3 lines)");
  EXPECT_EQ(Grid->Columns()->DataFileName(), Good.string());
  EXPECT_EQ(Grid->Cells(0, 3), "Place 3");
  // The file has three lines but the grid keeps forty body rows, so the rows from 4 on must be
  // emptied instead of keeping their old texts.
  EXPECT_EQ(Grid->Cells(0, 4), "");
  EXPECT_EQ(Grid->Objects(0, 1), nullptr) << "the old pictures are gone";
  EXPECT_EQ(Grid->RowCount(), 41) << "a load never lowers the row count";
  EXPECT_EQ(Script.Pending(), 0u);
}

// Text typed into the in-place editor and not yet stored when a command runs: the command
// stores it first, in the cell it was typed in.
TEST_F(DemoForm, TypedTextIsStoredBeforeAFileOrRowCommand) {
  const fs::path Good = Tmp / "good.csv", Bad = Tmp / "bad.csv", Saved = Tmp / "saved.csv";
  WriteFile(Good, Lines(1, 3));
  WriteFile(Tmp / "broken.png", "not a picture");
  WriteFile(Bad, "{" + (Tmp / "broken.png").string() + "}X\r");
  // Read from the form that SetUp loaded. Each case loads the same form again, so this is the text
  // that moves up into row 2 when row 2 is deleted.
  const std::string Row3City = Grid->Cells(1, 3);
  struct TCase {
    const char* Name;
    std::function<void(vcl::TDialogScript&)> Run;
    std::function<void()> Check;
  };
  // The lambdas hold Form and Grid by reference to the fixture, so they work on the form that the
  // loop makes for their case, not on the one from SetUp.
  const TCase Cases[] = {
      {"save",
       [&](vcl::TDialogScript& S) {
         S.AnswerSave(Saved.string());
         Form->SaveItemClick(nullptr);
       },
       [&] {
         std::ifstream In(Saved, std::ios::binary);
         const std::string Bytes((std::istreambuf_iterator<char>(In)), {});
         // The second line is row 2; its second field is column 1.
         const size_t Line2 = Bytes.find('\r') + 1;
         // Skips to just after the first comma of the second line. The four bytes taken there are
         // the quoted Z and the comma that ends the field.
         const size_t Field1 = Bytes.find(',', Line2) + 1;
         EXPECT_EQ(Bytes.substr(Field1, 4), "\"Z\",");
       }},
      {"insert row", [&](vcl::TDialogScript&) { Form->InsertRowItemClick(nullptr); },
       [&] {
         // The text was typed in row 2 and must be stored before the insertion. Stored afterwards,
         // it would land in the new empty row instead of moving to row 3.
         EXPECT_EQ(Grid->Cells(1, 2), "");
         EXPECT_EQ(Grid->Cells(1, 3), "Z") << "moved down with its row";
       }},
      {"delete row", [&](vcl::TDialogScript&) { Form->DeleteRowItemClick(nullptr); },
       [&] { EXPECT_EQ(Grid->Cells(1, 2), Row3City) << "gone with its row"; }},
      {"open", [&](vcl::TDialogScript&) { Form->LoadDataFile(Good.string()); },
       [&] { EXPECT_EQ(Grid->Cells(1, 2), "City 2"); }},
      {"failed open",
       [&](vcl::TDialogScript& S) {
         S.AnswerMessageBox(vcl::IDOK);
         Form->LoadDataFile(Bad.string());
       },
       [&] { EXPECT_EQ(Grid->Cells(1, 2), "Z"); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new form for each case, because the commands change the grid. Grid pointed into the old
    // form, so it is fetched again below.
    Form.reset();
    Form = std::make_unique<TMainForm>(nullptr);
    orvik_demo::LoadDemoForm(Form.get());
    Grid = Form->Grid();
    Grid->SetCol(1);
    Grid->SetRow(2);
    char32_t Typed = U'Z';  // starts the editor with this text
    Grid->KeyPress(Typed);
    ASSERT_TRUE(Grid->EditorMode());
    // Makes sure that the text is still only in the editor. If each key were stored at once, the
    // cases would prove nothing about the commands.
    ASSERT_NE(Grid->Cells(1, 2), "Z") << "not stored yet";
    vcl::TDialogScript Script;
    C.Run(Script);
    EXPECT_FALSE(Grid->EditorMode());
    C.Check();
    // Nothing is stored later: moving on leaves every cell as the command left it.
    const TGridState After = TGridState::Of(Grid);
    // Leaving the row is a moment at which a pending edit would be stored, so a leftover Z would
    // show up as a difference here.
    Grid->SetRow(5);
    EXPECT_TRUE(TGridState::Of(Grid) == After);
  }
}

TEST_F(DemoForm, AFailedSaveKeepsTheFileName) {
  vcl::TDialogScript Script;
  // The folder is not created, so the file cannot be opened for writing and the save fails after
  // the dialog was answered.
  const std::string Target = (Tmp / "no-such-folder" / "out.csv").string();
  Script.AnswerSave(Target);
  Script.AnswerMessageBox(vcl::IDOK);
  Form->SaveItemClick(nullptr);
  EXPECT_EQ(Form->StatusText(), "Could not save " + Target);
  // SaveItemClick has already switched to the new name when the write fails, and has to switch
  // back.
  EXPECT_EQ(Grid->Columns()->DataFileName(), "data/demo.csv");
  EXPECT_EQ(Script.Pending(), 0u);
}

TEST_F(DemoForm, TheStatusLineCountsTheLinesRead) {
  struct TCase {
    const char* Name;
    std::string Contents;
    bool AddRows;
    const char* Reported;
    int RowCount;
  };
  // CR, LF and CR LF each end one line, so "\r\r\n\n" is three empty lines. The row count is the
  // larger of 41 and the lines plus the title row: 45 lines give 46. Without AddRows the grid
  // stays at 41 and only the forty lines that found a row are counted.
  const TCase Cases[] = {
      {"CR LF ends", Lines(1, 3, "\r\n"), true, "(3 lines)", 41},
      {"no end after the last line", Lines(1, 2) + "Place 3", true, "(3 lines)", 41},
      {"LF ends", Lines(1, 2, "\n"), true, "(2 lines)", 41},
      {"one line", "Solo", true, "(1 line)", 41},
      {"empty lines count", "\r\r\n\n", true, "(3 lines)", 41},
      {"empty file", "", true, "(0 lines)", 41},
      {"more lines than rows", Lines(1, 45), true, "(45 lines)", 46},
      {"more lines than rows without AddRows", Lines(1, 45), false, "(40 lines)", 41},
  };
  int N = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A fresh row count of forty body rows for every case.
    if (Grid->RowCount() > 41) Grid->SetRowCount(41);
    // Set for each case, since the setting stays with the grid from one case to the next.
    Grid->Columns()->SetAddRows(C.AddRows);
    const fs::path File = Tmp / ("lines" + std::to_string(N++) + ".csv");
    WriteFile(File, C.Contents);
    Form->LoadDataFile(File.string());
    EXPECT_EQ(Form->StatusText(), "Loaded " + File.string() + " " + C.Reported);
    EXPECT_EQ(Grid->RowCount(), C.RowCount);
  }
}

TEST_F(DemoForm, AStatusTextThatDoesNotFitIsElided) {
  std::vector<std::string> Reported;
  Form->OnStatus = [&](const std::string& Text) { Reported.push_back(Text); };
  vcl::TStatusBar* Bar = Form->StatusBar();
  vcl::TCanvas Measure;
  Measure.SetFont(Bar->Font());
  // The same room that ShowStatus leaves for the text: 3 pixels are taken off on either side.
  const int Room = Bar->ClientWidth() - 6;
  ASSERT_GT(Room, 100);
  // Made more than twice as wide as the room, so that the text still does not fit after the first
  // widening below.
  std::string Long = "Could not load ";
  while (Measure.TextWidth(Long) <= 2 * Room) Long += "/a-folder-with-a-long-name";
  Form->SetStatus(Long);
  const std::string Mark = "\u2026";
  const std::string Shown = Bar->SimpleText();
  ASSERT_GT(Shown.size(), Mark.size());
  EXPECT_EQ(Shown.substr(Shown.size() - Mark.size()), Mark);
  EXPECT_EQ(Long.rfind(Shown.substr(0, Shown.size() - Mark.size()), 0), 0u) << Shown;
  EXPECT_LE(Measure.TextWidth(Shown), Room);
  EXPECT_EQ(Form->StatusText(), Long);
  EXPECT_EQ(Reported, std::vector<std::string>{Long}) << "scripts get the whole text";

  // A wider window shows more of it, and all of it once it fits.
  Form->SetClientWidth(Form->ClientWidth() + Room / 2);
  // The window grew by half the room, which gives about one and a half times the old room: more
  // text shows, but not yet all of it.
  EXPECT_GT(Bar->SimpleText().size(), Shown.size());
  // Now the room is about five and a half times the first one, enough for the whole text. Showing
  // it again works only because the form keeps the full text apart from the shortened one.
  Form->SetClientWidth(Form->ClientWidth() + 4 * Room);
  EXPECT_EQ(Bar->SimpleText(), Long);

  Form->SetStatus("Short");
  EXPECT_EQ(Bar->SimpleText(), "Short");
}

TEST(DemoElideText, CutsWholeCharactersAndKeepsTheLongestStartThatFits) {
  // This test has no form, so it initialises the application itself before it uses fonts.
  vcl::Application->Initialize();
  vcl::TCanvas Canvas;
  Canvas.Font()->SetName("DejaVu Sans");
  Canvas.Font()->SetSize(8);
  const std::string Mark = "\u2026";
  const std::string Text =
      "Gr\u00e4ns \u00f6ver \u5883\u754c and more";  // two- and three-byte characters
  const int Full = Canvas.TextWidth(Text);
  // Goes through each pixel width from below zero to just past the full text, so each possible cut
  // comes up, as do widths too small even for the mark.
  for (int Width = -1; Width <= Full + 2; ++Width) {
    SCOPED_TRACE("width " + std::to_string(Width));
    const std::string Shown = orvik_demo::ElideText(Text, Canvas, Width);
    if (Width >= Full) {
      EXPECT_EQ(Shown, Text);
      continue;
    }
    ASSERT_GE(Shown.size(), Mark.size());
    ASSERT_EQ(Shown.substr(Shown.size() - Mark.size()), Mark);
    const std::string Head = Shown.substr(0, Shown.size() - Mark.size());
    ASSERT_EQ(Text.rfind(Head, 0), 0u);
    // An empty head is exempt, because the mark alone is returned even when it is wider than
    // Width.
    if (!Head.empty()) {
      EXPECT_LE(Canvas.TextWidth(Shown), Width);
      EXPECT_NE(Head.back(), ' ') << "blanks before the mark are dropped";
    }
    // Cut at a character: the next byte starts a character (or the text's end).
    const unsigned char Next = static_cast<unsigned char>(Text[Head.size()]);
    EXPECT_NE(Next & 0xC0, 0x80) << Shown;
    // The longest: one more character (and its blanks) does not fit.
    size_t More = Head.size() + 1;
    while (More < Text.size() &&
           ((static_cast<unsigned char>(Text[More]) & 0xC0) == 0x80 || Text[More - 1] == ' '))
      ++More;
    // Once More reaches the end there is no longer cut to try; the whole text without the mark is
    // the case Width >= Full above.
    if (More < Text.size()) {
      EXPECT_GT(Canvas.TextWidth(Text.substr(0, More) + Mark), Width);
    }
  }
  EXPECT_EQ(orvik_demo::ElideText("", Canvas, 0), "");
}

TEST_F(DemoForm, FileCommandsShowNothingWithoutADisplay) {
  const std::string Status = Form->StatusBar()->SimpleText();
  // No script is set up here, so the dialogs have no answer to give and both commands return
  // before they touch the grid or the status line.
  Form->OpenItemClick(nullptr);
  Form->SaveItemClick(nullptr);
  EXPECT_EQ(Form->StatusBar()->SimpleText(), Status);
  EXPECT_EQ(Grid->RowCount(), 41);
}

}  // namespace

// What the data file does not hold yet: a changed text, a row inserted or deleted. A
// check state (never in a data file) and an editor closed unchanged count for nothing;
// a load and a save start again from clean.
TEST_F(DemoForm, ModifiedFollowsWhatADataFileHolds) {
  EXPECT_FALSE(Form->Modified()) << "as loaded";
  Grid->SetChecked(5, 3, !Grid->GetChecked(5, 3));
  Grid->OnCheckBoxClick()(Grid, 5, 3, true);
  Grid->SetCol(1);
  Grid->SetRow(2);
  // Opening and closing the editor hands back the text it started with, which the form compares
  // and finds unchanged.
  Grid->SetEditorMode(true);
  Grid->SetEditorMode(false);
  EXPECT_FALSE(Form->Modified()) << "a check state and an unchanged edit";
  char32_t Typed = U'Z';
  Grid->KeyPress(Typed);
  Grid->SetEditorMode(false);
  EXPECT_TRUE(Form->Modified()) << "a typed text";

  const fs::path Saved = Tmp / "saved.csv";
  vcl::TDialogScript Script;
  Script.AnswerSave(Saved.string());
  Form->SaveItemClick(nullptr);
  EXPECT_FALSE(Form->Modified()) << "saved";
  // Exactly one dialog: a save that works shows no message box after it.
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_NE(Script.Asked()[0].Caption.find(TMainForm::SavedContents), std::string::npos)
      << "the save dialog says what a data file keeps: " << Script.Asked()[0].Caption;
  EXPECT_EQ(Form->StatusText(), "Saved " + Saved.string() + ": " + TMainForm::SavedContents);

  Form->InsertRowItemClick(nullptr);
  EXPECT_TRUE(Form->Modified()) << "a row inserted";
  // Loading replaces the inserted row without asking; the question about unsaved cells belongs to
  // closing the form.
  Form->LoadDataFile(Saved.string());
  EXPECT_FALSE(Form->Modified()) << "loaded";
  Form->DeleteRowItemClick(nullptr);
  EXPECT_TRUE(Form->Modified()) << "a row deleted";
}

// Closing the window (File > Exit, Ctrl+Q, the close button all close the form) with
// unsaved cells asks first; without them it closes at once.
TEST_F(DemoForm, ClosingWithUnsavedCellsAsksToSaveThem) {
  {
    vcl::TDialogScript Script;
    // Starts as the value that lets the close go on. The handler changes it only to caNone, which
    // keeps the window open.
    int Action = vcl::caHide;
    Form->OnClose()(Form.get(), Action);
    EXPECT_EQ(Action, vcl::caHide);
    EXPECT_TRUE(Script.Asked().empty()) << "nothing to lose, nothing asked";
  }
  const fs::path Saved = Tmp / "kept.csv";
  struct TCase {
    const char* Name;
    std::function<void(vcl::TDialogScript&)> Answer;
    int Action;
    bool StillModified;
  };
  // StillModified tells the two ways of closing apart: "no" closes with the cells still unsaved,
  // "yes, saved" closes with nothing left to save. A cancelled save dialog leaves the mark set,
  // and that is how the handler knows to stay open.
  const TCase Cases[] = {
      {"cancel", [](vcl::TDialogScript& S) { S.AnswerMessageBox(vcl::IDCANCEL); }, vcl::caNone,
       true},
      {"no", [](vcl::TDialogScript& S) { S.AnswerMessageBox(vcl::IDNO); }, vcl::caHide, true},
      {"yes, then no file",
       [](vcl::TDialogScript& S) {
         S.AnswerMessageBox(vcl::IDYES);
         S.Cancel(vcl::dkSaveDialog);
       },
       vcl::caNone, true},
      {"yes, saved",
       [&](vcl::TDialogScript& S) {
         S.AnswerMessageBox(vcl::IDYES);
         S.AnswerSave(Saved.string());
       },
       vcl::caHide, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each case makes its own unsaved change, because the form is shared by the cases and a
    // successful save clears the mark.
    Form->InsertRowItemClick(nullptr);
    vcl::TDialogScript Script;
    C.Answer(Script);
    int Action = vcl::caHide;
    Form->OnClose()(Form.get(), Action);
    EXPECT_EQ(Action, C.Action);
    EXPECT_EQ(Form->Modified(), C.StillModified);
    EXPECT_EQ(Script.Pending(), 0u);
    ASSERT_FALSE(Script.Asked().empty());
    // The question comes before the save dialog, which appears only after a yes.
    EXPECT_EQ(Script.Asked()[0].Kind, vcl::dkMessageBox);
  }
  EXPECT_TRUE(fs::exists(Saved));
}
