#pragma once
// Points, rectangles and the small integer arithmetic that goes with them.

#include <cstdint>

namespace vcl {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  constexpr bool operator==(const TPoint&) const = default;
};

// A rectangle by its edges. Right and Bottom lie just outside the rectangle for the
// platform's own drawing (a 10 x 10 cell at the origin is (0, 0, 10, 10)).
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  constexpr bool operator==(const TRect&) const = default;
};

// A cell of a grid: column X, row Y. The same thing as a point, so the same type.
using TGridCoord = TPoint;

// A range of cells, Left/Top to Right/Bottom inclusive. It has a TRect's four edges, but
// its Right and Bottom lie inside the range, so it is not a TRect: a TRect's Width() and
// Height() would be one short here.
struct TGridRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr TGridCoord TopLeft() const { return {Left, Top}; }
  constexpr TGridCoord BottomRight() const { return {Right, Bottom}; }
  constexpr bool operator==(const TGridRect&) const = default;
};

constexpr TPoint Point(int32_t X, int32_t Y) { return {X, Y}; }
constexpr TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return {Left, Top, Right, Bottom};
}
constexpr TRect Bounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  return {Left, Top, Left + Width, Top + Height};
}

// An edge moved by a distance, kept inside the 32-bit range: a far move ends at the range's
// end instead of wrapping round.
constexpr int32_t MovedEdge(int32_t Edge, int64_t By) {
  const int64_t V = int64_t{Edge} + By;
  return V > INT32_MAX ? INT32_MAX : V < INT32_MIN ? INT32_MIN : static_cast<int32_t>(V);
}

// Left -= dx, Right += dx, Top -= dy, Bottom += dy; negative distances shrink the rectangle
// (a shrink past its middle leaves Right < Left). Edges stop at the ends of the 32-bit
// range.
constexpr void InflateRect(TRect& R, int32_t dx, int32_t dy) {
  R.Left = MovedEdge(R.Left, -int64_t{dx});
  R.Right = MovedEdge(R.Right, dx);
  R.Top = MovedEdge(R.Top, -int64_t{dy});
  R.Bottom = MovedEdge(R.Bottom, dy);
}
constexpr void OffsetRect(TRect& R, int32_t dx, int32_t dy) {
  R.Left += dx;
  R.Right += dx;
  R.Top += dy;
  R.Bottom += dy;
}
constexpr bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }
constexpr bool PtInRect(const TRect& R, TPoint P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}
// The common part of two rectangles; returns false (and an empty rectangle) when none.
bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B);

// Number * Numerator / Denominator with a 64-bit intermediate, rounded half away from
// zero; -1 when Denominator is 0.
int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator);

}  // namespace vcl
