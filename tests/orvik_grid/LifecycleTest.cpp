// TOrvikGrid as an object: its properties, images, the check-box states it creates and frees
// at each point of its life, column moves and repaints on list changes.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <vector>

#include "grid/OrvikGrd.h"
#include "tests/orvik_grid/GridTestUtil.h"

using namespace orvik;
using namespace orvik_test;

namespace {

// Every body cell of column ACol holds a state with Checked as given and a non-empty text;
// the fixed rows hold none.
void ExpectCheckBoxColumn(const TOrvikGrid& Grid, int ACol, bool Checked) {
  for (int r = 0; r < Grid.FixedRows(); ++r) EXPECT_EQ(Grid.Objects(ACol, r), nullptr) << r;
  for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) {
    TOrvikCheckBoxState* State = StateAt(Grid, ACol, r);
    ASSERT_NE(State, nullptr) << "row " << r;
    EXPECT_EQ(State->Checked, Checked) << "row " << r;
    EXPECT_FALSE(Grid.Cells(ACol, r).empty()) << "row " << r;
  }
}

int CountObjects(const TOrvikGrid& Grid) {
  int N = 0;
  for (int r = 0; r < Grid.RowCount(); ++r)
    for (int c = 0; c < Grid.ColCount(); ++c)
      if (Grid.Objects(c, r) != nullptr) ++N;
  return N;
}

}  // namespace

TEST(GridLifecycle, NewGridDefaults) {
  TTestGrid Grid;
  EXPECT_EQ(Grid.Version(), "1.4");
  EXPECT_EQ(Grid.GetVersionString(), "1.4");
  EXPECT_FALSE(Grid.Author().empty());
  EXPECT_EQ(Grid.Columns()->Count(), 0);
  // The inherited defaults of the string grid stay.
  EXPECT_EQ(Grid.ColCount(), 5);
  EXPECT_EQ(Grid.RowCount(), 5);
  EXPECT_EQ(Grid.FixedRows(), 1);
  EXPECT_EQ(Grid.FixedCols(), 1);
  EXPECT_EQ(CountObjects(Grid), 0);
  EXPECT_FALSE(Grid.OnGetCellCanvasInfo());
  EXPECT_FALSE(Grid.OnCheckBoxClick());
}

TEST(GridLifecycle, VersionAndAuthorIgnoreWrites) {
  TTestGrid Grid;
  const std::string Author = Grid.Author();
  Grid.SetVersion("9.9");
  Grid.SetAuthor("Someone else");
  Grid.SetNothing("x");
  EXPECT_EQ(Grid.Version(), "1.4");
  EXPECT_EQ(Grid.Author(), Author);
}

TEST(GridLifecycle, LoadsTheFiveCheckBoxImages) {
  TTestGrid Grid;
  for (vcl::TBitmap* Image : {Grid.StandardCbOn(), Grid.StandardCbOff(), Grid.CheckMarkCbOn(),
                              Grid.PlainCbOn(), Grid.PlainCbOff()}) {
    ASSERT_NE(Image, nullptr);
    EXPECT_FALSE(Image->Empty());
    EXPECT_EQ(Image->Width(), 13);
    EXPECT_EQ(Image->Height(), 13);
  }
  // The five are five different images: on and off differ inside the box.
  EXPECT_NE(Grid.StandardCbOn()->Pixel(6, 6), Grid.StandardCbOff()->Pixel(6, 6));
  EXPECT_NE(Grid.PlainCbOn()->Pixel(6, 6), Grid.PlainCbOff()->Pixel(6, 6));
}

