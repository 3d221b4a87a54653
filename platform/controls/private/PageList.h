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
    // Makes a page captioned Name and parents it to the notebook.
    std::function<TWinControl*(const std::string& Name)> MakePage;
    // The pages changed (Removed: index of a removed page, else -1; Moved: From, To).
    std::function<void(int Removed, int From, int To)> Changed;
  };
  TPageList(TComponent* Notebook, THooks Hooks) : FNotebook(Notebook), FHooks(std::move(Hooks)), Names(this) {}

  int Count() const { return static_cast<int>(Pages.size()); }
  TWinControl* Page(int Index) const;
  int IndexOf(const TControl* Page) const;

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
  TComponent* FNotebook;
  THooks FHooks;
  bool FSyncing = false;

public:
  std::vector<TWinControl*> Pages;
  TControlStrings Names;
  // True once a form being read brought pages of its own.
  bool ReadPages = false;
};

}  // namespace vcl
