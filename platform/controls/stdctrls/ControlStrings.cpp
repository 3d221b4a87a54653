// The live string lists of the standard controls.

#include "platform/controls/private/ControlStrings.h"

#include <algorithm>

namespace vcl {

namespace {

// ASCII case-insensitive order, the order of a sorted string list.
int CompareLines(const std::string& A, const std::string& B) {
  const size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    unsigned char X = static_cast<unsigned char>(A[I]);
    unsigned char Y = static_cast<unsigned char>(B[I]);
    // Folding to lower case also settles where punctuation goes: '_' (95) sorts before 'b' (98),
    // so "a_" comes before "aB". Bytes above 127 are not folded and, compared unsigned, come after
    // all ASCII.
    if (X >= 'A' && X <= 'Z') X = static_cast<unsigned char>(X - 'A' + 'a');
    if (Y >= 'A' && Y <= 'Z') Y = static_cast<unsigned char>(Y - 'A' + 'a');
    if (X != Y) return X < Y ? -1 : 1;
  }
  // When one line is the start of the other, the shorter comes first: "ab" before "ABC". Lines
  // that differ only in ASCII case give 0 and count as equal.
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

}  // namespace

TControlStrings::~TControlStrings() {
  SetOnChange(nullptr);
  SetOnChanging(nullptr);
}

void TControlStrings::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

// A binary search, so the lines must already be in CompareLines order. With "a", "B", "c" in the
// list, "b" gets position 2.
int TControlStrings::SortedPosition(const std::string& S) const {
  // After equal lines, so that lines added alike keep their order.
  auto It = std::upper_bound(
      FLines.begin(), FLines.end(), S,
      [](const std::string& V, const Line& L) { return CompareLines(V, L.S) < 0; });
  return static_cast<int>(It - FLines.begin());
}

int TControlStrings::Add(const std::string& S) { return AddObject(S, nullptr); }

int TControlStrings::AddObject(const std::string& S, TObject* AObject) {
  const int Index = FHost->SortedLines() ? SortedPosition(S) : Count();
  Changing();
  FLines.insert(FLines.begin() + Index, Line{S, AObject});
  // Inside an update the change is only marked here, and SetUpdateState later sends one reset for
  // the whole batch. The host still gets the line notice, with Updating true, so that it can keep
  // its selection in step. The line must be in FLines before that notice, because a host may read
  // it back by index.
  FDirty = FDirty || FUpdating;
  FHost->LineInserted(Index, FUpdating);
  Changed();
  return Index;
}

void TControlStrings::Insert(int Index, const std::string& S) {
  // Unlike CheckIndex, this accepts Count() itself, which appends.
  if (Index < 0 || Index > Count())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  Changing();
  FLines.insert(FLines.begin() + Index, Line{S, nullptr});
  FDirty = FDirty || FUpdating;
  FHost->LineInserted(Index, FUpdating);
  Changed();
}

void TControlStrings::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  FLines.erase(FLines.begin() + Index);
  FDirty = FDirty || FUpdating;
  FHost->LineDeleted(Index, FUpdating);
  Changed();
}

void TControlStrings::Clear() {
  if (FLines.empty()) return;
  Changing();
  FLines.clear();
  FDirty = FDirty || FUpdating;
  FHost->LinesCleared(FUpdating);
  Changed();
}

// NewIndex is the line's place after it has been taken out: on A, B, C, D, Move(0, 2) gives B, C,
// A, D.
void TControlStrings::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  Changing();
  Line L = std::move(FLines[static_cast<size_t>(CurIndex)]);
  FLines.erase(FLines.begin() + CurIndex);
  FLines.insert(FLines.begin() + NewIndex, std::move(L));
  FDirty = FDirty || FUpdating;
  FHost->LineMoved(CurIndex, NewIndex, FUpdating);
  Changed();
}

// Takes over lines that the widget already shows, so the host gets no notice. Identical text
// returns early, which keeps the objects and fires no change event.
void TControlStrings::Load(std::vector<std::string> Lines) {
  bool Same = Lines.size() == FLines.size();
  for (size_t I = 0; Same && I < Lines.size(); ++I) Same = Lines[I] == FLines[I].S;
  if (Same) return;
  Changing();
  // A line the user edited keeps no object: the widget cannot tell which line it was.
  FLines.clear();
  for (std::string& S : Lines) FLines.push_back(Line{std::move(S), nullptr});
  Changed();
}

void TControlStrings::Sort() {
  if (FLines.size() < 2) return;
  const bool Sorted =
      std::is_sorted(FLines.begin(), FLines.end(),
                     [](const Line& A, const Line& B) { return CompareLines(A.S, B.S) < 0; });
  if (Sorted) return;
  BeginUpdate();
  std::stable_sort(FLines.begin(), FLines.end(),
                   [](const Line& A, const Line& B) { return CompareLines(A.S, B.S) < 0; });
  // The sort sends no notice per line. Marking the list dirty makes the end of the update send the
  // host one LinesReset instead.
  FDirty = true;
  EndUpdate();
}

const std::string& TControlStrings::Get(int Index) const {
  CheckIndex(Index);
  return FLines[static_cast<size_t>(Index)].S;
}

void TControlStrings::Put(int Index, const std::string& S) {
  CheckIndex(Index);
  if (FLines[static_cast<size_t>(Index)].S == S) return;
  Changing();
  FLines[static_cast<size_t>(Index)].S = S;
  FDirty = FDirty || FUpdating;
  FHost->LineChanged(Index, FUpdating);
  Changed();
}

TObject* TControlStrings::GetObject(int Index) const {
  CheckIndex(Index);
  return FLines[static_cast<size_t>(Index)].Object;
}

// Objects are not displayed, so neither the host nor the change events are told.
void TControlStrings::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  FLines[static_cast<size_t>(Index)].Object = AObject;
}

void TControlStrings::SetUpdateState(bool Updating) {
  FUpdating = Updating;
  // An update that changed nothing costs the host no reset.
  if (Updating || !FDirty) return;
  FDirty = false;
  FHost->LinesReset();
}

}  // namespace vcl
