// TransportFormula on columns of one cell (h = 1 m, |U| = 1 m/s, k = 0.01 so
// τ = 3 N/m²) with one size of 1 mm falling at 0.1 m/s (τc = 0.628286 N/m²).
// The expected values are the formulas evaluated independently.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "sediment/transport_formula.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void StartOneCell(char letter, const std::string& size = "S 1 0.001 0.1\n", const std::string& extra = "") {
  StartSedimentColumns(size + "F 10 " + std::string(1, letter) + "\n" + extra, 2);
  SetColumnState(0.01, 1.0, 0.0);
}

struct Formula {
  char letter;
  double bconc;
  double rel;
};

TEST(TransportFormula, EachFormulaOnOneCell) {
  const Formula cases[] = {
      {'A', 5.657613690187437e-2, 1e-9}, {'E', 3.135782869182677e-5, 1e-9}, {'I', 2.497044972616544e-5, 1e-9},
      {'M', 5.706796612128206e-5, 1e-9}, {'S', 3.0800167056527935e-2, 1e-8}, {'Y', 5.947167439856259e-2, 1e-8},
  };
  for (const Formula& f : cases) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [&f] {
      StartOneCell(f.letter, "S 1 0.001 0.1\n", "F 90 2\n");
      TransportFormula();
      for (int b = 1; b <= 9; ++b) {
        CHILD_EXPECT_REL(Bconc[1][b], f.bconc, f.rel);
        CHILD_EXPECT_REL(Bformheight[b], 0.24941117298744217, 1e-9);
        CHILD_EXPECT_REL(BD90[b], 0.001, 1e-12);
        CHILD_EXPECT_REL(Broughness[b], 0.003, 1e-12);
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << f.letter << " " << r.status << r.failures;
  }
}

TEST(TransportFormula, LimitsOfTheFormulas) {
  ExpectCleanChild([] {
    StartOneCell('A', "S 1 0.003 0.3\n");
    TransportFormula();
    // Dgr = 75.9: n = 0, A = 0.17, m = 1.5, C = 0.025.
    const double d = 0.003, Fgr = 1.0 / std::sqrt(9.81 * d * 1.65) / (5.65685424949238 * std::log10(10.0 / d));
    CHILD_EXPECT_REL(Bconc[1][5], 0.025 * std::pow(Fgr / 0.17 - 1.0, 1.5) * 1e6 * 2.65 * d / (1000.0 * 2.65), 1e-9);

    // Practically no flow gives 0 for every formula and size.
    for (char letter : {'A', 'E', 'I', 'M', 'S', 'Y'}) {
      SedimentFormula = letter;
      for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 1e-12;
      Bconc[1][5] = -1.0;
      TransportFormula();
      CHILD_EXPECT(Bconc[1][5] == 0.0);
    }
    // Below the critical shear stress M moves nothing; below the critical
    // velocity neither does Y.
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 0.1;
      Ckinen[c] = 0.001;
    }
    for (char letter : {'M', 'Y'}) {
      SedimentFormula = letter;
      Bconc[1][5] = -1.0;
      TransportFormula();
      CHILD_EXPECT(Bconc[1][5] == 0.0);
    }
    // A mean stage above 25 leaves no bed forms.
    for (int c = 1; c <= NoCells; ++c) Ckinen[c] = 1.0;
    TransportFormula();
    CHILD_EXPECT(Bformheight[5] == 0.0);
  });
}

TEST(TransportFormula, EngelundHansenAboveTheDensityIsKeptAndReported) {
  const std::string log = ExpectCleanChild([] {
    StartOneCell('E');
    for (int c = 1; c <= NoCells; ++c) Ckinen[c] = 100.0;  // θg = 1853
    TransportFormula();
    const double thetaG = 30000.0 / (1000.0 * 9.81 * 1.65 * 0.001);
    CHILD_EXPECT_REL(Bconc[1][9], 0.05 * std::pow(thetaG, 1.5) * std::sqrt(0.001 / (9.81 * 1.65)), 1e-9);
  });
  // q, I and τc (θ = 0.0624927 above X = 500); Um, S and θg.
  EXPECT_TRUE(EndsWith(log,
                       "Error Engelund Bconc(1,9) = 3.135783e+01\n"
                       "  engelund,konc,eqshear = 3.135783e+01 1.000000e+00 1.011538e+00\n"
                       "  velocity,slope,partfroude = 1.000000e+00 3.058104e+00 1.853396e+03\n"))
      << log;
}

TEST(TransportFormula, EinsteinBrownWithoutFlowInTheBottomCellEndsTheProcess) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    StartSedimentColumns("S 1 0.001 0.1\nF 10 I\n");
    SetColumnState(0.01, 1.0, 0.0);
    Cvelx[BottomCell(2, 2)] = 0.0;
    TransportFormula();
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "\nEinsteins formula not valid for this situation\n"));
}

TEST(TransportFormula, OnlyTheColumnRangeIsComputed) {
  ExpectCleanChild([] {
    StartOneCell('M');
    for (int b = 1; b <= NoColumns; ++b) Bconc[1][b] = -1.0;
    ColumnStart = 4;
    ColumnEnd = 6;
    Blocks[1].Active = 0;  // the range, not the block flag, decides
    TransportFormula();
    for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT((Bconc[1][b] > 0.0) == (b >= 4 && b <= 6));
  });
}

}  // namespace
