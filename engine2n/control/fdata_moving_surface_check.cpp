// "F 152" with a moving water surface: the surface update rebuilds the cell
// list without the grid levels that the multi-level driver iterates on.
// The rebuild runs in a water-flow computation ("F 37" 0) and with "F 166" 1.
#include <algorithm>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// What moves the surface, as the refusal names it ("F 36 11 of line 4"); ""
// when nothing does.
std::string SurfaceMover() {
  const int s = SurfaceAlgorithm;
  if ((s >= 1 && s <= 39) || s == 50) return Text("F 36 %d", s) + OfLine(LastLineOf('F', 36));
  if (RefCell >= 1 && SurfaceAfterConvergence == 1)
    return Text("the G 6 reference cell %d", RefCell) + OfLine(std::max(LastLineOf('G', 6), LastLineOf('G', 62)));
  if (CellActivityMode >= 2) return Text("F 236 %d", CellActivityMode) + OfLine(LastLineOf('F', 236));
  return "";
}

void CheckGridLevelsWithMovingSurface() {
  if (NoGridLevels <= 0 || !(SedimentMode == 0 || F166Mode == 1)) return;
  if (const std::string mover = SurfaceMover(); !mover.empty())
    RefuseDataSet(
        "The combination F 152 > 0 and a moving water surface is not possible: the surface update rebuilds "
        "the cell list without the grid levels\n\n",
        Text("F 152 0 with the %s expected, found %d", mover.c_str(), NoGridLevels), -1, LastLineOf('F', 152));
}

}  // namespace

TELVO_REGISTER(RegisterAfterReadCheck('F', 152, CheckGridLevelsWithMovingSurface));

}  // namespace telvo
