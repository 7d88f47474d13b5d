// One assembly serves five variables: the face coefficients are built once
// for U, and k and epsilon diffuse with them.
#include <algorithm>

#include "discret/eddy_viscosity.h"
#include "discret/k_epsilon_sources_fast.h"
#include "discret/power_law_coefficients.h"
#include "flow/equation_assembly.h"
#include "flow/fast_discharge_terms.h"
#include "flow/fast_pressure_gradient.h"
#include "flow/fast_residuals.h"
#include "flow/fast_wall_laws.h"
#include "flow/iteration_schedule.h"
#include "flow/water_solve_fast_steps.h"
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

Array1<double>* const Fields[5] = {&Cvelx, &Cvely, &Cvelz, &Ckinen, &Cepsilon};
Array1<double>* const OldFields[5] = {&Cvelx_old, &Cvely_old, &Cvelz_old, &Ckinen_old, &Cepsilon_old};

// The working copies of the whole cell list, the rows of the range
// cleared.
void LoadSystem() {
  for (int v = 0; v < 5; ++v) {
    const Array1<double>& f = *Fields[v];
    for (int c = 1; c <= NoCells; ++c) FastVars[v][c] = f[c];
    for (int c = CellFirst; c <= CellLast; ++c) FastVars2[v][c] = CsourceSize[v][c] = 0.0;
  }
}

// The sources of the coupled system.
void Sources() {
  KEpsilonSourcesFast();
  if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7)) FastWallLaws();
  FastPressureGradient();
  FastDischargeTerms();
}

// The previous time step's values.
void TimeTerm() {
  for (int c = CellFirst; c <= CellLast; ++c) {
    const double m = 1000 * Volume[c] / TimeStep;
    for (int v = 0; v < 5; ++v) {
      FastVars2[v][c] += m;
      CsourceSize[v][c] += m * (*OldFields[v])[c];
    }
  }
}

// The neighbour sum, one relaxation factor for the three
// velocities, and the reciprocals that the solver and the residuals take.
void CentreCoefficients() {
  const bool secondOrder = SOUFlag[1] != 0 && !Caee.empty();
  const double alpha[5] = {RelaxU, RelaxU, RelaxU, RelaxK, RelaxEps};
  for (int c = CellFirst; c <= CellLast; ++c) {
    const double s = NeighbourCoefficientSum(c, secondOrder);
    for (int v = 0; v < 5; ++v) {
      const double a = (FastVars2[v][c] + s) / alpha[v];
      CsourceSize[v][c] += (1 - alpha[v]) * a * (*Fields[v])[c];
      FastVars2[v][c] = 1.0 / a;
    }
    CinvAp[c] = FastVars2[0][c];
  }
}

// The solved unknowns back into their fields.
void StoreSystem() {
  for (int v = 0; v < 5; ++v) {
    Array1<double>& f = *Fields[v];
    for (int c = 1; c <= NoCells; ++c) f[c] = FastVars[v][c];
  }
  for (int c = CellFirst; c <= CellLast; ++c) {
    Ckinen[c] = std::max(Ckinen[c], MinK);
    Cepsilon[c] = std::max(Cepsilon[c], 1e-16);
  }
}

}  // namespace

void FastCoupledStep() {
  Equation = 1;
  EddyViscosity(CellFirst, CellLast);
  PowerLawCoefficientsActive(SurfStart, SurfEnd);
  LoadSystem();
  Sources();
  if (TransientRun()) TimeTerm();
  CentreCoefficients();
  // The residuals measure the values before the solve.
  FastResiduals();
  FastCoupledCall = 1;
  solver();
  FastCoupledCall = 0;
  StoreSystem();
}

}  // namespace telvo
