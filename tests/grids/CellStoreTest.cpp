// The cell store on its own: every mutation is compared with a plain model and followed
// by the store's consistency check.

#include "platform/controls/CellStore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/core/System.h"

namespace {

using vcl::TCellStore;
using vcl::TObject;

// The same cells as plain vectors.
struct Model {
  // Each row of Text and Obj holds exactly Cols entries. The width is kept apart from the rows
  // because with no rows there is nothing else to tell a later SetRows how wide new ones must be.
  int Cols = 0;
  std::vector<std::vector<std::string>> Text;
  std::vector<std::vector<TObject*>> Obj;
  void SetCols(int C) {
    Cols = C;
    for (auto& R : Text) R.resize(C);
    for (auto& R : Obj) R.resize(C, nullptr);
  }
  void SetRows(int N) {
    // The fill value is used for added rows only. Rows that stay need no resizing, since SetCols
    // has already brought them to the current width.
    Text.resize(N, std::vector<std::string>(Cols));
    Obj.resize(N, std::vector<TObject*>(Cols, nullptr));
  }
};

// To is the index the item has afterwards, counted once it has been taken out. With a b c d, From
// 1 and To 3, the erase leaves a c d and the insert at 3, now the end, gives a c d b. From and To
// must both be below the size.
template <class V>
void MoveItem(V& v, int From, int To) {
  auto x = std::move(v[From]);
  v.erase(v.begin() + From);
  v.insert(v.begin() + To, std::move(x));
}

// The consistency check comes first, so a damaged store is reported as such and not as a wrong
// cell. The two counts are compared before the loops because they bound the indexes into the
// model. A failed ASSERT leaves only this function, so a caller that loops has to look for the
// failure itself.
void ExpectSame(const TCellStore& S, const Model& M) {
  ASSERT_NO_THROW(S.Check());
  ASSERT_EQ(S.ColCount(), M.Cols);
  ASSERT_EQ(S.RowCount(), static_cast<int>(M.Text.size()));
  for (int R = 0; R < S.RowCount(); ++R)
    for (int C = 0; C < S.ColCount(); ++C) {
      ASSERT_EQ(S.Text(C, R), M.Text[R][C]) << "cell " << C << ", " << R;
      ASSERT_EQ(S.Object(C, R), M.Obj[R][C]) << "cell " << C << ", " << R;
    }
}

// Makes a distinct non-null pointer for each i from 0 up, 16 bytes apart. No object lies behind
// it, so it may be stored and compared but never followed.
TObject* Tag(int i) { return reinterpret_cast<TObject*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }

TEST(CellStore, EmptyStoreReadsEmptyEverywhere) {
  TCellStore S(3, 4);
  EXPECT_EQ(S.Text(0, 0), "");
  // Reading outside the store gives an empty text or a null object, whereas writing there raises.
  EXPECT_EQ(S.Text(-1, 2), "");
  EXPECT_EQ(S.Text(2, 99), "");
  EXPECT_EQ(S.Object(5, 1), nullptr);
  EXPECT_FALSE(S.RowHasText(0));
  EXPECT_FALSE(S.RowHasObjects(0));
  EXPECT_NO_THROW(S.Check());
}

TEST(CellStore, WritesOutsideRaiseAndChangeNothing) {
  TCellStore S(2, 2);
  S.SetText(1, 1, "kept");
  // Each pair steps just over one edge: a column or row equal to the count of 2, then a column or
  // row of -1.
  for (auto [C, R] : std::vector<std::pair<int, int>>{{2, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
    EXPECT_THROW(S.SetText(C, R, "x"), vcl::EListError);
    EXPECT_THROW(S.SetObject(C, R, Tag(1)), vcl::EListError);
  }
  EXPECT_THROW(S.SetRowCount(-1), vcl::EListError);
  EXPECT_THROW(S.SetColCount(-1), vcl::EListError);
  EXPECT_EQ(S.Text(1, 1), "kept");
  EXPECT_EQ(S.RowCount(), 2);
  EXPECT_NO_THROW(S.Check());
}

TEST(CellStore, ReplacingAMiddleCellKeepsItsNeighbours) {
  TCellStore S(3, 1);
  S.SetText(0, 0, "aa");
  S.SetText(1, 0, "bbb");
  S.SetText(2, 0, "c");
  // The middle text grows from 3 to 25 bytes, so the text after it is still right only if its
  // position follows the change. Emptying the cell below tests the same in the other direction.
  S.SetText(1, 0, "a much longer middle text");
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "aa");
  EXPECT_EQ(S.Text(1, 0), "a much longer middle text");
  EXPECT_EQ(S.Text(2, 0), "c");
  S.SetText(1, 0, "");
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "aa");
  EXPECT_EQ(S.Text(1, 0), "");
  EXPECT_EQ(S.Text(2, 0), "c");
}

TEST(CellStore, ValueThatViewsItsOwnRowIsCopiedBeforeTheRowMoves) {
  TCellStore S(3, 1);
  S.SetText(0, 0, std::string(200, 'x'));
  S.SetText(1, 0, "y");
  // The block must grow for this write while Value still points into it.
  S.SetText(2, 0, S.Text(0, 0));
  S.Check();
  EXPECT_EQ(S.Text(2, 0), std::string(200, 'x'));
  // Here the source lies behind the target and the target shrinks from 200 bytes to one, so
  // closing the gap first would move the very byte that is still to be copied.
  S.SetText(0, 0, S.Text(1, 0));
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "y");
  EXPECT_EQ(S.Text(2, 0), std::string(200, 'x'));
}

