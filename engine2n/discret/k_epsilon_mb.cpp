// KEpsilonMB: the same steps for k and for epsilon, in the order of the
// assembly: viscosity, coefficients, sources, time term, interfaces,
// neighbour sums, wind, relaxation, solve, floor.
#include "discret/k_epsilon_mb.h"

#include <algorithm>

#include "discret/eddy_viscosity.h"
#include "discret/power_law_coefficients.h"
#include "discret/turbulence_production.h"
#include "discret/wall_laws.h"
#include "discret/wind.h"
#include "flow/equation_assembly.h"
#include "flow/interface_fluxes.h"
#include "flow/residual.h"
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

struct TurbulenceEquation {
  int number;
  Array1<double>& value;
  Array1<double>& old;
  double relax;
  double floor;
};

void SolveOne(const TurbulenceEquation& q) {
  const int first = CellFirst, last = CellLast;
  Equation = q.number;
  Cf_old.alias(q.old);
  EddyViscosity(first, last);
  PowerLawCoefficientsActive(SurfStart, SurfEnd);
  if (TurbulenceModel <= 1 || TurbulenceModel >= 8) {
    TurbulenceProduction(first, last);
  } else {
    // Nothing else assigns the equation here (model 2, or 3 without wall
    // laws): what an earlier equation left must not enter it.
    for (int c = first; c <= last; ++c) Cap[c] = Csource[c] = 0.0;
  }
  if (F120Flag == 0) WallLaws(first, last);
  if (TimeStep > 1e-8) AddTimeTerm(first, last, true);
  if (NoNestEntries > 0) InterfaceFluxes();
  AddNeighbourSums(first, last, SOUFlag[q.number] == 1);
  // The wind holds k and epsilon of the surface cells at its values.
  if (WindSpeed > 1e-10) WindStressSource(q.number);
  UnderRelax(first, last, q.relax, q.value);
  Cf.alias(q.value);
  MaxResidual[q.number] = 0.0;
  ComputeResidual(first, last);
  solver();
  for (int c = first; c <= last; ++c) q.value[c] = std::max(q.value[c], q.floor);
}

}  // namespace

void KEpsilonMB() {
  SolveOne({5, Ckinen, Ckinen_old, RelaxK, MinK});
  SolveOne({6, Cepsilon, Cepsilon_old, RelaxEps, 1e-14});
}

}  // namespace telvo
