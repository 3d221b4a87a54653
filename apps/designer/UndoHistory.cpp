/*
 * Keeps a list of whole-form snapshots and an index to the current one, so undo and redo only move
 * the index. The constructor and Reset each leave one state in the list and nothing empties it
 * afterwards, which lets the other methods index it without a check.
 */
#include "apps/designer/UndoHistory.h"

#include <stdexcept>
#include <utility>

namespace orvik_designer {

TUndoHistory::TUndoHistory(size_t Limit) : FLimit(Limit < 1 ? 1 : Limit) { FStates.emplace_back(); }

void TUndoHistory::Reset(TUndoState State, bool Saved) {
  FStates.clear();
  FStates.push_back(std::move(State));
  FIndex = 0;
  FSaved = Saved ? 0 : -1;
}

bool TUndoHistory::Record(TUndoState State) {
  if (State.Form == FStates[FIndex].Form) {
    FStates[FIndex].Selection = std::move(State.Selection);
    return false;
  }
  // The steps that could have been redone are gone, and with them a saved step among them.
  FStates.resize(FIndex + 1);
  if (FSaved > static_cast<long>(FIndex)) FSaved = -1;
  FStates.push_back(std::move(State));
  ++FIndex;
  // With FLimit 2 and three states, a new one makes four: Drop is 1 and FIndex goes from 3 to 2. A
  // saved step 2 becomes 1, while a saved step 0 was erased and becomes -1.
  if (FStates.size() > FLimit + 1) {
    const size_t Drop = FStates.size() - FLimit - 1;
    FStates.erase(FStates.begin(), FStates.begin() + static_cast<long>(Drop));
    FIndex -= Drop;
    FSaved = FSaved >= static_cast<long>(Drop) ? FSaved - static_cast<long>(Drop) : -1;
  }
  return true;
}

void TUndoHistory::SetSelection(std::vector<std::string> Selection) {
  FStates[FIndex].Selection = std::move(Selection);
}

const TUndoState& TUndoHistory::Undo() {
  if (!CanUndo()) throw std::logic_error("TUndoHistory::Undo: nothing to undo");
  return FStates[--FIndex];
}

const TUndoState& TUndoHistory::Redo() {
  if (!CanRedo()) throw std::logic_error("TUndoHistory::Redo: nothing to redo");
  return FStates[++FIndex];
}

bool TUndoHistory::Consistent() const {
  return !FStates.empty() && FIndex < FStates.size() && FStates.size() <= FLimit + 1 &&
         FSaved >= -1 && FSaved < static_cast<long>(FStates.size());
}

}  // namespace orvik_designer
