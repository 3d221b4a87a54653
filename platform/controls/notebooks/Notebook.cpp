// The page notebook and its pages.

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/private/PageList.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

// ---- TPage ---------------------------------------------------------------------------

TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 150, 150);
  SetAlign(alClient);
  // A page starts hidden; the list's Show makes the current one visible.
  SetVisible(false);
}

TPage::~TPage() {
  IncludeState(csDestroying);
  // Release drops the page and its name from the list. DeleteAll depends on this: its loop ends
  // because every page it deletes takes itself off the list here.
  if (auto* N = dynamic_cast<TNotebook*>(Parent())) N->FPages->Release(this);
}

void TPage::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // Has to run while Parent() is still the old notebook; Adopt below waits until the new parent is
  // set.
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
  Hooks.MakePage = [this]() -> TWinControl* { return new TPage(this); };
  Hooks.Changed = [this](int Removed, int From, int To) {
    // The index is corrected first, so that ShowPage works with one that fits the changed list.
    FPageIndex = FPages->Follow(FPageIndex, Removed, From, To);
    ShowPage();
  };
  FPages = std::make_unique<TPageList>(this, std::move(Hooks));
  SetBounds(0, 0, 150, 150);
  // Comes after FPages is assigned: adding a name makes a page through the hooks, and Changed uses
  // FPages.
  FPages->Names.Add("Default");
}

TNotebook::~TNotebook() {
  // Set before the pages go: each deletion still calls Changed, and in this state Show returns at
  // once instead of showing the next page.
  IncludeState(csDestroying);
  // Done in the destructor body, where FPages exists and the dynamic_cast in the page's destructor
  // still finds a TNotebook.
  FPages->DeleteAll();
}

TStrings* TNotebook::Pages() const { return &FPages->Names; }
void TNotebook::SetPages(TStrings* Value) { FPages->Names.Assign(Value); }
int TNotebook::PageCount() const { return FPages->Count(); }
// The cast holds because MakePage makes TPage objects and TPage::SetParent adopts them. An index
// out of range raises EListError.
TPage* TNotebook::Page(int Index) const { return static_cast<TPage*>(FPages->Page(Index)); }

void TNotebook::SetPageIndex(int Value) {
  // While the notebook loads, Select stores the value and returns false, so nothing is shown until
  // Loaded.
  if (FPages->Select(FPageIndex, Value)) ShowPage();
}

std::string TNotebook::ActivePage() const { return FPages->Caption(FPageIndex); }

void TNotebook::SetActivePage(const std::string& Value) {
  const int I = Pages()->IndexOf(Value);
  // A name that no page has leaves the current page as it is.
  if (I >= 0) SetPageIndex(I);
}

void TNotebook::ShowPage() { FPages->Show(FPageIndex); }

void TNotebook::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) {
  for (TWinControl* P : FPages->Pages) Proc(P);
}

void TNotebook::Loaded() {
  TWinControl::Loaded();
  // PageIndex was taken unchecked during loading; a value that fits no page becomes 0 here.
  FPageIndex = FPages->Loaded(FPageIndex);
  ShowPage();
}

namespace {

void RegisterNotebookClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> AlignNames = {"alNone", "alTop",   "alBottom",
                                               "alLeft", "alRight", "alClient"};
  RegisterPublished<TPage, TCustomControl>(TPropList{
      EnumProp("Align", &TPage::Align, &TPage::SetAlign, AlignNames, alClient),
      // The notebook shows and hides its pages.
      BoolProp("Visible", &TPage::Visible, &TPage::SetVisible).StoredWhen([](TPage*) {
        return false;
      }),
  });
  // ActivePage is not stored because it follows from PageIndex.
  RegisterPublished<TNotebook, TWinControl>(TPropList{
      IntProp("PageIndex", &TNotebook::PageIndex, &TNotebook::SetPageIndex, 0),
      StrProp("ActivePage", &TNotebook::ActivePage, &TNotebook::SetActivePage)
          .StoredWhen([](TNotebook*) { return false; }),
  });
  RegisterClasses<TNotebook, TPage>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool NotebookRegistered = (RegisterNotebookClasses(), true);

}  // namespace

}  // namespace vcl
