// One rule per routine that is missing; the issue that builds the routine
// removes its rule.
#include "flow/water_solve_refusals.h"

#include <cstdio>

#include "model/boogie.h"
#include "model/model.h"
#include "model/not_available.h"
#include "model/runstate.h"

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

// "F 116" 1 to 9 hands the surface to surface2DLL.
bool RefuseSurfaceDll() {
  if (SurfaceDLLMode < 1 || SurfaceDLLMode > 9) return false;
  char what[96];
  std::snprintf(what, sizeof what, "F 116 %d surface2DLL", SurfaceDLLMode);
  return Refuse(what);
}

// The free-surface methods that are built: the pressure method (2, 40-49,
// 51-200; 0 with a reference cell), the uniform shift (3), the flux-based
// level equation (5, 6) and the column-level method (50).
bool SurfaceMethodBuilt(int s) {
  // 1 and 11 to 39: the structured-grid update.
  if (s == 1 || (s >= 11 && s <= 39)) return true;
  return s == 0 || s == 2 || s == 3 || s == 5 || s == 6 || s == 50 || (s >= 40 && s <= 49) || (s >= 51 && s <= 200);
}

// "F 36" 5 and 6 store water over TimeStep x area; in a steady run that term
// is practically 0, the level system is singular and the levels blow up.
bool RefuseSteadyFluxLevels() {
  const int s = SurfaceAlgorithm;
  if ((s != 5 && s != 6) || TimeStep > 1e-8) return false;
  BoogiePrintf("Error: F 36 %d free surface needs a transient computation\n", s);
  SetMessageText("Error: F 36 %d free surface needs a transient computation\n", s);
  ErrorFlag = 1;
  return true;
}

}  // namespace

bool WaterSolveRefused() {
  if (!SurfaceMethodBuilt(SurfaceAlgorithm)) return RefuseFreeSurface();
  if (RefuseSteadyFluxLevels()) return true;
  if (RefuseSurfaceDll()) return true;
  return false;
}

bool WaterSolveFastRefused() {
  // The fast driver calls the free surface for "F 36" 2 to 10 only.
  const int s = SurfaceAlgorithm;
  if (s >= 4 && s <= 10 && s != 5 && s != 6) return RefuseFreeSurface();
  if (RefuseSteadyFluxLevels()) return true;
  if (RefuseSurfaceDll()) return true;
  return false;
}

}  // namespace telvo
