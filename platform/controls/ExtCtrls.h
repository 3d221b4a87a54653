#pragma once
// Extra controls: the panel and the page notebook.

#include <memory>
#include <string>

#include "platform/controls/Controls.h"

namespace vcl {

// A container with 3-D bevels and a caption, painted through its canvas. The outer
// bevel, then BorderWidth pixels of Color, then the inner bevel frame the client area in
// which aligned children are laid out. Defaults: 185 x 41, BevelOuter bvRaised,
// BevelInner bvNone, BevelWidth 1, BorderWidth 0, Alignment taCenter.
class TPanel : public TCustomControl {
public:
  explicit TPanel(TComponent* AOwner);
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TCustomControl::DescribeAccessible(D);
    D.Role = arPane;
    D.CaptionNames = true;
  }
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  void Paint() override;

protected:
  void AlignControls(TRect& ClientArea) override;

private:
  void Changed();
  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TAlignment FAlignment = taCenter;
};

class TNotebook;
class TPageList;

// One page of a TNotebook: a container that fills the notebook and is shown while it is
// the notebook's page. Its Caption is the page's name. Setting a notebook as its parent
// adds it to the notebook's pages (as the last one); deleting it removes it.
class TPage : public TCustomControl {
public:
  explicit TPage(TComponent* AOwner);
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TCustomControl::DescribeAccessible(D);
    D.Role = arPropertyPage;
  }
  ~TPage() override;
  void SetParent(TWinControl* AParent) override;

protected:
  void CaptionChanged() override;
};

// A stack of pages of which one is shown, without tabs (a program or another control
// switches them). Pages is live: adding a name adds a page of that name, deleting one
// deletes its page, Move reorders them. A form file holds the pages as child objects
// (TPage); reading them replaces the notebook's own pages. PageIndex selects the page
// shown; a change by the program fires no event. ActivePage is the name of that page.
// Defaults: 150 x 150, one page named "Default", PageIndex 0.
class TNotebook : public TWinControl {
public:
  explicit TNotebook(TComponent* AOwner);
  ~TNotebook() override;
  TStrings* Pages() const;
  void SetPages(TStrings* Value);
  int PageCount() const;
  TPage* Page(int Index) const;  // EListError for a bad index
  int PageIndex() const { return FPageIndex; }
  // A bad index is ignored (while a form is read, it waits for the pages).
  void SetPageIndex(int Value);
  std::string ActivePage() const;
  void SetActivePage(const std::string& Value);  // an unknown name is ignored
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void Loaded() override;

private:
  friend class TPage;
  void ShowPage();
  std::unique_ptr<TPageList> FPages;
  int FPageIndex = 0;
};

}  // namespace vcl
