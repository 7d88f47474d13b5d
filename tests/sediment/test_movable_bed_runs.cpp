// The movable bed end to end through letter S: M, whose bed fills with the
// fed sand and keeps its mass, run by telvo2-engine and in a child that reads
// the balance at the end; and the slide case, whose step slides down to the
// critical slope.  The converging runs take seconds in Debug and are left to
// the Debug pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/model.h"
#include "runctl/startup.h"
#include "sediment/morphology_tsc.h"
#include "sediment/mass_balance.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/movable_bed.h"

using namespace telvo::test;

namespace {

constexpr double kMovableBedRunsMass = 0.5 * 1000.0 * 2.65;

// The last line that begins with `head` and holds `part`.
std::string LastLine(const std::string& log, const std::string& head, const std::string& part = "") {
  const std::vector<std::string> lines = LinesStartingWith(log, head);
  for (auto l = lines.rbegin(); l != lines.rend(); ++l)
    if (l->find(part) != std::string::npos) return *l;
  return std::string();
}

// The values of the last continuity table and of the end report.
struct Report {
  double bedchange = NAN, inflow = NAN, outflow = NAN, volume = NAN;
  double defAbs = NAN, defMove = NAN, defPst = NAN;
  std::string volumeText, bedchangeText;
};

Report ReadReport(const std::string& log) {
  Report r;
  char v[64] = {}, b[64] = {};
  const std::string cont = LastLine(log, "Continuity: Bedchange ", "Volume bed change");
  if (std::sscanf(cont.c_str(), "Continuity: Bedchange %63s kg, Inflow %lf kg, Outflow %lf kg, Volume bed change %63s m3", b,
                  &r.inflow, &r.outflow, v) == 4) {
    r.bedchangeText = b, r.volumeText = v;
    r.bedchange = std::atof(b), r.volume = std::atof(v);
  }
  std::sscanf(LastLine(log, "BedMoveDefAbs+Move: ").c_str(), "BedMoveDefAbs+Move: %lg %lg", &r.defAbs, &r.defMove);
  const std::vector<double> size = NumbersIn(LastLine(log, "   1 "));
  if (size.size() == 9) r.defPst = size[8];
  return r;
}

std::string Printed(const char* format, double value) {
  char s[64];
  std::snprintf(s, sizeof s, format, value);
  return s;
}

TEST(MovableBed, MTheBedFillsAndKeepsItsMass) {
  TempDir e, c;
  CopyMovableBed(e.path, "UYS");
  CopyMovableBed(c.path, "UYS");
  // The engine first, then the child: a fork while another thread of this
  // process allocates can leave the child waiting for the allocator's lock
  // for ever (seen under the sanitizers as a run that never ended).
  const EngineRun run = RunEngine(e.path);
  ExpectCleanChild(c.path, [] {
    using namespace telvo;
    StartEngine();
    WaitForInitialRun();
    CHILD_EXPECT(ErrorFlag == 0 && InitialRunEndedEarly == 0);
    char s[256];
    std::snprintf(s, sizeof s, "%.17g %.17g %.17g %.17g\n", SizeBedChangeMass[1], BedChangeMass, BedMoveDefMove,
                  BedChangeVolume());
    WriteFile("globals", s);
  });
  ASSERT_EQ(run.status, 0) << run.out;
  const Report r = ReadReport(ReadFile(e.file("boogie")));
  double sizeMass = NAN, bedchange = NAN, defMove = NAN, volume = NAN;
  ASSERT_EQ(std::sscanf(ReadFile(c.file("globals")).c_str(), "%lg %lg %lg %lg", &sizeMass, &bedchange, &defMove, &volume), 4);
  // The engine's report and the child's balance agree to the printed digits.
  EXPECT_EQ(r.volumeText, Printed("%lf", volume));
  EXPECT_EQ(r.bedchangeText, Printed("%lf", bedchange));
  EXPECT_EQ(Printed("%lg", r.defMove), Printed("%lg", defMove));
  // The volume the bed gained is the mass the bed layers took from the
  // water, less what the move limits refused.
  EXPECT_NEAR(r.volume * kMovableBedRunsMass, r.bedchange - r.defMove, 1e-6 * std::fabs(r.bedchange));
  EXPECT_NEAR(volume * kMovableBedRunsMass, bedchange - defMove, 1e-9 * std::fabs(bedchange));
  EXPECT_NEAR(bedchange, sizeMass, 1e-9 * std::fabs(sizeMass));
  EXPECT_NEAR(r.inflow, 5000 * 0.001 * 2.65 * 1200, 0.001 * 15900);
  EXPECT_LT(std::fabs(r.defPst), 5.0);
  EXPECT_GT(r.volume, 1.0);
}

// Two short steps of M through letter S with each variant: the bed moves,
// and the first two keep the mass the bed layers booked.
TEST(MovableBed, EachVariantThroughLetterS) {
  for (int variant : {0, 1, 3}) {
    SCOPED_TRACE(variant);
    TempDir d;
    CopyMovableBed(d.path, "UYS", "K 1 2 50000\nF 33 60 2\nF 255 " + std::to_string(variant) + "\n");
    const EngineRun run = RunEngine(d.path);
    ASSERT_EQ(run.status, 0) << run.out;
    const Report r = ReadReport(ReadFile(d.file("boogie")));
    EXPECT_GT(r.volume, 0.1);
    if (variant != 3) {
      EXPECT_NEAR(r.volume * kMovableBedRunsMass, r.bedchange - r.defMove, 1e-5 * std::fabs(r.bedchange));
    }
  }
}

// A rebuild that fails in the second step ends the run as a flow failure
// does: no result written, no end report.
TEST(MovableBed, FailedRebuildEndsTheRun) {
  TempDir d;
  CopyMovableBed(d.path, "UYS", "K 1 2 50000\nF 33 60 2\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    MorphologyStepHook = [] { MaxCeller = NoCells / 2; };
    StartEngine();
    WaitForInitialRun();
    CHILD_EXPECT(ErrorFlag == 1);
  });
  EXPECT_FALSE(FileExists(d.file("result")));
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_EQ(log.find("Grid size: "), std::string::npos);
  EXPECT_FALSE(FileExists(d.file("con2res")));
}

