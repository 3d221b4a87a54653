// The cell data file: the line parser's cases, loading, clearing, saving, pictures, and the
// error rules in an application and in the designer.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "tests/common/FileTestUtil.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace orvik;
using namespace orvik_test;

namespace {

// The text a cell holds before a line is parsed: a cell the line does not set keeps it.
const std::string Unset = "#";

// Each test gets a new folder and a new grid of three columns and four rows, of which row 0 is
// fixed and rows 1 to 3 take the file's lines. Grid is declared after Dir and so is destroyed
// before it.
class DataFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    Grid.SetColCount(3);
    Grid.SetRowCount(4);
  }
  // Writes Bytes as the data file and names it in the grid's list.
  void UseFile(const std::string& Bytes, const std::string& Name = "data.txt") {
    WriteFile(Dir.File(Name), Bytes);
    Grid.Columns()->SetDataFileName(Dir.File(Name));
  }
  std::vector<std::string> Row(int ARow) const {
    std::vector<std::string> Texts;
    for (int c = 0; c < Grid.ColCount(); ++c) Texts.push_back(Grid.Cells(c, ARow));
    return Texts;
  }
  TTempDir Dir;
  TTestGrid Grid;
};

// One line for the parser, the two strip settings it is read under, and the row that must come
// out.
struct TParseCase {
  const char* Name;
  std::string Line;
  bool Leading;
  bool Trailing;
  std::vector<std::string> Expected;  // columns 0, 1, 2 after parsing; Unset = not set
};

// Keeps NUL bytes that a plain conversion from a literal would stop at. N leaves out the literal's
// closing NUL: a,b\0,c counts 6.
std::string Bytes(const char* P, size_t N) { return std::string(P, N); }

const std::vector<TParseCase> ParseCases = {
    {"QuotedFieldBetweenBlanks", "Smith,  \"John\" ,42", true, true, {"Smith", "John", "42"}},
    {"EmptyFieldKeepsTheCell", "a,,c", true, true, {"a", Unset, "c"}},
    {"CommaInsideQuotes", "\"x,y\",z", true, true, {"x,y", "z", Unset}},
    {"QuotesInsideAField", "ab\"c,d\"e", true, true, {"abc,de", Unset, Unset}},
    {"TwoQuotesCloseAndReopen", "a\"\"b,\"\"", true, true, {"ab", Unset, Unset}},
    {"QuotedStretchInsideText", "x\"y\"z,\"p\"q", true, true, {"xyz", "pq", Unset}},
    {"UnclosedQuote", "x,\"y, z", true, true, {"x", "y, z", Unset}},
    {"MoreFieldsThanColumns", "1,2,3,4,5", true, true, {"1", "2", "3"}},
    {"EmptyLine", "", true, true, {Unset, Unset, Unset}},
    {"OnlyCommas", ",,,,", true, true, {Unset, Unset, Unset}},
    {"BlanksBothOn", "a,  \t ,c", true, true, {"a", Unset, "c"}},
    {"BlanksLeadingOnly", "a,  \t ,c", true, false, {"a", Unset, "c"}},
    {"BlanksTrailingOnly", "a,  \t ,c", false, true, {"a", Unset, "c"}},
    {"BlanksBothOff", "a,  \t ,c", false, false, {"a", "  \t ", "c"}},
    {"StripLeadingKeepsTrailing", " \tx\t , y ", true, false, {"x\t ", "y ", Unset}},
    {"StripTrailingKeepsLeading", " \tx\t , y ", false, true, {" \tx", " y", Unset}},
    {"QuotedBlanksAreStrippedToo", "\"  q  \"", true, true, {"q", Unset, Unset}},
    {"QuotedBlanksKeptWhenOff", "\"  q  \"", false, false, {"  q  ", Unset, Unset}},
    {"ClosingBraceIsText", "a}b,}", true, true, {"a}b", "}", Unset}},
    {"BraceInsideQuotes", "\"{x}\",y", true, true, {"{x}", "y", Unset}},
    {"NulEndsTheLine", Bytes("a,b\0,c", 6), true, true, {"a", "b", Unset}},
    {"NulInsideQuotes", Bytes("\"a\0b\",c", 7), true, true, {"a", Unset, Unset}},
    {"NulFirst", Bytes("\0a,b", 4), true, true, {Unset, Unset, Unset}},
    {"CtrlZIsOrdinary",
     "a\x1a"
     "b,\x1a",
     true,
     true,
     {"a\x1a"
      "b",
      "\x1a", Unset}},
    {"TabsAndControlBytesAreText",
     "\ta\tb\t,\x01"
     "c\x0b,\"\t\"",
     true,
     true,
     {"a\tb",
      "\x01"
      "c\x0b",
      Unset}},
    {"BrokenFieldsOneAfterAnother", "a\"b\"c,d\"e\"f,g\"h\"i", true, true, {"abc", "def", "ghi"}},
    {"FieldsAcrossSixteenByteBlocks",
     std::string(20, 'a') + ",\"" + std::string(15, 'b') + "," + std::string(15, 'c') + "\"," +
         std::string(17, 'd'),
     true,
     true,
     {std::string(20, 'a'), std::string(15, 'b') + "," + std::string(15, 'c'),
      std::string(17, 'd')}},
    {"Utf8BytesStayAsTheyAre",
     "Gr\xc3\xb6\xc3\x9f"
     "e,\xe2\x82\xac",
     true,
     true,
     {"Gr\xc3\xb6\xc3\x9f"
      "e",
      "\xe2\x82\xac", Unset}},
    // Picture references to files that do not exist: skipped, the text after them kept.
    {"MissingPictureThenCaption", "{nofile.png}France,EU", true, true, {"France", "EU", Unset}},
    {"MissingPictureAlone", "{nofile.png}", true, true, {Unset, Unset, Unset}},
    {"CaptionBeforePictureIsLost", "cap{nofile.png}tail,b", true, true, {"tail", "b", Unset}},
    {"CaptionBeforePictureOnly", "cap{nofile.png},b", true, true, {Unset, "b", Unset}},
    {"QuotesAndCommasInsidePicturePath", "{a\",b}x,y", true, true, {"x", "y", Unset}},
    {"UnclosedPictureEndsTheLine", "a,{nofile,x,y", true, true, {"a", Unset, Unset}},
    {"PictureDoesNotAdvanceTheColumn", "{p1}{p2}z,w", true, true, {"z", "w", Unset}},
};

