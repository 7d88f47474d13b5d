#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/child.h"
#include "surface/column_level_surface.h"
#include "water_balance_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void ColumnSurfaceSettings() { SurfaceAlgorithm = 50; }

// The box of `box`, then the column-level method as inside a transient
// sediment computation without "F 166": the levels move and the grid is not
// rebuilt, so the hand-made box stays as it is.
void StartWithoutRebuild(const BalanceBox& box, const WetFn& wet = nullptr) {
  StartBalanceBoxes(ColumnSurfaceSettings, {box}, wet);
  SedimentMode = 1;
  F166Mode = 0;
}

// Grid point (1, 1) lies at (0, 0), the centre of column (2, 2) at (0.5, 0.5).
TEST(UpstreamWeight, DirectionAndFroudeNumber) {
  struct Case {
    const char* name;
    double u, v, Fr;
    int i, j;
    double want;
  };
  const Case cases[] = {{"straight upstream, Fr 0.2", 1, 1, 0.2, 1, 1, 1.0},
                        {"straight upstream, Fr 2", 1, 1, 2.0, 1, 1, 0.0},
                        {"straight upstream, Fr 1", 1, 1, 1.0, 1, 1, 0.5},
                        {"straight downstream, Fr 0.2", -1, -1, 0.2, 1, 1, 0.0},
                        {"straight downstream, Fr 2", -1, -1, 2.0, 1, 1, 1.0},
                        {"across, Fr 0.2", 1, -1, 0.2, 1, 1, 0.5},
                        {"at rest, Fr 0.2", 0, 0, 0.2, 1, 1, 0.5},
                        {"at rest, Fr 1.2", 0, 0, 1.2, 2, 2, 0.5},
                        {"at rest, Fr 3", 0, 0, 3.0, 2, 1, 0.5}};
  ExpectCleanChild([&] {
    StartWithoutRebuild(BalanceBox{.ni = 1, .nj = 1, .layers = 1});
    const int c = BottomCell(2, 2);
    for (const Case& k : cases) {
      Cvelx[c] = k.u;
      Cvely[c] = k.v;
      Bfroude[Ccolumn[c]] = k.Fr;
      const double w = UpstreamWeight(c, k.i, k.j);
      if (std::fabs(w - k.want) > 1e-9) ChildFail(__FILE__, __LINE__, std::string(k.name) + ": " + std::to_string(w));
    }
  });
}

// Columns (2..4, 2..4) with (4, 4) dry; column w carries the change 0.01 w
// unless the case sets its own.
struct PointCase {
  const char* name;
  int f227;
  std::function<void()> setup;  // after the box, before the call
  std::function<void(const std::vector<std::vector<double>>& before)> check;
};

double Moved(const std::vector<std::vector<double>>& before, int i, int j) {
  return SurfaceLevel(i, j) - before[i][j];
}
// The change column (i, j) starts with.
double Change(int i, int j) { return 0.01 * pointbed[i][j]; }

TEST(SurfaceFromColumnLevels, PointsFromTheColumnsAroundThem) {
  const PointCase cases[] = {
      {"plain mean", 1, nullptr,
       [](const auto& before) {
         // Point (4, 4) has no cell around it but (4, 4)'s dry column.
         CHILD_EXPECT(Moved(before, 4, 4) == 0.0 && CopyLevel(4, 4) == SurfaceLevel(4, 4));
         CHILD_EXPECT(Moved(before, 5, 5) == 0.0);
         // The outer corner has one cell: that column's change.
         CHILD_EXPECT_NEAR(Moved(before, 1, 1), Change(2, 2), 1e-12);
         CHILD_EXPECT_NEAR(Moved(before, 2, 2), (Change(2, 2) + Change(2, 3) + Change(3, 3) + Change(3, 2)) / 4, 1e-12);
       }},
      {"equal changes, plain mean", 1, [] { for (int w = 1; w <= NoColumns; ++w) Bwaterlevel[w] = 0.2; },
       [](const auto& before) {
         for (int i = 1; i <= 4; ++i)
           for (int j = 1; j <= 4; ++j)
             if (!(i == 4 && j == 4)) CHILD_EXPECT_NEAR(Moved(before, i, j), 0.2, 1e-12);
       }},
      {"equal changes, weighted mean", 2,
       [] {
         for (int w = 1; w <= NoColumns; ++w) Bwaterlevel[w] = 0.2;
         for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.3, Cvely[c] = 0.1 * (c % 3);
       },
       [](const auto& before) {
         for (int i = 1; i <= 4; ++i)
           for (int j = 1; j <= 4; ++j)
             if (!(i == 4 && j == 4)) CHILD_EXPECT_NEAR(Moved(before, i, j), 0.2, 1e-12);
       }},
      {"completed south-west cell", 1, [] { GridZ[2][2][0] = 0.0; },
       [](const auto& before) {
         // Point (2, 2): SW is the south neighbour of NW, column (2, 2).
         const double want = (Change(2, 2) + Change(2, 3) + Change(3, 3) + Change(3, 2)) / 4;
         CHILD_EXPECT_NEAR(Moved(before, 2, 2), want, 1e-12);
       }},
      {"weights all 0", 2,
       [] {
         // Subcritical flow (5 m/s, 12 m deep) straight at point (1, 1),
         // whose only cell is column (2, 2)'s: that cell weighs 0 there.
         for (int c = 1; c <= NoCells; ++c) Cvelx[c] = -3.0, Cvely[c] = -4.0;
       },
       [](const auto& before) {
         CHILD_EXPECT(Moved(before, 1, 1) == 0.0);
         CHILD_EXPECT(std::fabs(Moved(before, 3, 3)) > 1e-6);
       }},
      {"F 227 3", 3, nullptr,
       [](const auto& before) {
         for (int i = 0; i <= 5; ++i)
           for (int j = 0; j <= 5; ++j) CHILD_EXPECT(Moved(before, i, j) == 0.0);
       }},
  };
  for (const PointCase& k : cases) {
    ExpectCleanChild([&] {
      // Cells 6 m by 8 m: the offsets of a corner from the centre, (3, 4),
      // give an exact cosine.
      StartWithoutRebuild(BalanceBox{.ni = 3, .nj = 3, .layers = 2, .dx = 6.0, .dy = 8.0, .depth = 12.0},
                          [](int i, int j) { return !(i == 4 && j == 4); });
      SurfaceF227 = k.f227;
      for (int w = 1; w <= NoColumns; ++w) Bwaterlevel[w] = 0.01 * w;
      if (k.setup) k.setup();
      std::vector<std::vector<double>> before(6, std::vector<double>(6));
      for (int i = 0; i <= 5; ++i)
        for (int j = 0; j <= 5; ++j) before[i][j] = SurfaceLevel(i, j);
      const int cells = NoCells;
      GridChanged = 0;
      SurfaceFromColumnLevels();
      // Without a rebuild the levels move, the grid is marked changed, and
      // the changes are gone, so that no later call applies them again.
      CHILD_EXPECT(GridChanged == 1 && NoCells == cells);
      for (int w = 0; w <= NoColumns; ++w) CHILD_EXPECT(Bwaterlevel[w] == 0.0);
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) CHILD_EXPECT(CopyLevel(i, j) == SurfaceLevel(i, j));
      k.check(before);
    });
  }
}

}  // namespace
