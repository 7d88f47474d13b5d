// The water-level update of "F 116" 1 to 9, in place of the whole of
// `surface`.
#pragma once

#include "surface/rebuild_after_level_change.h"

namespace telvo {

// The reference level (the top of the reference column, or the `timei`
// series at `stime`); with "F 36" 4 a level-correction equation that couples
// no column: the reference column and the reference group's columns take
// the difference to the reference level, every other column 0, and the
// corner points of every block move by the relaxed mean of their columns'
// corrections ("F 116" 3 halves it by doubling the diagonal); then the edge
// copy of "F 187" 1, the smoothing of "F 154", and the rebuild (not during a
// transient sediment computation).  A reference column without a cell is
// reported ("Error 1 in Surface update, reference cell %d %d is dry") and
// not held; without `timei` rows there is then no reference level and no
// equation.  `GridChanged` = 1 always.
void surface2DLL();

// Its grid update: in a water-flow computation only, every cell's fields
// kept, 1/ap 0 on the new cells, the multigrid levels of "F 168", the debug
// results of "P 15".
extern const LevelChangeRebuild Surface2DLLRebuild;

}  // namespace telvo