class ParseLineTest : public DataFileTest, public ::testing::WithParamInterface<TParseCase> {};

}  // namespace

TEST_P(ParseLineTest, StoresTheFields) {
  const TParseCase& Case = GetParam();
  Grid.Columns()->SetStripLeading(Case.Leading);
  Grid.Columns()->SetStripTrailing(Case.Trailing);
  // The marker tells a cell that the parser skipped from one that it set to an empty text.
  for (int c = 0; c < 3; ++c) Grid.SetCells(c, 1, Unset);
  // The size is passed along with the pointer, so bytes after a NUL do reach the parser and it is
  // the parser that must end the line there.
  Grid.ParseLine(Case.Line.data(), Case.Line.size(), 1);
  EXPECT_EQ(Row(1), Case.Expected);
  // The references in the table name files that do not exist, so none may leave an object behind.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Grid.Objects(c, 1), nullptr);
  // Nothing outside the row is touched.
  EXPECT_EQ(Row(2), (std::vector<std::string>{"", "", ""}));
  Grid.CheckStore();
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParseLineTest, ::testing::ValuesIn(ParseCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DataFileTest, FieldsGoToColumnZeroEvenWhenFixed) {
  // The test means something only while column 0 is fixed, so that is made sure of first.
  ASSERT_EQ(Grid.FixedCols(), 1);
  UseFile("a,b,c\r");
  Grid.LoadCells();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DataFileTest, LongLineIsReadWhole) {
  // With its quotes and comma the first line is 8003 bytes long, so a reader that takes the file
  // in smaller pieces has to join them. The second line shows that reading goes on at the right
  // place afterwards.
  const std::string Long(5000, 'x');
  const std::string Quoted(3000, 'q');
  UseFile(Long + ",\"" + Quoted + "\"\rnext,row\r");
  Grid.LoadCells();
  EXPECT_EQ(Grid.Cells(0, 1), Long);
  EXPECT_EQ(Grid.Cells(1, 1), Quoted);
  EXPECT_EQ(Grid.Cells(2, 1), "");
  EXPECT_EQ(Row(2), (std::vector<std::string>{"next", "row", ""}));
  EXPECT_EQ(Grid.RowCount(), 4);
}

struct TLineEndCase {
  const char* Name;
  std::string File;
  std::vector<std::string> Rows;  // column 0 of each body row read
};

class LineEndTest : public DataFileTest, public ::testing::WithParamInterface<TLineEndCase> {};

TEST_P(LineEndTest, SplitsRows) {
  const TLineEndCase& Case = GetParam();
  // Starting with a single body row makes the final row count show how many lines were found, as
  // the grid adds a row for each further one.
  Grid.SetRowCount(2);
  UseFile(Case.File);
  Grid.LoadCells();
  // One fixed row plus a row per line, and never fewer than the one body row the grid began with.
  EXPECT_EQ(Grid.RowCount(), 1 + std::max<int>(1, static_cast<int>(Case.Rows.size())));
  for (size_t i = 0; i < Case.Rows.size(); ++i)
    EXPECT_EQ(Grid.Cells(0, static_cast<int>(i) + 1), Case.Rows[i]) << i;
}

// CR, LF and CR LF each end one line, but LF followed by CR is two ends, so a\n\rb has an empty
// row in the middle. In a\r\r\n\nb the ends are CR, CR LF and LF, which gives two empty rows
// between a and b. An end after the last line adds no row. A NUL drops the rest of its own line
// only, and the next line is read as usual.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEndTest,
    ::testing::Values(TLineEndCase{"CR", "a\rb\rc\r", {"a", "b", "c"}},
                      TLineEndCase{"CRLF", "a\r\nb\r\nc\r\n", {"a", "b", "c"}},
                      TLineEndCase{"LF", "a\nb\nc\n", {"a", "b", "c"}},
                      TLineEndCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                      TLineEndCase{"NoEndAtLast", "a\rb", {"a", "b"}},
                      TLineEndCase{"LFThenCR", "a\n\rb", {"a", "", "b"}},
                      TLineEndCase{"EmptyLines", "a\r\r\n\nb\r", {"a", "", "", "b"}},
                      TLineEndCase{"OnlyALineEnd", "\r\n", {""}},
                      TLineEndCase{"CtrlZDoesNotEndTheFile", "a\r\x1a\rb\r", {"a", "\x1a", "b"}},
                      TLineEndCase{"NulInALine", Bytes("a\0z\rb\r", 6), {"a", "b"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Many fields broken by quotes on each of several lines: every one keeps its own text until
// its row is written.
TEST_F(DataFileTest, ManyBrokenFieldsPerLine) {
  Grid.SetColCount(30);
  std::string File;
  for (int Line = 0; Line < 3; ++Line) {
    for (int c = 0; c < 30; ++c) {
      if (c > 0) File += ',';
      File += "L" + std::to_string(Line) + "\"c," + std::to_string(c) + "\"" + std::string(c, 'z');
    }
    File += "\r\n";
  }
  UseFile(File);
  Grid.LoadCells();
  for (int Line = 0; Line < 3; ++Line)
    for (int c = 0; c < 30; ++c)
      EXPECT_EQ(Grid.Cells(c, Line + 1),
                "L" + std::to_string(Line) + "c," + std::to_string(c) + std::string(c, 'z'))
          << c << "," << Line;
  Grid.CheckStore();
}

// A picture attached in a row that has texts already (a check-box column's " "): the texts
// before and after the picture's cell come out as if no picture had been there.
TEST_F(DataFileTest, PictureInARowThatHasTexts) {
  const std::string P = Dir.File("p.png");
  MakePicture(P);
  AddColumns(Grid, {{ctNone, false}, {ctNone, false}, {ctCheckBox, false}});
  Grid.Loaded();
  UseFile("{" + P +
          "},,x\r"  // picture alone in column 0, column 1 empty
          "a,{" +
          P +
          "}b,\r"  // picture with a caption in column 1
          "{" +
          P + "}{" + P + "}\r");  // the second reference in a field is skipped
  Grid.LoadCells();
  EXPECT_EQ(Row(1), (std::vector<std::string>{" ", "", "x"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"a", "b", " "}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{" ", "", " "}));
  EXPECT_NE(PictureAt(Grid, 0, 1), nullptr);
  EXPECT_NE(PictureAt(Grid, 1, 2), nullptr);
  EXPECT_NE(PictureAt(Grid, 0, 3), nullptr);
  for (int r = 1; r < 4; ++r) EXPECT_NE(StateAt(Grid, 2, r), nullptr) << r;
  Grid.CheckStore();
}

// References into a folder that does not exist are skipped like any missing file, and a
// real picture beside them is still found.
TEST_F(DataFileTest, PicturesInAMissingFolderAreSkipped) {
  const std::string P = Dir.File("p.png");
  MakePicture(P);
  UseFile("{" + Dir.File("nofolder/a.png") + "}a,{" + Dir.File("nofolder/b.png") +
          "}b\r"
          "{" +
          Dir.File("p.png/c.png") + "}c,{" + P + "}d\r");
  Grid.LoadCells();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"c", "d", ""}));
  EXPECT_EQ(Grid.Objects(0, 1), nullptr);
  EXPECT_EQ(Grid.Objects(1, 1), nullptr);
  EXPECT_EQ(Grid.Objects(0, 2), nullptr);
  EXPECT_NE(PictureAt(Grid, 1, 2), nullptr);
}

TEST_F(DataFileTest, MissingFileClearsAndReportsNothing) {
  Grid.SetCells(1, 1, "old");
  Grid.SetCells(1, 0, "title");
  Grid.Columns()->SetDataFileName(Dir.File("absent.txt"));
  // A file that is not there counts as having no lines: body cells are cleared, while the title
  // row and the row count stay.
  EXPECT_NO_THROW(Grid.LoadCells());
  EXPECT_EQ(Grid.Cells(1, 1), "");
  EXPECT_EQ(Grid.Cells(1, 0), "title");
  EXPECT_EQ(Grid.RowCount(), 4);
  // Loading treats an empty name like a missing file, whereas saving under an empty name raises.
  Grid.Columns()->SetDataFileName("");
  Grid.SetCells(1, 1, "old");
  EXPECT_NO_THROW(Grid.LoadCells());
  EXPECT_EQ(Grid.Cells(1, 1), "");
}

TEST_F(DataFileTest, EmptyFileClearsAndKeepsRowCount) {
  Grid.SetCells(2, 3, "old");
  // A file of no bytes has no line at all, so nothing is written after the clearing and the rows
  // are not reduced.
  UseFile("");
  Grid.LoadCells();
  EXPECT_EQ(Grid.Cells(2, 3), "");
  EXPECT_EQ(Grid.RowCount(), 4);
}

TEST_F(DataFileTest, FewerLinesLeaveTheRestCleared) {
  for (int r = 0; r < 4; ++r) Grid.SetCells(0, r, "old" + std::to_string(r));
  UseFile("new\r");
  Grid.LoadCells();
  EXPECT_EQ(Grid.Cells(0, 0), "old0");  // the fixed row is never touched
  EXPECT_EQ(Grid.Cells(0, 1), "new");
  EXPECT_EQ(Grid.Cells(0, 2), "");
  EXPECT_EQ(Grid.Cells(0, 3), "");
  EXPECT_EQ(Grid.RowCount(), 4);
}

TEST_F(DataFileTest, MoreLinesWithoutAddRowsAreIgnored) {
  Grid.Columns()->SetAddRows(false);
  UseFile("1\r2\r3\r4\r5\r");
  Grid.LoadCells();
  EXPECT_EQ(Grid.RowCount(), 4);
  EXPECT_EQ(Grid.Cells(0, 3), "3");
}

TEST_F(DataFileTest, MoreLinesWithAddRowsAddRowsWithCheckBoxes) {
  AddColumns(Grid, {{ctNone, false}, {ctCheckBox, true}});
  Grid.Loaded();
  UseFile("1,x\r2\r3\r4\r5,y\r");
  Grid.LoadCells();
  // Five lines and the fixed row make six. Three of the lines use rows that were there, and two
  // rows are added.
  ASSERT_EQ(Grid.RowCount(), 6);
  for (int r = 1; r < 6; ++r) {
    EXPECT_EQ(Grid.Cells(0, r), std::to_string(r));
    ASSERT_NE(StateAt(Grid, 1, r), nullptr) << r;
    // Added rows must start with the column's own initial check state, just like the rows Loaded
    // prepared.
    EXPECT_TRUE(StateAt(Grid, 1, r)->Checked);
  }
  EXPECT_EQ(Grid.Cells(1, 1), "x");
  // The second line has no field for this column, so the check box keeps its " ".
  EXPECT_EQ(Grid.Cells(1, 2), " ");
  EXPECT_EQ(Grid.Cells(1, 5), "y");
  Grid.CheckStore();
}

TEST_F(DataFileTest, LoadingAgainGivesTheSameCells) {
  UseFile("a,b\r\"c,d\",e\r");
  Grid.LoadCells();
  const auto First = Row(1);
  // This cell gets nothing from the file, so its text goes only if the second load clears the rows
  // first.
  Grid.SetCells(2, 2, "stray");
  Grid.LoadCells();
  EXPECT_EQ(Row(1), First);
  EXPECT_EQ(Row(2), (std::vector<std::string>{"c,d", "e", ""}));
}

// What happens to a cell depends on the object in it. A check box keeps its state and goes back to
// " ", a picture is deleted together with its caption, any other object stays with its text, and a
// cell without an object is emptied.
TEST_F(DataFileTest, ClearCellsByObject) {
  AddColumns(Grid, {{ctCheckBox, true}});
  Grid.Loaded();
  // Differs from the column's initial state, so a clear that built new states would be noticed.
  StateAt(Grid, 0, 2)->Checked = false;
  Grid.SetCells(0, 2, "box text");
  Grid.SetCells(1, 1, "plain");
  Grid.SetObjects(1, 2, new TCountedPicture());
  Grid.SetCells(1, 2, "caption");
  auto* Other = new TCountedObject();
  Grid.SetObjects(2, 3, Other);
  Grid.SetCells(2, 3, "app text");
  Grid.SetCells(2, 0, "title");
  Grid.SetObjects(1, 0, new TCountedPicture());

  Grid.ClearCells();
  EXPECT_EQ(Grid.Cells(0, 2), " ");
  ASSERT_NE(StateAt(Grid, 0, 2), nullptr);
  EXPECT_FALSE(StateAt(Grid, 0, 2)->Checked);
  EXPECT_TRUE(StateAt(Grid, 0, 1)->Checked);
  EXPECT_EQ(Grid.Cells(1, 1), "");
  EXPECT_EQ(Grid.Cells(1, 2), "");
  EXPECT_EQ(Grid.Objects(1, 2), nullptr);
  // Two pictures were handed to the grid. The count of one shows that the cleared picture was
  // really deleted and not just taken out of its cell.
  EXPECT_EQ(TCountedPicture::Live, 1);  // the one in the fixed row stays
  EXPECT_EQ(Grid.Cells(2, 3), "app text");
  EXPECT_EQ(Grid.Objects(2, 3), Other);
  EXPECT_EQ(Grid.Cells(2, 0), "title");
  Grid.CheckStore();
  // The grid must let go of the object before it is deleted, or the cell would hold a dangling
  // pointer while the grid is destroyed.
  Grid.SetObjects(2, 3, nullptr);
  delete Other;
}

// The 23 bytes of the written form for (a, b, c) and (d, empty, f).
TEST_F(DataFileTest, SaveWritesTheExactBytes) {
  Grid.SetRowCount(3);
  Grid.SetCells(0, 0, "title row");
  // Every text costs its own bytes plus two quotes, and every row adds two commas and a line end.
  // The first row is 12 bytes and the second, with its empty text, 11.
  const char* Texts[2][3] = {{"a", "b", "c"}, {"d", "", "f"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) Grid.SetCells(c, r + 1, Texts[r][c]);
  Grid.Columns()->SetDataFileName(Dir.File("out.txt"));
  Grid.SaveCells();
  const std::string Expected = {0x22, 0x61, 0x22, 0x2C, 0x22, 0x62, 0x22, 0x2C,
                                0x22, 0x63, 0x22, 0x0D, 0x22, 0x64, 0x22, 0x2C,
                                0x22, 0x22, 0x2C, 0x22, 0x66, 0x22, 0x0D};
  EXPECT_EQ(ReadFile(Dir.File("out.txt")), Expected);
  EXPECT_EQ(Dir.EntryCount(), 1);  // no temporary file left behind
}

TEST_F(DataFileTest, SaveWritesTextsByteForByte) {
  Grid.SetRowCount(2);
  Grid.SetCells(0, 1, "q\"uote,{b}");
  Grid.SetCells(1, 1, "cr\rlf\n");
  Grid.SetCells(2, 1, "\xe2\x82\xac");
  Grid.SetObjects(2, 1, new TCountedPicture());
  Grid.Columns()->SetDataFileName(Dir.File("out.txt"));
  Grid.SaveCells();
  EXPECT_EQ(ReadFile(Dir.File("out.txt")), "\"q\"uote,{b}\",\"cr\rlf\n\",\"\xe2\x82\xac\"\r");
}

// Texts of every length up to 40 bytes in every column, and enough rows for the save to
// fill and write its blocks several times over (over 16 MiB): the bytes come out in order.
TEST_F(DataFileTest, SaveWritesLongFilesInOrder) {
  Grid.SetColCount(3);
  const int Rows = 330000;
  Grid.SetRowCount(Rows + 1);
  std::string Expected;
  for (int r = 1; r <= Rows; ++r) {
    for (int c = 0; c < 3; ++c) {
      const size_t Length = static_cast<size_t>((r * 3 + c * 7) % 41);
      std::string Text = std::to_string(r) + ":" + std::string(40, static_cast<char>('a' + c));
      Text.resize(Length);
      Grid.SetCells(c, r, Text);
      Expected += '"' + Text + '"' + (c < 2 ? ',' : '\r');
    }
  }
  ASSERT_GT(Expected.size(), size_t{16} << 20);
  Grid.Columns()->SetDataFileName(Dir.File("long.txt"));
  Grid.SaveCells();
  EXPECT_TRUE(ReadFile(Dir.File("long.txt")) == Expected);
  EXPECT_EQ(Dir.EntryCount(), 1);
}

TEST_F(DataFileTest, SaveThenLoadThenSaveGivesTheSameBytes) {
  Grid.SetColCount(4);
  Grid.SetRowCount(6);
  for (int r = 1; r < 6; ++r)
    for (int c = 0; c < 4; ++c)
      if ((r + c) % 3 != 0)
        Grid.SetCells(c, r, "r" + std::to_string(r) + ", c" + std::to_string(c));
  Grid.SetCells(3, 5, "{not a picture}");
  Grid.Columns()->SetDataFileName(Dir.File("round.txt"));
  Grid.SaveCells();
  const std::string First = ReadFile(Dir.File("round.txt"));
  TTestGrid Other;
  Other.SetColCount(4);
  Other.SetRowCount(2);
  Other.Columns()->SetDataFileName(Dir.File("round.txt"));
  Other.LoadCells();
  ASSERT_EQ(Other.RowCount(), 6);
  for (int r = 1; r < 6; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Other.Cells(c, r), Grid.Cells(c, r)) << c << "," << r;
  Other.Columns()->SetDataFileName(Dir.File("again.txt"));
  Other.SaveCells();
  EXPECT_EQ(ReadFile(Dir.File("again.txt")), First);
}

TEST_F(DataFileTest, SaveWithEmptyNameRaises) {
  Grid.Columns()->SetDataFileName("");
  try {
    Grid.SaveCells();
    FAIL() << "no error";
  } catch (const vcl::EInOutError& E) {
    EXPECT_NE(E.Message().find("no data file name"), std::string::npos) << E.Message();
  }
}

TEST_F(DataFileTest, SaveIntoAMissingFolderRaisesAndNamesTheFile) {
  // Saving does not create folders, so the system's error for a missing path has to come through
  // unchanged, along with the name.
  const std::string Name = Dir.File("no/such/folder/out.txt");
  Grid.Columns()->SetDataFileName(Name);
  try {
    Grid.SaveCells();
    FAIL() << "no error";
  } catch (const vcl::EInOutError& E) {
    EXPECT_EQ(E.ErrorCode(), ENOENT);
    EXPECT_NE(E.Message().find(Name), std::string::npos) << E.Message();
  }
}

TEST_F(DataFileTest, SaveOverAFolderRaises) {
  ASSERT_EQ(::mkdir(Dir.File("folder").c_str(), 0755), 0);
  Grid.Columns()->SetDataFileName(Dir.File("folder"));
  EXPECT_THROW(Grid.SaveCells(), vcl::EInOutError);
  // Only the folder itself may be left, with no temporary file beside it.
  EXPECT_EQ(Dir.EntryCount(), 1);
}

// A save that cannot finish (the file-size limit stops it part-way) leaves the old file
// byte for byte and no temporary file.
// A write that fails in the first block, and one that fails while later blocks are being
// filled (the save writes blocks of 1 MiB on a thread of its own).
TEST_F(DataFileTest, FailedSaveLeavesTheOldFileIntact) {
  const std::string Name = Dir.File("keep.txt");
  const std::string Old = "\"old\",\"contents\"\r";
  for (const int Rows : {2000, 60000}) {
    SCOPED_TRACE(Rows);
    WriteFile(Name, Old);
    Grid.SetRowCount(Rows);
    for (int r = 1; r < Rows; ++r) Grid.SetCells(0, r, std::string(100, 'z'));
    Grid.Columns()->SetDataFileName(Name);

    int Code = 0;
    {
      const testcommon::TFileSizeLimit Limit(Rows > 2000 ? (size_t{2} << 20) + 5 : 4096);
      ASSERT_TRUE(Limit.Active());
      try {
        Grid.SaveCells();
      } catch (const vcl::EInOutError& E) {
        Code = E.ErrorCode();
      }
    }

    EXPECT_EQ(Code, EFBIG);
    EXPECT_EQ(ReadFile(Name), Old);
    EXPECT_EQ(Dir.EntryCount(), 1);
    // Once the limit is gone the same save goes through.
    Grid.SaveCells();
    EXPECT_EQ(ReadFile(Name).size(), static_cast<size_t>(Rows - 1) * 109u);
  }
}

// Rows of every kind the store holds, around blocks of 1 MiB: a row larger than a block
// (and one right after it), empty rows, rows narrower than the grid (cells added since).
TEST_F(DataFileTest, SaveWritesRowsLargerThanABlockAndShortRows) {
  Grid.SetColCount(2);
  Grid.SetRowCount(40001);
  std::string Expected;
  for (int r = 1; r <= 40000; ++r) {
    if (r % 7 == 0) continue;  // empty
    Grid.SetCells(0, r, std::string(static_cast<size_t>(r % 60), 'a' + r % 26));
    if (r % 3 == 0) Grid.SetCells(1, r, "second " + std::to_string(r));
  }
  Grid.SetCells(1, 20000, std::string((size_t{5} << 19) + 3, 'L'));  // 2.5 MiB and a bit
  Grid.SetCells(0, 20001, "after the large row");
  Grid.SetColCount(4);  // the rows hold two cells, the grid has four
  for (int r = 1; r <= 40000; ++r)
    for (int c = 0; c < 4; ++c)
      Expected += '"' + std::string(Grid.CellView(c, r)) + '"' + (c < 3 ? ',' : '\r');
  ASSERT_GT(Expected.size(), size_t{4} << 20);
  Grid.Columns()->SetDataFileName(Dir.File("kinds.txt"));
  Grid.SaveCells();
  EXPECT_TRUE(ReadFile(Dir.File("kinds.txt")) == Expected);
}

TEST_F(DataFileTest, SaveKeepsThePermissionBitsAndFollowsALink) {
  const std::string Real = Dir.File("real.txt");
  WriteFile(Real, "old");
  // Unlike the usual 0644, so the check below fails if the new contents come with a new file's
  // default permissions.
  ASSERT_EQ(::chmod(Real.c_str(), 0640), 0);
  const std::string Link = Dir.File("link.txt");
  ASSERT_EQ(::symlink(Real.c_str(), Link.c_str()), 0);
  Grid.SetRowCount(2);
  Grid.SetCells(0, 1, "new");
  Grid.Columns()->SetDataFileName(Link);
  Grid.SaveCells();
  struct stat St {};
  // lstat looks at the link itself and stat at the file behind it. Replacing the name in the grid
  // directly would turn the link into a regular file and leave real.txt with its old text.
  ASSERT_EQ(::lstat(Link.c_str(), &St), 0);
  EXPECT_TRUE(S_ISLNK(St.st_mode));
  ASSERT_EQ(::stat(Real.c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(Real), "\"new\",\"\",\"\"\r");
  // The real file and the link, and no temporary file.
  EXPECT_EQ(Dir.EntryCount(), 2);
}

// A target that is no regular file, or a file marked read-only, is refused with the
// system's error before anything is written, and stays as it was.
TEST_F(DataFileTest, SaveRefusesWhatItMayNotReplace) {
  ASSERT_EQ(::mkfifo(Dir.File("pipe.txt").c_str(), 0644), 0);
  WriteFile(Dir.File("readonly.txt"), "keep");
  ASSERT_EQ(::chmod(Dir.File("readonly.txt").c_str(), 0444), 0);
  Grid.SetCells(0, 1, "new");
  struct {
    std::string Name;
    int Code;
  } Cases[] = {
      {Dir.File("pipe.txt"), EINVAL}, {"/dev/null", EINVAL}, {Dir.File("readonly.txt"), EACCES}};
  for (const auto& C : Cases) {
    Grid.Columns()->SetDataFileName(C.Name);
    try {
      Grid.SaveCells();
      ADD_FAILURE() << "no error for " << C.Name;
    } catch (const vcl::EInOutError& E) {
      EXPECT_EQ(E.ErrorCode(), C.Code) << C.Name;
      EXPECT_NE(E.Message().find(C.Name), std::string::npos) << E.Message();
    }
  }
  EXPECT_EQ(ReadFile(Dir.File("readonly.txt")), "keep");
  EXPECT_EQ(Dir.EntryCount(), 2);
}

TEST_F(DataFileTest, NewFileGetsTheUsualPermissions) {
  // The mask belongs to the whole process, so it is set to a known value for the save and put back
  // right after it. With 022 the usual 0666 becomes 0644, whereas a file made by mkstemp would
  // begin as 0600.
  mode_t Mask = ::umask(022);
  Grid.Columns()->SetDataFileName(Dir.File("fresh.txt"));
  Grid.SaveCells();
  ::umask(Mask);
  struct stat St {};
  ASSERT_EQ(::stat(Dir.File("fresh.txt").c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0644u);
}

TEST_F(DataFileTest, SaveWritesFixedColumnsNotFixedRows) {
  Grid.SetColCount(2);
  Grid.SetRowCount(2);
  Grid.SetFixedCols(1);
  Grid.SetCells(0, 0, "corner");
  Grid.SetCells(1, 0, "title");
  Grid.SetCells(0, 1, "fixed");
  Grid.SetCells(1, 1, "body");
  Grid.Columns()->SetDataFileName(Dir.File("out.txt"));
  Grid.SaveCells();
  // Column 0 is written although it is fixed, and row 0 is left out. This matches loading, which
  // starts at column 0 and below the fixed rows.
  EXPECT_EQ(ReadFile(Dir.File("out.txt")), "\"fixed\",\"body\"\r");
}

TEST_F(DataFileTest, CheckBoxAndPictureCellsAreSavedAsTheirTexts) {
  MakePicture(Dir.File("p.png"));
  AddColumns(Grid, {{ctCheckBox, true}});
  Grid.SetRowCount(2);
  Grid.Loaded();
  // Column 0 is a check box and ignores the picture, so its text stays " ". Column 1 takes the
  // picture and the caption, of which only the caption is saved.
  UseFile("{" + Dir.File("p.png") + "},{" + Dir.File("p.png") + "}pic\r");
  Grid.LoadCells();
  Grid.Columns()->SetDataFileName(Dir.File("out.txt"));
  Grid.SaveCells();
  EXPECT_EQ(ReadFile(Dir.File("out.txt")), "\" \",\"pic\",\"\"\r");
}

// Pictures.

TEST_F(DataFileTest, PictureReferenceAttachesAPicture) {
  MakePicture(Dir.File("flag.png"), 4, 3);
  UseFile("{" + Dir.File("flag.png") + "}France,EU\r{ " + Dir.File("flag.png") + "\t}\r");
  // With both settings off, nothing but the handling of the path itself can remove the space and
  // the tab around the second reference.
  Grid.Columns()->SetStripLeading(false);
  Grid.Columns()->SetStripTrailing(false);
  Grid.LoadCells();
  vcl::TPicture* Picture = PictureAt(Grid, 0, 1);
  ASSERT_NE(Picture, nullptr);
  EXPECT_EQ(Picture->Width(), 4);
  EXPECT_EQ(Picture->Height(), 3);
  EXPECT_EQ(Grid.Cells(0, 1), "France");
  EXPECT_EQ(Grid.Cells(1, 1), "EU");
  // The path's blanks are removed whatever the strip settings; a picture alone gets " ".
  ASSERT_NE(PictureAt(Grid, 0, 2), nullptr);
  EXPECT_EQ(Grid.Cells(0, 2), " ");
}

TEST_F(DataFileTest, PictureEdgeCases) {
  const std::string P = Dir.File("p.png");
  MakePicture(P);
  UseFile("x,{" + P +
          "\r"  // unclosed at the line's end: attached
          "{" +
          P + "}{" + P +
          "}A\r"  // a second reference in the same field is skipped
          "cap{" +
          P + "}\r");  // a caption before the brace spoils the path
  Grid.LoadCells();
  EXPECT_EQ(Grid.Cells(0, 1), "x");
  ASSERT_NE(PictureAt(Grid, 1, 1), nullptr);
  EXPECT_EQ(Grid.Cells(1, 1), " ");
  ASSERT_NE(PictureAt(Grid, 0, 2), nullptr);
  EXPECT_EQ(Grid.Cells(0, 2), "A");
  EXPECT_EQ(Grid.Objects(1, 2), nullptr);
  EXPECT_EQ(Grid.Objects(0, 3), nullptr);
  EXPECT_EQ(Grid.Cells(0, 3), "");
}

TEST_F(DataFileTest, RelativePicturePathsUseTheCurrentFolder) {
  MakePicture(Dir.File("rel.png"));
  UseFile("{rel.png}here\r");
  // The current folder is shared by the whole process. It is restored straight after the load and
  // before the results are checked, so a failed expectation cannot affect later tests.
  const std::string Cwd = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(Dir.Path().c_str()), 0);
  Grid.LoadCells();
  ASSERT_EQ(::chdir(Cwd.c_str()), 0);
  EXPECT_NE(PictureAt(Grid, 0, 1), nullptr);
  EXPECT_EQ(Grid.Cells(0, 1), "here");
}

TEST_F(DataFileTest, PictureInACheckBoxColumnIsIgnored) {
  MakePicture(Dir.File("p.png"));
  AddColumns(Grid, {{ctCheckBox, false}});
  Grid.Loaded();
  // The state is changed and its pointer kept, to show that the load leaves this very object in
  // place and does not build a new one.
  StateAt(Grid, 0, 1)->Checked = true;
  vcl::TObject* State = Grid.Objects(0, 1);
  UseFile("{" + Dir.File("p.png") + "}text\r{" + Dir.File("p.png") + "}\r");
  Grid.LoadCells();
  EXPECT_EQ(Grid.Objects(0, 1), State);
  EXPECT_TRUE(StateAt(Grid, 0, 1)->Checked);
  EXPECT_EQ(Grid.Cells(0, 1), "text");
  EXPECT_NE(StateAt(Grid, 0, 2), nullptr);
  EXPECT_EQ(Grid.Cells(0, 2), " ");
}

TEST_F(DataFileTest, ClearThenLoadAttachesPicturesAgain) {
  MakePicture(Dir.File("p.png"));
  UseFile("{" + Dir.File("p.png") + "}a\r");
  Grid.LoadCells();
  // Used only for the null check. ClearCells deletes the picture, so the pointer must not be
  // followed after that call.
  vcl::TPicture* First = PictureAt(Grid, 0, 1);
  ASSERT_NE(First, nullptr);
  Grid.ClearCells();
  EXPECT_EQ(Grid.Objects(0, 1), nullptr);
  EXPECT_EQ(Grid.Cells(0, 1), "");
  // The cell is empty again by now, so the picture and its caption can only come from reading the
  // file a second time.
  Grid.LoadCells();
  EXPECT_NE(PictureAt(Grid, 0, 1), nullptr);
  EXPECT_EQ(Grid.Cells(0, 1), "a");
}

TEST_F(DataFileTest, AFolderOrADeviceIsNoPicture) {
  // These paths exist but are no regular files, and reading /dev/zero would never end. They are
  // skipped like missing pictures and the text after each is kept.
  UseFile("{" + Dir.Path() + "}d,{/dev/zero}z,{/dev/null}n\r");
  Grid.LoadCells();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"d", "z", "n"}));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Grid.Objects(c, 1), nullptr);
}