// A grid read from a form: column 1 a checked check-box column, one fixed row, five rows.
TEST(GridLifecycle, LoadedCreatesStatesInBodyRowsOnly) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctNone, false}, {ctCheckBox, true}});
  Grid.SetCells(1, 0, "");
  Grid.SetCells(1, 2, "kept");
  Grid.Loaded();
  EXPECT_EQ(Grid.Objects(1, 0), nullptr);
  EXPECT_EQ(Grid.Cells(1, 0), "");
  ExpectCheckBoxColumn(Grid, 1, true);
  EXPECT_EQ(Grid.Cells(1, 1), " ");
  EXPECT_EQ(Grid.Cells(1, 2), "kept");
  EXPECT_EQ(Grid.Cells(1, 3), " ");
  EXPECT_EQ(Grid.Cells(1, 4), " ");
  // Column 0 (no control) and the columns without definitions get nothing.
  for (int c : {0, 2, 3, 4})
    for (int r = 0; r < 5; ++r) {
      EXPECT_EQ(Grid.Objects(c, r), nullptr);
      EXPECT_EQ(Grid.Cells(c, r), "");
    }
}

TEST(GridLifecycle, LoadedReplacesAnObjectInACheckBoxCell) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctCheckBox, false}});
  auto* Old = new TCountedObject();
  Grid.SetObjects(0, 3, Old);
  Grid.Loaded();
  EXPECT_EQ(TCountedObject::Live, 0);
  ExpectCheckBoxColumn(Grid, 0, false);
}

TEST(GridLifecycle, DefinitionsBeyondColCountCreateNothing) {
  TTestGrid Grid;
  Grid.SetColCount(2);
  AddColumns(Grid, {{ctNone, false}, {ctNone, false}, {ctCheckBox, true}});
  Grid.Loaded();
  EXPECT_EQ(CountObjects(Grid), 0);
}

TEST(GridLifecycle, GrowingRowCountGivesNewRowsStates) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctCheckBox, true}, {ctNone, false}, {ctCheckBox, false}});
  Grid.Loaded();
  std::set<vcl::TObject*> Before;
  for (int r = 1; r < 5; ++r) Before.insert({Grid.Objects(0, r), Grid.Objects(2, r)});

  Grid.SetRowCount(7);
  ExpectCheckBoxColumn(Grid, 0, true);
  ExpectCheckBoxColumn(Grid, 2, false);
  EXPECT_EQ(Grid.Objects(1, 5), nullptr);
  EXPECT_EQ(Grid.Objects(1, 6), nullptr);
  // The old rows keep their own states.
  for (int r = 1; r < 5; ++r) {
    EXPECT_TRUE(Before.count(Grid.Objects(0, r)));
    EXPECT_TRUE(Before.count(Grid.Objects(2, r)));
  }
  EXPECT_FALSE(Before.count(Grid.Objects(0, 5)));
  EXPECT_NE(Grid.Objects(0, 5), Grid.Objects(0, 6));
  EXPECT_EQ(CountObjects(Grid), 12);
}

TEST(GridLifecycle, ShrinkingRowsOrGrowingColumnsCreatesNothing) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctCheckBox, true}});
  Grid.Loaded();
  vcl::TObject* Kept = Grid.Objects(0, 1);
  // Lowering the count frees nothing, so the states of the rows that go are taken out
  // first (the grid cannot reach cells that are no longer there).
  std::unique_ptr<vcl::TObject> Gone3(Grid.Objects(0, 3)), Gone4(Grid.Objects(0, 4));
  Grid.SetObjects(0, 3, nullptr);
  Grid.SetObjects(0, 4, nullptr);
  Grid.SetRowCount(3);
  EXPECT_EQ(Grid.Objects(0, 1), Kept);
  EXPECT_EQ(CountObjects(Grid), 2);
  Grid.SetColCount(8);
  EXPECT_EQ(CountObjects(Grid), 2);
  // An unchanged count passed to the size-change step creates nothing either.
  Grid.SizeChanged(Grid.ColCount(), Grid.RowCount());
  EXPECT_EQ(CountObjects(Grid), 2);
  EXPECT_EQ(Grid.Objects(0, 1), Kept);
}

