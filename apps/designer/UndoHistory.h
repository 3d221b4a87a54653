#pragma once
// The designer's undo and redo: the form as its form text, taken after every change, with
// the names of the components selected then. Undo steps back to the text before the last
// change, redo forward again; a new change after an undo drops the steps that could have
// been redone. The oldest steps go once there are more than Limit.
//
// The history also knows which step was saved last: a form undone back to what was saved
// has no unsaved changes.

#include <cstddef>
#include <string>
#include <vector>

namespace orvik_designer {

struct TUndoState {
  std::string Form;                    // the form file as saving would write it
  std::vector<std::string> Selection;  // primary first; empty: the form itself
};

class TUndoHistory {
public:
  explicit TUndoHistory(size_t Limit = 200);

  // Forgets every step: State is the form as it is now, and saved when Saved is true.
  void Reset(TUndoState State, bool Saved);
  // After a change: State becomes a new step, unless its form text is the current one
  // (then only the selection is kept). Returns true when a step was added.
  bool Record(TUndoState State);
  // The selection changed without a change of the form.
  void SetSelection(std::vector<std::string> Selection);

  bool CanUndo() const { return FIndex > 0; }
  bool CanRedo() const { return FIndex + 1 < FStates.size(); }
  // The state to show after stepping back or forward; callers check CanUndo/CanRedo.
  const TUndoState& Undo();
  const TUndoState& Redo();
  const TUndoState& Current() const { return FStates[FIndex]; }
  size_t UndoCount() const { return FIndex; }
  size_t RedoCount() const { return FStates.size() - FIndex - 1; }

  // The current step is what the file holds now.
  void MarkSaved() { FSaved = static_cast<long>(FIndex); }
  bool AtSaved() const { return FSaved == static_cast<long>(FIndex); }

  // Every step is reachable, the current one lies inside the list, and the saved one is
  // a step or none; true when all of that holds.
  bool Consistent() const;

private:
  size_t FLimit;
  std::vector<TUndoState> FStates;
  size_t FIndex = 0;
  long FSaved = -1;  // the saved step; -1 when none of them is
};

}  // namespace orvik_designer
