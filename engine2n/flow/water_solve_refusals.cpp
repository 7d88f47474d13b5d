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

}  // namespace

bool WaterSolveRefused() {
  char what[96];
  // The water-level updates of the free surface.
  if (SurfaceAlgorithm != 0) {
    std::snprintf(what, sizeof what, "F 36 %d free surface", SurfaceAlgorithm);
    return Refuse(what);
  }
  if (RefCell >= 1 && SurfaceAfterConvergence == 1) return Refuse("G 6 water-level update");
  if (CellActivityMode != 0) {
    std::snprintf(what, sizeof what, "F 236 %d wetting and drying", CellActivityMode);
    return Refuse(what);
  }
  if (NoWq >= 1) return Refuse("F 50 constituents");
  return false;
}

}  // namespace telvo
