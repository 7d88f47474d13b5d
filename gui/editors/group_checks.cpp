/*
 * Builds the sentences about discharge groups and surface sources that have a discharge but no
 * area, and about groups whose values control replaces. One test per kind of record serves both
 * the single-record calls, which pass the word " left", and the list over the records, which
 * passes none and ends each sentence with a newline. An empty string means there is nothing to
 * tell.
 */
#include "gui/editors/group_checks.h"

#include <cmath>
#include <cstdio>

#include "discret/group_discharge.h"
#include "files/unstruc.h"
#include "model/model.h"

namespace telvo {

namespace {

// "1 m3/s", "up to 2 m3/s in timei": the discharge of the computations, as
// the engine's refusal takes it, in the unit of the Values dialog.
std::string GroupDischargeWords(double q) {
  char text[80];
  // With TimeiSedFlag set, a q of 2000 reads "up to 2 m3/s in timei"; without it, "2 m3/s".
  std::snprintf(text, sizeof text, "%s%g m3/s%s", TimeiSedFlag != 0 ? "up to " : "", q / 1000.0,
                TimeiSedFlag != 0 ? " in timei" : "");
  return text;
}

std::string WithoutFaces(int g, const char* left) {
  // The range test stands first, so that a g outside 1 to 9 never indexes the table.
  if (g < 1 || g > 9 || DischargeGroups[g].NoSurfaces > 0) return "";
  const double q = GroupDischargeOverRun(g, DischargeRule::Current);
  if (!(q > 0.0)) return "";
  return "group " + std::to_string(g) + " has a discharge of " + GroupDischargeWords(q) + " but no face" + left +
         ": a computation refuses it (add its areas, or give it discharge 0)";
}

std::string WithoutCells(int r, const char* left) {
  if (r < 0 || r >= NoSurfSourceRecords) return "";
  const SurfSource& s = SurfSources[r];
  // The magnitude counts, so a negative discharge is told as well; one within 1e-20 of zero passes
  // as none.
  if (s.NoCells > 0 || !(std::fabs(s.Discharge) > 1e-20)) return "";
  char text[200];
  std::snprintf(text, sizeof text,
                "surface source %d has a discharge of %g kg/s but no cell%s: it releases nothing (add its cells, or "
                "give it discharge 0)",
                r, s.Discharge, left);
  return text;
}

}  // namespace

std::string GroupLeftWithoutFaces(int g) { return WithoutFaces(g, " left"); }

std::string SourceLeftWithoutCells(int r) { return WithoutCells(r, " left"); }

std::string RecordsWithoutAreas() {
  std::string lines;
  for (int g = 1; g <= 9; ++g) {
    if (NoCells < 1 && DischargeGroups[g].NoPoints > 0) continue;
    if (const std::string why = WithoutFaces(g, ""); !why.empty()) lines += "discharge " + why + "\n";
  }
  for (int r = 0; r < NoSurfSourceRecords; ++r)
    if (const std::string why = WithoutCells(r, ""); !why.empty()) lines += why + "\n";
  return lines;
}

std::string RecordsControlReplaces() {
  std::string lines;
  char line[240];
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    // The comparison is exact, so values that differ only beyond the six digits of %g still give a
    // line, with the same number printed twice.
    if (const double q = DischargeAfterRead(g); q != d.Discharge) {
      std::snprintf(line, sizeof line,
                    "discharge group %d is written with %g m3/s, but F 237 in control gives it %g m3/s at every read "
                    "of unstruc\n",
                    g, d.Discharge / 1000.0, q / 1000.0);
      lines += line;
    }
    // A negative entry replaces nothing, while 0 is a value like another: 0 here against 1 in the
    // record gives a line.
    if (GroupZeroGradient[g] >= 0 && GroupZeroGradient[g] != d.ZeroGradient) {
      std::snprintf(line, sizeof line,
                    "discharge group %d is written with zero gradient %d, but F 263 in control gives it %d at every "
                    "read of unstruc\n",
                    g, d.ZeroGradient, GroupZeroGradient[g]);
      lines += line;
    }
  }
  return lines;
}

}  // namespace telvo
