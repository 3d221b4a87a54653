#pragma once
// The tabbed notebook: pages under a row of tabs.

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/Controls.h"

namespace vcl {

class TPageList;
class TTabbedNotebook;

// Asked before the user switches to tab NewTab; setting AllowChange to false keeps the
// page shown.
using TPageChangeEvent = std::function<void(TObject* Sender, int NewTab, bool& AllowChange)>;

// One page of a TTabbedNotebook; its Caption is the tab's text (an ampersand marks the
// accelerator). Setting a tabbed notebook as its parent adds it as the last page.
class TTabPage : public TCustomControl {
public:
  explicit TTabPage(TComponent* AOwner);
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TCustomControl::DescribeAccessible(D);
    D.Role = arPropertyPage;
    D.CaptionNames = true;
  }
  ~TTabPage() override;
  void SetParent(TWinControl* AParent) override;

protected:
  void CaptionChanged() override;
};

// Pages under a row of tabs, one tab per page, captioned with the page's name. Clicking
// a tab, Alt with the letter after the ampersand of its caption, or the arrow keys on the
// focused tabs switch pages: OnChange is asked first (it may refuse), then the page is
// shown and OnClick fires. A change of PageIndex or ActivePage by the program fires
// neither. Pages is live as in TNotebook; a form file holds the pages as child objects
// (TTabPage), which replace the notebook's own pages. Defaults: 300 x 250, one page named
// "Default", PageIndex 0, TabStop on.
class TTabbedNotebook : public TCustomControl {
public:
  explicit TTabbedNotebook(TComponent* AOwner);
  ~TTabbedNotebook() override;
  TStrings* Pages() const;
  void SetPages(TStrings* Value);
  int PageCount() const;
  TTabPage* Page(int Index) const;  // EListError for a bad index
  int PageIndex() const { return FPageIndex; }
  void SetPageIndex(int Value);  // a bad index is ignored
  std::string ActivePage() const;
  void SetActivePage(const std::string& Value);
  // The height of the row of tabs above the pages.
  int TabHeight() const;
  const TPageChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TPageChangeEvent Value) { FOnChange = std::move(Value); }
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void Loaded() override;
  void Paint() override;

protected:
  HWND CreateWidget() override;
  void WidgetCreated() override;
  void AlignControls(TRect& ClientArea) override;
  void FontChanged() override;
  // The user asks for page NewTab: asks OnChange, then shows it and fires OnClick.
  // Returns whether the page changed.
  virtual bool UserSelect(int NewTab);

private:
  friend class TTabPage;
  friend struct TTabsAccess;
  void ShowPage();
  void PushTabs();
  std::unique_ptr<TPageList> FPages;
  int FPageIndex = 0;
  bool FPushing = false;
  TPageChangeEvent FOnChange;
};

}  // namespace vcl
