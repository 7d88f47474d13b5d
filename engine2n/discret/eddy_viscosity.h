// Eddy viscosity `Cgamma` and vertical diffusivity `Cgammaz` of every cell,
// by the turbulence model ("F 24") and the settings around it.
#pragma once

namespace telvo {

// One call over the cells first..last (inclusive): the chunk kernel over
// the range, then the finishing step.  With first above last no cell of the
// range changes; the block constant and the bed term still act.
void EddyViscosity(int first, int last);

// The cells first..last of a chunk of the range rangeFirst..rangeLast, each
// computing only its own values from its own column.  "The first top cell",
// "a top cell of the range" and "a bottom cell of the range" refer to the
// whole range.  Chunks of one range may run at once on different threads.
void EddyViscosityChunk(int first, int last, int rangeFirst, int rangeLast);

// Once per range, after all its chunks: the writes outside the range (block
// cells, the cells below the range of a wind-form-B column, the cells above
// it of a shallow-column form), then the bed-shear term of the bottom cells
// of CellFirst..CellLast.
void EddyViscosityFinish(int rangeFirst, int rangeLast);

}  // namespace telvo
