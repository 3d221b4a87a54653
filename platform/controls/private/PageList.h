#pragma once
// Private to platform/controls: the pages of a notebook and their names, kept in step.
// A change of the names (the notebook's live Pages list) makes, deletes, renames or
// moves pages; a page that arrives or leaves by itself (read from a form, parented or
// deleted by the program) adds or removes its name.

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/private/ControlStrings.h"

namespace vcl {

class TPageList : public TStringsHost {
public:
  struct THooks {
    // Makes a page of the notebook's kind, owned by the notebook (the list captions it
    // and parents it to the notebook).
    std::function<TWinControl*()> MakePage;
    // The pages changed (Removed: index of a removed page, else -1; Moved: From, To).
    std::function<void(int Removed, int From, int To)> Changed;
  };
  TPageList(TWinControl* Notebook, THooks Hooks)
      : FNotebook(Notebook), FHooks(std::move(Hooks)), Names(this) {}

  int Count() const { return static_cast<int>(Pages.size()); }
  TWinControl* Page(int Index) const;
  int IndexOf(const TControl* Page) const;

  // The notebook's side, around its index of the page shown.
  // The index that stays on the same page after Changed reported a change; while a form
  // is read the index waits for the pages and is kept.
  int Follow(int Current, int Removed, int From, int To) const;
  // Whether the notebook takes Value as the index of the page shown, and must show it:
  // while a form is read any value is taken, to be checked once it is loaded (Current
  // becomes Value, false); otherwise a bad index or the page already shown is ignored.
  bool Select(int& Current, int Value) const;
  // The form was read: the next form may bring pages again; returns the index to show
  // (the first page for a bad one).
  int Loaded(int Current);
  // Shows page Index, the others hidden first so that two never show together; nothing
  // while the notebook is being destroyed.
  void Show(int Index) const;
  // The caption of page Index, empty for no such page.
  std::string Caption(int Index) const;

  // From the pages.
  void Adopt(TWinControl* Page);
  void Release(TWinControl* Page);
  void Renamed(TWinControl* Page);
  // Deletes every page (the notebook is going away, or a form replaces them).
  void DeleteAll();

  void LineInserted(int Index, bool Updating) override;
  void LineDeleted(int Index, bool Updating) override;
  void LineChanged(int Index, bool Updating) override;
  void LineMoved(int From, int To, bool Updating) override;
  void LinesCleared(bool Updating) override;
  void LinesReset() override {}

private:
  TWinControl* FNotebook;
  THooks FHooks;
  bool FSyncing = false;

public:
  std::vector<TWinControl*> Pages;
  TControlStrings Names;
  // True once a form being read brought pages of its own.
  bool ReadPages = false;
};

}  // namespace vcl
