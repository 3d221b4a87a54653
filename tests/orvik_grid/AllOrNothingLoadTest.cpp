// LoadCellsAllOrNothing: a load that fails leaves the grid as it was (texts, the very
// objects in their slots, check states, the row count), on one thread and with helpers; a
// load that succeeds leaves what LoadCells leaves and says how many lines it read.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace orvik;
using namespace orvik_test;

namespace {

class TKeepGrid : public TTestGrid {
public:
  using TOrvikGrid::SetLoadThreads;
  using vcl::TStringGrid::StoredObject;
};

// Everything of the grid that a failed load must not change. Objects are compared as
// stored (the grid's shared check-box states included), so a state handed out anew or a
// picture replaced by a copy shows.
struct TSnapshot {
  int RowCount = 0;
  std::vector<std::string> Texts;
  std::vector<const vcl::TObject*> Objects;
  std::vector<int> Checked;  // per cell: -1 without a check-box state, else its flag

  static TSnapshot Of(const TKeepGrid& Grid) {
    TSnapshot S;
    S.RowCount = Grid.RowCount();
    for (int r = 0; r < Grid.RowCount(); ++r)
      for (int c = 0; c < Grid.ColCount(); ++c) {
        S.Texts.push_back(Grid.Cells(c, r));
        const vcl::TObject* Object = Grid.StoredObject(c, r);
        S.Objects.push_back(Object);
        const auto* State = dynamic_cast<const TOrvikCheckBoxState*>(Object);
        S.Checked.push_back(State == nullptr ? -1 : State->Checked);
      }
    return S;
  }
  bool operator==(const TSnapshot&) const = default;
};

// The grid set-ups: with a check-box column every row has text (the " " of its check
// boxes); without one, row 5 has none, so a failed load's texts there must go again. The
// application's objects make the helpers leave their rows to the loading thread; without
// them the helpers read every row.
struct TSetup {
  const char* Name;
  bool CheckBoxes;
  bool AddRows;
  bool Helpers;
  bool AppObjects = true;
};

const TSetup Setups[] = {
    {"check boxes, rows added", true, true, false},
    {"check boxes, fixed rows", true, false, false},
    {"plain, rows added", false, true, false},
    {"plain, fixed rows", false, false, false},
    {"check boxes, rows added, helpers", true, true, true},
    {"plain, fixed rows, helpers", false, false, true},
    {"plain, fixed rows, helpers, no objects of the application's", false, false, true, false},
};

class AllOrNothingLoad : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::Application->Initialize();
    MakePicture(Dir.File("good.png"));
    WriteFile(Dir.File("bad.png"), "not a picture");
    WriteFile(Dir.File("notes.xyz"), "a file of no picture kind");
  }
  // A grid of 4 columns and 5 body rows set up as S, holding texts, a checked check box
  // whose state is a cell's own, a picture and an object of the application's own.
  std::unique_ptr<TKeepGrid> MakeGrid(const TSetup& S) {
    auto Grid = std::make_unique<TKeepGrid>();
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    if (S.CheckBoxes) AddColumns(*Grid, {{ctNone, false}, {ctCheckBox, false}});
    Grid->Loaded();
    Grid->Columns()->SetAddRows(S.AddRows);
    if (S.Helpers) Grid->SetLoadThreads(0, 1, 4);
    else Grid->SetLoadThreads(static_cast<size_t>(-1), 1, 1);
    for (int r = 1; r <= 4; ++r) Grid->SetCells(0, r, "old " + std::to_string(r));
    if (S.CheckBoxes) StateAt(*Grid, 1, 3)->Checked = true;
    Grid->SetObjects(2, 2, new vcl::TPicture());
    Grid->SetCells(2, 2, " ");
    Grid->SetCells(3, 3, "app");
    if (!S.AppObjects) return Grid;
    Grid->SetObjects(3, 3, &AppObject);
    // Row 5 has no text of its own; the application's object there has none either.
    Grid->SetObjects(0, 5, &AppObject2);
    return Grid;
  }
  void UseFile(TKeepGrid& Grid, const std::string& Bytes) {
    WriteFile(Dir.File("data.txt"), Bytes);
    Grid.Columns()->SetDataFileName(Dir.File("data.txt"));
  }
  // The application's objects are its own to free.
  static void Release(TKeepGrid& Grid) {
    for (int r = 0; r < Grid.RowCount(); ++r)
      for (int c = 0; c < Grid.ColCount(); ++c) {
        const vcl::TObject* Object = Grid.StoredObject(c, r);
        if (Object != nullptr && dynamic_cast<const TCountedObject*>(Object) != nullptr)
          Grid.SetObjects(c, r, nullptr);
      }
  }
  TTempDir Dir;
  TCountedObject AppObject, AppObject2;
};

