// EddyViscosity on the channel: the models, the settings around them, the
// density damping, the vertical diffusivity forms and what a range reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "discret/eddy_viscosity.h"
#include "discret/momentum_diffusivities.h"
#include "discret/turbulence_case.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kPrevious = 0.0123;  // what both arrays hold before a call

void Preset() {
  for (int c = 0; c <= NoCells; ++c) Cgamma[c] = Cgammaz[c] = kPrevious;
}

}  // namespace

// k = 1e-3, epsilon = 1e-4, u = 0.5 m/s everywhere.
TEST(EddyViscosity, ModelsAndSettingsOnTheChannel) {
  struct Case {
    const char* name;
    std::function<void()> set;
    double gamma, gammaz;  // NAN: keeps kPrevious
  };
  const double keep = NAN;
  const Case cases[] = {
      {"model 0", [] {}, 0.901, 0.901},
      {"model 0, epsilon", [] { Equation = 6; }, 0.6930492, 0.6930492},
      {"model 1", [] { TurbulenceModel = 1; }, 0.846, 0.846},
      {"model 1, epsilon", [] { TurbulenceModel = 1, Equation = 6; }, 0.846, 0.846},
      {"model 2, epsilon", [] { TurbulenceModel = 2, Equation = 6; }, 0.6930492, 0.6930492},
      {"model 3, epsilon", [] { TurbulenceModel = 3, Equation = 6; }, 0.901, 0.901},
      {"model 4", [] { TurbulenceModel = 4; }, 0.001, 0.001},
      {"model 6", [] { TurbulenceModel = 6; }, 0.001, 0.001},
      {"model 5 without wind", [] { TurbulenceModel = 5; }, 0.001, 0.001},
      {"model 7 without wind", [] { TurbulenceModel = 7; }, 0.001, 0.001},
      {"model 7 without wind, F 235 24", [] { TurbulenceModel = 7, CornerMode = 24; }, 0.5 * (kPrevious + 0.901),
       0.5 * (kPrevious + 0.901)},
      {"model 5 with wind", [] { TurbulenceModel = 5, WindSpeed = 10.0, WindDirection = 1.0; }, 0.1413399, 0.1413399},
      {"model 7 with wind", [] { TurbulenceModel = 7, WindSpeed = 10.0, WindDirection = 1.0; }, 1.4102919, 1.4102919},
      {"model 14, epsilon", [] { TurbulenceModel = 14, Equation = 6; }, 0.901, keep},
      {"model 15", [] { TurbulenceModel = 15; }, 10.0, keep},
      {"model 16, F 88 0.5", [] { TurbulenceModel = 16, MaxGamma = 0.5; }, 10.0, keep},
      {"model 20", [] { TurbulenceModel = 20; }, 0.901, keep},
      {"F 88 0.5", [] { MaxGamma = 0.5; }, 0.5, 0.5},
      {"F 34 0.002", [] { ArtEddyVisc = 0.002; }, 0.903, 0.903},
      {"F 14 0.0011", [] { AddEddyVisc = 0.0011; }, 0.9021, 0.9021},
      {"F 14 0.001", [] { AddEddyVisc = 0.001; }, 0.901, 0.901},
      {"F 149 0.98 0.98", [] { VertViscFactor = ViscFactor = 0.98; }, 0.901 * 0.98, 0.901 * 0.98},
      {"F 149 0.98 1", [] { VertViscFactor = 0.98; }, 0.901, 0.901 * 0.98},
      {"F 149 0.995 1.005", [] { VertViscFactor = 0.995, ViscFactor = 1.005; }, 0.901, 0.901},
  };
  ExpectCleanChild([&] {
    turb::LoadChannel();
    for (const Case& k : cases) {
      turb::ResetTurbulenceSettings();
      k.set();
      turb::SetUniformFlow(1e-3, 1e-4, 0.5);
      Preset();
      EddyViscosity(1, NoCells);
      // The wind values are given to 1e-7.
      const double tol = WindSpeed > 0 ? 1e-7 / k.gamma : 1e-12;
      const std::string name = k.name;
      turb::ChildExpectAll((name + ": Cgamma").c_str(), Cgamma, 1, NoCells, k.gamma, tol);
      turb::ChildExpectAll((name + ": Cgammaz").c_str(), Cgammaz, 1, NoCells, std::isnan(k.gammaz) ? kPrevious : k.gammaz,
                     tol);
    }
    // "F 121" keeps both arrays under every model.
    for (int m = 0; m <= 20; ++m) {
      turb::ResetTurbulenceSettings();
      TurbulenceModel = m;
      FreezeEddyVisc = 1;
      BedViscMode = 4;
      BedViscCoef = 0.1;
      Preset();
      EddyViscosity(1, NoCells);
      turb::ChildExpectAll("F 121: Cgamma", Cgamma, 0, NoCells, kPrevious);
      turb::ChildExpectAll("F 121: Cgammaz", Cgammaz, 0, NoCells, kPrevious);
    }
  });
}

