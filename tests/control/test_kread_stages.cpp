// The reader's passes, companion files and checks after reading, driven in
// stages inside child processes.
#include <gtest/gtest.h>
#include <omp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "control/kread.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

std::string Recorded;

template <char L>
int RecordLetter() {
  Recorded += L;
  return 0;
}

}  // namespace

TEST(Passes, LetterTableWalk) {
  struct Case {
    std::string control, expected;
  };
  const std::vector<Case> cases = {
      {"F 2 UW\nF 20 3\n", "UWWW"},
      {"F 2 WMWMWMWMWM\n", "WMWMWMWMW"},
      {"F 2 Dwm\n", ""},
  };
  for (const auto& c : cases) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [&] {
      StartUpToAllocation(c.control);
      // W and M are refused without a grid of cells and a block.
      telvo::NoCells = telvo::NoBlocks = 1;
      telvo::NoteGridMade();
      telvo::LetterTable[(int)'U'].action = RecordLetter<'U'>;
      telvo::LetterTable[(int)'W'].action = RecordLetter<'W'>;
      telvo::LetterTable[(int)'M'].action = RecordLetter<'M'>;
      telvo::LetterTable[(int)'W'].timeiFirst = false;
      Recorded.clear();
      CHILD_EXPECT(telvo::RunLetters());
      if (Recorded != c.expected) ChildFail(__FILE__, __LINE__, "recorded " + Recorded + " for " + c.control);
    });
    EXPECT_EQ(r.status, 0) << c.control;
    EXPECT_TRUE(r.ok()) << r.failures;
  }
}

TEST(Passes, RunChoiceKeepsTwentyBytes) {
  ExpectCleanChild([] {
    ReadControl("F 2 WM\n");
    CHILD_EXPECT(std::string(telvo::RunChoice, 4) == " WM\n");
    for (int p = 4; p < 20; ++p) CHILD_EXPECT(telvo::RunChoice[p] == ' ');
  });
}

TEST(CompanionFiles, GeodataRangeWithoutW1) {
  TempDir d;
  WriteFile(d.file("geodata"), "E 0 0 100.0\nE 10 0 112.0\nE 5 5 106.0\n");
  ExpectCleanChild(d.path, [] {
    ReadControl("no values given\n");
    using namespace telvo;
    CHILD_EXPECT_NEAR(InitialLevel, 113.0, 1e-9);
    for (int k = 1; k <= 11; ++k) CHILD_EXPECT_NEAR(VerticalDistribution[k], 100.0 + 1.2 * (k - 1), 1e-9);
    for (int i : {1, 5, 301})
      for (int j : {1, 7, 301}) {
        CHILD_EXPECT_NEAR(GridX[i][j], i, 1e-9);
        CHILD_EXPECT_NEAR(GridY[i][j], j, 1e-9);
        for (int k = 1; k <= 11; ++k) CHILD_EXPECT_NEAR(GridZ[i][j][k], 11.3 * (k - 1), 1e-9);
        CHILD_EXPECT_NEAR(GridZ[i][j][12], GridZ[i][j][11], 1e-12);
        CHILD_EXPECT_NEAR(GridPointValues[3][i][j], -10.0, 1e-9);
      }
  });
}

// With another number of vertical lines the range is spread over all of
// them, bed to top.
TEST(CompanionFiles, GeodataRangeOverFiveLevels) {
  TempDir d;
  WriteFile(d.file("geodata"), "E 0 0 100.0\nE 10 0 112.0\nE 5 5 106.0\n");
  ExpectCleanChild(d.path, [] {
    ReadControl("G 1 10 10 5 1\n");
    using namespace telvo;
    CHILD_EXPECT_NEAR(InitialLevel, 113.0, 1e-9);
    for (int k = 1; k <= 5; ++k) CHILD_EXPECT_NEAR(VerticalDistribution[k], 100.0 + 3.0 * (k - 1), 1e-9);
    for (int k = 1; k <= 5; ++k) CHILD_EXPECT_NEAR(GridZ[11][11][k], 113.0 * (k - 1) / 4, 1e-9);
    CHILD_EXPECT_NEAR(GridZ[11][11][6], 113.0, 1e-9);
  });
}

// Points all at one level give equal levels, refused only where the cell
// rule takes them: a rule that counts its own cells per column (F 64 2)
// or a rule of F 137 builds its levels itself.
TEST(CompanionFiles, FlatGeodataWhereTheRuleTakesNoLevels) {
  for (const char* control : {"F 64 2\n", "F 137 1\n"}) {
    SCOPED_TRACE(control);
    TempDir d;
    WriteFile(d.file("geodata"), "E 0 0 2.5\nE 10 0 2.5\n");
    ExpectCleanChild(d.path, [control] {
      ReadControl(control);
      using namespace telvo;
      CHILD_EXPECT_NEAR(InitialLevel, 3.5, 1e-12);
      for (int k = 1; k <= 11; ++k) CHILD_EXPECT_NEAR(VerticalDistribution[k], 2.5, 1e-12);
    });
  }
}

