// TDrawGrid: the grid's hooks as events.

#include "platform/controls/Grids.h"

namespace vcl {

// Passes the grid's drawing, selection, move and edit-text hooks on to event handlers where they
// are set. It keeps no cell text, so without an FOnGetEditText handler each cell reads as empty.
TDrawGrid::TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

void TDrawGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  if (FOnDrawCell) FOnDrawCell(this, ACol, ARow, ARect, AState);
}

void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex) {
  if (FOnColumnMoved) FOnColumnMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::RowMoved(int FromIndex, int ToIndex) {
  if (FOnRowMoved) FOnRowMoved(this, FromIndex, ToIndex);
}

bool TDrawGrid::SelectCell(int ACol, int ARow) {
  // Starts true, so a handler has to clear it to refuse a cell; MoveCurrent then changes nothing.
  bool CanSelect = true;
  if (FOnSelectCell) FOnSelectCell(this, ACol, ARow, CanSelect);
  return CanSelect;
}

std::string TDrawGrid::GetEditText(int ACol, int ARow) {
  std::string Value;
  if (FOnGetEditText) FOnGetEditText(this, ACol, ARow, Value);
  return Value;
}

void TDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  if (FOnSetEditText) FOnSetEditText(this, ACol, ARow, Value);
}

}  // namespace vcl