TEST(EddyViscosity, AveragingOfF235Is24) {
  ExpectCleanChild([] {
    turb::LoadChannel("F 235 24\n");
    CHILD_EXPECT(CornerMode == 24);
    turb::SetUniformFlow(1e-3, 1e-4, 0.5);
    for (int c = 1; c <= NoCells; ++c) Cgamma[c] = 0.001;
    EddyViscosity(1, NoCells);
    turb::ChildExpectAll("first call", Cgamma, 1, NoCells, 0.451);
    EddyViscosity(1, NoCells);
    turb::ChildExpectAll("second call", Cgamma, 1, NoCells, 0.676);
    // Model 1 is never averaged.
    TurbulenceModel = 1;
    EddyViscosity(1, NoCells);
    turb::ChildExpectAll("model 1", Cgamma, 1, NoCells, 0.846);
  });
}

// Top cells at 20 degrees over 10 degrees, u = z (1 m/s per m).
TEST(EddyViscosity, DensityDampingOfAWarmSurfaceLayer) {
  auto rho = [](double T) { return 0.9999726 * (1.0 - 9.297173e-6 * std::pow(std::fabs(T - 4.029325), 1.894816)); };
  const double dr = rho(20.0) - rho(10.0);
  // Top cell: upper minus lower over one cell distance; the cell below it:
  // half the difference of its neighbours over the full distance.
  const double riTop = -9.81 * dr * 0.1 / std::pow(0.1 + 1e-8, 2);
  const double riBelow = -9.81 * dr * 0.2 / std::pow(0.5 * 0.2 + 1e-8, 2);
  struct Case {
    const char* name;
    int equation;
    double f40, exponent2, coef, ex;
  };
  const Case cases[] = {
      {"momentum", 1, 1.0, 0.0, 10.0, -0.5},
      {"k", 5, 1.0, 0.0, 3.33, -1.5},
      {"F 40 2, F 76 third value 0.5", 1, 2.0, 0.5, 10.0, -0.5},
  };
  ExpectCleanChild([&] {
    turb::LoadChannel("F 50 1\nF 71 1\nF 40 1\nF 67 1\n");
    CHILD_EXPECT(!Cwq.empty() && TurbDensFlag == 1 && DensityFlag == 1.0);
    turb::SetUniformFlow(1e-3, 1e-4, 0.0);
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = Czcenter[c];
      Cwq[0][c] = Ccellt[c] == 0 ? 20.0 : 10.0;
    }
    for (const Case& k : cases) {
      Equation = k.equation;
      DensityFlag = k.f40;
      DensDampExponent = k.exponent2;
      EddyViscosity(1, NoCells);
      auto factor = [&](double ri) { return std::pow(std::pow(1.0 + k.coef * k.f40 * ri, k.ex), 1.0 - k.exponent2); };
      const int top = 10, below = 9;
      CHILD_EXPECT_NEAR(Cgamma[top], 0.901 * factor(riTop), 1e-12);
      CHILD_EXPECT_NEAR(Cgamma[below], 0.901 * factor(riBelow), 1e-12);
      CHILD_EXPECT(Cgamma[below] < 0.901 && Cgamma[below] > 0.001);
      CHILD_EXPECT(Cgammaz[top] == Cgamma[top]);
      // Neutral layering below: factor 1.
      turb::ChildExpectAll(k.name, Cgamma, 1, 8, 0.901);
    }
    // Unstable layering (cold water above) counts as neutral.
    for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = Ccellt[c] == 0 ? 4.0 : 10.0;
    Equation = 1;
    DensityFlag = 1.0;
    DensDampExponent = 0.0;
    EddyViscosity(1, NoCells);
    turb::ChildExpectAll("unstable", Cgamma, 1, NoCells, 0.901);
  });
}

