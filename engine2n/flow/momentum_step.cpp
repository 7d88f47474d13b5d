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
#include "flow/assembly_ranges.h"
#include "flow/equation_assembly.h"
#include "flow/face_fluxes.h"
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

Array1<double>& Velocity(int e) { return e == 1 ? Cvelx : e == 2 ? Cvely : Cvelz; }
Array1<double>& OldVelocity(int e) { return e == 1 ? Cvelx_old : e == 2 ? Cvely_old : Cvelz_old; }

// The eddy viscosity and the coefficients that U, V and W share.
void CoefficientStep(const RegionForms& forms) {
  const int first = CellFirst, last = CellLast;
  Equation = 1;
  Checkpoint(2);
  if (forms.momentumCoefficients) {
    NoteRegion(1);
    MomentumResetChunks();
    if (FluxRefresh == 1) {
      NoteRegion(2);
      SurfaceWorkerChunks(FaceWorker::FaceFluxes);
    }
    if (CornerMode >= 8 && CornerMode <= 23) SmoothCornerFluxes(first, last);
    NoteRegion(SOUFlag[1] != 0 ? 4 : 3);
    SurfaceWorkerChunks(SOUFlag[1] != 0 ? FaceWorker::PowerLawSOU : FaceWorker::PowerLawActive);
  } else {
    EddyViscosity(first, last);
    ResetMomentumCoefficients(first, last);
    if (FluxRefresh == 1) FaceFluxes(SurfStart, SurfEnd);
    if (CornerMode >= 8 && CornerMode <= 23) SmoothCornerFluxes(first, last);
    if (SOUFlag[1] != 0)
      PowerLawCoefficientsSOU(SurfStart, SurfEnd);
    else
      PowerLawCoefficientsActive(SurfStart, SurfEnd);
  }
  Checkpoint(3);
  if (DebugCoefFill == 1) CoefficientCoverageReport(first, last);
}

// The pressure force; the wetting and drying blocks take their own
// formulations of "F 114".  With "F 236" 1 block 1 solves for the whole
// pressure (its W equation carries the weight): its lateral differences are
// taken at constant elevation (1), since along the grid lines (5) the weight
// of the water between cells of one level at different heights drove the
// flow (across the channel at up to 2.4 m/s beside the wedge cells of a
// water's edge).  With 2 or more block 1's pressure carries no weight.
void PressureForce() {
  if (CellActivityMode == 0) {
    PressureGradientSource(CellFirst, CellLast);
    return;
  }
  const int kept = FarNeighbourMode;
  FarNeighbourMode = CellActivityMode == 1 ? 1 : 5;
  PressureGradientSource(Blocks[1].FirstCell, Blocks[1].LastCell);
  if (NoBlocks >= 2) {
    FarNeighbourMode = 4;
    PressureGradientSource(Blocks[2].FirstCell, Blocks[2].LastCell);
  }
  FarNeighbourMode = kept;
}

// The weight of the water in the W equation.  A surface or bed cell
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

}  // namespace

// The buoyancy of the water temperature against "F 75".
void TemperatureBuoyancy() {
  if (Cwq.empty()) return;
  auto P = [](double x) { return std::pow(std::fabs(x - 4.029325), 1.894816); };
  const double p0 = P(ReferenceTemperature);
  for (int c = CellFirst; c <= CellLast; ++c)
    Csource[c] += Volume[c] * 1000 * 9.297173e-6 * 0.9999726 * (P(Cwq[0][c]) - p0);
}

namespace {

// The sources that run over the whole range in either form.
void WholeRangeSources(int e) {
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
}

// The sources and the assembly of equation e in the serial form; false after a bad centre
// coefficient of U.
bool SerialAssembly(int e, Array1<double>& u) {
  const int first = CellFirst, last = CellLast;
  for (int c = first; c <= last; ++c) Cap[c] = Csource[c] = 0.0;
  if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7 && F120Flag != 0)) WallLaws(first, last);
  PressureForce();
  WholeRangeSources(e);
  Cf.alias(u);
  if (const int bad = MomentumAssemblyRange(e, first, last)) {
    CapErrorReport(bad);
    return false;
  }
  MaxResidual[e] = 0.0;
  ComputeResidual(first, last);
  return true;
}

// The same in regions: the chunked sources, the whole-range ones, then the
// completion with the residual.
bool RegionAssembly(int e, Array1<double>& u) {
  NoteRegion(6);
  MomentumSourceChunks();
  WholeRangeSources(e);
  Checkpoint(6);
  Cf.alias(u);
  NoteRegion(7);
  const MomentumCompletion done = MomentumCompleteChunks(e);
  if (done.badCell != 0) {
    RegionCapDump(done.badCell);
    return false;
  }
  MaxResidual[e] = done.residual;
  return true;
}

}  // namespace

StepEnd MomentumStep(WaterSolveCall& call) {
  const RegionForms forms = ChooseRegionForms();
  CoefficientStep(forms);
  const int last = ColumnContinuityMode != 0 ? 2 : 3;
  for (int e = 1; e <= last; ++e) {
    Equation = e;
    Cf_old.alias(OldVelocity(e));
    if (SOUFlag[e] != SOUFlag[e == 1 ? 1 : e - 1]) {
      if (forms.coefficientRefresh && SOUFlag[e] != 1) {
        NoteRegion(5);
        SurfaceWorkerChunks(FaceWorker::PowerLawActive);
      } else {
        PowerLawCoefficientsActive(SurfStart, SurfEnd);
      }
    }
    Checkpoint(4);
    Array1<double>& u = Velocity(e);
    if (!(forms.momentumAssembly ? RegionAssembly(e, u) : SerialAssembly(e, u))) return StepEnd::Return;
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
