// The parallel regions of the main water-flow driver, in eight shapes, and
// the table of "G 50" that chooses between each region and the driver's
// serial form of its step.  A region computes its step's serial equations:
// the same range kernels per chunk, the workers' begin parts before the fork
// and their whole-grid finishing parts once after the join, so the arrays
// equal the serial step's bit for bit; only a reduced residual differs, in
// its last bits, by the order of its sums.
#pragma once

#include "model/array.h"

namespace telvo {

// Which form each step of an inner iteration runs ("F 206" = P, "G 50"
// value n = ParallelRegionSwitch[n - 1]; a test for 1 takes 2 as 0, a test
// for not 0 takes it as 1; values above 2 are used as read).  Everything is
// serial with P = 0.  The ninth value belongs to the linear solvers.
struct RegionForms {
  bool momentumCoefficients = false;  // regions 1 to 4: value 2 is not 1
  bool coefficientRefresh = false;    // region 5: value 2 is not 1
  bool momentumAssembly = false;      // regions 6 and 7: value 3 is 0
  bool pressureFluxes = false;        // region 8: value 4 is not 1
  bool pressureAssembly = false;      // region 9: value 8 is not 1
  bool correction = false;            // region 10: value 5 is not 1
  bool kCoefficients = false;         // region 11: value 6 is not 1
  bool kPowerLaw = false;             // region 12: with 11, value 1 is 0
  bool epsCoefficients = false;       // regions 14 and 15: value 7 is not 1
  bool turbulenceAssembly = false;    // regions 13 and 16: value 10 is 0
};
RegionForms ChooseRegionForms();

// Test hook: the number (1 to 16) of every region as it forks.
inline void (*RegionForkHook)(int region) = nullptr;
inline void NoteRegion(int region) {
  if (RegionForkHook) RegionForkHook(region);
}

// Before the first iteration of a call: the per-chunk slots.
void PrepareParallelRegions();

// The U equation's eddy viscosity and coefficient reset (region 1).
void MomentumResetChunks();

// A face-range worker per face chunk, its begin part before the fork and its
// finishing part over the whole face range after the join.
enum class FaceWorker { FaceFluxes, PowerLawActive, PowerLawSOU };
void SurfaceWorkerChunks(FaceWorker worker);

// `Cap` and `Csource` to 0, the wall laws and the pressure gradient of the
// momentum equation `Equation` (region 6).
void MomentumSourceChunks();

// The completion of momentum equation e (region 7): the residual, as
// `MaxResidual`[e] takes it, and for U the lowest cell with a bad centre
// coefficient (0 when none).
struct MomentumCompletion {
  double residual;
  int badCell;
};
MomentumCompletion MomentumCompleteChunks(int e);

// The centre coefficients of the pressure correction, its residual
// (returned) and p' cleared (region 9).
double PressureCorrectionCompleteChunks();

// The correction of fluxes, velocities and pressure (region 10).
void CorrectionChunks(int innerIteration);

// The k or epsilon set-up: eddy viscosity, coefficient reset, production
// and wall laws (regions 11 and 14).
void TurbulenceResetChunks();

// The completion of the k or epsilon equation f with relaxation r; returns
// its residual (regions 13 and 16).
double TurbulenceCompleteChunks(const Array1<double>& f, double r);

// The region form of a bad U centre coefficient, after the join: the
// stencil of cell c to `boogie` ("Error 2, Cap(...)" and its lines), the
// status text and `ErrorFlag` 1.
void RegionCapDump(int c);

}  // namespace telvo