TEST(CompanionFiles, GeodataWithoutELineChangesNothing) {
  TempDir d;
  WriteFile(d.file("geodata"), "x 0 0 100.0\nE 10 0 112.0\n");
  ExpectCleanChild(d.path, [] {
    ReadControl("no values given\n");
    using namespace telvo;
    CHILD_EXPECT_NEAR(InitialLevel, 1.0, 1e-12);
    for (int k = 1; k <= 11; ++k) CHILD_EXPECT_NEAR(VerticalDistribution[k], 0.1 * (k - 1), 1e-12);
    CHILD_EXPECT_NEAR(GridZ[2][2][11], 1.0, 1e-12);
  });
}

namespace {
// The lines of the levels first to last, in order (the default grid has 11
// grid lines, 10 levels of cells).
std::string CyclicLines(int first, int last) {
  std::string text;
  for (int k = first; k <= last; ++k) text += std::to_string(k) + " 0." + std::to_string(k + 10) + " 0.01 0.001\n";
  return text;
}
}  // namespace

TEST(CompanionFiles, CyclicProfile) {
  TempDir d;
  WriteFile(d.file("cyclic"), CyclicLines(1, 11) + "12 9.9 9.9 9.9\n");
  ExpectCleanChild(d.path, [] {
    ReadControlUpToChecks("no values given\n");
    telvo::CyclicInflow = 1;
    telvo::KreadAfterPass();
    CHILD_EXPECT(telvo::CyclicFlag == 1);
    CHILD_EXPECT_NEAR(telvo::InflowProfileU[1], 0.11, 1e-12);
    CHILD_EXPECT_NEAR(telvo::InflowProfileU[11], 0.21, 1e-12);
    CHILD_EXPECT(telvo::InflowProfileU[12] == 0.0);
  });
  EXPECT_NE(ReadFile(d.file("boogie")).find("Have read 11 points from cyclic file\n"), std::string::npos);
}

// A value of a companion file that is not a number ends the run with the
// file, the line and the value, before anything is computed on it.
class CompanionFilesBadNumbersAreRefused : public testing::TestWithParam<int> {};
TEST_P(CompanionFilesBadNumbersAreRefused, Part) {
  const struct {
    const char* file;
    std::string text;
    std::string tail;
  } cases[] = {
      {"geodata", "E 0 0 100.0\nE 10 0 nan\n", "Error reading geodata file, line 2: a number expected, found 'nan'\n"},
      {"geodata", "E 0 0 1e999\n", "Error reading geodata file, line 1: a number expected, found '1e999'\n"},
      {"cyclic", "1 0.5 0.01 0.001\n2 0.6 0.01 0.0.01\n",
       "Error reading cyclic file, line 2: a number expected, found '0.0.01'\n"},
      {"cyclic", "1x 0.5 0.01 0.001\n", "Error reading cyclic file, line 1: an integer expected, found '1x'\n"},
      // A profile shorter than the grid's levels, or out of their order,
      // would leave levels with another level's values or none.
      {"cyclic", CyclicLines(1, 2),
       "Error reading cyclic file, line 2: the file ends, expected the line of level 3 of 10 (k u k eps)\n"},
      {"cyclic", "", "Error reading cyclic file, line 1: the file ends, expected the line of level 1 of 10 (k u k eps)\n"},
      {"cyclic", CyclicLines(1, 2) + "5 0.7 0.01 0.001\n" + CyclicLines(4, 10),
       "Error reading cyclic file, line 3: level 3 expected, found 5\n"},
      {"cyclic", CyclicLines(1, 3) + "4 0.5 0.01\n",
       "Error reading cyclic file, line 4: 3 values, expected the 4 of level 4 (k u k eps)\n"},
      // Its lines are made from a computed profile, each ended: a last line
      // without its end was cut, here inside its last number.
      {"cyclic", CyclicLines(1, 9) + "10 0.20 0.01 1.0e-0",
       "Error reading cyclic file, line 10: the file ends inside the last line\n"},
  };
  size_t row = 0;
  for (const auto& c : cases) {
    if (!InPart(row++, GetParam(), 3)) continue;
    TempDir d;
    WriteFile(d.file(c.file), c.text);
    WriteFile(d.file("control"), "F 174 1\nF 2 X\n");
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.tail)) << ReadFile(d.file("boogie"));
  }
}
INSTANTIATE_TEST_SUITE_P(CompanionFiles, CompanionFilesBadNumbersAreRefused, testing::Range(0, 3));

