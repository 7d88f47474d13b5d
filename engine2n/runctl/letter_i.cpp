// Run letter I of "F 2": the equilibrium bed concentrations of the initial
// run, and a transient sediment run starts from the present concentrations.
#include <algorithm>

#include "control/dataset_registry.h"
#include "flow/initialize_flow.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "sediment/bed_top_layer.h"
#include "sediment/conc_rijn.h"

namespace telvo {

namespace {

int LetterI() {
  if (!BedColumnArraysReady()) return 0;
  // No flow start may have set the cells' roughness (a flow read back by
  // letter R); "F 90" 4 and 5 divide by it.
  SetCellRoughness(ArraysReady == 0);
  concRijn();
  if (SedimentMode > 0 && !Cconc_old.empty() && NoSizes >= 1) {
    const int sizes = std::min<int>(NoSizes, (int)Cconc_old.dim(0) - 1);
    const int cells = std::min<int>(NoCells, (int)Cconc_old.dim(1) - 1);
    for (int k = 1; k <= sizes; ++k)
      for (int c = 1; c <= cells; ++c) Cconc_old[k][c] = Cconc[k][c];
  }
  return 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('I', LetterI));

}  // namespace telvo
