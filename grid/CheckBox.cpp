// Check-box cells of TOrvikGrid: toggling with the mouse or the space bar, keeping the
// in-place editor off them, and reading and setting a cell's state from the program. A
// cell is a check-box cell by its object alone.

#include <string>

#include "grid/OrvikGrd.h"
#include "platform/core/SysUtils.h"

namespace orvik {

namespace {

[[noreturn]] void RaiseNoCheckBox(int ACol, int ARow) {
  throw vcl::EInvalidGridOperation("TOrvikGrid: No check box at column " + std::to_string(ACol) +
                                   ", row " + std::to_string(ARow));
}

}  // namespace

void TOrvikGrid::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
  if (Button == vcl::mbLeft) {
    MouseToCell(X, Y, FDownCol, FDownRow);
  } else {
    FDownCol = -1;
    FDownRow = -1;
  }
  vcl::TStringGrid::MouseDown(Button, Shift, X, Y);
}

void TOrvikGrid::MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
  if (Button == vcl::mbLeft) {
    int ACol = -1;
    int ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    // The press record stays until the next press.
    if (ACol == FDownCol && ARow == FDownRow && ACol != -1 && ARow != -1) {
      if (TOrvikCheckBoxState* State = StoredState(ACol, ARow)) {
        // The grid's own release handling must run even when the handler raises, or
        // the grid would be left in the middle of a press (selecting, sizing, moving).
        try {
          ToggleCheckBox(ACol, ARow, State);
        } catch (...) {
          vcl::TStringGrid::MouseUp(Button, Shift, X, Y);
          throw;
        }
      }
    }
  }
  vcl::TStringGrid::MouseUp(Button, Shift, X, Y);
}

void TOrvikGrid::KeyDown(uint16_t& Key, vcl::TShiftState Shift) {
  // The inherited handling comes first: an OnKeyDown handler may take the key away.
  vcl::TStringGrid::KeyDown(Key, Shift);
  if (Key != vcl::VK_SPACE || Shift.Contains(vcl::ssCtrl) || Shift.Contains(vcl::ssAlt) ||
      EditorMode())
    return;
  TOrvikCheckBoxState* State = StoredState(Col(), Row());
  if (State == nullptr) return;
  Key = 0;  // used up before the handler runs, so that a raising handler types nothing
  ToggleCheckBox(Col(), Row(), State);
}

bool TOrvikGrid::CanEditShow() const {
  return vcl::TStringGrid::CanEditShow() &&
         dynamic_cast<TOrvikControlState*>(StoredObject(Col(), Row())) == nullptr;
}

bool TOrvikGrid::CanEditCell(int ACol, int ARow) const {
  return vcl::TStringGrid::CanEditCell(ACol, ARow) &&
         dynamic_cast<TOrvikControlState*>(StoredObject(ACol, ARow)) == nullptr;
}

TOrvikCheckBoxState* TOrvikGrid::StoredState(int ACol, int ARow) const {
  return dynamic_cast<TOrvikCheckBoxState*>(StoredObject(ACol, ARow));
}

void TOrvikGrid::PutChecked(int ACol, int ARow, TOrvikCheckBoxState* State, bool Value) {
  if (IsShared(State)) SetObjects(ACol, ARow, SharedState(Value));
  else State->Checked = Value;
  Invalidate();
}

void TOrvikGrid::ToggleCheckBox(int ACol, int ARow, TOrvikCheckBoxState* State) {
  const bool IsChecked = !State->Checked;
  PutChecked(ACol, ARow, State, IsChecked);
  if (FOnCheckBoxClick) FOnCheckBoxClick(this, ACol, ARow, IsChecked);
}

bool TOrvikGrid::IsCheckBox(int ACol, int ARow) const {
  // Negative coordinates lie outside the cell store.
  if (ACol < 0 || ARow < 0) return false;
  if (ACol >= FColumns->Count()) return false;
  if (ARow >= RowCount()) return false;
  return StoredState(ACol, ARow) != nullptr;
}

bool TOrvikGrid::GetChecked(int ACol, int ARow) const {
  if (!IsCheckBox(ACol, ARow)) RaiseNoCheckBox(ACol, ARow);
  return StoredState(ACol, ARow)->Checked;
}

vcl::TCellCheckState TOrvikGrid::GetCellCheckState(int ACol, int ARow) const {
  if (!IsCheckBox(ACol, ARow)) return vcl::ccsUnknown;
  return GetChecked(ACol, ARow) ? vcl::ccsChecked : vcl::ccsUnchecked;
}

void TOrvikGrid::SetChecked(int ACol, int ARow, bool Value) {
  if (!IsCheckBox(ACol, ARow)) RaiseNoCheckBox(ACol, ARow);
  TOrvikCheckBoxState* State = StoredState(ACol, ARow);
  if (State->Checked == Value) return;
  PutChecked(ACol, ARow, State, Value);
}

}  // namespace orvik
