#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow/pressure_fluxes.h"
#include "grid/metric.h"
#include "flow_box.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Two columns of two layers, 1 m and 3 m high (faces of 1 and 3 m2 on each
// end); all fluxes 0.
void BuildTwoLayerRow() {
  const double z[3] = {0.0, 1.0, 4.0};
  BuildFlowBox(2, 1, 2, [&](int i, int j, int k) { return Corner3{(i - 1) * 1.0, (j - 1) * 1.0, z[k - 1]}; });
}

// Group g on the west (east) faces of the first (last) column, top face first.
void SetGroup(int g, bool west, int inflow, int zeroGradient, double discharge) {
  DischargeGroup& d = DischargeGroups[g];
  const int i = west ? 1 : 2;
  d.Inflow = inflow;
  d.ZeroGradient = zeroGradient;
  d.Discharge = discharge;
  d.NoSurfaces = 2;
  d.Area = 0.0;
  for (int k = 2; k >= 1; --k) {
    const int c = FlowCell(i, 1, k), s = west ? Csurfw[c] : Csurfe[c];
    d.Surfaces[2 - k] = s;
    d.SurfaceLevel[2 - k] = k - 1;
    d.Area += Fareas[s];
  }
}

double SumOfSources() {
  double s = 0.0;
  for (int c = 1; c <= NoCells; ++c) s += Csource[c];
  return s;
}

