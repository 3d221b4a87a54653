// String lists: the abstract TStrings and the in-memory TStringList.

#include <algorithm>

#include "platform/core/Classes.h"

namespace vcl {

namespace {

// Implements string lists on two levels. The base class builds its operations on a few primitives
// (Count, Get, Insert, Delete, Clear), and the in-memory list replaces many of them with direct
// work on a vector of string and object pairs. Changes are announced by Changing before and
// Changed after the edit; both are silent while the update count is above zero, so a bracket turns
// many edits into one pair of events. In a sorted list the binary search of Find picks the insert
// position, and calls that would place or overwrite a string at a chosen index raise an error.
[[noreturn]] void IndexError(int Index) {
  throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

[[noreturn]] void SortedListError() { throw EListError("Operation not allowed on sorted list"); }

// ASCII case-insensitive three-way comparison, the order of sorted lists.
int CompareText(const std::string& A, const std::string& B) {
  // Letters are folded to lower case, which also decides where the characters between 'Z' and 'a'
  // go: '_' (95) sorts before "A", which compares as 'a' (97). When one string is the start of the
  // other, the shorter comes first. Bytes compare as unsigned, so those from 128 up sort after
  // ASCII.
  size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(A[i]);
    unsigned char b = static_cast<unsigned char>(B[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
    if (a != b) return a < b ? -1 : 1;
  }
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

// Closes an update bracket also when the body throws.
class UpdateBracket {
public:
  explicit UpdateBracket(TStrings& S) : FS(S) { FS.BeginUpdate(); }
  ~UpdateBracket() { FS.EndUpdate(); }
  UpdateBracket(const UpdateBracket&) = delete;
  UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
  TStrings& FS;
};

}  // namespace

// ---- TStrings ----

int TStrings::Add(const std::string& S) {
  // The index is taken before the insert, when Count() is the position just past the last item.
  // Insert must therefore accept an index equal to Count().
  int i = Count();
  Insert(i, S);
  return i;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int i = Add(S);
  PutObject(i, AObject);
  return i;
}

void TStrings::AddStrings(const TStrings& Strings) {
  // Copy first: Strings may be this list.
  std::vector<std::pair<std::string, TObject*>> items;
  items.reserve(static_cast<size_t>(Strings.Count()));
  for (int i = 0; i < Strings.Count(); ++i)
    items.emplace_back(Strings.Get(i), Strings.GetObject(i));
  UpdateBracket bracket(*this);
  for (auto& [s, o] : items) AddObject(s, o);
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::Exchange(int Index1, int Index2) {
  // Both strings are copied before anything is written, since the first Put overwrites the string
  // that the second one needs.
  std::string s1 = Get(Index1);
  std::string s2 = Get(Index2);
  TObject* o1 = GetObject(Index1);
  TObject* o2 = GetObject(Index2);
  UpdateBracket bracket(*this);
  Put(Index1, s2);
  PutObject(Index1, o2);
  Put(Index2, s1);
  PutObject(Index2, o1);
}

void TStrings::Move(int CurIndex, int NewIndex) {
  std::string s = Get(CurIndex);
  // The new index is checked before the Delete below; a failure after it would lose the item.
  if (NewIndex < 0 || NewIndex >= Count()) IndexError(NewIndex);
  if (CurIndex == NewIndex) return;
  TObject* o = GetObject(CurIndex);
  UpdateBracket bracket(*this);
  Delete(CurIndex);
  // NewIndex is the final position, counted with the item already taken out: moving 0 to 2 in a,
  // b, c leaves b, c after the Delete and then gives b, c, a.
  InsertObject(NewIndex, s, o);
}

int TStrings::IndexOf(const std::string& S) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Get(i), S)) return i;
  return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
  for (int i = 0; i < Count(); ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

// Each line gets a line feed, the last one too, so SetText can tell a trailing empty line from
// none: "a\n" is one line, "a\n\n" is two.
std::string TStrings::Text() const {
  std::string r;
  for (int i = 0; i < Count(); ++i) {
    r += Get(i);
    r += '\n';
  }
  return r;
}

void TStrings::SetText(const std::string& Value) {
  UpdateBracket bracket(*this);
  Clear();
  size_t start = 0;
  size_t i = 0;
  while (i < Value.size()) {
    char c = Value[i];
    // A line ends at CR, LF or CR LF, and the pair counts as one break. In "a\r\nb" the break is
    // found at 1, the inner step moves i to 2, and start becomes 3, the position of "b".
    if (c == '\r' || c == '\n') {
      Add(Value.substr(start, i - start));
      if (c == '\r' && i + 1 < Value.size() && Value[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  // Text after the last break is a line of its own; when the value ends with a break nothing is
  // left, and no empty line is added.
  if (start < Value.size()) Add(Value.substr(start));
}

std::string TStrings::CommaText() const {
  std::string r;
  for (int i = 0; i < Count(); ++i) {
    const std::string& s = Get(i);
    // An empty line is quoted too, so that a trailing one survives SetCommaText.
    bool quote = s.empty();
    for (char c : s)
      if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') quote = true;
    if (i > 0) r += ',';
    if (!quote) {
      r += s;
      continue;
    }
    r += '"';
    for (char c : s) {
      // A quote inside a quoted item is doubled: the line say "hi" becomes "say ""hi""".
      // SetCommaText turns each such pair back into one quote.
      if (c == '"') r += '"';
      r += c;
    }
    r += '"';
  }
  return r;
}

void TStrings::SetCommaText(const std::string& Value) {
  UpdateBracket bracket(*this);
  Clear();
  size_t p = 0;
  const size_t n = Value.size();
  // NUL is not counted as a blank here, although it ends an unquoted word; the last branch of the
  // loop steps over it.
  auto blank = [&](size_t k) {
    return k < n && Value[k] != '\0' && static_cast<unsigned char>(Value[k]) <= ' ';
  };
  while (blank(p)) ++p;
  while (p < n) {
    std::string s;
    // A quoted item runs to the next single quote mark and keeps its commas and blanks. If the
    // closing quote is absent, it takes the rest of the text.
    if (Value[p] == '"') {
      ++p;
      while (p < n) {
        if (Value[p] == '"') {
          if (p + 1 < n && Value[p + 1] == '"') {
            s += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        s += Value[p++];
      }
    } else {
      size_t b = p;
      while (p<n&& static_cast<unsigned char>(Value[p])> ' ' && Value[p] != ',') ++p;
      // The word is empty when a comma stands at p, so "a,,b" gives three items with an empty one
      // in the middle.
      s = Value.substr(b, p - b);
    }
    Add(s);
    while (blank(p)) ++p;
    if (p < n && Value[p] == ',') {
      // Skips one comma and the blanks after it. A comma at the very end adds no item, because the
      // outer loop then stops.
      do ++p;
      while (blank(p));
    } else if (p < n && Value[p] != ',' && static_cast<unsigned char>(Value[p]) <= ' ') {
      ++p;  // a NUL byte: skip it rather than loop on it
    }
  }
}

void TStrings::BeginUpdate() {
  // Only the outermost bracket acts. Changing must come before the count goes up, as it stays
  // silent at any count above zero.
  if (FUpdateCount == 0) {
    Changing();
    SetUpdateState(true);
  }
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount == 0) return;
  // The count drops first, so that Changed can fire once the outermost bracket closes. A call
  // without a matching BeginUpdate has no effect.
  --FUpdateCount;
  if (FUpdateCount == 0) {
    SetUpdateState(false);
    Changed();
  }
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TStrings*>(Source)) {
    UpdateBracket bracket(*this);
    // Assigning a list to itself must stop here, as Clear would empty the source before it is
    // copied.
    if (src == this) return;
    Clear();
    AddStrings(*src);
    return;
  }
  TPersistent::Assign(Source);
}

bool TStrings::Equals(const TStrings& Other) const {
  if (Count() != Other.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Get(i) != Other.Get(i)) return false;
  return true;
}

void TStrings::Put(int Index, const std::string& S) {
  // Replaces the string by deleting and reinserting the item. The object is read first because the
  // Delete drops it along with the string.
  TObject* o = GetObject(Index);
  UpdateBracket bracket(*this);
  Delete(Index);
  InsertObject(Index, S, o);
}

void TStrings::AssignTo(TPersistent* Dest) { TPersistent::AssignTo(Dest); }

void TStrings::Changing() {
  if (FUpdateCount == 0 && FOnChanging) FOnChanging(this);
}

void TStrings::Changed() {
  if (FUpdateCount == 0 && FOnChange) FOnChange(this);
}

// ---- TStringList ----

TStringList::~TStringList() {
  // No events while the list goes away.
  SetOnChange(nullptr);
  SetOnChanging(nullptr);
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
}

int TStringList::Add(const std::string& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  int index = Count();
  // Find sets index even when it returns false: adding "b" to a sorted a, c gives index 1. With
  // dupIgnore the index of the existing item is returned and AObject is not stored; with dupAccept
  // the new item goes in front of its equals.
  if (FSorted && Find(S, index)) {
    switch (FDuplicates) {
      case dupIgnore: return index;
      case dupError: throw EStringListError("String list does not allow duplicates");
      case dupAccept: break;
    }
  }
  Changing();
  FList.insert(FList.begin() + index, Item{S, AObject});
  Changed();
  return index;
}

void TStringList::Insert(int Index, const std::string& S) {
  if (FSorted) SortedListError();
  if (Index < 0 || Index > Count()) IndexError(Index);
  Changing();
  FList.insert(FList.begin() + Index, Item{S, nullptr});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  FList.clear();
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
  Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  if (FSorted) SortedListError();
  Changing();
  Item item = std::move(FList[static_cast<size_t>(CurIndex)]);
  FList.erase(FList.begin() + CurIndex);
  FList.insert(FList.begin() + NewIndex, std::move(item));
  Changed();
}

int TStringList::IndexOf(const std::string& S) const {
  // Both ways ignore ASCII case and give the first match; a sorted list finds it by binary search
  // instead of a scan.
  if (!FSorted) return TStrings::IndexOf(S);
  int index = 0;
  return Find(S, index) ? index : -1;
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Sort must run before the flag is set, since it returns at once on a list marked as sorted.
  // Clearing the flag leaves the order as it is.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::Sort() {
  if (FSorted || FList.size() < 2) return;
  Changing();
  // The stable sort keeps strings that differ only in case in their earlier order.
  std::stable_sort(FList.begin(), FList.end(),
                   [](const Item& a, const Item& b) { return CompareText(a.S, b.S) < 0; });
  Changed();
}

bool TStringList::Find(const std::string& S, int& Index) const {
  // The first position whose string is not below S.
  int lo = 0, hi = Count();
  // Looking for "b" in a, b, b, c: mid 2 sets hi to 2, mid 1 sets hi to 1, mid 0 sets lo to 1, so
  // Index is 1, the first of the equals. The result holds only if the items are in CompareText
  // order.
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (CompareText(FList[static_cast<size_t>(mid)].S, S) < 0) lo = mid + 1;
    else hi = mid;
  }
  Index = lo;
  return lo < Count() && CompareText(FList[static_cast<size_t>(lo)].S, S) == 0;
}

const std::string& TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FList[static_cast<size_t>(Index)].S;
}

void TStringList::Put(int Index, const std::string& S) {
  if (FSorted) SortedListError();
  CheckIndex(Index);
  Changing();
  FList[static_cast<size_t>(Index)].S = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return FList[static_cast<size_t>(Index)].Object;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  // Allowed in a sorted list too, as the order depends on the strings alone.
  CheckIndex(Index);
  Changing();
  FList[static_cast<size_t>(Index)].Object = AObject;
  Changed();
}

}  // namespace vcl