// A picture that cannot be decoded stops the load; the rows before it keep what they got,
// the empty picture stays in its cell, the rest stays cleared.
TEST_F(DataFileTest, BadPictureStopsTheLoad) {
  // The file exists and its extension is a known one, so it is opened and fails in decoding. That
  // raises, whereas a missing picture is passed over.
  WriteFile(Dir.File("bad.png"), "this is no picture");
  UseFile("first\rbefore,{" + Dir.File("bad.png") + "}x,after\rlast\r");
  Grid.SetCells(0, 3, "old");
  EXPECT_THROW(Grid.LoadCells(), vcl::EInvalidGraphic);
  EXPECT_EQ(Grid.Cells(0, 1), "first");
  EXPECT_EQ(Grid.Cells(0, 2), "before");
  vcl::TPicture* Picture = PictureAt(Grid, 1, 2);
  ASSERT_NE(Picture, nullptr);
  // The picture object is put in the cell and given its " " before the file is decoded, so after
  // the error it is there without a graphic.
  EXPECT_EQ(Picture->Graphic(), nullptr);
  EXPECT_EQ(Grid.Cells(1, 2), " ");
  // The caption "x" and the field "after" come behind the failure and are never stored.
  EXPECT_EQ(Grid.Cells(2, 2), "");
  EXPECT_EQ(Grid.Cells(0, 3), "");
}

