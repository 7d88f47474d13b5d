// The grid update sequence on a cell list built by Unstructure: build, metric,
// column bookkeeping; then a rebuild for a lower surface carries the fields.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

TEST(GridUpdate, BuildMetricAndRebuild) {
  ExpectCleanChild([] {
    StartGridCase("", [] {
      BedDataMode = 1;
      TimeStep = 1.0;
    });
    FillB10();
    CHILD_EXPECT(Unstructure() == 1);
    metric();
    double total = 0.0;
    for (int c = 1; c <= NoCells; ++c) total += Volume[c];
    CHILD_EXPECT(total == 700.0);
    int beds = 0, walls = 0;
    for (int f = 1; f <= NoSurfaces; ++f) {
      beds += Ftype2[f] == 5 && Fcell1[f] == 0;
      walls += Fwall[f] == -1;
    }
    // 100 bed faces and 4 x 10 x 7 side faces are walls with "F 70" 0.
    CHILD_EXPECT(beds == 100 && walls == 380);
    ComputeHorizontalAreas();
    InterpolateVariables();
    CHILD_EXPECT(NoColumns == 100 && Bnocells[1] == 7 && Bdepth[1] == 7.0 && Barea[1] == 1.0);

    // Uniform fields and 1 kg/m3 of sediment, then a bed 2 m higher.
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx_old[c] = 0.5;
      Pres_old[c] = 2.0;
      Cconc_old[1][c] = 1.0;
    }
    SuspVolume[1] = 700.0;
    FillFixtureBlock(FixtureBlock{}, [](int i, int j) { return FixturePoint{(double)i, (double)j, 5.5, 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    metric();
    InterpolateVariables();
    CHILD_EXPECT(NoCells == 500 && Bnocells[1] == 5 && Bnocells_old[1] == 5 && ColumnDepth_old[1] == 5.0);
    double mass = 0.0;
    bool uniform = true;
    for (int c = 1; c <= NoCells; ++c) {
      mass += Cconc[1][c] * Volume[c];
      uniform = uniform && Cvelx[c] == 0.5 && Pres[c] == 2.0 && Cvelx_old[c] == 0.5;
    }
    CHILD_EXPECT(uniform);
    CHILD_EXPECT_NEAR(mass, 700.0, 1e-9);
    CHILD_EXPECT_NEAR(Cconc[1][1], 1.4, 1e-12);
  });
}

}  // namespace
