// The tabbed notebook: a QTabBar over the pages, which are controls of their own.

#include <QFontMetrics>
#include <QTabBar>

#include "platform/controls/AppServices.h"
#include "platform/controls/TabNotBk.h"
#include "platform/controls/private/PageList.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

// Null until the widget exists, so callers must check. Only direct children are searched, so the
// tab bar of a notebook nested in a page is not taken for this one.
QTabBar* TabsOf(const TTabbedNotebook* N) {
  return N->HandleAllocated()
             ? WidgetOf(N)->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)
             : nullptr;
}

// Pages sit this far inside the frame below the tabs.
constexpr int PageInset = 4;

}  // namespace

// Entry point for the tab bar's signal. It filters out what is not a user's choice and passes the
// rest to UserSelect, which may still refuse it.
struct TTabsAccess {
  static void TabChanged(TTabbedNotebook* N, int Index) {
    // PushTabs changes the bar itself, and Qt reports those changes through the same signal.
    if (N->FPushing || EventsQuiet(N)) return;
    // Qt sends -1 when the bar has no current tab left.
    if (Index < 0 || Index >= N->PageCount() || Index == N->FPageIndex) return;
    N->UserSelect(Index);
  }
};

// ---- TTabPage ------------------------------------------------------------------------

TTabPage::TTabPage(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 150, 150);
  SetAlign(alClient);
  // Hidden until ShowPage picks it, so that a new page does not cover the current one.
  SetVisible(false);
}

TTabPage::~TTabPage() {
  IncludeState(csDestroying);
  // Without this the list would keep a pointer to a dead page, and DeleteAll would not end.
  if (auto* N = dynamic_cast<TTabbedNotebook*>(Parent())) N->FPages->Release(this);
}

void TTabPage::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // The old notebook lets go before the base class changes the parent, and the new one adopts
  // afterwards, so each acts while it is the page's parent.
  if (auto* N = dynamic_cast<TTabbedNotebook*>(Parent())) N->FPages->Release(this);
  TCustomControl::SetParent(AParent);
  if (auto* N = dynamic_cast<TTabbedNotebook*>(AParent)) N->FPages->Adopt(this);
}

void TTabPage::CaptionChanged() {
  TCustomControl::CaptionChanged();
  // Carries a caption set on the page into the list of names; Renamed returns early when the
  // change came from that list.
  if (auto* N = dynamic_cast<TTabbedNotebook*>(Parent())) N->FPages->Renamed(this);
}

// ---- TTabbedNotebook -----------------------------------------------------------------

TTabbedNotebook::TTabbedNotebook(TComponent* AOwner) : TCustomControl(AOwner) {
  TPageList::THooks Hooks;
  Hooks.MakePage = [this]() -> TWinControl* { return new TTabPage(this); };
  Hooks.Changed = [this](int Removed, int From, int To) {
    // The order matters: PushTabs and ShowPage both read FPageIndex, so it has to fit the new list
    // first.
    FPageIndex = FPages->Follow(FPageIndex, Removed, From, To);
    PushTabs();
    ShowPage();
  };
  FPages = std::make_unique<TPageList>(this, std::move(Hooks));
  SetBounds(0, 0, 300, 250);
  SetTabStop(true);
  // Needs the hooks and FPages in place, since it creates the first page.
  FPages->Names.Add("Default");
}

TTabbedNotebook::~TTabbedNotebook() {
  // Keeps ShowPage from showing the remaining pages while DeleteAll removes them.
  IncludeState(csDestroying);
  FPages->DeleteAll();
}

HWND TTabbedNotebook::CreateWidget() {
  QWidget* W = WidgetOf(TCustomControl::CreateWidget());
  // A direct child of the widget, which is how TabsOf finds it; Qt deletes it together with W.
  auto* Tabs = new QTabBar(W);
  // Paint draws the frame around the pages, so the bar draws no base line of its own.
  Tabs->setDrawBase(false);
  Tabs->setExpanding(false);
  Tabs->setUsesScrollButtons(true);
  auto* F = dynamic_cast<TForwarderBase*>(W);
  // The signal goes through the forwarder, which supplies the control. Tabs as the context object
  // ends the connection when the bar is destroyed.
  QObject::connect(Tabs, &QTabBar::currentChanged, Tabs, [F](int Index) {
    F->Dispatch(
        [&](TControl* C) { TTabsAccess::TabChanged(static_cast<TTabbedNotebook*>(C), Index); });
  });
  return HandleOf(W);
}

void TTabbedNotebook::WidgetCreated() {
  // The bar was created empty; pages and names added before there was a widget reach it here.
  PushTabs();
  Realign();
}

// Makes the bar match the pages by position, touching only what differs. With tabs A, B, C and
// pages A, C, it removes the third tab and renames the second to C.
void TTabbedNotebook::PushTabs() {
  QTabBar* Tabs = TabsOf(this);
  // Without a widget there is nothing to update; WidgetCreated calls this again.
  if (!Tabs) return;
  // Adding, removing or selecting a tab can emit currentChanged; the flag makes TabChanged ignore
  // it, so OnChange does not fire for changes made by the program.
  FPushing = true;
  while (Tabs->count() > PageCount()) Tabs->removeTab(Tabs->count() - 1);
  for (int I = 0; I < PageCount(); ++I) {
    const QString Text = QString::fromStdString(Page(I)->Caption());
    if (I < Tabs->count()) {
      if (Tabs->tabText(I) != Text) Tabs->setTabText(I, Text);
    } else {
      Tabs->addTab(Text);
    }
  }
  if (FPageIndex >= 0 && FPageIndex < Tabs->count()) Tabs->setCurrentIndex(FPageIndex);
  Tabs->setGeometry(0, 0, Width(), TabHeight());
  FPushing = false;
}