// Without a constituent the water counts as uniform; the floor still acts.
TEST(EddyViscosity, DensityDampingWithoutConstituent) {
  ExpectCleanChild([] {
    turb::LoadChannel("F 71 1\nF 40 1\n");
    CHILD_EXPECT(Cwq.empty() && TurbDensFlag == 1);
    turb::SetUniformFlow(1e-3, 1e-4, 0.5);
    EddyViscosity(1, NoCells);
    turb::ChildExpectAll("undamped", Cgamma, 1, NoCells, 0.901);
    // Model 15's time scale 1e-6 s is raised to the floor MinGamma + ArtEddyVisc.
    TurbulenceModel = 15;
    ArtEddyVisc = 0.002;
    turb::SetUniformFlow(1e-6, 1.0, 0.5);
    EddyViscosity(1, NoCells);
    turb::ChildExpectAll("floor", Cgamma, 1, NoCells, 0.003);
  });
}

// Forms 8 and 9 damp Cgammaz near the bed of a slow column.
TEST(EddyViscosity, NearBedForms) {
  ExpectCleanChild([] {
    turb::LoadChannel();
    for (int m : {8, 9}) {
      TurbulenceModel = m;
      // A fast column (Re above 3000): Cgammaz = Cgamma.
      turb::SetUniformFlow(1e-3, 1e-4, 0.5);
      EddyViscosity(1, NoCells);
      turb::ChildExpectAll("fast", Cgammaz, 1, NoCells, 0.901);
      // A slow column with a tiny friction velocity at its bed.
      turb::SetUniformFlow(1e-3, 1e-4, 1e-4);
      for (int c = 1; c <= NoCells; ++c)
        if (Ccellb[c] == 0) Ckinen[c] = 1e-12;
      EddyViscosity(1, NoCells);
      const double ustar = std::sqrt(0.3 * 1e-12);
      for (int c : {1, 5, 10}) {
        const double z = 0.1 * (c - 1) + 0.05, yplus = 1e6 * ustar * z;
        double f;
        if (m == 8) {
          f = 1.0 - std::exp(-0.0002 * yplus - 0.00065 * yplus * yplus);
        } else {
          const double k = Ckinen[c], R = std::max(1e6 * k * k / (1e-4 + 1e-20), 1.0);
          f = std::pow(1.0 - std::exp(-0.03846 * yplus), 2) * (1.0 + 4.1 * std::pow(R, -0.75));
        }
        CHILD_EXPECT_NEAR(Cgammaz[c], f * Cgamma[c] + 0.001, 1e-12);
      }
      CHILD_EXPECT(std::fabs(Cgammaz[1] - 0.001) < 1e-6);
    }
    // Form 9 with k = 0 in some cells (a start value) stays finite.
    turb::SetUniformFlow(0.0, 1e-4, 1e-4);
    for (int c = 1; c <= NoCells; c += 3) Ckinen[c] = 1e-3;
    EddyViscosity(1, NoCells);
    bool finite = true;
    for (int c = 1; c <= NoCells; ++c) finite = finite && std::isfinite(Cgammaz[c]) && std::isfinite(Cgamma[c]);
    CHILD_EXPECT(finite);
  });
}

