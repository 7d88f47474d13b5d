// The ContourProfile (view type 7): a vertical section along the grid line
// through `ProfileCell` (along I or J by `ProfileDirection`) with its
// outline (bed, surface, the walls at its ends), the contour lines of the
// view letter on the section (section_tracer.h), a caption with the least
// and the greatest value of the section's cells and the grid line it lies
// on ("along I at j = 3"), and the contour legend in
// its column at the right.  The section starts filling the window at scales
// of its own, above the band of its caption (section_geometry.h).
//
// Each section point takes the mean of the values (cell_value.h) of the
// cells that meet there.  The plot writes back `ProfileCell` (the start end
// of its own column), `ProfileDirection` (non-zero as 1), ContourGrid,
// ContourMarks and the contour values; it stores no drawing area.  An empty
// list or a `ProfileCell` that is no cell draws nothing; the section ends at
// the last column that fits the working tables (498 columns, 499 cells) and
// the allocation of ContourGrid and ContourMarks.
#pragma once

#include "gui/draw/painter.h"

namespace telvo {

void DrawContourProfile(Painter& painter);

// Whether the ContourProfile draws letter `letter` at all: not the column
// letters, whose value is the column's and not the cell's (IsColumnLetter:
// the bed letters, Roughness, Roughness/Depth, Bed shear stress, the
// Froude and Reynolds numbers, the depth-averaged velocity, the secondary
// current angle, the vertical number of cells), the grid-point letters, the
// vectors, the grid, the cell numbers or the debug classes.
bool ContourProfileDrawsLetter(char letter);

}  // namespace telvo
