// StressCoefficients: one row per variant of "F 259", equation and flux sign,
// on two two-cell fixtures: a pair side by side along x (flat, cells 2 m x
// 1 m x 1 m: the inner face has area 1 and distances 1 and 1) and a pair
// stacked in one column on a bed rising 0.5 m per metre along y (cells 1 m x
// 2 m x 1 m: the inner face has area sqrt 5, Fareaz 2, |Fareay| 1 and
// distances 0.5 and 0.5).  E 6.5e7 and nu 0.4 (the defaults): 2 mu = E / 1.4,
// lambda = 2 x 2 mu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "model/model.h"
#include "sediment/solve_stress.h"
#include "sediment/stress_coefficients.h"
#include "stress_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double Keep = -7.0;  // a side the call leaves alone keeps this
const double E = 6.5e7, M2 = 6.5e7 / 1.4, L = 2 * M2, R5 = std::sqrt(5.0);

struct StressCoefficientsRow {
  int variant, eq;
  double flux;
  double east, west;  // side by side: Cae of the first cell, Caw of the second
  double top, bottom;  // stacked: Cat of the lower cell, Cab of the upper
  double open;         // side by side: Cat under the open top (k is 0 there)
};

const StressCoefficientsRow Rows[] = {
    // Horizontal sides get k only where the flux enters the cell; the top
    // side E Fareaz (equation 3) or E |Fareay| (equation 2 with Fflux < 0).
    {0, 1, 1.0, 0, E, Keep, 0, Keep},
    {0, 1, -1.0, E, 0, Keep, 0, Keep},
    {0, 1, 0.0, 0, 0, Keep, 0, Keep},
    {0, 2, 1.0, 0, E, Keep, 0, Keep},
    {0, 2, -1.0, E, 0, E, 0, 0},
    {0, 3, 1.0, 0, E, 2 * E, 0, 2 * E},
    {0, 3, -1.0, E, 0, 2 * E, 0, 2 * E},
    {1, 1, 1.0, E, E, E * R5, E * R5, 0},
    {1, 2, -1.0, E, E, E * R5, E * R5, 0},
    {1, 3, 1.0, E, E, E * R5, E * R5, 0},
    {2, 1, 1.0, 0, E / 2, Keep, 0, Keep},
    {2, 1, -1.0, E / 2, 0, Keep, 0, Keep},
    {2, 2, -1.0, E / 2, 0, E, 0, 0},
    {2, 3, 1.0, 0, E / 2, 2 * E, 0, 4 * E},
    // k = 2 mu area / (Fdist1 + Fdist2); equation 3 across a top or bottom
    // side: lambda + 2 mu instead of 2 mu.
    {3, 1, 1.0, M2 / 2, M2 / 2, M2 * R5, M2 * R5, 0},
    {3, 2, -1.0, M2 / 2, M2 / 2, M2 * R5, M2 * R5, 0},
    {3, 3, 1.0, M2 / 2, M2 / 2, (L + M2) * R5, (L + M2) * R5, 0},
    {4, 1, 1.0, (2 + 2) * M2 / 2, (2 + 2) * M2 / 2, M2 * R5, M2 * R5, 0},
    {4, 2, 1.0, 2 * M2 / 2, 2 * M2 / 2, M2 * R5, M2 * R5, 0},
    {4, 3, 1.0, M2 / 2, M2 / 2, (2 + 2) * M2 * R5, (2 + 2) * M2 * R5, 0},
    // Only the vertical sides: 2 mu Fareaz / (Fdist1 + Fdist2).
    {5, 1, 1.0, Keep, Keep, 2 * M2, 2 * M2, 0},
    {5, 3, -1.0, Keep, Keep, 2 * M2, 2 * M2, 0},
    // Nothing at all.
    {6, 3, 1.0, Keep, Keep, Keep, Keep, Keep},
    {3, 4, 1.0, Keep, Keep, Keep, Keep, Keep},
    {4, 5, 1.0, Keep, Keep, Keep, Keep, Keep},
};

void Seed(double flux) {
  for (int c = 0; c <= NoCells; ++c)
    for (Array1<double>* a : {&Cae, &Caw, &Can, &Cas, &Cat, &Cab}) (*a)[c] = Keep;
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = flux;
}

void AssembleStress(const StressCoefficientsRow& r) {
  StressBoundaryType = r.variant;
  DeriveElasticConstants();
  Seed(r.flux);
  StressCoefficients(r.eq, 1, NoSurfaces);
}

void ExpectStress(const char* what, const StressCoefficientsRow& r, double got, double want) {
  if (got == want || std::fabs(got - want) <= 1e-12 * std::fabs(want)) return;
  char m[200];
  std::snprintf(m, sizeof m, "variant %d, equation %d, flux %g, %s: %.10g, expected %.10g", r.variant, r.eq, r.flux,
                what, got, want);
  ChildFail(__FILE__, __LINE__, m);
}

// Boundary faces carry k = 0: their horizontal sides get 0 where the
// variant writes them, and the bottom of a bottom cell 0.
double BoundarySide(const StressCoefficientsRow& r) { return r.variant == 5 || r.variant > 5 || (r.eq > 3 && r.variant >= 3) ? Keep : 0; }

}  // namespace

TEST(StressCoefficients, SideBySidePair) {
  ExpectCleanChild([] {
    StartStressBox(StressBox{2, 1, false, 0.0});
    const int a = StressBoxCell(1, 1), b = StressBoxCell(2, 1);
    for (const StressCoefficientsRow& r : Rows) {
      AssembleStress(r);
      ExpectStress("Cae of the first", r, Cae[a], r.east);
      ExpectStress("Caw of the second", r, Caw[b], r.west);
      ExpectStress("Cat of the first", r, Cat[a], r.open);
      ExpectStress("Cat of the second", r, Cat[b], r.open);
      const double side = BoundarySide(r);
      for (int c : {a, b}) {
        ExpectStress("Cas", r, Cas[c], side);
        ExpectStress("Can", r, Can[c], side);
        ExpectStress("Cab", r, Cab[c], r.variant > 5 || (r.eq > 3 && r.variant >= 3) ? Keep : 0);
      }
      ExpectStress("Caw of the first", r, Caw[a], side);
      ExpectStress("Cae of the second", r, Cae[b], side);
    }
  });
}

TEST(StressCoefficients, StackedPair) {
  ExpectCleanChild([] {
    StartStressBox(StressBox{1, 2, true, 0.5});
    const int lo = StressBoxCell(1, 1), hi = StressBoxCell(1, 2);
    CHILD_EXPECT(std::fabs(Fareay[Csurft[lo]]) > 0.99);
    for (const StressCoefficientsRow& r : Rows) {
      AssembleStress(r);
      ExpectStress("Cat of the lower", r, Cat[lo], r.top);
      ExpectStress("Cab of the upper", r, Cab[hi], r.bottom);
    }
  });
}
