#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "support/child.h"
#include "surface/column_level_equation.h"
#include "water_balance_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void ColumnLevelSettings() { SurfaceAlgorithm = 50; }

TEST(SurfaceFluxBlend, UpwindPartByFroudeNumber) {
  struct Case {
    double x, Fr, want;
  };
  // Inflow -10 at Fr 1 (subcritical branch, whole upwind part); at 0.99 it
  // has almost faded; an inflow side in subcritical flow keeps only 5 %; in
  // supercritical flow the inflow side gets the upwind part.
  const Case cases[] = {{-10, 1.0, 10.0}, {-10, 0.99, 0.69}, {10, 0.99, 0.5}, {10, 2.0, 10.0},
                        {10, 1.25, 0.5 + 0.5 * 9.5}, {-10, 0.75, 0.5 + 0.5 * 9.5}, {0.0, 0.3, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(SurfaceFluxBlend(c.x, c.Fr), c.want, 1e-12) << c.x << " " << c.Fr;
}

// Every face a different flux, so that a wrong face shows.
double DistinctFlux(int s) { return 1000.0 + 7.0 * s; }

// Every cell a different net inflow (kg/s), as `pressure_fluxes` leaves it
// in `Csource` just before the call, so that a wrong cell shows.
void DistinctInflows() {
  for (int c = 1; c <= NoCells; ++c) Csource[c] = 3.0 * c - 20.0;
}

struct LevelCase {
  const char* name;
  int layers;
  double timeStep;
  int collapsed;  // column whose area is set to 0 (0 = none)
};

// The level rises by the water the whole column gained in the time step:
// the net inflow of every cell (with the groups' discharges), over the
// column's area.
TEST(ColumnLevelEquation, AddsTheColumnsNetInflowOverTheArea) {
  const LevelCase cases[] = {{"two layers", 2, 2.0, 0},
                             {"three layers", 3, 0.5, 0},
                             {"one cell per column", 1, 2.0, 0},
                             {"steady", 2, 1e-20, 0},
                             {"collapsed column", 2, 2.0, 5}};
  for (const LevelCase& k : cases) {
    ExpectCleanChild([&] {
      StartBalanceBoxes(ColumnLevelSettings, {BalanceBox{.ni = 3, .nj = 3, .layers = k.layers, .dx = 2.0}});
      TimeStep = k.timeStep;
      SetFluxes(DistinctFlux);
      DistinctInflows();
      if (k.collapsed) Barea[k.collapsed] = 0.0;
      for (int w = 0; w <= NoColumns; ++w) Bwaterlevel[w] = 0.25;
      ColumnLevelEquation();
      CHILD_EXPECT(Bwaterlevel[0] == 0.0);
      for (int w = 1; w <= NoColumns; ++w) {
        const int b = Bcell[w];
        double want = 0.25, inflow = 0.0;
        for (int c = b; c < b + k.layers; ++c) inflow += Csource[c];
        if (w != k.collapsed) want += 0.001 * inflow * TimeStep / Barea[w];
        CHILD_EXPECT_NEAR(Bwaterlevel[w], want, 1e-12);
        if (k.timeStep < 1e-8) {
          CHILD_EXPECT_NEAR(Bwaterlevel[w], 0.25, 1e-15);
          CHILD_EXPECT(Cap[b] > 1e20);
        }
      }
    });
  }
}

// Uniform flow in +x, 1000 kg/s through every i-face: the net inflow of a
// column is 0, so Fr is 0 and the downstream (east) neighbour carries the
// upwind part.
TEST(ColumnLevelEquation, UniformFlowGivesTheSubcriticalStencil) {
  ExpectCleanChild([] {
    StartBalanceBoxes(ColumnLevelSettings, {BalanceBox{.ni = 3, .nj = 2, .layers = 2, .dx = 2.0, .depth = 1.5}});
    TimeStep = 4.0;
    SetFluxes([](int s) { return Fcell1[s] && Fcell2[s] && Ccelle[Fcell1[s]] == Fcell2[s] ? 1000.0 : 0.0; });
    // The boundary faces of the box carry the flow in and out as well.
    for (int s = 1; s <= NoSurfaces; ++s) {
      const int c1 = Fcell1[s], c2 = Fcell2[s];
      if ((c1 && Csurfe[c1] == s) || (c2 && Csurfw[c2] == s)) Fflux[s] = 1000.0;
    }
    for (int c = 1; c <= NoCells; ++c) Cat[c] = Cab[c] = Csource[c] = Cf[c] = 3.0;
    ColumnLevelEquation();
    for (int w = 1; w <= NoColumns; ++w) {
      const int b = Bcell[w];
      CHILD_EXPECT_NEAR(Caw[b], 100.0, 1e-9);
      CHILD_EXPECT_NEAR(Cae[b], 2000.0, 1e-9);
      CHILD_EXPECT(Cas[b] == 0.0 && Can[b] == 0.0);
      CHILD_EXPECT_NEAR(Cap[b], 2100.0 + Barea[w] * 1.5 * 1000.0 / 4.0, 1e-9);
      CHILD_EXPECT(Cat[b] == 3.0 && Cab[b] == 3.0 && Csource[b] == 3.0 && Cf[b] == 3.0);
      // The cell above the bottom one keeps its entries.
      CHILD_EXPECT(Cat[b + 1] == 3.0 && Cap[b + 1] == 0.0);
    }
  });
}

TEST(ColumnLevelEquation, LeavesTheOtherBlocksAlone) {
  ExpectCleanChild([] {
    StartBalanceBoxes(ColumnLevelSettings, {BalanceBox{.ni = 2, .nj = 2, .layers = 2},
                                            BalanceBox{.ni = 2, .nj = 2, .layers = 2, .block = 2, .i0 = 6}});
    TimeStep = 1.0;
    SetFluxes(DistinctFlux);
    for (int c = 1; c <= NoCells; ++c) Csource[c] = 10.0;
    for (int c = 1; c <= NoCells; ++c) Cap[c] = Caw[c] = Cae[c] = Cas[c] = Can[c] = -1.0;
    ColumnLevelEquation();
    for (int w = Blocks[2].FirstColumn; w <= Blocks[2].LastColumn; ++w) CHILD_EXPECT(Bwaterlevel[w] == 0.0);
    for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c)
      CHILD_EXPECT(Cap[c] == -1.0 && Caw[c] == -1.0 && Cae[c] == -1.0 && Cas[c] == -1.0 && Can[c] == -1.0);
    for (int w = Blocks[1].FirstColumn; w <= Blocks[1].LastColumn; ++w) CHILD_EXPECT(Bwaterlevel[w] > 0.0);
  });
}

}  // namespace

// A rebuild between two updates of the column-level method (a bed change)
// keeps the changes; the "F 271" storage starts afresh at every rebuild.
TEST(ColumnLevelEquation, ARebuildKeepsTheChangesOfTheColumnLevelMethodOnly) {
  struct Case {
    const char* name;
    void (*settings)();
    bool kept;
  };
  const Case cases[] = {{"F 36 50", [] { SurfaceAlgorithm = 50; }, true},
                        {"F 36 50 with F 271 1", [] { SurfaceAlgorithm = 50, WaterLevelEquation = 1; }, false},
                        {"F 271 2", [] { SurfaceAlgorithm = 2, WaterLevelEquation = 2; }, false}};
  for (const Case& k : cases) {
    ExpectCleanChild([&] {
      StartBalanceBoxes(k.settings, {BalanceBox{.ni = 2, .nj = 2}});
      for (int w = 1; w <= NoColumns; ++w) Bwaterlevel[w] = 0.5;
      InterpolateVariables();
      for (int w = 1; w <= NoColumns; ++w) CHILD_EXPECT(Bwaterlevel[w] == (k.kept ? 0.5 : 0.0));
    });
  }
}
