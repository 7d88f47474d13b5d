#include "gui/commands/discharge_group.h"

#include "gui/commands/redraw.h"
#include "gui/dialogs/cdischarg.h"
#include "gui/editors/discharge_areas.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

int StoreDischargeDialog(const CDischarg& dialog) {
  const int n = dialog.group;
  if (!StorableDischargeGroup(n)) return 0;
  ViewModes.dischargeGroup = n;
  DischargeGroup& g = DischargeGroups[n];
  const int from = g.LevelFrom, to = g.LevelTo;
  g.Discharge = dialog.StoredDischarge();
  g.LevelFrom = dialog.StoredLevelFrom();
  g.LevelTo = dialog.StoredLevelTo();
  // 0 or 1 as the boxes were left, or the value a partly ticked box kept.
  g.Inflow = dialog.inflow;
  g.ZeroGradient = dialog.zeroGradient;
  // The faces follow the levels, as the engine maps the group's points.
  if (g.LevelFrom != from || g.LevelTo != to) MapGroupToItsLevels(n);
  return n;
}

void ChooseDischargeGroup(int n) {
  ViewModes.dischargeGroup = n;
  // A group without a discharge asks for one first; a group that has one is
  // only chosen.  Either way its areas are armed: the group is chosen to
  // add to it.
  if (DischargeGroups[n].Discharge < 1e-20) {
    CDischarg dialog;
    if (dialog.exec() == 1) StoreDischargeDialog(dialog);
  }
  EditMode = 101;
  Redraw();
}

}  // namespace telvo
