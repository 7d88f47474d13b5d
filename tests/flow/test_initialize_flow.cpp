// The start values of a flow computation on the bundled channel: residual
// references and inflow turbulence from the groups, the working relaxation,
// the fields of the first call, the roughness (also from the map of "F 90"
// 1), and the vertical profiles.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/initialize_flow.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

// Group 1 brings 5000 l/s through 10 m2: U = 0.5 m/s.
TEST(InitializeFlow, ReferencesAndInflowTurbulenceOfTheGroups) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    InitializeFlow();
    const double U = 0.001 * 5000 / (10 + 1e-5), k = 0.0025 * U * U;
    const double eps = 0.8 * k * std::sqrt(k / (10 + 1e-10));
    CHILD_EXPECT_NEAR(DischargeGroups[1].Area, 10.0, 1e-9);
    CHILD_EXPECT_NEAR(ResidualRef[1], 0.1 + 5000 * U, 1e-9);
    CHILD_EXPECT(ResidualRef[2] == ResidualRef[1] && ResidualRef[3] == ResidualRef[1]);
    CHILD_EXPECT_NEAR(ResidualRef[4], 5010.0, 1e-12);
    CHILD_EXPECT_NEAR(ResidualRef[5], 5010 * k, 1e-12);
    CHILD_EXPECT_NEAR(ResidualRef[6], 5010 * eps, 1e-15);
    CHILD_EXPECT_NEAR(DischargeGroups[1].InflowK, k, 1e-15);
    CHILD_EXPECT(DischargeGroups[2].InflowK == 0.0);
    // The last inflow group gives the start values of every cell.
    CHILD_EXPECT(Ckinen[1] == DischargeGroups[1].InflowK && Cepsilon[2500] == DischargeGroups[1].InflowEpsilon);
    CHILD_EXPECT_NEAR(Cepsilon[2500], eps, 1e-17);
    CHILD_EXPECT(Cvelx[7] == 0.0);
    CHILD_EXPECT(Blocks[0].FirstCell == 1 && Blocks[0].LastCell == 2500);
    // "F 16" -2 and "W 1" 50: ks = (26 / 50)^6 for every cell, kept.
    CHILD_EXPECT_NEAR(Roughness, std::pow(26.0 / 50.0, 6), 1e-15);
    CHILD_EXPECT(Croughness[1] == Roughness && Croughness[2500] == Roughness);
    CHILD_EXPECT(EndsWith(ReadFile("boogie"),
                          "Relaxation: 0.500000 0.200000 0.500000 0.500000\nG 6 reference indexes: 0 0 0 0\n"));
  });
}

// "F 90" 1 takes the bed cells' roughness from the map of `bedrough`; a
// column the map does not name, and every column when there is no file,
// keeps "F 16"'s (26 / 50)^6, never 0.
TEST(InitializeFlow, RoughnessMapKeepsTheBaseRoughnessWhereItNamesNone) {
  for (const bool file : {false, true}) {
    SCOPED_TRACE(file);
    TempDir d;
    if (file) WriteFile(d.file("bedrough"), "B 10 3 0.05\n");
    ExpectCleanChild(d.path, [file] {
      CHILD_EXPECT(LoadChannel("F 90 1\n"));
      InterpolateVariables();
      InitializeFlow();
      const double base = std::pow(26.0 / 50.0, 6);
      const int named = (int)GridZ[10][3][0];
      CHILD_EXPECT(named >= 1 && Ccellb[named] == 0);
      int wrong = 0;
      for (int c = 1; c <= NoCells; ++c) wrong += Croughness[c] != (file && c == named ? 0.05 : base);
      for (int b = 1; b <= NoColumns; ++b) wrong += Broughness[b] != (file && b == Ccolumn[named] ? 0.05 : base);
      CHILD_EXPECT(NoColumns == 250 && wrong == 0);
    });
  }
}

// Without a group and without wind: the bare references, k and epsilon 0,
// and the references of k and epsilon left as they were.
TEST(InitializeFlow, NoGroupNoWind) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    for (int g = 1; g <= 2; ++g) DischargeGroups[g].Discharge = 0.0;
    ResidualRef[5] = 7.0;
    InitializeFlow();
    CHILD_EXPECT(ResidualRef[1] == 0.1 && ResidualRef[4] == 10.0 && ResidualRef[5] == 7.0);
    CHILD_EXPECT(Ckinen[5] == 0.0 && Cepsilon[5] == 0.0);
  });
}

// "K 3" values at and beyond the limits; a zero relaxation is clipped too.
TEST(InitializeFlow, WorkingRelaxation) {
  ExpectCleanChild([] {
    const struct {
      double u, p, k, eps;
      double U, P, K, E;
    } cases[] = {{2.0, 0.001, 0.01, 2.0, 0.001, 0.001, 0.01, 0.01},
                 {0.0, 0.0, 0.0, 0.0, 0.001, 0.001, 0.01, 0.01},
                 {1.999, 0.0011, 0.011, 1.5, 1.999, 0.0011, 0.011, 1.5},
                 {0.5, 0.2, 0.5, 0.5, 0.5, 0.2, 0.5, 0.5}};
    for (const auto& c : cases) {
      Relax[1] = c.u;
      Relax[4] = c.p;
      Relax[5] = c.k;
      Relax[6] = c.eps;
      SetWorkingRelaxation();
      CHILD_EXPECT(RelaxU == c.U && RelaxP == c.P && RelaxK == c.K && RelaxEps == c.E);
      CHILD_EXPECT(RelaxUInverse == 1.0 / c.U);
    }
  });
}

// The last "G 18" row sets the fields; a P of 0 leaves the pressure.  A
// second call keeps the fields but sets the roughness again.
TEST(InitializeFlow, RowsOfG18AndASecondCall) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("G 18 1 1 1 5 1 1\nG 18 2 2 2 6 2 2\nG 18 0.3 0.1 0.0 0.0 0.002 0.0003\n"));
    for (int c = 0; c <= NoCells; ++c) Pres[c] = 42.0;
    InitializeFlow();
    CHILD_EXPECT(Cvelx[9] == 0.3 && Cvely[9] == 0.1 && Ckinen[9] == 0.002 && Cepsilon[9] == 0.0003);
    CHILD_EXPECT(Pres[9] == 42.0);
    ArraysReady = 1;
    Cvelx[9] = 0.7;
    Croughness[9] = 5.0;
    InitializeFlow();
    CHILD_EXPECT(Cvelx[9] == 0.7 && Croughness[9] == Roughness);
    CHILD_EXPECT(ReadFile("boogie").find("Relaxation:") == ReadFile("boogie").rfind("Relaxation:"));
  });
}

// Profiles from the top down: linear inside, the nearest point outside and
// for a single point.
TEST(InitializeFlow, ProfileValues) {
  const LevelValue p[3] = {{1.0, 20.0}, {0.5, 10.0}, {0.0, 4.0}};
  const struct {
    int n;
    double z, value;
  } cases[] = {{3, 0.75, 15.0}, {3, 0.25, 7.0}, {3, 0.5, 10.0}, {3, 1.0, 20.0},
               {3, 1.5, 20.0},  {3, -1.0, 4.0}, {1, 0.2, 20.0}, {2, 0.0, 10.0}};
  for (const auto& c : cases) EXPECT_NEAR(ProfileValue(p, c.n, c.z), c.value, 1e-12) << c.n << " " << c.z;
}
