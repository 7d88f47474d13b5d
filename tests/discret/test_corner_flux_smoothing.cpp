// Relaxation of the face fluxes around edge and corner cells, on the small
// grid (3 x 2 columns of 1 m x 1 m, two layers) with the codes and fluxes set
// by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "discret/corner_flux_smoothing.h"
#include "discret_cases.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kTol = 1e-12;

// The bed cell of the south-west column, and its east and north neighbours.
int C() { return SmallCell(1, 1, 1); }
int E() { return SmallCell(2, 1, 1); }
int N() { return SmallCell(1, 2, 1); }
double& Flux(int face) { return Fflux[face]; }

struct Case {
  const char* name;
  std::string control;
  std::function<void()> set;
  std::function<void()> check;
};

void Code1(double r) {
  CornerRelaxation = r;
  Ctrekant[C()] = 1;
  Flux(Csurfn[C()]) = 2.0;
  Flux(Csurfe[C()]) = -1.0;
}

void Code5() {
  Ctrekant[C()] = 5;
  Flux(Csurfn[C()]) = 3.0;
  Flux(Csurfe[C()]) = 1.0;
  Flux(Csurfn[E()]) = 0.5;
}
void Code5Unchanged() {
  CHILD_EXPECT(Flux(Csurfn[C()]) == 3.0 && Flux(Csurfe[C()]) == 1.0 && Flux(Csurfn[E()]) == 0.5);
}

const Case kCases[] = {
    {"code 1, r = 0.8", "", [] { Code1(0.8); },
     [] {
       CHILD_EXPECT_NEAR(Flux(Csurfn[C()]), 1.6, kTol);
       CHILD_EXPECT_NEAR(Flux(Csurfe[C()]), -1.4, kTol);
     }},
    {"code 1, r = 0", "", [] { Code1(0.0); },
     [] { CHILD_EXPECT(Flux(Csurfn[C()]) == 2.0 && Flux(Csurfe[C()]) == -1.0); }},
    {"code 1, r = 1", "", [] { Code1(1.0); },
     [] {
       CHILD_EXPECT_NEAR(Flux(Csurfn[C()]), 1.5, kTol);
       CHILD_EXPECT_NEAR(Flux(Csurfe[C()]), -1.5, kTol);
     }},
    // The shared face is relaxed by the code-1 cell, then from that result by
    // its east neighbour.
    {"code 2 east of code 1", "",
     [] {
       Code1(0.8);
       Ctrekant[E()] = 2;
       Flux(Csurfn[E()]) = 1.0;
     },
     [] {
       CHILD_EXPECT(E() > C());
       CHILD_EXPECT_NEAR(Flux(Csurfn[E()]), 0.04, kTol);
       CHILD_EXPECT_NEAR(Flux(Csurfw[E()]), -0.44, kTol);
     }},
    {"code 5, F 235 9", "F 235 9\n", Code5,
     [] {
       // m = 0.3333 x 1.5, not a third.
       CHILD_EXPECT_NEAR(Flux(Csurfn[C()]), 0.99996, kTol);
       CHILD_EXPECT_NEAR(Flux(Csurfe[C()]), -0.19996, kTol);
       CHILD_EXPECT_NEAR(Flux(Csurfn[E()]), -0.29996, kTol);
     }},
    {"code 5, F 235 8", "F 235 8\n", Code5, Code5Unchanged},
    {"code 5, F 235 9 with F 164 20", "F 235 9\nF 164 20\n", Code5, Code5Unchanged},
    {"code 13, F 235 9", "F 235 9\n",
     [] {
       Ctrekant[C()] = 13;
       Flux(Csurfe[N()]) = 1.0;
       Flux(Csurfn[E()]) = -1.0;
       Flux(Csurfn[C()]) = 0.5;
       Flux(Csurfe[C()]) = 0.2;
     },
     [] {
       // m = 0.5 (1 - (-1)) = 1; the cell's own faces do not enter it.
       CHILD_EXPECT_NEAR(Flux(Csurfe[N()]), 1.0, kTol);
       CHILD_EXPECT_NEAR(Flux(Csurfn[C()]), 0.9, kTol);
       CHILD_EXPECT_NEAR(Flux(Csurfn[E()]), -1.0, kTol);
       CHILD_EXPECT_NEAR(Flux(Csurfe[C()]), -0.76, kTol);
     }},
    // At the east edge there is no east neighbour: its face reads no flux
    // and element 0 is neither read nor written.
    {"code 5 without an east neighbour", "F 235 9\n",
     [] {
       const int c = SmallCell(3, 1, 1);
       Ctrekant[c] = 5;
       Flux(0) = 7.0;
       Flux(Csurfn[c]) = 3.0;
       Flux(Csurfe[c]) = 1.0;
     },
     [] {
       const int c = SmallCell(3, 1, 1);
       CHILD_EXPECT(Ccelle[c] == 0);
       CHILD_EXPECT(Flux(0) == 7.0);
       const double m = 0.3333 * 2.0;
       CHILD_EXPECT_NEAR(Flux(Csurfn[c]), 0.2 * 3.0 + 0.8 * m, kTol);
     }},
    {"codes outside the tables", "F 235 9\n",
     [] {
       Code1(0.8);
       Ctrekant[C()] = 6;
     },
     [] { CHILD_EXPECT(Flux(Csurfn[C()]) == 2.0 && Flux(Csurfe[C()]) == -1.0); }},
};

TEST(CornerFluxSmoothing, Cases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectCleanChild([&] {
      StartSmallCase(c.control);
      c.set();
      SmoothCornerFluxes(1, NoCells);
      c.check();
    });
  }
}

}  // namespace
