#include "gui/commands/discharge_group.h"

#include <string>

#include "gui/commands/redraw.h"
#include "gui/draw/plot_text.h"
#include "gui/dialogs/cdischarg.h"
#include "gui/editors/discharge_areas.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// "1 m3/s inflow, levels 1 to 11, 14 faces and 2 points"; "no discharge,
// …" for a group without one.
std::string GroupHolds(int n) {
  const DischargeGroup& g = DischargeGroups[n];
  const char* kind = g.Inflow == 1 ? "inflow" : g.ZeroGradient == 1 ? "outflow, zero gradient" : "outflow";
  const std::string discharge =
      g.Discharge >= 1e-20 ? FormatTextBuffer("%g m3/s %s", g.Discharge * 0.001, kind) : std::string("no discharge");
  return discharge + FormatTextBuffer(", levels %d to %d, %d face%s and %d point%s", g.LevelFrom, g.LevelTo,
                                      g.NoSurfaces, g.NoSurfaces == 1 ? "" : "s", g.NoPoints,
                                      g.NoPoints == 1 ? "" : "s");
}

// The values the dialog stores (a record holds a million faces: not copied).
struct GroupValues {
  double discharge;
  int levelFrom, levelTo, inflow, zeroGradient;
  explicit GroupValues(const DischargeGroup& g)
      : discharge(g.Discharge), levelFrom(g.LevelFrom), levelTo(g.LevelTo), inflow(g.Inflow),
        zeroGradient(g.ZeroGradient) {}
  friend bool operator==(const GroupValues&, const GroupValues&) = default;
};

}  // namespace

int StoreDischargeDialog(const CDischarg& dialog) {
  const int n = dialog.group;
  if (!StorableDischargeGroup(n)) return 0;
  ViewModes.dischargeGroup = n;
  DischargeGroup& g = DischargeGroups[n];
  const GroupValues before(g);
  g.Discharge = dialog.StoredDischarge();
  g.LevelFrom = dialog.StoredLevelFrom();
  g.LevelTo = dialog.StoredLevelTo();
  // 0 or 1 as the boxes were left, or the value a partly ticked box kept.
  g.Inflow = dialog.inflow;
  g.ZeroGradient = dialog.zeroGradient;
  // The faces follow the levels, as the engine maps the group's points; the
  // mapping says what it changed, and the values stored follow it.
  const std::string said = GetMessageText();
  if (g.LevelFrom != before.levelFrom || g.LevelTo != before.levelTo) MapGroupToItsLevels(n);
  const bool mapped = GetMessageText() != said;
  SetMessageText("Group %d %s: %s", n, before == GroupValues(g) ? "kept as it was" : "stored",
                 mapped ? GetMessageText().c_str() : GroupHolds(n).c_str());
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
  SetMessageText("Group %d chosen (%s): a press in the DischargeEditor adds %s to it",
                 ViewModes.dischargeGroup, GroupHolds(ViewModes.dischargeGroup).c_str(),
                 ViewModes.seriesLength > 0 ? FormatTextBuffer("%d boundary columns", ViewModes.seriesLength).c_str()
                                            : "a boundary column");
  Redraw();
}

void SayAreaMode(const char* command) {
  if (EditMode == 103) {
    const int r = ViewModes.surfaceSource;
    if (r < 0 || r >= NoSurfSourceRecords) {
      SetMessageText("%s: no surface source %d (0 to %d), a press adds nothing", command, r, NoSurfSourceRecords - 1);
      return;
    }
    const SurfSource& s = SurfSources[r];
    SetMessageText("%s: a press in the DischargeEditor adds the top cell nearest to it to surface source %d "
                   "(component %d, %g kg/s, %d cell%s)",
                   command, r, s.Component, s.Discharge, s.NoCells, s.NoCells == 1 ? "" : "s");
    return;
  }
  const int g = ViewModes.dischargeGroup;
  if (!StorableDischargeGroup(g)) {
    SetMessageText("%s: choose a group first (Side discharge > Group no.); until then a press adds nothing", command);
    return;
  }
  const std::string columns = ViewModes.seriesLength > 0
                                  ? FormatTextBuffer("%d boundary columns from the nearest", ViewModes.seriesLength)
                                  : std::string("the boundary column nearest to it");
  SetMessageText("%s: a press in the DischargeEditor adds %s to group %d (%s)", command, columns.c_str(), g,
                 GroupHolds(g).c_str());
}

}  // namespace telvo
