// The second half of the column-level surface method ("F 36" 50): every
// "F 105" outer iterations the level changes accumulated per column in
// `Bwaterlevel` become changes of the grid's corner levels, and the grid is
// rebuilt on the new surface.
#pragma once

namespace telvo {

// The weight of cell c for grid point (i, j) in the "F 227" 2 mean: from
// 0 for a point straight downstream of the cell centre to 1 for one
// straight upstream in subcritical flow (Fr < 0.5), the other way round in
// supercritical flow (Fr > 1.5), blended linearly between; a cell at rest
// gives 0.5.  Fr is `Bfroude` of c's column.
double UpstreamWeight(int c, int i, int j);

// Every grid point of the blocks with GridLevel 0 moves by the mean change
// of the columns around it: "F 227" below 2 the plain mean, 2 the mean
// weighted by `UpstreamWeight` (a point whose weights are all 0 stays), 3
// and above nothing.  `Bwaterlevel` is then cleared, so that no change is
// applied twice.  Smoothing by "F 154", the rebuild (not during a transient
// sediment computation unless "F 166" is 1) and `GridChanged` = 1 follow.
// A failed rebuild sets `ErrorFlag` 1; the caller returns.
void SurfaceFromColumnLevels();

}  // namespace telvo
