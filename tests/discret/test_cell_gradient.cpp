#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "discret/cell_gradient.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "source_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// ni x nj columns of 2 m x 1 m with `layers` equal layers from a bed rising
// 0.1 m per metre along x (or along y) to a level surface at 2.0 m.
void BuildSlope(int ni, int nj, int layers, bool alongY = false) {
  BuildSourceBox(ni, nj, layers, [alongY, layers](int i, int j, int k) {
    const double x = (i - 1) * 2.0, y = (j - 1) * 1.0, bed = 0.1 * (alongY ? y : x);
    return Corner3{x, y, bed + (2.0 - bed) * (k - 1) / layers};
  });
}

// A quantity with a known value anywhere, in `Pres`.
void FillValues(double (*q)(double x, double y, double z)) {
  for (int c = 1; c <= NoCells; ++c) Pres[c] = q(Cxcenter[c], Cycenter[c], Czcenter[c]);
}

TEST(ValueAtElevation, WalksInterpolatesAndMirrors) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildSlope(3, 1, 4);
    // A row of a table serves as well as a field.
    const auto values = Cconc[0];
    for (int c = 1; c <= NoCells; ++c) values[c] = 100.0 + c * c;
    // The searched column is the middle one; the reference is a cell of the
    // west column whose centre is set where each case needs it.
    int cell[5];
    for (int k = 1; k <= 4; ++k) cell[k] = BoxCell(3, 2, k);
    const int ref = BoxCell(2, 2, 1);
    auto z = [&](int k) { return Czcenter[cell[k]]; };
    auto v = [&](int k) { return values[cell[k]]; };
    // Value at a fraction s of the way from the centre of layer a to that of layer b.
    auto between = [&](int a, int b, double s) { return v(a) + s * (v(b) - v(a)); };
    struct Case {
      const char* name;
      int col;
      double level, want;
    };
    const Case cases[] = {
        {"walking down from the top cell", cell[4], z(1) + 0.3 * (z(2) - z(1)), between(1, 2, 0.3)},
        {"walking up from the bottom cell", cell[1], z(3) + 0.6 * (z(4) - z(3)), between(3, 4, 0.6)},
        {"one step down", cell[3], z(2) + 0.25 * (z(3) - z(2)), between(2, 3, 0.25)},
        {"below the bottom centre: mirrored", cell[3], z(1) - 0.4 * (z(2) - z(1)), between(1, 2, 0.4)},
        {"above the top centre: mirrored", cell[1], z(4) + 0.4 * (z(4) - z(3)), between(4, 3, 0.4)},
    };
    for (const Case& k : cases) {
      Czcenter[ref] = k.level;
      ExpectWithin(k.name, ValueAtElevation(values, ref, k.col), k.want, 1e-12 * std::fabs(k.want));
    }
    // At the same elevation the value of the column cell itself, without a
    // walk: its neighbours' values would spoil the result.
    Czcenter[ref] = z(3);
    for (int k : {1, 2, 4}) values[cell[k]] = std::numeric_limits<double>::quiet_NaN();
    CHILD_EXPECT(ValueAtElevation(values, ref, cell[3]) == v(3));
  });
}

TEST(ValueAtElevation, SingleCellColumnGivesItsOwnValue) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildSlope(2, 1, 1);
    const int col = BoxCell(3, 2, 1), ref = BoxCell(2, 2, 1);
    Pres[col] = 42.5;
    Pres[ref] = -1.0;
    for (double level : {-5.0, Czcenter[col] - 0.1, Czcenter[col] + 0.1, 50.0}) {
      Czcenter[ref] = level;
      CHILD_EXPECT(ValueAtElevation(Pres, ref, col) == 42.5);
    }
  });
}

// The replacement of a missing lateral neighbour through the bed columns,
// and what stands without them.
TEST(CellGradient, Cases) {
  struct Case {
    const char* name;
    bool bedColumns;
    void (*prepare)(int c);  // hand changes to the fixture
    int type;
    double want;  // of 0.5 x (Fareax[fe] + Fareax[fw]) for types 1, 2; the value for the others
  };
  auto parabola = [](double x, double, double z) { return x * x + 7 * z; };
  const Case cases[] = {
      // Column 4's bottom cell stands in for the east neighbour, its column
      // taken at the cell's elevation: ((25 + 7z) - (1 + 7z)) / 2.
      {"missing east neighbour from the bottom cell's", true, [](int c) { Ccelle[c] = 0; }, 1, 12.0},
      // Without bed columns, or without a column for the cell, it stays
      // missing: (9 + 7z) - (1 + 7z).
      {"no bed columns: the neighbour stays missing", false, [](int c) { Ccelle[c] = 0; }, 1, 8.0},
      {"cell without a column: the neighbour stays missing", true,
       [](int c) {
         Ccelle[c] = 0;
         Ccolumn[c] = 0;
       },
       1, 8.0},
      {"both neighbours present", true, [](int) {}, 1, 12.0},
      {"type 0", true, [](int) {}, 0, 0.0},
      {"type 4", true, [](int) {}, 4, 0.0},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest([&] {
        if (k.bedColumns) BedDataMode = 1;
      });
      CHILD_EXPECT(Ccolumn.empty() != k.bedColumns);
      BuildSlope(3, 1, 4);
      InterpolateVariables();
      FillValues(parabola);
      const int c = BoxCell(3, 2, 2);
      k.prepare(c);
      const double got = CellGradient(Pres, k.type, c);
      const double scale = k.type == 1 ? 0.5 * (Fareax[Csurfe[c]] + Fareax[Csurfw[c]]) : 1.0;
      ExpectWithin(k.name, got, k.want * scale, 1e-12 * (1 + std::fabs(k.want * scale)));
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

// A quantity of the elevation only: north-south differences at the cell's
// own elevation in cells between others, plain ones in the top and bottom
// cells; the vertical derivative from the cells above and below.
TEST(CellGradient, NorthSouthAndVertical) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildSlope(1, 3, 4, true);
    FillValues([](double, double, double z) { return 9810 * (10 - z); });
    const double* q = Pres.data();
    for (int k = 1; k <= 4; ++k) {
      const int c = BoxCell(2, 3, k);
      const std::string at = "layer " + std::to_string(k);
      const double ay = 0.5 * (Fareay[Csurfn[c]] + Fareay[Csurfs[c]]);
      const double want = (k == 1 || k == 4) ? (q[Ccelln[c]] - q[Ccells[c]]) / 2 * ay : 0.0;
      ExpectWithin(at + " y", CellGradient(Pres, 2, c), want, 1e-12 * 9810 * Volume[c]);
      CHILD_EXPECT((k == 1 || k == 4) == (std::fabs(want) > 1e-3 * Volume[c]));
      ExpectWithin(at + " x", CellGradient(Pres, 1, c), 0.0, 0.0);
      // -9810 per metre of the quantity, times the volume.
      ExpectWithin(at + " z", CellGradient(Pres, 3, c), -9810 * Volume[c], 1e-12 * 9810 * Volume[c]);
    }
  });
}

}  // namespace
