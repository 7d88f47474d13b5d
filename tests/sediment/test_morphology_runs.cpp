// Whole sediment runs of telvo2-engine on the sediment channel: the run's
// log in order, its files, the time and the step counter, and the ways a
// run ends early.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "sediment_run.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

namespace {

// Text without a newline comes back whole, since find then gives npos and substr takes everything.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

// With zero steps the balance is exactly zero, so the log can be matched as fixed text, from the
// start-up lines through the end report.
TEST(MorphologyRun, ZeroStepsWriteTheStartAndTheEnd) {
  TempDir d;
  EngineRun r = RunSedimentChannel(d.path, "USX", "K 1 0 50000\nF 48 7\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(InOrder(log, {"Relaxation: 0.500000 0.200000 0.500000 0.500000\n",
                            "Discharge group 1: Discharge = 5000.000000, Area = ",
                            " ***** In morphology_tsc **********\n",
                            "FlagTSC = 1, Hydrostatic = 0, NoBlocks = 1, iterGlobalMax = 0\n",
                            "Volume of geometry: ", "Bed concentration flags: 0 0 0 0 0 0\n",
                            "Time: 0.000000 seconds\n", "Continuity: Bedchange 0 kg, Inflow 0 kg, Outflow 0 kg\n",
                            "BedMoveDefAbs+Move: 0 0 (kg)\n", "Bed outflow move defect: 0.000000 (kg)\n",
                            "Susp. volume change defect: 0 (kg)\n",
                            "Grid size: Cells: 2500, Surfaces: 8300, Points: 3366\n",
                            "Have written con2res file \n",
                            "Total change in bed levels: 0.000000e+00 qubic meters\n"}))
      << log;
  // The count is asserted because volume[0] is read next; 2500 cells of 0.4 m3 make the 1000 m3
  // expected below.
  const auto volume = LinesStartingWith(log, "Volume of geometry: ");
  ASSERT_EQ(volume.size(), 1u);
  double v = 0.0;
  EXPECT_EQ(std::sscanf(volume[0].c_str(), "Volume of geometry: %lf", &v), 1);
  EXPECT_NEAR(v, 1000.0, 1e-9);
  EXPECT_NE(volume[0].find("qubic meters"), std::string::npos);
  // "K 1 0" runs no step: one time line (the end report's), no bed move and
  // no flow iteration.
  EXPECT_EQ(Count(log, "Time: "), 1);
  // The opening bracket matters: the end report's "BedMoveDefAbs+Move" line would match a plain
  // "BedMove".
  EXPECT_EQ(Count(log, "BedMove("), 0);
  EXPECT_EQ(Count(log, "Iter"), 0);
  // Only the first six characters are compared, so the 2500 cells are checked and the rest of the
  // file is left free.
  EXPECT_EQ(ReadFile(d.file("con2res")).substr(0, 6), "2500 1");
  EXPECT_TRUE(EndsWith(FirstLine(ReadFile(d.file("tecplot2.dat"))), "Written from end of morphology\""));
}

TEST(MorphologyRun, WithoutATimeStepTheRunIsRefused) {
  TempDir d;
  // A later "F 33" cannot take the time step away: the channel without it.
  CopyChannel(d.path, "US", "F 37 1\nF 64 30\nF 255 2\nS 1 0.0002 0.025\nN 0 1 1.0\n");
  // The sediment mode is given here, so the missing time step is what stops the run, with status
  // 249 and before any restart file is written.
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 249);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Error in control file. To do a transient sediment computation you have\n"
                       "to include a time step in the control file, for example by using the \n"
                       "F 33 data set\n\n"));
  EXPECT_FALSE(FileExists(d.file("con2res")));
}

// Flow and sediment are computed together, and the printed tables, the simulated time and the
// numbered files must all agree with twenty steps.
TEST(MorphologyRun, TwentyCoupledStepsKeepTheBalance) {
  TempDir d;
  EngineRun r = RunSedimentChannel(d.path, "USX",
                                   "K 1 20 50000\nM 1 1 0.001\nF 1 E\nG 18 0.5 0.0 0.0 0.0 0.001 0.0001\n"
                                   "F 101 5 0 0 0\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string log = ReadFile(d.file("boogie"));
  const auto tables = LinesStartingWith(log, "Size     Inflow");
  EXPECT_EQ(tables.size(), 20u);
  const auto continuity = LinesStartingWith(log, "Continuity: Bedchange");
  // Index 19 is the twentieth step's line and index 20 the end report's. The inflow is 5000 kg/s /
  // 1000 = 5 m3/s of water, times 0.001 gives 0.005 m3/s of sand, times 2650 kg/m3 gives 13.25
  // kg/s, and over 200 s 2650 kg.
  ASSERT_EQ(continuity.size(), 21u);  // 20 steps and the end report
  // 20 steps of 10 s, 5000 kg/s of water at 0.001 by volume of sand of 2.65.
  EXPECT_NE(continuity[19].find("Inflow 2650.000000 kg"), std::string::npos) << continuity[19];
  const auto times = LinesStartingWith(log, "Time: ");
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.back(), "Time: 200.000000 seconds");
  EXPECT_EQ(times.size(), 21u);
  // Exactly four numbered grid files are expected, 0 to 3; the check on number 4 catches one too
  // many.
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(FileExists(d.file("unstruc." + std::to_string(n)))) << n;
  EXPECT_FALSE(FileExists(d.file("unstruc.4")));
  // The last table's size line: Def,PST is its last value.
  const size_t table = log.rfind("Size     Inflow");
  // Starts just after the last table's header, so the text begins with the line of size 1.
  const std::string line = log.substr(log.find('\n', table) + 1);
  double v[9] = {};
  int s = 0;
  // One integer and eight values make nine conversions. This has to be fatal: v starts at zero, so
  // a line that did not parse would pass the limit on v[7].
  ASSERT_EQ(std::sscanf(line.c_str(), "%d %lg %lg %lg %lg %lg %lg %lg %lg", &s, &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5], &v[6], &v[7]),
            9);
  EXPECT_LE(std::fabs(v[7]), 1.0) << line.substr(0, line.find('\n'));
  std::printf("Twenty coupled steps: last Def,PST %g %%\n", v[7]);
}

