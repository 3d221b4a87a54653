#pragma once
// Private to platform/controls: the live string lists of the standard controls (a memo's
// Lines, the Items of a combo box and of a list box). The list keeps the lines, so that a
// reader gets a reference that stays valid; every change is reported to the control that
// shows them, which mirrors it in its widget. Inside an update bracket the control hears
// of each change as well (it keeps its selection in step) and is asked once, when the
// bracket closes, to bring its widget up to date.

#include <string>
#include <vector>

#include "platform/core/Classes.h"

namespace vcl {

// The control side of a TControlStrings.
class TStringsHost {
public:
  virtual ~TStringsHost() = default;
  // Add puts a new line in sorted place when this is true.
  virtual bool SortedLines() const { return false; }
  // After the list changed. Updating is true inside an update bracket: the widget is then
  // brought up to date by LinesReset when the bracket closes.
  virtual void LineInserted(int Index, bool Updating) = 0;
  virtual void LineDeleted(int Index, bool Updating) = 0;
  virtual void LineChanged(int Index, bool Updating) = 0;
  virtual void LineMoved(int From, int To, bool Updating) = 0;
  virtual void LinesCleared(bool Updating) = 0;
  // An update bracket with changes closed.
  virtual void LinesReset() = 0;
};

// True while C's events must stay quiet: its form is being read, or it is going away.
inline bool EventsQuiet(const TComponent* C) {
  const TComponentState S = C->ComponentState();
  return S.Contains(csLoading) || S.Contains(csDestroying);
}

class TControlStrings : public TStrings {
public:
  explicit TControlStrings(TStringsHost* Host) : FHost(Host) {}
  ~TControlStrings() override;

  int Count() const override { return static_cast<int>(FLines.size()); }
  int Add(const std::string& S) override;
  int AddObject(const std::string& S, TObject* AObject) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  // Moves the line and its object; the host hears of one move.
  void Move(int CurIndex, int NewIndex) override;

  // Replaces every line with what the user made of them in the widget: the host hears
  // nothing (its widget shows them already); OnChange fires when a line differs.
  void Load(std::vector<std::string> Lines);
  // Sorts the lines (objects with them) in the case-insensitive order of Add.
  void Sort();
  // The position Add gives S in a sorted list.
  int SortedPosition(const std::string& S) const;

protected:
  const std::string& Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;

private:
  void CheckIndex(int Index) const;
  struct Line {
    std::string S;
    TObject* Object = nullptr;
  };
  TStringsHost* FHost;
  std::vector<Line> FLines;
  bool FUpdating = false;
  bool FDirty = false;
};

}  // namespace vcl
