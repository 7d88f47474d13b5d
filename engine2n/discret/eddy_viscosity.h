// Eddy viscosity `Cgamma` and vertical diffusivity `Cgammaz` of every cell,
// by the turbulence model ("F 24") and the settings around it.
#pragma once

#include "model/array.h"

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

// The eddy viscosity and the vertical diffusivity that the output files write
// under those names: the momentum equations' values, what a call with
// `Equation` 1 over the whole cell list gives for the fields as they stand.
// The shared arrays hold, after a flow iteration, the epsilon equation's
// value (1/1.3 of it with "F 24" 0, 2 and 8 to 13): then the writers' arrays
// are filled (`CgammaWritten`, `CgammazWritten`), and the shared arrays and
// everything the computation reads stay as they were.  Otherwise, and with a
// frozen eddy viscosity ("F 121"), they are the shared arrays themselves.
// Outside a WrittenEddyViscosityScope each call computes afresh.
const Array1<double>& WrittenEddyViscosity();
const Array1<double>& WrittenVerticalDiffusivity();

// Held by a writer over one write: the first call above computes, the
// others in the scope (nested scopes too) reuse it, cell by cell.
class WrittenEddyViscosityScope {
 public:
  WrittenEddyViscosityScope();
  ~WrittenEddyViscosityScope();
  WrittenEddyViscosityScope(const WrittenEddyViscosityScope&) = delete;
  WrittenEddyViscosityScope& operator=(const WrittenEddyViscosityScope&) = delete;
};

}  // namespace telvo
