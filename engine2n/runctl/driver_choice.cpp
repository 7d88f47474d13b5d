/*
 * Picks one flow driver from FastSolver, NoGridLevels and Hydrostatic, where the first test that
 * matches decides, and turns a choice into its printable name.
 */
#include "runctl/driver_choice.h"

#include "model/model.h"

namespace telvo {

FlowDriver EntryDriverChoice() {
  if (FastSolver > 0) return FlowDriver::WaterSolveFast;
  if (Hydrostatic == 0 && NoGridLevels == 0) return FlowDriver::WaterSolve;
  if (NoGridLevels > 0) return FlowDriver::WaterSolveMultiLevel;
  if (Hydrostatic == 1) return FlowDriver::WaterSolveMB;
  return FlowDriver::None;
}

// The multi-level and WaterSolve tests exclude each other on NoGridLevels, so their swapped order
// against EntryDriverChoice changes nothing. With FastSolver 0, NoGridLevels 0 and Hydrostatic 3
// this returns WaterSolveMB2D, while EntryDriverChoice returns None.
FlowDriver LetterWDriverChoice() {
  if (FastSolver > 0) return FlowDriver::WaterSolveFast;
  if (NoGridLevels > 0) return FlowDriver::WaterSolveMultiLevel;
  if (Hydrostatic == 0 && NoGridLevels == 0) return FlowDriver::WaterSolve;
  if (Hydrostatic == 1) return FlowDriver::WaterSolveMB;
  if (Hydrostatic == 3) return FlowDriver::WaterSolveMB2D;
  return FlowDriver::None;
}

const char* FlowDriverName(FlowDriver d) {
  switch (d) {
    case FlowDriver::WaterSolve: return "WaterSolve";
    case FlowDriver::WaterSolveFast: return "WaterSolveFast";
    case FlowDriver::WaterSolveMB: return "WaterSolveMB";
    case FlowDriver::WaterSolveMB2D: return "WaterSolveMB2D";
    case FlowDriver::WaterSolveMultiLevel: return "WaterSolveMultiLevel";
    case FlowDriver::None: break;
  }
  return "none";
}

}  // namespace telvo
