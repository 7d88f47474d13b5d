// The pieces of the fast driver's coupled system, each on a small box or the
// channel: the pressure force, the wall laws, the discharge-group terms and
// the residuals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "flow/fast_discharge_terms.h"
#include "flow/fast_pressure_gradient.h"
#include "flow/fast_residuals.h"
#include "flow/fast_wall_laws.h"
#include "flow/initialize_flow.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "flow_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A flow box of ni x nj columns of `size` m square, `layers` layers of `dz`
// m from z = 0; the arrays of the coupled system exist.
void FastBox(int ni, int nj, int layers, double size, double dz, const std::function<void()>& settings = nullptr) {
  StartCellTest([&] {
    FastSolver = 1;
    if (settings) settings();
  });
  BuildFlowBox(ni, nj, layers, size, size, dz);
}

// Every row of the coupled system its own value, so that a change shows.
void SeedRows() {
  for (int v = 0; v < 5; ++v)
    for (int c = 1; c <= NoCells; ++c) {
      CsourceSize[v][c] = 0.25 * v + 0.001 * c;
      FastVars2[v][c] = 1.0 + 0.5 * v + 0.002 * c;
    }
}

std::string At(const char* what, int c) { return std::string(what) + " cell " + std::to_string(c); }

}  // namespace

// p = 100 x pushes against x with 100 x the volume everywhere, the ends
// included; p = x^2 gives -2 x V everywhere only with the second-order ends
// of the fifth "F 69" value; a single layer has no vertical term.
TEST(FastPressureGradient, LinearQuadraticAndSingleLayer) {
  struct Case {
    const char* name;
    int layers, f69o5;
    double (*p)(double x, double z);
    bool exact;  // -dp/dx V everywhere; otherwise the ends differ
  };
  const Case cases[] = {
      {"100 x", 3, 0, [](double x, double) { return 100 * x; }, true},
      {"100 x, second-order ends", 3, 1, [](double x, double) { return 100 * x; }, true},
      {"x^2", 3, 0, [](double x, double) { return x * x; }, false},
      {"x^2, second-order ends", 3, 1, [](double x, double) { return x * x; }, true},
      {"single layer", 1, 0, [](double x, double z) { return 100 * x + 5000 * z; }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      FastBox(3, 3, k.layers, 1.0, 1.0, [&] { F69Option5 = k.f69o5; });
      for (int c = 1; c <= NoCells; ++c) Pres[c] = k.p(Cxcenter[c], Czcenter[c]);
      SeedRows();
      double before[3][64];
      for (int v = 0; v < 3; ++v)
        for (int c = 1; c <= NoCells; ++c) before[v][c] = CsourceSize[v][c];
      FastPressureGradient();
      bool endDiffers = false;
      for (int c = 1; c <= NoCells; ++c) {
        const double x = Cxcenter[c], dpdx = k.p(x + 1e-3, Czcenter[c]) - k.p(x - 1e-3, Czcenter[c]);
        const double want = -dpdx / 2e-3 * Volume[c];
        const double got = CsourceSize[0][c] - before[0][c];
        if (k.exact)
          ExpectNear(At("U", c), got, want, 1e-9 * std::fabs(want) + 1e-9);
        else
          endDiffers = endDiffers || std::fabs(got - want) > 1e-6;
        ExpectNear(At("V", c), CsourceSize[1][c], before[1][c], 0.0);
        if (k.layers == 1 || k.p(0, 1) == k.p(0, 0)) ExpectNear(At("W", c), CsourceSize[2][c], before[2][c], 0.0);
      }
      CHILD_EXPECT(k.exact || endDiffers);
    });
  }
}

