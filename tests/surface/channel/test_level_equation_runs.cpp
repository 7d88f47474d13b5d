// Whole runs of the level-correction methods on the flat channel, from rest
// with the reference level held at the outflow end: the flow converges,
// the surface falls with the friction slope and the sections carry the
// inflow.  The outflow columns beside the walls weigh no neighbour (their
// side flow runs towards the wall); held at the reference level they keep
// the surface upstream of them from drifting.  The surface moves every 10
// iterations from the start (the default "F 224").
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "surface_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

class LevelEquationRun : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelEquationRun, FlatChannelConvergesWithTheFrictionSlope) {
  TempDir d;
  CopySurfaceChannel(d.path, std::string(GetParam()) + "G 6 1500 0 0 1.0 0.01\nK 1 3000 10\n");
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(InOrder(log, {"G 6 reference indexes: 51 4 0 0\n", "Solution converged\n"})) << log;
  EXPECT_EQ(log.find("is dry"), std::string::npos) << log;
  const double slope = -SurfaceSlope(ReadGridPoints(d.file("koordina.t")), 20, 80);
  EXPECT_NEAR(slope, StricklerSlope, 0.25 * StricklerSlope);
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadRunGrid());
    CHILD_EXPECT_NEAR(Czcenter[1500] + Ckdist[1500], 1.0, 0.001);
    ExpectSectionDischarges();
  });
}

INSTANTIATE_TEST_SUITE_P(Methods, LevelEquationRun, ::testing::Values("F 36 4\n", "F 36 7\n", "F 36 8\n"));

// surface2DLL holds the reference column at the reference level and moves
// nothing else: the flat surface stays, and each update's rebuild keeps the
// flow's 1/ap, so the steady run converges as the rigid lid does (with 1/ap
// zeroed, every rebuild took the pressure-weighted part out of the face
// fluxes and the run stalled above its convergence limit).
TEST(Surface2DLLRun, HeldReferenceLevelConvergesAsTheRigidLid) {
  TempDir d;
  CopySurfaceChannel(d.path, "F 116 1\nF 36 4\nG 6 1500 0 0 1.0 0.01\nK 1 3000 10\n");
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Solution converged\n"), std::string::npos) << log;
  EXPECT_GE(LinesStartingWith(log, "End of Unstructure").size(), 10u);
  for (const GridPoint& p : ReadGridPoints(d.file("koordina.t"))) EXPECT_EQ(p.surface, 1.0) << p.i << " " << p.j;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadRunGrid());
    ExpectSectionDischarges();
  });
}

}  // namespace
