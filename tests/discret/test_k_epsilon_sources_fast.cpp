// The k and epsilon rows of the fast driver's coupled system on the box of
// the turbulence tests (3 x 3 columns of 1 m, 10 layers of 0.1 m, walls at
// the sides and the bed), in a shear flow u = 2 z.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "discret/k_epsilon_sources_fast.h"
#include "model/model.h"
#include "support/child.h"
#include "turbulence_case.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kGamma = 3.0, kShear = 2.0, kK = 0.004, kEps = 0.002;

void ShearFlow() {
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = kShear * Czcenter[c];
    Cvely[c] = Cvelz[c] = 0.0;
    Cgamma[c] = kGamma;
    Ckinen[c] = kK;
    Cepsilon[c] = kEps;
    for (int v = 0; v < 5; ++v) FastVars2[v][c] = CsourceSize[v][c] = 0.0;
  }
}

void Expect(const std::string& what, double got, double want) {
  if (std::fabs(got - want) <= 1e-12 * std::fabs(want) + 1e-300) return;
  ChildFail(__FILE__, __LINE__, what + ": " + std::to_string(got) + ", expected " + std::to_string(want));
}

}  // namespace

TEST(KEpsilonSourcesFast, ModelsWallsAndTheMissingNeighbour) {
  struct Case {
    int model;
    double kFactor;  // of the production in the k source; 0: rows untouched
  };
  const Case cases[] = {{0, 1.0}, {1, 0.719}, {8, 1.0}, {15, 1.0}, {2, 0.0}, {4, 0.0}, {7, 0.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE("F 24 " + std::to_string(k.model));
    ExpectCleanChild([&] {
      turb::LoadBox("F 170 1\n");
      turb::ResetTurbulenceSettings();
      TurbulenceModel = k.model;
      ShearFlow();
      Cvelx[0] = Cvely[0] = Cvelz[0] = 9.0;
      KEpsilonSourcesFast();
      const double r = kEps / (kK + 1e-20);
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
          for (int layer = 1; layer <= 10; ++layer) {
            const int c = turb::BoxCell(i, j, layer);
            const std::string at = " cell " + std::to_string(c);
            if (k.kFactor == 0.0) {
              for (int v = 0; v < 5; ++v) CHILD_EXPECT(FastVars2[v][c] == 0.0 && CsourceSize[v][c] == 0.0);
              continue;
            }
            // Inside the centre column P = gamma (du/dz)^2 V; the top cell
            // takes itself for the missing cell above, which halves the
            // difference.  The other cells touch a wall.
            double P = 0.0;
            if (i == 2 && j == 2 && layer > 1) P = kGamma * kShear * kShear * Volume[c] * (layer == 10 ? 0.25 : 1.0);
            Expect("k source" + at, CsourceSize[3][c], k.kFactor * P);
            Expect("epsilon source" + at, CsourceSize[4][c], 1.44 * P * r);
            Expect("k sink" + at, FastVars2[3][c], 1000 * Volume[c] * r);
            Expect("epsilon sink" + at, FastVars2[4][c], 1920 * Volume[c] * r);
            for (int v = 0; v < 3; ++v) CHILD_EXPECT(FastVars2[v][c] == 0.0 && CsourceSize[v][c] == 0.0);
          }
      if (k.kFactor != 0.0) {
        CHILD_EXPECT(Cvelx[0] == 0.0 && Cvely[0] == 0.0 && Cvelz[0] == 0.0);
        const int top = turb::BoxCell(2, 2, 10);
        CHILD_EXPECT(Cidist[0] == Cidist[top] && Ckdist[0] == Ckdist[top]);
      }
    });
  }
}
