// The cell store on its own: every mutation is compared with a plain model and followed
// by the store's consistency check.

#include "platform/controls/grids/store/CellStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/core/System.h"

namespace {

using vcl::TCellStore;
using vcl::TObject;

// The same cells as plain vectors.
struct Model {
  int Cols = 0;
  std::vector<std::vector<std::string>> Text;
  std::vector<std::vector<TObject*>> Obj;
  void SetCols(int C) {
    Cols = C;
    for (auto& R : Text) R.resize(C);
    for (auto& R : Obj) R.resize(C, nullptr);
  }
  void SetRows(int N) {
    Text.resize(N, std::vector<std::string>(Cols));
    Obj.resize(N, std::vector<TObject*>(Cols, nullptr));
  }
};

template <class V>
void MoveItem(V& v, int From, int To) {
  auto x = std::move(v[From]);
  v.erase(v.begin() + From);
  v.insert(v.begin() + To, std::move(x));
}

void ExpectSame(const TCellStore& S, const Model& M) {
  ASSERT_NO_THROW(S.Check());
  ASSERT_EQ(S.ColCount(), M.Cols);
  ASSERT_EQ(S.RowCount(), static_cast<int>(M.Text.size()));
  for (int R = 0; R < S.RowCount(); ++R) {
    // The row's block as a save walks it: the texts back to back, the cells it does not
    // hold empty.
    const TCellStore::TRowView View = S.RowView(R);
    ASSERT_LE(View.NCols, static_cast<uint32_t>(S.ColCount()));
    for (int C = 0; C < S.ColCount(); ++C) {
      ASSERT_EQ(S.Text(C, R), M.Text[R][C]) << "cell " << C << ", " << R;
      ASSERT_EQ(S.Object(C, R), M.Obj[R][C]) << "cell " << C << ", " << R;
      const uint32_t Col = static_cast<uint32_t>(C);
      const std::string_view Viewed =
          Col < View.NCols ? std::string_view(View.Text + (Col ? View.Ends[Col - 1] : 0),
                                              View.Ends[Col] - (Col ? View.Ends[Col - 1] : 0))
                           : std::string_view();
      ASSERT_EQ(Viewed, M.Text[R][C]) << "viewed cell " << C << ", " << R;
    }
  }
  ASSERT_EQ(S.RowView(-1).NCols, 0u);
  ASSERT_EQ(S.RowView(S.RowCount()).NCols, 0u);
}

TObject* Tag(int i) { return reinterpret_cast<TObject*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }

TEST(CellStore, EmptyStoreReadsEmptyEverywhere) {
  TCellStore S(3, 4);
  EXPECT_EQ(S.Text(0, 0), "");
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
  S.SetText(0, 0, S.Text(1, 0));
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "y");
  EXPECT_EQ(S.Text(2, 0), std::string(200, 'x'));
}

TEST(CellStore, EmptiedRowGivesItsBlockBack) {
  TCellStore S(4, 2);
  const size_t Empty = S.AllocatedBytes();
  S.SetText(2, 1, "t");
  S.SetObject(0, 1, Tag(1));
  EXPECT_GT(S.AllocatedBytes(), Empty);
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
      std::string T = std::string(static_cast<size_t>(C + R + 1), static_cast<char>('a' + C));
      if (R == 1 && C == 2) T.clear();  // an empty cell moves as well
      S.SetText(C, R, T);
      M.Text[R][C] = T;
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
  EXPECT_EQ(S.Object(3, 2), Tag(20));
}

TEST(CellStore, MoveColIntoCellsANarrowRowDoesNotHold) {
  TCellStore S(2, 1);
  S.SetText(0, 0, "x");
  S.SetColCount(6);  // the row still holds two cells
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
  S.MoveRow(0, 3);  // 4 1 2 0 3
  S.Check();
  std::vector<std::string> Got;
  for (int R = 0; R < 5; ++R) Got.emplace_back(S.Text(0, R));
  EXPECT_EQ(Got, (std::vector<std::string>{"4", "1", "2", "0", ""}));
  EXPECT_THROW(S.MoveRow(0, 5), vcl::EListError);
}

