// The grid's Qt side: scroll bars, the in-place editor, mouse, wheel and keyboard.

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <climits>

#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/GridsImpl.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

// The in-place editor: a frameless line edit that hands Enter, Escape and cell-moving
// keys back to its grid. No exception leaves its event handler.
class TGridEdit : public QLineEdit {
public:
  TGridEdit(TCustomGrid* AGrid, QWidget* Parent) : QLineEdit(Parent), FGrid(AGrid) {
    setFrame(false);
  }
  bool Typed = false;  // started by typing a character: the text counts as changed

protected:
  void keyPressEvent(QKeyEvent* E) override {
    try {
      // Key stays 0 for everything the line edit should handle itself, such as Left, Right, Home,
      // End and ordinary characters, so those edit the text instead of moving the cell.
      uint16_t Key = 0;
      switch (E->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Key = VK_RETURN; break;
        case Qt::Key_Escape: Key = VK_ESCAPE; break;
        case Qt::Key_Up: Key = VK_UP; break;
        case Qt::Key_Down: Key = VK_DOWN; break;
        case Qt::Key_PageUp: Key = VK_PRIOR; break;
        case Qt::Key_PageDown: Key = VK_NEXT; break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: Key = VK_TAB; break;
        default: break;
      }
      if (Key == VK_TAB && !FGrid->Options().Contains(goTabs)) Key = 0;
      if (Key == 0) {
        QLineEdit::keyPressEvent(E);
        return;
      }
      // Qt offers an ignored key to the parent widget, so the key is accepted here before the grid
      // acts on it.
      E->accept();
      TShiftState Shift;
      if (E->modifiers() & Qt::ShiftModifier) Shift.Include(ssShift);
      if (E->modifiers() & Qt::ControlModifier) Shift.Include(ssCtrl);
      // Qt reports Shift+Tab as its own key, Backtab; it becomes VK_TAB with ssShift, which is
      // what KeyDown tests to step backwards.
      if (E->key() == Qt::Key_Backtab) Shift.Include(ssShift);
      FGrid->KeyDown(Key, Shift);  // Enter commits, Escape cancels, moving on commits
    } catch (const std::exception& Ex) {
      if (Application) Application->HandleException(FGrid, Ex);
    }
  }

private:
  TCustomGrid* FGrid;
};


// Encodes one code point as one to four bytes: the lead byte holds the high bits, each later byte
// six more. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2, 0x80 | 0x2C, giving E2 82 AC.
std::string Utf8(char32_t Ch) {
  std::string S;
  if (Ch < 0x80) {
    S += static_cast<char>(Ch);
  } else if (Ch < 0x800) {
    S += static_cast<char>(0xC0 | (Ch >> 6));
    S += static_cast<char>(0x80 | (Ch & 0x3F));
  } else if (Ch < 0x10000) {
    S += static_cast<char>(0xE0 | (Ch >> 12));
    S += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (Ch & 0x3F));
  } else {
    S += static_cast<char>(0xF0 | (Ch >> 18));
    S += static_cast<char>(0x80 | ((Ch >> 12) & 0x3F));
    S += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (Ch & 0x3F));
  }
  return S;
}

constexpr int kSizingSlop = 3;  // pixels either side of a line where sizing starts

}  // namespace

// ---- scroll bars ----------------------------------------------------------------------

