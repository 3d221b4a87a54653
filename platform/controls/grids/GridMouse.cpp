// The grid's mouse: selecting, sizing and moving columns and rows, the wheel (vertical
// and horizontal).

#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/private/GridPrivate.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

constexpr int kSizingSlop = 3;  // pixels either side of a line where sizing starts

}  // namespace

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomGridPrivate& I = *FImpl;
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    const TGridCoord Cell = MouseCoord(X, Y);
    const TGridLayout L = I.Layout();
    const int FixedH = L.FixedHeight(), FixedW = L.FixedWidth();
    int Sizing = -1;
    if (FOptions.Contains(goColSizing) && FFixedRows > 0 && Y < FixedH &&
        (Sizing = L.SizingCol(X, kSizingSlop)) >= 0) {
      I.Drag = TGridDrag::ColSizing;
      I.DragIndex = Sizing;
      I.DragStart = X;
      I.DragOrigin = ColWidths(Sizing);
    } else if (FOptions.Contains(goRowSizing) && FFixedCols > 0 && X < FixedW &&
               (Sizing = L.SizingRow(Y, kSizingSlop)) >= 0) {
      I.Drag = TGridDrag::RowSizing;
      I.DragIndex = Sizing;
      I.DragStart = Y;
      I.DragOrigin = RowHeights(Sizing);
    } else if (Cell.X >= 0) {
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
        const bool WasCurrent = Cell == FCurrent && !I.EditorShown;
        const bool Extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
        if (I.MoveCurrent(Cell.X, Cell.Y, !Extend, true)) {
          if (FOptions.Contains(goRangeSelect)) I.Drag = TGridDrag::Selecting;
          if (WasCurrent && !Extend && CanEditShow() && !Shift.Contains(ssDouble))
            I.ShowEditor(true, nullptr);
        }
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomGridPrivate& I = *FImpl;
  switch (I.Drag) {
    case TGridDrag::Selecting: {
      // The cell under the mouse, kept inside the body; outside the grid area the
      // selection follows the nearest visible cell.
      const TGridLayout L = I.Layout();
      int GX = std::clamp(X, L.FixedWidth(), std::max(0, L.Width - 1));
      int GY = std::clamp(Y, L.FixedHeight(), std::max(0, L.Height - 1));
      const TGridCoord Cell = L.MouseCoord(GX, GY);
      if (Cell.X >= FFixedCols && Cell.Y >= FFixedRows && !(Cell == FCurrent))
        I.MoveCurrent(Cell.X, Cell.Y, false, true);
      break;
    }
    case TGridDrag::ColSizing:
      SetColWidths(I.DragIndex, std::max(0, I.DragOrigin + X - I.DragStart));
      break;
    case TGridDrag::RowSizing:
      SetRowHeights(I.DragIndex, std::max(0, I.DragOrigin + Y - I.DragStart));
      break;
    case TGridDrag::ColMoving: {
      const TGridLayout L = I.Layout();
      const TGridCoord Cell = L.MouseCoord(X, std::min(Y, std::max(0, L.FixedHeight() - 1)));
      if (Cell.X >= FFixedCols) I.DragTarget = Cell.X;
      break;
    }
    case TGridDrag::RowMoving: {
      const TGridLayout L = I.Layout();
      const TGridCoord Cell = L.MouseCoord(std::min(X, std::max(0, L.FixedWidth() - 1)), Y);
      if (Cell.Y >= FFixedRows) I.DragTarget = Cell.Y;
      break;
    }
    case TGridDrag::None: {
      const TGridLayout L = I.Layout();
      TCursor Want = crDefault;
      if (FOptions.Contains(goColSizing) && FFixedRows > 0 && Y < L.FixedHeight() &&
          L.SizingCol(X, kSizingSlop) >= 0)
        Want = crHSplit;
      else if (FOptions.Contains(goRowSizing) && FFixedCols > 0 && X < L.FixedWidth() &&
               L.SizingRow(Y, kSizingSlop) >= 0)
        Want = crVSplit;
      if (Cursor() != Want) SetCursor(Want);
      break;
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomGridPrivate& I = *FImpl;
  const TGridDrag Drag = I.Drag;
  I.Drag = TGridDrag::None;
  if (Button == mbLeft) {
    if (Drag == TGridDrag::ColMoving) {
      MouseMove(Shift, X, Y);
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
  if (WheelDelta == 0) return false;
  // Shift turns the vertical wheel into a horizontal one, as on the platform.
  FImpl->Wheel(Shift.Contains(ssShift), WheelDelta);
  return true;
}

void TCustomGridPrivate::Wheel(bool Horizontal, int Delta) {
  int& Rest = Horizontal ? WheelRestX : WheelRestY;
  (Horizontal ? WheelRestY : WheelRestX) = 0;
  // A turn the other way starts afresh rather than first paying back what was left over.
  if ((Rest > 0 && Delta < 0) || (Rest < 0 && Delta > 0)) Rest = 0;
  // 120 units are one notch; a notch scrolls WheelLines rows (columns). Small steps (a
  // touchpad's, a free-spinning wheel's) add up until they make a whole row.
  Rest += Delta * std::max(1, WheelLines());
  const int Lines = Rest / 120;
  Rest -= Lines * 120;
  if (Lines == 0) return;
  if (Horizontal) G.SetLeftCol(G.FTopLeft.X - Lines);
  else G.SetTopRow(G.FTopLeft.Y - Lines);
}

int TCustomGridPrivate::WheelLines() const { return QApplication::wheelScrollLines(); }

namespace {

// Watches the grid's widget for wheel turns with a horizontal part, which the control's
// DoMouseWheel (vertical turns only) does not carry: they scroll columns. A turn with a
// vertical part goes on to the widget and DoMouseWheel as well.
class TGridWheelFilter : public QObject {
public:
  TGridWheelFilter(TCustomGridPrivate* AGrid, QWidget* AWidget) : QObject(AWidget), FGrid(AGrid) {}

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override {
    if (E->type() != QEvent::Wheel || Watched != parent()) return false;
    auto* Wheel = static_cast<QWheelEvent*>(E);
    const QPoint Angle = Wheel->angleDelta();
    if (Angle.x() == 0) return false;
    // The forwarder knows whether the control is still alive and guards the call.
    auto* Forwarder = dynamic_cast<TForwarderBase*>(static_cast<QWidget*>(parent()));
    if (!Forwarder) return false;
    Forwarder->Dispatch([&](TControl*) { FGrid->Wheel(true, Angle.x()); });
    if (Angle.y() != 0) return false;
    Wheel->accept();
    return true;
  }

private:
  TCustomGridPrivate* FGrid;
};

}  // namespace

void TCustomGrid::WidgetCreated() {
  TCustomControl::WidgetCreated();
  QWidget* W = WidgetOf(this);
  delete FImpl->WheelFilter;
  FImpl->WheelFilter = new TGridWheelFilter(FImpl.get(), W);
  W->installEventFilter(FImpl->WheelFilter);
}

}  // namespace vcl