// Rows moved from, to and between the ends of the table, as the grid's row insertion
// and deletion use it, checked against the model after every step. The moves make a
// permutation that is not its own inverse.
TEST(CellStore, MoveRowAtTheFrontMiddleAndBackMatchesTheModel) {
  constexpr int N = 9;
  TCellStore S(2, N);
  Model M;
  M.SetCols(2);
  M.SetRows(N);
  for (int R = 0; R < N; ++R) {
    if (R == 4) continue;  // a null row travels as well
    const std::string T = "r" + std::to_string(R);
    S.SetText(R % 2, R, T);
    M.Text[R][R % 2] = T;
  }
  S.SetObject(1, 6, Tag(6));
  M.Obj[6][1] = Tag(6);
  const std::vector<std::pair<int, int>> Moves{{8, 0}, {0, 8}, {1, 3}, {3, 2}, {0, 3}, {8, 1},
                                               {1, 8}, {7, 2}, {2, 6}, {4, 4}, {0, 1}, {8, 7},
                                               {5, 0}, {3, 8}, {6, 7}, {1, 0}};
  for (auto [F, T] : Moves) {
    S.MoveRow(F, T);
    MoveItem(M.Text, F, T);
    MoveItem(M.Obj, F, T);
    ExpectSame(S, M);
    if (testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "after MoveRow(" << F << ", " << T << ")";
      return;
    }
  }
}

// Insertion and deletion as the grid does them (a new last row rotated to its place; a
// cleared row rotated to the end and dropped), at the front, in the middle and at the
// back, many times over, against the model.
TEST(CellStore, InsertAndDeleteByRotationAtEveryPositionMatchTheModel) {
  std::mt19937 Rng(2024);
  auto Pick = [&](int N) { return static_cast<int>(Rng() % static_cast<unsigned>(N)); };
  TCellStore S(3, 2);
  Model M;
  M.SetCols(3);
  M.SetRows(2);
  int Serial = 0;
  for (int Step = 0; Step < 4000; ++Step) {
    const int N = S.RowCount();
    // Mostly near the ends, where the table moves the fewest pointers, and some anywhere.
    const int Where = Pick(4);
    auto Position = [&](int Count) {
      if (Count <= 1) return 0;
      if (Where == 0) return Pick(std::min(Count, 3));
      if (Where == 1) return Count - 1 - Pick(std::min(Count, 3));
      return Pick(Count);
    };
    if (N < 2 || (Pick(5) < 3 && N < 300)) {
      const int At = Position(N + 1);
      S.SetRowCount(N + 1);
      M.SetRows(N + 1);
      const std::string T = "n" + std::to_string(Serial++);
      S.SetText(Serial % 3, N, T);
      M.Text[N][Serial % 3] = T;
      S.MoveRow(N, At);
      MoveItem(M.Text, N, At);
      MoveItem(M.Obj, N, At);
    } else {
      const int At = Position(N);
      S.ClearRow(At);
      M.Text[At].assign(3, "");
      M.Obj[At].assign(3, nullptr);
      S.MoveRow(At, N - 1);
      MoveItem(M.Text, At, N - 1);
      MoveItem(M.Obj, At, N - 1);
      S.SetRowCount(N - 1);
      M.SetRows(N - 1);
    }
    if (Step % 7 == 0) {
      const int R = Pick(S.RowCount());
      S.SetObject(0, R, Tag(Step));
      M.Obj[R][0] = Tag(Step);
    }
    ExpectSame(S, M);
    if (testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "at step " << Step;
      return;
    }
  }
}

// Inserting at the front over and over uses the spare slots before the first row; the
// table stays in proportion to the row count.
TEST(CellStore, FrontInsertionsKeepTheTableInProportion) {
  TCellStore S(1, 1);
  S.SetText(0, 0, "last");
  for (int I = 0; I < 5000; ++I) {
    const int N = S.RowCount();
    S.SetRowCount(N + 1);
    S.SetText(0, N, std::to_string(I));
    S.MoveRow(N, 0);
    ASSERT_LE(S.SpareFront() + S.SpareBack(), static_cast<size_t>(S.RowCount()) + 16)
        << "after " << I + 1 << " insertions";
  }
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "4999");
  EXPECT_EQ(S.Text(0, 4999), "0");
  EXPECT_EQ(S.Text(0, 5000), "last");
  // Deleting them again from the front.
  for (int I = 0; I < 5000; ++I) {
    S.ClearRow(0);
    S.MoveRow(0, S.RowCount() - 1);
    S.SetRowCount(S.RowCount() - 1);
  }
  S.Check();
  ASSERT_EQ(S.RowCount(), 1);
  EXPECT_EQ(S.Text(0, 0), "last");
}

