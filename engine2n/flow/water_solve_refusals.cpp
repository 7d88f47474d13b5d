// One rule per routine that is missing; the issue that builds the routine
// removes its rule.
#include "flow/water_solve_refusals.h"

#include <cstdio>

#include "model/boogie.h"
#include "model/model.h"
#include "model/not_available.h"

namespace telvo {

namespace {

bool Refuse(const char* what) {
  RefuseNotAvailable(what);
  return true;
}

// The checks the drivers share, each with its line.
bool RefuseFreeSurface() {
  char what[96];
  std::snprintf(what, sizeof what, "F 36 %d free surface", SurfaceAlgorithm);
  return Refuse(what);
}

bool WaterLevelUpdate() { return RefCell >= 1 && SurfaceAfterConvergence == 1; }

}  // namespace

bool WaterSolveRefused() {
  char what[96];
  // The water-level updates of the free surface.
  if (SurfaceAlgorithm != 0) return RefuseFreeSurface();
  if (WaterLevelUpdate()) return Refuse("G 6 water-level update");
  // "F 236" 1 needs the flags only; 2 and more move the extra block's surface.
  if (CellActivityMode >= 2) {
    std::snprintf(what, sizeof what, "F 236 %d wetting and drying", CellActivityMode);
    return Refuse(what);
  }
  return false;
}

bool WaterSolveFastRefused() {
  // The fast driver calls the free surface for "F 36" 2 to 10 only.
  if (SurfaceAlgorithm >= 2 && SurfaceAlgorithm <= 10) return RefuseFreeSurface();
  if (WaterLevelUpdate()) return Refuse("G 6 water-level update");
  return false;
}

}  // namespace telvo
