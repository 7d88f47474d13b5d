// The F data sets 137 to 273 of `control`: refusals through the engine
// program, stored values and start values read in child processes.
#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "control/kread.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

const std::string kHeader = "TELVO 2 2011 output file\nIn kread \n\n";
const char* kFinished = " Initial run finished       \n";
const std::string kF260Warning =
    "Error in control file. The F 260 data set will only work\n"
    "when the F 36 data set is set to 2\n\n";

struct Refusal {
  std::string control;
  std::string message;  // the whole of `boogie` after its two header lines
};

// Each refusal through the engine program, as a user meets it: its exit
// code, what it prints and the whole of `boogie`.
void ExpectRefusals(const std::vector<Refusal>& cases, int part = 0, int parts = 1) {
  size_t row = 0;
  for (const auto& c : cases) {
    if (!InPart(row++, part, parts)) continue;
    TempDir d;
    WriteFile(d.file("control"), c.control);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1) << c.control;
    // The engine prints the stop's reason, the message without the blank
    // lines around it.
    const size_t first = c.message.find_first_not_of(" \n"), last = c.message.find_last_not_of(" \n");
    EXPECT_EQ(r.out, c.message.substr(first, last - first + 1) + "\n") << c.control;
    // The log ends with a line end, also after a message quoted without one.
    EXPECT_EQ(ReadFile(d.file("boogie")), kHeader + c.message + (EndsWith(c.message, "\n") ? "" : "\n"))
        << c.control;
  }
}

double Rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

}  // namespace

