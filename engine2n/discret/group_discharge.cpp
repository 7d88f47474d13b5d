/*
 * Gives a discharge group's mass flow at the current time under two rules, and checks before
 * trouble arises that water has a face to pass. The check takes each group without faces, finds
 * its largest acting discharge over the run by the caller's rule, and builds one message from
 * those above zero. Rule and check must agree, or the check would judge discharges the computation
 * does not use.
 */
#include "discret/group_discharge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "discret/inflow_terms.h"
#include "files/timei.h"
#include "model/model.h"
#include "model/word_list.h"

namespace telvo {

double CurrentGroupDischarge(int g) {
  if (TimeiSedFlag == 0) return DischargeGroups[g].Discharge;
  // The rows are in m3/s, the record in kg/s.
  return 1000.0 * TimeiInterpolate(stime, TimeiSedRows, g);
}

double FastGroupDischarge(int g) {
  const double Q = CurrentGroupDischarge(g);
  // Only a series value falls back: -0.5 m3/s in the rows gives Q = -500 and so the record's
  // discharge, while a negative record without series stays negative.
  return TimeiSedFlag > 0 && Q < 0.0 ? DischargeGroups[g].Discharge : Q;
}

namespace {

// |q| when group g takes water with discharge q, else 0.
double Acting(int g, double q) { return std::fabs(q) > 1e-20 && RoleOf(g, q) != GroupRole::None ? std::fabs(q) : 0.0; }

// "1000 l/s", "up to 2000 l/s in timei".
std::string DischargeWords(double q) {
  char text[80];
  // The number is in kg/s and is printed as l/s, since a litre of water weighs about one kilogram.
  std::snprintf(text, sizeof text, "%s%.10g l/s%s", TimeiSedFlag != 0 ? "up to " : "", q,
                TimeiSedFlag != 0 ? " in timei" : "");
  return text;
}

}  // namespace

double GroupDischargeOverRun(int g, DischargeRule rule) {
  const DischargeGroup& d = DischargeGroups[g];
  if (TimeiSedFlag == 0) return Acting(g, d.Discharge);
  // Interpolation between rows gives values between theirs: the rows bound
  // the run's discharges, and a group whose rows are all 0 takes none.
  const int rows = TimeiSedRows.empty() ? 0 : (int)std::min<idx_t>((idx_t)NoTimeiRows, TimeiSedRows.dim(0));
  double q = 0.0;
  for (int r = 0; r < rows; ++r) {
    double v = 1000.0 * TimeiSedRows[r][g];
    // The substitution comes before the maximum. Rows of 0.5 and -2 with a record of 300 give 500
    // here, but 2000 under the other rule, if the group has a role for each value.
    if (rule == DischargeRule::Fast && v < 0.0) v = d.Discharge;
    q = std::max(q, Acting(g, v));
  }
  return q;
}

std::string GroupsWithoutFacesRefusal(DischargeRule rule) {
  std::vector<int> groups;
  std::vector<double> q;
  for (int g = 1; g <= 9; ++g) {
    if (DischargeGroups[g].NoSurfaces > 0) continue;
    // Acting has already turned discharges up to 1e-20 into 0, so comparing with zero is enough.
    if (const double v = GroupDischargeOverRun(g, rule); v > 0.0) {
      groups.push_back(g);
      q.push_back(v);
    }
  }
  if (groups.empty()) return "";
  if (groups.size() == 1) {
    const DischargeGroup& d = DischargeGroups[groups[0]];
    char cause[120];
    if (d.NoPoints <= 0)
      std::snprintf(cause, sizeof cause, "it has no points");
    else
      std::snprintf(cause, sizeof cause, "its %d point%s take%s no face at its levels %d to %d", d.NoPoints,
                    d.NoPoints == 1 ? "" : "s", d.NoPoints == 1 ? "s" : "", d.LevelFrom, d.LevelTo);
    return "Error: discharge group " + std::to_string(groups[0]) + " has a discharge of " + DischargeWords(q[0]) +
           " but no face to take it (" + cause + "): give it faces, or discharge 0";
  }
  std::vector<std::string> items;
  // groups and q are filled together, so index k means the same group in both.
  for (size_t k = 0; k < groups.size(); ++k)
    items.push_back(std::to_string(groups[k]) + " (" + DischargeWords(q[k]) + ")");
  return "Error: discharge groups " + Listed(items) +
         " have a discharge but no face to take it: give them faces, or discharge 0";
}

}  // namespace telvo
