// The solvers on a cell list built by Unstructure from the control file's
// settings: columns numbered bottom up, GridZ slot 0 = bottom cell.
#include <gtest/gtest.h>

#include "grid/unstructure.h"
#include "model/model.h"
#include "solver_fixture.h"
#include "solvers/solvers.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Block 2..11 x 2..11 with the bed falling along i: 10 down to 3 cells.
void SlopingCase(const std::string& control) {
  StartGridCase(control);
  FixtureBlock b;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.5 + 0.75 * i, 10.0}; });
  CHILD_EXPECT(Unstructure() == 1);
  CellFirst = 1;
  CellLast = NoCells;
  Equation = 1;
}

TEST(SolversOnCellList, ControlFileSettingsReachTheSolvers) {
  // Serial paths only: a child forked after the test process has run OpenMP
  // teams must not start teams of its own.
  for (const char* control : {"K 4 200 200 200 200 200 200\n", "K 4 200 200 200 200 200 200\nF 164 25\n",
                              "K 4 200 200 200 200 200 200\nF 164 31\nG 50 0 0 0 0 0 0 0 0 1 0\n"}) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [control] {
      SlopingCase(control);
      CHILD_EXPECT(NoCells > 300);
      CHILD_EXPECT(SolverIterations[1] == 200);
      int bounds[5];
      CHILD_EXPECT(PartitionRuleA(1, NoCells, 4, bounds));
      AssembleExactSystem(false);
      solver();
      CHILD_EXPECT(MaxError() < 1e-10);
      // Block correction over the built blocks and columns.
      for (int c = 1; c <= NoCells; ++c) Cf[c] = Exact(c);
      for (int i = 2; i <= 11; ++i)
        for (int j = 2; j <= 11; ++j)
          for (int c = (int)GridZ[i][j][0]; c > 0; c = Ccellt[c]) Cf[c] += 0.1 * j;
      BlockCorrection2 = 0;
      Blocks[1].Active = 1;  // as the run letters mark it
      BlockCorrection();
      CHILD_EXPECT(MaxError() < 1e-12);
    });
    EXPECT_TRUE(r.ok()) << r.failures << control;
    EXPECT_EQ(r.status, 0) << control;
  }
}

}  // namespace