// Lowering a count frees the check-box states and pictures of the cells it drops, before
// they become unreachable; an application's own objects there are left to it, as the
// destructor leaves them.
TEST(GridLifecycle, LoweringCountsFreesTheStatesAndPicturesDropped) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctNone, false}, {ctCheckBox, true}});
  Grid.SetRowCount(6);
  Grid.Loaded();
  std::unique_ptr<vcl::TObject> Replaced(Grid.Objects(1, 5));
  Grid.SetObjects(1, 5, new TCountedState());
  Grid.SetObjects(3, 4, new TCountedPicture());
  Grid.SetObjects(4, 1, new TCountedPicture());
  Grid.SetObjects(4, 0, new TCountedState());  // a fixed row
  auto* Own = new TCountedObject();
  Grid.SetObjects(0, 5, Own);
  vcl::TObject* Kept = Grid.Objects(1, 3);
  const int Before = CountObjects(Grid);  // 5 states in column 1, 2 pictures, 1 state, 1 object

  Grid.SetRowCount(4);  // rows 4 and 5 go
  EXPECT_EQ(TCountedState::Live, 1);
  EXPECT_EQ(TCountedPicture::Live, 1);
  EXPECT_EQ(TCountedObject::Live, 1);
  EXPECT_EQ(CountObjects(Grid), Before - 4);
  EXPECT_EQ(Grid.Objects(1, 3), Kept);
  delete Own;  // the grid dropped it without freeing it

  Grid.SetColCount(4);  // column 4 goes, in the fixed row too
  EXPECT_EQ(TCountedState::Live, 0);
  EXPECT_EQ(TCountedPicture::Live, 0);
  ExpectCheckBoxColumn(Grid, 1, true);
  EXPECT_EQ(CountObjects(Grid), 3);

  // Both counts at once, down to one cell: every object goes.
  Grid.SetRowCount(1);
  Grid.SetColCount(1);
  EXPECT_EQ(CountObjects(Grid), 0);
  Grid.CheckStore();
}

// The step runs before the counts change, once per lowering and never when they grow.
TEST(GridLifecycle, SizeChangingSeesTheOldCounts) {
  struct TWatchGrid : TTestGrid {
    void SizeChanging(int NewColCount, int NewRowCount) override {
      Calls.push_back({ColCount(), RowCount(), NewColCount, NewRowCount});
      TTestGrid::SizeChanging(NewColCount, NewRowCount);
    }
    std::vector<std::array<int, 4>> Calls;
  } Grid;
  Grid.SetRowCount(8);
  Grid.SetColCount(7);
  EXPECT_TRUE(Grid.Calls.empty());
  Grid.SetRowCount(3);
  Grid.SetColCount(2);
  Grid.SetColCount(2);
  Grid.SetRowCount(0);  // taken as 1
  ASSERT_EQ(Grid.Calls.size(), 3u);
  EXPECT_EQ(Grid.Calls[0], (std::array<int, 4>{7, 8, 7, 3}));
  EXPECT_EQ(Grid.Calls[1], (std::array<int, 4>{7, 3, 2, 3}));
  EXPECT_EQ(Grid.Calls[2], (std::array<int, 4>{2, 3, 2, 1}));
}

TEST(GridLifecycle, GrowingFromBelowTheFixedRowsSkipsThem) {
  TTestGrid Grid;
  Grid.SetRowCount(2);
  Grid.SetFixedRows(1);
  AddColumns(Grid, {{ctCheckBox, true}});
  // The step as the platform calls it when the count grew from 0 rows: the fixed row stays
  // without a state.
  Grid.SizeChanged(Grid.ColCount(), 0);
  EXPECT_EQ(Grid.Objects(0, 0), nullptr);
  ASSERT_NE(StateAt(Grid, 0, 1), nullptr);
}

