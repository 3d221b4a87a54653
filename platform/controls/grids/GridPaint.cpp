// The grid's painting loop, and the repainting of single cells and rows.

#include <QtWidgets/QWidget>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/private/GridPrivate.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

namespace {

constexpr TColor kFixedLineColor = clBlack;
constexpr TColor kBodyLineColor = clSilver;

TRect Intersect(const TRect& A, const TRect& B) {
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  if (R.Right < R.Left) R.Right = R.Left;
  if (R.Bottom < R.Top) R.Bottom = R.Top;
  return R;
}

bool Overlaps(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

void Fill(TCanvas* C, const TRect& R, TColor Color) {
  if (IsRectEmpty(R)) return;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

// The focus frame of the current cell: a solid one-pixel frame just inside R, whole on
// every side at any size, in black or white, whichever stands out from Background (the
// colour the cell was filled with).
void FocusFrame(TCanvas* C, const TRect& R, TColor Background) {
  if (R.Width() < 1 || R.Height() < 1) return;
  const TColor RGB = ColorToRGB(Background);
  const int Red = RGB & 0xFF, Green = (RGB >> 8) & 0xFF, Blue = (RGB >> 16) & 0xFF;
  // Perceived brightness (ITU-R BT.601 weights), 0..255000.
  const int Luma = Red * 299 + Green * 587 + Blue * 114;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Luma >= 128 * 1000 ? clBlack : clWhite);
  C->FrameRect(R);
}

}  // namespace

void TCustomGrid::Paint() {
  TCanvas* C = Canvas();
  const TGridLayout Layout = FImpl->Layout();
  const int GW = Layout.Width;
  const int GH = Layout.Height;
  const int VL = Layout.VLine;
  const int HL = Layout.HLine;
  TRect Clip = C->ClipRect();
  const TRect Client = Rect(0, 0, ClientWidth(), ClientHeight());
  if (IsRectEmpty(Clip)) Clip = Client;
  Clip = Intersect(Clip, Client);
  if (IsRectEmpty(Clip)) return;
  const TRect Area = Intersect(Clip, Rect(0, 0, GW, GH));

  // The columns and rows that the clip region touches, from the geometry that the mouse,
  // the scroll bars and CellRect use. Nothing is visited past the visible range, so a
  // frame costs the same for any number of rows.
  std::vector<TGridSpan> Cols, Rows;
  const int XEnd = Layout.VisibleCols(Area.Left, Area.Right, Cols);
  const int YEnd = Layout.VisibleRows(Area.Top, Area.Bottom, Rows);

  const TGridRect Sel = Selection();
  const bool HasFocus = Focused();
  const bool ShowFocusedSelected =
      FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect);
  const TColor BodyColor = Color();

  for (const TGridSpan& RS : Rows) {
    for (const TGridSpan& CS : Cols) {
      const int ACol = CS.Index, ARow = RS.Index;
      const TRect R = Rect(CS.Pos, RS.Pos, CS.Pos + CS.Size, RS.Pos + RS.Size);
      const TRect Whole = Rect(R.Left, R.Top, R.Right + VL, R.Bottom + HL);
      if (!Overlaps(Whole, Area)) continue;
      const bool Fixed = ACol < FFixedCols || ARow < FFixedRows;
      TGridDrawState State;
      bool Highlight = false;
      if (Fixed) {
        State.Include(gdFixed);
      } else {
        const bool Focus = HasFocus && ACol == FCurrent.X && ARow == FCurrent.Y;
        if (Focus) State.Include(gdFocused);
        if (ACol >= Sel.Left && ACol <= Sel.Right && ARow >= Sel.Top && ARow <= Sel.Bottom) {
          State.Include(gdSelected);
          Highlight = !Focus || ShowFocusedSelected;
        }
      }
      C->SetFont(Font());
      C->Brush()->SetStyle(bsSolid);
      if (Fixed) {
        C->Brush()->SetColor(FFixedColor);
      } else if (Highlight) {
        C->Brush()->SetColor(clHighlight);
        C->Font()->SetColor(clHighlightText);
      } else {
        C->Brush()->SetColor(BodyColor);
      }
      if (FDefaultDrawing && !IsRectEmpty(R)) C->FillRect(R);
      DrawCell(ACol, ARow, R, State);
      // The brush as the cell's painting left it: the colour the cell was filled with.
      const TColor CellColor = C->Brush()->Color();
      if (FDefaultDrawing && Fixed && R.Width() >= 2 && R.Height() >= 2) {
        TRect Edge = R;
        Frame3D(C, Edge, clBtnHighlight, clBtnShadow, 1);
      }
      if (FDefaultDrawing && State.Contains(gdFocused) && !FOptions.Contains(goRowSelect))
        FocusFrame(C, R, CellColor);
      // The grid lines after the cell: the vertical one takes the corner.
      if (VL > 0) {
        const bool On = FOptions.Contains(Fixed ? goFixedVertLine : goVertLine);
        Fill(C, Rect(R.Right, R.Top, R.Right + VL, R.Bottom + HL),
             On ? (Fixed ? kFixedLineColor : kBodyLineColor) : (Fixed ? FFixedColor : BodyColor));
      }
      if (HL > 0) {
        const bool On = FOptions.Contains(Fixed ? goFixedHorzLine : goHorzLine);
        Fill(C, Rect(R.Left, R.Bottom, R.Right, R.Bottom + HL),
             On ? (Fixed ? kFixedLineColor : kBodyLineColor) : (Fixed ? FFixedColor : BodyColor));
      }
    }
  }

  // Right of the last column and below the last row: the grid's colour; the corner
  // between two shown scroll bars: the button face.
  Fill(C, Intersect(Rect(XEnd, 0, GW, GH), Clip), BodyColor);
  Fill(C, Intersect(Rect(0, YEnd, XEnd, GH), Clip), BodyColor);
  if (GW < Client.Right && GH < Client.Bottom)
    Fill(C, Intersect(Rect(GW, GH, Client.Right, Client.Bottom), Clip), clBtnFace);
}

bool TCustomGridPrivate::MayShowRow(int ARow) const {
  // Without a shown window there is nothing to repaint: Qt drops updates of a hidden
  // widget, and showing it paints everything.
  if (!G.HandleAllocated() || !WidgetOf(&G)->isVisible()) return false;
  if (ARow < 0 || ARow >= G.FRowCount) return false;
  if (ARow < G.FFixedRows) return true;
  // Row LastFullRow + 1 may still show in part; rows after it do not.
  return ARow >= G.FTopLeft.Y && ARow <= Layout().LastFullRow() + 1;
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (ACol < 0 || ACol >= FColCount || !FImpl->MayShowRow(ARow)) return;
  if (ACol >= FFixedCols && ACol < FTopLeft.X) return;
  const TRect R = CellRect(ACol, ARow);
  if (IsRectEmpty(R)) return;
  WidgetOf(this)->update(R.Left, R.Top, R.Width() + FImpl->VLine(), R.Height() + FImpl->HLine());
}

void TCustomGrid::InvalidateRow(int ARow) {
  if (!FImpl->MayShowRow(ARow)) return;
  const int Y = FImpl->Layout().RowY(ARow);
  if (Y == INT_MIN) return;
  WidgetOf(this)->update(0, Y, FImpl->GridWidth(), RowHeights(ARow) + FImpl->HLine());
}

}  // namespace vcl
