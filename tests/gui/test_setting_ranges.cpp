// The dialogs' ranges against the control file's reader: each bound is read
// and stored, and the value just beyond a bound the reader checks is
// refused, so a dialog neither stores what the engine refuses in control.new
// nor refuses what came from `control`.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "gui/dialogs/setting_ranges.h"
#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

struct SettingRangesRow {
  const char* dataSet;  // "%s" takes the value
  FieldRange range;
  // Just beyond the bounds; nullptr where the reader has no such bound and
  // the dialog's own stands.
  const char* below;
  const char* above;
  std::function<double()> stored;
};

std::string SettingRangesControl(const char* dataSet, const std::string& value) {
  char line[200];
  std::snprintf(line, sizeof line, dataSet, value.c_str());
  return std::string("G 1 10 10 5 1\n") + line + "\n";
}

std::string PrintedRange(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

}  // namespace

TEST(SettingRanges, AreTheReadersRanges) {
  namespace R = SettingRange;
  const SettingRangesRow rows[] = {
      {"K 3 %s 0.8 0.8 0.2 0.5 0.5", R::Relaxation, "-0.01", "5.01", [] { return Relax[1]; }},
      {"K 4 1 1 1 %s 1 1", R::SolverIterations, "-1", "201", [] { return (double)SolverIterations[4]; }},
      {"F 33 %s 1", R::TimeStep, "5e-21", "2e7", [] { return TimeStep; }},
      {"F 33 1 %s", R::InnerIterations, "-1", nullptr, [] { return (double)InnerIterMax; }},
      {"K 1 %s 50000", R::TotalIterations, nullptr, nullptr, [] { return (double)iterGlobalMax; }},
      {"F 16 %s", R::Roughness, "-3.01", "10.01", [] { return Roughness; }},
      {"F 21 %s", R::RhieChowRelaxation, "-1.01", "20.01", [] { return RhieChowRelaxation; }},
      {"W 7 0 %s 1 0.5 0.5", R::AttractionLine(10), "-1", "11", [] { return (double)Attractions[1].i; }},
      {"W 7 0 1 %s 0.5 0.5", R::AttractionLine(10), "-1", "11", [] { return (double)Attractions[1].j; }},
  };
  for (const SettingRangesRow& row : rows) {
    SCOPED_TRACE(row.dataSet);
    for (double bound : {row.range.low, row.range.high})
      ExpectReadInChild(SettingRangesControl(row.dataSet, PrintedRange(bound)), [&] {
        if (row.stored() != bound) ChildFail(__FILE__, __LINE__, "stored " + PrintedRange(row.stored()));
      });
    for (const char* beyond : {row.below, row.above}) {
      if (!beyond) continue;
      TempDir d;
      const ChildResult r = RunInChild(d.path, [&] { ReadControl(SettingRangesControl(row.dataSet, beyond)); });
      EXPECT_EQ(r.status, 1) << beyond << " was not refused";
    }
  }
}
