// The blocks built after the grid's own: the depth-averaged block of "F 68"
// 1 and 3 (one cell per water column) and the grid levels of "F 152" (one
// cell per column, then per 2 x 2 group).  The grid as built (the saved
// counts) leaves them out, and so do the text result file and `unstruc`;
// a read of such a file gives them their values from the grid's cells.
#pragma once

namespace telvo {

// True when the cells after `NoCellsSaved` and the faces after
// `NoSurfacesGrid` are, in order and all of them, those of such blocks: the
// depth-averaged block alone (matching the grid's columns), or the level
// blocks 2 to "F 152" alone; and the blocks add no connection.
bool AppendedBlocksRebuildable();

// Where AppendedBlocksRebuildable(): every cell of those blocks gets the
// mean of U, V, W, k, epsilon and the pressure over the grid cells it stands
// for (the depth-averaged cell: over its column, weighted by the cells'
// volumes, as the multi-block driver relates the two; a level cell: the
// multi-level driver's restriction), and every face between two of its
// cells the sum of the mass fluxes of the finer faces between the cells
// they stand for; its faces towards no cell of the block (the bed, the
// surface, the outer sides), which no computation gives a flux, get 0.
void RebuildAppendedBlocks();

}  // namespace telvo