TEST_F(AllOrNothingLoad, AFailedLoadLeavesTheGridAsItWas) {
  const std::string Bad = "{" + Dir.File("bad.png") + "}";
  struct TCase {
    const char* Name;
    std::string Contents;
    bool OnlyWithAddRows;  // without AddRows the failing line is never read
  };
  const TCase Cases[] = {
      {"an undecodable picture in the second line", "a,b,c\r" + Bad + "X\rc\r", false},
      {"an undecodable picture in the last row, after texts of a row that had none",
       "1\r2\r3\r4\rX,Y," + Bad + "\r6\r7\r", false},
      {"an undecodable picture after the grid grew", "1\r2\r3\r4\r5\r6\r7\r8\r" + Bad + "\r", true},
      {"a picture of an unknown kind", "a\r{" + Dir.File("notes.xyz") + "}\r", false},
      {"rows beyond the cell budget", std::string(500, '\r'), true},
      {"a folder", "", false},
  };
  for (const TSetup& S : Setups) {
    for (const TCase& C : Cases) {
      if (C.OnlyWithAddRows && !S.AddRows) continue;
      SCOPED_TRACE(std::string(S.Name) + ": " + C.Name);
      auto Grid = MakeGrid(S);
      UseFile(*Grid, C.Contents);
      if (std::string(C.Name) == "a folder") Grid->Columns()->SetDataFileName(Dir.Path());
      if (std::string(C.Name) == "rows beyond the cell budget")
        Grid->SetCellBudget(Grid->CellCost(Grid->ColCount(), 100));
      const TSnapshot Before = TSnapshot::Of(*Grid);
      EXPECT_THROW(Grid->LoadCellsAllOrNothing(), vcl::Exception);
      EXPECT_TRUE(TSnapshot::Of(*Grid) == Before);
      EXPECT_EQ(Grid->Cells(0, 5), "");
      Grid->CheckStore();
      Release(*Grid);
    }
  }
}

// The same failure as LoadCells raises, with the same message.
TEST_F(AllOrNothingLoad, AFailedLoadRaisesWhatLoadCellsRaises) {
  const TSetup& S = Setups[0];
  const std::string Contents = "a\rb\r{" + Dir.File("bad.png") + "}\r";
  std::string Plain, Kept;
  for (bool AllOrNothing : {false, true}) {
    auto Grid = MakeGrid(S);
    UseFile(*Grid, Contents);
    try {
      if (AllOrNothing) Grid->LoadCellsAllOrNothing();
      else Grid->LoadCells();
      ADD_FAILURE() << "no error";
    } catch (const vcl::EInvalidGraphic& E) {
      (AllOrNothing ? Kept : Plain) = E.Message();
    }
    Release(*Grid);
  }
  EXPECT_EQ(Kept, Plain);
  EXPECT_NE(Kept.find(", line 3: "), std::string::npos) << Kept;
}