TEST(GridLifecycle, SetColumnsRebuildsTheStates) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctCheckBox, true}, {ctNone, false}});
  Grid.Loaded();
  auto* Picture = new TCountedPicture();
  Grid.SetObjects(1, 2, Picture);
  auto* Kept = new TCountedPicture();
  Grid.SetObjects(3, 2, Kept);
  Grid.SetCells(0, 3, "own text");

  TColumns NewList;
  auto Plain = MakeColumn(ctNone);
  auto Box = MakeColumn(ctCheckBox, false);
  NewList.Add(Plain.get());
  NewList.Add(Box.get());
  Grid.Repaints = 0;
  Grid.SetColumns(&NewList);

  EXPECT_EQ(Grid.Columns()->Count(), 2);
  EXPECT_NE(Grid.Columns(), &NewList);
  // Column 0 is no check box any more: its states are gone, its texts stay.
  for (int r = 1; r < 5; ++r) {
    EXPECT_EQ(Grid.Objects(0, r), nullptr);
    EXPECT_EQ(Grid.Cells(0, r), r == 3 ? "own text" : " ");
  }
  // Column 1 became one: the picture there made room for a state and was freed.
  ExpectCheckBoxColumn(Grid, 1, false);
  EXPECT_EQ(TCountedPicture::Live, 1);
  EXPECT_EQ(Grid.Objects(3, 2), Kept);
  // One repaint for the whole assignment, not one per definition or setting it changed.
  EXPECT_EQ(Grid.Repaints, 1);

  // The list keeps notifying the grid after the assignment.
  Grid.Repaints = 0;
  Grid.Columns()->Items(0)->SetWidth(99);
  EXPECT_EQ(Grid.Repaints, 1);
}

TEST(GridLifecycle, SetColumnsWithNullFreesNothing) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctCheckBox, true}});
  Grid.Loaded();
  vcl::TObject* State = Grid.Objects(0, 1);
  EXPECT_THROW(Grid.SetColumns(nullptr), vcl::EConvertError);
  EXPECT_EQ(Grid.Objects(0, 1), State);
  EXPECT_EQ(Grid.Columns()->Count(), 1);
  ExpectCheckBoxColumn(Grid, 0, true);
}

TEST(GridLifecycle, ColumnChangesRepaintOncePerNotice) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctNone, false}});
  Grid.Repaints = 0;
  Grid.Columns()->Items(0)->SetWidth(80);
  EXPECT_EQ(Grid.Repaints, 1);
  Grid.Columns()->Items(0)->SetWidth(80);  // unchanged: no notice
  EXPECT_EQ(Grid.Repaints, 1);
  Grid.Columns()->SetUseOddRowColor(true);
  EXPECT_EQ(Grid.Repaints, 2);
  Grid.Columns()->Clear();
  EXPECT_EQ(Grid.Repaints, 3);
}

TEST(GridLifecycle, ColumnChangesInTheDesignerRepaintNothing) {
  TTestGrid Grid;
  Grid.SetDesigning(true);
  AddColumns(Grid, {{ctNone, false}});
  Grid.Repaints = 0;
  Grid.Columns()->Items(0)->SetWidth(80);
  Grid.Columns()->SetLoadData(true);
  Grid.Columns()->Clear();
  EXPECT_EQ(Grid.Repaints, 0);
}

// Dragging grid column 4 to position 1 with two definitions: definitions 2, 3 and 4 are
// appended with the grid's widths, then definition 4 moves to index 1.
TEST(GridLifecycle, ColumnMovedGrowsTheList) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctNone, false}, {ctNone, false}});
  Grid.Columns()->Items(0)->Lines()->Add("zero");
  Grid.Columns()->Items(1)->Lines()->Add("one");
  for (int c = 0; c < 5; ++c) Grid.SetColWidths(c, 30 + c);
  Grid.Repaints = 0;
  Grid.ColumnMoved(4, 1);
  ASSERT_EQ(Grid.Columns()->Count(), 5);
  // Three additions and the move: four notices.
  EXPECT_EQ(Grid.Repaints, 4);
  EXPECT_EQ(Grid.Columns()->Items(0)->Lines()->Strings(0), "zero");
  EXPECT_EQ(Grid.Columns()->Items(1)->Width(), 34);
  EXPECT_EQ(Grid.Columns()->Items(1)->Lines()->Count(), 0);
  EXPECT_EQ(Grid.Columns()->Items(2)->Lines()->Strings(0), "one");
  EXPECT_EQ(Grid.Columns()->Items(3)->Width(), 32);
  EXPECT_EQ(Grid.Columns()->Items(4)->Width(), 33);
}

