/*
 * Builds the grids that the coefficient and wall-law tests run on, either from column widths and
 * layer levels or by loading the channel, and leaves the globals ready for a solver routine.
 * StartColumnsCase works in a fixed order: control lines, settings, allocation, cell list,
 * geometry, then zeroed coefficients and fluxes. StartSmallCase goes through it and afterwards
 * overwrites Cgamma and Cgammaz. SmallCell and CellAt read the grid globals, so a case has to be
 * started first.
 */
#include "discret_cases.h"

#include <cmath>

#include "control/kread.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/alloc.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test {

namespace {

void WholeRanges() {
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
  Equation = 1;
}

}  // namespace

void StartColumnsCase(const std::vector<double>& widthsI, const std::vector<double>& widthsJ,
                      const std::vector<double>& levels, const std::string& extra,
                      const std::function<void()>& settings) {
  const int ni = (int)widthsI.size(), nj = (int)widthsJ.size();
  std::string control = "G 1 " + std::to_string(ni + 3) + " " + std::to_string(nj + 3) + " " +
                        std::to_string(levels.size()) + " 1\nG 3";
  // std::to_string writes six decimals, so levels must differ at that precision; the small case
  // gives "G 3 0.000000 0.500000 1.000000".
  for (double l : levels) control += ' ' + std::to_string(l);
  ReadControlUpToChecks(control + "\n" + extra);
  if (settings) settings();
  KreadAfterPass();
  InitDoneFlag = 1;
  CHILD_EXPECT(AllocateUnstructuredArrays() > 0);
  FixtureBlock b;
  b.iFirst = 2;
  b.iLast = ni + 1;
  b.jFirst = 2;
  b.jLast = nj + 1;
  // Grid point (i, j) stands at the far corner of column (i - 1, j - 1).
  auto edge = [](const std::vector<double>& widths, int n) {
    double x = 0.0;
    for (int k = 0; k < n; ++k) x += widths[k];
    return x;
  };
  // Grid point 1 is at 0 and point ni + 1 at the summed widths: with widths {1, 1, 1}, i = 4 gives
  // x = 3.
  FillFixtureBlock(b, [&](int i, int j) { return FixturePoint{edge(widthsI, i - 1), edge(widthsJ, j - 1), 0.0, 1.0}; });
  // Built without the "F 137" rule: the tests fill the extra-neighbour
  // lists themselves.
  const int variant = VerticalGridVariant;
  VerticalGridVariant = 0;
  CHILD_EXPECT(Unstructure() == 1);
  metric();
  // Put back only after both grid steps, so that the test runs with the variant its control lines
  // chose.
  VerticalGridVariant = variant;
  CHILD_EXPECT(NoCells == ni * nj * ((int)levels.size() - 1));
  for (int c = 1; c <= NoCells; ++c) {
    Cgamma[c] = 0.0;
    Cgammaz[c] = 0.0;
  }
  for (int f = 0; f <= NoSurfaces; ++f) Fflux[f] = 0.0;
  WholeRanges();
}

void StartSmallCase(const std::string& extra, const std::function<void()>& settings) {
  StartColumnsCase({1.0, 1.0, 1.0}, {1.0, 1.0}, {0.0, 0.5, 1.0}, extra, settings);
  for (int c = 1; c <= NoCells; ++c) {
    Cgamma[c] = 1.0;
    Cgammaz[c] = 0.5;
  }
}

// GridZ holds the column's bottom cell, and the block starts at index 2, hence the + 1.
int SmallCell(int i, int j, int layer) { return (int)GridZ[i + 1][j + 1][0] + layer - 1; }

void StartChannelCase(const std::string& extra) {
  CHILD_EXPECT(LoadChannel(extra));
  CHILD_EXPECT(NoCells == 2500);
  WholeRanges();
}

int CellAt(double x, double y, double z) {
  int best = 0;
  double bestD = 1e300;
  for (int c = 1; c <= NoCells; ++c) {
    const double d = std::hypot(Cxcenter[c] - x, Cycenter[c] - y, Czcenter[c] - z);
    // The strict comparison lets the lowest cell number win a tie.
    if (d < bestD) bestD = d, best = c;
  }
  return best;
}

std::vector<double> Snapshot(const std::vector<const Array1<double>*>& arrays) {
  std::vector<double> out;
  for (const Array1<double>* a : arrays) out.insert(out.end(), a->data(), a->data() + a->size());
  return out;
}

}  // namespace telvo::test