// The wall faces of the box's cells (2 m x 2 m columns, layers of 0.5 m):
// sides and bed are walls, the surface is not.
TEST(FastWallLaws, WallCellsAndTheirTerms) {
  ExpectCleanChild([] {
    FastBox(3, 3, 2, 2.0, 0.5, [] { Roughness = 1e-6; });
    for (int c = 1; c <= NoCells; ++c) {
      Ckinen[c] = 0.004;
      Cepsilon[c] = 0.001;
      Cvelx[c] = 0.5;
      Cvely[c] = 0.1;
      Croughness[c] = 0.01;
    }
    SeedRows();
    FastWallLaws();
    CHILD_EXPECT(Roughness == 1e-4 && Kappa == 0.4);
    const double c75 = std::pow(0.09, 0.75), k15 = std::pow(0.004, 1.5);
    // A bed cell at the west wall: two walls, epsilon their mean.
    const int corner = FlowCell(1, 2, 1);
    const double mean = 0.5 * (c75 * k15 / (0.4 * Cidist[corner]) + c75 * k15 / (0.4 * Ckdist[corner]));
    ExpectNear("epsilon of two walls", CsourceSize[4][corner] / FastVars2[4][corner], mean, 1e-12 * mean);
    CHILD_EXPECT(FastVars2[4][corner] == 2e30);
    // The upper cell of the centre column touches no wall: left alone.
    const int free = FlowCell(2, 2, 2);
    CHILD_EXPECT(CsourceSize[0][free] == 0.001 * free && FastVars2[3][free] == 1.0 + 1.5 + 0.002 * free);
    // The bed friction acts on the horizontal velocity (the bed normal is
    // vertical), with the rough law of the cell's roughness.
    const int bed = FlowCell(2, 2, 1);
    const double d = Ckdist[bed], up = 2.5 * std::log(30 * d / 0.01);
    const double aw = 4.0 * 31.62 * std::sqrt(1000 * std::sqrt(0.09) * 0.004) / up;
    ExpectNear("bed aw", FastVars2[0][bed], aw, 1e-12 * aw);
    ExpectNear("bed U source", CsourceSize[0][bed], 0.0, 1e-15);

    // "F 70" 3 with k = 0: the laminar law, 0.001 x the face area / d.
    WallLawSides = 3;
    Ckinen[bed] = 0.0;
    FastWallLaws();
    ExpectNear("laminar aw", FastVars2[0][bed], 0.004 / d, 1e-15);
    CHILD_EXPECT(std::isfinite(CsourceSize[3][bed]) && std::isfinite(FastVars2[3][bed]));
  });
}

// The channel's groups: group 1 brings 5000 l/s through 50 faces of
// 0.2 m2 at 0.5 m/s, group 2 only marks its cells.  With time series a 0
// switches the group off, a negative value falls back to the record's
// discharge, and an area the start-up left unset is the groups' face area.
TEST(FastDischargeTerms, ChannelGroups) {
  struct Case {
    const char* name;
    bool series;
    double value;  // m3/s in every row
    double area;   // group 1's Area before the call (0: unset)
    double q;      // expected inflow, kg/s
  };
  const Case cases[] = {
      {"record", false, 0.0, -1.0, 5000.0},
      {"series 2 m3/s", true, 2.0, -1.0, 2000.0},
      {"series 0", true, 0.0, -1.0, 0.0},
      // No value: the record's 5000 kg/s as it stands (not 1000 times it).
      {"series negative", true, -1.0, -1.0, 5000.0},
      {"series, area unset", true, 3.0, 0.0, 3000.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      CHILD_EXPECT(LoadChannel("F 170 1\n"));
      InitializeFlow();
      if (k.area >= 0) DischargeGroups[1].Area = k.area;
      if (k.series) {
        NoTimeiRows = 2;
        TimeiTimes.allocate(3);
        TimeiSedRows.allocate(3, 10);
        TimeiTimes[1] = 100.0;
        for (int r = 0; r < 2; ++r) TimeiSedRows[r][1] = k.value;
        TimeiSedFlag = 1;
        stime = 50.0;
      }
      for (int v = 0; v < 5; ++v)
        for (int c = 1; c <= NoCells; ++c) FastVars2[v][c] = CsourceSize[v][c] = 0.0;
      FastDischargeTerms();
      int in = 0, out = 0, marked = 0;
      double sum[5] = {0, 0, 0, 0, 0};
      for (int c = 1; c <= NoCells; ++c) {
        marked += CdischargeGroup[c] != 0;
        if (CdischargeGroup[c] == -2) {
          ++out;
          for (int v = 0; v < 5; ++v) CHILD_EXPECT(FastVars2[v][c] == 0.0 && CsourceSize[v][c] == 0.0);
        }
        if (CdischargeGroup[c] != 1) continue;
        ++in;
        for (int v = 0; v < 5; ++v) sum[v] += FastVars2[v][c];
        const double m = k.q / 50, u = 0.001 * k.q / 10;
        ExpectNear(At("U source", c), CsourceSize[0][c], m * u, 1e-9);
        ExpectNear(At("k source", c), CsourceSize[3][c], DischargeGroups[1].InflowK * m, 1e-12);
        CHILD_EXPECT(CsourceSize[1][c] == 0.0 && CsourceSize[2][c] == 0.0);
      }
      CHILD_EXPECT(out == 50 && in == (k.q > 0 ? 50 : 0) && marked == out + in);
      for (int v = 0; v < 5; ++v) ExpectNear("inflow", sum[v], k.q, 1e-8);
    });
  }
}