TEST(GridLifecycle, ColumnMovedWithinTheListAddsNothing) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctCheckBox, true}, {ctNone, false}, {ctNone, false}});
  Grid.Loaded();
  Grid.Columns()->Items(2)->Lines()->Add("two");
  Grid.ColumnMoved(0, 1);
  ASSERT_EQ(Grid.Columns()->Count(), 3);
  EXPECT_EQ(Grid.Columns()->Items(0)->ControlType(), ctNone);
  EXPECT_EQ(Grid.Columns()->Items(1)->ControlType(), ctCheckBox);
  EXPECT_EQ(Grid.Columns()->Items(2)->Lines()->Strings(0), "two");
  // The base move carried the states with the column.
  ExpectCheckBoxColumn(Grid, 1, true);
  for (int r = 1; r < 5; ++r) EXPECT_EQ(Grid.Objects(0, r), nullptr);
}

TEST(GridLifecycle, MovingAColumnCarriesTextsStatesAndDefinition) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctNone, false}, {ctNone, false}});
  auto Box = MakeColumn(ctCheckBox, true);
  Grid.Columns()->Add(Box.get());
  Grid.Columns()->Add(MakeColumn().get());
  Grid.Columns()->Add(MakeColumn().get());
  Grid.SetFixedCols(0);
  Grid.Loaded();
  for (int r = 0; r < 5; ++r) Grid.SetCells(4, r, "c4r" + std::to_string(r));
  vcl::TObject* State = Grid.Objects(2, 3);
  ASSERT_NE(State, nullptr);
  Grid.MoveColumn(2, 0);
  EXPECT_EQ(Grid.Objects(0, 3), State);
  EXPECT_EQ(Grid.Columns()->Items(0)->ControlType(), ctCheckBox);
  ExpectCheckBoxColumn(Grid, 0, true);
  Grid.MoveColumn(4, 1);
  EXPECT_EQ(Grid.Cells(1, 2), "c4r2");
  EXPECT_EQ(Grid.Columns()->Count(), 5);
}

TEST(GridLifecycle, DestructionFreesStatesAndPicturesInEveryRow) {
  {
    TTestGrid Grid;
    AddColumns(Grid, {{ctCheckBox, true}});
    Grid.Loaded();
    Grid.SetObjects(2, 0, new TCountedPicture());  // in a fixed row
    Grid.SetObjects(3, 4, new TCountedPicture());
    Grid.SetObjects(4, 0, new TCountedState());
    Grid.SetObjects(4, 2, new TCountedState());
    EXPECT_EQ(TCountedPicture::Live, 2);
    EXPECT_EQ(TCountedState::Live, 2);
  }
  EXPECT_EQ(TCountedPicture::Live, 0);
  EXPECT_EQ(TCountedState::Live, 0);
}

TEST(GridLifecycle, DestructionWithAnOwnerAndAHandler) {
  // A grid owned by another component, destroyed with it, while its list still has
  // definitions (the list's last notice arrives during destruction).
  auto Owner = std::make_unique<vcl::TComponent>(nullptr);
  auto* Grid = new TTestGrid(Owner.get());
  AddColumns(*Grid, {{ctCheckBox, false}, {ctNone, false}});
  Grid->Loaded();
  Grid->SetObjects(1, 1, new TCountedPicture());
  Owner.reset();
  EXPECT_EQ(TCountedPicture::Live, 0);
}

TEST(GridLifecycle, FreeControlAndPictureObjectsTouchOnlyTheirOwnKind) {
  TTestGrid Grid;
  AddColumns(Grid, {{ctCheckBox, true}});
  Grid.Loaded();
  auto* Other = new TCountedObject();
  Grid.SetObjects(2, 2, Other);
  Grid.SetObjects(3, 3, new TCountedPicture());
  Grid.FreeControlObjects();
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Grid.Objects(0, r), nullptr);
  EXPECT_EQ(Grid.Cells(0, 1), " ");  // texts stay
  EXPECT_EQ(TCountedPicture::Live, 1);
  Grid.FreePictureObjects();
  EXPECT_EQ(TCountedPicture::Live, 0);
  EXPECT_EQ(Grid.Objects(2, 2), Other);
  Grid.SetObjects(2, 2, nullptr);
  delete Other;
}
