/*
 * Checks the force that the pressure puts into `Csource` for the three momentum equations, for the
 * formulations chosen by `FarNeighbourMode`. A test starts the model in a child process, builds a
 * small box, sets `Pres` and then takes the change of `Csource` over one call. Linear pressure and
 * a lake at rest have known answers; the special cases rebuild the force from the differences a
 * form should take. Model state is global, so the mode must be set before the start when the far
 * arrays are needed, while other modes can be switched between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "discret/pressure_gradient.h"
#include "model/model.h"
#include "source_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The box of the geometry tests: 10 x 6 columns of 2 m x 0.5 m, 4 layers of 0.25 m.
void BuildLevelBox() {
  // Indices of the corner points start at 1, so i = 1 lies at x = 0 and n cells need n + 1 points.
  BuildSourceBox(10, 6, 4, [](int i, int j, int k) { return Corner3{(i - 1) * 2.0, (j - 1) * 0.5, (k - 1) * 0.25}; });
}

// 6 x 1 columns of 2 m x 1 m, bed z = 0.1 x, level surface at 2.0 m, 4 equal layers.
void BuildLakeBox() {
  // The layers thin out with the depth, from 0.5 m at x = 0 to 0.2 m at x = 12, so their centres
  // slope although the surface is level.
  BuildSourceBox(6, 1, 4, [](int i, int j, int k) {
    const double x = (i - 1) * 2.0, bed = 0.1 * x;
    return Corner3{x, (j - 1) * 1.0, bed + (2.0 - bed) * (k - 1) / 4};
  });
}

// 3 x 3 columns of 2 m x 1 m, 3 layers over a bed sloping both ways; the
// pressure varies from cell to cell without any pattern a form could hide.
void BuildSkewBox() {
  BuildSourceBox(3, 3, 3, [](int i, int j, int k) {
    const double x = (i - 1) * 2.0, y = (j - 1) * 1.0, bed = 0.1 * x + 0.05 * y;
    return Corner3{x, y, bed + (3.0 - bed) * (k - 1) / 3};
  });
  // The square term makes one-sided and centred differences disagree: cells 1, 2, 3 differ by 18.5
  // and 19.5, and the centred value is 19. A form that picks the wrong neighbours is thus noticed.
  for (int c = 1; c <= NoCells; ++c) Pres[c] = 1000.0 + 17.0 * c + 0.5 * c * c;
}

// Change of `Csource` by one call of equation `eq` over first..last.
std::vector<double> GradientChange(int eq, int first, int last) {
  // Sets the global `Equation` and leaves it set. Entry c - 1 of the result belongs to cell c, and
  // cells outside first..last should show 0.
  Equation = eq;
  SeedSource();
  const std::vector<double> before = CellsOf(Csource);
  PressureGradientSource(first, last);
  std::vector<double> d = CellsOf(Csource);
  for (size_t n = 0; n < d.size(); ++n) d[n] -= before[n];
  return d;
}

// True where a neighbour is missing in both lateral directions; a neighbour number of 0 means
// there is none.
bool Corner(int c) { return (Ccelle[c] == 0 || Ccellw[c] == 0) && (Ccelln[c] == 0 || Ccells[c] == 0); }

std::string GradientAt(const char* eq, int c) { return std::string(eq) + " cell " + std::to_string(c); }

// Indexed by equation number, so entry 0 is only a filler.
const char* const EquationName[4] = {"", "U", "V", "W"};

TEST(PressureGradientSource, LinearPressureEveryFormulation) {
  struct Case {
    int f114;
    double tol;  // relative to 9810 x Volume
  };
  // Modes 7 and 8 are left out because they apply no force; the next test covers them. Mode 4 gets
  // a wider tolerance than the others.
  const Case cases[] = {{0, 1e-12}, {1, 1e-12}, {2, 1e-12},  {3, 1e-12},  {4, 1e-8},  {5, 1e-12},
                        {6, 1e-12}, {9, 1e-12}, {15, 1e-12}, {19, 1e-12}, {20, 1e-12}, {25, 1e-12}};
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      // The allocation makes the far arrays for 20 only; here they stay 0.
      StartCellTest([&] { FarNeighbourMode = k.f114; });
      CHILD_EXPECT(CwestFar.empty() == (k.f114 != 20));
      BuildLevelBox();
      for (int c = 1; c <= NoCells; ++c)
        Pres[c] = 10 * Cxcenter[c] - 5 * Cycenter[c] - 9810 * Czcenter[c] + 20000;
      // The force is minus the gradient times the volume. A cell here has 2 x 0.5 x 0.25 = 0.25
      // m3, so U expects -2.5, V 1.25 and W 2452.5.
      const double perVolume[4] = {0.0, -10.0, 5.0, 9810.0};
      for (int eq = 1; eq <= 3; ++eq) {
        const std::vector<double> d = GradientChange(eq, 1, NoCells);
        for (int c = 1; c <= NoCells; ++c) {
          // The corner rule takes the lateral differences out of corner columns.
          const bool zero = k.f114 >= 9 && eq < 3 && Corner(c);
          ExpectWithin(GradientAt(EquationName[eq], c), d[c - 1], zero ? 0.0 : perVolume[eq] * Volume[c],
                       k.tol * 9810 * Volume[c]);
        }
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << "F 114 " << k.f114 << "\n" << r.failures;
  }
}

TEST(PressureGradientSource, FormulationsWithoutForceAndEmptyRanges) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildSkewBox();
    struct Call {
      int f114, first, last;
    };
    // The first three calls use modes that add nothing over the full range; the last two have
    // first above last, which must be an empty range and not a reversed one.
    for (const Call& k : {Call{7, 1, NoCells}, Call{8, 1, NoCells}, Call{-1, 1, NoCells}, Call{0, 5, 4},
                          Call{6, NoCells, 1}})
      for (int eq = 1; eq <= 4; ++eq) {
        FarNeighbourMode = k.f114;
        const std::vector<double> d = GradientChange(eq, k.first, k.last);
        // Equation 4 is run as well but has no entry in the name table, so a failure there is
        // reported under the last name.
        for (int c = 1; c <= NoCells; ++c)
          if (d[c - 1] != 0.0)
            ChildFail(__FILE__, __LINE__,
                      "F 114 " + std::to_string(k.f114) + " range " + std::to_string(k.first) + ".." +
                          std::to_string(k.last) + " changed " + GradientAt(EquationName[eq < 4 ? eq : 3], c));
      }
  });
}

// Chunks of one range give the one call's result, and touch only their own cells.
TEST(PressureGradientSource, ChunksMatchOneCallBitForBit) {
  for (int f114 : {0, 2, 4, 6, 20}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest([&] { FarNeighbourMode = f114; });
      BuildSkewBox();
      // Only mode 20 has these arrays. The numbers 1 to 7 are valid cells of the 27 in the box, so
      // substitution really takes place in the chunks too.
      if (!CwestFar.empty())
        for (int c = 1; c <= NoCells; ++c) CwestFar[c] = CeastFar[c] = CsouthFar[c] = CnorthFar[c] = 1 + c % 7;
      for (int eq = 1; eq <= 3; ++eq) {
        Equation = eq;
        SeedSource();
        PressureGradientSource(1, NoCells);
        const std::vector<double> whole = CellsOf(Csource);
        SeedSource();
        const std::vector<double> seeded = CellsOf(Csource);
        // With 27 cells the chunks are 1..9, 10..18 and 19..27. The middle one runs first, so that
        // its neighbours can still be compared with the seeded values.
        const int a = NoCells / 3, b = 2 * NoCells / 3;
        PressureGradientSource(a + 1, b);
        std::vector<double> middle = CellsOf(Csource);
        for (int c = 1; c <= NoCells; ++c)
          if ((c <= a || c > b) && middle[c - 1] != seeded[c - 1])
            ChildFail(__FILE__, __LINE__, "chunk wrote outside its range: " + GradientAt(EquationName[eq], c));
        PressureGradientSource(1, a);
        PressureGradientSource(b + 1, NoCells);
        const std::vector<double> chunks = CellsOf(Csource);
        // Bitwise equality holds only if a cell's force does not depend on where the range begins
        // or ends, or on which chunk ran before.
        CHILD_EXPECT(std::memcmp(whole.data(), chunks.data(), whole.size() * sizeof(double)) == 0);
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << "F 114 " << f114 << "\n" << r.failures;
  }
}

// A lake at rest over a sloping bed: the lateral force that each formulation
// leaves in the terrain-following layers.
TEST(PressureGradientSource, LakeAtRestOnTerrainFollowingLayers) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildLakeBox();
    for (int c = 1; c <= NoCells; ++c) Pres[c] = 9810 * (2.0 - Czcenter[c]);

    // Whether every neighbour column that exists has centres above and below
    // the cell's own centre (interpolation rather than mirroring).
    auto covered = [](int c) {
      // Goes down to the bed cell of each neighbour column, then up through it to collect the
      // lowest and highest centre. A missing column is skipped, and a centre level with either
      // limit does not count as covered.
      for (int n : {Ccelle[c], Ccellw[c]}) {
        if (n == 0) continue;
        while (Ccellb[n] > 0) n = Ccellb[n];
        double lo = Czcenter[n], hi = lo;
        for (; n > 0; n = Ccellt[n]) lo = std::fmin(lo, Czcenter[n]), hi = std::fmax(hi, Czcenter[n]);
        if (!(lo < Czcenter[c] && Czcenter[c] < hi)) return false;
      }
      return true;
    };

    for (int f114 = 0; f114 <= 6; ++f114) {
      FarNeighbourMode = f114;
      const std::string name = "F 114 " + std::to_string(f114) + " ";
      const std::vector<double> u = GradientChange(1, 1, NoCells);
      double largest = 0.0;
      int coveredCells = 0, otherCells = 0;
      for (int c = 1; c <= NoCells; ++c) {
        // Force as a share of 9810 x Volume, which makes the limits below independent of the cell
        // size.
        const double ratio = u[c - 1] / (9810 * Volume[c]);
        const std::string at = name + GradientAt("U", c);
        if (f114 <= 3) ExpectWithin(at, ratio, 0.0, 1e-12);
        if (f114 == 4) ExpectWithin(at, ratio, 0.0, 1e-8);
        // Centres of the bottom layer lie at bed + (2 - bed) / 8 and so climb 0.875 x 0.1 = 0.0875
        // per metre. Mode 5 leaves the pressure drop along that slope as a force. Higher layers
        // are flatter, which is why the largest value is the same number.
        if (f114 == 5 && Ccellb[c] == 0) ExpectWithin(at + " (bottom layer)", ratio, 0.0875, 1e-9);
        if (f114 == 6 && covered(c)) {
          ++coveredCells;
          ExpectWithin(at, ratio, 0.0, 1e-12);
        } else if (f114 == 6) {
          ++otherCells;
          if (!(std::fabs(ratio) > 1e-3)) ChildFail(__FILE__, __LINE__, at + " mirrored, yet no force");
        }
        largest = std::fmax(largest, std::fabs(ratio));
      }
      if (f114 == 5) ExpectWithin(name + "largest U", largest, 0.0875, 1e-9);
      // Both kinds of cell must occur, or the checks of mode 6 above would pass without testing
      // anything.
      if (f114 == 6) CHILD_EXPECT(coveredCells > 0 && otherCells > 0);

      // At rest the pressure falls by 9810 per metre of height, so the vertical force is the full
      // 9810 x Volume in all these modes.
      const std::vector<double> w = GradientChange(3, 1, NoCells);
      for (int c = 1; c <= NoCells; ++c)
        ExpectWithin(name + GradientAt("W", c), w[c - 1], 9810 * Volume[c], 1e-12 * 9810 * Volume[c]);
    }
  });
}

// The force of equation eq on cell c from the given differences, as the
// engine builds it; the cases below check the differences each form takes.
double ForceFrom(int eq, int c, double dew, double dns, double dbt, bool vertical) {
  // Half the sum of two opposite face areas is their mean, and each difference is per cell width.
  // With equal areas A the result is dew x A. The sign is that of the gradient, so the caller
  // compares with -g.
  const Array1<double>& a = eq == 1 ? Fareax : Fareay;
  double g = dew * (a[Csurfw[c]] + a[Csurfe[c]]) + dns * (a[Csurfs[c]] + a[Csurfn[c]]);
  if (vertical) g += dbt * (a[Csurfb[c]] + a[Csurft[c]]);
  return 0.5 * g;
}

TEST(PressureGradientSource, SpecialCasesOfTheForms) {
  struct Lateral {
    double ew, ns;
  };
  struct Case {
    const char* name;
    int f114;
    int i, j, k;               // the cell
    // Called before `expect`, on the box already built; its changes end with the child process.
    void (*prepare)(int c);    // hand changes to the fixture
    Lateral (*expect)(int c);  // the lateral differences expected
    bool vertical;             // vertical term in U and V
  };
  const Case cases[] = {
      {"second order towards the east neighbour's east neighbour", 2, 2, 3, 2, [](int) {},
       [](int c) {
         // The cell lies in the westernmost column, as column numbers run from 2 to 4 in this box.
         // The three-point form therefore looks east twice: values 0, 1, 2 give (4 - 2 - 0) / 2 =
         // 1. The factor 4905 is 9810 / 2 and adds the height part of the pressure.
         const int e = Ccelle[c], ee = Ccelle[e], n = Ccelln[c], s = Ccells[c];
         const double* p = Pres.data();
         const double* z = Czcenter.data();
         return Lateral{(4 * p[e] - p[ee] - 3 * p[c]) / 2 + 4905 * (4 * z[e] - z[ee] - 3 * z[c]),
                        (p[n] - p[s]) / 2 + 4905 * (z[n] - z[s])};
       },
       false},
      {"narrow west face uses the east neighbour only", 9, 3, 3, 2,
       [](int c) {
         // The limit has to be raised by hand: a later row with the same face area and the limit
         // as loaded keeps the centred difference.
         DepthLimit2 = 1.0;
         // The narrow side drops out, and the remaining one-sided difference is not halved, since
         // it spans one cell width.
         Fareas[Csurfw[c]] = 0.01;
       },
       [](int c) { return Lateral{Pres[Ccelle[c]] - Pres[c], (Pres[Ccelln[c]] - Pres[Ccells[c]]) / 2}; }, true},
      {"narrow east face uses the west neighbour only", 9, 3, 3, 2,
       [](int c) {
         DepthLimit2 = 1.0;
         Fareas[Csurfe[c]] = 0.01;
       },
       [](int c) { return Lateral{Pres[c] - Pres[Ccellw[c]], (Pres[Ccelln[c]] - Pres[Ccells[c]]) / 2}; }, true},
      {"narrow south face uses the north neighbour only", 15, 3, 3, 2,
       [](int c) {
         DepthLimit2 = 1.0;
         Fareas[Csurfs[c]] = 0.01;
       },
       [](int c) { return Lateral{(Pres[Ccelle[c]] - Pres[Ccellw[c]]) / 2, Pres[Ccelln[c]] - Pres[c]}; }, true},
      {"a low face is not narrow above a tenth of F 86", 9, 3, 3, 2, [](int c) { Fareas[Csurfw[c]] = 0.01; },
       [](int c) { return Lateral{(Pres[Ccelle[c]] - Pres[Ccellw[c]]) / 2, (Pres[Ccelln[c]] - Pres[Ccells[c]]) / 2}; },
       true},
      {"corner cell", 9, 2, 2, 2, [](int) {}, [](int) { return Lateral{0.0, 0.0}; }, true},
      {"far west neighbour substituted", 20, 2, 3, 2, [](int c) { CwestFar[c] = BoxCell(4, 4, 1); },
       [](int c) {
         // The far cell takes the place of the missing west neighbour, and the divisor stays 2
         // wherever that cell lies.
         return Lateral{(Pres[Ccelle[c]] - Pres[BoxCell(4, 4, 1)]) / 2, (Pres[Ccelln[c]] - Pres[Ccells[c]]) / 2};
       },
       true},
      {"far numbers of present neighbours leave a corner a corner", 20, 2, 2, 2,
       [](int c) {
         // Far numbers count only where the neighbour itself is missing. East and north exist
         // here, so these entries are ignored and the corner rule still applies.
         CeastFar[c] = BoxCell(4, 4, 1);
         CnorthFar[c] = BoxCell(3, 4, 3);
       },
       [](int) { return Lateral{0.0, 0.0}; }, true},
      {"one far neighbour lifts the corner rule", 20, 2, 2, 2, [](int c) { CwestFar[c] = BoxCell(4, 4, 1); },
       [](int c) { return Lateral{(Pres[Ccelle[c]] - Pres[BoxCell(4, 4, 1)]) / 2, Pres[Ccelln[c]] - Pres[c]}; }, true},
      {"corner filled by two far neighbours", 20, 2, 2, 2,
       [](int c) {
         CwestFar[c] = BoxCell(4, 4, 1);
         CsouthFar[c] = BoxCell(3, 4, 3);
       },
       [](int c) {
         // With west and south both filled, the two directions are centred again and nothing is
         // left of the corner rule.
         return Lateral{(Pres[Ccelle[c]] - Pres[BoxCell(4, 4, 1)]) / 2, (Pres[Ccelln[c]] - Pres[BoxCell(3, 4, 3)]) / 2};
       },
       true},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest([&] { FarNeighbourMode = k.f114; });
      BuildSkewBox();
      const int c = BoxCell(k.i, k.j, k.k);
      k.prepare(c);
      const Lateral want = k.expect(c);
      // Layer 2 of 3 has a cell above and below, so the vertical difference is centred in each
      // case.
      const double dbt = (Pres[Ccellt[c]] - Pres[Ccellb[c]]) / 2;
      for (int eq = 1; eq <= 2; ++eq) {
        const double g = ForceFrom(eq, c, want.ew, want.ns, dbt, k.vertical);
        const double scale = std::fabs(want.ew) + std::fabs(want.ns) + std::fabs(dbt);
        // A range of one cell is enough, as the force needs only the neighbours' pressures and the
        // cell's own faces. The tolerance grows with the differences, so a case expecting zero
        // lateral terms is still judged by its vertical one.
        ExpectWithin(GradientAt(EquationName[eq], c), GradientChange(eq, c, c)[c - 1], -g, 1e-12 * scale * Volume[c]);
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

// Without the far arrays a value above 20 substitutes nothing.
TEST(PressureGradientSource, AboveTwentyWithoutFarArraysIsTheNarrowFaceForm) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildSkewBox();
    DepthLimit2 = 1.0;
    // Without a narrow face the comparison would not show that mode 25 still applies the narrow
    // face rule.
    Fareas[Csurfw[BoxCell(3, 3, 2)]] = 0.01;
    CHILD_EXPECT(CwestFar.empty());
    for (int eq = 1; eq <= 3; ++eq) {
      FarNeighbourMode = 15;
      const std::vector<double> narrow = GradientChange(eq, 1, NoCells);
      // The mode is raised after the start, so the far arrays stay empty and must not be read.
      FarNeighbourMode = 25;
      const std::vector<double> far = GradientChange(eq, 1, NoCells);
      CHILD_EXPECT(std::memcmp(narrow.data(), far.data(), narrow.size() * sizeof(double)) == 0);
    }
  });
}

}  // namespace
