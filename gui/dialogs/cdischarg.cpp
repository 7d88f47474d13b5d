#include "gui/dialogs/cdischarg.h"

#include <QLineEdit>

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
    inflow = g.Inflow;
    zeroGradient = g.ZeroGradient;
  }

  // Groups 1 to 9 are the ones computations, files and plots use.
  using K = FieldKind;
  SetFields({
      {1011, "Discharge (m3/s)", K::Real, &discharge, FieldRange{1e-20, 10000000}},
      {1008, "Group number", K::Integer, &group, FieldRange{1, 9}},
      {1009, "Vertical level from", K::Integer, &levelFrom},
      {1010, "to", K::Integer, &levelTo, std::nullopt, 0, -1, 1, "Vertical level to"},
      {1006, "Inflow", K::CheckBox, &inflow},
      {1007, "Zero gradient", K::CheckBox, &zeroGradient},
  });
  // A group without a discharge asks for one: an empty field, not a 0 that
  // OK would refuse although the user never typed it.
  if (!(discharge >= 1e-20)) static_cast<QLineEdit*>(Control(1011))->clear();
}

}  // namespace telvo
