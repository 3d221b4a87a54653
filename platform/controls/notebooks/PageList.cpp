// The pages of a notebook and their names.

#include "platform/controls/private/PageList.h"

#include <algorithm>

namespace vcl {

namespace {

// Sets Flag for the length of a scope.
class TFlagScope {
public:
  // The old value is kept and put back, rather than false, so that scopes can nest.
  explicit TFlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
  bool FOld;
};

}  // namespace

TWinControl* TPageList::Page(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return Pages[static_cast<size_t>(Index)];
}

int TPageList::IndexOf(const TControl* Page) const {
  auto It = std::find(Pages.begin(), Pages.end(), Page);
  return It == Pages.end() ? -1 : static_cast<int>(It - Pages.begin());
}

// Called after Pages has changed; -1 means no removal or no move. While loading, the index stays
// untouched, since its page may not have been read yet.
int TPageList::Follow(int Current, int Removed, int From, int To) const {
  if (FNotebook->ComponentState().Contains(csLoading)) return Current;
  // With page 3 current, removing page 1 gives 2. Removing the current page keeps the index, so
  // the page after it becomes current.
  if (Removed >= 0 && Removed < Current) --Current;
  // A move shifts the pages between the two positions by one: From 1, To 3 turns current 2 into 1;
  // From 3, To 1 turns current 1 into 2.
  if (From >= 0) {
    if (Current == From) Current = To;
    else if (From < Current && Current <= To) --Current;
    else if (To <= Current && Current < From) ++Current;
  }
  // Covers removal of the last page while it was current, and gives 0 for an empty list.
  return std::clamp(Current, 0, std::max(0, Count() - 1));
}

// Returns true only when the caller has to show another page. An index out of range is ignored
// without an error.
bool TPageList::Select(int& Current, int Value) const {
  if (FNotebook->ComponentState().Contains(csLoading)) {
    Current = Value;
    return false;
  }
  if (Value < 0 || Value >= Count() || Value == Current) return false;
  Current = Value;
  return true;
}

int TPageList::Loaded(int Current) {
  // Lets the next read of a form replace the pages again.
  ReadPages = false;
  return Current < 0 || Current >= Count() ? 0 : Current;
}

void TPageList::Show(int Index) const {
  // Pages are being deleted one by one here, and each deletion leads back to this method.
  if (FNotebook->ComponentState().Contains(csDestroying)) return;
  for (int I = 0; I < Count(); ++I)
    if (I != Index) Pages[static_cast<size_t>(I)]->SetVisible(false);
  if (Index >= 0 && Index < Count()) {
    TWinControl* P = Pages[static_cast<size_t>(Index)];
    P->SetVisible(true);
    P->BringToFront();
  }
}

std::string TPageList::Caption(int Index) const {
  return Index >= 0 && Index < Count() ? Pages[static_cast<size_t>(Index)]->Caption()
                                       : std::string();
}

void TPageList::Adopt(TWinControl* Page) {
  // FSyncing means that LineInserted is making this page and will insert it at the right index
  // itself.
  if (FSyncing || IndexOf(Page) >= 0) return;
  // The first page a form brings replaces the pages the notebook had.
  if (FNotebook->ComponentState().Contains(csReading) && !ReadPages) {
    ReadPages = true;
    // Loops over a copy, because each deleted page erases itself from Pages through Release. The
    // new page is not in the list yet, so it survives.
    std::vector<TWinControl*> Old = Pages;
    for (TWinControl* P : Old) delete P;
  }
  Pages.push_back(Page);
  {
    // With the flag set, the callback from Names returns at once and makes no second page for this
    // name.
    TFlagScope S(FSyncing);
    Names.Add(Page->Caption());
  }
  FHooks.Changed(-1, -1, -1);
}

void TPageList::Release(TWinControl* Page) {
  const int I = IndexOf(Page);
  // During LineDeleted and LinesCleared the list is already up to date, so the dying page has
  // nothing left to remove.
  if (FSyncing || I < 0) return;
  Pages.erase(Pages.begin() + I);
  {
    TFlagScope S(FSyncing);
    Names.Delete(I);
  }
  FHooks.Changed(I, -1, -1);
}

void TPageList::Renamed(TWinControl* Page) {
  const int I = IndexOf(Page);
  if (FSyncing || I < 0) return;
  {
    TFlagScope S(FSyncing);
    Names.SetStrings(I, Page->Caption());
  }
  FHooks.Changed(-1, -1, -1);
}

// FSyncing must be off here, or Release would return early and the loop would meet the same
// deleted page again.
void TPageList::DeleteAll() {
  while (!Pages.empty()) delete Pages.back();
}

void TPageList::LineInserted(int Index, bool) {
  if (FSyncing) return;
  TWinControl* P = nullptr;
  {
    // The flag silences Renamed and Adopt, which SetCaption and SetParent would otherwise reach;
    // Adopt would append the page instead of placing it at Index.
    TFlagScope S(FSyncing);
    P = FHooks.MakePage();
    P->SetCaption(Names.Strings(Index));
    P->SetParent(FNotebook);
  }
  Pages.insert(Pages.begin() + Index, P);
  FHooks.Changed(-1, -1, -1);
}

void TPageList::LineDeleted(int Index, bool) {
  if (FSyncing) return;
  TWinControl* P = Pages[static_cast<size_t>(Index)];
  // Erased before the delete, so that Pages never holds a dead pointer.
  Pages.erase(Pages.begin() + Index);
  {
    TFlagScope S(FSyncing);
    delete P;
  }
  FHooks.Changed(Index, -1, -1);
}

void TPageList::LineChanged(int Index, bool) {
  if (FSyncing) return;
  TFlagScope S(FSyncing);
  Pages[static_cast<size_t>(Index)]->SetCaption(Names.Strings(Index));
}

void TPageList::LineMoved(int From, int To, bool) {
  if (FSyncing) return;
  TWinControl* P = Pages[static_cast<size_t>(From)];
  Pages.erase(Pages.begin() + From);
  // To counts after the removal: moving 1 to 3 in A, B, C, D gives A, C, D, B, which is also how
  // Follow reads it.
  Pages.insert(Pages.begin() + To, P);
  FHooks.Changed(-1, From, To);
}

void TPageList::LinesCleared(bool) {
  if (FSyncing) return;
  std::vector<TWinControl*> Old;
  // Pages is empty before the first page dies, so nothing reached from a destructor can find an
  // old one.
  Old.swap(Pages);
  {
    TFlagScope S(FSyncing);
    for (TWinControl* P : Old) delete P;
  }
  // One removal at 0 is enough to report: with no pages left, Follow clamps any index to 0.
  FHooks.Changed(0, -1, -1);
}

}  // namespace vcl
