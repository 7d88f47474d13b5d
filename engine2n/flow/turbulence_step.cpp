// The k and epsilon steps of an inner iteration: each equation gets the
// eddy viscosity, its production and sinks, the wall and inflow terms and its
// own convection-diffusion coefficients, is relaxed, measured, solved and
// floored.
#include <algorithm>

#include "discret/eddy_viscosity.h"
#include "discret/inflow_boundary.h"
#include "discret/power_law_coefficients.h"
#include "discret/turbulence_production.h"
#include "discret/vegetation.h"
#include "discret/wall_laws.h"
#include "discret/wind.h"
#include "flow/assembly_ranges.h"
#include "flow/equation_assembly.h"
#include "flow/flow_clock.h"
#include "flow/flow_dumps.h"
#include "flow/interface_fluxes.h"
#include "flow/nested_block_feedback.h"
#include "flow/nested_block_relaxation.h"
#include "flow/parallel_regions.h"
#include "flow/residual.h"
#include "flow/water_solve_call.h"
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

// The coefficients of either equation.  The production assigns only what its model
// writes, so `Cap` and `Csource` start from zero.
void Coefficients(int equation, bool clearElementZero, const RegionForms& forms) {
  const int first = CellFirst, last = CellLast;
  const bool region = equation == 5 ? forms.kCoefficients : forms.epsCoefficients;
  if (region) {
    NoteRegion(equation == 5 ? 11 : 14);
    TurbulenceResetChunks();
  } else {
    EddyViscosity(first, last);
    ResetTurbulenceCoefficients(equation, first, last);
    TurbulenceProduction(first, last);
    if (F120Flag == 0) WallLaws(first, last);
  }
  if (clearElementZero) Cidist[0] = Cjdist[0] = Fflux[0] = 0.0;
  if (region && (equation == 6 || forms.kPowerLaw)) {
    NoteRegion(equation == 5 ? 12 : 15);
    SurfaceWorkerChunks(FaceWorker::PowerLawActive);
  } else {
    PowerLawCoefficientsActive(SurfStart, SurfEnd);
  }
}

// The inflow, closed-cell and wind terms.
void BoundaryTerms(int equation) {
  SetInflowBoundary();
  if (equation == 5) Checkpoint(20);
  if (VegetationMode >= 1) VegetationSource();
  if (NoNestEntries > 0) InterfaceFluxes();
  if (F96Option == 1)
    for (int c = CellFirst; c <= CellLast; ++c)
      if (Cclosed[c] == 1) Cap[c] += 1000 * Volume[c];
  if (WindSpeed > 1e-10) WindStressSource(equation);
}

// Time term, neighbour sums, relaxation and the residual.
void Assembly(int equation, double relax, Array1<double>& f, const RegionForms& forms) {
  Cf.alias(f);
  if (forms.turbulenceAssembly) {
    NoteRegion(equation == 5 ? 13 : 16);
    MaxResidual[equation] = TurbulenceCompleteChunks(f, relax);
    return;
  }
  TurbulenceAssemblyRange(equation, CellFirst, CellLast, relax, f);
  MaxResidual[equation] = 0.0;
  ComputeResidual(CellFirst, CellLast);
}

void KStep(int k, const RegionForms& forms) {
  Cf_old.alias(Ckinen_old);
  Equation = 5;
  Checkpoint(18);
  Cvelx[0] = Cvely[0] = Cvelz[0] = 0.0;
  Coefficients(5, true, forms);
  Checkpoint(19);
  BoundaryTerms(5);
  Checkpoint(21);
  Assembly(5, RelaxK, Ckinen, forms);
  PrepareSolver(SolverMode[5], k, true);
  Checkpoint(22);
  if (NestFeedback == 13) NestedBlockRelaxation();
  solver();
  Checkpoint(23);
  if (NestFeedback == 3) NestedBlockFeedback();
  if (Iter - 1 == F218First && F218Second != 0 && k < 3) BugtrapDump(F218Second, 5, k, true);
  for (int c = CellFirst; c <= CellLast; ++c) Ckinen[c] = std::max(Ckinen[c], MinK);
}

void EpsilonStep(int k, const RegionForms& forms) {
  Checkpoint(24);
  Cf_old.alias(Cepsilon_old);
  Equation = 6;
  Coefficients(6, false, forms);
  BoundaryTerms(6);
  Assembly(6, RelaxEps, Cepsilon, forms);
  PrepareSolver(SolverMode[6], k, true);
  if (F186Option == 1)
    VerticalTDMA();
  else
    solver();
  for (int c = CellFirst; c <= CellLast; ++c) Cepsilon[c] = std::max(Cepsilon[c], 1e-16);
  if (Iter - 1 == F218First && F218Second != 0 && k < 3) BugtrapDump(F218Second, 6, k, true);
}

}  // namespace

void TurbulenceSteps(WaterSolveCall& call) {
  const RegionForms forms = ChooseRegionForms();
  KStep(call.k, forms);
  EpsilonStep(call.k, forms);
}

}  // namespace telvo
