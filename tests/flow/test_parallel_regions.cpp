// Every parallel region of the main water-flow driver against the serial
// form of its step, on the bundled channel after three outer iterations:
// with 1, 3 and 7 chunks (the borders fall inside columns) the arrays are
// the serial ones bit for bit, and a reduced residual equals the serial one
// within 1e-12 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "discret/eddy_viscosity.h"
#include "discret/inflow_boundary.h"
#include "discret/power_law_coefficients.h"
#include "discret/pressure_gradient.h"
#include "discret/turbulence_production.h"
#include "discret/wall_laws.h"
#include "flow/assembly_ranges.h"
#include "flow/correct_pressure_velocity.h"
#include "flow/face_fluxes.h"
#include "flow/parallel_regions.h"
#include "flow/pressure_coeff.h"
#include "flow/pressure_fluxes.h"
#include "flow/residual.h"
#include "flow/water_solve.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// What the steps read and write.
std::vector<Array1<double>*> StepArrays() {
  // `Cf` is listed beside the variables it may designate, so such a variable is saved and compared
  // twice. For equation 4 this entry is the only one that brings p' into the comparison, as
  // `pPrime` itself is not in the list.
  std::vector<Array1<double>*> all = {&Cap,    &Csource, &Cae,   &Caw,   &Can,    &Cas,     &Cat,
                                      &Cab,    &Cgamma,  &Cgammaz, &Fflux, &Cvelx, &Cvely,   &Cvelz,
                                      &Pres,   &Cf,      &CinvAp, &CinvAp2, &Ckinen, &Cepsilon, &Bwaterlevel};
  // Some arrays exist only under certain settings, and the empty ones are dropped. The order stays
  // fixed, so index k means the same array in a save, a restore and a comparison.
  std::vector<Array1<double>*> present;
  for (auto* a : all)
    if (!a->empty()) present.push_back(a);
  return present;
}

// The arrays are as large as the capacities of "F 65": a save copies into
// the storage of the last one, and a comparison reads the arrays in place.
using RegionState = std::vector<std::vector<double>>;

void Save(RegionState& s) {
  const auto arrays = StepArrays();
  s.resize(arrays.size());
  for (size_t k = 0; k < arrays.size(); ++k) s[k].assign(arrays[k]->data(), arrays[k]->data() + arrays[k]->size());
}

// Takes its sizes from the snapshot, so the same arrays must be present, with the same sizes and
// the same `Cf` designation, as at the `Save`.
void RestoreRegions(const RegionState& s) {
  const auto arrays = StepArrays();
  for (size_t k = 0; k < arrays.size(); ++k) std::memcpy(arrays[k]->data(), s[k].data(), s[k].size() * sizeof(double));
}

// Whether the arrays hold `want` bit for bit.
bool SameBits(const RegionState& want) {
  // Comparing bytes is stricter than `==`: 0.0 and -0.0 differ, while a NaN equals a NaN with the
  // same bits.
  const auto arrays = StepArrays();
  if (arrays.size() != want.size()) return false;
  for (size_t k = 0; k < arrays.size(); ++k)
    if ((size_t)arrays[k]->size() != want[k].size() ||
        std::memcmp(arrays[k]->data(), want[k].data(), want[k].size() * sizeof(double)) != 0)
      return false;
  return true;
}

// The p' array of equation 4, kept while `Cf` designates a variable.
Array1<double> pPrime;

// Must come before `Save`, because `StepArrays` reads whatever `Cf` designates at that moment.
// Equation 4 sets no old-time array, so `Cf_old` keeps its previous designation.
void Designate(int equation) {
  Equation = equation;
  switch (equation) {
    case 1: Cf.alias(Cvelx); Cf_old.alias(Cvelx_old); break;
    case 2: Cf.alias(Cvely); Cf_old.alias(Cvely_old); break;
    case 3: Cf.alias(Cvelz); Cf_old.alias(Cvelz_old); break;
    case 4: Cf.alias(pPrime); break;
    case 5: Cf.alias(Ckinen); Cf_old.alias(Ckinen_old); break;
    case 6: Cf.alias(Cepsilon); Cf_old.alias(Cepsilon_old); break;
  }
}

