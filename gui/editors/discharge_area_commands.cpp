// The commands of the discharge editor's Side discharge and Surface source
// menus.
#include "gui/commands/command_guard.h"
#include "gui/commands/discharge_group.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/cdischarg.h"
#include "gui/editors/discharge_area_records.h"
#include "gui/editors/discharge_areas.h"
#include "gui/editors/surface_source_areas.h"
#include "gui/shell/router.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// series is how many columns one press may add along the boundary, starting at the pressed one; 0
// adds the pressed column alone.
void SetAreaMode(int mode, int series, const char* command) {
  EditMode = mode;
  ViewModes.seriesLength = series;
  SayAreaMode(command);
  Redraw();
}

// Modes below 101 become 101; 103 and 303 stay, and nothing is removed.
void OnRemoveAreas(bool all) {
  if (EditMode < 101) EditMode = 101;
  // A mode just raised to 101 passes this test too, so the first removal command both arms the
  // mode and removes.
  if (EditMode == 101)
    ChangeCurrentGroup([all](int group) {
      if (all)
        areas::RemoveAllAreas(group);
      else
        areas::RemoveLastArea(group);
    });
  else
    SetMessageText("nothing removed: the %s mode takes the presses (Side discharge > Add areas arms the areas)",
                   EditModeName(EditMode));
  Redraw();
}

void OnDischargeValues() {
  CommandGuard guard;
  if (!guard.Held()) return;
  CDischarg dialog;
  // Any result other than 1 leaves the group's values unstored; the guard is held until the dialog
  // has closed and the storing is done.
  if (dialog.exec() == 1) StoreDischargeDialog(dialog);
}

// Initialising this constant is what registers the commands. The side discharge entries each set
// their own series length, 0, 10 or 100, while the surface source entry passes the current one
// back, so it survives the change of mode.
const bool kAreaCommands = RegisterCommands(
    CommandMap::View,
    {
        // Side discharge.
        {32837, {OnDischargeValues, nullptr}},
        {32838, {[] { SetAreaMode(101, 0, "Add areas"); }, nullptr}},
        {32980, {[] { SetAreaMode(101, 10, "Add area series 10"); }, nullptr}},
        {33005, {[] { SetAreaMode(101, 100, "Add area series 100"); }, nullptr}},
        {32839, {[] { OnRemoveAreas(false); }, nullptr}},
        {33004, {[] { OnRemoveAreas(true); }, nullptr}},
        // Surface source.
        {32848, {SurfaceSourceValues, nullptr}},
        // The editor names the mode at once.
        {32849, {[] { SetAreaMode(103, ViewModes.seriesLength, "Surface source Add areas"); }, nullptr}},
        {32850, {RemoveLastSourceCell, nullptr}},
    });

}  // namespace

}  // namespace telvo