TEST(CellStore, EmptiedRowGivesItsBlockBack) {
  TCellStore S(4, 2);
  // Measured while no row holds anything. The last line expects exactly this figure again, so a
  // block kept for later use would fail the test.
  const size_t Empty = S.AllocatedBytes();
  S.SetText(2, 1, "t");
  S.SetObject(0, 1, Tag(1));
  EXPECT_GT(S.AllocatedBytes(), Empty);
  // The row's only text is gone, but the object in column 0 still needs the row. Only clearing
  // that object too may release the block.
  S.SetText(2, 1, "");
  S.Check();
  EXPECT_TRUE(S.RowHasObjects(1));
  EXPECT_FALSE(S.RowHasText(1));
  S.SetObject(0, 1, nullptr);
  S.Check();
  EXPECT_FALSE(S.RowHasObjects(1));
  EXPECT_EQ(S.AllocatedBytes(), Empty);
}

TEST(CellStore, ClearRowTextsKeepsObjects) {
  TCellStore S(3, 2);
  S.SetText(0, 1, "a");
  S.SetText(2, 1, "b");
  S.SetObject(1, 1, Tag(7));
  S.ClearRowTexts(1);
  S.Check();
  EXPECT_FALSE(S.RowHasText(1));
  EXPECT_EQ(S.Object(1, 1), Tag(7));
  EXPECT_EQ(S.Text(0, 1), "");
  S.ClearRow(1);
  S.Check();
  EXPECT_FALSE(S.RowHasObjects(1));
}

TEST(CellStore, GrowingColumnsTouchesNoRowAndNarrowingDropsCells) {
  TCellStore S(2, 2);
  S.SetText(0, 0, "a");
  S.SetText(1, 0, "b");
  S.SetObject(1, 1, Tag(3));
  S.SetColCount(5);
  S.Check();
  EXPECT_EQ(S.Text(4, 0), "");
  S.SetText(4, 0, "e");  // widens the row
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "a");
  EXPECT_EQ(S.Text(1, 0), "b");
  EXPECT_EQ(S.Text(4, 0), "e");
  // Narrowing to one column drops "b" and "e" from row 0 and the object from row 1, which then
  // holds nothing.
  S.SetColCount(1);
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "a");
  EXPECT_FALSE(S.RowHasObjects(1));  // the only object sat in a dropped column
  S.SetColCount(5);                  // dropped cells do not come back
  S.Check();
  EXPECT_EQ(S.Text(1, 0), "");
  EXPECT_EQ(S.Text(4, 0), "");
  EXPECT_EQ(S.Object(1, 1), nullptr);
}

