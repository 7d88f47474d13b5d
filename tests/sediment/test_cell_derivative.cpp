// CellDerivative: vertical differences with cells above and below, one or
// none; lateral differences with both neighbours, one, none, at the cell's
// own elevation inside a column, and the missing neighbour taken from the
// bottom cell of the column.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grid/metric.h"
#include "model/model.h"
#include "sediment/cell_derivative.h"
#include "stress_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void Fill(double (*q)(double x, double y, double z)) {
  for (int c = 1; c <= NoCells; ++c) Pres[c] = q(Cxcenter[c], Cycenter[c], Czcenter[c]);
}

void Expect(const std::string& what, double got, double want) {
  if (std::fabs(got - want) <= 1e-12 * (1 + std::fabs(want))) return;
  ChildFail(__FILE__, __LINE__, what + ": " + std::to_string(got) + ", expected " + std::to_string(want));
}

}  // namespace

TEST(CellDerivative, VerticalAcrossUnequalLayers) {
  ExpectCleanChild([] {
    // One column of three layers 0.5, 1 and 2 m thick: the denominators are
    // the distances between the centres, so a linear field gives its slope.
    StartStressBox(StressBox{1, 3, false, 0.0});
    // The box's levels 0, 1, 2, 3 m move to 0, 0.5, 1.5, 3.5 m.
    const double level[4] = {0.0, 0.5, 1.5, 3.5};
    for (int p = 1; p <= NoPoints; ++p) Pointz[p] = level[std::lround(Pointz[p])];
    metric();
    Fill([](double x, double, double z) { return 3.0 * z + x; });
    for (int k = 1; k <= 3; ++k) Expect("layer " + std::to_string(k), CellDerivative(Pres, 3, StressBoxCell(1, k)), 3.0);
    Expect("direction 0", CellDerivative(Pres, 0, StressBoxCell(1, 2)), 0.0);
    Expect("direction 4", CellDerivative(Pres, 4, StressBoxCell(1, 2)), 0.0);
  });
}

// A row of three columns on a bed rising 0.3 m per metre, field q^2 + 5 z
// (q the coordinate along the row): inside a column the neighbours are read
// at the cell's elevation, so the z part drops out; a top cell (and every
// cell of a single layer) compares the neighbours' own values, whose centres
// lie 0.6 m higher per column.
TEST(CellDerivative, LateralDifferences) {
  for (bool alongY : {false, true}) {
    SCOPED_TRACE(alongY ? "along y" : "along x");
    ExpectCleanChild([alongY] {
      StartStressBox(StressBox{3, 3, alongY, 0.3});
      const int dir = alongY ? 2 : 1;
      if (alongY)
        Fill([](double, double y, double z) { return y * y + 5 * z; });
      else
        Fill([](double x, double, double z) { return x * x + 5 * z; });
      const double q = 3.0;  // centre of the middle column
      struct Case {
        const char* name;
        int m, k;
        double want;
      };
      const Case cases[] = {
          {"inside, both neighbours", 2, 2, 2 * q},
          {"inside, first column: one-sided", 1, 2, 2 * (q - 2) + 2},
          {"inside, last column: one-sided", 3, 2, 2 * (q + 2) - 2},
          {"top cell, plain values", 2, 3, 2 * q + 1.5},
          {"bottom cell, plain values", 2, 1, 2 * q + 1.5},
      };
      for (const Case& k : cases) Expect(k.name, CellDerivative(Pres, dir, StressBoxCell(k.m, k.k)), k.want);
      // Across the row there are no neighbours: nothing.
      Expect("across the row", CellDerivative(Pres, 3 - dir, StressBoxCell(2, 2)), 0.0);
    });
  }
}

TEST(CellDerivative, SingleLayerUsesTheNeighboursDirectly) {
  ExpectCleanChild([] {
    StartStressBox(StressBox{3, 1, false, 0.3});
    Fill([](double x, double, double z) { return x * x + 5 * z; });
    const int c = StressBoxCell(2, 1);
    Expect("x", CellDerivative(Pres, 1, c), 2 * 3.0 + 1.5);
    Expect("vertical", CellDerivative(Pres, 3, c), 0.0);
  });
}

// The middle cell of the middle column loses its east neighbour.  With the
// bed-column arrays the east neighbour of the column's bottom cell takes its
// place (read at the cell's elevation): the central difference stays.
// Without them, or without a column or a bottom cell, the difference turns
// one-sided.  A top cell never borrows.
TEST(CellDerivative, MissingNeighbourThroughTheBottomCell) {
  struct Case {
    const char* name;
    std::string control;
    int k;
    void (*cut)(int c);
    double want;
  };
  const double q = 3.0;
  const Case cases[] = {
      {"bottom cell's neighbour", "F 248 1\n", 2, nullptr, 2 * q},
      {"no bed-column arrays", "\n", 2, nullptr, 2 * q - 2},
      {"no column", "F 248 1\n", 2, [](int c) { Ccolumn[c] = 0; }, 2 * q - 2},
      {"no bottom cell", "F 248 1\n", 2, [](int c) { Bcell[Ccolumn[c]] = 0; }, 2 * q - 2},
      {"top cell", "F 248 1\n", 3, nullptr, 2 * q - 2 + 1.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&k] {
      StartStressBox(StressBox{3, 3, false, 0.3}, k.control);
      Fill([](double x, double, double z) { return x * x + 5 * z; });
      const int c = StressBoxCell(2, k.k);
      Ccelle[c] = 0;
      if (k.cut) k.cut(c);
      Expect(k.name, CellDerivative(Pres, 1, c), k.want);
    });
  }
}