class RefusalsEndTheRunWithTheRowsMessage : public testing::TestWithParam<int> {};
TEST_P(RefusalsEndTheRunWithTheRowsMessage, Part) {
  ExpectRefusals({
      {"F 137 -1\n", "Error for F 137 in control, line 1: a value not below 0 expected, found -1\n"},
      {"F 138 -1e-3\n", "Error for F 138 in control, line 1: a value not below 0 expected, found -1e-3\n"},
      {"F 139 -0.5 1\n",
       "Error for F 139 in control, 1st. parameter, line 1: a value not below 0 expected, found -0.5\n"},
      {"F 139 0.5\nF 2 X\n", "Error for F 139 in control, 2nd. parameter, line 1: 2 values expected, found 1\n"},
      {"F 139 0.5 -1\n",
       "Error for F 139 in control, 2nd. parameter, line 1: value 2 not below 0 expected, found -1\n"},
      {"F 144 -1 0.5\n", "Error for F 144 in control, line 1: value 1 not below 0 expected, found -1\n"},
      {"F 147 20 3 1 0.2 1 1\n", "Error for F 147 in control, line 1: value 2 from 0 to 2 expected, found 3\n"},
      {"F 147 20 -1 1 0.2 1 1\n", "Error for F 147 in control, line 1: value 2 from 0 to 2 expected, found -1\n"},
      {"F 147 20 2 1 -0.2 1 1\n", "Error for F 147 in control, line 1: value 4 not below 0 expected, found -0.2\n"},
      {"F 147 20 2 1 0.2 1\nF 2 X\n", "Error for F 147 in control, line 1: 6 values expected, found 5\n"},
      {"F 148 -0.1\n", "Error for F 148 in control, line 1: a value not below 0 expected, found -0.1\n"},
      {"F 149 1.0 -1.0\n", "Error for F 149 in control, line 1: value 2 not below 0 expected, found -1.0\n"},
      {"F 152 11\n", "Error for F 152 in control, line 1: a value from 0 to 10 expected, found 11\n"},
      {"F 153 -1\n", "Error for F 153 in control, line 1: a value from 0 to 10 expected, found -1\n"},
      {"F 156 -1\n", "Error for F 156 in control, line 1: a value not below 0 expected, found -1\n"},
      {"F 159 1 0 0 1 -1\n",
       "Error for F 159 in control, line 1: value 5 not below 0 expected, found -1\nDefault F 159: 1 0 0 1 0\n"},
      {"F 159 1 0 0\nF 2 X\n",
       "Error for F 159 in control, line 1: 5 values expected, found 3\nDefault F 159: 1 0 0 1 0\n"},
      {"F 163\nF 2 X\n", "Error for F 163 in control, line 2: an integer expected, found 'F'\n"},
      {"F 172 -1 2.0 2.0\n", "Error for F 172 in control, line 1: value 1 not below 0 expected, found -1\n"},
      {"F 191 x\n", "Error for F 191 in control, line 1: a number expected, found 'x'\n"},
      {"F 200 0 0.1 0.1\n", "Error for F 200 in control, line 1: value 1 not below 1 expected, found 0\n"},
      {"F 200 1 -0.1 0.1\n", "Error for F 200 in control, line 1: value 2 not below 0 expected, found -0.1\n"},
      {"F 200 2 0.1 0.1 0.5\n", "Error for F 200 in control, line 1: 5 values expected, found 4\n"},
      {"F 200 2 0.1 0.1 0.5 -0.5\n", "Error for F 200 in control, line 1: value 5 not below 0 expected, found -0.5\n"},
      {"F 201 6 4 1\n", "Error for F 201 in control, line 1: value 1 from 1 to 5 expected, found 6\n"},
      {"F 201 1 0 1\n", "Error for F 201 in control, line 1: value 2 from 1 to 1000 expected, found 0\n"},
      {"F 202 1 -0.05\n", "Error for F 202 in control, line 1: value 2 not below 0 expected, found -0.05\n"},
      {"F 205\nF 2 X\n", "Error for F 205 in control, line 2: an integer expected, found 'F'\n"},
      {"F 206 -1\n", "Error for F 206 in control, line 1: a value not below 0 expected, found -1\n"},
      {"F 208\nF 2 X\n", "Error for F 208 in control, line 2: an integer expected, found 'F'\n"},
      {"F 209\nF 2 X\n", "Error for F 209 in control, line 2: a number expected, found 'F'\n"},
      {"F 212 -1\n", "Error for F 212 in control, line 1: a value not below 0 expected, found -1\n"},
      {"F 217 -1 0.1 20\n", "Error for F 217 in control, line 1: value 1 not below 0 expected, found -1\n"},
      {"F 218\nF 2 X\n", "Error for F 218 in control, line 2: an integer expected, found 'F'\n"},
      {"F 218 5\nF 137 -1\n", "Error for F 137 in control, line 2: a value not below 0 expected, found -1\n"},
      {"F 233\nF 2 X\n", "Error for F 233 in control, line 2: an integer expected, found 'F'\n"},
      {"F 234\nF 2 X\n", "Error for F 234 in control, line 2: an integer expected, found 'F'\n"},
      {"F 236 1 0.1 0.2\nF 2 X\n", "Error for F 236 in control, line 1: 4 values expected, found 3\n"},
      {"F 237 3 1e-25\n",
       "Error for F 237, group 3: discharge is too low, line 1: value 2 not below 1e-20 expected, found 1e-25\n"},
      {"F 237 3 -1\n", "Error for F 237 in control, line 1: value 2 from 0 to 1e7 expected, found -1\n"},
      {"F 237 10 1\n", "Error for F 237 in control, line 1: value 1 from 1 to 9 expected, found 10\n"},
      {"F 237 0 1\n", "Error for F 237 in control, line 1: value 1 from 1 to 9 expected, found 0\n"},
      {"F 238 0 -20001\n", "Error for F 238 in control, line 1: value 2 not below -20000 expected, found -20001\n"},
      {"F 242 0\n",
       "Error for F 242 in control, line 1: a value above 0 expected, found 0\nInvalid number on data set: 0\n"},
      {"F 242 -7\n",
       "Error for F 242 in control, line 1: a value above 0 expected, found -7\nInvalid number on data set: -7\n"},
      {"F 242\nF 2 X\n",
       "Error for F 242 in control, line 2: an integer expected, found 'F'\nHave not read any integer\n"},
      {"F 244 0.5 1.5\n", "Error for F 244 in control, line 1: value 2 from 0 to 1 expected, found 1.5\n"},
      {"F 246 1 1 0\n",
       "Error for F 246 in control, not correct number of parameters, line 1: 4 values expected, found 3\n"},
      {"F 247 6.5e7 0.5\n",
       "Error for F 247 in control, line 1: value 2 between 0 and 0.5, both excluded expected, found 0.5\n"},
      {"F 247 6.5e7 0\n",
       "Error for F 247 in control, line 1: value 2 between 0 and 0.5, both excluded expected, found 0\n"},
      {"F 247 5.1e8 0.3\n", "Error for F 247 in control, line 1: value 1 from 1e7 to 5e8 expected, found 5.1e8\n"},
      {"F 250 10\n", "Error for F 250 in control, line 1: a value from 0 to 9 expected, found 10\n"},
      {"F 256\nF 2 X\n",
       "Error for F 256 in control, line 2: a number expected, found 'F'\nHave not read any integer\n"},
      {"F 256 -0.1\n", "Error for F 256 in control, line 1: a value not below 0 expected, found -0.1\n"},
      {"F 260 -1\n", "Error for F 260 in control, line 1: a value not below 0 expected, found -1\n"},
      {"F 262 1 -0.01\n", "Error for F 262 in control, line 1: value 2 not below 0 expected, found -0.01\n"},
      {"F 263 0 1\n", "Error for F 263 in control, line 1: value 1 from 1 to 9 expected, found 0\n"},
      {"F 263 10 1\n", "Error for F 263 in control, line 1: value 1 from 1 to 9 expected, found 10\n"},
      {"F 263 3 -1\n", "Error for F 263 in control, line 1: value 2 not below 0 expected, found -1\n"},
      {"F 265 0.9995\n", "Error for F 265 in control, line 1: a value from 0.001 to 0.999 expected, found 0.9995\n"},
      {"F 265 0.0005\n", "Error for F 265 in control, line 1: a value from 0.001 to 0.999 expected, found 0.0005\n"},
      {"F 266 1 0.65 -1\n", "Error for F 266 in control, line 1: value 3 not below 0 expected, found -1\n"},
      {"F 270 200 0.005 30\n", "Error for F 270 in control, line 1: value 2 from 0.01 to 70 expected, found 0.005\n"},
      {"F 270 200 1 71\n", "Error for F 270 in control, line 1: value 3 from 0.01 to 70 expected, found 71\n"},
      {"F 271 -1\n", "Error for F 271 in control, line 1: a value not below 0 expected, found -1\n"},
      {"F 273 -4\n", "Error for F 273 in control, line 1: a value not below 0 expected, found -4\n"},
  }, GetParam(), 6);
}
INSTANTIATE_TEST_SUITE_P(FDataSets137To273, RefusalsEndTheRunWithTheRowsMessage, testing::Range(0, 6));