// A row of two cells with known coefficients: the residuals by hand, a value
// held fixed counts nothing, the fields keep r.
TEST(FastResiduals, KnownSystem) {
  ExpectCleanChild([] {
    FastBox(2, 1, 1, 1.0, 1.0);
    CHILD_EXPECT(NoCells == 2 && Ccelle[1] == 2 && Ccellw[2] == 1);
    for (int e = 1; e <= 6; ++e) ResidualRef[e] = 2.0;
    Equation = 1;
    for (auto* a : {&Cae, &Caw, &Can, &Cas, &Cat, &Cab}) (*a)[1] = (*a)[2] = 0.0;
    Cae[1] = 2.0;
    Caw[2] = 2.0;
    for (int v = 0; v < 5; ++v) {
      FastVars[v][1] = 1.0 * (v + 1);
      FastVars[v][2] = 3.0 * (v + 1);
      FastVars2[v][1] = FastVars2[v][2] = 0.25;
      CsourceSize[v][1] = CsourceSize[v][2] = 1.0;
    }
    // epsilon of cell 2 held fixed.
    FastVars2[4][2] = 1e-31;
    FastResiduals();
    // r1 = (2 x 3s + 1 - 4 s) / 4, r2 = (2 s + 1 - 12 s) / 4 with s = v + 1.
    auto r1 = [](double s) { return (2 * 3 * s + 1 - 4 * s) / 4; };
    auto r2 = [](double s) { return (2 * s + 1 - 12 * s) / 4; };
    const int eq[5] = {1, 2, 3, 5, 6};
    for (int v = 0; v < 5; ++v) {
      const double s = v + 1;
      const double want = (std::fabs(r1(s)) + (v == 4 ? 0.0 : std::fabs(r2(s)))) / 2.0;
      ExpectNear("MaxResidual[" + std::to_string(eq[v]) + "]", MaxResidual[eq[v]], want, 1e-14);
    }
    ExpectNear("U field", Cvelx_res[2], r2(1), 1e-14);
    ExpectNear("k field", Ckinen_res[1], r1(4), 1e-14);
    // Another second-order flag visits no cell.
    SOUFlag[1] = 2;
    FastResiduals();
    CHILD_EXPECT(MaxResidual[1] == 0.0 && MaxResidual[6] == 0.0);
  });
}

// Without an inflow group and wind the k reference stays unset: the process
// ends as for inconsistent input.
TEST(FastResiduals, UnsetReferenceEndsTheProcess) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    FastBox(2, 2, 2, 1.0, 1.0);
    InitializeFlow();
    Equation = 1;
    FastResiduals();
    CHILD_EXPECT(false);
  });
  EXPECT_EQ(r.status, 252);
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error, residual not set for equation no. 5\n"))
      << ReadFile(d.file("boogie"));
}
