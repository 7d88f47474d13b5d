#include "gui/dialogs/cdischarg.h"

#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

CDischarg::CDischarg(QWidget* parent) : ExchangeDialog(135, "Discharge data", parent) {
  group = ViewModes.dischargeGroup;
  // A group number outside the table shows an empty group rather than
  // another record.
  if (group >= 0 && group < NoDischargeGroupRecords) {
    const DischargeGroup& g = DischargeGroups[group];
    discharge = g.Discharge * 0.001;
    levelFrom = g.LevelFrom;
    levelTo = g.LevelTo;
    inflow = g.Inflow != 0 ? 1 : 0;
    zeroGradient = g.ZeroGradient != 0 ? 1 : 0;
  }

  using K = FieldKind;
  SetFields({
      {1011, "Discharge (m3/s)", K::Real, &discharge, FieldRange{1e-20, 10000000}},
      {1008, "Group number", K::Integer, &group},
      {1009, "Vertical level from", K::Integer, &levelFrom},
      {1010, "to", K::Integer, &levelTo},
      {1006, "Inflow", K::CheckBox, &inflow},
      {1007, "Zero gradient", K::CheckBox, &zeroGradient},
  });
}

}  // namespace telvo
