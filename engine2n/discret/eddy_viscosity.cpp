// EddyViscosity: the diffusivities of every transported equation, the
// computation's own call of the kernel (discret/eddy_viscosity_kernel.h) on
// the shared arrays.
#include "discret/eddy_viscosity.h"

#include "discret/eddy_viscosity_kernel.h"
#include "model/model.h"

namespace telvo {

namespace {

// The computation's own call: the shared arrays, for the equation being
// assembled, the bed term over the current range.
eddy::FieldTarget Computation() { return eddy::FieldTarget{Cgamma, Cgammaz, Equation, CellFirst, CellLast}; }

}  // namespace

void EddyViscosityChunk(int first, int last, int F, int L) {
  eddy::FieldTarget t = Computation();
  eddy::Chunk(t, first, last, F, L);
}

void EddyViscosityFinish(int F, int L) {
  eddy::FieldTarget t = Computation();
  eddy::Finish(t, F, L);
}

void EddyViscosity(int first, int last) {
  EddyViscosityChunk(first, last, first, last);
  EddyViscosityFinish(first, last);
}

}  // namespace telvo
