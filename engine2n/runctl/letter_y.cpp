// Run letter Y of "F 2": build the cell list.
#include "control/dataset_registry.h"
#include "files/grid_point_files.h"
#include "grid/build_log.h"
#include "grid/discharge_search.h"
#include "grid/interpolate_boundary.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/runstate.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

bool AnyActiveGroup() {
  for (int g = 1; g <= 9; ++g)
    if (GroupActive(g)) return true;
  return false;
}

// A failed build ends the run letters like a failed grid read, and so does a
// build that made no cell: nothing after it could compute or write a grid.
// After a build the groups' face lists still name the old faces, which letter
// H would write: they follow the new grid once its geometry is known.
int LetterY() {
  KoordinaBeforeBuild();
  const int result = Unstructure();
  if (result < 0) {
    // -1: the allocation failure has its own status text.
    if (result == -1) return 1;
    const std::string why = LastGridRefusal();
    if (why.empty())
      SetMessageText(" Error in grid generation, see boogie ");
    else
      Refuse("Error in grid generation: %s", why.c_str());
    return 1;
  }
  if (NoCells < 1) {
    const std::string cause = NoCellsCause();
    Refuse("Error in grid generation: no cells%s%s", cause.empty() ? "" : ": ", cause.c_str());
    return 1;
  }
  ReportKoordinaReplaced();
  if (AnyActiveGroup()) {
    metric();
    InterpolateBoundary();
  }
  return 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('Y', LetterY));

}  // namespace telvo
