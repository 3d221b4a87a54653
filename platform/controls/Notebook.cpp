// The page notebook and its pages.

#include <algorithm>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/private/PageList.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

// The index that stays on the same page after a page was removed or moved.
int FollowPage(int Current, int Count, int Removed, int From, int To) {
  // Removing page 1 while page 3 shows gives 2. Removing the shown page itself leaves the index
  // alone, so the page after it takes its place, or the new last page through the clamp below.
  if (Removed >= 0 && Removed < Current) --Current;
  // A move shifts only the pages between its ends: with From 1 and To 3, pages 2 and 3 become 1
  // and 2; with From 3 and To 1, pages 1 and 2 become 2 and 3. A negative From means no move.
  if (From >= 0) {
    if (Current == From) Current = To;
    else if (From < Current && Current <= To) --Current;
    else if (To <= Current && Current < From) ++Current;
  }
  // The inner max keeps the bounds in order when no page is left; the result is then 0.
  return std::clamp(Current, 0, std::max(0, Count - 1));
}

}  // namespace

// ---- TPage ---------------------------------------------------------------------------

TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 150, 150);
  SetAlign(alClient);
  SetVisible(false);
}

TPage::~TPage() {
  IncludeState(csDestroying);
  // A page deleted on its own must leave the notebook's list, or ShowPage would later reach a dead
  // pointer.
  if (auto* N = dynamic_cast<TNotebook*>(Parent())) N->FPages->Release(this);
}

void TPage::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // The old notebook lets go while Parent() still names it; the new one adopts the page only after
  // its parent is set.
  if (auto* N = dynamic_cast<TNotebook*>(Parent())) N->FPages->Release(this);
  TCustomControl::SetParent(AParent);
  if (auto* N = dynamic_cast<TNotebook*>(AParent)) N->FPages->Adopt(this);
}

void TPage::CaptionChanged() {
  TCustomControl::CaptionChanged();
  if (auto* N = dynamic_cast<TNotebook*>(Parent())) N->FPages->Renamed(this);
}

// ---- TNotebook -----------------------------------------------------------------------

TNotebook::TNotebook(TComponent* AOwner) : TWinControl(AOwner) {
  TPageList::THooks Hooks;
  Hooks.MakePage = [this](const std::string& Name) -> TWinControl* {
    auto* P = new TPage(this);
    P->SetCaption(Name);
    P->SetParent(this);
    return P;
  };
  Hooks.Changed = [this](int Removed, int From, int To) {
    // While loading, FPageIndex holds the value as read and must not be clamped to the pages
    // present so far; Loaded checks it.
    if (!ComponentState().Contains(csLoading))
      FPageIndex = FollowPage(FPageIndex, PageCount(), Removed, From, To);
    ShowPage();
  };
  FPages = std::make_unique<TPageList>(this, std::move(Hooks));
  SetBounds(0, 0, 150, 150);
  // Added last because the hooks work through FPages: SetParent in MakePage calls Adopt on it, and
  // ShowPage counts its pages.
  FPages->Names.Add("Default");
}

TNotebook::~TNotebook() {
  // Set first so that ShowPage returns at once should deleting the pages call the Changed hook.
  IncludeState(csDestroying);
  FPages->DeleteAll();
}

TStrings* TNotebook::Pages() const { return &FPages->Names; }
void TNotebook::SetPages(TStrings* Value) { FPages->Names.Assign(Value); }
int TNotebook::PageCount() const { return FPages->Count(); }
TPage* TNotebook::Page(int Index) const { return static_cast<TPage*>(FPages->Page(Index)); }

void TNotebook::SetPageIndex(int Value) {
  // The pages may not be there yet, so the value is kept unchecked until Loaded.
  if (ComponentState().Contains(csLoading)) {
    FPageIndex = Value;
    return;
  }
  if (Value < 0 || Value >= PageCount() || Value == FPageIndex) return;
  FPageIndex = Value;
  ShowPage();
}

std::string TNotebook::ActivePage() const {
  return FPageIndex >= 0 && FPageIndex < PageCount() ? Page(FPageIndex)->Caption() : std::string();
}

void TNotebook::SetActivePage(const std::string& Value) {
  const int I = Pages()->IndexOf(Value);
  if (I >= 0) SetPageIndex(I);
}

// Shows the page of PageIndex, the one before hidden first so that the two never show
// together.
void TNotebook::ShowPage() {
  if (ComponentState().Contains(csDestroying)) return;
  for (int I = 0; I < PageCount(); ++I)
    if (I != FPageIndex) Page(I)->SetVisible(false);
  if (FPageIndex >= 0 && FPageIndex < PageCount()) {
    TPage* P = Page(FPageIndex);
    P->SetVisible(true);
    P->BringToFront();
  }
}

void TNotebook::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) {
  for (TWinControl* P : FPages->Pages) Proc(P);
}

void TNotebook::Loaded() {
  TWinControl::Loaded();
  FPages->ReadPages = false;
  // An index out of range falls back to the first page, not the nearest: with 3 pages, 5 becomes
  // 0.
  if (FPageIndex < 0 || FPageIndex >= PageCount()) FPageIndex = 0;
  ShowPage();
}

void RegisterNotebookClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> AlignNames = {"alNone", "alTop", "alBottom",
                                               "alLeft", "alRight", "alClient"};
  RegisterPublished<TPage, TCustomControl>(TPropList{
      EnumProp("Align", &TPage::Align, &TPage::SetAlign, AlignNames, alClient),
      // The notebook shows and hides its pages.
      BoolProp("Visible", &TPage::Visible, &TPage::SetVisible).StoredWhen([](TPage*) { return false; }),
  });
  RegisterPublished<TNotebook, TWinControl>(TPropList{
      IntProp("PageIndex", &TNotebook::PageIndex, &TNotebook::SetPageIndex, 0),
      StrProp("ActivePage", &TNotebook::ActivePage, &TNotebook::SetActivePage)
          .StoredWhen([](TNotebook*) { return false; }),
  });
  RegisterClasses<TNotebook, TPage>();
}

}  // namespace vcl
