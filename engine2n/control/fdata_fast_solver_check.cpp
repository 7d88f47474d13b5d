// "F 170" with "F 152": the fast driver has no grid levels, so it would
// iterate over ranges that no level driver set.  Tested on the whole file.
#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

void CheckFastSolverLevels() {
  if (FastSolver > 0 && NoGridLevels > 0)
    RefuseDataSet("The combination F 170 > 0 and F 152 > 0 is not possible: the fast solver has no grid levels\n\n",
                  Text("F 152 0 with the F 170 %d%s expected, found %d", FastSolver,
                       OfLine(LastLineOf('F', 170)).c_str(), NoGridLevels),
                  -1, LastLineOf('F', 152));
}

}  // namespace

TELVO_REGISTER(RegisterAfterReadCheck('F', 170, CheckFastSolverLevels));

}  // namespace telvo
