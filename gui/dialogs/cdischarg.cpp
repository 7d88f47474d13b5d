#include "gui/dialogs/cdischarg.h"

#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <optional>

#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {
// The levels a column has: its top cell is level NoGridLinesK.  Before a
// grid is known the levels have no bound above.
int TopLevel() { return NoGridLinesK >= 1 ? NoGridLinesK : 1000000000; }

// "to" may lie above the top level: the engine takes every cell up to the
// surface for any value from it up (the control file's start value is 151),
// so a value typed above it is taken as typed.
constexpr int kHighestLevelTo = 1000000;

// The group the dialog opens with: the current one, or before one is chosen
// the first group in use (a discharge or faces), else group 1.  Group 0,
// which OK refuses, is never offered.
int OpeningGroup() {
  const int g = ViewModes.dischargeGroup;
  if (g >= 1 && g <= 9) return g;
  for (int n = 1; n <= 9; ++n)
    if (DischargeGroups[n].Discharge >= 1e-20 || DischargeGroups[n].NoSurfaces > 0) return n;
  return 1;
}

}  // namespace

CDischarg::CDischarg(QWidget* parent) : ExchangeDialog(135, "Discharge data", parent) {
  TakeRecord(OpeningGroup());

  // Groups 1 to 9 are the ones computations, files and plots use.
  using K = FieldKind;
  const FieldRange levels{1, (double)TopLevel()};
  const FieldRange levelsTo{1, (double)std::max(TopLevel(), kHighestLevelTo)};
  SetFields({
      {1011, "Discharge (m3/s)", K::Real, &discharge, FieldRange{1e-20, 10000000}},
      {1008, "Group number", K::Integer, &group, FieldRange{1, 9}},
      {1009, "Vertical level from", K::Integer, &levelFrom, levels},
      {1010, "to", K::Integer, &levelTo, levelsTo, 0, -1, 1, "Vertical level to"},
      {1006, "Inflow", K::CheckBox, &inflow},
      {1007, "Zero gradient", K::CheckBox, &zeroGradient},
  });
  SetValuesCheck([](const std::function<double(int)>& value) -> std::optional<Refusal> {
    if (value(1010) < value(1009))
      return Refusal{1010, Refused("Vertical level to", "Enter a level not below \"Vertical level from\".")};
    return std::nullopt;
  });
  // A group without a discharge asks for one: an empty field, not a 0 that
  // OK would refuse although the user never typed it.
  if (!(discharge >= 1e-20)) static_cast<QLineEdit*>(Control(1011))->clear();
  // The group typed is the group shown.
  auto* number = static_cast<QLineEdit*>(Control(1008));
  connect(number, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (loading_) return;
    bool parsed = false;
    const int g = text.trimmed().toInt(&parsed);
    // The groups 1 to 9 have values to show; another number is refused on OK.
    if (parsed && g >= 1 && g <= 9) Load(g);
  });
}

void CDischarg::TakeRecord(int g) {
  const DischargeGroup& r = DischargeGroups[g];
  group = g;
  discharge = r.Discharge * 0.001;
  levelFrom = std::max(r.LevelFrom, 1);
  levelTo = std::min(r.LevelTo, TopLevel());
  recordDischarge_ = r.Discharge;
  recordLevelFrom_ = r.LevelFrom;
  recordLevelTo_ = r.LevelTo;
  inflow = r.Inflow;
  zeroGradient = r.ZeroGradient;
}

void CDischarg::Load(int g) {
  TakeRecord(g);
  // The group field keeps the text as typed, and its cursor.
  auto* number = static_cast<QLineEdit*>(Control(1008));
  const QString typed = number->text();
  const int cursor = number->cursorPosition();
  loading_ = true;
  ShowMembers();
  number->setText(typed);
  number->setCursorPosition(cursor);
  loading_ = false;
  if (!(discharge >= 1e-20)) static_cast<QLineEdit*>(Control(1011))->clear();
}

double CDischarg::StoredDischarge() const {
  return discharge == recordDischarge_ * 0.001 ? recordDischarge_ : discharge * 1000;
}

int CDischarg::StoredLevelFrom() const { return levelFrom == 1 && recordLevelFrom_ < 1 ? recordLevelFrom_ : levelFrom; }

int CDischarg::StoredLevelTo() const {
  return levelTo == TopLevel() && recordLevelTo_ > TopLevel() ? recordLevelTo_ : levelTo;
}

}  // namespace telvo