// Forms 10 to 13 by the half depth D of the columns (Ckdist scaled by s):
// the rule 0 keeps Cgamma, 1 gives X + 0.001, 2 sqrt(Cgamma X) + 0.001.
TEST(EddyViscosity, ShallowColumnForms) {
  struct Case {
    int model;
    double s;
    int rule, sideRule;  // interior columns, columns at a side wall
  };
  const Case cases[] = {
      {10, 1.0, 0, 0}, {10, 0.3, 2, 2}, {10, 0.15, 2, 2},  // r = D / 2: 0.25, 0.075, 0.0375
      {11, 1.0, 0, 0}, {11, 0.3, 2, 2}, {11, 0.15, 1, 1},
      {12, 1.0, 0, 0}, {12, 0.6, 2, 2}, {12, 0.3, 1, 1},  // r1 = r2 = D / 2 with Barea 4
      {13, 1.0, 0, 0}, {13, 0.6, 0, 2}, {13, 0.3, 0, 1},
  };
  ExpectCleanChild([&] {
    // "F 24" 12 allocates the column arrays; letter U's set-up and the
    // interpolation fill them.
    turb::LoadChannel("F 24 12\n");
    CHILD_EXPECT(!Ccolumn.empty() && !Barea.empty());
    CHILD_EXPECT(Barea[Ccolumn[1]] == 4.0 && Barea[Ccolumn[2491]] == 4.0);
    double kd[2501];
    for (int c = 1; c <= NoCells; ++c) kd[c] = Ckdist[c];
    const double ustar = std::sqrt(0.3 * 1e-3);
    for (const Case& k : cases) {
      TurbulenceModel = k.model;
      for (int c = 1; c <= NoCells; ++c) Ckdist[c] = kd[c] * k.s;
      turb::SetUniformFlow(1e-3, 1e-4, 0.5);
      EddyViscosity(1, NoCells);
      const double X = 0.11 * 1000.0 * ustar * 2.0 * (0.5 * k.s);
      const double by[3] = {0.901, X + 0.001, std::sqrt(0.901 * X) + 0.001};
      // Column (3, 4) lies inside; column (3, 2) at the south wall.
      const int inside = (int)GridZ[3][4][0] - 1, side = (int)GridZ[3][2][0] - 1;
      SCOPED_TRACE(k.model);
      for (int c = 1; c <= 10; ++c) {
        CHILD_EXPECT_NEAR(Cgammaz[inside + c], by[k.rule], 1e-12);
        CHILD_EXPECT_NEAR(Cgammaz[side + c], by[k.sideRule], 1e-12);
      }
      turb::ChildExpectAll("Cgamma", Cgamma, 1, NoCells, 0.901);
    }
    // An unnumbered column has no area: Cgammaz = Cgamma, finite.
    TurbulenceModel = 12;
    for (int c = 1; c <= NoCells; ++c) Ckdist[c] = kd[c] * 0.3;
    Ccolumn[71] = 0;
    Barea[0] = 0.0;
    EddyViscosity(1, NoCells);
    turb::ChildExpectAll("unnumbered", Cgammaz, 71, 80, 0.901);
  });
}

