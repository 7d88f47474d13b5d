// The diffusivities of the momentum equations as every output file and view
// shows them, from the fields as they stand.
#pragma once

#include "model/array.h"

namespace telvo {

// The diffusivities the momentum equations' faces take, from the fields as
// they stand: what a call with `Equation` 1 over the whole cell list (its bed
// term over the whole list too) would give, started from the shared arrays
// as they are (the previous value that "F 235" 24 averages with, and what no
// step writes: `Cgammaz` of "F 24" 14 to 20, everything under "F 121"),
// then taken as the assembly takes a cell's values (DiffusivitySource,
// discret/face_quantities.h): the "F 77" constants under model 6, "F 72" as
// the vertical diffusivity under "F 71" 3, the eddy viscosity as the
// vertical diffusivity where the momentum equations take the multi-level
// branch ("F 152").  Before the first iteration that is what the first
// momentum step will use; after one, whatever equation the shared arrays
// were left for (epsilon's 1/1.3, the scalars' density damping), the next
// momentum step's.  Every output file and every view shows these under the
// names of the eddy viscosity and the vertical diffusivity: a face takes the
// distance-weighted mean of its two cells' values (or the fixed value), and
// then its own bound and factors, which docs/files.md names.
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
// themselves where the faces take them as they are.  Outside a
// WrittenEddyViscosityScope each call computes afresh.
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
