// The momentum step of an inner iteration: the eddy viscosity and the
// convection-diffusion coefficients once, then U, V and W each assembled
// from its sources, relaxed, measured and solved.  The centre coefficient of
// U gives `CinvAp` to the pressure correction.
#include <algorithm>
#include <cmath>

#include "discret/baroclinic.h"
#include "discret/coriolis.h"
#include "discret/corner_flux_smoothing.h"
#include "discret/eddy_viscosity.h"
#include "discret/inflow_boundary.h"
#include "discret/power_law_coefficients.h"
#include "discret/power_law_variants.h"
#include "discret/pressure_gradient.h"
#include "discret/sediment_buoyancy.h"
#include "discret/surface_slope.h"
#include "discret/vegetation.h"
#include "discret/wall_laws.h"
#include "discret/wind.h"
#include "flow/equation_assembly.h"
#include "flow/face_fluxes.h"
#include "flow/flow_clock.h"
#include "flow/flow_dumps.h"
#include "flow/interface_fluxes.h"
#include "flow/nested_block_feedback.h"
#include "flow/nested_block_relaxation.h"
#include "flow/residual.h"
#include "flow/water_solve_call.h"
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

Array1<double>& Velocity(int e) { return e == 1 ? Cvelx : e == 2 ? Cvely : Cvelz; }
Array1<double>& OldVelocity(int e) { return e == 1 ? Cvelx_old : e == 2 ? Cvely_old : Cvelz_old; }

void SetCoefficients(int first, int last, double v, Array1<double>* const (&a)[6]) {
  for (auto* x : a)
    for (int c = first; c <= last; ++c) (*x)[c] = v;
}

// Steps 1 to 7: the eddy viscosity and the coefficients that U, V and W share.
void CoefficientStep() {
  const int first = CellFirst, last = CellLast;
  Equation = 1;
  Checkpoint(2);
  EddyViscosity(first, last);
  SetCoefficients(first, last, DebugCoefFill == 1 ? -10.0 : 0.0, {&Cae, &Caw, &Can, &Cas, &Cat, &Cab});
  if (SOUFlag[1] == 1 && !Caee.empty() && (DebugCoefFill == 0 || DebugCoefFill == 2))
    SetCoefficients(first, last, DebugCoefFill == 2 ? -10.0 : 0.0, {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb});
  if (FluxRefresh == 1) FaceFluxes(SurfStart, SurfEnd);
  if (CornerMode >= 8 && CornerMode <= 23) SmoothCornerFluxes(first, last);
  if (SOUFlag[1] != 0)
    PowerLawCoefficientsSOU(SurfStart, SurfEnd);
  else
    PowerLawCoefficientsActive(SurfStart, SurfEnd);
  Checkpoint(3);
  if (DebugCoefFill == 1) CoefficientCoverageReport(first, last);
}

// Step 5: the pressure force; the wetting and drying blocks take their own
// formulations of "F 114".
void PressureForce() {
  if (CellActivityMode == 0) {
    PressureGradientSource(CellFirst, CellLast);
    return;
  }
  const int kept = FarNeighbourMode;
  FarNeighbourMode = 5;
  PressureGradientSource(Blocks[1].FirstCell, Blocks[1].LastCell);
  if (NoBlocks >= 2) {
    FarNeighbourMode = 4;
    PressureGradientSource(Blocks[2].FirstCell, Blocks[2].LastCell);
  }
  FarNeighbourMode = kept;
}

// Step 8: the weight of the water in the W equation.  A surface or bed cell
// shares the weight with the cell below or above it.
void Gravity() {
  auto layered = [](int c, bool threeCells) {
    const int t = Ccellt[c], b = Ccellb[c];
    const double V = Volume[c];
    if (t == 0 && b >= 1) return 4905 * (V + Volume[b]);
    if (t >= 1 && b == 0) return 4905 * (V + Volume[t]);
    if (threeCells && t >= 1 && b >= 1) return 2452.5 * (2 * V + Volume[t] + Volume[b]);
    return 9810 * V;
  };
  if (CellActivityMode == 0) {
    if (WBedCondition == 2)
      for (int c = CellFirst; c <= CellLast; ++c) Csource[c] -= 9810 * Volume[c];
    else if (WBedCondition == 1 || WBedCondition == 3)
      for (int c = CellFirst; c <= CellLast; ++c) Csource[c] -= layered(c, WBedCondition == 3);
    return;
  }
  // The wetting and drying block: a cell above or below outside it counts
  // as none.
  const int b = CellActivityMode == 1 ? 1 : (NoBlocks >= 2 && Blocks[2].WetDryBlock >= 1 ? 2 : 0);
  if (b == 0) return;
  const int F = Blocks[b].FirstCell;
  for (int c = std::max(F, 1); c <= Blocks[b].LastCell && c <= NoCells; ++c) {
    const int t = Ccellt[c], bl = Ccellb[c];
    const double V = Volume[c];
    if (t > F && bl == 0)
      Csource[c] -= 4905 * (V + Volume[t]);
    else if (bl >= 1 && t < F)
      Csource[c] -= 4905 * (V + Volume[bl]);
    else
      Csource[c] -= 9810 * V;
  }
}

// Step 12: the buoyancy of the water temperature against "F 75".
void TemperatureBuoyancy() {
  if (Cwq.empty()) return;
  auto P = [](double x) { return std::pow(std::fabs(x - 4.029325), 1.894816); };
  const double p0 = P(ReferenceTemperature);
  for (int c = CellFirst; c <= CellLast; ++c)
    Csource[c] += Volume[c] * 1000 * 9.297173e-6 * 0.9999726 * (P(Cwq[0][c]) - p0);
}