// What a call on part of the list reaches outside its range.
TEST(EddyViscosity, RangeReach) {
  // Cells 95..2406: the range starts in the column of cells 91..100 and ends
  // in the column of 2401..2410.
  const int F = 95, L = 2406;
  ExpectCleanChild([&] {
    turb::LoadChannel();
    turb::SetUniformFlow(1e-3, 1e-4, 0.5);
    const double formB = 1.4102919;

    // Wind form B: the column of the first cell takes the value down to its
    // bed; the last column's top lies outside, so its cells keep theirs.
    TurbulenceModel = 7;
    WindSpeed = 10.0;
    Preset();
    EddyViscosity(F, L);
    turb::ChildExpectAll("form B below the range", Cgamma, 91, 94, formB, 1e-7 / formB);
    turb::ChildExpectAll("form B below the range, Cgammaz", Cgammaz, 91, 94, kPrevious);
    turb::ChildExpectAll("form B in the range", Cgamma, F, 2400, formB, 1e-7 / formB);
    turb::ChildExpectAll("form B without its top", Cgamma, 2401, L, kPrevious);
    turb::ChildExpectAll("above the range", Cgamma, L + 1, NoCells, kPrevious);

    // Wind form A on a range without a top cell: 0.
    TurbulenceModel = 5;
    Preset();
    EddyViscosity(1, 9);
    turb::ChildExpectAll("form A without a top cell", Cgamma, 1, 9, 0.0);
    turb::ChildExpectAll("form A, outside", Cgamma, 10, NoCells, kPrevious);
    WindSpeed = 0.0;

    // A shallow-column form writes the cells above the range of a column
    // whose bed is in it; a column whose bed lies below keeps its Cgammaz.
    TurbulenceModel = 10;
    for (int c = 1; c <= NoCells; ++c) Ckdist[c] *= 0.3;
    Preset();
    EddyViscosity(F, L);
    const double X = 0.11 * 1000.0 * std::sqrt(0.3e-3) * 2.0 * 0.15;
    turb::ChildExpectAll("form 10 above the range", Cgammaz, L + 1, 2410, std::sqrt(kPrevious * X) + 0.001);
    turb::ChildExpectAll("form 10 in the range", Cgammaz, 101, L, std::sqrt(0.901 * X) + 0.001);
    turb::ChildExpectAll("form 10, bed below the range", Cgammaz, F, 100, kPrevious);
    turb::ChildExpectAll("form 10, past the column", Cgammaz, 2411, NoCells, kPrevious);
    for (int c = 1; c <= NoCells; ++c) Ckdist[c] /= 0.3;

    // The block constant covers the whole block; the bed term every bottom
    // cell of CellFirst..CellLast, once.
    TurbulenceModel = 0;
    CellActivityMode = 1;
    CellActivityValue = 0.5;
    Blocks[1].WetDryBlock = 1;
    BedViscMode = 2;
    BedViscCoef = 0.1;
    Preset();
    EddyViscosity(11, 20);
    const double bed = 0.1 * 0.5 / (2.0 + 1e-15);
    for (int c = 1; c <= NoCells; ++c) {
      const double want = 0.5 + (Ccellb[c] == 0 ? bed : 0.0);
      if (std::fabs(Cgamma[c] - want) > 1e-12) {
        ChildFail(__FILE__, __LINE__, "block and bed term at cell " + std::to_string(c));
        break;
      }
    }
    turb::ChildExpectAll("block, Cgammaz in the range", Cgammaz, 11, 20, 0.5);
    turb::ChildExpectAll("block, Cgammaz outside", Cgammaz, 21, NoCells, kPrevious);
    // An empty range changes no cell of it; the block and the bed term act.
    Preset();
    EddyViscosity(30, 29);
    CHILD_EXPECT(Cgamma[30] == 0.5 && Cgamma[31] == 0.5 + bed && Cgammaz[31] == kPrevious);
    // Mode 4 adds the bed term to Cgammaz as well; a collapsed bed face stays finite.
    CellActivityMode = 0;
    Blocks[1].WetDryBlock = 0;
    BedViscMode = 4;
    Fareas[Csurfb[2491]] = 0.0;
    EddyViscosity(1, NoCells);
    CHILD_EXPECT_NEAR(Cgamma[1], 0.901 + bed, 1e-12);
    CHILD_EXPECT_NEAR(Cgammaz[1], 0.901 + bed, 1e-12);
    CHILD_EXPECT_NEAR(Cgammaz[2], 0.901, 1e-12);
    CHILD_EXPECT(std::isfinite(Cgamma[2491]) && Cgamma[2491] > 1e12);
  });
}

