#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "discret/coriolis.h"
#include "discret/sediment_buoyancy.h"
#include "discret/surface_slope.h"
#include "model/model.h"
#include "source_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// One cell of the channel: 2 m x 2 m x 0.1 m.
void ChannelCell(const std::string& control) {
  StartCellTest(control);
  NoCells = 1;
  CellFirst = CellLast = 1;
  Volume[1] = 0.4;
  Ckdist[1] = 0.05;
  Cvelx[1] = 0.5;
  Cvely[1] = 0.2;
  Csource[1] = 3.0;
  Cap[1] = 7.0;
}

TEST(CoriolisSource, ForceAndCentreTerm) {
  struct Case {
    const char* control;
    int equation;
    double source, ap;  // changes
  };
  const Case cases[] = {
      {"F 80 1e-4 2\n", 1, 0.008, 199.992},
      {"F 80 1e-4 2\n", 2, -0.02, 199.98},
      {"F 80 1e-4 2\n", 3, 0.0, 0.0},
      {"F 51 1e-4\n", 1, 0.008, 0.0},
      {"F 80 0 0\n", 1, 0.0, 0.0},
      {"F 80 0 0\n", 2, 0.0, 0.0},
      // With f = 0 the centre term still holds 1000 |u| R in both equations.
      {"F 80 0 2\n", 1, 0.0, 200.0},
      {"F 80 0 2\n", 2, 0.0, 200.0},
      {"\n", 1, 0.0, 0.0},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      ChannelCell(k.control);
      Equation = k.equation;
      CoriolisSource();
      ExpectWithin("Csource", Csource[1] - 3.0, k.source, 1e-12 * (1 + std::fabs(k.source)));
      ExpectWithin("Cap", Cap[1] - 7.0, k.ap, 1e-12 * (1 + k.ap));
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.control << "equation " << k.equation << "\n" << r.failures;
  }
}

TEST(SedimentBuoyancySource, WeightOfTheSuspendedSediment) {
  struct Case {
    const char* control;
    double source;
  };
  const Case cases[] = {
      {"F 18 1\n", -10.3986},
      {"F 18 2\nF 11 2.0\n", -15.696},
      // Accepted by the reader, but too small to switch the term on.
      {"F 18 0.001\n", 0.0},
      {"F 18 1e-4\n", 0.0},
      {"\n", 0.0},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      ChannelCell(k.control);
      Cconc[0][1] = 0.001;
      Equation = 3;
      SedimentBuoyancySource();
      ExpectWithin("Csource", Csource[1] - 3.0, k.source, 1e-12 * std::fabs(k.source));
      CHILD_EXPECT(Cap[1] == 7.0);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.control << r.failures;
  }
}

// A 3 x 3 block of columns of 2 m x 1 m, 3 layers; the surface of the middle
// column falls `fx` m per metre towards +x and `fy` towards +y.
void BuildTiltedColumn(double fx, double fy) {
  BuildSourceBox(3, 3, 3, [=](int i, int j, int k) {
    const double x = (i - 1) * 2.0, y = (j - 1) * 1.0;
    const double top = 1.0 - fx * (x - 3.0) - fy * (y - 1.5);
    return Corner3{x, y, top * (k - 1) / 3};
  });
}

TEST(SurfaceSlopeSource, DownSlopeWeightInEveryCellOfTheColumn) {
  struct Case {
    const char* name;
    const char* control;
    double fx, fy;
    double u, v;  // per unit volume
  };
  const Case cases[] = {
      {"falling towards +x", "F 135 1\n", 0.001, 0.0, 9.81, 0.0},
      {"falling towards -x", "F 135 1\n", -0.001, 0.0, -9.81, 0.0},
      {"falling towards +x and -y", "F 135 1\n", 0.001, -0.001, 9.81, -9.81},
      {"falling towards +y", "F 135 2\n", 0.0, 0.002, 0.0, 19.62},
      {"level", "F 135 1\n", 0.0, 0.0, 0.0, 0.0},
      {"switched off", "\n", 0.001, 0.001, 0.0, 0.0},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(k.control);
      BuildTiltedColumn(k.fx, k.fy);
      // Only the middle column's top cell is in the range; the force still
      // reaches the cells below it.
      const int top = BoxCell(3, 3, 3);
      CellFirst = CellLast = top;
      const double perVolume[3] = {0.0, k.u, k.v};
      for (int eq = 1; eq <= 3; ++eq) {
        SeedSource();
        const std::vector<double> before = CellsOf(Csource);
        SurfaceSlopeSource(eq);
        for (int c = 1; c <= NoCells; ++c) {
          const bool column = c >= BoxCell(3, 3, 1) && c <= top;
          const double want = column && eq < 3 ? perVolume[eq] * Volume[c] : 0.0;
          const double got = Csource[c] - before[(size_t)c - 1];
          if (!std::isfinite(got)) ChildFail(__FILE__, __LINE__, "not finite in cell " + std::to_string(c));
          ExpectWithin("equation " + std::to_string(eq) + " cell " + std::to_string(c), got, want,
                       1e-12 * 9810 * Volume[c]);
        }
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

// A top face standing almost on its edge has no slope to speak of.
TEST(SurfaceSlopeSource, SteepTopFaceAddsNothing) {
  ExpectCleanChild([] {
    StartCellTest("F 135 1\n");
    BuildTiltedColumn(0.0, 0.0);
    const int top = BoxCell(3, 3, 3), s = Csurft[top];
    CellFirst = 1;
    CellLast = NoCells;
    for (double nz : {1e-6, 0.0, -0.5}) {
      Fvec_x[s] = std::sqrt(1 - nz * nz);
      Fvec_y[s] = 0.0;
      Fvec_z[s] = nz;
      SeedSource();
      const std::vector<double> before = CellsOf(Csource);
      SurfaceSlopeSource(1);
      CHILD_EXPECT(CellsOf(Csource) == before);
    }
  });
}

}  // namespace
