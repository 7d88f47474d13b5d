// The horizontal momentum of the multi-block drivers on the channel's
// depth-averaged block: the column gather, wind and Coriolis terms, and the
// report of a vanishing centre coefficient, which ends the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "depth_averaged_channel.h"
#include "discret/eddy_viscosity.h"
#include "discret/power_law_coefficients.h"
#include "discret/wind.h"
#include "flow/horizontal_momentum_mb.h"
#include "flow/water_solve_mb.h"
#include "model/model.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// `Csource` of both equations of one mode-2 call, as the hook sees them.
struct Sources {
  std::vector<double> s[3];
  std::vector<double> u, v;  // Cvelx and Cvely when V is assembled
};

Sources* capture = nullptr;

Sources MomentumCall(int mode) {
  Sources out;
  capture = &out;
  HorizontalMomentumMBHook = [](int e) {
    capture->s[e].assign(&Csource[0], &Csource[0] + NoCells + 1);
    if (e == 2) {
      capture->u.assign(&Cvelx[0], &Cvelx[0] + NoCells + 1);
      capture->v.assign(&Cvely[0], &Cvely[0] + NoCells + 1);
    }
  };
  Equation = 1;
  EddyViscosity(CellFirst, CellLast);
  PowerLawCoefficientsActive(SurfStart, SurfEnd);
  CHILD_EXPECT(HorizontalMomentumMB(mode));
  HorizontalMomentumMBHook = nullptr;
  return out;
}

// Without wall laws ("F 24" 5 with "F 120" 1) the two calls' sources differ
// by the term alone.
void StartFields() {
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.5;
    Cvely[c] = 0.1 * std::sin(0.3 * c);
  }
}

}  // namespace

// Mode 2: every column's sums go to its own depth-averaged cell.
TEST(HorizontalMomentumMB, ColumnSumsGoToTheirDepthAveragedCell) {
  ExpectCleanChild([] {
    DepthAveragedChannel();
    for (int c = 1; c <= NoCells; ++c) {
      Cap[c] = c <= 2500 ? c : 0.0;
      Csource[c] = c <= 2500 ? -2.0 * c : 0.5;
    }
    GatherColumnTerms();
    bool own = true;
    for (int i = 2; i <= 51; ++i)
      for (int j = 2; j <= 6; ++j) {
        double a = 0, s = 0;
        for (int c = (int)GridZ[i][j][0]; c >= 1; c = Ccellt[c]) a += c, s -= 2.0 * c;
        const int h = DepthAveragedCell(i, j);
        own = own && Cap[h] == a && Csource[h] == s + 0.5;
      }
    CHILD_EXPECT(own);
  });
}

// 5.6 m/s towards +y: the drag of mode 0 is 31.36 and the surface
// term of V is 0.0012 x 31.36 x the top face's area; U gets nothing.
TEST(HorizontalMomentumMB, WindOnTheSurfaceCells) {
  ExpectCleanChild([] {
    DepthAveragedChannel("F 24 5\nF 120 1\n");
    CHILD_EXPECT_NEAR(WindDrag(5.6), 31.36, 1e-12);
    // The same speed without direction in the first call: the eddy
    // viscosity sees the wind speed too.
    WindSpeed = 5.6;
    WindDirection = WindF52c = 0.0;
    StartFields();
    const Sources calm = MomentumCall(2);
    StartFields();
    WindF52c = 1.0;
    const Sources wind = MomentumCall(2);
    bool u = true, v = true;
    for (int c = CellFirst; c <= CellLast; ++c) {
      u = u && wind.s[1][c] == calm.s[1][c];
      v = v && std::fabs(wind.s[2][c] - calm.s[2][c] - 0.0012 * 31.36 * Fareas[Csurft[c]]) < 1e-9;
    }
    CHILD_EXPECT(u && v);
  });
}

// Coriolis: +1000 f V Volume in U, -1000 f U Volume in V (with the U just
// solved), nothing in the centre coefficient.
TEST(HorizontalMomentumMB, CoriolisTerms) {
  ExpectCleanChild([] {
    DepthAveragedChannel("F 24 5\nF 120 1\n");
    StartFields();
    const Sources still = MomentumCall(2);
    StartFields();
    CoriolisFlag = 1;
    CoriolisParameter = 1e-4;
    const Sources turning = MomentumCall(2);
    bool u = true, v = true;
    for (int c = CellFirst; c <= CellLast; ++c) {
      u = u && std::fabs(turning.s[1][c] - still.s[1][c] - 0.1 * turning.v[c] * Volume[c]) < 1e-9;
      v = v && std::fabs(turning.s[2][c] - still.s[2][c] + 0.1 * turning.u[c] * Volume[c]) < 1e-9;
    }
    CHILD_EXPECT(u);
    CHILD_EXPECT(v);
  });
}

// A U centre coefficient of 0: the "Error 4" lines, the status text and the
// flag; the driver then returns at once, without a residual line.
TEST(HorizontalMomentumMB, AVanishingCentreCoefficientEndsTheDriver) {
  const std::string log = ExpectCleanChild([] {
    DepthAveragedChannel("K 1 5 50000\n");
    HorizontalMomentumMBHook = [](int e) {
      if (e == 1) Cap[2575] = 0.0;
    };
    WaterSolveMB();
    CHILD_EXPECT(ErrorFlag == 1 && WaterflowBusy == 0 && Iter == 1);
    CHILD_EXPECT(GetMessageText() == "Error, Cap(2575) = 0.000000e+00\n");
    // No bed columns: the line of the column's grid indexes is left out.
    CHILD_EXPECT(Ccolumn.empty());
  });
  EXPECT_EQ(log.find("Iter:"), std::string::npos) << log;
  const size_t at = log.find("Error 4, Cap(2575) = 0.000000e+00\nVelocities: ");
  ASSERT_NE(at, std::string::npos) << log;
  const std::string tail = log.substr(at);
  EXPECT_TRUE(InOrder(tail, {"Volume = 4.000000e+00\n", "Neighbour indexes: 0 0 2576 2625 2574 2525\n",
                             "Bed level: 0.000000e+00Water level: 1.000000e+00"}))
      << tail;
  EXPECT_EQ(tail.find("b = "), std::string::npos);
  EXPECT_TRUE(EndsWith(tail, "Water level: 1.000000e+00")) << tail;
}