// What the output files write under the name of the eddy viscosity: after
// the epsilon equation's call, the momentum equations' values (a call with
// `Equation` 1 over the whole list from the same arrays), in arrays of the
// writers' own, for every model (the models that do not scale epsilon's
// still damp by density with other constants); a frozen eddy viscosity as it
// is; the shared arrays and the call's settings stay as they were.
TEST(EddyViscosity, WrittenFieldIsTheMomentumEquations) {
  struct Case {
    const char* name;
    std::function<void()> set;
    bool momentum;  // false: the writers take the shared arrays as they are ("F 121")
  };
  const Case cases[] = {
      {"model 0", [] {}, true},
      {"model 2", [] { TurbulenceModel = 2; }, true},
      {"model 8", [] { TurbulenceModel = 8; }, true},
      {"model 9", [] { TurbulenceModel = 9; }, true},
      {"model 12", [] { TurbulenceModel = 12; }, true},
      {"model 13", [] { TurbulenceModel = 13; }, true},
      // The momentum constants of the damping, not the epsilon equation's.
      {"model 0, F 71 1, F 40 1", [] { TurbDensFlag = 1, DensityFlag = 1.0; }, true},
      // The average with the previous value, the epsilon equation's.
      {"model 0, F 235 24", [] { CornerMode = 24; }, true},
      {"model 11, F 14, F 149",
       [] { TurbulenceModel = 11, AddEddyVisc = 0.01, VertViscFactor = 0.5, ViscFactor = 2.0; }, true},
      {"model 0, block constant, F 144 4",
       [] {
         CellActivityMode = 1, CellActivityValue = 0.5, Blocks[1].WetDryBlock = 1, BedViscMode = 4, BedViscCoef = 0.1;
       },
       true},
      {"model 3", [] { TurbulenceModel = 3; }, true},
      {"model 1, F 71 1", [] { TurbulenceModel = 1, TurbDensFlag = 1, DensityFlag = 1.0; }, true},
      {"model 14", [] { TurbulenceModel = 14; }, true},
      {"model 0, F 121 1", [] { FreezeEddyVisc = 1; }, false},
  };
  ExpectCleanChild([&] {
    // Column areas for forms 12 and 13, a temperature for the damping.
    turb::LoadChannel("F 24 12\nF 50 1\nF 67 1\n");
    CHILD_EXPECT(!CgammaWritten.empty() && !Barea.empty() && !Cwq.empty());
    std::vector<double> eps(NoCells + 1), epsz(NoCells + 1), mom(NoCells + 1), momz(NoCells + 1);
    auto keep = [](std::vector<double>& to, const Array1<double>& a) {
      std::copy(a.data(), a.data() + to.size(), to.begin());
    };
    auto flow = [] {
      // Slow enough for the near-bed forms, layered for the damping.
      for (int c = 1; c <= NoCells; ++c) {
        Ckinen[c] = 1e-3 * (1.0 + 0.5 * std::sin(0.37 * c));
        Cepsilon[c] = 1e-4 * (1.0 + 0.3 * std::cos(0.11 * c));
        Cvelx[c] = 0.001 * Czcenter[c];
        Cvely[c] = 1e-4 * (c % 7);
        Cwq[0][c] = 10.0 + 10.0 * Czcenter[c];
      }
      for (int c = 1; c <= NoCells; ++c) Cgamma[c] = Cgammaz[c] = 0.02 + 1e-5 * c;
    };
    for (const Case& k : cases) {
      auto expect = [&k](bool ok, int line) {
        if (!ok) ChildFail(__FILE__, line, k.name);
      };
      turb::ResetTurbulenceSettings();
      k.set();
      CellFirst = 101, CellLast = 2400;  // the bed term's range: the writers take the whole list
      // The momentum equations' values from the epsilon equation's arrays.
      flow();
      Equation = 6;
      EddyViscosity(1, NoCells);
      keep(eps, Cgamma), keep(epsz, Cgammaz);
      Equation = 1;
      CellFirst = 1, CellLast = NoCells;
      EddyViscosity(1, NoCells);
      keep(mom, Cgamma), keep(momz, Cgammaz);
      // Once more the epsilon equation's call, as the flow leaves it.
      flow();
      CellFirst = 101, CellLast = 2400;
      Equation = 6;
      EddyViscosity(1, NoCells);
      expect(turb::FirstBitDifference(Cgamma, eps.data(), 0, NoCells) == 0, __LINE__);
      const Array1<double>& w = WrittenEddyViscosity();
      const Array1<double>& wz = WrittenVerticalDiffusivity();
      if (k.momentum) {
        expect(turb::FirstBitDifference(w, mom.data(), 1, NoCells) == 0, __LINE__);
        expect(turb::FirstBitDifference(wz, momz.data(), 1, NoCells) == 0, __LINE__);
      } else {
        expect(&w == &Cgamma && &wz == &Cgammaz, __LINE__);
      }
      // Nothing the computation reads has changed.
      expect(turb::FirstBitDifference(Cgamma, eps.data(), 0, NoCells) == 0, __LINE__);
      expect(turb::FirstBitDifference(Cgammaz, epsz.data(), 0, NoCells) == 0, __LINE__);
      expect(Equation == 6 && CellFirst == 101 && CellLast == 2400, __LINE__);
    }
  });
}

