// The grid's geometry: positions, scrolling limits and hit testing.

#include "platform/controls/grids/private/GridLayout.h"

#include <algorithm>
#include <climits>

namespace vcl {

// Sums over columns and rows are 64-bit: a width or height may be anything a snapshot
// holds, and what leaves the layout as an int is clamped to it.
namespace {

int Saturate(int64_t V) { return static_cast<int>(std::clamp<int64_t>(V, INT_MIN + 1, INT_MAX)); }

}  // namespace

int TGridLayout::FixedWidth() const {
  int64_t W = 0;
  for (int C = 0; C < FixedCols; ++C) W += int64_t{ColWidth(C)} + VLine;
  return Saturate(W);
}

int TGridLayout::FixedHeight() const {
  if (DefaultHeights()) return Saturate(int64_t{FixedRows} * (int64_t{DefaultRowHeight} + HLine));
  int64_t H = 0;
  for (int R = 0; R < FixedRows; ++R) H += int64_t{RowHeight(R)} + HLine;
  return Saturate(H);
}

int TGridLayout::ColX(int ACol) const {
  if (ACol < 0 || ACol >= ColCount) return INT_MIN;
  int64_t X = 0;
  if (ACol < FixedCols) {
    for (int C = 0; C < ACol; ++C) X += int64_t{ColWidth(C)} + VLine;
    return X < Width ? static_cast<int>(X) : INT_MIN;
  }
  if (ACol < TopLeft.X) return INT_MIN;
  X = FixedWidth();
  for (int C = TopLeft.X; C < ACol; ++C) {
    X += int64_t{ColWidth(C)} + VLine;
    if (X >= Width) return INT_MIN;
  }
  return X < Width ? static_cast<int>(X) : INT_MIN;
}

int TGridLayout::RowY(int ARow) const {
  if (ARow < 0 || ARow >= RowCount) return INT_MIN;
  const int64_t Step = int64_t{DefaultRowHeight} + HLine;
  if (ARow < FixedRows) {
    int64_t Y = 0;
    if (DefaultHeights()) {
      Y = ARow * Step;
    } else {
      for (int R = 0; R < ARow; ++R) Y += int64_t{RowHeight(R)} + HLine;
    }
    return Y < Height ? static_cast<int>(Y) : INT_MIN;
  }
  if (ARow < TopLeft.Y) return INT_MIN;
  int64_t Y = FixedHeight();
  if (DefaultHeights()) {
    const int64_t At = Y + int64_t{ARow - TopLeft.Y} * Step;
    return At < Height ? static_cast<int>(At) : INT_MIN;
  }
  for (int R = TopLeft.Y; R < ARow; ++R) {
    Y += int64_t{RowHeight(R)} + HLine;
    if (Y >= Height) return INT_MIN;
  }
  return Y < Height ? static_cast<int>(Y) : INT_MIN;
}

int TGridLayout::MaxTopRow() const {
  const int64_t Avail = int64_t{Height} - FixedHeight();
  int Result = RowCount - 1;
  int64_t H = 0;
  for (int R = RowCount - 1; R >= FixedRows; --R) {
    H += int64_t{RowHeight(R)} + HLine;
    if (H > Avail) break;
    Result = R;
  }
  return std::max(Result, FixedRows);
}

int TGridLayout::MaxLeftCol() const {
  const int64_t Avail = int64_t{Width} - FixedWidth();
  int Result = ColCount - 1;
  int64_t W = 0;
  for (int C = ColCount - 1; C >= FixedCols; --C) {
    W += int64_t{ColWidth(C)} + VLine;
    if (W > Avail) break;
    Result = C;
  }
  return std::max(Result, FixedCols);
}

int TGridLayout::LastFullCol() const {
  int64_t X = FixedWidth();
  int C = TopLeft.X;
  for (; C < ColCount; ++C) {
    X += ColWidth(C);
    if (X > Width) break;
    X += VLine;
  }
  return C - 1;
}

int TGridLayout::LastFullRow() const {
  int64_t Y = FixedHeight();
  int R = TopLeft.Y;
  if (DefaultHeights()) {
    const int64_t Step = int64_t{DefaultRowHeight} + HLine;
    const int64_t Room = Height - Y + HLine;  // the last row's line may fall outside
    const int64_t Fit = Step > 0 ? std::max<int64_t>(0, Room) / Step : int64_t{RowCount};
    return static_cast<int>(std::min<int64_t>(R + Fit, RowCount) - 1);
  }
  for (; R < RowCount; ++R) {
    Y += RowHeight(R);
    if (Y > Height) break;
    Y += HLine;
  }
  return R - 1;
}

int TGridLayout::VisibleCols(int From, int To, std::vector<TGridSpan>& Out) const {
  int64_t X = 0;
  auto Take = [&](int C) {
    const int W = ColWidth(C);
    if (X + W + VLine > From && X < To) Out.push_back({C, static_cast<int>(X), W});
    X += int64_t{W} + VLine;
  };
  for (int C = 0; C < FixedCols && X < Width; ++C) Take(C);
  for (int C = TopLeft.X; C < ColCount && X < Width; ++C) Take(C);
  return static_cast<int>(std::min<int64_t>(X, Width));
}

int TGridLayout::VisibleRows(int From, int To, std::vector<TGridSpan>& Out) const {
  int64_t Y = 0;
  auto Take = [&](int R) {
    const int H = RowHeight(R);
    if (Y + H + HLine > From && Y < To) Out.push_back({R, static_cast<int>(Y), H});
    Y += int64_t{H} + HLine;
  };
  for (int R = 0; R < FixedRows && Y < Height; ++R) Take(R);
  int R = TopLeft.Y;
  const int64_t Step = int64_t{DefaultRowHeight} + HLine;
  if (DefaultHeights() && Y < From && Step > 0) {
    // Default heights: straight to the first row inside the band, or past the last row
    // when the band lies below them all.
    const int64_t Skip = std::min<int64_t>((From - Y) / Step, std::max(0, RowCount - R));
    R += static_cast<int>(Skip);
    Y += Skip * Step;
  }
  for (; R < RowCount && Y < Height; ++R) {
    if (Y >= To) {
      // Past the band: the rest only tells where the last row ends.
      if (DefaultHeights()) {
        Y = std::min<int64_t>(Y + int64_t{RowCount - R} * Step, Height);
        break;
      }
      Y += int64_t{RowHeight(R)} + HLine;
      continue;
    }
    Take(R);
  }
  return static_cast<int>(std::min<int64_t>(Y, Height));
}

TGridCoord TGridLayout::MouseCoord(int X, int Y) const {
  const TGridCoord None{-1, -1};
  if (X < 0 || Y < 0 || X >= Width || Y >= Height) return None;
  int Col = -1, Row = -1;
  {
    int64_t At = 0;
    for (int C = 0; C < FixedCols && Col < 0; ++C) {
      At += int64_t{ColWidth(C)} + VLine;
      if (X < At) Col = C;
    }
    for (int C = TopLeft.X; C < ColCount && Col < 0 && At <= X; ++C) {
      At += int64_t{ColWidth(C)} + VLine;
      if (X < At) Col = C;
    }
  }
  {
    int64_t At = 0;
    for (int R = 0; R < FixedRows && Row < 0; ++R) {
      At += int64_t{RowHeight(R)} + HLine;
      if (Y < At) Row = R;
    }
    if (Row < 0 && DefaultHeights()) {
      const int64_t Step = int64_t{DefaultRowHeight} + HLine;
      if (Step > 0 && At <= Y) {
        const int64_t R = TopLeft.Y + (Y - At) / Step;
        if (R < RowCount) Row = static_cast<int>(R);
      }
    } else {
      for (int R = TopLeft.Y; R < RowCount && Row < 0 && At <= Y; ++R) {
        At += int64_t{RowHeight(R)} + HLine;
        if (Y < At) Row = R;
      }
    }
  }
  if (Col < 0 || Row < 0) return None;
  return {Col, Row};
}

TRect TGridLayout::CellRect(int ACol, int ARow) const {
  const int X = ColX(ACol);
  const int Y = RowY(ARow);
  if (X == INT_MIN || Y == INT_MIN) return Rect(0, 0, 0, 0);
  return Rect(X, Y, Saturate(int64_t{X} + ColWidth(ACol)), Saturate(int64_t{Y} + RowHeight(ARow)));
}

namespace {

// Picks the sizing line for a press at P among the lines (in order, as the columns or rows
// lie) that are within Slop of it. Lines lie apart by the size of the column between
// them, so several are near only around narrow or zero-width columns: there the press
// takes the last line at or before P, so that a press on the line of a zero-width column,
// or just past it, sizes that column rather than its neighbour, as spreadsheets do; a
// press before every near line takes the first.
class TSizingPick {
public:
  TSizingPick(int AP, int ASlop) : P(AP), Slop(ASlop) {}
  void Line(int Index, int64_t At) {
    if (At < P - Slop || At > P + Slop) return;
    if (First < 0) First = Index;
    if (At <= P) AtOrBefore = Index;
  }
  int Result() const { return AtOrBefore >= 0 ? AtOrBefore : First; }

private:
  int64_t P, Slop;
  int First = -1, AtOrBefore = -1;
};

}  // namespace

int TGridLayout::SizingCol(int X, int Slop) const {
  TSizingPick Pick(X, Slop);
  int64_t At = 0;
  for (int C = 0; C < FixedCols; ++C) {
    Pick.Line(C, At + ColWidth(C));
    At += int64_t{ColWidth(C)} + VLine;
  }
  for (int C = TopLeft.X; C < ColCount && At < Width && At <= int64_t{X} + Slop; ++C) {
    Pick.Line(C, At + ColWidth(C));
    At += int64_t{ColWidth(C)} + VLine;
  }
  return Pick.Result();
}

int TGridLayout::SizingRow(int Y, int Slop) const {
  TSizingPick Pick(Y, Slop);
  int64_t At = 0;
  for (int R = 0; R < FixedRows; ++R) {
    Pick.Line(R, At + RowHeight(R));
    At += int64_t{RowHeight(R)} + HLine;
  }
  int R = TopLeft.Y;
  if (DefaultHeights() && At < int64_t{Y} - Slop) {
    // Default heights: jump to the rows near Y.
    const int64_t Step = int64_t{DefaultRowHeight} + HLine;
    if (Step > 0) {
      const int64_t Skip = std::clamp<int64_t>((Y - Slop - At) / Step - 1, 0, RowCount);
      R = static_cast<int>(std::min<int64_t>(R + Skip, RowCount));
      At += Skip * Step;
    }
  }
  for (; R < RowCount && At < Height && At <= int64_t{Y} + Slop; ++R) {
    Pick.Line(R, At + RowHeight(R));
    At += int64_t{RowHeight(R)} + HLine;
  }
  return Pick.Result();
}

TGridCoord TGridLayout::TopLeftShowing(int ACol, int ARow) const {
  const int64_t AvailH = int64_t{Height} - FixedHeight();
  const int64_t AvailW = int64_t{Width} - FixedWidth();
  TGridCoord TL = TopLeft;
  if (ARow >= FixedRows && AvailH > 0) {
    if (ARow < TL.Y) {
      TL.Y = ARow;
    } else if (ARow > LastFullRow()) {
      // The row becomes the last wholly visible one.
      int64_t H = RowHeight(ARow);
      int Top = ARow;
      while (Top > FixedRows) {
        const int64_t Next = H + HLine + RowHeight(Top - 1);
        if (Next > AvailH) break;
        H = Next;
        --Top;
      }
      TL.Y = Top;
    }
  }
  if (ACol >= FixedCols && AvailW > 0) {
    if (ACol < TL.X) {
      TL.X = ACol;
    } else if (ACol > LastFullCol()) {
      int64_t W = ColWidth(ACol);
      int Left = ACol;
      while (Left > FixedCols) {
        const int64_t Next = W + VLine + ColWidth(Left - 1);
        if (Next > AvailW) break;
        W = Next;
        --Left;
      }
      TL.X = Left;
    }
  }
  return TL;
}

TGridCoord TGridLayout::ClampTopLeft(TGridCoord TL) const {
  return {std::clamp(TL.X, FixedCols, MaxLeftCol()), std::clamp(TL.Y, FixedRows, MaxTopRow())};
}

}  // namespace vcl