// The driver's serial steps, as the tests build the input of a region.
void SerialMomentumCoefficients() {
  EddyViscosity(CellFirst, CellLast);
  ResetMomentumCoefficients(CellFirst, CellLast);
}
void SerialMomentumSources() {
  for (int c = CellFirst; c <= CellLast; ++c) Cap[c] = Csource[c] = 0.0;
  // The wall laws are skipped only when both conditions hold: model 5 with `F120Flag` 1 skips
  // them, model 5 with 0 or model 3 with 1 runs them. `SerialTurbulenceReset` looks at the flag
  // alone.
  if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7 && F120Flag != 0)) WallLaws(CellFirst, CellLast);
  PressureGradientSource(CellFirst, CellLast);
}
void SerialTurbulenceReset() {
  EddyViscosity(CellFirst, CellLast);
  ResetTurbulenceCoefficients(Equation, CellFirst, CellLast);
  TurbulenceProduction(CellFirst, CellLast);
  if (F120Flag == 0) WallLaws(CellFirst, CellLast);
}
void PressureInput() {
  FaceFluxes(SurfStart, SurfEnd);
  pressure_coeff();
  pressure_fluxes();
}
void Residual() {
  // Works on the equation last set by `Designate`; clearing the slot keeps a residual of an
  // earlier step out of the result.
  MaxResidual[Equation] = 0.0;
  ComputeResidual(CellFirst, CellLast);
}

// `input` runs once, then `serial` and `region` each start from the state it left. `reduces` marks
// the steps whose `MaxResidual` entry is compared as well as the arrays.
struct RegionCase {
  const char* name;
  int equation;
  std::function<void()> input, serial, region;
  bool reduces;
};

// The order of the cases matters, since each one begins with the arrays that the serial form of
// the case before it left behind.
std::vector<RegionCase> Regions() {
  std::vector<RegionCase> r;
  r.push_back({"1 MomentumResetChunks", 1, [] {}, SerialMomentumCoefficients, MomentumResetChunks, false});
  r.push_back({"2 face fluxes", 1, [] {}, [] { FaceFluxes(SurfStart, SurfEnd); },
               [] { SurfaceWorkerChunks(FaceWorker::FaceFluxes); }, false});
  for (int e : {1, 5, 6})
    r.push_back({"3/5/12/15 power law", e, [] { EddyViscosity(CellFirst, CellLast); },
                 [] { PowerLawCoefficientsActive(SurfStart, SurfEnd); },
                 [] { SurfaceWorkerChunks(FaceWorker::PowerLawActive); }, false});
  for (int e : {1, 2, 3}) {
    auto coefficients = [] {
      SerialMomentumCoefficients();
      PowerLawCoefficientsActive(SurfStart, SurfEnd);
    };
    r.push_back({"6 MomentumSourceChunks", e, coefficients, SerialMomentumSources, MomentumSourceChunks, false});
    // The lambdas are called after this loop has ended, so they hold `e` and `coefficients` by
    // value.
    r.push_back({"7 MomentumCompleteChunks", e,
                 [=] {
                   coefficients();
                   SerialMomentumSources();
                   SetInflowBoundary();
                 },
                 [=] {
                   CHILD_EXPECT(MomentumAssemblyRange(e, CellFirst, CellLast) == 0);
                   Residual();
                 },
                 [=] {
                   // The region returns its residual, which is stored where the serial form leaves
                   // its own so that one check serves both.
                   const MomentumCompletion done = MomentumCompleteChunks(e);
                   CHILD_EXPECT(done.badCell == 0);
                   MaxResidual[e] = done.residual;
                 },
                 true});
  }
  r.push_back({"8 face fluxes", 4, [] {}, [] { FaceFluxes(SurfStart, SurfEnd); },
               [] { SurfaceWorkerChunks(FaceWorker::FaceFluxes); }, false});
  r.push_back({"9 PressureCorrectionCompleteChunks", 4, PressureInput,
               [] {
                 PressureCentreRange(CellFirst, CellLast);
                 Residual();
                 // Clearing p' belongs to the step: the region has to leave `Cf` at zero too, or
                 // the bits differ.
                 for (int c = CellFirst; c <= CellLast; ++c) Cf[c] = 0.0;
               },
               [] { MaxResidual[4] = PressureCorrectionCompleteChunks(); }, true});
  r.push_back({"10 CorrectionChunks", 4,
               [] {
                 PressureInput();
                 PressureCentreRange(CellFirst, CellLast);
                 // Case 9 ends with p' at zero, which would leave little to correct, so an uneven
                 // field is made up here. Cell 1 gets 0.01 * sin(0.37) - 0.002, about 0.0016, and
                 // cell 10 gets 0.01 * sin(3.7), about -0.0053.
                 for (int c = CellFirst; c <= CellLast; ++c) Cf[c] = 0.01 * std::sin(0.37 * c) - 0.002 * (c % 10);
               },
               [] { CorrectPressureVelocity(InnerIterMax, SurfStart, SurfEnd, CellFirst, CellLast); },
               [] { CorrectionChunks(InnerIterMax); }, false});
  for (int e : {5, 6}) {
    r.push_back({"11/14 TurbulenceResetChunks", e, [] {}, SerialTurbulenceReset, TurbulenceResetChunks, false});
    r.push_back({"13/16 TurbulenceCompleteChunks", e,
                 [] {
                   SerialTurbulenceReset();
                   PowerLawCoefficientsActive(SurfStart, SurfEnd);
                   SetInflowBoundary();
                 },
                 [=] {
                   TurbulenceAssemblyRange(e, CellFirst, CellLast, e == 5 ? RelaxK : RelaxEps, Cf);
                   Residual();
                 },
                 [=] { MaxResidual[e] = TurbulenceCompleteChunks(Cf, e == 5 ? RelaxK : RelaxEps); }, true});
  }
  return r;
}