// A column permutation that is not its own inverse: 1 -> 3, then 3 -> 2, then 0 -> 3.
TEST(CellStore, MoveColCarriesTextsAndObjectsInEveryRow) {
  TCellStore S(4, 3);
  Model M;
  M.SetCols(4);
  M.SetRows(3);
  for (int R = 0; R < 3; ++R)
    for (int C = 0; C < 4; ++C) {
      // The letter gives the original column and the length adds the row, so a misplaced cell
      // shows: column 2 of row 0 is "ccc", column 0 of row 2 is "aaa".
      std::string T = std::string(static_cast<size_t>(C + R + 1), static_cast<char>('a' + C));
      if (R == 1 && C == 2) T.clear();  // an empty cell moves as well
      S.SetText(C, R, T);
      M.Text[R][C] = T;
      // Objects sit on every second cell only, so null and non-null entries both have to move.
      if ((C + R) % 2 == 0) {
        S.SetObject(C, R, Tag(10 * R + C));
        M.Obj[R][C] = Tag(10 * R + C);
      }
    }
  for (auto [F, T] : std::vector<std::pair<int, int>>{{1, 3}, {3, 2}, {0, 3}}) {
    S.MoveCol(F, T);
    for (int R = 0; R < 3; ++R) {
      MoveItem(M.Text[R], F, T);
      MoveItem(M.Obj[R], F, T);
    }
    ExpectSame(S, M);
  }
  // a b c d -> a c d b -> a c b d -> c b d a: original columns 2, 1, 3, 0.
  EXPECT_EQ(S.Text(0, 0), "ccc");
  EXPECT_EQ(S.Text(3, 0), "a");
  // Tag(20) was set at row 2, column 0, and column 0 ended up last.
  EXPECT_EQ(S.Object(3, 2), Tag(20));
}

TEST(CellStore, MoveColIntoCellsANarrowRowDoesNotHold) {
  TCellStore S(2, 1);
  S.SetText(0, 0, "x");
  S.SetColCount(6);  // the row still holds two cells
  // The target lies beyond the two cells the row holds, so the row has to widen before "x" can
  // land in column 5. The second move goes from that far cell back to the left.
  S.MoveCol(0, 5);
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "");
  EXPECT_EQ(S.Text(5, 0), "x");
  S.MoveCol(5, 1);
  S.Check();
  EXPECT_EQ(S.Text(1, 0), "x");
}

TEST(CellStore, MoveRowRotatesRows) {
  TCellStore S(1, 5);
  for (int R = 0; R < 5; ++R) S.SetText(0, R, std::to_string(R));
  S.SetText(0, 3, "");  // a null row moves too
  S.MoveRow(4, 1);      // 0 4 1 2 3
  S.Check();
  S.MoveRow(0, 3);      // 4 1 2 0 3
  S.Check();
  std::vector<std::string> Got;
  for (int R = 0; R < 5; ++R) Got.emplace_back(S.Text(0, R));
  EXPECT_EQ(Got, (std::vector<std::string>{"4", "1", "2", "0", ""}));
  // With five rows the highest valid target is 4, because To is a final position and not a gap
  // between rows.
  EXPECT_THROW(S.MoveRow(0, 5), vcl::EListError);
}