// bedres.t: "i j cell z ..." per grid point, before the column records.
std::vector<std::vector<double>> BedLevels(const std::string& text) {
  std::vector<std::vector<double>> z(53, std::vector<double>(8, NAN));
  for (const std::string& line : Lines(text)) {
    int i, j;
    double x, level;
    if (std::sscanf(line.c_str(), "%d %d %lf %lf", &i, &j, &x, &level) == 4 && i >= 0 && i < 53 && j >= 0 && j < 8 &&
        std::isnan(z[i][j]))
      z[i][j] = level;
  }
  return z;
}

TEST(MovableBed, SlideCaseTheStepSlidesToItsSlope) {
  TempDir d;
  CopySlideCase(d.path, "UYS");
  const EngineRun run = RunEngine(d.path);
  ASSERT_EQ(run.status, 0) << run.out;
  const auto z = BedLevels(ReadFile(d.file("bedres.t")));
  for (int j = 1; j <= 6; ++j) {
    SCOPED_TRACE(j);
    for (int i = 1; i <= 25; ++i) EXPECT_NEAR(z[i][j], 0.0, 1e-6) << i;
    for (int i = 28; i <= 51; ++i) EXPECT_NEAR(z[i][j], 0.6, 1e-6) << i;
    // The two points of the step share its volume, down to the column's
    // slope limit: 0.1 over its bottom cell's length, which the sloping
    // bottom face makes a little over 2 m.
    EXPECT_NEAR(z[26][j] + z[27][j], 0.6, 1e-6);
    EXPECT_GE(z[27][j] - z[26][j], 0.2 - 1e-6);
    EXPECT_LE(z[27][j] - z[26][j], 0.21);
  }
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(LastLine(log, "Continuity: Bedchange ", "Volume").find("Volume bed change 0.000000 m3"), std::string::npos);
  EXPECT_EQ(LastLine(log, "BedMoveDefAbs+Move: "), "BedMoveDefAbs+Move: 0 0 (kg)");
}

}  // namespace