// Settings a test sets between the defaults and the checks, and the result.
struct CheckCase {
  const char* name;
  void (*set)();
  bool fracres;
  int status;
  std::string tail;
};

TEST(AfterPassChecks, Table) {
  const std::vector<CheckCase> cases = {
      {"sediment without N", [] { telvo::SedimentMode = 1; telvo::NoSizes = 2; }, false, 255,
       "For sediment computations (F 37) it is necessary to specify N data sets\n"
       "in the control file, or use a 'fracres' file with an 'O' in the F 2 data set, N data sets or a 'fracres' file "
       "for the 2 sizes expected, found neither\n"},
      {"sediment with fracres", [] { telvo::SedimentMode = 1; telvo::NoSizes = 2; }, true, 255,
       "Error in control file: When the F 37 data set is used, the F 64 data set must also be given, an F 64 above 0 "
       "with F 37 1 expected, found none\nOften F 64 11 is used in combination with F 37\n"},
      {"outflow correction with threads", [] { telvo::AllOutflowCorr = 1; telvo::NoThreads = 2; }, false, 255,
       "The combination F 206 > 0 and F 7 E will give inconsistent results in the\n"
       "pressure-correction function, F 206 0 with the option E of F 7 expected, found 2\n\n"},
      {"fractions", [] {
         telvo::NoSizes = 2;
         telvo::Nfractions[0][1] = 0.6;
         telvo::Nfractions[0][2] = 0.3;
       },
       false, 252,
       "Error, N - data sets : Sum of fractions = 9.000000e-01, fractions of the sizes 1 to 2 that add up to 1 "
       "expected, found 0.9\n"},
      // Settings that no data set gave: the refusal has no line to name.
      {"reference cell", [] { telvo::RefCell = 50000; }, false, 1,
       "Input error for G 6 in control, value 1 below 50000 (the cells of F 65) expected, found 50000\n"},
      {"reference column", [] { telvo::iPres = 302; }, false, 1,
       "Error for F 91 in control, value 1 not above 301 (ni + 1 of G 1) expected, found 302\n"},
      {"no sizes", [] { telvo::NoSizes = 0; }, false, 252,
       "Error, N - data sets : Sum of fractions = 0.000000e+00, fractions that add up to 1 expected, found no "
       "sediment size\n"},
      {"control gone before the second pass", [] { unlink("control"); }, false, 253,
       " Mbytes structured arrays\nError, cannot open file 'control' (No such file or directory)\n"},
      {"bed change with slide", [] { telvo::BedChangeVariant = 1; telvo::SlideSwitch = 1; }, false, 255,
       "Error in control file: Remove the F 255 data set when using one of the F 144, F 205 or F 266 data sets, F 255 0 "
       "with the F 266 expected, found 1\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    if (c.fracres) WriteFile(d.file("fracres"), "");
    ChildResult r = RunInChild(d.path, [&] {
      ReadControlUpToChecks("no values given\n");
      c.set();
      telvo::KreadAfterPass();
    });
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.tail)) << c.name << "\n" << ReadFile(d.file("boogie"));
  }
}

TEST(AfterPassChecks, WarningsAndNotes) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    ReadControlUpToChecks("no values given\n");
    telvo::AddEddyVisc = 0.5;
    telvo::F23Values[0] = 0.5;
    telvo::iPres = 301;
    telvo::jPres = 301;
    telvo::KreadAfterPass();
  });
  EXPECT_EQ(r.status, 0);
  std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Warning: using artificial viscosity of 5.000000e-01\nUsing accellertated deposition routine\n"),
            std::string::npos);
}

int SeenThreads = 0;

// The action of letter Y: how many threads a parallel region gets.
int CountRegionThreads() {
#pragma omp parallel
  {
#pragma omp single
    SeenThreads = omp_get_num_threads();
  }
  return 0;
}

TEST(Threads, InitialRunThreadRunsOneThreadWithoutF206) {
  TempDir d;
  WriteFile(d.file("control"), "F 2 Y\n");
  setenv("OMP_NUM_THREADS", "4", 1);
  ChildResult r = RunInChild(d.path, [] {
    telvo::LetterTable[(int)'Y'].action = CountRegionThreads;
    telvo::StartEngine();
    telvo::WaitForInitialRun();
    CHILD_EXPECT(SeenThreads == 1);
    CHILD_EXPECT(telvo::GetMessageText() == " Initial run finished       ");
  });
  unsetenv("OMP_NUM_THREADS");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ok()) << r.failures;
}