TEST(CellStore, SetRowTextsSetsTheLeadingCellsAndKeepsTheRest) {
  struct Case {
    const char* Name;
    std::vector<std::string> Before;  // texts set cell by cell first ("" = none)
    bool WithObject;                  // an object in cell 1 before
    std::vector<std::string> Texts;   // the row write
    int FirstChanged, LastChanged;
  };
  const std::vector<Case> Cases{
      {"fresh row", {}, false, {"a", "bb", "", "dddd"}, 0, 3},
      {"fresh row, leading cells only", {}, false, {"", "x"}, 1, 1},
      {"all empty into a null row", {}, false, {"", "", ""}, -1, -1},
      {"replaces and keeps the tail", {"1", "22", "333", "4444", "5"}, false, {"one", "22"}, 0, 0},
      {"same texts change nothing", {"1", "22", "333"}, false, {"1", "22", "333"}, -1, -1},
      {"empties a row", {"1", "22"}, false, {"", "", "", "", ""}, 0, 1},
      {"empties the texts, keeps the object", {"1"}, true, {"", ""}, 0, 0},
      {"object row widened", {}, true, {"a", "b", "c", "d", "e"}, 0, 4},
      {"longer texts with an object", {"1", "", "3"}, true, {"x", "long text", "3"}, 0, 1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCellStore S(5, 2);
    Model M;
    M.SetCols(5);
    M.SetRows(2);
    if (K.WithObject) {
      S.SetColCount(2);  // the row's object array holds two slots
      S.SetObject(1, 1, Tag(1));
      S.SetColCount(5);
      M.Obj[1][1] = Tag(1);
    }
    for (size_t C = 0; C < K.Before.size(); ++C) {
      S.SetText(static_cast<int>(C), 1, K.Before[C]);
      M.Text[1][C] = K.Before[C];
    }
    S.SetText(2, 0, "other row");
    M.Text[0][2] = "other row";
    std::vector<std::string_view> Views(K.Texts.begin(), K.Texts.end());
    const auto Changed = S.SetRowTexts(1, Views.data(), static_cast<int>(Views.size()));
    for (size_t C = 0; C < K.Texts.size(); ++C) M.Text[1][C] = K.Texts[C];
    EXPECT_EQ(Changed.First, K.FirstChanged);
    EXPECT_EQ(Changed.Last, K.LastChanged);
    ExpectSame(S, M);
    // A row of texts only is freed when it ends up empty.
    bool Empty = !K.WithObject;
    for (const auto& T : M.Text[1]) Empty = Empty && T.empty();
    if (Empty) {
      TCellStore Fresh(5, 2);
      Fresh.SetText(2, 0, "other row");
      EXPECT_EQ(S.AllocatedBytes(), Fresh.AllocatedBytes());
    }
  }
}

TEST(CellStore, SetRowTextsTakesViewsOfItsOwnRowAndSizesTheBlockExactly) {
  TCellStore S(3, 1);
  S.SetText(0, 0, std::string(300, 'x'));
  S.SetText(1, 0, "y");
  S.SetText(2, 0, "zz");
  std::string_view Own[3];
  S.RowTexts(0, Own, 3);
  const std::string_view Swapped[3] = {Own[2], Own[0], Own[1]};
  S.SetRowTexts(0, Swapped, 3);
  S.Check();
  EXPECT_EQ(S.Text(0, 0), "zz");
  EXPECT_EQ(S.Text(1, 0), std::string(300, 'x'));
  EXPECT_EQ(S.Text(2, 0), "y");
  // The same texts written cell by cell leave slack; the row write leaves none.
  TCellStore Exact(3, 1);
  const std::string Long(300, 'x');
  const std::string_view Texts[3] = {"zz", Long, "y"};
  Exact.SetRowTexts(0, Texts, 3);
  TCellStore ByCell(3, 1);
  for (int C = 0; C < 3; ++C) ByCell.SetText(C, 0, Texts[C]);
  EXPECT_LT(Exact.AllocatedBytes(), ByCell.AllocatedBytes());
}

// Rows whose old texts are all empty (no block, a block of empty texts that keeps an
// object, a row narrower than the write) against rows with texts, for writes with empty
// texts at either end, in the middle, and all empty.
TEST(CellStore, SetRowTextsIntoEmptyRowsReportsTheNonEmptyTexts) {
  struct Before {
    const char* Name;
    int Cells;          // the row's cell count before (the store's columns while it was set)
    bool WithObject;    // an object in the row's last cell
    const char* Text0;  // cell 0's text before ("" = empty)
  };
  const std::vector<Before> Befores{
      {"null row", 0, false, ""},
      {"empty texts with an object", 5, true, ""},
      {"narrow row with an object", 2, true, ""},
      {"narrow row with a text", 2, false, "was"},
  };
  struct Write {
    std::vector<std::string> Texts;
  };
  const std::vector<Write> Writes{
      {{"a", "bb", "ccc", "dddddddd", "eeeeeeeeeeeeeeeeeeee"}},
      {{"", "", "x", "", ""}},
      {{"", "seventeen bytes!!", "", "1234567", ""}},
      {{"", "", "", "", ""}},
      {{"", "ab"}},
      {{"abc", "", "", "", "abcd"}},
  };
  for (const Before& B : Befores) {
    for (const Write& W : Writes) {
      SCOPED_TRACE(std::string(B.Name) + " <- " + std::to_string(W.Texts.size()) + " texts, " +
                   W.Texts[0] + "|" + W.Texts[1]);
      TCellStore S(5, 3);
      Model M;
      M.SetCols(5);
      M.SetRows(3);
      S.SetText(0, 0, "row above");  // in a cell that narrowing the store keeps
      M.Text[0][0] = "row above";
      if (B.Cells > 0) {
        S.SetColCount(B.Cells);
        if (B.WithObject) {
          S.SetObject(B.Cells - 1, 1, Tag(7));
          M.Obj[1][B.Cells - 1] = Tag(7);
        }
        if (*B.Text0) {
          S.SetText(0, 1, B.Text0);
          M.Text[1][0] = B.Text0;
        }
        S.SetColCount(5);
      }
      ASSERT_NO_THROW(S.Check());
      std::vector<std::string_view> Views(W.Texts.begin(), W.Texts.end());
      int First = -1, Last = -1;
      for (size_t C = 0; C < W.Texts.size(); ++C) {
        if (W.Texts[C] != M.Text[1][C]) {
          if (First < 0) First = static_cast<int>(C);
          Last = static_cast<int>(C);
        }
        M.Text[1][C] = W.Texts[C];
      }
      const auto Changed = S.SetRowTexts(1, Views.data(), static_cast<int>(Views.size()));
      EXPECT_EQ(Changed.First, First);
      EXPECT_EQ(Changed.Last, Last);
      ExpectSame(S, M);
      bool Empty = !B.WithObject;
      for (const auto& T : M.Text[1]) Empty = Empty && T.empty();
      EXPECT_EQ(S.RowHasText(1) || S.RowHasObjects(1), !Empty);
      // The same write again changes nothing.
      const auto Again = S.SetRowTexts(1, Views.data(), static_cast<int>(Views.size()));
      EXPECT_EQ(Again.First, -1);
      ExpectSame(S, M);
    }
  }
}

// Texts of every length up to past the short copies, each at every offset of its source.
TEST(CellStore, SetRowTextsCopiesTextsOfEveryLength) {
  std::string Source;
  for (int I = 0; I < 80; ++I) Source += static_cast<char>('!' + I);
  for (size_t Len = 0; Len <= 40; ++Len) {
    SCOPED_TRACE(Len);
    TCellStore S(4, 1);
    const std::string_view Texts[4] = {std::string_view(Source).substr(0, Len),
                                       std::string_view(Source).substr(3, Len),
                                       std::string_view(Source).substr(Len, 1),
                                       std::string_view(Source).substr(40 - Len / 2, Len)};
    S.SetRowTexts(0, Texts, 4);
    ASSERT_NO_THROW(S.Check());
    for (int C = 0; C < 4; ++C) EXPECT_EQ(S.Text(C, 0), Texts[C]) << "cell " << C;
  }
}

// Views of the row's own texts, into a row rebuilt by an earlier row write and into a row
// whose texts were just emptied.
TEST(CellStore, SetRowTextsTakesViewsOfARowItRebuilt) {
  TCellStore S(4, 2);
  const std::string_view First[4] = {"alpha", "", "a rather longer text", "z"};
  S.SetRowTexts(0, First, 4);
  std::string_view Own[4];
  S.RowTexts(0, Own, 4);
  const std::string_view Shuffled[4] = {Own[2], Own[3], Own[0], Own[2]};
  const auto Changed = S.SetRowTexts(0, Shuffled, 4);
  EXPECT_EQ(Changed.First, 0);
  EXPECT_EQ(Changed.Last, 3);
  ASSERT_NO_THROW(S.Check());
  EXPECT_EQ(S.Text(0, 0), "a rather longer text");
  EXPECT_EQ(S.Text(1, 0), "z");
  EXPECT_EQ(S.Text(2, 0), "alpha");
  EXPECT_EQ(S.Text(3, 0), "a rather longer text");
  // Row 1 takes views of row 0, which keeps its texts.
  S.RowTexts(0, Own, 4);
  const auto Copied = S.SetRowTexts(1, Own, 3);
  EXPECT_EQ(Copied.First, 0);
  EXPECT_EQ(Copied.Last, 2);
  ASSERT_NO_THROW(S.Check());
  for (int C = 0; C < 3; ++C) EXPECT_EQ(S.Text(C, 1), S.Text(C, 0));
  EXPECT_EQ(S.Text(3, 1), "");
  S.ClearRowTexts(0);
  EXPECT_FALSE(S.RowHasText(0));
  ASSERT_NO_THROW(S.Check());
}

TEST(CellStore, SetRowTextsRaisesOutsideTheStore) {
  TCellStore S(2, 2);
  S.SetText(0, 1, "kept");
  const std::string_view T[3] = {"a", "b", "c"};
  EXPECT_THROW(S.SetRowTexts(2, T, 1), vcl::EListError);
  EXPECT_THROW(S.SetRowTexts(-1, T, 1), vcl::EListError);
  EXPECT_THROW(S.SetRowTexts(1, T, 3), vcl::EListError);
  EXPECT_THROW(S.SetRowTexts(1, T, -1), vcl::EListError);
  EXPECT_EQ(S.SetRowTexts(1, T, 0).First, -1);
  EXPECT_EQ(S.Text(0, 1), "kept");
  S.Check();
}

TEST(CellStore, RowTextsReadsEveryCellAndEmptyBeyondTheRow) {
  TCellStore S(4, 3);
  S.SetColCount(2);
  S.SetText(0, 1, "a");
  S.SetText(1, 1, "bc");
  S.SetColCount(4);  // the row still holds two cells
  std::string_view Out[4] = {"?", "?", "?", "?"};
  S.RowTexts(1, Out, 4);
  EXPECT_EQ(Out[0], "a");
  EXPECT_EQ(Out[1], "bc");
  EXPECT_EQ(Out[2], "");
  EXPECT_EQ(Out[3], "");
  for (int Row : {0, 3, -1}) {
    std::string_view None[2] = {"?", "?"};
    S.RowTexts(Row, None, 2);
    EXPECT_EQ(None[0], "");
    EXPECT_EQ(None[1], "");
  }
}

// A store large enough that rows filled from empty take their blocks from chunks: every
// kind of change to such rows against the model, with the consistency check after each.
TEST(CellStore, RowsInChunksMatchTheModelThroughEveryChange) {
  constexpr int Rows = 6000, Cols = 4;
  TCellStore S(Cols, Rows);
  Model M;
  M.SetCols(Cols);
  M.SetRows(Rows);
  auto Fill = [&](int R, const std::string& Tag) {
    const std::string T[Cols] = {Tag, "", Tag + "-two", std::to_string(R)};
    const std::string_view V[Cols] = {T[0], T[1], T[2], T[3]};
    S.SetRowTexts(R, V, S.ColCount());
    for (int C = 0; C < S.ColCount(); ++C) M.Text[R][C] = T[C];
  };
  for (int R = 0; R < Rows; ++R) Fill(R, "r" + std::to_string(R));
  ExpectSame(S, M);
  const size_t Loaded = S.AllocatedBytes();
  // Growing a cell moves its row out of its chunk; shrinking stays in place.
  S.SetText(2, 10, std::string(500, 'g'));
  M.Text[10][2] = std::string(500, 'g');
  S.SetText(0, 11, "s");
  M.Text[11][0] = "s";
  ExpectSame(S, M);
  // Objects, an emptied row that keeps its object, and a refill from empty.
  S.SetObject(3, 12, Tag(1));
  M.Obj[12][3] = Tag(1);
  S.ClearRowTexts(12);
  for (auto& T : M.Text[12]) T.clear();
  ExpectSame(S, M);
  Fill(12, "again");
  ExpectSame(S, M);
  // Rewriting a row with texts gives it a block of its own.
  Fill(13, "rewritten with a longer text");
  ExpectSame(S, M);
  // Moves, a narrower store, freed rows and a smaller row count.
  for (auto [F, T] : std::vector<std::pair<int, int>>{{1, 3}, {3, 2}, {2, 0}, {5000, 7}}) {
    S.MoveRow(F, T);
    MoveItem(M.Text, F, T);
    MoveItem(M.Obj, F, T);
  }
  S.MoveCol(0, 2);
  for (auto& R : M.Text) MoveItem(R, 0, 2);
  for (auto& R : M.Obj) MoveItem(R, 0, 2);
  ExpectSame(S, M);
  S.SetColCount(3);
  M.SetCols(3);
  ExpectSame(S, M);
  for (int R = 100; R < 4000; ++R) {  // the whole of some chunks
    S.ClearRow(R);
    for (auto& T : M.Text[R]) T.clear();
    for (auto& O : M.Obj[R]) O = nullptr;
  }
  ExpectSame(S, M);
  EXPECT_LT(S.AllocatedBytes(), Loaded);
  S.SetRowCount(4500);
  M.SetRows(4500);
  ExpectSame(S, M);
  S.Clear();
  for (auto& R : M.Text)
    for (auto& T : R) T.clear();
  for (auto& R : M.Obj)
    for (auto& O : R) O = nullptr;
  ExpectSame(S, M);
  // Filled again after everything was freed: the chunk in use starts over.
  for (int R = 0; R < 4500; ++R) Fill(R, "x");
  ExpectSame(S, M);
  EXPECT_LE(S.AllocatedBytes(), Loaded);
}

// A load's reservation: rows filled from empty take large chunks for about the bytes
// reserved and 64 KiB chunks after that. Every kind of change to such rows against the
// model, with the consistency check after each; a large chunk whose rows all go is freed.
TEST(CellStore, RowsInReservedChunksMatchTheModelThroughEveryChange) {
  constexpr int Rows = 30000, Cols = 3;
  TCellStore S(Cols, Rows);
  Model M;
  M.SetCols(Cols);
  M.SetRows(Rows);
  auto Fill = [&](int R, const std::string& Tag) {
    const std::string T[Cols] = {Tag, std::string(150 + R % 50, 'a' + R % 26), ""};
    const std::string_view V[Cols] = {T[0], T[1], T[2]};
    S.SetRowTexts(R, V, Cols);
    for (int C = 0; C < Cols; ++C) M.Text[R][C] = T[C];
  };
  // About 6 MB of rows, of which the first 4 MB or so are reserved.
  S.ReserveRowBytes(size_t{4} << 20);
  for (int R = 0; R < Rows; ++R) Fill(R, "r" + std::to_string(R));
  S.ReserveRowBytes(0);
  ExpectSame(S, M);
  const size_t Loaded = S.AllocatedBytes();
  // Growing a cell moves its row out of its chunk; objects; an emptied row; a refill.
  S.SetText(1, 10, std::string(5000, 'g'));
  M.Text[10][1] = std::string(5000, 'g');
  S.SetObject(2, 11, Tag(1));
  M.Obj[11][2] = Tag(1);
  S.ClearRowTexts(11);
  for (auto& T : M.Text[11]) T.clear();
  Fill(11, "again");
  ExpectSame(S, M);
  for (auto [F, T] : std::vector<std::pair<int, int>>{{0, 29999}, {29000, 3}, {15000, 14000}}) {
    S.MoveRow(F, T);
    MoveItem(M.Text, F, T);
    MoveItem(M.Obj, F, T);
  }
  S.MoveCol(2, 0);
  for (auto& R : M.Text) MoveItem(R, 2, 0);
  for (auto& R : M.Obj) MoveItem(R, 2, 0);
  ExpectSame(S, M);
  // The first rows (the very first now last) hold the whole of the first large chunk:
  // emptied, it goes back to the system.
  const size_t Before = S.AllocatedBytes();
  for (int R = 0; R < Rows; R = R + 1 == 15000 ? Rows - 1 : R + 1) {
    S.ClearRow(R);
    for (auto& T : M.Text[R]) T.clear();
    for (auto& O : M.Obj[R]) O = nullptr;
  }
  ExpectSame(S, M);
  EXPECT_LT(S.AllocatedBytes() + (size_t{2} << 20), Before);
  EXPECT_LT(S.AllocatedBytes(), Loaded);
  S.SetRowCount(20000);
  M.SetRows(20000);
  ExpectSame(S, M);
  S.Clear();
  for (auto& R : M.Text)
    for (auto& T : R) T.clear();
  for (auto& R : M.Obj)
    for (auto& O : R) O = nullptr;
  ExpectSame(S, M);
  // A reservation in a store too small for chunks changes nothing.
  TCellStore Small(2, 10);
  Model SmallModel;
  SmallModel.SetCols(2);
  SmallModel.SetRows(10);
  Small.ReserveRowBytes(size_t{8} << 20);
  const std::string_view Two[2] = {"x", "yz"};
  Small.SetRowTexts(3, Two, 2);
  SmallModel.Text[3] = {"x", "yz"};
  ExpectSame(Small, SmallModel);
  EXPECT_LT(Small.AllocatedBytes(), size_t{64} << 10);
}

// Row writers on several threads, each writing every fourth row (neighbouring rows on
// different threads): rows empty, with texts, with objects, wider than the write, written
// empty, and written twice by the same writer (the second write replaces a block of the
// writer's own chunk). Once the writers are gone the store is consistent, matches the
// model, and frees its chunks as before.
TEST(CellStore, RowWritersOnSeveralThreadsMatchTheModel) {
  constexpr int Rows = 8000, Cols = 4, Threads = 4;
  TCellStore S(Cols, Rows);
  Model M;
  M.SetCols(Cols);
  M.SetRows(Rows);
  for (int R = 0; R < Rows; R += 3) {
    S.SetText(3, R, "old " + std::to_string(R));
    M.Text[R][3] = "old " + std::to_string(R);
  }
  for (int R = 0; R < Rows; R += 7) {
    S.SetObject(1, R, Tag(R));
    M.Obj[R][1] = Tag(R);
  }
  {
    std::vector<std::unique_ptr<TCellStore::TRowWriter>> Writers;
    for (int T = 0; T < Threads; ++T)
      Writers.push_back(std::make_unique<TCellStore::TRowWriter>(S));
    std::vector<std::thread> Running;
    for (int T = 0; T < Threads; ++T)
      Running.emplace_back([&, T] {
        for (int R = T; R < Rows; R += Threads) {
          const std::string A = "a" + std::to_string(R), B = R % 5 == 0 ? "" : "b";
          const std::string_view V[3] = {A, B, "c"};
          // Every eleventh row is written with empty texts only; the cells from Count on
          // keep theirs.
          const int Count = R % 11 == 0 ? 0 : (R % 2 == 0 ? 3 : 2);
          Writers[T]->SetRowTexts(R, V, Count);
          if (R % 13 == 0) Writers[T]->SetRowTexts(R, V, 1);
          if (R % 17 == 0) {
            const std::string_view Empty[Cols] = {};
            Writers[T]->SetRowTexts(R, Empty, Cols);
          }
        }
      });
    for (std::thread& T : Running) T.join();
  }
  for (int R = 0; R < Rows; ++R) {
    const std::string A = "a" + std::to_string(R), B = R % 5 == 0 ? "" : "b";
    const std::string V[3] = {A, B, "c"};
    const int Count = R % 11 == 0 ? 0 : (R % 2 == 0 ? 3 : 2);
    for (int C = 0; C < Count; ++C) M.Text[R][C] = V[C];
    if (R % 13 == 0) M.Text[R][0] = A;
    if (R % 17 == 0)
      for (auto& T : M.Text[R]) T.clear();
  }
  ExpectSame(S, M);
  for (int R = 0; R < Rows; R += 2) {
    S.ClearRow(R);
    for (auto& T : M.Text[R]) T.clear();
    for (auto& O : M.Obj[R]) O = nullptr;
  }
  ExpectSame(S, M);
  S.Clear();
  for (int R = 0; R < Rows; ++R) EXPECT_FALSE(S.RowHasText(R));
  EXPECT_NO_THROW(S.Check());
}

// A loader's rows of ten short texts in a large store: chunks hold each row's block (a
// 16-byte header, an end offset per cell and the texts, rounded up to 8 bytes) after one
// pointer, with no other overhead but the unused end of the chunk in use.
TEST(CellStore, RowsInChunksArePackedWithOnePointerEach) {
  constexpr int Rows = 20000, Cols = 10;
  TCellStore Large(Cols, Rows);
  size_t Packed = 0;
  for (int R = 0; R < Rows; ++R) {
    std::string T[Cols];
    std::string_view V[Cols];
    size_t Text = 0;
    for (int C = 0; C < Cols; ++C) {
      T[C] = std::to_string(R * Cols + C);
      V[C] = T[C];
      Text += T[C].size();
    }
    Large.SetRowTexts(R, V, Cols);
    Packed += ((16 + 4 * Cols + Text + 7) / 8) * 8 + sizeof(void*);
  }
  Large.Check();
  const TCellStore Empty(Cols, Rows);
  const size_t Held = Large.AllocatedBytes() - Empty.AllocatedBytes();
  EXPECT_GE(Held, Packed);
  // Each full chunk may leave less than a block unused at its end; the last one is partly
  // filled.
  const size_t Chunks = Packed / (64 << 10) + 1;
  EXPECT_LE(Held, Packed + Chunks * 256 + (64 << 10));
}

// Random mutations against the model, checked after every step.
TEST(CellStore, RandomMutationsMatchTheModel) {
  std::mt19937 Rng(12345);
  TCellStore S(3, 4);
  Model M;
  M.SetCols(3);
  M.SetRows(4);
  auto Pick = [&](int N) { return static_cast<int>(Rng() % static_cast<unsigned>(N)); };
  for (int Step = 0; Step < 3000; ++Step) {
    const int Op = Pick(10);
    const int Rows = static_cast<int>(M.Text.size());
    if (Op <= 3 && Rows > 0 && M.Cols > 0) {
      const int C = Pick(M.Cols), R = Pick(Rows);
      std::string T(static_cast<size_t>(Pick(3) == 0 ? 0 : Pick(40)),
                    static_cast<char>('a' + Pick(26)));
      S.SetText(C, R, T);
      M.Text[R][C] = T;
    } else if (Op == 4 && Rows > 0 && M.Cols > 0) {
      const int C = Pick(M.Cols), R = Pick(Rows);
      TObject* O = Pick(2) ? Tag(Step) : nullptr;
      S.SetObject(C, R, O);
      M.Obj[R][C] = O;
    } else if (Op == 5) {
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
      char T[9];
      std::snprintf(T, sizeof T, "%08d", R * Cols + C);
      S.SetText(C, R, T);
    }
  }
  S.Check();
  const double PerCell = static_cast<double>(S.AllocatedBytes()) / (Rows * Cols);
  RecordProperty("BytesPerCell", std::to_string(PerCell));
  std::printf("cell store: %.2f bytes per cell (8-byte texts, 10 columns)\n", PerCell);
  EXPECT_LT(PerCell, 20.0);
}

}  // namespace
