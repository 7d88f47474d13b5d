// Sector grids: the grid points strictly between the two fixed points
// (NoMovePoints) given last, which share a grid line, are placed at equal
// angle steps on a circular arc through the two.
#pragma once

namespace telvo {

// The warnings of SectorGrid; the text is in the status text.
enum SectorWarning {
  SectorTooFewFixedPoints = 1,  // "At least two NoMovePoints has to be given"
  SectorNotOnOneLine = 2,       // "The two last NoMovePoints has to be on the same line"
  SectorTooManyFixedPoints = 3, // "Error: Too many NoMovePoints, at most 19999"
  SectorOutsideGrid = 4,        // "Error: NoMovePoint outside the grid"
};

// `radiusText` is read with "%lf" (unreadable: 0); its sign chooses the side
// of the arc (positive: bulging to the right of the direction from the
// point of lower running index), its size the radius, raised to half the
// chord (a half circle).  With `fixedPoints` 1 the placed points are
// appended to the fixed points.  `radiusUsed` gets the radius the arc was
// drawn with, or the size read when a warning stopped the work.  Returns 0,
// or a warning with nothing changed.
int SectorGrid(const char* radiusText, int fixedPoints, double& radiusUsed);

}  // namespace telvo