// Step 18: the edge and corner cells of "F 235" 1, 21 and 5.
void TriangleCellTerms(const Array1<double>& u) {
  if (CornerMode != 1 && CornerMode != 21 && CornerMode != 5) return;
  // A steady run has no previous-step values: the current ones stand in.
  const Array1<double>& held = CornerMode == 1 && !Cf_old.empty() ? Cf_old : u;
  for (int c = CellFirst; c <= CellLast; ++c) {
    if (Ctrekant[c] == 0) continue;
    if (CornerMode == 5) {
      Csource[c] = 0.0;
    } else {
      const double a = 1000 * Volume[c] / TimeStep;
      Cap[c] += a;
      Csource[c] += a * held[c];
    }
  }
}

// Steps 3 to 16: the sources of equation e.
void Sources(int e) {
  const int first = CellFirst, last = CellLast;
  for (int c = first; c <= last; ++c) Cap[c] = Csource[c] = 0.0;
  if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7 && F120Flag != 0)) WallLaws(first, last);
  PressureForce();
  SetInflowBoundary();
  if (VegetationMode >= 1) VegetationSource();
  Checkpoint(5);
  if (F135Option >= 1) SurfaceSlopeSource(e);
  if (e == 3) Gravity();
  if (NoNestEntries > 0) InterfaceFluxes();
  if (WindSpeed > 1e-10 && e != 3) WindStressSource(e);
  if (WaterTemperature == 1 && !ReferenceTemperatureFlag) BaroclinicSource();
  if (ReferenceTemperatureFlag && e == 3) TemperatureBuoyancy();
  if (CoriolisFlag == 1) CoriolisSource();
  if (SedBuoyancy > 0.001 && e == 3) SedimentBuoyancySource();
  if (TransientVariant == 0 && TimeStep > 1e-8) AddTimeTerm(first, last, true);
  if (F96Option == 1)
    for (int c = first; c <= last; ++c)
      if (Cclosed[c] == 1) Cap[c] += 1000 * Volume[c];
}

// Steps 17 to 23: the centre coefficient and the relaxation.
void Assembly(int e, Array1<double>& u) {
  const int first = CellFirst, last = CellLast;
  TriangleCellTerms(u);
  Cf.alias(u);
  AddNeighbourSums(first, last, SOUFlag[e] == 1);
  for (int c = first; c <= last; ++c) {
    Cap[c] = Cap[c] * RelaxUInverse;
    Csource[c] += Cap[c] * (1 - RelaxU) * u[c];
  }
  // SIMPLEC: 1 / (a_P / r - sum a_nb), which stays finite without sources.
  if (CoupledSolveMode == 1 && e == 1)
    for (int c = first; c <= last; ++c) {
      const double d = Cap[c] - NeighbourCoefficientSum(c, SOUFlag[e] == 1 && !Caee.empty());
      CinvAp2[c] = d > 1e-30 ? 1.0 / d : 1.0 / Cap[c];
    }
  if (CornerMode == 11)
    for (int c = first; c <= last; ++c)
      if (Ctrekant[c] != 0) {
        Csource[c] += Cap[c] * u[c];
        Cap[c] = 2 * Cap[c];
      }
  if (TransientVariant != 0 && TimeStep > 1e-8) AddTimeTerm(first, last, true);
}

// Step 24: the first cell whose U centre coefficient is not a number from
// 1e-30 to 1e20, or 0.
int BadCentreCoefficient() {
  for (int c = CellFirst; c <= CellLast; ++c)
    if (!(Cap[c] >= 1e-30 && Cap[c] <= 1e20)) return c;
  return 0;
}

}  // namespace

StepEnd MomentumStep(WaterSolveCall& call) {
  CoefficientStep();
  const int last = ColumnContinuityMode != 0 ? 2 : 3;
  for (int e = 1; e <= last; ++e) {
    Equation = e;
    Cf_old.alias(OldVelocity(e));
    if (SOUFlag[e] != SOUFlag[e == 1 ? 1 : e - 1]) PowerLawCoefficientsActive(SurfStart, SurfEnd);
    Checkpoint(4);
    Array1<double>& u = Velocity(e);
    Sources(e);
    Assembly(e, u);
    if (e == 1) {
      if (const int bad = BadCentreCoefficient()) {
        CapErrorReport(bad);
        return StepEnd::Return;
      }
      for (int c = CellFirst; c <= CellLast; ++c) CinvAp[c] = 1.0 / Cap[c];
    }
    MaxResidual[e] = 0.0;
    ComputeResidual(CellFirst, CellLast);
    Checkpoint(7);
    FluxRefresh = 1;
    if (Iter - 1 == F218First && F218Second != 0 && call.k < 3) BugtrapDump(F218Second, e, call.k, false);
    PrepareSolver(SolverMode[e], call.k, false);
    Checkpoint(8);
    if (NestFeedback >= 11 && NestFeedback <= 19) NestedBlockRelaxation();
    solver();
    if (CornerMode == 10 && !Cf_old.empty())
      for (int c = CellFirst; c <= CellLast; ++c)
        if (Ctrekant[c] != 0) Cf[c] = (1 - F244First) * Cf[c] + F244First * Cf_old[c];
    if (NestFeedback >= 1 && NestFeedback <= 9) NestedBlockFeedback();
    Checkpoint(9);
  }
  return StepEnd::Go;
}

}  // namespace telvo
