// "F 152" with a moving water surface: the surface update rebuilds the cell
// list without the grid levels that the multi-level driver iterates on.
// The rebuild runs in a water-flow computation ("F 37" 0) and with "F 166" 1.
#include "control/dataset_registry.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

bool SurfaceMoves() {
  const int s = SurfaceAlgorithm;
  return (s >= 1 && s <= 39) || s == 50 || (RefCell >= 1 && SurfaceAfterConvergence == 1) || CellActivityMode >= 2;
}

void CheckGridLevelsWithMovingSurface() {
  if (NoGridLevels > 0 && SurfaceMoves() && (SedimentMode == 0 || F166Mode == 1))
    FatalStop(-1,
              "The combination F 152 > 0 and a moving water surface is not possible: the surface update rebuilds "
              "the cell list without the grid levels\n\n");
}

}  // namespace

TELVO_REGISTER(RegisterAfterReadCheck('F', 152, CheckGridLevelsWithMovingSurface));

}  // namespace telvo