// The engine prints the stop's reason: the message without the blank lines
// around it, all of its lines.
TEST(FDataSets137To273, TheEnginePrintsTheRefusal) {
  const struct {
    std::string control, printed;
  } cases[] = {
      {"F 137 -1\n", "Error for F 137 in control, line 1: a value not below 0 expected, found -1\n"},
      {"F 159 1 0 0 1 -1\n",
       "Error for F 159 in control, line 1: value 5 not below 0 expected, found -1\nDefault F 159: 1 0 0 1 0\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("control"), c.control);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1) << c.control;
    EXPECT_EQ(r.out, c.printed) << c.control;
    EXPECT_EQ(ReadFile(d.file("boogie")), kHeader + c.printed) << c.control;
  }
}

TEST(FDataSets137To273, ThreadCountIsLoggedWhenRead) {
  TempDir d;
  WriteFile(d.file("control"), "F 206 64\nF 137 -1\n");
  EngineRun r = RunEngine(d.path, "OMP_NUM_THREADS=8");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(ReadFile(d.file("boogie")),
            kHeader + "Max. number of threads: 8, value F 206: 64\nError for F 137 in control, line 2: a value not "
                      "below 0 expected, found -1\n");
}

TEST(FDataSets137To273, ThreadCountIsTheSmallerOfValueAndMaximum) {
  struct Case {
    std::string control, logged, count;
  };
  const std::vector<Case> cases = {
      {"F 206 64\n", "Max. number of threads: 8, value F 206: 64\n", "Number of threads: 8 (F 206)\n"},
      {"F 206 3\n", "Max. number of threads: 8, value F 206: 3\n", "Number of threads: 3 (F 206)\n"},
      {"F 206 0\n", "Max. number of threads: 8, value F 206: 0\n", "Number of threads: 0 (F 206)\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("control"), c.control);
    EngineRun r = RunEngine(d.path, "OMP_NUM_THREADS=8");
    EXPECT_EQ(r.status, 0) << c.control;
    EXPECT_EQ(r.out, kFinished) << c.control;
    std::string log = ReadFile(d.file("boogie"));
    size_t at = log.find(c.logged);
    ASSERT_NE(at, std::string::npos) << c.control;
    EXPECT_NE(log.find(c.count, at), std::string::npos) << c.control;
  }
}

namespace {
std::atomic<int> ProbeThreads{0};
int ProbeParallelRegion() {
  int n = 0;
#pragma omp parallel
  {
#pragma omp single
    n = omp_get_num_threads();
  }
  ProbeThreads = n;
  return 0;
}
}  // namespace

// The run letters run on the initial-run thread, in parallel regions of the
// count that F 206 asked for.
TEST(FDataSets137To273, ParallelRegionOnTheInitialRunThreadUsesTheCount) {
  if (omp_get_max_threads() < 2) GTEST_SKIP() << "needs two threads";
  TempDir d;
  WriteFile(d.file("control"), "F 206 2\nF 2 Y\n");
  ExpectCleanChild(d.path, [] {
    telvo::SetLetterAction('Y', ProbeParallelRegion);
    telvo::StartEngine();
    telvo::WaitForInitialRun();
    CHILD_EXPECT(telvo::NoThreads == 2);
    CHILD_EXPECT(ProbeThreads == 2);
    CHILD_EXPECT(telvo::InitialRunEndedEarly == 0);
  });
}

namespace {
struct Stored {
  std::string control;
  std::function<void()> check;
};

// Each control is accepted by the program, and read in a child gives the values.
void ExpectStored(const std::vector<Stored>& cases, int part = 0, int parts = 1) {
  size_t row = 0;
  for (const auto& c : cases) {
    if (!InPart(row++, part, parts)) continue;
    TempDir run;
    WriteFile(run.file("control"), c.control);
    EngineRun e = RunEngine(run.path);
    EXPECT_EQ(e.status, 0) << c.control;
    EXPECT_EQ(e.out, kFinished) << c.control;
    ExpectReadInChild(c.control, c.check);
  }
}
}  // namespace

class StoredValues137To273 : public testing::TestWithParam<int> {};
TEST_P(StoredValues137To273, Part) {
  using namespace telvo;
  ExpectStored({
      {"F 200 1 0.1 0.1\n",
       [] {
         CHILD_EXPECT(KEpsScaleFlag == 1);
         CHILD_EXPECT(KScale == 0.1 && EpsScale == 0.1);
         CHILD_EXPECT(G63Value1 == 0.001 && G63Value2 == 0.001);
       }},
      {"F 200 2 0.1 0.1 0.5 0.5\n",
       [] {
         CHILD_EXPECT(KEpsScaleFlag == 2);
         CHILD_EXPECT(KScale == 0.1 && EpsScale == 0.1);
         CHILD_EXPECT(G63Value1 == 0.5 && G63Value2 == 0.5);
       }},
      {"F 218 1 7\nF 218 5\n", [] { CHILD_EXPECT(F218First == 5 && F218Second == 0); }},
      {"F 218 1 7\n", [] { CHILD_EXPECT(F218First == 1 && F218Second == 7); }},
      {"F 218 5\nF 137 2\n",
       [] { CHILD_EXPECT(F218First == 5 && F218Second == 0 && VerticalGridVariant == 2); }},
      {"F 237 2 0.5\n",
       [] {
         CHILD_EXPECT(GroupDischarge[2] == 0.5);
         for (int g = 0; g < 20; ++g)
           if (g != 2) CHILD_EXPECT(GroupDischarge[g] == -1.0);
       }},
      {"F 263 9 0\n",
       [] {
         CHILD_EXPECT(GroupZeroGradient[9] == 0);
         for (int g = 0; g < 20; ++g)
           if (g != 9) CHILD_EXPECT(GroupZeroGradient[g] == -1);
       }},
      {"F 237 4 1.5\nF 237 4 2.5\nF 263 1 3\n",
       [] { CHILD_EXPECT(GroupDischarge[4] == 2.5 && GroupZeroGradient[1] == 3); }},
      {"F 247 1e8 0.25\n",
       [] {
         CHILD_EXPECT(YoungModulus == 1e8 && PoissonRatio == 0.25);
         CHILD_EXPECT(Rel(StressFactor, 3.2e8) <= 1e-12);
         CHILD_EXPECT(Rel(LameLambda, 4.0e7) <= 1e-12);
         CHILD_EXPECT(Rel(LameTwoMu, 8.0e7) <= 1e-12);
       }},
      {"F 247 1e7 0.49\n",
       [] {
         CHILD_EXPECT(Rel(StressFactor, 1e7 / (0.49 * 1.49)) <= 1e-12);
         CHILD_EXPECT(Rel(LameLambda, 1e7 * 0.49 / (1.49 * 0.02)) <= 1e-12);
       }},
      {"no values given\n",
       [] { CHILD_EXPECT(StressFactor == 6.5e7 && LameLambda == 0.0 && LameTwoMu == 0.0 && PoissonRatio == 0.4); }},
      {"F 156 12\n", [] { CHILD_EXPECT(PauseFlag == 12); }},
      {"F 164 -3\n", [] { CHILD_EXPECT(SolverVariant == -3); }},
      {"F 152 10\n", [] { CHILD_EXPECT(NoGridLevels == 10); }},
      {"F 201 5 1 1\n", [] { CHILD_EXPECT(NoVegParam == 5 && NoVegLevels == 1 && NoVegSets == 1); }},
      {"F 265 0.999\n", [] { CHILD_EXPECT(SieveFraction == 0.999); }},
      {"F 265 0.001\n", [] { CHILD_EXPECT(SieveFraction == 0.001); }},
      {"F 142 1 2 3\n", [] { CHILD_EXPECT(KeepResiduals == 1 && NoThreads == 0); }},
      {"F 139 0.5 2\n", [] { CHILD_EXPECT(UplusMin1 == 0.5 && UplusMin == 2.0); }},
      {"F 147 5 0 2 0.3 0.5 0.6\n",
       [] {
         CHILD_EXPECT(RegridValue1 == 5 && RegridMode == 0 && RegridValue3 == 2);
         CHILD_EXPECT(RegridLimit == 0.3 && RegridFactor1 == 0.5 && RegridFactor2 == 0.6);
       }},
      {"F 159 2 3 4 5 6\n",
       [] {
         CHILD_EXPECT(AdaptOption1 == 2 && AdaptOption2 == 3 && AdaptOption3 == 4);
         CHILD_EXPECT(AdaptOption4 == 5 && AdaptiveGridMode == 6);
       }},
      // Numeric scans skip line ends: values may stand on the following lines.
      {"F 214 2\n 10.5\n0.1 0.2\n0.3\n",
       [] {
         CHILD_EXPECT(F214Switch == 2 && F214Angle == 10.5);
         CHILD_EXPECT(F214Coef1 == 0.1 && F214Coef2 == 0.2 && F214Coef3 == 0.3);
       }},
      {"F 235 9\nF 245 3 0 0\n", [] { CHILD_EXPECT(CornerMode == 3); }},
      {"F 245 3 1 7\nF 235 9\n", [] { CHILD_EXPECT(CornerMode == 9 && F245Flag == 1 && F245Third == 7); }},
      {"F 242 5\nF 256 0.3\n", [] { CHILD_EXPECT(F242Count == 5 && MaxBedConc == 0.3); }},
      {"F 250 9\n", [] { CHILD_EXPECT(RefDischargeGroup2 == 9); }},
      {"F 270 200 0.5 30\n", [] { CHILD_EXPECT(SandSlide == 200 && SlideValue == 0.5 && SlideAngle == 30.0); }},
      {"F 202 2 0.05\n", [] { CHILD_EXPECT(LogInflowMode == 2 && LogInflowRoughness == 0.05); }},
      {"F 181 1\nF 157 4\nF 227 3\nF 182 6\n",
       [] { CHILD_EXPECT(WBedCondition == 1 && F157Mode == 4 && SurfaceF227 == 3 && SlopeMethod == 6); }},
      {"F 261 12 0.3\nF 262 1 0.02\n",
       [] {
         CHILD_EXPECT(NestFeedback == 12 && NestRelaxation == 0.3);
         CHILD_EXPECT(WlinitReload == 1 && WlinitCoupling == 0.02);
       }},
      {"F 236 2 0.01 0.5 0.6\n",
       [] {
         CHILD_EXPECT(CellActivityMode == 2 && CellActivityValue == 0.01);
         CHILD_EXPECT(CellActivityScale1 == 0.5 && CellActivityScale2 == 0.6);
       }},
  }, GetParam(), 8);
}
INSTANTIATE_TEST_SUITE_P(FDataSets137To273, StoredValues137To273, testing::Range(0, 8));

// Start values are set by the reader, whatever the process held before.
TEST(FDataSets137To273, StartValuesBeforeReading) {
  using namespace telvo;
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    for (double& q : GroupDischarge) q = 7.0;
    for (int& z : GroupZeroGradient) z = 7;
    PauseFlag = 5;
    NoThreads = 5;
    CornerMode = 5;
    SlideValue = 5.0;
    LogInflowRoughness = 5.0;
    ReadControl("no values given\n");
    for (int g = 0; g < 20; ++g) CHILD_EXPECT(GroupDischarge[g] == -1.0 && GroupZeroGradient[g] == -1);
    CHILD_EXPECT(PauseFlag == 0 && NoThreads == 0 && CornerMode == 0);
    CHILD_EXPECT(SlideValue == 0.0 && LogInflowRoughness == 0.0);
    CHILD_EXPECT(VerticalGridVariant == 0 && MinK == 1e-20 && F141Value == 100.0);
    CHILD_EXPECT(UplusMin1 == 1.0 && UplusMin == 1.0);
    CHILD_EXPECT(RegridValue1 == 20 && RegridMode == 2 && RegridValue3 == 1);
    CHILD_EXPECT(RegridLimit == 0.2 && RegridFactor1 == 1.0 && RegridFactor2 == 1.0);
    CHILD_EXPECT(SurfaceF148 == -0.1 && VertViscFactor == 1.0 && ViscFactor == 1.0);
    CHILD_EXPECT(KeepResiduals == 1);
    CHILD_EXPECT(AdaptOption1 == 1 && AdaptOption2 == 0 && AdaptOption3 == 0 && AdaptOption4 == 1);
    CHILD_EXPECT(F172Max == 2.0 && F172Exponent == 2.3333333333333335);
    CHILD_EXPECT(TfsLevelFactor == 0.1 && F179First == 1 && F185Value == 0.43);
    CHILD_EXPECT(MatchTolerance == 1e-05 && DepthScale == 1.0 && MetricEps == 1e-08);
    CHILD_EXPECT(KEpsScaleFlag == 0 && KScale == 1e-4 && EpsScale == 1e-4);
    CHILD_EXPECT(G63Value1 == 0.001 && G63Value2 == 0.001);
    CHILD_EXPECT(NoVegParam == 1 && NoVegLevels == 4 && NoVegSets == 1);
    CHILD_EXPECT(GivenMaxDepth == -1.0 && F218First == -10 && F218Second == 0);
    CHILD_EXPECT(BedCorrection == 1 && UpdateResidualLimit == 100.0);
    CHILD_EXPECT(GeodataScale == 1.0 && GeodataShift == 0.0 && SurfaceF227 == 1);
    CHILD_EXPECT(Rule9Option1 == 1 && Rule8Value == -20000.0);
    CHILD_EXPECT(SurfSweeps1 == 50 && SurfSweeps2 == 350 && F242Count == 100);
    CHILD_EXPECT(F244First == 0.5 && CornerRelaxation == 0.8);
    CHILD_EXPECT(SurfaceF246a == 1 && SurfaceF246b == 1 && SurfaceF246c == 0 && SurfaceMaxChange == 0.1);
    CHILD_EXPECT(YoungModulus == 6.5e7 && OutflowWeight == 0.9 && TfsRelaxation == 0.5);
    CHILD_EXPECT(MaxBedConc == 0.1 && NestRelaxation == 0.5 && WlinitCoupling == 0.01);
    CHILD_EXPECT(SieveFraction == 0.5 && SlideFactor1 == 0.65 && SlideFactor2 == 0.0);
    CHILD_EXPECT(InterpolateBoundaryMode == 1 && SandSlide == 0 && SlideAngle == 1.0);
  });
  EXPECT_EQ(r.status, 0) << ReadFile(d.file("boogie"));
  EXPECT_TRUE(r.ok()) << r.failures;
}

