// The levels at the edges of the discharge groups' boundary faces after the
// column pass of the structured-grid surface update: the friction-slope
// extrapolation from inside (every group), the `timei` levels (the first
// outflow group, every inflow group) and the least depth at the first
// outflow group.
#pragma once

namespace telvo {

// Every group's faces whose cell is a top cell: each edge point takes the
// level inside less the friction drop of one cell (outflow), or a weighted
// level of up to four points inside raised by it (inflow); only points of
// the column's own block are read, their weights renormalised.
void TfsFrictionEdgeLevels();

// With `timei` rows: the first outflow group's edge points take the first
// level series, every inflow group's the second, at the faces whose cell is
// a bottom cell.  A level of 0 or less leaves its edges alone.
void TfsTimeiLevels();

// The first outflow group's edge points at the faces whose cell is a bottom
// cell: at least the least depth above their bed, where they are not dry.
void TfsOutflowMinDepth();

}  // namespace telvo
