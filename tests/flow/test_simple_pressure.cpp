// The pressure-correction step of the multi-block drivers: the centre
// coefficient of a cell without coupled faces, a range of one block, and the
// nearest-cell velocities of "F 66" 1 in a nested block.
#include <gtest/gtest.h>

#include <cmath>

#include "depth_averaged_channel.h"
#include "flow/face_fluxes.h"
#include "flow/initialize_flow.h"
#include "flow/simple_pressure.h"
#include "model/model.h"
#include "nested_channel.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

// No coupling at all (every d 0): each cell's centre coefficient is 1, and
// the inflow columns' defects give finite corrections.
TEST(SimplePressure, ACellWithoutCoupledFacesGetsOne) {
  ExpectCleanChild([] {
    DepthAveragedChannel();
    for (int c = 0; c <= NoCells; ++c) CinvAp[c] = 0.0;
    SimplePressure();
    bool one = true, finite = true;
    for (int c = CellFirst; c <= CellLast; ++c) {
      one = one && Cap[c] == 1.0 && Can[c] + Cas[c] + Cae[c] + Caw[c] + Cat[c] + Cab[c] == 0.0;
      finite = finite && std::isfinite(Cf[c]) && std::isfinite(Pres[c]);
    }
    CHILD_EXPECT(one && finite);
    CHILD_EXPECT(Cf[DepthAveragedCell(2, 4)] != 0.0);
    CHILD_EXPECT(Equation == 4 && std::isfinite(MaxResidual[4]));
  });
}

// The depth-averaged block as the range: the correction of every other cell
// stays as it was.
TEST(SimplePressure, AOneBlockRangeLeavesTheOtherCells) {
  ExpectCleanChild([] {
    DepthAveragedChannel();
    for (int c = 0; c <= NoCells; ++c) Cf[c] = 123.0;
    SimplePressure();
    bool kept = true, solved = false;
    for (int c = 1; c <= NoCells; ++c) {
      if (c < CellFirst) kept = kept && Cf[c] == 123.0;
      if (c >= CellFirst) solved = solved || Cf[c] != 123.0;
    }
    CHILD_EXPECT(kept && solved);
  });
}

// "F 66" 1: after the step every nested cell with a nearest cell carries
// exactly that cell's velocities.
TEST(SimplePressure, NestedCellsTakeTheirNearestCellsVelocities) {
  ExpectCleanChild([] {
    BuildNestedChannel("F 66 1\n");
    InitializeFlow();
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 0.3 + 0.01 * c;
      Cvely[c] = 0.02 * std::sin(c);
      Cvelz[c] = 0.001 * c;
    }
    FaceFluxes(SurfStart, SurfEnd);
    SimplePressure();
    int nested = 0;
    bool same = true;
    for (int c = 1; c <= NoCells; ++c) {
      const int n = Cnearest[c];
      if (n <= 0) continue;
      ++nested;
      same = same && Cvelx[c] == Cvelx[n] && Cvely[c] == Cvely[n] && Cvelz[c] == Cvelz[n];
    }
    CHILD_EXPECT(NoNestEntries > 0 && nested > 0 && same);
  });
}
