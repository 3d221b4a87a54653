// The grid's keys: moving the current cell, paging, tabbing, starting, committing and
// cancelling the editor, copying and pasting.

#include <algorithm>
#include <string>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/private/GridPrivate.h"
#include "platform/core/Utf8.h"

namespace vcl {

// Turns key presses into moves of the current cell, scrolling, editor changes and clipboard work.
// The inherited handlers run first, and a Key they set to zero ends the work here. Navigation keys
// only compute a target cell, which the shared tail limits to the body and applies; Tab, the
// editor keys and the clipboard keys return before that tail. Printable characters take the
// separate KeyPress path, which opens the editor.
void TCustomGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  TCustomGridPrivate& I = *FImpl;
  const bool Ctrl = Shift.Contains(ssCtrl);
  const bool Extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
  int C = FCurrent.X, R = FCurrent.Y;
  // At least one, so paging still advances when no row is counted as visible.
  const int Page = std::max(1, VisibleRowCount());
  bool Move = true;
  switch (Key) {
    case VK_UP: --R; break;
    case VK_DOWN: ++R; break;
    case VK_LEFT:
      if (FOptions.Contains(goRowSelect)) {
        SetLeftCol(FTopLeft.X - 1);
        Move = false;
      } else {
        --C;
      }
      break;
    case VK_RIGHT:
      if (FOptions.Contains(goRowSelect)) {
        SetLeftCol(FTopLeft.X + 1);
        Move = false;
      } else {
        ++C;
      }
      break;
    case VK_PRIOR:
      R -= Page;
      SetTopRow(FTopLeft.Y - Page);
      break;
    case VK_NEXT:
      R += Page;
      SetTopRow(FTopLeft.Y + Page);
      break;
    case VK_HOME:
      C = FFixedCols;
      if (Ctrl) R = FFixedRows;
      break;
    case VK_END:
      C = FColCount - 1;
      if (Ctrl) R = FRowCount - 1;
      break;
    case VK_TAB:
      if (!FOptions.Contains(goTabs)) return;
      if (Shift.Contains(ssShift)) {
        if (C > FFixedCols) {
          --C;
        } else if (R > FFixedRows) {
          C = FColCount - 1;
          --R;
        }
      } else {
        if (C < FColCount - 1) {
          ++C;
        } else if (R < FRowCount - 1) {
          // Wraps to the next row: with 5 columns, 1 of them fixed, Tab from column 4 of row 2
          // lands on column 1 of row 3.
          C = FFixedCols;
          ++R;
        }
      }
      // Cleared even at the last cell, where nothing moves.
      Key = 0;
      if (C != FCurrent.X || R != FCurrent.Y) I.MoveCurrent(C, R, true, true);
      return;
    case VK_F2:
      if (CanEditShow()) SetEditorMode(true);
      return;
    case VK_RETURN:
      if (I.EditorShown) I.HideEditor(true);
      else if (CanEditShow()) SetEditorMode(true);
      return;
    case VK_ESCAPE:
      if (I.EditorShown) I.HideEditor(false);
      return;
    case 'C':
    case 'V':
      if (!Ctrl || Shift.Contains(ssAlt) || Shift.Contains(ssShift)) return;
      if (Key == 'C') I.CopyToClipboard();
      else if (FOptions.Contains(goEditing)) I.PasteFromClipboard();
      else return;
      Key = 0;
      return;
    default: return;
  }
  if (!Move) return;
  C = std::clamp(C, FFixedCols, FColCount - 1);
  // With 10 rows, a page of 4 down from row 8 gives 12, limited to 9.
  R = std::clamp(R, FFixedRows, FRowCount - 1);
  if (C != FCurrent.X || R != FCurrent.Y) I.MoveCurrent(C, R, !Extend, true);
  else I.ScrollInView(C, R);
}

void TCustomGrid::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 0) return;
  // Control characters and 0x7F (delete) must not become cell text.
  if (Key >= 0x20 && Key != 0x7F && CanEditShow() && !FImpl->EditorShown) {
    // Typing starts the editor with the typed character in place of the text.
    const std::string Typed = Utf8Encode(Key);
    FImpl->ShowEditor(false, &Typed);
    Key = 0;
  }
}

}  // namespace vcl
