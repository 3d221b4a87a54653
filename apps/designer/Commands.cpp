/*
 * Works out new bounds for the designer's align, size, snap and arrow-key commands on plain
 * rectangles and integers, keeping no state between calls. The list functions measure against the
 * first rectangle and rewrite the rest in place. The grid functions map one coordinate to a line
 * through FloorDiv, because C++ division truncates towards zero and would break the even spacing
 * left of the origin.
 */
#include "apps/designer/Commands.h"

#include <algorithm>

using namespace vcl;

namespace orvik_designer {

namespace {

// Floor division, also for negative values (a control may lie left of its parent).
int FloorDiv(int A, int B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }

TRect MovedTo(const TRect& B, int Left, int Top) {
  return Bounds(Left, Top, B.Width(), B.Height());
}

}  // namespace

void AlignBounds(std::vector<TRect>& List, TAlignCommand Command) {
  if (List.size() < 2) return;
  const TRect P = List.front();
  for (size_t I = 1; I < List.size(); ++I) {
    TRect& B = List[I];
    switch (Command) {
      case acLefts: B = MovedTo(B, P.Left, B.Top); break;
      case acRights: B = MovedTo(B, P.Right - B.Width(), B.Top); break;
      case acTops: B = MovedTo(B, B.Left, P.Top); break;
      case acBottoms: B = MovedTo(B, B.Left, P.Bottom - B.Height()); break;
      // A control wider than the primary gets a negative offset: 30 wide against 20 at Left 100
      // lands at 95.
      case acHorzCentres: B = MovedTo(B, P.Left + (P.Width() - B.Width()) / 2, B.Top); break;
      case acVertCentres: B = MovedTo(B, B.Left, P.Top + (P.Height() - B.Height()) / 2); break;
    }
  }
}

void SameSizeBounds(std::vector<TRect>& List, TSizeCommand Command) {
  if (List.size() < 2) return;
  const TRect P = List.front();
  for (size_t I = 1; I < List.size(); ++I) {
    TRect& B = List[I];
    const int W = Command == szHeights ? B.Width() : P.Width();
    const int H = Command == szWidths ? B.Height() : P.Height();
    B = Bounds(B.Left, B.Top, W, H);
  }
}

int SnapToGrid(int Value, int Size) {
  if (Size < MinGridSize) return Value;
  // On a grid of 8, 11 gives 15 / 8 = 1 and so 8, while -5 gives -1, floored to -1, and so -8.
  return FloorDiv(Value + Size / 2, Size) * Size;
}

int StepToGrid(int Value, int Direction, int Size) {
  if (Size < MinGridSize) return Value + Direction;
  if (Direction > 0) return (FloorDiv(Value, Size) + 1) * Size;
  if (Direction < 0) return (FloorDiv(Value + Size - 1, Size) - 1) * Size;
  return Value;
}

TRect ArrowBounds(TRect B, int DX, int DY, bool Resize, int Grid) {
  auto Step = [Grid](int Value, int Direction) {
    if (Direction == 0) return Value;
    return Grid >= MinGridSize ? StepToGrid(Value, Direction, Grid) : Value + Direction;
  };
  if (!Resize) return MovedTo(B, Step(B.Left, DX), Step(B.Top, DY));
  // The left edge stays put and limits the step: with Left 10, Right 12 and a grid of 8, stepping
  // back gives 8, so Right becomes 11.
  B.Right = std::max(B.Left + 1, Step(B.Right, DX));
  B.Bottom = std::max(B.Top + 1, Step(B.Bottom, DY));
  return B;
}

}  // namespace orvik_designer