// OMP_NUM_THREADS is read when the OpenMP runtime starts, so this case runs
// the test program afresh with it set; the body below acts only there.
TEST(Threads, InitialRunThreadIgnoresOmpNumThreadsWithoutF206) {
  TempDir d;
  WriteFile(d.file("control"), "F 2 Y\n");
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::string cmd = "cd '" + d.path + "' && TELVO_OMP_CHILD=1 OMP_NUM_THREADS=4 '" + self +
                          "' --gtest_filter=Threads.OmpNumThreadsChildBody >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // 3: the runtime did not take OMP_NUM_THREADS; 4: the region ran other
  // than 1 thread; 5: the run did not finish.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Threads, OmpNumThreadsChildBody) {
  if (!std::getenv("TELVO_OMP_CHILD")) GTEST_SKIP() << "runs inside the case above";
  if (omp_get_max_threads() != 4) std::_Exit(3);
  telvo::LetterTable[(int)'Y'].action = CountRegionThreads;
  telvo::StartEngine();
  telvo::WaitForInitialRun();
  if (SeenThreads != 1) std::_Exit(4);
  if (telvo::GetMessageText() != " Initial run finished       ") std::_Exit(5);
  std::_Exit(0);
}

// The reader's reset state: whatever the process held before, the tables,
// counts and flags start as the reader sets them, and the monitor groups and
// texts are as it leaves them.
TEST(ReaderState, ResetBeforeReadingAndClearedAfter) {
  ExpectCleanChild([] {
    using namespace telvo;
    Blocks[0].Visible = 0;
    Blocks[99].ILast = 9;
    Blocks[99].BlockDepth = 2.0;
    G25BlockFlags[99] = 1;
    DischargeGroups[9].Inflow = 0;
    DischargeGroups[9].LevelTo = 3;
    DischargeGroups[9].Discharge = 7.0;
    DischargeGroups[9].Component = 4;  // not reset
    MIndex[9][19] = 5;
    MValue[9][19] = 1.5;
    NoOutblocks = NoNestEntries = NoNDataSets = NoSurfaceUpdateFailures = InflowMaxK = 3;
    TimeiSedFlag = CyclicFlag = iPres2 = jPres2 = 1;
    ArraysReady = ErrorFlag = GridRebuiltFlag = 1;
    MaxDepth = 4.0;
    RefGroup = 2;
    TfsMinDepth = 1.0;
    TimeoGroups[19].NoPoints = 5;
    TimeoGroups[19].Letter[24] = 'x';
    TimeoGroups[19].Level[24] = 7;
    NoTimeoGroups = 20;

    ReadControl("no values given\n");

    CHILD_EXPECT(Blocks[0].Visible == 1 && Blocks[99].Visible == 1 && Blocks[99].ILast == 0);
    CHILD_EXPECT(Blocks[99].BlockDepth == 0.0 && G25BlockFlags[99] == 0);
    const DischargeGroup& g = DischargeGroups[9];
    CHILD_EXPECT(g.Inflow == 1 && g.ZeroGradient == 0 && g.LevelFrom == 1 && g.LevelTo == 151);
    CHILD_EXPECT(g.Discharge == 0.0 && g.NoSurfaces == 0 && g.NoPoints == 0 && g.Component == 4);
    CHILD_EXPECT(MIndex[9][19] == -1 && MValue[9][19] == 0.0);
    CHILD_EXPECT(NoOutblocks == 0 && NoNestEntries == 0 && NoNDataSets == 0 && NoSurfaceUpdateFailures == 0);
    CHILD_EXPECT(InflowMaxK == 0 && TimeiSedFlag == 0 && CyclicFlag == 0 && iPres2 == 0 && jPres2 == 0);
    CHILD_EXPECT(ArraysReady == 0 && ErrorFlag == 0 && GridRebuiltFlag == 0);
    CHILD_EXPECT(MaxDepth == 0.0 && RefGroup == -1 && TfsMinDepth == 0.02);
    CHILD_EXPECT(TimeoGroups[19].NoPoints == 0 && TimeoGroups[19].Letter[24] == ' ' &&
                 TimeoGroups[19].Level[24] == 0 && NoTimeoGroups == 0);
    CHILD_EXPECT(GetMessageText() == " Have read data file    ");
    CHILD_EXPECT(GetModeText() == " In kread         ");
  });
}

TEST(StartEngine, ClearsTheFlagsAndReturnsOne) {
  ExpectCleanChild([] {
    using namespace telvo;
    ReadBusyFlag = SedimentBusyFlag = WqBusyFlag = GridChanged = InitDoneFlag = 1;
    CHILD_EXPECT(StartEngine() == 1);
    WaitForInitialRun();
    CHILD_EXPECT(ReadBusyFlag == 0 && SedimentBusyFlag == 0 && WqBusyFlag == 0 && GridChanged == 0);
    CHILD_EXPECT(InitDoneFlag == 1 && InitialRunEndedEarly == 0);
    CHILD_EXPECT(GetMessageText() == " Initial run finished       ");
  });
}