TEST(FDataSets137To273, F260WarnsWithoutSurfaceAlgorithm2AndGoesOn) {
  TempDir d;
  WriteFile(d.file("control"), "F 260 1\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kFinished);
  EXPECT_NE(ReadFile(d.file("boogie")).find(kF260Warning), std::string::npos);
}

TEST(FDataSets137To273, F260WarningDependsOnTheFinalSurfaceAlgorithm) {
  struct Case {
    std::string control;
    int surfaceAlgorithm;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"F 260 1\n", 2, false},
      {"F 260 1\n", 0, true},
      {"F 260 1\n", 11, true},
      {"F 260 0\n", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.control << c.surfaceAlgorithm);
    ExpectCleanChild([&] {
      ReadControlUpToChecks(c.control);
      telvo::SurfaceAlgorithm = c.surfaceAlgorithm;
      telvo::KreadAfterPass();
      bool warned = ReadFile("boogie").find(kF260Warning) != std::string::npos;
      CHILD_EXPECT(warned == c.warned);
    });
  }
}

// Every positive F 271 adds the water-level terms per column, so the
// per-column water levels come with the bed columns.
TEST(FDataSets137To273, F271Above1AllocatesColumnWaterLevels) {
  struct Case {
    std::string control;
    bool allocated;
  };
  const std::vector<Case> cases = {
      {"F 271 2\nF 262 2 0.01\n", true},
      {"F 271 1\nF 262 2 0.01\n", true},
      {"F 262 2 0.01\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    ExpectCleanChild([&] {
      StartUpToAllocation(c.control);
      CHILD_EXPECT(!telvo::Bcell.empty());
      CHILD_EXPECT(telvo::Bwaterlevel.empty() != c.allocated);
    });
  }
}

