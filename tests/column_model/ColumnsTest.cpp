#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "column_model/OrvikCol.h"
#include "tests/column_model/ColumnProbe.h"
#include "tests/common/ListErrors.h"

using orvik::TColumn;
using orvik::TColumns;
using orvik_test::Recorder;

namespace {

// The list's bookkeeping: every stored definition is a distinct object whose change link
// reaches this list's handler with the definition as sender.
void CheckConsistency(TColumns& list, Recorder& r) {
  std::vector<TColumn*> seen;
  for (int i = 0; i < list.Count(); ++i) {
    TColumn* c = list.Items(i);
    ASSERT_NE(c, nullptr);
    // The same object stored twice would be freed twice when the list is cleared.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 0) << "definition stored twice at " << i;
    seen.push_back(c);
    // An ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(c->OnChange()) << "definition " << i << " is not linked";
    size_t before = r.Senders.size();
    // Sends a report by hand through the definition's link, which tests the link without changing
    // any field.
    c->DoChange(c);
    ASSERT_EQ(r.Senders.size(), before + 1);
    EXPECT_EQ(r.Senders.back(), c);
    // Takes the probe's own report off again, so the caller's count is the same before and after
    // the check.
    r.Senders.pop_back();
  }
}

// A list of n definitions whose widths are 0 .. n-1.
void FillList(TColumns& list, int n) {
  // One column serves for all entries because Add stores a copy. The list is not cleared first, so
  // new entries go after those already there.
  TColumn c;
  for (int i = 0; i < n; ++i) {
    c.SetWidth(i);
    list.Add(&c);
  }
}

// The widths from FillList act as labels, so the result shows which definition stands where.
std::vector<int> Widths(const TColumns& list) {
  std::vector<int> w;
  for (int i = 0; i < list.Count(); ++i) w.push_back(list.Items(i)->Width());
  return w;
}

// Tells moving the same objects apart from replacing them with equal copies, which Widths alone
// cannot.
std::vector<TColumn*> Pointers(const TColumns& list) {
  std::vector<TColumn*> p;
  for (int i = 0; i < list.Count(); ++i) p.push_back(list.Items(i));
  return p;
}

using testcommon::ExpectIndexError;

}  // namespace

TEST(Columns, Defaults) {
  TColumns list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.UseOddRowColor());
  EXPECT_FALSE(list.UseEvenRowColor());
  EXPECT_EQ(list.OddRowColor(), vcl::clWindow);
  EXPECT_EQ(list.EvenRowColor(), vcl::clWindow);
  EXPECT_FALSE(list.LoadData());
  EXPECT_EQ(list.DataFileName(), "");
  // Both strip flags and AddRows start as true, which is why their setSame entries in the next
  // test pass true and their new value is false.
  EXPECT_TRUE(list.StripLeading());
  EXPECT_TRUE(list.StripTrailing());
  EXPECT_TRUE(list.AddRows());
  EXPECT_FALSE(list.OnChange());
  EXPECT_EQ(list.PropertyVersion(), "1.3");
}

