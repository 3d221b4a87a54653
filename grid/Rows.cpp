// Row insertion and deletion. Whole rows move as pointers in the cell store; the texts and
// objects of every cell travel with their row, and no object is copied.

#include <algorithm>

#include "grid/OrvikGrd.h"
#include "platform/core/SysUtils.h"

namespace orvik {

void TOrvikGrid::EmptyRow(int ARow) {
  if (RowHasObjects(ARow)) {
    const int Cols = ColCount();
    for (int c = 0; c < Cols; ++c) FreeCellObject(c, ARow);
  }
  if (RowHasText(ARow)) ClearRowTexts(ARow);
}

void TOrvikGrid::DeleteRow(int ARow) {
  if (ARow < FixedRows())
    throw vcl::EInvalidGridOperation("TOrvikGrid: Cannot delete a fixed row.");
  if (ARow >= RowCount())
    throw vcl::EInvalidGridOperation("TOrvikGrid: Cannot delete beyond the last row.");
  EmptyRow(ARow);
  // The emptied row goes to the end, the rows below it move up one position; heights stay
  // with the positions.
  const int Last = RowCount() - 1;
  if (ARow < Last) MoveRowCells(ARow, Last);
  SetRowCount(RowCount() - 1);
}

void TOrvikGrid::InsertRow(int ARow) {
  if (ARow < FixedRows())
    throw vcl::EInvalidGridOperation("TOrvikGrid: Cannot insert a fixed row.");
  const int Last = RowCount();
  // Growing gives the new last row its check-box states, as any growth does.
  SetRowCount(Last + 1);
  if (ARow > Last) return;

  EmptyRow(Last);
  // The empty last row moves to ARow and the rows from ARow on move down one position.
  if (ARow < Last) MoveRowCells(Last, ARow);
  // Heights move down with their rows (one rotation, and nothing while every row has the
  // default height).
  if (ARow < Last) MoveRowHeights(Last, ARow);

  const int Count = std::min(ColCount(), FColumns->Count());
  for (int c = 0; c < Count; ++c) {
    TColumn* Column = FColumns->Items(c);
    if (Column->ControlType() != ctCheckBox) continue;
    SetCells(c, ARow, " ");
    SetObjects(c, ARow, SharedState(Column->Checked()));
  }
  if (RowHeights(ARow) != DefaultRowHeight()) SetRowHeights(ARow, DefaultRowHeight());
}

}  // namespace orvik
