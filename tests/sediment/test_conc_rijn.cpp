// concRijn on a block of ten-cell columns (h = 1 m, bottom-cell half height
// 0.05 m, k = 1/300 so τ0 = 1 N/m², |U| = 0.3 m/s) with one size of 0.2 mm
// falling at 0.02 m/s.  The expected values are the formulas evaluated
// independently at full precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "model/model.h"
#include "sediment/conc_rijn.h"
#include "sediment/critical_shear.h"
#include "sediment/transport_formula.h"
#include "sediment_case.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double Base = 7.445716934347005e-4;  // 7.44345e-4 with 1/3 in place of 0.3333

void StartBase(const std::string& extra) {
  StartSedimentColumns("S 1 0.0002 0.02\n" + extra);
  SetColumnState(1.0 / 300.0, 0.3, 0.0);
}

TEST(ConcRijn, BaseCase) {
  ExpectCleanChild([] {
    CHILD_EXPECT_REL(ShieldsParameter(0, std::sqrt(0.001) * 0.0002 / 1e-6), 0.03672404186368575, 1e-9);
    StartBase("F 90 3\n");
    concRijn();
    for (int b = 1; b <= 9; ++b) {
      CHILD_EXPECT_REL(Bconc[1][b], Base, 1e-9);
      CHILD_EXPECT_REL(Bformheight[b], 0.14659660428652985, 1e-9);
      CHILD_EXPECT_REL(Broughness[b], 0.06424902769146626, 1e-9);
      CHILD_EXPECT_REL(BD90[b], 0.0002, 1e-12);
    }
    BedDataMode = 2;
    concRijn();
    CHILD_EXPECT_REL(Broughness[5], 0.0006, 1e-12);
    // "F 103" 2: from a flat bed the height grows by the share of the
    // sediment that the flow brings in a step of 10 s (Δeq cancels).
    BedformMode = 2;
    TimeStep = 10.0;
    for (int b = 1; b <= NoColumns; ++b) Bformheight[b] = 0.0;
    concRijn();
    CHILD_EXPECT_REL(Bformheight[5], Base * 0.3 * 0.1 * 10.0 / 3.65, 1e-9);
  });
}

TEST(ConcRijn, ShieldsCurves) {
  // X = 6.32 (the base case), and X beyond both ends of the limited range.
  const double X[3] = {6.324555320336759, 1e6, 1e-4};
  const double theta[3][3] = {{0.021917665526969006, 0.030000749996250017, 0.15609196879351106},
                              {0.031040996397539457, 0.07500027999664004, 0.045723359028016844},
                              {0.042969656488700436, 0.04750187998120019, 0.2004410938628767}};
  for (int curve = 1; curve <= 3; ++curve)
    for (int n = 0; n < 3; ++n) {
      const double want = theta[curve - 1][n];
      EXPECT_NEAR(ShieldsParameter(curve, X[n]), want, 1e-9 * want) << curve << " " << X[n];
    }
  EXPECT_EQ(ShieldsParameter(0, 501.0), 0.0624927);
  EXPECT_EQ(ShieldsParameter(0, 0.19), 0.6);
  EXPECT_EQ(ShieldsParameter(4, 0.19), 0.6);
}

struct Variation {
  const char* control;
  double bedformBefore;  // Bformheight at the call
  double bconc;
};

TEST(ConcRijn, VariationsOfTheBaseCase) {
  const Variation cases[] = {
      {"F 84 1\n", 0.0, 8.297941040250519e-4},
      {"F 84 2\n", 0.0, 1.5743657974597524e-3},
      {"F 84 3\n", 0.0, 1.6483611820286527e-4},
      {"F 84 4\n", 0.0, 0.1},  // c = 0.392802, held at the "F 256" cap
      {"F 84 7\n", 0.0, Base},  // an undefined form is form 0
      {"F 60 1 0\n", 0.0, 2.7377084823976895e-4},  // a = 0.01, Z = 1.58114, P = 0.0735378
      // Δold/2 = 0.05 puts the reference level at the bottom cell's centre.
      {"F 60 1 0\n", 0.1, Base},
      // A reference level above the surface carries nothing (P = 1).
      {"F 60 1 0\n", 2.5, Base * 0.05 / 1.25},
      {"F 90 5\n", 0.0, Base * 0.9748867922812289},
      {"F 131 1 1.0\n", 0.0, 0.0},
      {"F 256 0.0005\n", 0.0, 0.0005},
      // A bed form twice the depth: the ratio takes its largest value 2.
      {"F 172 1 2.0 2.3333333333333335\n", 2.5, 9.826800767658577e-3},
      {"F 172 2 2.0 2.3333333333333335\n", 2.5, 9.826800767658577e-3},
      {"F 251 7\n", 0.0, Base},  // an undefined curve is the default one
  };
  for (const Variation& v : cases) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [&v] {
      StartBase(v.control);
      for (int b = 1; b <= NoColumns; ++b) Bformheight[b] = v.bedformBefore;
      Croughness[BottomCell(3, 3)] = 0.0005;  // at most 3 d90: "F 90" 4 and 5 keep τ
      concRijn();
      if (v.bconc == 0.0) CHILD_EXPECT(Bconc[1][5] == 0.0);
      else CHILD_EXPECT_REL(Bconc[1][5], v.bconc, 1e-9);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << r.status << " " << r.failures << v.control;
  }
}

