#include "sediment/sediment_flow_step.h"

#include <algorithm>
#include <cmath>

#include "flow/water_solve.h"
#include "flow/water_solve_call.h"
#include "flow/water_solve_fast.h"
#include "flow/water_solve_mb.h"
#include "flow/water_solve_multilevel.h"
#include "model/model.h"
#include "sediment/sediment_ranges.h"

namespace telvo {

SedimentFlow ChooseSedimentFlow() {
  if (FastSolver >= 1) return SedimentFlow::WaterSolveFast;
  // The multi-level driver wins over every "F 68" value.
  if (NoGridLevels > 0) return SedimentFlow::WaterSolveMultiLevel;
  switch (Hydrostatic) {
    case 0: return SedimentFlow::WaterSolve;
    case 1: return SedimentFlow::WaterSolveMB;
    case 2: return SedimentFlow::GroupAreas;
    case 3: return SedimentFlow::WaterSolveMB2D;
    case 4: return SedimentFlow::MB2DThenWaterSolve;
    default: return SedimentFlow::None;
  }
}

void RunSedimentFlow(SedimentFlow f) {
  switch (f) {
    case SedimentFlow::WaterSolveFast: WaterSolveFast(); break;
    case SedimentFlow::WaterSolve: WaterSolve(); break;
    case SedimentFlow::WaterSolveMultiLevel: WaterSolveMultiLevel(); break;
    case SedimentFlow::WaterSolveMB: WaterSolveMB(); break;
    case SedimentFlow::WaterSolveMB2D: WaterSolveMB2D(); break;
    case SedimentFlow::MB2DThenWaterSolve:
      WaterSolveMB2D();
      WaterSolve();
      break;
    case SedimentFlow::GroupAreas: RecomputeGroupAreas(); break;
    case SedimentFlow::None: break;
  }
}

bool RunsFlowDriver(SedimentFlow f) { return f != SedimentFlow::None && f != SedimentFlow::GroupAreas; }

void RecomputeGroupAreas() {
  for (int k = 0; k <= 9; ++k) {
    DischargeGroup& g = DischargeGroups[k];
    if (!(std::fabs(g.Discharge) > 1e-20)) continue;
    double area = 0.0;
    for (int n = 0; n < g.NoSurfaces && n < MaxGroupSurfaces; ++n) {
      const int f = g.Surfaces[n];
      if (f >= 1 && f <= NoSurfaces) area += Fareas[f];
    }
    g.Area = area;
  }
}

bool SedimentFlowStep(bool& flowRan) {
  flowRan = false;
  const SedimentFlow f = ChooseSedimentFlow();
  for (int p = 1; p <= SedimentPassCount; ++p) {
    // A pass without a block has no cells to compute on.
    if (SelectPassBlocks(p)) {
      RunSedimentFlow(f);
      flowRan = flowRan || RunsFlowDriver(f);
    }
    // A failed flow ends the run with every file as it was: `result` holds
    // the flow that the stage started from, which a new run reads again.
    if (ErrorFlag == 1) return false;
  }
  return true;
}

}  // namespace telvo