void ExpectRegionsEqualSerialSteps(const std::string& extra) {
  CHILD_EXPECT(LoadChannel(extra + "K 1 3 50000\n"));
  WaterSolve();
  CHILD_EXPECT(ErrorFlag == 0);
  // Moves the storage of `Cf` into `pPrime` before the first `Designate`, so that p' survives
  // while `Cf` points at other arrays.
  pPrime.swap(Cf);
  RegionState start, want;
  for (const RegionCase& k : Regions()) {
    // The previous case leaves 7 here, and `pressure_coeff`, used by some inputs, chooses its
    // chunks by this value.
    NoThreads = 0;
    Designate(k.equation);
    k.input();
    Save(start);
    k.serial();
    Save(want);
    const double wantResidual = MaxResidual[k.equation];
    for (int P : {1, 3, 7}) {
      RestoreRegions(start);
      NoThreads = P;
      // An impossible residual, so a region that delivers none fails instead of passing on the
      // serial value.
      MaxResidual[k.equation] = -1.0;
      k.region();
      const std::string what = std::string(k.name) + ", equation " + std::to_string(k.equation) + ", P = " +
                               std::to_string(P);
      if (!SameBits(want)) ChildFail(__FILE__, __LINE__, what + ": arrays differ");
      // Written as a negated `<=` so that a NaN residual fails. A serial residual of 0 demands
      // exactly 0.
      if (k.reduces && !(std::fabs(MaxResidual[k.equation] - wantResidual) <= 1e-12 * std::fabs(wantResidual)))
        ChildFail(__FILE__, __LINE__, what + ": residual differs");
    }
    // Repeats the serial step from the saved input, so the next case does not build on the output
    // of a region.
    RestoreRegions(start);
    k.serial();
  }
  NoThreads = 0;
  // `Cf` still designates the last variable; it lets go of that before the swap hands its own
  // storage back.
  Cf.release();
  Cf.swap(pPrime);
}

// The parameter is a block of control lines, placed ahead of the "K" line that sets the three
// iterations.
class RegionsEqualSerial : public testing::TestWithParam<const char*> {};

TEST_P(RegionsEqualSerial, OnTheChannel) {
  ExpectCleanChild([] { ExpectRegionsEqualSerialSteps(GetParam()); });
}

// The defaults, the bed-shear term of the eddy viscosity (a whole-grid
// finishing step), a transient run with time weighting, and the
// shallow-water wall terms (columns that reach above a chunk).
INSTANTIATE_TEST_SUITE_P(Settings, RegionsEqualSerial,
                         testing::Values("", "F 144 2 0.1\n", "F 17 1\nF 61 0.5\n", "F 92 1\nF 86 0.6\n"));

}  // namespace
