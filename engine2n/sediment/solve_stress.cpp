// SolveStress: the driver holds the loop, the pause and the report; each step
// is a call into its own file.
#include "sediment/solve_stress.h"

#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "model/pause.h"
#include "sediment/displacement_equation.h"
#include "sediment/displacement_fluxes.h"
#include "sediment/stress_coefficients.h"
#include "sediment/stress_fields.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

// A time step set after the allocation finds no previous-value arrays; the
// computation is then steady.
bool Transient() { return TimeStep > 1e-8 && !Cvelx_old.empty() && !Cvely_old.empty() && !Cvelz_old.empty(); }

void ClearDisplacements(bool transient) {
  for (int c = CellFirst; c <= CellLast; ++c) {
    Cvelx[c] = Cvely[c] = Cvelz[c] = 0.0;
    CStress[0][c] = CStress[1][c] = CStress[2][c] = 0.0;
    if (transient) Cvelx_old[c] = Cvely_old[c] = Cvelz_old[c] = 0.0;
  }
}

// `Cf` and `Cf_old` name the displacement being solved; their own scratch
// arrays, which the flow drivers expect to find there, come back on return.
struct ScratchArraysKept {
  Array1<double> f, old;
  ScratchArraysKept() {
    f.swap(Cf);
    old.swap(Cf_old);
  }
  ~ScratchArraysKept() {
    Cf.swap(f);
    Cf_old.swap(old);
  }
};

void SolveDisplacement(int equation, Array1<double>& field, Array1<double>& old, bool transient) {
  Equation = equation;
  Cf.alias(field);
  Cf_old.alias(old);
  StressCoefficients(Equation, SurfStart, SurfEnd);
  DisplacementEquation(Equation);
  solver();
  if (transient)
    for (int c = CellFirst; c <= CellLast; ++c) old[c] = field[c];
}

}  // namespace

void DeriveElasticConstants() {
  const double E = YoungModulus, nu = PoissonRatio;
  LameTwoMu = E / (1 + nu);
  LameLambda = E * nu / ((1 - 2 * nu) * (1 + nu));
  StressFactor = E / (nu * (1 + nu));
}

void SolveStress() {
  DeriveElasticConstants();
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
  Volume[0] = 0.0;
  if (NoColumns == 0) InterpolateVariables();
  const bool transient = Transient();
  ClearDisplacements(transient);
  if (iterGlobalMax < 1) return;

  const ScratchArraysKept kept;
  for (int n = 0; n < iterGlobalMax; ++n) {
    DisplacementFaceFluxes(SurfStart, SurfEnd);
    DisplacementDerivatives();
    SolveDisplacement(1, Cvelx, Cvelx_old, transient);
    SolveDisplacement(2, Cvely, Cvely_old, transient);
    SolveDisplacement(3, Cvelz, Cvelz_old, transient);
    ElasticStresses();
    StressStates();
    PausePoint(4, "PauseFlag = 4");
    SetModeText("Iter %d", n);
    // "Stop after this iteration": held at the next pass of pause point 4.
    int stop = 101;
    PauseFlag.compare_exchange_strong(stop, 4);
  }
}

}  // namespace telvo