void TCustomGrid::Impl::UpdateScrollBars(TCustomGrid& G) {
  Impl& I = *G.FImpl;
  // A nested call made while the bars are being set up returns at once.
  if (I.SyncingBars) return;
  const bool WantV = G.FScrollBars == ssVertical || G.FScrollBars == ssBoth;
  const bool WantH = G.FScrollBars == ssHorizontal || G.FScrollBars == ssBoth;
  QWidget* W = nullptr;
  // W stays null when no bar is wanted or the client area is empty; both bars then end up hidden.
  if ((WantV || WantH) && G.ClientWidth() > 0 && G.ClientHeight() > 0) {
    W = WidgetOf(&G);
    if (W && I.BarExtent == 0) I.BarExtent = W->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  }
  // A bar is shown while not everything fits; showing one narrows the area for the other.
  bool V = false, H = false;
  if (W) {
    // Each bar takes room from the other, so the answer is repeated until it settles. If the rows
    // just fit but the columns do not, pass 1 gives only H; pass 2 measures the rows in the
    // reduced height and turns V on, then rechecks H in the reduced width; pass 3 confirms both.
    // The flags are stored along the way because the layout helpers read them.
    for (int Pass = 0; Pass < 3; ++Pass) {
      I.VShown = V;
      I.HShown = H;
      // The second test keeps the bar while the grid is scrolled away from its first body row, so
      // the user can still scroll back.
      V = WantV && (MaxTopRow(G) > G.FFixedRows || G.FTopLeft.Y > G.FFixedRows);
      I.VShown = V;
      H = WantH && (MaxLeftCol(G) > G.FFixedCols || G.FTopLeft.X > G.FFixedCols);
    }
  }
  I.VShown = V;
  I.HShown = H;
  I.SyncingBars = true;
  // Clears the flag on every way out, including an exception; left set, it would make the grid
  // ignore its own bars from then on.
  struct Reset {
    bool& B;
    ~Reset() { B = false; }
  } ResetSync{I.SyncingBars};
  auto Setup = [&](QScrollBar*& Bar, bool Shown, Qt::Orientation O) {
    // A bar no longer needed is hidden and kept for reuse. This exit also covers a null W, since V
    // and H are both false then, so a bar is never created without a parent.
    if (!Shown) {
      if (Bar) Bar->hide();
      return;
    }
    if (!Bar) {
      Bar = new QScrollBar(O, W);
      TCustomGrid* Grid = &G;
      const bool Vertical = O == Qt::Vertical;
      // Bar is also the context object, so the connection ends with it. Changes made by Setup are
      // ignored through SyncingBars; only the user's movements scroll the grid. Exceptions are
      // caught here because they must not pass through Qt's signal code.
      QObject::connect(Bar, &QScrollBar::valueChanged, Bar, [Grid, Vertical](int Value) {
        if (Grid->FImpl->SyncingBars) return;
        try {
          if (Vertical)
            Grid->SetTopRow(Value);
          else
            Grid->SetLeftCol(Value);
        } catch (const std::exception& Ex) {
          if (Application) Application->HandleException(Grid, Ex);
        }
      });
    }
    const int CW = G.ClientWidth(), CH = G.ClientHeight(), E = I.BarExtent;
    if (O == Qt::Vertical) {
      // When both bars show, each stops one bar thickness short and leaves the corner free: with a
      // client height of 200 and an extent of 16, the vertical bar is 184 high.
      Bar->setGeometry(CW - E, 0, E, CH - (I.HShown ? E : 0));
      // The bar's value is a row index, so its range starts at the first body row, not at 0. The
      // range must be set before the value, because Qt clamps a value to the current range.
      Bar->setRange(G.FFixedRows, std::max(G.FFixedRows, MaxTopRow(G)));
      Bar->setPageStep(std::max(1, G.VisibleRowCount()));
      Bar->setValue(G.FTopLeft.Y);
    } else {
      Bar->setGeometry(0, CH - E, CW - (I.VShown ? E : 0), E);
      Bar->setRange(G.FFixedCols, std::max(G.FFixedCols, MaxLeftCol(G)));
      Bar->setPageStep(std::max(1, G.VisibleColCount()));
      Bar->setValue(G.FTopLeft.X);
    }
    Bar->setSingleStep(1);
    Bar->setTracking(true);
    Bar->show();
  };
  if (W || I.VBar || I.HBar) {
    Setup(I.VBar, V, Qt::Vertical);
    Setup(I.HBar, H, Qt::Horizontal);
  }
}

void TCustomGrid::Impl::DestroyWidgets(TCustomGrid& G) {
  Impl& I = *G.FImpl;
  // With this clear, HideEditor returns at once and leaves the deleted editor alone. Text still
  // being edited is dropped, not committed.
  I.EditorShown = false;
  delete I.Editor;
  delete I.VBar;
  delete I.HBar;
  // The null pointers make ShowEditor and UpdateScrollBars create new widgets when next needed.
  I.Editor = nullptr;
  I.VBar = I.HBar = nullptr;
}

void TCustomGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  Impl::Changed(*this);
}

void TCustomGrid::Resize() {
  TCustomControl::Resize();
  Impl::Changed(*this);
}

bool TCustomGrid::Impl::MayShowRow(const TCustomGrid& G, int ARow) {
  // Without a shown window there is nothing to repaint: Qt drops updates of a hidden
  // widget, and showing it paints everything.
  if (!G.HandleAllocated() || !WidgetOf(&G)->isVisible()) return false;
  if (ARow < 0 || ARow >= G.FRowCount) return false;
  if (ARow < G.FFixedRows) return true;
  // Row LastFullRow + 1 may still show in part; rows after it do not.
  return ARow >= G.FTopLeft.Y && ARow <= LastFullRow(G) + 1;
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (ACol < 0 || ACol >= FColCount || !Impl::MayShowRow(*this, ARow)) return;
  // A body column left of LeftCol is scrolled out; one past the right edge is caught by the empty
  // rectangle below.
  if (ACol >= FFixedCols && ACol < FTopLeft.X) return;
  const TRect R = CellRect(ACol, ARow);
  if (IsRectEmpty(R)) return;
  // The area is widened by the grid lines so that those to the right of and below the cell are
  // repainted too.
  WidgetOf(this)->update(R.Left, R.Top, R.Width() + Impl::VLine(*this),
                  R.Height() + Impl::HLine(*this));
}

void TCustomGrid::InvalidateRow(int ARow) {
  if (!Impl::MayShowRow(*this, ARow)) return;
  const int Y = Impl::RowY(*this, ARow);
  if (Y == INT_MIN) return;
  WidgetOf(this)->update(0, Y, Impl::GridWidth(*this), RowHeights(ARow) + Impl::HLine(*this));
}

// ---- editor ---------------------------------------------------------------------------

void TCustomGrid::Impl::PlaceEditor(TCustomGrid& G) {
  Impl& I = *G.FImpl;
  if (!I.Editor) return;
  const TRect R = G.CellRect(I.EditCol, I.EditRow);
  // Scrolling the cell out of view hides only the widget. EditorShown stays true, so the text
  // survives, can still be committed, and reappears on a later call once the cell is visible.
  if (IsRectEmpty(R)) {
    I.Editor->hide();
    return;
  }
  I.Editor->setGeometry(R.Left, R.Top, R.Width(), R.Height());
  I.Editor->show();
}

void TCustomGrid::Impl::ShowEditor(TCustomGrid& G, bool SelectAll, const std::string* Initial) {
  Impl& I = *G.FImpl;
  if (!G.CanEditShow()) return;
  // The editor is shared by all cells, so the old cell's text must be committed before EditCol and
  // EditRow are overwritten below.
  if (I.EditorShown && (I.EditCol != G.FCurrent.X || I.EditRow != G.FCurrent.Y))
    HideEditor(G, true);
  const std::string Text = Initial ? *Initial : G.GetEditText(G.FCurrent.X, G.FCurrent.Y);
  if (!I.Editor) I.Editor = new TGridEdit(&G, WidgetOf(&G));
  TGridEdit* E = static_cast<TGridEdit*>(I.Editor);
  I.EditCol = G.FCurrent.X;
  I.EditRow = G.FCurrent.Y;
  E->setText(QString::fromStdString(Text));
  // Loading text is not an edit. HideEditor writes back only if the user changed something
  // afterwards or Typed is set.
  E->setModified(false);
  E->Typed = Initial != nullptr;
  I.EditorShown = true;
  PlaceEditor(G);
  // After a typed character the cursor goes to the end; selecting the text instead would let the
  // second keystroke replace the first.
  if (SelectAll)
    E->selectAll();
  else
    E->end(false);
  E->setFocus();
}