struct Case {
  const char* name;
  const char* control;
  std::function<void()> setup;
  std::function<void()> check;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(k.control);
      BuildTwoLayerRow();
      k.setup();
      pressure_fluxes();
      k.check();
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

// X = sqrt(9.81 At / W) 1000 / D of rule B for the east group of the row.
double StageX(double D) {
  const double At = 1e-20 + 3.0 + 1.0;
  return std::sqrt(9.81 * At / 1.0) * 1000 / D;
}

TEST(PressureFluxes, GroupRules) {
  auto expectColumn = [](int i, double bottom, double top) {
    ExpectNear("bottom cell", Csource[FlowCell(i, 1, 1)], bottom, 1e-9);
    ExpectNear("top cell", Csource[FlowCell(i, 1, 2)], top, 1e-9);
  };
  // Rule B: the largest discharge with X at most 3, and a slightly smaller X.
  static double atThree = 0.0;
  atThree = std::sqrt(9.81 * (1e-20 + 3.0 + 1.0)) * 1000 / 3;
  while (StageX(atThree) > 3) atThree = std::nextafter(atThree, 1e300);
  const std::vector<Case> cases = {
      {"F, inflow by area", "", [] { SetGroup(1, true, 1, 0, 100); }, [=] { expectColumn(1, 25, 75); }},
      {"F, outflow by area", "", [] { SetGroup(2, false, 0, 0, 100); }, [=] { expectColumn(2, -25, -75); }},
      {"G, every face inflowing: only the area share", "",
       [] {
         SetGroup(2, false, 0, 1, 100);
         for (int c = 1; c <= NoCells; ++c) Cvelx[c] = -0.1;
       },
       [=] { expectColumn(2, -2.5, -7.5); }},
      {"G, outflow by momentum and area", "F 252 0.5\n",
       [] {
         SetGroup(2, false, 0, 1, 100);
         Cvelx[FlowCell(2, 1, 1)] = 1.0;
         Cvelx[FlowCell(2, 1, 2)] = 0.0;
       },
       // Momentum only through the bottom face: 0.5 x 100 + 0.5 x 25; the top 0.5 x 75.
       [=] { expectColumn(2, -62.5, -37.5); }},
      {"B, X = 3", "F 36 1\nF 180 1\n", [] { SetGroup(2, false, 0, 0, atThree); },
       [] {
         const double Q = atThree * std::pow(StageX(atThree), 0.25);
         ExpectNear("Q", -SumOfSources(), Q, 1e-9 * Q);
         ExpectNear("3^0.25", Q / atThree, std::pow(3.0, 0.25), 1e-12);
       }},
      {"B, X just above 3", "F 36 1\nF 180 1\n", [] { SetGroup(2, false, 0, 0, atThree * (1 - 1e-9)); },
       [] { ExpectNear("Q", -SumOfSources(), 1.316 * atThree * (1 - 1e-9), 1e-9); }},
      {"A, free outflow", "F 36 1\nF 180 3\n",
       [] {
         SetGroup(2, false, 0, 0, 100);
         Cvelx[FlowCell(2, 1, 1)] = 0.5;
         Cvelx[FlowCell(2, 1, 2)] = -0.5;
       },
       [=] { expectColumn(2, -500, 0); }},
      {"C, logarithmic inflow", "F 202 1 0.01\n", [] { SetGroup(1, true, 1, 0, 100); },
       [=] {
         // Centres 0.5 m and 2.5 m above the bed, faces of 1 and 3 m2.
         const double ub = std::log(30 * 0.5 / 0.01), ut = std::log(30 * 2.5 / 0.01);
         const double f = 100 / (ub * 1 + ut * 3);
         expectColumn(1, ub * f, 3 * ut * f);
       }},
      {"D, periodic profile", "F 174 2\n",
       [] {
         SetGroup(1, true, 1, 0, 100);
         Iter = 2;
         InflowProfileU[0] = 1.0;
         InflowProfileU[1] = 3.0;
       },
       [=] { expectColumn(1, 10, 90); }},
      {"F 181 with F 234 1: hydrostatic outflow cells", "F 181 1\nF 234 1\n",
       [] {
         SetGroup(2, false, 0, 0, 100);
         for (int c = 1; c <= NoCells; ++c) Pres[c] = 1.0;
       },
       [=] {
         expectColumn(2, 0, 0);
         // Half the bottom cell plus the whole top cell: 0.5 + 3 m of water.
         ExpectNear("Pres bottom", Pres[FlowCell(2, 1, 1)], 9810 * 3.5, 1e-9);
         ExpectNear("Pres top", Pres[FlowCell(2, 1, 2)], 9810 * 1.5, 1e-9);
         ExpectNear("Pres elsewhere", Pres[FlowCell(1, 1, 1)], 1.0, 0.0);
       }},
      {"F 234 2: source only", "F 181 1\nF 234 2\n",
       [] {
         SetGroup(2, false, 0, 0, 100);
         for (int c = 1; c <= NoCells; ++c) Pres[c] = 1.0;
       },
       [=] {
         expectColumn(2, 0, 0);
         ExpectNear("Pres", Pres[FlowCell(2, 1, 1)], 1.0, 0.0);
       }},
  };
  RunCases(cases);
}

TEST(PressureFluxes, ContinuityDefectAndTimeSeriesDischarge) {
  const std::vector<Case> cases = {
      {"balanced cell", "",
       [] {
         for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 3.0;
       },
       [] {
         // Every face carries 3 in its own direction: each cell gains its
         // west, south and bottom fluxes only where those are its faces.
         for (int c = 1; c <= NoCells; ++c)
           ExpectNear("cell " + std::to_string(c), Csource[c],
                      -(Fflux[Csurfe[c]] - Fflux[Csurfw[c]] + Fflux[Csurfn[c]] - Fflux[Csurfs[c]] +
                        Fflux[Csurft[c]] - Fflux[Csurfb[c]]),
                      0.0);
         ExpectNear("balanced", Csource[1], 0.0, 0.0);
       }},
      {"timei at 5 s", "F 33 10 1\n",
       [] {
         SetGroup(1, true, 1, 0, 100);
         TimeiSedFlag = 1;
         NoTimeiRows = 2;
         TimeiTimes[0] = 0.0;
         TimeiTimes[1] = 10.0;
         TimeiSedRows[0][1] = 1.0;
         TimeiSedRows[1][1] = 2.0;
         stime = 5.0;
       },
       [] { ExpectNear("Q", SumOfSources(), 1500, 1e-9); }},
      {"timei after its last row", "F 33 10 1\n",
       [] {
         SetGroup(1, true, 1, 0, 100);
         TimeiSedFlag = 1;
         NoTimeiRows = 2;
         TimeiTimes[1] = 10.0;
         TimeiSedRows[0][1] = 1.0;
         TimeiSedRows[1][1] = 2.0;
         stime = 20.0;
       },
       [] { ExpectNear("Q", SumOfSources(), 2000, 1e-9); }},
      // An ebb of 1 m3/s takes the water out through the inflow group; the
      // fast driver's rule reads it as no value: the record's 100 kg/s.
      {"timei rows of -1", "F 33 10 1\n",
       [] {
         SetGroup(1, true, 1, 0, 100);
         TimeiSedFlag = 1;
         NoTimeiRows = 2;
         TimeiTimes[1] = 10.0;
         TimeiSedRows[0][1] = TimeiSedRows[1][1] = -1.0;
         stime = 5.0;
       },
       [] {
         ExpectNear("Q", SumOfSources(), -1000, 1e-9);
         pressure_fluxes(FastGroupDischarge);
         ExpectNear("fast driver's Q", SumOfSources(), 100, 1e-9);
       }},
  };
  RunCases(cases);
}

// "F 181" with "F 234" 1: the bottom cell of two 0.5 m cells at an outflow
// face holds the hydrostatic pressure 9810 x 0.75 m and no source.
TEST(PressureFluxes, HydrostaticOutflowCell) {
  ExpectCleanChild([] {
    StartCellTest("F 181 1\nF 234 1\n");
    BuildFlowBox(2, 1, 2, 1.0, 1.0, 0.5);
    SetGroup(2, false, 0, 0, 100);
    pressure_fluxes();
    const int c = FlowCell(2, 1, 1);
    ExpectNear("Pres", Pres[c], 7357.5, 1e-9);
    ExpectNear("Csource", Csource[c], 0.0, 0.0);
  });
}

// Rule E walks the `inflow` table one row per column; a column beyond the
// table's last row takes nothing and ends the walk (row 300 does not exist).
TEST(PressureFluxes, InflowFileTableEnds) {
  ExpectCleanChild([] {
    StartCellTest([] { NoGridLinesJ = 302; });
    BuildFlowBox(1, 300, 1);
    DischargeGroup& d = DischargeGroups[1];
    d.Inflow = 1;
    d.Discharge = 100;
    d.NoSurfaces = 300;
    for (int j = 1; j <= 300; ++j) {
      d.Surfaces[j - 1] = Csurfw[FlowCell(1, j)];
      d.SurfaceLevel[j - 1] = 0;
    }
    NoInflowI = 299;
    InflowMaxK = 1;
    for (int m = 0; m < InflowPointsI; ++m) InflowU[m][1] = 1.0 + m;
    pressure_fluxes();
    // The first face's column is row 2, the 298th face's row 299.
    double sum = 0.0, weights = 0.0;
    for (int j = 1; j <= 298; ++j) weights += 1.0 + (j + 1);
    for (int j = 1; j <= 300; ++j) sum += Csource[FlowCell(1, j)];
    ExpectNear("total", sum, 100, 1e-9);
    ExpectNear("first face", Csource[FlowCell(1, 1)], 100 * 3.0 / weights, 1e-12);
    ExpectNear("face 299", Csource[FlowCell(1, 299)], 0.0, 0.0);
    ExpectNear("face 300", Csource[FlowCell(1, 300)], 0.0, 0.0);
  });
}

// A coarser level: a face's cell is carried CurrentLevel - 1 links down
// Cchildren; the zero-gradient share is taken with the current-level cell's
// velocity in the sum as in the shares, so the group removes exactly Q.
TEST(PressureFluxes, CoarseLevel) {
  ExpectCleanChild([] {
    StartCellTest("F 152 1\n");
    BuildTwoLayerRow();
    const int a = FlowCell(1, 1, 1), b = FlowCell(1, 1, 2), c = FlowCell(2, 1, 1), e = FlowCell(2, 1, 2);
    SetGroup(1, true, 1, 0, 100);
    Cchildren[a][0] = Cchildren[b][0] = c;
    Cchildren[c][0] = e;
    CurrentLevel = 3;
    pressure_fluxes();
    ExpectNear("two links down", Csource[e], 100, 1e-9);
    ExpectNear("others", std::fabs(Csource[a]) + std::fabs(Csource[b]) + std::fabs(Csource[c]), 0.0, 0.0);

    DischargeGroups[1].NoSurfaces = 0;
    SetGroup(2, false, 0, 1, 60);
    Cchildren[c][0] = Cchildren[e][0] = b;
    Cvelx[b] = 1.0;
    CurrentLevel = 2;
    pressure_fluxes();
    ExpectNear("zero gradient", Csource[b], -60, 1e-9);
    ExpectNear("others", std::fabs(Csource[a]) + std::fabs(Csource[c]) + std::fabs(Csource[e]), 0.0, 0.0);
  });
}

// The depth-averaged block (Ctype 1): the ordinary block's sources are
// cleared, the groups fill them, and each column's total goes to the next
// cell of the range, never beyond CellLast.
TEST(PressureFluxes, DepthAveragedBlock) {
  for (int cells : {2, 1}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest();
      SetBlock(1, 2, 3, 2, 2);
      BuildCellBox(1, 2, [](int i, int j, int k) { return Corner3{(i - 1) * 1.0, (j - 1) * 1.0, (k - 1) * 1.0}; });
      SetBlock(2, 2, 3, 4, 4);
      BuildCellBox(2, 1, [](int i, int j, int k) { return Corner3{(i - 1) * 1.0, (j - 1) * 1.0, (k - 1) * 2.0}; });
      Blocks[2].Type = 1;
      for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) Ctype[c] = 1;
      metric();
      SurfStart = 1;
      SurfEnd = NoSurfaces;
      CellFirst = Blocks[2].FirstCell;
      CellLast = CellFirst + cells - 1;
      DischargeGroup& d = DischargeGroups[1];
      d.Inflow = 1;
      d.Discharge = 100;
      d.NoSurfaces = 2;
      d.Surfaces[0] = Csurfw[2];
      d.Surfaces[1] = Csurfw[1];
      for (int c = 1; c <= NoCells; ++c) Csource[c] = 5.0;
      pressure_fluxes();
      ExpectNear("block 1, column 1", Csource[1] + Csource[2], 100, 1e-9);
      ExpectNear("block 1, column 2", Csource[3] + Csource[4], 0.0, 0.0);
      ExpectNear("first cell of the range", Csource[CellFirst], 100, 1e-9);
      ExpectNear("second cell", Csource[CellFirst + 1], cells == 2 ? 0.0 : 5.0, 0.0);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << cells << " cells\n" << r.failures;
  }
}

}  // namespace
