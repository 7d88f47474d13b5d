/*
 * Solves one transport equation per constituent in each call, all on flow coefficients built once
 * beforehand with Equation at 8. Cells of nested blocks first take velocity, turbulence and
 * pressure from their nearest cells, so that the viscosity and the face fluxes are computed from
 * those values. Each row of Cwq is then solved in place through Cf, which stays on the last row
 * until PutBackEquationArrays restores the driver's arrays.
 */
#include "flow/constituent_step.h"

#include <algorithm>

#include "discret/eddy_viscosity.h"
#include "discret/power_law_coefficients.h"
#include "files/restart_files.h"
#include "flow/face_fluxes.h"
#include "flow/interface_fluxes.h"
#include "flow/iteration_schedule.h"
#include "model/model.h"
#include "solvers/solvers.h"
#include "wq/constituent_sources.h"
#include "wq/constituents_mb.h"

namespace telvo {

namespace {

// Cells of nested blocks carry the values of their nearest cells into the
// constituents' coefficients.
void TakeNearestValues() {
  if (NoNestEntries <= 0 || Cnearest.empty()) return;
  for (int c = 1; c <= NoCells; ++c) {
    const int n = Cnearest[c];
    if (n <= 0) continue;
    Cvelx[c] = Cvelx[n];
    Cvely[c] = Cvely[n];
    Cvelz[c] = Cvelz[n];
    Ckinen[c] = Ckinen[n];
    Cepsilon[c] = Cepsilon[n];
    Pres[c] = Pres[n];
    Cgamma[c] = Cgamma[n];
  }
}

}  // namespace

void ConstituentStep() {
  if (NoWq < 1 || Cwq.empty()) return;
  WholeGridRanges();
  TakeNearestValues();
  Equation = 8;
  EddyViscosity(1, NoCells);
  FaceFluxes(SurfStart, SurfEnd);
  PowerLawCoefficientsActive(SurfStart, SurfEnd);
  // Bounded by the rows Cwq really has: with NoWq 5 and 3 rows, Equation runs over 8, 9 and 10.
  const int rows = (int)std::min<idx_t>(NoWq, Cwq.dim(0));
  for (int i = 0; i < rows; ++i) {
    StartConstituentEquation(1, NoCells);
    Equation = 8 + i;
    if (NoNestEntries > 0) InterfaceFluxes();
    ConstituentSources();
    AddConstituentTimeTerm(i, 1, NoCells);
    Cf.alias_row(Cwq, i);
    solver();
    solver();
  }
}

void ConstituentsOfInnerIteration(WaterSolveCall& call) {
  ConstituentStep();
  PutBackEquationArrays(call);
  if (SedimentMode == 0 && NumberedConcFiles != 0 && call.k == InnerIterMax && MultipleOf(Iter, NumberedConcFiles))
    WriteCompres();
}

}  // namespace telvo