// With AddRows on, a failed load leaves the grid grown only up to the row that failed, as
// adding one row per line read would.
TEST_F(DataFileTest, FailedLoadGrowsOnlyToTheFailingRow) {
  AddColumns(Grid, {{ctNone, false}, {ctCheckBox, true}});
  Grid.SetRowCount(2);
  Grid.Loaded();
  WriteFile(Dir.File("bad.png"), "this is no picture");
  UseFile("1\r2\r{" + Dir.File("bad.png") + "}\r4\r5\r6\r");
  EXPECT_THROW(Grid.LoadCells(), vcl::EInvalidGraphic);
  ASSERT_EQ(Grid.RowCount(), 4);
  // The row that failed must be complete as well, with its check box already in place.
  for (int r = 1; r < 4; ++r) EXPECT_NE(StateAt(Grid, 1, r), nullptr) << r;
  EXPECT_EQ(Grid.Cells(0, 2), "2");
  EXPECT_NE(PictureAt(Grid, 0, 3), nullptr);
  Grid.CheckStore();
}

TEST_F(DataFileTest, UnknownPictureKindRaises) {
  // The file is there, but its extension belongs to no known picture kind. That is an error and
  // not a reason to skip the reference.
  WriteFile(Dir.File("picture.xyz"), "data");
  UseFile("{" + Dir.File("picture.xyz") + "}\r");
  EXPECT_THROW(Grid.LoadCells(), vcl::EInvalidGraphic);
}