int TTabbedNotebook::TabHeight() const {
  // QFontMetrics needs the application object, and the height may be asked for before any widget
  // exists.
  StartApplication();
  // Eight pixels of room around the text: a font 16 high gives tabs 24 high.
  return QFontMetrics(QFontFromFont(*Font())).height() + 8;
}

void TTabbedNotebook::AlignControls(TRect& R) {
  // Replaces the incoming rectangle. At 300 by 250 with tabs 24 high, the pages get 4, 28 to 296,
  // 246, which keeps them off the frame that Paint draws.
  R = Rect(PageInset, TabHeight() + PageInset, Width() - PageInset, Height() - PageInset);
  TCustomControl::AlignControls(R);
  // Keeps the bar as wide as the control when the size changes.
  if (QTabBar* Tabs = TabsOf(this)) Tabs->setGeometry(0, 0, Width(), TabHeight());
}

void TTabbedNotebook::FontChanged() {
  TCustomControl::FontChanged();
  if (QTabBar* Tabs = TabsOf(this)) Tabs->setFont(QFontFromFont(*Font()));
  // The tab height depends on the font, so the pages and the bar have to be placed again.
  Realign();
}

void TTabbedNotebook::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(ClientRect());
  // The frame starts below the tabs; the strip behind them gets just the background colour.
  TRect Frame = Rect(0, TabHeight(), Width(), Height());
  Frame3D(C, Frame, clBtnHighlight, clBtnShadow, 1);
}

TStrings* TTabbedNotebook::Pages() const { return &FPages->Names; }
void TTabbedNotebook::SetPages(TStrings* Value) { FPages->Names.Assign(Value); }
int TTabbedNotebook::PageCount() const { return FPages->Count(); }
TTabPage* TTabbedNotebook::Page(int Index) const {
  return static_cast<TTabPage*>(FPages->Page(Index));
}

void TTabbedNotebook::SetPageIndex(int Value) {
  // A change by the program calls neither OnChange nor Click; those belong to UserSelect.
  if (!FPages->Select(FPageIndex, Value)) return;
  PushTabs();
  ShowPage();
}

std::string TTabbedNotebook::ActivePage() const { return FPages->Caption(FPageIndex); }

void TTabbedNotebook::SetActivePage(const std::string& Value) {
  const int I = Pages()->IndexOf(Value);
  if (I >= 0) SetPageIndex(I);
}

bool TTabbedNotebook::UserSelect(int NewTab) {
  bool Allow = true;
  // The handler runs while FPageIndex still names the old page, and can refuse by clearing Allow.
  if (FOnChange) FOnChange(this, NewTab, Allow);
  // Checked after the handler, which may have deleted pages or begun to destroy the notebook.
  if (!Allow || ComponentState().Contains(csDestroying) || NewTab >= PageCount()) {
    // Qt has already switched to the clicked tab, so a refusal has to set the bar back to
    // FPageIndex.
    PushTabs();
    return false;
  }
  FPageIndex = NewTab;
  PushTabs();
  ShowPage();
  // Comes last, so that a click handler sees the new page in place.
  Click();
  return true;
}

void TTabbedNotebook::ShowPage() { FPages->Show(FPageIndex); }

void TTabbedNotebook::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) {
  for (TWinControl* P : FPages->Pages) Proc(P);
}

void TTabbedNotebook::Loaded() {
  TCustomControl::Loaded();
  FPageIndex = FPages->Loaded(FPageIndex);
  // An index set while loading was only stored, so the bar and the pages catch up here.
  PushTabs();
  ShowPage();
}

namespace {

void RegisterTabbedNotebookClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> AlignNames = {"alNone", "alTop",   "alBottom",
                                               "alLeft", "alRight", "alClient"};
  RegisterPublished<TTabPage, TCustomControl>(TPropList{
      EnumProp("Align", &TTabPage::Align, &TTabPage::SetAlign, AlignNames, alClient),
      BoolProp("Visible", &TTabPage::Visible, &TTabPage::SetVisible).StoredWhen([](TTabPage*) {
        return false;
      }),
  });
  // The default of true for TabStop matches the constructor's SetTabStop(true); change both
  // together. ActivePage is not stored, as PageIndex already determines it.
  RegisterPublished<TTabbedNotebook, TCustomControl>(TPropList{
      BoolProp("TabStop", &TTabbedNotebook::TabStop, &TTabbedNotebook::SetTabStop, true),
      IntProp("PageIndex", &TTabbedNotebook::PageIndex, &TTabbedNotebook::SetPageIndex, 0),
      StrProp("ActivePage", &TTabbedNotebook::ActivePage, &TTabbedNotebook::SetActivePage)
          .StoredWhen([](TTabbedNotebook*) { return false; }),
      EventProp("OnChange", &TTabbedNotebook::OnChange, &TTabbedNotebook::SetOnChange),
  });
  RegisterClasses<TTabbedNotebook, TTabPage>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool TabbedNotebookRegistered = (RegisterTabbedNotebookClasses(), true);

}  // namespace

}  // namespace vcl
