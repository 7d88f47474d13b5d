#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/child.h"
#include "surface/flux_level_equation.h"
#include "water_balance_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void FluxLevelSettings() { SurfaceAlgorithm = 5; }

void ExpectNearIn(const std::string& name, const char* what, double got, double want) {
  if (std::fabs(got - want) <= 1e-12 * (1.0 + std::fabs(want))) return;
  ChildFail(__FILE__, __LINE__, name + ": " + what + " = " + std::to_string(got) + ", expected " + std::to_string(want));
}

// One column of `layers` cells, 2 m by 3 m and 1.5 m deep, alone in the
// grid; each of its side faces carries the flux `side` gives (positive in
// the direction of increasing i or j).
struct SideCase {
  const char* name;
  double south, north, west, east;  // flux per face of the side
  double cas, can, caw, cae, extra;  // expected weights; extra = added to Cap
};

TEST(FluxLevelEquation, SideWeightsAndCentre) {
  // Side heights: twice the mean height, 3 m; per side the summed flux of
  // its two faces over that.
  const double h = 3.0;
  const SideCase cases[] = {
      {"inflow on all four sides", 10, -20, 30, -40, 20 / h, 40 / h, 60 / h, 80 / h, 0.0},
      {"outflow south", -10, 0, 0, 0, 0, 0, 0, 0, 20 / h},
      {"outflow west", 0, 0, -30, 0, 0, 0, 0, 0, 60 / h},
      {"outflow north", 0, 20, 0, 0, 0, 0, 0, 0, 40 / h},
      {"outflow east", 0, 0, 0, 40, 0, 0, 0, 0, 80 / h},
      {"through flow in +i", 0, 0, 30, 30, 0, 0, 60 / h, 0, 60 / h},
      {"through flow in -i", 0, 0, -30, -30, 0, 0, 0, 60 / h, 60 / h},
  };
  for (const SideCase& k : cases) {
    for (int layers : {1, 2}) {
      std::string name = std::string(k.name) + (layers == 1 ? ", one cell" : ", two cells");
      ExpectCleanChild([&] {
        StartBalanceBoxes(FluxLevelSettings,
                          {BalanceBox{.ni = 1, .nj = 1, .layers = layers, .dx = 2.0, .dy = 3.0, .depth = 1.5}});
        TimeStep = 0.5;
        const int c = BottomCell(2, 2), t = c + layers - 1;
        // Two faces per side for the two-cell column: the same flux on each;
        // the top cell's own net inflow is the source.
        SetFluxes([](int) { return 0.0; });
        for (int x = c; x <= t; ++x) {
          const double share = 2.0 / layers;
          Fflux[Csurfs[x]] = k.south * share;
          Fflux[Csurfn[x]] = k.north * share;
          Fflux[Csurfw[x]] = k.west * share;
          Fflux[Csurfe[x]] = k.east * share;
        }
        for (int x = 1; x <= NoCells; ++x) Cat[x] = Cab[x] = 7.0;
        AssembleFluxLevelEquation();
        const double share = 2.0 / layers;
        ExpectNearIn(name, "Cas", Cas[c], k.cas);
        ExpectNearIn(name, "Can", Can[c], k.can);
        ExpectNearIn(name, "Caw", Caw[c], k.caw);
        ExpectNearIn(name, "Cae", Cae[c], k.cae);
        ExpectNearIn(name, "Cap", Cap[c], 0.5 * 6.0 + k.extra);
        ExpectNearIn(name, "Csource", Csource[c], 0.001 * share * (k.south + k.west - k.north - k.east));
        CHILD_EXPECT(Cat[c] == 7.0 && Cab[c] == 7.0);
        if (layers == 2) CHILD_EXPECT(Cap[t] == 1e20 && Csource[t] == 0.0 && Caw[t] == 0.0);
      });
    }
  }
}

// A steady run's storage term is practically 0; an outflow on every side
// still keeps the centre positive.
TEST(FluxLevelEquation, SteadyStorageIsAboutZero) {
  ExpectCleanChild([] {
    StartBalanceBoxes(FluxLevelSettings, {BalanceBox{.ni = 1, .nj = 1, .layers = 1}});
    TimeStep = 1e-20;
    const int c = BottomCell(2, 2);
    SetFluxes([](int) { return 0.0; });
    AssembleFluxLevelEquation();
    CHILD_EXPECT(Cap[c] > 0.0 && Cap[c] < 1e-18);
    Fflux[Csurfs[c]] = -1.0;
    Fflux[Csurfw[c]] = -1.0;
    Fflux[Csurfn[c]] = 1.0;
    Fflux[Csurfe[c]] = 1.0;
    AssembleFluxLevelEquation();
    CHILD_EXPECT_NEAR(Cap[c], 4.0 / 2.0, 1e-12);
  });
}

// Columns (1..3, 1..3) with (2, 2) dry; each bottom cell's correction is
// its own number, slot 0 holds a value the pass must not use.
TEST(FluxLevelEquation, CorrectionsToCorners) {
  ExpectCleanChild([] {
    StartBalanceBoxes(FluxLevelSettings, {BalanceBox{.ni = 3, .nj = 3, .layers = 2, .i0 = 1, .j0 = 1}},
                      [](int i, int j) { return !(i == 2 && j == 2); });
    std::vector<std::vector<double>> before(6, std::vector<double>(6));
    for (int i = 0; i <= 5; ++i)
      for (int j = 0; j <= 5; ++j) before[i][j] = SurfaceLevel(i, j);
    for (int c = 1; c <= NoCells; ++c) Cf[c] = c;
    Cf[0] = 99.0;
    FluxCorrectionsToCorners();
    CHILD_EXPECT(Cf[0] == 0.0);
    auto cf = [](int i, int j) { return (double)BottomCell(i, j); };
    auto moved = [&](int i, int j) { return SurfaceLevel(i, j) - before[i][j]; };
    // The edge lines i = 0 and j = 0 are not visited; nor are points with
    // no cell around them.
    for (int k = 0; k <= 5; ++k) {
      CHILD_EXPECT(moved(0, k) == 0.0 && moved(k, 0) == 0.0);
      CHILD_EXPECT(moved(4, k) == 0.0 && moved(k, 4) == 0.0);
    }
    CHILD_EXPECT_NEAR(moved(1, 1), (cf(1, 1) + cf(1, 2) + cf(2, 1)) / 3.0, 1e-12);
    // A corner cell of the dry column stays missing: it adds nothing.
    CHILD_EXPECT_NEAR(moved(2, 2), (cf(2, 3) + cf(3, 3) + cf(3, 2)) / 3.0, 1e-12);
    CHILD_EXPECT_NEAR(moved(2, 1), (cf(2, 1) + cf(3, 1) + cf(3, 2)) / 3.0, 1e-12);
    // The far corner has one cell.
    CHILD_EXPECT_NEAR(moved(3, 3), cf(3, 3), 1e-12);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) CHILD_EXPECT(CopyLevel(i, j) == SurfaceLevel(i, j));
  });
}

}  // namespace
