/*
 * Checks the pointer list by storing addresses from one shared int array and reading them back as
 * array offsets, so an expected order is written as plain numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Classes.h"
#include "tests/common/ListErrors.h"

namespace {

int v[8];

// Pointer subtraction gives the offset, so each item must point into v; the ints themselves are
// never read.
std::vector<int> Order(const vcl::TList& l) {
  std::vector<int> r;
  for (int i = 0; i < l.Count(); ++i)
    r.push_back(static_cast<int>(static_cast<int*>(l.Items(i)) - v));
  return r;
}

using testcommon::ExpectIndexError;

}  // namespace

TEST(List, MoveAndExchange) {
  vcl::TList l;
  for (int i = 0; i < 4; ++i) l.Add(&v[i]);
  // The target index counts after removal: taking out 1 leaves 0, 2, 3, and index 3 is then the
  // end.
  l.Move(1, 3);
  EXPECT_EQ(Order(l), (std::vector<int>{0, 2, 3, 1}));
  l.Move(3, 0);
  EXPECT_EQ(Order(l), (std::vector<int>{1, 0, 2, 3}));
  l.Exchange(0, 3);
  EXPECT_EQ(Order(l), (std::vector<int>{3, 0, 2, 1}));
  l.Move(2, 2);
  EXPECT_EQ(Order(l), (std::vector<int>{3, 0, 2, 1}));
}

TEST(List, BadIndexChangesNothing) {
  vcl::TList l;
  for (int i = 0; i < 3; ++i) l.Add(&v[i]);
  const std::vector<int> before{0, 1, 2};
  ExpectIndexError([&] { l.Items(3); }, 3);
  ExpectIndexError([&] { l.SetItems(-1, &v[5]); }, -1);
  // With three items, index 3 would append, so 4 is the first bad one.
  ExpectIndexError([&] { l.Insert(4, &v[5]); }, 4);
  ExpectIndexError([&] { l.Delete(3); }, 3);
  ExpectIndexError([&] { l.Exchange(0, 3); }, 3);
  ExpectIndexError([&] { l.Exchange(-2, 0); }, -2);
  ExpectIndexError([&] { l.Move(0, 3); }, 3);
  ExpectIndexError([&] { l.Move(5, 0); }, 5);
  // Equal indexes do not skip the range check.
  ExpectIndexError([&] { l.Move(3, 3); }, 3);
  EXPECT_EQ(Order(l), before);
  vcl::TList empty;
  ExpectIndexError([&] { empty.First(); }, 0);
  ExpectIndexError([&] { empty.Last(); }, -1);
}

TEST(List, InsertRemoveAndSearch) {
  vcl::TList l;
  l.Insert(0, &v[1]);
  l.Insert(0, &v[0]);
  l.Insert(2, &v[2]);
  EXPECT_EQ(Order(l), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(l.IndexOf(&v[2]), 2);
  EXPECT_EQ(l.IndexOf(&v[7]), -1);
  EXPECT_EQ(l.Remove(&v[1]), 1);
  EXPECT_EQ(l.Remove(&v[1]), -1);
  EXPECT_EQ(l.First(), &v[0]);
  EXPECT_EQ(l.Last(), &v[2]);
  l.SetCapacity(10);
  EXPECT_GE(l.Capacity(), 10);
  // Two items remain, so a capacity of 1 is refused and the count stays.
  EXPECT_THROW(l.SetCapacity(1), vcl::EListError);
  EXPECT_EQ(l.Count(), 2);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}