TEST(MorphologyRun, MonitoringFiles) {
  TempDir d;
  WriteFile(d.file("timei"), "O 0 2\nh 5 3\nz 5 3\n");
  EngineRun r =
      RunSedimentChannel(d.path, "USX", "F 68 2\nF 33 10 1\nF 53 100 100 1 5\nK 1 20 50000\n");
  EXPECT_EQ(r.status, 0) << r.out;
  std::string want;
  // With steps of 10 s these are steps 1, 4, 9, 14 and 19. The whole file is compared, so an extra
  // line at another time fails too.
  for (const char* t : {"1.0000e+01 ", "4.0000e+01 ", "9.0000e+01 ", "1.4000e+02 ", "1.9000e+02 "})
    want += std::string(t) + "1.000000e+00 0.000000e+00 \n";
  EXPECT_EQ(ReadFile(d.file("timeo")), want);

  // A second directory keeps this run apart from the files of the first one.
  TempDir h;
  r = RunSedimentChannel(h.path, "USX", "F 68 2\nF 33 10 1\nK 1 4 50000\nF 1 H\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const auto lines = Lines(ReadFile(h.file("bootime")));
  ASSERT_EQ(lines.size(), 4u);
  for (int k = 1; k <= 4; ++k) {
    int n[5] = {};
    double x[7] = {};
    char rest = 0;
    // Five integers and seven reals make 12 conversions. The closing %c would make it 13 if
    // anything but white space followed, so the line must hold exactly these columns.
    EXPECT_EQ(std::sscanf(lines[k - 1].c_str(), "%d %d %d %d %d %lf %lf %lf %lf %lf %lf %lf %c", &n[0], &n[1], &n[2],
                          &n[3], &n[4], &x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &rest),
              12)
        << lines[k - 1];
    EXPECT_EQ(n[0], k);
    EXPECT_EQ(n[2], 2500);
  }
}

// The exit status tells the cases apart: 1 for a run that fails while computing or writing, 249
// for a control file that is refused.
TEST(MorphologyRun, EarlyEnds) {
  // A flow failure ends the run with the files as they were: no result, no
  // end report and no restart file.
  {
    TempDir d;
    EngineRun r = RunSedimentChannel(d.path, "US", "F 237 2 6.0\nK 1 5 50000\nF 48 7\n");
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_NE(log.find("Error in continuity"), std::string::npos);
    EXPECT_EQ(log.find("Grid size: "), std::string::npos);
    EXPECT_EQ(log.find("con2res"), std::string::npos);
    EXPECT_FALSE(FileExists(d.file("con2res")));
    EXPECT_FALSE(FileExists(d.file("result")));
    // "F 48 7" is given here as in the zero-step run, which does write tecplot2.dat, so its
    // absence comes from the failure.
    EXPECT_FALSE(FileExists(d.file("tecplot2.dat")));
  }
  // A restart file that cannot be written: the result still is, exit 1.
  {
    TempDir d;
    // A directory with the file's name makes opening it for writing fail, whatever the user's
    // permissions.
    mkdir(d.file("con2res").c_str(), 0755);
    EngineRun r = RunSedimentChannel(d.path, "US", "K 1 0 50000\n");
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_NE(log.find("Could not write con2res file \n"), std::string::npos);
    // The end report still goes on to its last line after the failed write.
    EXPECT_NE(log.find("Total change in bed levels"), std::string::npos);
    EXPECT_TRUE(FileExists(d.file("result")));
  }
  struct Case {
    const char* extra;
    int status;
    const char* tail;  // the end of `boogie`
  };
  const Case cases[] = {
      {"F 188 7\n", 249, "Error in control file: the F 188 data set selects no block\n"},
      {"F 188 -1\n", 249, "Error in control file: the F 188 data set selects no block\n"},
  };
  // Each case gets its own directory, so a con2res left by one cannot affect the check of the
  // next.
  for (const Case& c : cases) {
    TempDir d;
    EngineRun r = RunSedimentChannel(d.path, "US", c.extra);
    EXPECT_EQ(r.status, c.status) << c.extra;
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.tail)) << c.extra;
    EXPECT_FALSE(FileExists(d.file("con2res"))) << c.extra;
  }
  // Without bed columns there is nothing to move.
  TempDir n;
  // The time step is given this time, so the run gets past that refusal and stops on the missing
  // "F 37".
  CopyChannel(n.path, "US", "F 255 2\nF 33 10 5\n");
  EXPECT_EQ(RunEngine(n.path).status, 249);
  EXPECT_TRUE(EndsWith(ReadFile(n.file("boogie")),
                       "Error in control file: a sediment computation needs the F 37 data set\n"));
}
