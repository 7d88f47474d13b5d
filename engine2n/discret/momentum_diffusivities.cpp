// The diffusivities of the momentum equations from the fields as they stand
// (MomentumDiffusivitiesAt, WrittenEddyViscosity): the kernel of
// discret/eddy_viscosity_kernel.h run into one cell's locals or into the
// writers' arrays, without changing what the computation reads.
#include "discret/momentum_diffusivities.h"

#include <algorithm>

#include "discret/eddy_viscosity_kernel.h"
#include "model/model.h"

namespace telvo {

namespace {

// The momentum equations' call is one over the whole cell list with
// `Equation` 1 and the bed term over the whole list, from the shared arrays
// as they stand (the previous value that "F 235" 24 averages with, and what
// no step of the call writes).  Over the whole list the finishing step
// writes outside no range: a cell's values are its chunk's and its bed
// term's alone.
bool FieldsFit(int c) {
  const idx_t need = (idx_t)NoCells + 1;
  return c >= 1 && c <= NoCells && Cgamma.size() >= need && Cgammaz.size() >= need && Ckinen.size() >= need &&
         Cepsilon.size() >= need && Ccellt.size() >= need && Ccellb.size() >= need;
}

int WriterScopes = 0;
bool WriterFilled = false;  // the writers' arrays hold this scope's values

bool WriterArraysFit() {
  const idx_t need = (idx_t)NoCells + 1;
  return FieldsFit(1) && CgammaWritten.size() >= need && CgammazWritten.size() >= need;
}

void FillWriterArrays() {
  const idx_t n = (idx_t)NoCells + 1;
  std::copy(Cgamma.data(), Cgamma.data() + n, CgammaWritten.data());
  std::copy(Cgammaz.data(), Cgammaz.data() + n, CgammazWritten.data());
  eddy::FieldTarget t{CgammaWritten, CgammazWritten, 1, 1, NoCells};
  eddy::Chunk(t, 1, NoCells, 1, NoCells);
  eddy::Finish(t, 1, NoCells);
}

// A frozen eddy viscosity ("F 121") is what the momentum equations use.
bool UseWriterArrays() {
  if (FreezeEddyVisc >= 1 || !WriterArraysFit()) return false;
  if (WriterScopes > 0 && WriterFilled) return true;
  FillWriterArrays();
  WriterFilled = WriterScopes > 0;
  return true;
}

}  // namespace

MomentumDiffusivities MomentumDiffusivitiesAt(int c) {
  if (!FieldsFit(c)) return {};
  eddy::CellTarget t{Cgamma[c], Cgammaz[c], 1};
  eddy::Chunk(t, c, c, 1, NoCells);
  if (FreezeEddyVisc < 1 && eddy::BedTermActs()) eddy::BedTerm(t, c);
  return {t.G, t.Gz};
}

WrittenEddyViscosityScope::WrittenEddyViscosityScope() { ++WriterScopes; }

WrittenEddyViscosityScope::~WrittenEddyViscosityScope() {
  if (--WriterScopes == 0) WriterFilled = false;
}

const Array1<double>& WrittenEddyViscosity() { return UseWriterArrays() ? CgammaWritten : Cgamma; }

const Array1<double>& WrittenVerticalDiffusivity() { return UseWriterArrays() ? CgammazWritten : Cgammaz; }

}  // namespace telvo