// Settings that rows of both ranges write: the data set read last wins.
class LastOneReadWins : public testing::TestWithParam<int> {};
TEST_P(LastOneReadWins, Part) {
  using namespace telvo;
  ExpectStored({
      {"F 36 11\nF 157 3\n", [] { CHILD_EXPECT(F157Mode == 3); }},
      {"F 157 3\nF 36 11\n", [] { CHILD_EXPECT(F157Mode == 30); }},
      {"F 36 1\nF 181 0\n", [] { CHILD_EXPECT(WBedCondition == 0); }},
      {"F 181 0\nF 36 1\n", [] { CHILD_EXPECT(WBedCondition == 1); }},
      {"F 235 9\nF 245 3 0 0\n", [] { CHILD_EXPECT(CornerMode == 3); }},
      {"F 56 200 30\nF 270 5 1 20\n", [] { CHILD_EXPECT(SandSlide == 5 && SlideAngle == 20.0); }},
      {"F 270 5 1 20\nF 56 200 30\n", [] { CHILD_EXPECT(SandSlide == 200 && SlideAngle == 30.0); }},
      {"F 202 1 0.05\nF 16 0.1\n", [] { CHILD_EXPECT(LogInflowRoughness == 0.1); }},
      {"F 16 0.1\nF 202 1 0.05\n", [] { CHILD_EXPECT(LogInflowRoughness == 0.05); }},
      {"F 7 B\nF 182 3\n", [] { CHILD_EXPECT(SlopeMethod == 3); }},
      {"F 182 3\nF 7 B\n", [] { CHILD_EXPECT(SlopeMethod == 1); }},
      {"F 58 1 0 0 0 0.02 2 2 0 1 0\nF 227 2\n", [] { CHILD_EXPECT(SurfaceF227 == 2); }},
      {"F 227 2\nF 58 1 0 0 0 0.02 2 2 0 1 0\n", [] { CHILD_EXPECT(SurfaceF227 == 0); }},
  }, GetParam(), 4);
}
INSTANTIATE_TEST_SUITE_P(FDataSets137To273, LastOneReadWins, testing::Range(0, 4));

// F 260 is tested against F 36 once the whole file is read; F 37 plays no part.
TEST(FDataSets137To273, F260WarningWithTheSurfaceDataSet) {
  struct Case {
    std::string control;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"F 260 1\nF 36 2\n", false},
      {"F 36 2\nF 260 1\n", false},
      {"F 260 1\nF 37 2\nF 64 11\n", true},
      {"F 37 2\nF 64 11\nF 260 1\n", true},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("control"), c.control);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 0) << c.control;
    EXPECT_EQ(r.out, kFinished) << c.control;
    EXPECT_EQ(ReadFile(d.file("boogie")).find(kF260Warning) != std::string::npos, c.warned) << c.control;
  }
}
