// The pseudo-velocity pressure step of "F 171" 2, 4 and 5 on the bundled
// channel: the explicit velocities of 5, the report of a bad U centre
// coefficient, and the velocities and "F 21" given back after the step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/assembly_ranges.h"
#include "flow/water_solve.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

// "F 171" 5: the momentum equations are not assembled, so their residuals
// stay at their start value in every report.
TEST(PseudoVelocityStep, ExplicitVelocitiesLeaveTheMomentumResiduals) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYHWM", "F 171 5\nK 1 5 50000\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> iters = LinesStartingWith(ReadFile(d.file("boogie")), "Iter:");
  EXPECT_EQ(iters.size(), 5u);
  for (const std::string& l : iters)
    EXPECT_NE(l.find("Resid: 0.00e+00 0.00e+00 0.00e+00 "), std::string::npos) << l;
}

// "F 171" 5 from rest: the pressure comes from the pseudo-velocities' own
// face fluxes (never assembled by a momentum step in this mode, the fluxes
// of the previous explicit velocities once made the pressure, and the run
// diverged at iteration 14), and the continuity residual of the explicit
// velocities counts the groups' discharges (without them it never fell below
// 2, the two groups over the reference).
TEST(PseudoVelocityStep, ExplicitVelocitiesRunOnTheirOwnPressure) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYHWM", "F 171 5\nK 1 30 50000\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
  const std::vector<std::string> iters = LinesStartingWith(log, "Iter:");
  ASSERT_FALSE(iters.empty());
  for (const std::string& l : iters) {
    const std::vector<double> v = NumbersIn(l.substr(l.find("Resid:") + 6));
    ASSERT_EQ(v.size(), 6u) << l;
    EXPECT_LT(v[3], 0.5) << l;
  }
  const ResultFile r = ReadResultFile(d.file("result"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.iter, 30);
}

namespace {

void ZeroCentre(int first, int last) {
  if (first <= 700 && 700 <= last) Cap[700] = 0.0;
}

}  // namespace

// A zero U centre coefficient: "Error 1" with the momentum step's report,
// the status text, `ErrorFlag` 1, and the call returns before its report.
// The velocities and "F 21" are those of the call's start.
TEST(PseudoVelocityStep, BadCentreCoefficientEndsTheCall) {
  const std::string log = ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 171 2\nF 21 0.5\nK 1 3 50000\n"));
    const double* u = Cvelx.data();
    const double* hat = Cvelx2.data();
    MomentumCapTestHook = ZeroCentre;
    WaterSolve();
    CHILD_EXPECT(ErrorFlag == 1);
    CHILD_EXPECT(GetMessageText() == "Error, Cap(700) = 0.000000e+00\n");
    CHILD_EXPECT(Cvelx.data() == u && Cvelx2.data() == hat);
    CHILD_EXPECT(RhieChowRelaxation == 0.5);
  });
  EXPECT_TRUE(InOrder(log, {"Error 1, Cap(700) = 0.000000e+00\n", "Velocities: ", "Water level: "})) << log;
  EXPECT_EQ(log.find("Iter:"), std::string::npos) << log;
}

// Iterations of "F 171" 2 and 4 give the velocities and "F 21" back.
TEST(PseudoVelocityStep, VelocitiesComeBackAfterTheStep) {
  for (const char* mode : {"F 171 2\n", "F 171 4\n"})
    ExpectCleanChild([&] {
      CHILD_EXPECT(LoadChannel(std::string(mode) + "F 21 0.5\nK 1 3 50000\n"));
      const double* u = Cvelx.data();
      const double* v = Cvely.data();
      const double* w = Cvelz.data();
      WaterSolve();
      CHILD_EXPECT(ErrorFlag == 0 && Iter == 3);
      CHILD_EXPECT(Cvelx.data() == u && Cvely.data() == v && Cvelz.data() == w);
      CHILD_EXPECT(RhieChowRelaxation == 0.5);
    });
}
