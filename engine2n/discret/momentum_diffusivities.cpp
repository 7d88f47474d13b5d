// The diffusivities of the momentum equations from the fields as they stand
// (MomentumDiffusivitiesAt, WrittenEddyViscosity): the kernel of
// discret/eddy_viscosity_kernel.h run into one cell's locals or into the
// writers' arrays, without changing what the computation reads.
#include "discret/momentum_diffusivities.h"

#include <algorithm>

#include "discret/eddy_viscosity_kernel.h"
#include "discret/face_quantities.h"
#include "discret/power_law_coefficients.h"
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

// What the momentum equations' faces take of a cell, by the assembly's own
// rule: a face's own value where it has one, else the cell's eddy viscosity
// on horizontal-type faces and its vertical diffusivity (the eddy viscosity
// in the multi-level branch) on vertical-type faces.
struct FacesRule {
  FaceDiffusivitySource horizontal, vertical;
  bool identity() const { return !horizontal.fixed && !vertical.fixed && vertical.vertical; }
  static double Take(const FaceDiffusivitySource& s, const MomentumDiffusivities& d) {
    return s.fixed ? s.value : s.vertical ? d.vertical : d.horizontal;
  }
  MomentumDiffusivities of(const MomentumDiffusivities& d) const { return {Take(horizontal, d), Take(vertical, d)}; }
};

FacesRule MomentumFacesRule() {
  const FaceSettings st = ReadFaceSettings();
  const bool lateralOnly = MomentumMultiLevelBranch();
  return {DiffusivitySource(st, false, lateralOnly), DiffusivitySource(st, true, lateralOnly)};
}

int WriterScopes = 0;
bool WriterFilled = false;  // the writers' arrays hold this scope's values

bool WriterArraysFit() {
  const idx_t need = (idx_t)NoCells + 1;
  return FieldsFit(1) && CgammaWritten.size() >= need && CgammazWritten.size() >= need;
}

void FillWriterArrays(const FacesRule& rule) {
  const idx_t n = (idx_t)NoCells + 1;
  std::copy(Cgamma.data(), Cgamma.data() + n, CgammaWritten.data());
  std::copy(Cgammaz.data(), Cgammaz.data() + n, CgammazWritten.data());
  eddy::FieldTarget t{CgammaWritten, CgammazWritten, 1, 1, NoCells};
  eddy::Chunk(t, 1, NoCells, 1, NoCells);
  eddy::Finish(t, 1, NoCells);
  if (rule.identity()) return;
  for (idx_t c = 1; c < n; ++c) {
    const MomentumDiffusivities d = rule.of({CgammaWritten[c], CgammazWritten[c]});
    CgammaWritten[c] = d.horizontal;
    CgammazWritten[c] = d.vertical;
  }
}

// A frozen eddy viscosity ("F 121") is what the momentum equations use, as
// their faces take it.
bool UseWriterArrays() {
  if (!WriterArraysFit()) return false;
  const FacesRule rule = MomentumFacesRule();
  if (FreezeEddyVisc >= 1 && rule.identity()) return false;
  if (WriterScopes > 0 && WriterFilled) return true;
  FillWriterArrays(rule);
  WriterFilled = WriterScopes > 0;
  return true;
}

}  // namespace

MomentumDiffusivities MomentumDiffusivitiesAt(int c) {
  if (!FieldsFit(c)) return {};
  eddy::CellTarget t{Cgamma[c], Cgammaz[c], 1};
  eddy::Chunk(t, c, c, 1, NoCells);
  if (FreezeEddyVisc < 1 && eddy::BedTermActs()) eddy::BedTerm(t, c);
  return MomentumFacesRule().of({t.G, t.Gz});
}

WrittenEddyViscosityScope::WrittenEddyViscosityScope() { ++WriterScopes; }

WrittenEddyViscosityScope::~WrittenEddyViscosityScope() {
  if (--WriterScopes == 0) WriterFilled = false;
}

const Array1<double>& WrittenEddyViscosity() { return UseWriterArrays() ? CgammaWritten : Cgamma; }

const Array1<double>& WrittenVerticalDiffusivity() { return UseWriterArrays() ? CgammazWritten : Cgammaz; }

}  // namespace telvo
