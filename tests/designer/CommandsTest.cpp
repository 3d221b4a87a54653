// The designer's editing commands as plain bookkeeping: align and same-size, the snap
// grid and the arrow keys, the undo history, the form text of copied and pasted
// components, and the settings file with its recent files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "apps/designer/Commands.h"
#include "apps/designer/ComponentClipboard.h"
#include "apps/designer/RecentFiles.h"
#include "apps/designer/UndoHistory.h"
#include "platform/core/FileIO.h"

namespace fs = std::filesystem;
using namespace orvik_designer;
using vcl::Bounds;
using vcl::TRect;

namespace {

// ---- Align and same size ------------------------------------------------------------------

// The primary (first) control is the measure and stays; the others keep their sizes.
TEST(AlignCommands, EachCommandMovesTheOthersToThePrimary) {
  const std::vector<TRect> Start = {Bounds(10, 20, 100, 40), Bounds(50, 90, 30, 10),
                                    Bounds(-5, 200, 61, 21)};
  // The primary spans 10 to 110 across and 20 to 60 down. Right edges therefore give 110 - 30 = 80
  // and 110 - 61 = 49, bottom edges 60 - 10 = 50 and 60 - 21 = 39. Centres add half the difference
  // in size: 10 + 70 / 2 = 45 across and 20 + 30 / 2 = 35 down.
  const struct {
    TAlignCommand Command;
    std::vector<TRect> Want;
  } Cases[] = {
      {acLefts, {Start[0], Bounds(10, 90, 30, 10), Bounds(10, 200, 61, 21)}},
      {acRights, {Start[0], Bounds(80, 90, 30, 10), Bounds(49, 200, 61, 21)}},
      {acTops, {Start[0], Bounds(50, 20, 30, 10), Bounds(-5, 20, 61, 21)}},
      {acBottoms, {Start[0], Bounds(50, 50, 30, 10), Bounds(-5, 39, 61, 21)}},
      // Centres round down where the difference is odd (100 - 61 = 39: 19 to the left).
      {acHorzCentres, {Start[0], Bounds(45, 90, 30, 10), Bounds(29, 200, 61, 21)}},
      {acVertCentres, {Start[0], Bounds(50, 35, 30, 10), Bounds(-5, 29, 61, 21)}},
  };
  for (const auto& C : Cases) {
    // AlignBounds changes the vector in place, so each command gets a fresh copy.
    std::vector<TRect> B = Start;
    AlignBounds(B, C.Command);
    EXPECT_EQ(B, C.Want) << "command " << int(C.Command);
  }
}

TEST(AlignCommands, SameSizeKeepsTopLeftCornersAndNothingHappensToOneControl) {
  const std::vector<TRect> Start = {Bounds(10, 20, 100, 40), Bounds(50, 90, 30, 10)};
  std::vector<TRect> W = Start, H = Start, Both = Start;
  SameSizeBounds(W, szWidths);
  SameSizeBounds(H, szHeights);
  SameSizeBounds(Both, szBoth);
  EXPECT_EQ(W[1], Bounds(50, 90, 100, 10));
  EXPECT_EQ(H[1], Bounds(50, 90, 30, 40));
  EXPECT_EQ(Both[1], Bounds(50, 90, 100, 40));
  EXPECT_EQ(Both[0], Start[0]);
  // One control has no others to adjust, and an empty vector has no primary, so its first element
  // must not be read.
  std::vector<TRect> One = {Bounds(1, 2, 3, 4)}, None;
  AlignBounds(One, acRights);
  SameSizeBounds(One, szBoth);
  AlignBounds(None, acLefts);
  EXPECT_EQ(One[0], Bounds(1, 2, 3, 4));
}

// ---- Snap grid and arrow keys ---------------------------------------------------------------

TEST(SnapGrid, NearestLineAndNextLineInEitherDirection) {
  // A value halfway between two lines snaps upwards, so 12 goes to 16 and -4 to 0. A step goes to
  // the next line in its direction, not on by a whole size: 13 steps to 16 or 8, and only a value
  // already on a line, such as 16, moves the full 8. Below zero the division has to round down;
  // cutting towards zero would step -3 back to 0 instead of -8.
  const struct {
    int Value, Size, Snapped, Forward, Back;
  } Cases[] = {
      {13, 8, 16, 16, 8},  {16, 8, 16, 24, 8}, {11, 8, 8, 16, 8},       {12, 8, 16, 16, 8},
      {0, 8, 0, 8, -8},    {-3, 8, 0, 0, -8},  {-4, 8, 0, 0, -8},       {-5, 8, -8, 0, -8},
      {-8, 8, -8, 0, -16}, {7, 5, 5, 10, 5},   {100, 64, 128, 128, 64},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE("value " + std::to_string(C.Value) + " on " + std::to_string(C.Size));
    EXPECT_EQ(SnapToGrid(C.Value, C.Size), C.Snapped);
    EXPECT_EQ(StepToGrid(C.Value, 1, C.Size), C.Forward);
    EXPECT_EQ(StepToGrid(C.Value, -1, C.Size), C.Back);
  }
  // No grid: values stay, a step is one pixel.
  EXPECT_EQ(SnapToGrid(13, 1), 13);
  // A size of 0 has to be sorted out before anything is divided by it.
  EXPECT_EQ(StepToGrid(13, 1, 0), 14);
}

TEST(SnapGrid, ArrowsMoveOrSizeByAPixelOrToTheGrid) {
  const TRect B = Bounds(13, 21, 50, 30);  // right 63, bottom 51
  EXPECT_EQ(ArrowBounds(B, -1, 0, false, 0), Bounds(12, 21, 50, 30));
  EXPECT_EQ(ArrowBounds(B, 0, 1, false, 0), Bounds(13, 22, 50, 30));
  // Only the axis of the arrow goes to the grid: left moves from 13 to 16, while top stays at 21,
  // off the grid.
  EXPECT_EQ(ArrowBounds(B, 1, 0, false, 8), Bounds(16, 21, 50, 30));
  EXPECT_EQ(ArrowBounds(B, 0, -1, false, 8), Bounds(13, 16, 50, 30));
  EXPECT_EQ(ArrowBounds(B, 1, 0, true, 0), Bounds(13, 21, 51, 30));
  EXPECT_EQ(ArrowBounds(B, 0, -1, true, 0), Bounds(13, 21, 50, 29));
  // When sizing, the far edge goes to the grid and not the width itself: 64 - 13 = 51.
  EXPECT_EQ(ArrowBounds(B, 1, 0, true, 8), Bounds(13, 21, 51, 30));  // right edge to 64
  EXPECT_EQ(ArrowBounds(B, 0, 1, true, 8), Bounds(13, 21, 50, 35));  // bottom edge to 56
  // Never narrower or lower than a pixel.
  EXPECT_EQ(ArrowBounds(Bounds(5, 5, 1, 1), -1, -1, true, 0), Bounds(5, 5, 1, 1));
  // The right edge at 7 would step back to 0, left of the control's own left edge at 5, so the
  // width is held at 1. The height is not touched, as there is no vertical step.
  EXPECT_EQ(ArrowBounds(Bounds(5, 5, 2, 2), -1, 0, true, 8), Bounds(5, 5, 1, 2));
}

// ---- Undo history -----------------------------------------------------------------------------

class UndoHistoryTest : public ::testing::Test {
protected:
  // Runs after each test of this fixture, so whatever steps a test took, the history's own check
  // has to hold at the end.
  void TearDown() override { EXPECT_TRUE(H.Consistent()); }
  static TUndoState S(const std::string& Form, std::vector<std::string> Sel = {}) {
    return {Form, std::move(Sel)};
  }
  // A limit of four steps is small enough for a test to run past it with a few records.
  TUndoHistory H{4};
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheStepsAndANewChangeDropsTheRedos) {
  // The second argument tells whether the starting state counts as saved, which is why AtSaved
  // holds again once the undos are back at "a".
  H.Reset(S("a"), true);
  EXPECT_FALSE(H.CanUndo());
  EXPECT_TRUE(H.Record(S("b", {"Button1"})));
  EXPECT_TRUE(H.Record(S("c")));
  EXPECT_FALSE(H.AtSaved());
  // Undo returns the state it arrives at, not the one it leaves.
  EXPECT_EQ(H.Undo().Form, "b");
  EXPECT_EQ(H.Current().Selection, std::vector<std::string>{"Button1"});
  EXPECT_EQ(H.Undo().Form, "a");
  EXPECT_TRUE(H.AtSaved()) << "back at what was saved";
  EXPECT_FALSE(H.CanUndo());
  EXPECT_EQ(H.Redo().Form, "b");
  // Two undos and one redo leave only "c" ahead.
  EXPECT_EQ(H.RedoCount(), 1u);
  // Recorded while standing at "b", so "c" goes and the steps are a, b, d.
  EXPECT_TRUE(H.Record(S("d")));
  EXPECT_FALSE(H.CanRedo()) << "a change after an undo drops what could be redone";
  EXPECT_EQ(H.Undo().Form, "b");
  EXPECT_EQ(H.Undo().Form, "a");
  // Undo without a step throws, so callers have to ask CanUndo first.
  EXPECT_THROW(H.Undo(), std::logic_error);
}

TEST_F(UndoHistoryTest, AnUnchangedFormIsNoStepAndTheOldestStepsGo) {
  H.Reset(S("a"), false);
  EXPECT_FALSE(H.Record(S("a", {"Edit1"}))) << "the same text: no step";
  EXPECT_EQ(H.UndoCount(), 0u);
  // No step was added, yet the current state takes over the new selection.
  EXPECT_EQ(H.Current().Selection, std::vector<std::string>{"Edit1"});
  // Six records follow "a". With "g" current, only the four states before it stay, c to f, while
  // "a" and "b" fall off the old end.
  for (const char* F : {"b", "c", "d", "e", "f", "g"}) H.Record(S(F));
  EXPECT_EQ(H.UndoCount(), 4u) << "a limit of four steps";
  std::string Walked;
  while (H.CanUndo()) Walked += H.Undo().Form;
  EXPECT_EQ(Walked, "fedc");
}

TEST_F(UndoHistoryTest, TheSavedStepIsForgottenWhenItCanNoLongerBeReached) {
  H.Reset(S("a"), false);
  H.Record(S("b"));
  H.MarkSaved();
  H.Undo();
  EXPECT_FALSE(H.AtSaved());
  H.Record(S("c"));  // "b", the saved one, is gone
  H.Undo();
  EXPECT_FALSE(H.AtSaved());
  // "c" now has the place in the order that the saved "b" had. A saved mark kept as a bare
  // position would wrongly match here, so dropping the redos must drop the mark too.
  EXPECT_EQ(H.Redo().Form, "c");
  EXPECT_FALSE(H.AtSaved());
}

// ---- Components as form text ----------------------------------------------------------------

const char* const FormText =
    "object Dialog: TForm\n"
    "  Caption = 'end'\n"
    "  object Label1: TLabel\n"
    "    Caption = '&Name:'\n"
    "    FocusControl = Edit1\n"
    "  end\n"
    "  object Edit1: TEdit\n"
    "    Left = 96\n"
    "    Top = 16\n"
    "  end\n"
    "  object Panel1: TPanel\n"
    "    Left = 8\n"
    "    Top = 40\n"
    "    object Button1: TButton\n"
    "      Left = 4\n"
    "      Top = 4\n"
    "      Caption = 'OK'\n"
    "    end\n"
    "  end\n"
    "  object Menu: TMainMenu\n"
    "    Items = <\n"
    "      item\n"
    "        Caption = 'x'\n"
    "      end>\n"
    "    object File1: TMenuItem\n"
    "      Caption = 'File'\n"
    "    end\n"
    "  end\n"
    "end\n";

// Blocks come in text order, each parent before its children. The collection in Menu has an "end>"
// that closes only its item, and the form's caption is the quoted word end. Counting either as the
// end of an object would give later blocks the wrong parent and depth.
TEST(ComponentText, BlocksNestAndCollectionItemsCloseNothingElse) {
  const std::vector<TObjectBlock> B = ObjectBlocks(FormText);
  ASSERT_EQ(B.size(), 7u);
  const std::string Names[] = {"Dialog", "Label1", "Edit1", "Panel1", "Button1", "Menu", "File1"};
  const std::string Parents[] = {"", "Dialog", "Dialog", "Dialog", "Panel1", "Dialog", "Menu"};
  const int Depths[] = {0, 1, 1, 1, 2, 1, 2};
  for (size_t I = 0; I < B.size(); ++I) {
    EXPECT_EQ(B[I].Name, Names[I]);
    EXPECT_EQ(B[I].Parent, Parents[I]);
    EXPECT_EQ(B[I].Depth, Depths[I]);
  }
  // End is the offset just past the block's last line, so the outermost block ends with the text.
  EXPECT_EQ(B[0].End, std::string(FormText).size());
  EXPECT_TRUE(IsComponentText("object A: TButton\nend\n\nobject B: TEdit\nend\n"));
  // Refused are text without any object, a property outside an object, an object left open, an end
  // with nothing to close, and text after the last block.
  for (const char* Bad : {"", "hello", "Left = 3\n", "object A: TButton\n", "end\n",
                          "object A: TButton\nend\nstray\n"})
    EXPECT_FALSE(IsComponentText(Bad)) << Bad;
}

TEST(ComponentText, CopiedBlocksLoseTheirIndentAndTakeWhatLiesInside) {
  // Names match without regard to case. Button1 already lies inside Panel1, so naming it as well
  // must not copy it a second time.
  EXPECT_EQ(ExtractObjects(FormText, {"panel1", "Button1"}),
            "object Panel1: TPanel\n"
            "  Left = 8\n"
            "  Top = 40\n"
            "  object Button1: TButton\n"
            "    Left = 4\n"
            "    Top = 4\n"
            "    Caption = 'OK'\n"
            "  end\n"
            "end\n");
  EXPECT_EQ(ExtractObjects(FormText, {"Edit1", "Label1"}),
            "object Label1: TLabel\n  Caption = '&Name:'\n  FocusControl = Edit1\nend\n"
            "object Edit1: TEdit\n  Left = 96\n  Top = 16\nend\n")
      << "in form order";
  // An unknown name is passed over without an error.
  EXPECT_EQ(ExtractObjects(FormText, {"Nobody"}), "");
}

TEST(ComponentText, PastedNamesAreUniqueAndReferencesInsideFollowThem) {
  const std::string Clip = ExtractObjects(FormText, {"Label1", "Edit1"});
  // Into the same form: both clash. Edit2 is taken as well, and Label2 would clash with
  // nothing but is the next free one.
  const std::set<std::string> Taken = {"label1", "edit1", "edit2", "dialog"};
  TPastedNames Names;
  const std::string Out = PrepareForPaste(
      Clip,
      [&](const std::string& N) {
        // The names in Taken are lower case, so the asked name is lowered before the lookup. The
        // cast to unsigned char is needed because tolower is undefined for negative values.
        std::string L = N;
        for (char& C : L) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
        return Taken.count(L) > 0;
      },
      8, 8, &Names);
  // Label1 becomes Label2. Edit1 has to skip the taken Edit2 and becomes Edit3, and FocusControl
  // follows it. The edit moves from 96, 16 to 104, 24, while the label has no Left or Top and is
  // given none.
  EXPECT_EQ(Out,
            "object Label2: TLabel\n  Caption = '&Name:'\n  FocusControl = Edit3\nend\n"
            "object Edit3: TEdit\n  Left = 104\n  Top = 24\nend\n");
  EXPECT_EQ(Names.TopLevel, (std::vector<std::string>{"Label2", "Edit3"}));
  ASSERT_EQ(Names.Renamed.size(), 2u);
  // Each pair holds the old name and then the new one, in the order of the blocks.
  EXPECT_EQ(Names.Renamed[1], (std::pair<std::string, std::string>{"Edit1", "Edit3"}));
}

TEST(ComponentText, APasteWithoutClashesKeepsNamesPlacesAndOutsideReferences) {
  // The label alone: its reference to Edit1 points outside the pasted set and stays.
  const std::string Clip = ExtractObjects(FormText, {"Label1"});
  const std::string Out = PrepareForPaste(
      Clip, [](const std::string&) { return false; }, 8, 8);
  // The offset of 8 leaves no trace, because the label's text has no Left or Top to change.
  EXPECT_EQ(Out, Clip);
  // A pasted name that is free must not take a name another pasted block keeps.
  const std::string Two = "object Button2: TButton\nend\nobject Button1: TButton\nend\n";
  const std::string Renamed = PrepareForPaste(
      Two, [](const std::string& N) { return N == "Button2"; }, 0, 0);
  // Button2 is taken, and Button1 is free in the form but kept by the second block, so the first
  // block gets Button3.
  EXPECT_EQ(Renamed, "object Button3: TButton\nend\nobject Button1: TButton\nend\n");
  // Children move with their parent, not by themselves.
  const std::string Panel = ExtractObjects(FormText, {"Panel1"});
  const std::string Moved = PrepareForPaste(
      Panel, [](const std::string& N) { return N == "Panel1" || N == "Button1"; }, 8, 8);
  // Left 8 + 8 = 16 and Top 40 + 8 = 48. The button inside is renamed as well but stays at 4, 4,
  // since its place is relative to the panel.
  EXPECT_NE(Moved.find("object Panel2: TPanel\n  Left = 16\n  Top = 48\n"), std::string::npos)
      << Moved;
  EXPECT_NE(Moved.find("  object Button2: TButton\n    Left = 4\n    Top = 4\n"), std::string::npos)
      << Moved;
}

TEST(ComponentText, InsertedBlocksGoAtTheEndOfTheirContainerIndentedForIt) {
  const std::string Add = "object Button9: TButton\n  Left = 1\nend\n";
  // The container is found without regard to case. Panel1 lies at depth 1, so the new block is
  // indented by four spaces and put before the panel's own end.
  const std::string IntoPanel = InsertObjects(FormText, "PANEL1", Add);
  EXPECT_NE(IntoPanel.find("      Caption = 'OK'\n    end\n    object Button9: TButton\n      Left "
                           "= 1\n    end\n  end\n"),
            std::string::npos)
      << IntoPanel;
  // An empty container name means the form itself.
  const std::string IntoForm = InsertObjects(FormText, "", Add);
  const std::string Tail = "  end\n  object Button9: TButton\n    Left = 1\n  end\nend\n";
  EXPECT_EQ(IntoForm.substr(IntoForm.size() - Tail.size()), Tail);
  EXPECT_EQ(ObjectBlocks(IntoForm).back().Parent, "Dialog");
  EXPECT_THROW(InsertObjects(FormText, "Nobody", Add), std::runtime_error);
}

// ---- Settings and recent files --------------------------------------------------------------

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("designer_settings_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left. The folder is not created
    // here, so a test that needs it has to make it.
    fs::remove_all(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir;
};

TEST_F(SettingsTest, RecentFilesAreNewestFirstOnceEachAndAtMostEight) {
  // Neither folder exists yet, so Save has to create both for the second settings object to find
  // the file.
  const std::string File = (Dir / "orvikgrid" / "designer.ini").string();
  {
    TDesignerSettings S(File);
    S.Load();  // no file yet: empty
    EXPECT_TRUE(S.Recent().empty());
    // None of these files exists: the list deals in names only and does not look for them on disk.
    for (int I = 1; I <= 10; ++I) S.AddRecent((Dir / ("f" + std::to_string(I) + ".frm")).string());
    // The detour through "sub" has to be reduced to the plain path, though no such folder exists,
    // or f5 would be listed twice.
    S.AddRecent((Dir / "sub" / ".." / "f5.frm").string());  // the same file again
    S.SetIntValue("GridSize", 12);
    S.Save();
  }
  // A new object shows that the values come from the file and not from memory.
  TDesignerSettings S(File);
  S.Load();
  // Ten additions leave f10 down to f3. Adding f5 again moves it to the front, which gives f5,
  // f10, f9, f8, f7, f6, f4, f3.
  ASSERT_EQ(S.Recent().size(), TDesignerSettings::MaxRecent);
  EXPECT_EQ(S.Recent()[0], (Dir / "f5.frm").string());
  EXPECT_EQ(S.Recent()[1], (Dir / "f10.frm").string());
  EXPECT_EQ(S.Recent()[6], (Dir / "f4.frm").string()) << "f5 moved up, out of its place";
  EXPECT_EQ(S.Recent()[7], (Dir / "f3.frm").string());
  EXPECT_EQ(S.IntValue("GridSize", 8), 12);
  S.RemoveRecent((Dir / "f10.frm").string());
  // Removing one entry leaves seven; names dropped earlier do not come back.
  EXPECT_EQ(S.Recent().size(), 7u);
}

TEST_F(SettingsTest, UnknownLinesStayAndBadValuesGiveTheDefault) {
  fs::create_directories(Dir);
  const std::string File = (Dir / "designer.ini").string();
  std::ofstream(File)
      << "[Window]\nLeft=5\n[Options]\nGridSize=eight\nShowGrid=0\n[Recent]\nFile1=/a.frm\n";
  TDesignerSettings S(File);
  S.Load();
  // The text "eight" is no number, so the caller's default counts. ShowGrid is asked with default
  // 1, so that the stored 0 can be told from it.
  EXPECT_EQ(S.IntValue("GridSize", 8), 8);
  EXPECT_EQ(S.IntValue("ShowGrid", 1), 0);
  EXPECT_EQ(S.Recent(), std::vector<std::string>{"/a.frm"});
  S.Save();
  const std::string Saved = vcl::ReadFileToString(File);
  // A section the settings do not use must come through Load and Save unchanged.
  EXPECT_NE(Saved.find("[Window]\nLeft=5\n"), std::string::npos) << Saved;
}

TEST(SettingsFile, TheDefaultLivesInTheUsersConfigurationFolder) {
  const char* Old = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv may overwrite or release the text that getenv pointed to.
  // Afterwards Old only tells whether the variable was set at all.
  const std::string Saved = Old ? Old : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(TDesignerSettings::DefaultSettingsFile(), "/tmp/cfg/orvikgrid/designer.ini");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  // Only the refusal of the relative path is checked, not which folder is used instead.
  EXPECT_NE(TDesignerSettings::DefaultSettingsFile(), "relative/orvikgrid/designer.ini");
  // The environment belongs to the whole process, so later tests would see the changed value. A
  // variable that was unset is removed again rather than left empty.
  if (Old) ::setenv("XDG_CONFIG_HOME", Saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