TEST(Columns, SettersNotifyOnlyOnRealChange) {
  struct Case {
    const char* name;
    std::function<void(TColumns&)> setSame, setNew;
    std::function<bool(const TColumns&)> isNew;
  } cases[] = {
      {"UseOddRowColor", [](TColumns& l) { l.SetUseOddRowColor(false); },
       [](TColumns& l) { l.SetUseOddRowColor(true); },
       [](const TColumns& l) { return l.UseOddRowColor(); }},
      {"UseEvenRowColor", [](TColumns& l) { l.SetUseEvenRowColor(false); },
       [](TColumns& l) { l.SetUseEvenRowColor(true); },
       [](const TColumns& l) { return l.UseEvenRowColor(); }},
      {"OddRowColor", [](TColumns& l) { l.SetOddRowColor(vcl::clWindow); },
       [](TColumns& l) { l.SetOddRowColor(vcl::clInfoBk); },
       [](const TColumns& l) { return l.OddRowColor() == vcl::clInfoBk; }},
      {"EvenRowColor", [](TColumns& l) { l.SetEvenRowColor(vcl::clWindow); },
       [](TColumns& l) { l.SetEvenRowColor(0x00FEDCBA); },
       [](const TColumns& l) { return l.EvenRowColor() == 0x00FEDCBA; }},
      {"LoadData", [](TColumns& l) { l.SetLoadData(false); },
       [](TColumns& l) { l.SetLoadData(true); }, [](const TColumns& l) { return l.LoadData(); }},
      {"DataFileName", [](TColumns& l) { l.SetDataFileName(""); },
       [](TColumns& l) { l.SetDataFileName("/tmp/Data.csv"); },
       [](const TColumns& l) { return l.DataFileName() == "/tmp/Data.csv"; }},
      {"StripLeading", [](TColumns& l) { l.SetStripLeading(true); },
       [](TColumns& l) { l.SetStripLeading(false); },
       [](const TColumns& l) { return !l.StripLeading(); }},
      {"StripTrailing", [](TColumns& l) { l.SetStripTrailing(true); },
       [](TColumns& l) { l.SetStripTrailing(false); },
       [](const TColumns& l) { return !l.StripTrailing(); }},
      {"AddRows", [](TColumns& l) { l.SetAddRows(true); }, [](TColumns& l) { l.SetAddRows(false); },
       [](const TColumns& l) { return !l.AddRows(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TColumns list;
    Recorder r;
    list.SetOnChange(r.Handler());
    c.setSame(list);
    EXPECT_EQ(r.Count(), 0);
    c.setNew(list);
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Senders[0], &list);
    EXPECT_TRUE(c.isNew(list));
    c.setNew(list);
    EXPECT_EQ(r.Count(), 1);
  }
}

TEST(Columns, DataFileNameComparesCaseSensitively) {
  TColumns list;
  list.SetDataFileName("data.csv");
  Recorder r;
  list.SetOnChange(r.Handler());
  // The names differ only in case and still count as a change, as they can name two different
  // files.
  list.SetDataFileName("DATA.csv");
  EXPECT_EQ(r.Count(), 1);
  EXPECT_EQ(list.DataFileName(), "DATA.csv");
}

TEST(Columns, AddStoresIndependentCopies) {
  TColumns list;
  Recorder r;
  list.SetOnChange(r.Handler());
  // Made with new so that it can be deleted before the stored copies are read; anything still
  // shared with it would show up then.
  auto* mine = new TColumn();
  orvik_test::FillColumn(*mine, 3);
  EXPECT_EQ(list.Add(mine), 0);
  EXPECT_EQ(list.Count(), 1);
  ASSERT_EQ(r.Count(), 1);  // the copy itself reports to nobody
  EXPECT_EQ(r.Senders[0], &list);
  EXPECT_EQ(list.Add(mine), 1);
  EXPECT_EQ(r.Count(), 2);
  EXPECT_NE(list.Items(0), mine);
  EXPECT_NE(list.Items(0), list.Items(1));
  EXPECT_FALSE(mine->OnChange());  // the caller's object is not linked
  orvik_test::ExpectSameColumn(*list.Items(0), *mine);
  orvik_test::ExpectSameColumn(*list.Items(1), *mine);

  // Changing and then freeing the caller's object leaves the stored definitions alone.
  r.Clear();
  mine->SetWidth(1);
  mine->Lines()->Clear();
  mine->TitleFont()->SetName("Gone");
  delete mine;
  EXPECT_EQ(r.Count(), 0);
  // FillColumn sets the width to 100 + seed, so seed 3 gives 103. The caller's later SetWidth(1)
  // has not reached the copy.
  EXPECT_EQ(list.Items(0)->Width(), 103);
  EXPECT_EQ(list.Items(1)->Lines()->Count(), 2);
  EXPECT_EQ(list.Items(1)->TitleFont()->Name(), "Serif");
  CheckConsistency(list, r);
}

TEST(Columns, AddingAStoredDefinitionCopiesIt) {
  TColumns list;
  FillList(list, 2);
  // The argument is a definition of the same list, which must be copied intact although the list
  // grows during the call. Widths go from 0 1 to 0 1 0, and the insertion of item 1 at the front
  // then gives 1 0 1 0.
  list.Add(list.Items(0));
  list.Insert(0, list.Items(1));
  EXPECT_EQ(Widths(list), (std::vector<int>{1, 0, 1, 0}));
  Recorder r;
  list.SetOnChange(r.Handler());
  CheckConsistency(list, r);
}

TEST(Columns, InsertPlacesACopyAtTheIndex) {
  TColumns list;
  FillList(list, 3);
  Recorder r;
  list.SetOnChange(r.Handler());
  TColumn c;
  c.SetWidth(9);
  // The steps are 0 1 2 9, then 9 0 1 2 9, then 9 0 9 1 2 9. The index is the place that the copy
  // has afterwards.
  list.Insert(3, &c);  // at Count: appends
  list.Insert(0, &c);
  list.Insert(2, &c);
  EXPECT_EQ(Widths(list), (std::vector<int>{9, 0, 9, 1, 2, 9}));
  EXPECT_EQ(r.Count(), 3);
  for (vcl::TObject* s : r.Senders) EXPECT_EQ(s, &list);
  CheckConsistency(list, r);
}

TEST(Columns, ChangesOfStoredDefinitionsReachTheOwner) {
  TColumns list;
  FillList(list, 2);
  Recorder r;
  list.SetOnChange(r.Handler());
  // Items returns the stored object itself, not a copy, so changes through it are changes to the
  // list's contents.
  TColumn* c = list.Items(1);
  c->SetWidth(50);
  c->SetWidth(50);
  c->Lines()->Add("Title");
  c->TitleFont()->SetSize(14);
  c->ColumnFont()->SetStyle({vcl::fsItalic});
  // Five calls but four reports, as the second SetWidth(50) changes nothing. The list passes each
  // sender on, so a listener can tell a column's own change from one of its lines or fonts.
  ASSERT_EQ(r.Count(), 4);
  EXPECT_EQ(r.Senders[0], c);
  EXPECT_EQ(r.Senders[1], c->Lines());
  EXPECT_EQ(r.Senders[2], c->TitleFont());
  EXPECT_EQ(r.Senders[3], c->ColumnFont());
}

TEST(Columns, SetItemCopiesIntoTheStoredDefinition) {
  TColumns list;
  FillList(list, 2);
  Recorder r;
  list.SetOnChange(r.Handler());
  TColumn* stored = list.Items(0);
  TColumn c;
  orvik_test::FillColumn(c, 5);
  // Unlike Insert, this fills the object already in place, so pointers that callers took from
  // Items stay usable.
  list.SetItem(0, &c);
  EXPECT_EQ(list.Items(0), stored);  // the same object, new contents
  orvik_test::ExpectSameColumn(*stored, c);
  // Reported through the lines and the fonts only, not by the list itself.
  ASSERT_EQ(r.Count(), 3);
  EXPECT_EQ(r.Senders[0], stored->Lines());
  EXPECT_EQ(r.Senders[1], stored->TitleFont());
  EXPECT_EQ(r.Senders[2], stored->ColumnFont());
  EXPECT_FALSE(c.OnChange());
  r.Clear();
  // The source is the stored definition itself, so this ends as a self-assignment without a
  // report.
  list.SetItem(1, list.Items(1));  // itself: nothing
  EXPECT_EQ(r.Count(), 0);
  CheckConsistency(list, r);
}

TEST(Columns, ClearExchangeAndMoveOnTheSpotNotifyOnce) {
  TColumns empty;
  Recorder r;
  empty.SetOnChange(r.Handler());
  // Clearing reports even when there was nothing to remove.
  empty.Clear();
  ASSERT_EQ(r.Count(), 1);
  EXPECT_EQ(r.Senders[0], &empty);

  TColumns list;
  FillList(list, 3);
  list.SetOnChange(r.Handler());
  // Drops the report that the empty list sent into the same recorder.
  r.Clear();
  auto before = Pointers(list);
  // Exchanging or moving an item onto its own place changes nothing but still reports once, so a
  // report does not prove a change.
  list.Exchange(1, 1);
  EXPECT_EQ(r.Count(), 1);
  list.Move(2, 2);
  EXPECT_EQ(r.Count(), 2);
  EXPECT_EQ(Pointers(list), before);
  for (vcl::TObject* s : r.Senders) EXPECT_EQ(s, &list);
}

TEST(Columns, MoveAndExchangeKeepTheObjects) {
  TColumns list;
  FillList(list, 4);
  Recorder r;
  list.SetOnChange(r.Handler());
  auto p = Pointers(list);
  // The item is taken out first and then put back, so the second argument is its final index.
  list.Move(0, 3);  // 1 2 3 0
  list.Move(2, 1);  // 1 3 2 0
  EXPECT_EQ(Widths(list), (std::vector<int>{1, 3, 2, 0}));
  // FillList gave item i the width i, so p[i] is the object with width i and both checks must show
  // the same order.
  EXPECT_EQ(Pointers(list), (std::vector<TColumn*>{p[1], p[3], p[2], p[0]}));
  list.Exchange(0, 3);  // 0 3 2 1
  EXPECT_EQ(Widths(list), (std::vector<int>{0, 3, 2, 1}));
  EXPECT_EQ(r.Count(), 3);
  CheckConsistency(list, r);
}

TEST(Columns, DeleteShiftsTheFollowingDefinitions) {
  TColumns list;
  FillList(list, 4);
  Recorder r;
  list.SetOnChange(r.Handler());
  auto p = Pointers(list);
  list.Delete(1);
  EXPECT_EQ(Widths(list), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(Pointers(list), (std::vector<TColumn*>{p[0], p[2], p[3]}));
  ASSERT_EQ(r.Count(), 1);
  EXPECT_EQ(r.Senders[0], &list);
  // Indexes refer to the shortened list: from 0 2 3 this removes the 3, and the next call removes
  // the 0, leaving 2.
  list.Delete(2);
  list.Delete(0);
  EXPECT_EQ(Widths(list), (std::vector<int>{2}));
  CheckConsistency(list, r);
}

TEST(Columns, BadIndexChangesAndFreesNothing) {
  TColumns list;
  FillList(list, 3);
  Recorder r;
  list.SetOnChange(r.Handler());
  auto p = Pointers(list);
  TColumn c;
  c.SetWidth(77);
  // Reading, replacing, deleting, exchanging and moving accept 0 to Count - 1, here 0 to 2.
  ExpectIndexError([&] { list.Items(3); }, 3);
  ExpectIndexError([&] { list.GetItem(-1); }, -1);
  ExpectIndexError([&] { list.SetItem(3, &c); }, 3);
  ExpectIndexError([&] { list.Delete(3); }, 3);
  ExpectIndexError([&] { list.Delete(-1); }, -1);
  ExpectIndexError([&] { list.Exchange(0, 3); }, 3);
  ExpectIndexError([&] { list.Exchange(-1, 0); }, -1);
  ExpectIndexError([&] { list.Move(3, 0); }, 3);
  ExpectIndexError([&] { list.Move(0, 3); }, 3);
  // Moving an item onto its own place does nothing to the order, but the range is still checked,
  // so 3 to 3 fails.
  ExpectIndexError([&] { list.Move(3, 3); }, 3);
  // Insert also accepts Count, which appends; with three items, 3 would work and 4 is the first
  // index too high.
  ExpectIndexError([&] { list.Insert(4, &c); }, 4);
  ExpectIndexError([&] { list.Insert(-1, &c); }, -1);
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(Pointers(list), p);
  EXPECT_EQ(Widths(list), (std::vector<int>{0, 1, 2}));  // reading them proves none was freed
  CheckConsistency(list, r);
}

TEST(Columns, NullColumnIsRefused) {
  TColumns list;
  FillList(list, 1);
  Recorder r;
  list.SetOnChange(r.Handler());
  try {
    list.Add(nullptr);
    FAIL();
  } catch (const vcl::EConvertError& e) {
    // The same text that TColumn::Assign gives for null.
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TColumn");
  }
  EXPECT_THROW(list.Insert(0, nullptr), vcl::EConvertError);
  EXPECT_THROW(list.SetItem(0, nullptr), vcl::EConvertError);
  // The refused calls leave no half-made entry behind, and nothing is reported.
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(r.Count(), 0);
}

TEST(Columns, AssignCopiesDefinitionsAndSettings) {
  TColumns src;
  for (int i = 0; i < 3; ++i) {
    TColumn c;
    orvik_test::FillColumn(c, i);
    src.Add(&c);
  }
  // UseEvenRowColor, StripLeading and AddRows keep their defaults in the source. Together with the
  // destination's settings this decides how many reports are counted below.
  src.SetUseOddRowColor(true);
  src.SetOddRowColor(vcl::clInfoBk);
  src.SetEvenRowColor(vcl::clSilver);
  src.SetLoadData(true);
  src.SetDataFileName("cells.csv");
  src.SetStripTrailing(false);
  Recorder srcEvents;
  src.SetOnChange(srcEvents.Handler());
  auto srcPointers = Pointers(src);

  TColumns dst;
  // Five definitions that Assign must remove, so a result of three shows replacement and not
  // merging.
  FillList(dst, 5);
  dst.SetAddRows(false);  // differs from the source's true
  Recorder r;
  dst.SetOnChange(r.Handler());
  dst.Assign(&src);

  ASSERT_EQ(dst.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    orvik_test::ExpectSameColumn(*dst.Items(i), *src.Items(i));
    EXPECT_NE(dst.Items(i), src.Items(i));
  }
  EXPECT_EQ(dst.UseOddRowColor(), true);
  EXPECT_EQ(dst.UseEvenRowColor(), false);
  EXPECT_EQ(dst.OddRowColor(), vcl::clInfoBk);
  EXPECT_EQ(dst.EvenRowColor(), vcl::clSilver);
  EXPECT_EQ(dst.LoadData(), true);
  EXPECT_EQ(dst.DataFileName(), "cells.csv");
  EXPECT_EQ(dst.StripLeading(), true);
  EXPECT_EQ(dst.StripTrailing(), false);
  EXPECT_EQ(dst.AddRows(), true);
  EXPECT_EQ(dst.PropertyVersion(), src.PropertyVersion());
  // One for Clear, one per definition, one per setting that differed: UseOddRowColor,
  // OddRowColor, EvenRowColor, LoadData, DataFileName, StripTrailing and AddRows.
  EXPECT_EQ(r.Count(), 1 + 3 + 7);
  // The new definitions' lines and fonts are filled before they are linked, so none of them
  // appears as a sender.
  for (vcl::TObject* s : r.Senders) EXPECT_EQ(s, &dst);
  // The source is untouched and the destination's definitions report to the destination.
  EXPECT_EQ(srcEvents.Count(), 0);
  EXPECT_EQ(Pointers(src), srcPointers);
  // Each copy must be linked to the destination; a link carried over from the source would report
  // to the wrong list.
  CheckConsistency(dst, r);
  r.Clear();
  dst.Items(0)->SetWidth(1);
  EXPECT_EQ(r.Count(), 1);
  EXPECT_EQ(srcEvents.Count(), 0);
  EXPECT_EQ(src.Items(0)->Width(), 100);
}

TEST(Columns, AssignFromItselfOrAnotherClassChangesNothing) {
  TColumns list;
  FillList(list, 2);
  list.SetLoadData(true);
  Recorder r;
  list.SetOnChange(r.Handler());
  auto p = Pointers(list);
  // Must return before the clearing step, because the list would otherwise empty its own source.
  list.Assign(&list);
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(Pointers(list), p);

  TColumn column;
  try {
    // The source's type is checked before anything is cleared, so a refused assignment leaves
    // definitions and settings as they were.
    list.Assign(&column);
    FAIL();
  } catch (const vcl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TColumn to a TColumns");
  }
  try {
    list.Assign(nullptr);
    FAIL();
  } catch (const vcl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TColumns");
  }
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(Pointers(list), p);
  EXPECT_TRUE(list.LoadData());
}

TEST(Columns, DestructionClearsAndNotifiesOnce) {
  // Created before the list, as the list still reports while it is being destroyed.
  Recorder r;
  auto* list = new TColumns();
  FillList(*list, 3);
  list->SetOnChange(r.Handler());
  delete list;
  // The one report comes from clearing the list. It arrives during destruction, so a handler must
  // not keep the sender for later use.
  ASSERT_EQ(r.Count(), 1);
  EXPECT_EQ(r.Senders[0], list);
}

namespace {

// Sees the calls that Add and Assign make through the virtual slots.
class TCountingColumns : public TColumns {
public:
  void Insert(int Index, TColumn* Column) override {
    // Logged before the base method runs, so a call made from inside another one appears after it
    // in Calls.
    Calls.push_back("Insert " + std::to_string(Index));
    TColumns::Insert(Index, Column);
  }
  void Clear() override {
    Calls.push_back("Clear");
    TColumns::Clear();
  }
  int Add(TColumn* Column) override {
    Calls.push_back("Add");
    return TColumns::Add(Column);
  }
  std::vector<std::string> Calls;
};

}  // namespace

TEST(Columns, AddAndAssignGoThroughTheVirtualSlots) {
  TColumns src;
  FillList(src, 2);
  TCountingColumns list;
  TColumn c;
  list.Add(&c);
  // Add on an empty list passes on to Insert at index 0, the current Count, so an override of
  // Insert also sees appended columns.
  EXPECT_EQ(list.Calls, (std::vector<std::string>{"Add", "Insert 0"}));
  // Keeps the two calls of Add above out of the record for Assign.
  list.Calls.clear();
  list.Assign(&src);
  // Assign clears once and then adds the source's columns one by one, so the insert index grows
  // with the count. Calling Add or Insert of the base class directly would bypass a derived list's
  // overrides.
  EXPECT_EQ(list.Calls, (std::vector<std::string>{"Clear", "Add", "Insert 0", "Add", "Insert 1"}));
  EXPECT_EQ(Widths(list), (std::vector<int>{0, 1}));
}
