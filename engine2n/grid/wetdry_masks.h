// Clean-up of the wet and dry masks of a block before its cells are
// numbered: FixWetDryMasks on the level counts per grid point (ColNoCells),
// RemoveIsolatedColumns on the cell counts per column (ColNoCellsUsed).  Where
// they wet a point or a face they lower the bed (GridZ level 1) for good.
#pragma once

namespace telvo {

// i0, i1, j0, j1: the block's IFirst, ILast, JFirst, JLast.  Points and
// columns outside the structured grid read as dry and are never written.
void FixWetDryMasks(int i0, int i1, int j0, int j1);
void RemoveIsolatedColumns(int i0, int i1, int j0, int j1);

}  // namespace telvo
