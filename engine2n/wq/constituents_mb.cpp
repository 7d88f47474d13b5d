/*
 * Solves the constituents one after another on coefficients that are computed once. Fluxes and
 * power-law coefficients are assembled under equation 8; each constituent then rebuilds its centre
 * coefficient and source, adds storage, interface and process terms, and is solved in its own row
 * of `Cwq`.
 */
#include "wq/constituents_mb.h"

#include <algorithm>

#include "discret/eddy_viscosity.h"
#include "discret/power_law_coefficients.h"
#include "flow/equation_assembly.h"
#include "flow/face_fluxes.h"
#include "flow/interface_fluxes.h"
#include "model/model.h"
#include "solvers/solvers.h"
#include "wq/constituent_sources.h"

namespace telvo {

void StartConstituentEquation(int first, int last) {
  for (int c = first; c <= last; ++c) {
    // Starting from zero matters: a fixing process leaves 1e30 here, which would otherwise pin the
    // same cell for the next constituent.
    Cap[c] = 0.0;
    Csource[c] = 0.0;
  }
  // The switch the shared coefficients were built with, for every
  // constituent, not the previous constituent's.
  AddNeighbourSums(first, last, SOUFlag[8] == 1);
}

void AddConstituentTimeTerm(int a, int first, int last) {
  if (!(TimeStep > 1e-8) || Cwq_old.empty() || a >= Cwq_old.dim(0)) return;
  Cf_old.alias_row(Cwq_old, a);
  for (int c = first; c <= last; ++c) {
    // With 2 m3 and a step of 10 s, w is 200; alone it would return the old value.
    const double w = Volume[c] * 1000.0 / TimeStep;
    Cap[c] += w;
    Csource[c] += w * Cwq_old[a][c];
  }
}

void ConstituentsMB() {
  Equation = 8;
  EddyViscosity(CellFirst, CellLast);
  FaceFluxes(SurfStart, SurfEnd);
  PowerLawCoefficientsActive(SurfStart, SurfEnd);
  if (NoWq < 1 || Cwq.empty()) return;
  const int rows = (int)std::min<idx_t>(NoWq, Cwq.dim(0));
  for (int a = 0; a < rows; ++a) {
    StartConstituentEquation(CellFirst, CellLast);
    Equation = 8 + a;
    AddConstituentTimeTerm(a, CellFirst, CellLast);
    if (NoNestEntries >= 1) InterfaceFluxes();
    ConstituentSources();
    Cf.alias_row(Cwq, a);
    solver();
    solver();
  }
}

}  // namespace telvo
