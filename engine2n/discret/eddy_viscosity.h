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

// The diffusivities the momentum equations use, from the fields as they
// stand: what a call with `Equation` 1 over the whole cell list (its bed
// term over the whole list too) would give, started from the shared arrays
// as they are (the previous value that "F 235" 24 averages with, and what no
// step writes: `Cgammaz` of "F 24" 14 to 20, everything under "F 121").
// Before the first iteration that is what the first momentum step will use;
// after one, whatever equation the shared arrays were left for (epsilon's
// 1/1.3, the scalars' density damping), the next momentum step's.  Every
// output file and every view shows these under the names of the eddy
// viscosity and the vertical diffusivity.
struct MomentumDiffusivities {
  double horizontal = 0.0;  // the eddy viscosity, `Cgamma`'s place
  double vertical = 0.0;    // the vertical diffusivity, `Cgammaz`'s place
};

// One cell: the same kernel over that cell alone, into locals.  It writes
// nothing shared and allocates nothing (the monitor rows, the desktop's views
// while the engine computes); bit for bit the whole field's value of the
// cell.  {0, 0} for a number that is no cell of the list or fields not made.
MomentumDiffusivities MomentumDiffusivitiesAt(int c);

// The whole field for the writers, in arrays of their own made with the
// others (`CgammaWritten`, `CgammazWritten`); the shared arrays and all the
// computation reads stay as they were.  With "F 121" the shared arrays
// themselves.  Outside a WrittenEddyViscosityScope each call computes
// afresh.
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