TEST(ConcRijn, BadFractionsAreReportedAndTheColumnComputed) {
  const std::string log = ExpectCleanChild([] {
    StartBase("");
    BSedDistrib[1][1][5] = 1.02;
    concRijn();
    CHILD_EXPECT(Bconc[1][5] > 0.0 && BD90[5] == 0.0002 && Bformheight[5] > 0.0);
  });
  const int c = 41;  // the bottom cell of column (3, 3): columns 1 to 4 hold ten cells each
  char expected[600];
  std::snprintf(expected, sizeof expected,
                "Error 1 in concRijn: One size fraction is above unity\n"
                "At iteration 0, bed cell 5, cell %d, size 1, 2d index (3,3), Top=1\n"
                "BSedDistrib[1,5] = 1.020000 0.100000 1.000000 1.000000\n"
                "Error 2 in concRijn. Fractions do not sum up to unity but to 1.020000\n"
                "At iteration 0, bed cell 5, cell no %d, 2d cell no (3,3)\n"
                "BSedDistrib[1,5] = 1.020000 0.100000 1.000000 1.000000\n",
                c, c);
  EXPECT_TRUE(EndsWith(log, expected)) << log;
}

TEST(ConcRijn, InactiveBlocksAndColumnsWithoutCellsKeepTheirValues) {
  ExpectCleanChild([] {
    StartBase("F 90 2\n");
    auto mark = [] {
      for (int b = 1; b <= NoColumns; ++b) BD90[b] = Bconc[1][b] = Bformheight[b] = Broughness[b] = -1.0;
    };
    auto kept = [](int b) {
      return BD90[b] == -1.0 && Bconc[1][b] == -1.0 && Bformheight[b] == -1.0 && Broughness[b] == -1.0;
    };
    mark();
    Blocks[1].Active = 0;
    concRijn();
    for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT(kept(b));
    Blocks[1].Active = 1;
    Bcell[5] = 0;
    concRijn();
    for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT(kept(b) == (b == 5));
  });
}

// Two sizes, 2 mm and 0.2 mm.  Hiding by "F 169" 2 uses the d50, by 4 the
// fraction-weighted diameter ratios.
TEST(ConcRijn, HidingAndAnEmptyBed) {
  ExpectCleanChild([] {
    StartSedimentColumns("S 1 0.002 0.2\nS 2 0.0002 0.02\n", 11, 2);
    SetColumnState(1.0 / 300.0, 0.3, 0.0, 0.1, 0.9);
    concRijn();
    const double plain1 = Bconc[1][5], plain2 = Bconc[2][5];
    // The d90 lies between the middles of the sizes (0.45 and 0.95).
    CHILD_EXPECT_REL(BD90[5], 0.9 * 0.002 + 0.1 * 0.0002, 1e-12);
    CHILD_EXPECT(plain1 == 0.0 && plain2 > 0.0);  // 2 mm does not move at τ0 = 1
    HidingMode = 2;
    HidingExponent = 1.0;
    concRijn();
    // d50 = 0.38 mm: the fine grains hide, so they need a smaller shear.
    CHILD_EXPECT(Bconc[2][5] > plain2);
    // An empty bed: the d50 is the coarsest diameter and the ratio 1.
    for (int b = 1; b <= NoColumns; ++b)
      for (int l = 0; l <= 1; ++l) BSedDistrib[l][1][b] = BSedDistrib[l][2][b] = 0.0;
    HidingMode = 0;
    concRijn();
    const double empty2 = Bconc[2][5];
    CHILD_EXPECT(!std::isnan(Bformheight[5]) && BD90[5] == 0.002);
    HidingMode = 4;
    concRijn();
    CHILD_EXPECT(Bconc[2][5] == empty2);
    HidingMode = 2;
    concRijn();
    CHILD_EXPECT(!std::isnan(Bconc[2][5]) && Bconc[2][5] > empty2);
  });
}

TEST(ConcRijn, WithoutBedColumnArraysNeitherRoutineComputes) {
  ExpectCleanChild([] {
    StartUpToAllocation("G 1 6 6 11 1\nS 1 0.0002 0.02\nF 10 M\n");
    CHILD_EXPECT(Bcell.empty() && BD90.empty());
    ColumnStart = 1;
    ColumnEnd = 9;
    concRijn();
    TransportFormula();
  });
}

}  // namespace