// Random mutations against the model, checked after every step.
TEST(CellStore, RandomMutationsMatchTheModel) {
  // The fixed seed repeats the same run each time, so a reported step can be reached again.
  std::mt19937 Rng(12345);
  TCellStore S(3, 4);
  Model M;
  M.SetCols(3);
  M.SetRows(4);
  // Gives 0 to N - 1. N must be above zero, which is why the branches below test for rows and
  // columns before picking one. When such a test fails the step changes nothing, but the
  // comparison still runs.
  auto Pick = [&](int N) { return static_cast<int>(Rng() % static_cast<unsigned>(N)); };
  for (int Step = 0; Step < 3000; ++Step) {
    const int Op = Pick(10);
    const int Rows = static_cast<int>(M.Text.size());
    if (Op <= 3 && Rows > 0 && M.Cols > 0) {
      const int C = Pick(M.Cols), R = Pick(Rows);
      // One time in three the length is forced to 0, so that cells are emptied often enough for
      // rows to lose their last text; otherwise it is 0 to 39.
      std::string T(static_cast<size_t>(Pick(3) == 0 ? 0 : Pick(40)), static_cast<char>('a' + Pick(26)));
      S.SetText(C, R, T);
      M.Text[R][C] = T;
    } else if (Op == 4 && Rows > 0 && M.Cols > 0) {
      const int C = Pick(M.Cols), R = Pick(Rows);
      TObject* O = Pick(2) ? Tag(Step) : nullptr;
      S.SetObject(C, R, O);
      M.Obj[R][C] = O;
    } else if (Op == 5) {
      // Counts from 0 to 7 include a grid with no rows, and the columns below can go down to 0 as
      // well.
      const int N = Pick(8);
      S.SetRowCount(N);
      M.SetRows(N);
    } else if (Op == 6) {
      const int N = Pick(7);
      S.SetColCount(N);
      M.SetCols(N);
    } else if (Op == 7 && Rows > 0) {
      const int F = Pick(Rows), T = Pick(Rows);
      S.MoveRow(F, T);
      MoveItem(M.Text, F, T);
      MoveItem(M.Obj, F, T);
    } else if (Op == 8 && M.Cols > 0) {
      const int F = Pick(M.Cols), T = Pick(M.Cols);
      S.MoveCol(F, T);
      for (auto& R : M.Text) MoveItem(R, F, T);
      for (auto& R : M.Obj) MoveItem(R, F, T);
    } else if (Op == 9 && Rows > 0) {
      const int R = Pick(Rows);
      if (Pick(2)) {
        S.ClearRowTexts(R);
        for (auto& T : M.Text[R]) T.clear();
      } else {
        S.ClearRow(R);
        for (auto& T : M.Text[R]) T.clear();
        for (auto& O : M.Obj[R]) O = nullptr;
      }
    }
    ExpectSame(S, M);
    // The failed ASSERT has only ended ExpectSame. Without this the loop would go on and bury the
    // first difference under later ones.
    if (testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "at step " << Step << ", operation " << Op;
      return;
    }
  }
}

// Ten columns of eight-byte texts, written row by row as a loader does.
TEST(CellStore, TypicalDataCostsAboutFifteenBytesPerCell) {
  constexpr int Rows = 20000, Cols = 10;
  TCellStore S(Cols, 0);
  for (int R = 0; R < Rows; ++R) {
    S.SetRowCount(R + 1);
    for (int C = 0; C < Cols; ++C) {
      // Eight digits and the closing NUL. The largest number is 199999, so the padding to eight
      // always fits.
      char T[9];
      std::snprintf(T, sizeof T, "%08d", R * Cols + C);
      S.SetText(C, R, T);
    }
  }
  S.Check();
  const double PerCell = static_cast<double>(S.AllocatedBytes()) / (Rows * Cols);
  RecordProperty("BytesPerCell", std::to_string(PerCell));
  std::printf("cell store: %.2f bytes per cell (8-byte texts, 10 columns)\n", PerCell);
  // Eight of these bytes are the text itself, which leaves under 12 per cell for everything else
  // the store allocates. For the 200000 cells the limit is 4000000 bytes.
  EXPECT_LT(PerCell, 20.0);
}

}  // namespace
