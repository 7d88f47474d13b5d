// The logarithmic law through the wall terms on examples/channel, with the
// fields set by hand: the friction, the k terms and the wall epsilon of a
// bed cell (variant 0) and the friction of a smooth side wall (variant 8)
// reproduce the wall shear 1000 u*^2 A (the 31.62 in place of sqrt(1000)
// gives the 0.9999122).
#include <gtest/gtest.h>

#include <cmath>

#include "discret/wall_laws.h"
#include "discret_cases.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void UniformLogLaw(double k, double u, double ks) {
  for (int c = 1; c <= NoCells; ++c) {
    Ckinen[c] = k;
    Cvelx[c] = u;
    Cvely[c] = Cvelz[c] = 0.0;
    Croughness[c] = ks;
  }
}

TEST(WallLaws, LogarithmicLawAtTheBed) {
  ExpectCleanChild([] {
    StartChannelCase();
    const double ks = std::pow(26.0 / 50.0, 6);
    const double us = 0.4 * 0.5 / std::log(30.0 * 0.05 / ks);
    const double k = us * us / std::sqrt(0.09);
    CHILD_EXPECT_NEAR(us, 0.04619979, 1e-8);
    Roughness = ks;
    UniformLogLaw(k, 0.5, ks);
    // A mid-width bed cell: its only wall is the bed.
    const int c = CellAt(51.0, 5.0, 0.05);
    CHILD_EXPECT_NEAR(Ckdist[c], 0.05, 1e-12);
    CHILD_EXPECT_NEAR(Volume[c], 0.4, 1e-12);
    CHILD_EXPECT_NEAR(Fareas[Csurfb[c]], 4.0, 1e-12);

    Equation = 1;
    WallLaws(1, NoCells);
    CHILD_EXPECT_NEAR(Cap[c], 17.07387, 1e-5);
    CHILD_EXPECT_NEAR(Csource[c], 0.0, 1e-15);
    CHILD_EXPECT_NEAR(Cap[c] * 0.5 / (1000.0 * us * us * 4.0), 0.9999122, 1e-7);

    Equation = 5;
    WallLaws(1, NoCells);
    CHILD_EXPECT_NEAR(Cap[c], 1200.000, 1e-3);
    CHILD_EXPECT_NEAR(Csource[c] / Cap[c] / k, 0.9999122, 1e-7);

    Equation = 6;
    WallLaws(1, NoCells);
    const double e = us * us * us / (0.4 * 0.05);
    CHILD_EXPECT_NEAR(e, 0.004930489, 1e-9);
    CHILD_EXPECT_NEAR(Csource[c] / Cap[c] / e, 1.0, 1e-12);
  });
}

TEST(WallLaws, SmoothSideWallOfVariant8) {
  ExpectCleanChild([] {
    StartChannelCase("F 15 8\n");
    const double us = 0.02;
    const double u = us * std::log(9.0 * 20000.0) / 0.4;
    CHILD_EXPECT_NEAR(u, 0.6050356, 1e-7);
    UniformLogLaw(us * us / std::sqrt(0.09), u, 1e-5);
    // The sixth cell of a south-wall column at mid-length.
    const int c = CellAt(51.0, 1.0, 0.55);
    CHILD_EXPECT(Fwall[Csurfs[c]] == -1);
    CHILD_EXPECT_NEAR(Cjdist[c], 1.0, 1e-12);
    CHILD_EXPECT_NEAR(Fareas[Csurfs[c]], 0.2, 1e-12);
    Equation = 1;
    WallLaws(1, NoCells);
    CHILD_EXPECT_NEAR(Cap[c] * u, 0.07999298, 1e-8);
    CHILD_EXPECT_NEAR(Cap[c] * u / (1000.0 * us * us * 0.2), 0.9999122, 1e-7);
    CHILD_EXPECT_NEAR(Csource[c], 0.0, 1e-15);
  });
}

}  // namespace
