/*
 * Builds small blocks of bed columns from generated grid points and sets uniform flow and bed
 * states on them. The Start functions all end in StartBlockOnBed, which reads the control text,
 * allocates, fills the points, and then builds cells, metrics, areas and column numbers.
 * SetColumnState and the lookups work on the global arrays this leaves behind, so a Start call has
 * to come first.
 */
#include "sediment_case.h"

#include "control/kread.h"
#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/alloc.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test {

namespace {

void StartBlockOnBed(int ni, int nj, double width, double depth, double slope, const std::string& extra, int nk,
                     int sizes, const std::function<void()>& settings,
                     const std::function<void()>& afterChecks = nullptr) {
  // With nk = 11 and depth 1 the levels run 0, 0.1, ... 1. nk must be at least 2, because nk - 1
  // is the divisor.
  std::string levels = "G 3";
  // The fixed levels of the cell rule are levels above the bed.
  for (int k = 0; k < nk; ++k) levels += ' ' + std::to_string(depth * k / (nk - 1));
  ReadControlUpToChecks("G 1 6 6 " + std::to_string(nk) + " " + std::to_string(sizes) + "\n" + levels +
                        "\nF 90 1\n" + extra);
  // The two hooks differ in timing: what `settings` changes is seen by KreadAfterPass, what
  // `afterChecks` changes is not, though the allocation below sees both.
  if (settings) settings();
  KreadAfterPass();
  if (afterChecks) afterChecks();
  InitDoneFlag = 1;
  CHILD_EXPECT(AllocateUnstructuredArrays() > 0.0);
  FixtureBlock b;
  b.iFirst = b.jFirst = 2;
  b.iLast = 1 + ni;
  b.jLast = 1 + nj;
  // Bed and surface rise together, so the water depth stays the same everywhere: slope 0.1 and
  // width 1 put the bed at 0.2 and the surface at 1.2 for i = 2, depth 1.
  FillFixtureBlock(b, [&](int i, int j) { const double bed = slope * width * i;
    return FixturePoint{width * i, width * j, bed, bed + depth};
  });
  CHILD_EXPECT(Unstructure() == 1);
  metric();
  ComputeHorizontalAreas();
  InterpolateVariables();
  Blocks[1].Active = 1;
  ColumnStart = Blocks[1].FirstColumn;
  ColumnEnd = Blocks[1].LastColumn;
  // Three by three columns with nk = 11 must give 9 columns and 9 x 10 = 90 cells.
  CHILD_EXPECT(NoColumns == ni * nj && NoCells == ni * nj * (nk - 1));
}

}  // namespace

void StartSedimentColumns(const std::string& extra, int nk, int sizes, const std::function<void()>& settings) {
  StartSedimentBlock(1.0, 1.0, extra, nk, sizes, settings);
}

void StartSedimentBlock(double width, double depth, const std::string& extra, int nk, int sizes,
                        const std::function<void()>& settings) {
  StartBlockOnBed(3, 3, width, depth, 0.0, extra, nk, sizes, settings);
}

void StartSedimentBlockInMode(double width, double depth, int mode, const std::string& extra, int nk, int sizes) {
  StartBlockOnBed(3, 3, width, depth, 0.0, extra, nk, sizes, nullptr, [mode] { SedimentMode = mode; });
}

void StartSlopedBlock(double width, double depth, double slope, const std::string& extra, int nk, int sizes) {
  StartBlockOnBed(3, 3, width, depth, slope, extra, nk, sizes, nullptr);
}

void StartColumnRow(int ni, int nj, const std::string& extra, int nk, int sizes, const std::function<void()>& settings) {
  StartBlockOnBed(ni, nj, 1.0, 1.0, 0.0, extra, nk, sizes, settings);
}

void SetColumnState(double kinen, double u, double v, double f1, double f2) {
  for (int c = 1; c <= NoCells; ++c) {
    Ckinen[c] = kinen;
    Cvelx[c] = u;
    Cvely[c] = v;
  }
  for (int b = 1; b <= NoColumns; ++b) {
    // Index 0 of the middle dimension holds the layer thickness, 1 and up the size fractions. The
    // fractions are stored as given, without scaling them to a sum of 1.
    BSedDistrib[1][0][b] = 0.1;
    BSedDistrib[0][0][b] = 1.0;
    for (int l = 0; l <= 1; ++l) {
      BSedDistrib[l][1][b] = f1;
      if (NoSizes >= 2) BSedDistrib[l][2][b] = f2;
    }
  }
}

int ColumnAt(int i, int j) { return pointbed[i][j]; }

int BottomCell(int i, int j) { return Bcell[ColumnAt(i, j)]; }

}  // namespace telvo::test