// A name that is there but no regular file is refused before anything is read: a pipe
// would block the read, a device would never end, a folder would load as an empty grid.
TEST_F(DataFileTest, NonRegularDataFileIsRefused) {
  ASSERT_EQ(::mkdir(Dir.File("dir.txt").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(Dir.File("fifo.txt").c_str(), 0644), 0);
  struct {
    std::string Name;
    int Code;
  } Cases[] = {
      {Dir.File("dir.txt"), EISDIR}, {Dir.File("fifo.txt"), EINVAL}, {"/dev/zero", EINVAL}};
  for (const auto& C : Cases) {
    Grid.SetCells(0, 1, "old");
    Grid.Columns()->SetDataFileName(C.Name);
    try {
      Grid.LoadCells();
      ADD_FAILURE() << "no error for " << C.Name;
    } catch (const vcl::EInOutError& E) {
      EXPECT_EQ(E.ErrorCode(), C.Code) << C.Name;
      EXPECT_NE(E.Message().find(C.Name), std::string::npos) << E.Message();
    }
    EXPECT_EQ(Grid.Cells(0, 1), "") << C.Name;  // cleared before the file was looked at
    EXPECT_EQ(Grid.RowCount(), 4);
  }
}

// In the designer errors go to the application's exception handler, with the grid as
// sender, and the methods return normally.
class DesignerErrorTest : public DataFileTest {
protected:
  // The base version has to run first to give the grid its size. The handler captures this fixture
  // and Application outlives it, so TearDown must remove the handler before the fixture is
  // destroyed.
  void SetUp() override {
    DataFileTest::SetUp();
    Grid.SetDesigning(true);
    vcl::Application->SetOnException([this](vcl::TObject* Sender, const vcl::Exception& E) {
      Senders.push_back(Sender);
      Messages.push_back(E.Message());
      Classes.push_back(E.ClassName());
    });
  }
  void TearDown() override { vcl::Application->SetOnException(nullptr); }
  // The three lists are filled together, so one index stands for one error in all of them.
  std::vector<vcl::TObject*> Senders;
  std::vector<std::string> Messages;
  std::vector<std::string> Classes;
};

TEST_F(DesignerErrorTest, SaveErrorGoesToTheHandler) {
  Grid.Columns()->SetDataFileName("");
  EXPECT_NO_THROW(Grid.SaveCells());
  // Exactly one call is expected. The test stops here otherwise, since the lines below read the
  // first entry.
  ASSERT_EQ(Senders.size(), 1u);
  EXPECT_EQ(Senders[0], &Grid);
  EXPECT_EQ(Classes[0], "EInOutError");
}

TEST_F(DesignerErrorTest, LoadErrorGoesToTheHandler) {
  WriteFile(Dir.File("bad.png"), "no picture");
  UseFile("a\r{" + Dir.File("bad.png") + "}\rc\r");
  EXPECT_NO_THROW(Grid.LoadCells());
  ASSERT_EQ(Senders.size(), 1u);
  EXPECT_EQ(Senders[0], &Grid);
  EXPECT_EQ(Classes[0], "EInvalidGraphic");
  // The load ends at the bad picture just as it does in an application: the row before it keeps
  // its text and the row after it stays cleared.
  EXPECT_EQ(Grid.Cells(0, 1), "a");
  EXPECT_EQ(Grid.Cells(0, 3), "");
}

TEST_F(DesignerErrorTest, NoErrorNoCall) {
  UseFile("a\r");
  Grid.LoadCells();
  Grid.SaveCells();
  EXPECT_TRUE(Senders.empty());
}

TEST_F(DataFileTest, LoadedReadsTheFileWhenLoadDataIsOn) {
  AddColumns(Grid, {{ctNone, false}, {ctCheckBox, false}});
  UseFile("a,b\r");
  // LoadData is still off, so this call prepares the check boxes but leaves the file unread.
  Grid.Loaded();
  EXPECT_EQ(Grid.Cells(0, 1), "");
  Grid.Columns()->SetLoadData(true);
  // The check boxes must be set up before the file is read in the same call. The text "b" then
  // replaces the " " and the state object stays.
  Grid.Loaded();
  EXPECT_EQ(Grid.Cells(0, 1), "a");
  EXPECT_EQ(Grid.Cells(1, 1), "b");
  EXPECT_NE(StateAt(Grid, 1, 1), nullptr);
}

// An error of one line names the file and the line (CR, LF and CR LF each end one), on one
// thread and with helpers, before the error's own message.
TEST_F(DataFileTest, ALineErrorNamesTheFileAndTheLine) {
  class TThreadsGrid : public TTestGrid {
  public:
    using TOrvikGrid::SetLoadThreads;
  };
  WriteFile(Dir.File("env.png"), "not a picture");
  UseFile("a\rb\nc\r\nd,{" + Dir.File("env.png") + "}x\re\r");
  for (const unsigned Threads : {1u, 4u}) {
    SCOPED_TRACE(Threads);
    TThreadsGrid G;
    G.SetColCount(3);
    G.SetRowCount(2);
    G.Columns()->SetDataFileName(Dir.File("data.txt"));
    G.SetLoadThreads(Threads == 1 ? static_cast<size_t>(-1) : 0, 1, Threads);
    try {
      G.LoadCells();
      ADD_FAILURE() << "loaded";
    } catch (const vcl::EInvalidGraphic& E) {
      EXPECT_EQ(E.Message().rfind(Dir.File("data.txt") + ", line 4: Cannot load picture " +
                                      Dir.File("env.png") + ": ",
                                  0),
                0u)
          << E.Message();
    }
    EXPECT_EQ(G.Cells(0, 3), "c");
  }
}
