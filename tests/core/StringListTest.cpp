/*
 * Checks vcl::TStringList through its public calls: what each operation does to the lines, which
 * index or exception it gives, and how many change events it fires. Most tests fill a list first
 * and attach an Events counter afterwards, so that the counts start at zero for the operation
 * under test. Lines() turns a list into a vector, so that one comparison covers both the number of
 * lines and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "tests/common/ListErrors.h"

namespace {

// A persistent class that is no string list, used as a source Assign must refuse. Its name is part
// of an expected error message, so renaming it breaks that test.
class TOther : public vcl::TPersistent {};

// Counts the change events of one string list and checks their sender.
struct Events {
  // Both handlers capture this, so the counter must stay at its address, and the list must not
  // change once the counter is gone.
  explicit Events(vcl::TStrings& S) : FS(S) {
    S.SetOnChanging([this](vcl::TObject* Sender) {
      EXPECT_EQ(Sender, &FS);
      ++Changing;
    });
    S.SetOnChange([this](vcl::TObject* Sender) {
      EXPECT_EQ(Sender, &FS);
      ++Change;
    });
  }
  void Reset() { Changing = Change = 0; }
  vcl::TStrings& FS;
  int Changing = 0;
  int Change = 0;
};

std::vector<std::string> Lines(const vcl::TStrings& S) {
  std::vector<std::string> r;
  for (int i = 0; i < S.Count(); ++i) r.push_back(S.Strings(i));
  return r;
}

// Adds line by line, so a counter attached beforehand would see one pair of events for each line.
void Fill(vcl::TStrings& S, std::initializer_list<const char*> lines) {
  for (const char* l : lines) S.Add(l);
}

using testcommon::ExpectIndexError;

}  // namespace

TEST(StringList, EachChangeFiresOncePairOfEvents) {
  vcl::TStringList s;
  Events ev(s);
  s.Add("a");
  EXPECT_EQ(ev.Changing, 1);
  EXPECT_EQ(ev.Change, 1);
  s.Insert(0, "b");
  s.SetStrings(1, "c");
  s.SetObjects(0, &s);
  s.Exchange(0, 1);
  s.Move(0, 1);
  s.Delete(0);
  // Seven single operations so far: Add, Insert, SetStrings, SetObjects, Exchange, Move and
  // Delete.
  EXPECT_EQ(ev.Change, 7);
  EXPECT_EQ(ev.Changing, 7);
  s.Clear();
  EXPECT_EQ(ev.Change, 8);
  s.Clear();  // already empty: nothing changes, nothing fires
  EXPECT_EQ(ev.Change, 8);
  s.Add("z");
  s.Move(0, 0);  // on the spot: nothing moves, nothing fires
  EXPECT_EQ(ev.Change, 9);
}

TEST(StringList, BracketFiresOnceEvenNested) {
  vcl::TStringList s;
  Events ev(s);
  s.BeginUpdate();
  EXPECT_EQ(ev.Changing, 1);  // the outermost BeginUpdate announces the change
  s.Add("a");
  s.BeginUpdate();
  s.Add("b");
  s.Delete(0);
  s.EndUpdate();
  // The inner EndUpdate only lowers the nesting count from 2 to 1, so the change event still waits
  // for the outer one.
  EXPECT_EQ(ev.Change, 0);
  s.Add("c");
  s.EndUpdate();
  EXPECT_EQ(ev.Changing, 1);
  EXPECT_EQ(ev.Change, 1);
  // Only the events wait, not the edits: "a" and "b" go in, Delete(0) takes "a" out at once, then
  // "c" follows.
  EXPECT_EQ(Lines(s), (std::vector<std::string>{"b", "c"}));
  // An empty bracket still reports one change.
  ev.Reset();
  s.BeginUpdate();
  s.EndUpdate();
  EXPECT_EQ(ev.Change, 1);
  // An unmatched EndUpdate is ignored.
  s.EndUpdate();
  EXPECT_EQ(ev.Change, 1);
  EXPECT_EQ(s.UpdateCount(), 0);
  s.Add("d");
  // Had the unmatched EndUpdate taken the count to -1, this Add could not fire as an ordinary
  // change.
  EXPECT_EQ(ev.Change, 2);
}

TEST(StringList, AssignIsOneChangeAndCopiesObjects) {
  vcl::TStringList src, dst;
  Fill(src, {"x", "y", "z"});
  src.SetObjects(1, &src);
  Fill(dst, {"old"});
  Events ev(dst);
  dst.Assign(&src);
  EXPECT_EQ(ev.Changing, 1);
  EXPECT_EQ(ev.Change, 1);
  EXPECT_EQ(Lines(dst), Lines(src));
  EXPECT_EQ(dst.Objects(1), &src);
  EXPECT_TRUE(dst.Equals(src));
  // Equal contents still report the assignment.
  dst.Assign(&src);
  EXPECT_EQ(ev.Change, 2);
  // Assigning a list to itself keeps its lines.
  dst.Assign(&dst);
  EXPECT_EQ(ev.Change, 3);
  EXPECT_EQ(Lines(dst), (std::vector<std::string>{"x", "y", "z"}));
  // Later changes of the source do not reach the copy.
  src.SetStrings(0, "changed");
  EXPECT_EQ(dst.Strings(0), "x");
}

TEST(StringList, FailedAssignChangesNothing) {
  vcl::TStringList s;
  Fill(s, {"keep"});
  Events ev(s);
  EXPECT_THROW(s.Assign(nullptr), vcl::EConvertError);
  TOther other;
  try {
    s.Assign(&other);
    FAIL();
  } catch (const vcl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TStringList");
  }
  // The source has to be refused before the old lines are cleared and before OnChanging fires.
  EXPECT_EQ(Lines(s), (std::vector<std::string>{"keep"}));
  EXPECT_EQ(ev.Change, 0);
  EXPECT_EQ(ev.Changing, 0);
}

TEST(StringList, BadIndexChangesNothingAndFiresNothing) {
  vcl::TStringList s;
  Fill(s, {"a", "b", "c"});
  Events ev(s);
  // With three lines, 3 is the first index past the end. Insert is tried with 4 instead, since
  // position 3 there means behind the last line.
  ExpectIndexError([&] { s.Strings(3); }, 3);
  ExpectIndexError([&] { s.SetStrings(-1, "x"); }, -1);
  ExpectIndexError([&] { s.Objects(3); }, 3);
  ExpectIndexError([&] { s.SetObjects(3, nullptr); }, 3);
  ExpectIndexError([&] { s.Insert(4, "x"); }, 4);
  ExpectIndexError([&] { s.Delete(3); }, 3);
  // The error names the offending index, which may be the second argument.
  ExpectIndexError([&] { s.Exchange(1, 3); }, 3);
  ExpectIndexError([&] { s.Move(0, 3); }, 3);
  ExpectIndexError([&] { s.Move(-1, 0); }, -1);
  // The range check must come before the shortcut for equal positions, or this call would quietly
  // do nothing.
  ExpectIndexError([&] { s.Move(3, 3); }, 3);
  EXPECT_EQ(Lines(s), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ev.Change, 0);
  EXPECT_EQ(ev.Changing, 0);
}

// Move(0, 3) turns 0 1 2 3 into 1 2 3 0, while the reverse Move(3, 0) would give 3 0 1 2, so
// mixed-up arguments show. A swap of two neighbours would hide them.
TEST(StringList, MoveWithAPermutationThatIsNotItsOwnInverse) {
  vcl::TStringList s;
  Fill(s, {"0", "1", "2", "3"});
  int tags[4];
  // The tags only supply four distinct addresses to compare. They are no objects, so nothing may
  // dereference them.
  for (int i = 0; i < 4; ++i) s.SetObjects(i, reinterpret_cast<vcl::TObject*>(&tags[i]));
  s.Move(0, 3);  // 1 2 3 0
  s.Move(2, 1);  // 1 3 2 0
  EXPECT_EQ(Lines(s), (std::vector<std::string>{"1", "3", "2", "0"}));
  EXPECT_EQ(s.Objects(3), reinterpret_cast<vcl::TObject*>(&tags[0]));
  EXPECT_EQ(s.Objects(1), reinterpret_cast<vcl::TObject*>(&tags[3]));
}

// A break ends a line rather than separating two, so "a\n" is one line and "\n" is one empty line.
// "\r\n" counts as one break but "\n\r" as two, which puts the empty line between "c" and "d".
TEST(StringList, TextSplitsAtEveryLineBreak) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r\nc\n\rd", {"a", "b", "c", "", "d"}},
      {"\n", {""}},
      {"a\n\n", {"a", ""}},
      {"\r\n\r\n", {"", ""}},
      {"\xc3\xa4\n\xe2\x82\xac", {"\xc3\xa4", "\xe2\x82\xac"}},
  };
  for (const Case& c : cases) {
    vcl::TStringList s;
    // The old line shows that SetText replaces instead of appending, and gives the empty text
    // something to change.
    Fill(s, {"old"});
    Events ev(s);
    s.SetText(c.text);
    EXPECT_EQ(Lines(s), c.lines) << c.text;
    EXPECT_EQ(ev.Change, 1) << c.text;
  }
  vcl::TStringList s;
  Fill(s, {"a", "", "b"});
  EXPECT_EQ(s.Text(), "a\n\nb\n");
  vcl::TStringList round;
  round.SetText(s.Text());
  EXPECT_TRUE(round.Equals(s));
}

TEST(StringList, CommaText) {
  vcl::TStringList s;
  Fill(s, {"a", "b c", "d,e", "f\"g", ""});
  // Lines with a blank, a comma or a quote, and empty ones, are put in quotes, and a quote inside
  // is doubled.
  EXPECT_EQ(s.CommaText(), "a,\"b c\",\"d,e\",\"f\"\"g\",\"\"");
  vcl::TStringList back;
  back.SetCommaText(s.CommaText());
  EXPECT_EQ(Lines(back), Lines(s));
  vcl::TStringList one;
  one.Add("");
  // Written as nothing, a single empty line would look like a list without lines.
  EXPECT_EQ(one.CommaText(), "\"\"");
  // Blanks around an item are skipped and a blank between bare words separates them, so "y z"
  // gives two lines. Two commas in a row enclose an empty line.
  back.SetCommaText("  x , y z,,\"q\"\"\"");
  EXPECT_EQ(Lines(back), (std::vector<std::string>{"x", "y", "z", "", "q\""}));
}

TEST(StringList, IndexOfIgnoresAsciiCase) {
  vcl::TStringList s;
  Fill(s, {"Alpha", "beta"});
  EXPECT_EQ(s.IndexOf("ALPHA"), 0);
  EXPECT_EQ(s.IndexOf("Beta"), 1);
  EXPECT_EQ(s.IndexOf("gamma"), -1);
  // No objects were attached, so the first line already matches null.
  EXPECT_EQ(s.IndexOfObject(nullptr), 0);
}

TEST(StringList, SortedListsAndDuplicates) {
  vcl::TStringList s;
  Fill(s, {"pear", "Apple", "fig"});
  Events ev(s);
  s.SetSorted(true);
  EXPECT_EQ(ev.Change, 1);
  EXPECT_EQ(Lines(s), (std::vector<std::string>{"Apple", "fig", "pear"}));
  EXPECT_EQ(s.Add("banana"), 1);
  EXPECT_EQ(s.Add("APPLE"), 0);  // dupIgnore: the existing index, no change
  EXPECT_EQ(s.Count(), 4);
  // One change for the sorting and one for "banana"; the ignored duplicate adds none.
  EXPECT_EQ(ev.Change, 2);
  int index = -1;
  EXPECT_TRUE(s.Find("FIG", index));
  EXPECT_EQ(index, 2);
  // On a miss the index is the place to insert: the list is Apple, banana, fig, pear, and "grape"
  // belongs before "pear" at 3.
  EXPECT_FALSE(s.Find("grape", index));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(s.IndexOf("PEAR"), 3);

  s.SetDuplicates(vcl::dupError);
  try {
    s.Add("Fig");
    FAIL();
  } catch (const vcl::EStringListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }
  EXPECT_EQ(s.Count(), 4);
  // Neither switching the duplicates mode nor the refused Add fires an event.
  EXPECT_EQ(ev.Change, 2);

  s.SetDuplicates(vcl::dupAccept);
  s.Add("fig");
  EXPECT_EQ(s.Count(), 5);

  // Positional changes would break the order and are refused without change.
  EXPECT_THROW(s.Insert(0, "zz"), vcl::EListError);
  EXPECT_THROW(s.SetStrings(0, "zz"), vcl::EListError);
  EXPECT_THROW(s.Move(0, 1), vcl::EListError);
  EXPECT_EQ(s.Count(), 5);
  EXPECT_EQ(s.Strings(0), "Apple");
}

TEST(StringList, AddStringsIsOneChange) {
  vcl::TStringList a, b;
  Fill(a, {"1", "2"});
  Events ev(b);
  b.AddStrings(a);
  // The source grows while it is being read, so a loop testing the live count would never end.
  b.AddStrings(b);  // a list added to itself doubles
  EXPECT_EQ(ev.Change, 2);
  EXPECT_EQ(Lines(b), (std::vector<std::string>{"1", "2", "1", "2"}));
}