// A call without the factor on part of the list leaves scaled cells
// elsewhere; one over the whole list replaces them all.  After the
// constituents' call the shared arrays hold the scalars' density damping;
// the writers keep the momentum equations' values.  A writer's scope
// computes once; the next write sees the fields as they are then.
TEST(EddyViscosity, WrittenFieldFollowsTheCalls) {
  ExpectCleanChild([] {
    turb::LoadChannel("F 50 1\nF 67 1\n");
    CHILD_EXPECT(!Cwq.empty());
    turb::ResetTurbulenceSettings();
    turb::SetUniformFlow(1e-3, 1e-4, 0.5);
    Equation = 6;
    EddyViscosity(1, NoCells);
    Equation = 1;
    EddyViscosity(1, 1000);
    turb::ChildExpectAll("after part of the list", WrittenEddyViscosity(), 1, NoCells, 0.901);
    turb::ChildExpectAll("the shared arrays", Cgamma, 1001, NoCells, 0.6930492);
    // The constituents' call over the whole list in a layered flow (warmer
    // and faster above): "F 82" damps the scalars otherwise than the
    // momentum equations.
    TurbDensFlag = 1, DensityFlag = 1.0;
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 0.5 + 0.2 * Czcenter[c];
      Cwq[0][c] = 10.0 + 5.0 * Czcenter[c];
    }
    Equation = 1;
    EddyViscosity(1, NoCells);
    const std::vector<double> momentum(Cgamma.data(), Cgamma.data() + NoCells + 1);
    Equation = 8;
    EddyViscosity(1, NoCells);
    CHILD_EXPECT(turb::FirstBitDifference(Cgamma, momentum.data(), 1, NoCells) != 0);
    CHILD_EXPECT(turb::FirstBitDifference(WrittenEddyViscosity(), momentum.data(), 1, NoCells) == 0);
    TurbDensFlag = 0, DensityFlag = 0.0;
    turb::SetUniformFlow(1e-3, 1e-4, 0.5);

    Equation = 6;
    EddyViscosity(1, NoCells);
    {
      const WrittenEddyViscosityScope scope;
      turb::ChildExpectAll("in a scope", WrittenEddyViscosity(), 1, NoCells, 0.901);
      turb::SetUniformFlow(2e-3, 1e-4, 0.5);
      turb::ChildExpectAll("in the same scope", WrittenEddyViscosity(), 1, NoCells, 0.901);
    }
    turb::ChildExpectAll("the next write", WrittenEddyViscosity(), 1, NoCells, 3.601);
  });
}