void TCustomGrid::Impl::HideEditor(TCustomGrid& G, bool Commit) {
  Impl& I = *G.FImpl;
  if (!I.EditorShown) return;
  // Cleared first, so that a call coming back here from the focus change or from SetEditText finds
  // nothing left to do.
  I.EditorShown = false;
  TGridEdit* E = static_cast<TGridEdit*>(I.Editor);
  // Focus, change state and text are all read before the editor is hidden, since hiding a widget
  // takes its focus away.
  const bool HadFocus = E->hasFocus();
  const bool Changed = E->Typed || E->isModified();
  const std::string Text = E->text().toStdString();
  E->hide();
  if (HadFocus && WidgetOf(&G)) WidgetOf(&G)->setFocus();
  // Unchanged text is not written, so merely opening and leaving the editor does not call
  // SetEditText.
  if (Commit && Changed) G.SetEditText(I.EditCol, I.EditRow, Text);
  G.InvalidateCell(I.EditCol, I.EditRow);
}

// ---- mouse ----------------------------------------------------------------------------

namespace {

// The visible column whose right-hand grid line lies within the sizing slop of X; -1
// when none. Only called while the grid has a fixed row.
int SizingCol(const TCustomGrid& G, int X) {
  auto Near = [&](int C) {
    const TRect R = G.CellRect(C, 0);
    // With a right edge at 100, X from 97 to 103 counts.
    return !IsRectEmpty(R) && X >= R.Right - kSizingSlop && X <= R.Right + kSizingSlop;
  };
  // Where narrow columns make the zones overlap, the leftmost wins: with edges at 100 and 105, X =
  // 102 picks the first. Scrolled-out columns are skipped by starting again at LeftCol.
  for (int C = 0; C < G.FixedCols(); ++C)
    if (Near(C)) return C;
  for (int C = G.LeftCol(); C < G.ColCount(); ++C) {
    if (IsRectEmpty(G.CellRect(C, 0))) break;
    if (Near(C)) return C;
  }
  return -1;
}

// Likewise for rows, in the band of the fixed columns.
int SizingRow(const TCustomGrid& G, int Y) {
  auto Near = [&](int R) {
    const TRect Cell = G.CellRect(0, R);
    return !IsRectEmpty(Cell) && Y >= Cell.Bottom - kSizingSlop && Y <= Cell.Bottom + kSizingSlop;
  };
  for (int R = 0; R < G.FixedRows(); ++R)
    if (Near(R)) return R;
  for (int R = G.TopRow(); R < G.RowCount(); ++R) {
    // The first row without a visible rectangle ends the search, so the cost follows the rows on
    // screen and not RowCount.
    if (IsRectEmpty(G.CellRect(0, R))) break;
    if (Near(R)) return R;
  }
  return -1;
}

}  // namespace

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Impl& I = *FImpl;
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    const TGridCoord Cell = MouseCoord(X, Y);
    const int FixedH = Impl::FixedHeight(*this), FixedW = Impl::FixedWidth(*this);
    int Sizing = -1;
    // Sizing is tested before moving, because a point close to a line in the fixed band also lies
    // in a fixed cell and would otherwise start a move.
    if (FOptions.Contains(goColSizing) && FFixedRows > 0 && Y < FixedH &&
        (Sizing = SizingCol(*this, X)) >= 0) {
      I.Drag = TGridDrag::ColSizing;
      I.DragIndex = Sizing;
      I.DragStart = X;
      I.DragOrigin = ColWidths(Sizing);
    } else if (FOptions.Contains(goRowSizing) && FFixedCols > 0 && X < FixedW &&
               (Sizing = SizingRow(*this, Y)) >= 0) {
      I.Drag = TGridDrag::RowSizing;
      I.DragIndex = Sizing;
      I.DragStart = Y;
      I.DragOrigin = RowHeights(Sizing);
    } else if (Cell.X >= 0) {
      // A fixed row starts a column move, a fixed column starts a row move, their shared corner
      // does nothing, and the body selects.
      const bool FixedRow = Cell.Y < FFixedRows, FixedCol = Cell.X < FFixedCols;
      if (FixedRow && !FixedCol && FOptions.Contains(goColMoving)) {
        I.Drag = TGridDrag::ColMoving;
        I.DragIndex = Cell.X;
        I.DragTarget = Cell.X;
      } else if (FixedCol && !FixedRow && FOptions.Contains(goRowMoving)) {
        I.Drag = TGridDrag::RowMoving;
        I.DragIndex = Cell.Y;
        I.DragTarget = Cell.Y;
      } else if (!FixedRow && !FixedCol) {
        // Must be worked out before MoveCurrent changes FCurrent. It makes the first click select
        // a cell and a further click on it open the editor.
        const bool WasCurrent = Cell == FCurrent && !I.EditorShown;
        const bool Extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
        // If SelectCell vetoes the move, neither a selection drag nor the editor starts.
        if (Impl::MoveCurrent(*this, Cell.X, Cell.Y, !Extend, true)) {
          if (FOptions.Contains(goRangeSelect)) I.Drag = TGridDrag::Selecting;
          if (WasCurrent && !Extend && CanEditShow() && !Shift.Contains(ssDouble))
            Impl::ShowEditor(*this, true, nullptr);
        }
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  Impl& I = *FImpl;
  switch (I.Drag) {
    case TGridDrag::Selecting: {
      // The cell under the mouse, kept inside the body; outside the grid area the
      // selection follows the nearest visible cell.
      int GX = std::clamp(X, Impl::FixedWidth(*this), std::max(0, Impl::GridWidth(*this) - 1));
      int GY = std::clamp(Y, Impl::FixedHeight(*this), std::max(0, Impl::GridHeight(*this) - 1));
      const TGridCoord Cell = MouseCoord(GX, GY);
      // Moves only when the cell changes, and leaves the anchor alone so that the range stretches
      // from where the drag began.
      if (Cell.X >= FFixedCols && Cell.Y >= FFixedRows && !(Cell == FCurrent))
        Impl::MoveCurrent(*this, Cell.X, Cell.Y, false, true);
      break;
    }
    case TGridDrag::ColSizing:
      // Computed from the size and position at the press, so rounding or clamping never
      // accumulates. A width of 64 pressed at 200 becomes 94 at X = 230, and 1 at X = 100.
      SetColWidths(I.DragIndex, std::max(1, I.DragOrigin + X - I.DragStart));
      break;
    case TGridDrag::RowSizing:
      SetRowHeights(I.DragIndex, std::max(1, I.DragOrigin + Y - I.DragStart));
      break;
    case TGridDrag::ColMoving: {
      // Y is held within the fixed rows, so the column is still found when the pointer strays down
      // over the body.
      const TGridCoord Cell = MouseCoord(X, std::min(Y, std::max(0, Impl::FixedHeight(*this) - 1)));
      // Over a fixed column or outside the cells, the last valid target is kept.
      if (Cell.X >= FFixedCols) I.DragTarget = Cell.X;
      break;
    }
    case TGridDrag::RowMoving: {
      const TGridCoord Cell = MouseCoord(std::min(X, std::max(0, Impl::FixedWidth(*this) - 1)), Y);
      if (Cell.Y >= FFixedRows) I.DragTarget = Cell.Y;
      break;
    }
    case TGridDrag::None: {
      TCursor Want = crDefault;
      // The same tests as in MouseDown, so the split cursor appears just where a press would start
      // sizing.
      if (FOptions.Contains(goColSizing) && FFixedRows > 0 && Y < Impl::FixedHeight(*this) &&
          SizingCol(*this, X) >= 0)
        Want = crHSplit;
      else if (FOptions.Contains(goRowSizing) && FFixedCols > 0 &&
               X < Impl::FixedWidth(*this) && SizingRow(*this, Y) >= 0)
        Want = crVSplit;
      if (Cursor() != Want) SetCursor(Want);
      break;
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Impl& I = *FImpl;
  const TGridDrag Drag = I.Drag;
  I.Drag = TGridDrag::None;
  if (Button == mbLeft) {
    if (Drag == TGridDrag::ColMoving) {
      MouseMove(Shift, X, Y);
      // Dropping on the starting column is no move; a plain click ends here because DragTarget
      // begins equal to DragIndex.
      if (I.DragTarget >= FFixedCols && I.DragTarget != I.DragIndex)
        MoveColumn(I.DragIndex, I.DragTarget);
    } else if (Drag == TGridDrag::RowMoving) {
      MouseMove(Shift, X, Y);
      if (I.DragTarget >= FFixedRows && I.DragTarget != I.DragIndex)
        MoveRow(I.DragIndex, I.DragTarget);
    }
  }
  I.Drag = TGridDrag::None;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // A notch is 120 units, and a smaller delta counts as a whole one: 240 gives 2 and scrolls six
  // rows up, -40 gives -1 and scrolls three down.
  const int Notches = WheelDelta / 120 != 0 ? WheelDelta / 120 : (WheelDelta > 0 ? 1 : -1);
  if (WheelDelta == 0) return false;
  if (Shift.Contains(ssShift))
    SetLeftCol(FTopLeft.X - Notches * 3);
  else
    SetTopRow(FTopLeft.Y - Notches * 3);
  return true;
}

// ---- keyboard -------------------------------------------------------------------------

void TCustomGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The inherited handler claims a key by setting it to 0.
  if (Key == 0) return;
  Impl& I = *FImpl;
  const bool Ctrl = Shift.Contains(ssCtrl);
  const bool Extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
  int C = FCurrent.X, R = FCurrent.Y;
  // At least 1, so paging still moves when no row fits wholly.
  const int Page = std::max(1, VisibleRowCount());
  bool Move = true;
  switch (Key) {
    case VK_UP: --R; break;
    case VK_DOWN: ++R; break;
    case VK_LEFT:
      // With whole rows selected the column has no meaning for the selection, so Left and Right
      // scroll the view and leave the current cell.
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
      // The cell and the view shift by the same amount, so the cell tends to keep its place on
      // screen: top row 10, current row 12 and a page of 8 ask for 18 and 20. R is clamped below.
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
      // Tab wraps between rows: with one fixed column and four in all, column 3 of row 2 leads to
      // column 1 of row 3. At the first or last body cell nothing moves, yet the key is still
      // consumed.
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
          C = FFixedCols;
          ++R;
        }
      }
      Key = 0;
      if (C != FCurrent.X || R != FCurrent.Y) Impl::MoveCurrent(*this, C, R, true, true);
      return;
    case VK_F2:
      if (CanEditShow()) SetEditorMode(true);
      return;
    // Enter toggles: it commits an open editor, or opens one where editing is allowed. The
    // editor's own Enter arrives here too.
    case VK_RETURN:
      if (I.EditorShown)
        Impl::HideEditor(*this, true);
      else if (CanEditShow())
        SetEditorMode(true);
      return;
    case VK_ESCAPE:
      if (I.EditorShown) Impl::HideEditor(*this, false);
      return;
    default: return;
  }
  if (!Move) return;
  // Keeps the target out of the fixed cells and inside the grid. std::clamp needs its bounds in
  // order, so this relies on at least one body column and row.
  C = std::clamp(C, FFixedCols, FColCount - 1);
  R = std::clamp(R, FFixedRows, FRowCount - 1);
  // A key that cannot move the cell, such as Up in the first body row, still brings it back into
  // view if it was scrolled away.
  if (C != FCurrent.X || R != FCurrent.Y)
    Impl::MoveCurrent(*this, C, R, !Extend, true);
  else
    Impl::ScrollInView(*this, C, R);
}

void TCustomGrid::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 0) return;
  // Control characters and Delete (0x7F) do not start editing.
  if (Key >= 0x20 && Key != 0x7F && CanEditShow() && !FImpl->EditorShown) {
    // Typing starts the editor with the typed character in place of the text.
    const std::string Typed = Utf8(Key);
    Impl::ShowEditor(*this, false, &Typed);
    // Marks the character as used, since the editor already contains it.
    Key = 0;
  }
}

}  // namespace vcl