// A good load counts the lines it read (CR, LF and CR LF each end one, a last line needs
// no end; without AddRows the lines past the last row are not read) and leaves what
// LoadCells leaves.
TEST_F(AllOrNothingLoad, AGoodLoadReportsItsLinesAndLeavesWhatLoadCellsLeaves) {
  const std::string Good = "{" + Dir.File("good.png") + "}";
  struct TCase {
    const char* Name;
    std::string Contents;
    int64_t LinesAdded;  // with AddRows
    int64_t LinesFixed;  // without
  };
  const TCase Cases[] = {
      {"CR LF ends", "a\r\nb\r\n", 2, 2},
      {"LF ends", "a\nb\n", 2, 2},
      {"no end after the last line", "a\rb\rc", 3, 3},
      {"empty lines", "\r\r\n\n", 3, 3},
      {"one line with a picture", "x," + Good + "p\r", 1, 1},
      {"more lines than rows", "1\r2\r3\r4\r5\r6\r7\r8\r9\r", 9, 5},
      {"empty file", "", 0, 0},
  };
  for (const TSetup& S : Setups) {
    for (const TCase& C : Cases) {
      SCOPED_TRACE(std::string(S.Name) + ": " + C.Name);
      auto Plain = MakeGrid(S);
      UseFile(*Plain, C.Contents);
      Plain->LoadCells();
      auto Grid = MakeGrid(S);
      Grid->Columns()->SetDataFileName(Dir.File("data.txt"));
      EXPECT_EQ(Grid->LoadCellsAllOrNothing(), S.AddRows ? C.LinesAdded : C.LinesFixed);
      ASSERT_EQ(Grid->RowCount(), Plain->RowCount());
      for (int r = 0; r < Grid->RowCount(); ++r)
        for (int c = 0; c < Grid->ColCount(); ++c) {
          EXPECT_EQ(Grid->Cells(c, r), Plain->Cells(c, r)) << c << "," << r;
          const vcl::TObject* A = Grid->StoredObject(c, r);
          const vcl::TObject* B = Plain->StoredObject(c, r);
          EXPECT_EQ(A == nullptr, B == nullptr) << c << "," << r;
          EXPECT_EQ(dynamic_cast<const vcl::TPicture*>(A) != nullptr,
                    dynamic_cast<const vcl::TPicture*>(B) != nullptr)
              << c << "," << r;
        }
      EXPECT_EQ(Grid->StoredObject(3, 3), S.AppObjects ? &AppObject : nullptr);
      Grid->CheckStore();
      Release(*Plain);
      Release(*Grid);
    }
  }
}

TEST_F(AllOrNothingLoad, AMissingFileReadsNoLineAndClearsAsLoadCellsDoes) {
  auto Grid = MakeGrid(Setups[0]);
  Grid->Columns()->SetDataFileName(Dir.File("missing.txt"));
  EXPECT_EQ(Grid->LoadCellsAllOrNothing(), 0);
  EXPECT_EQ(Grid->Cells(0, 1), "");
  EXPECT_EQ(Grid->StoredObject(2, 2), nullptr) << "the old picture is freed";
  Release(*Grid);
}

// In the designer the error goes to the application's handler, as LoadCells sends it, and
// the grid is as it was.
TEST_F(AllOrNothingLoad, InTheDesignerTheErrorIsReportedAndTheGridKept) {
  std::vector<std::string> Classes;
  vcl::Application->SetOnException(
      [&](vcl::TObject*, const vcl::Exception& E) { Classes.push_back(E.ClassName()); });
  auto Grid = MakeGrid(Setups[0]);
  Grid->SetDesigning(true);
  UseFile(*Grid, "a\r{" + Dir.File("bad.png") + "}\r");
  const TSnapshot Before = TSnapshot::Of(*Grid);
  EXPECT_EQ(Grid->LoadCellsAllOrNothing(), 0);
  vcl::Application->SetOnException(nullptr);
  EXPECT_EQ(Classes, std::vector<std::string>{"EInvalidGraphic"});
  EXPECT_TRUE(TSnapshot::Of(*Grid) == Before);
  Release(*Grid);
}

}  // namespace
