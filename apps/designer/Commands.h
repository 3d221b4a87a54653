#pragma once
// The geometry of the designer's editing commands, as plain functions on bounds: align and
// same-size over a selection, the snap grid, and the arrow keys' moves and resizes. The
// surface applies what they return to the selected controls.
//
// A selection's bounds come primary first: align and same-size take the primary
// control's bounds as the measure and leave it where it is.

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace orvik_designer {

enum TAlignCommand : uint8_t {
  acLefts,        // left edges on the primary's left edge
  acRights,       // right edges on its right edge
  acTops,         // top edges on its top edge
  acBottoms,      // bottom edges on its bottom edge
  acHorzCentres,  // centres on the vertical line through its centre
  acVertCentres,  // centres on the horizontal line through its centre
};
enum TSizeCommand : uint8_t { szWidths, szHeights, szBoth };

// Moves Bounds[1..] as Command says, keeping each one's size; an empty list or a list of
// one changes nothing.
void AlignBounds(std::vector<vcl::TRect>& Bounds, TAlignCommand Command);
// Gives Bounds[1..] the primary's width, height or both, keeping their top left corners.
void SameSizeBounds(std::vector<vcl::TRect>& Bounds, TSizeCommand Command);

// The snap grid: a point every Size pixels of a container's client area, from its origin.
// Sizes below 2 mean no grid (values stay as they are).
constexpr int MinGridSize = 2, MaxGridSize = 64, DefaultGridSize = 8;
// The grid line nearest Value (halves go up).
int SnapToGrid(int Value, int Size);
// The next grid line beyond Value in Direction (+1 or -1): from 13 on a grid of 8, 16
// forward and 8 back; from 16, 24 forward and 8 back.
int StepToGrid(int Value, int Direction, int Size);

// What an arrow key does to B: DX, DY is the arrow (-1, 0 or 1 each). Without Resize the
// control moves by one pixel, or with Grid (the grid's size, Ctrl held) to the next grid
// line on the edge that leads (its left or top edge). With Resize (Shift held) the right
// or bottom edge moves in the same way, and the control stays at least one pixel wide and
// high.
vcl::TRect ArrowBounds(vcl::TRect B, int DX, int DY, bool Resize, int Grid);

}  // namespace orvik_designer
