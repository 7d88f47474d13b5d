/*
 * Builds small cell lists in the engine's global arrays and fills them with linear systems whose
 * solution is known, so that a solver's result can be measured cell by cell. BuildCellList comes
 * first, because it resets the settings and sizes the arrays; a test then changes settings, calls
 * AssembleExactSystem, runs a solver and asks MaxError for the deviation from Exact. A listener
 * releases the arrays after each test, so no list outlives the test that built it.
 */
#include "solver_fixture.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo::test {

namespace {

// Replaced by the real OpenMP thread count before the tests start, and put back after each of
// them.
int InitialThreads = 1;

void ResetSettings() {
  std::memset(SolverIterations, 0, sizeof SolverIterations);
  std::memset(SOUFlag, 0, sizeof SOUFlag);
  std::memset(ParallelRegionSwitch, 0, sizeof ParallelRegionSwitch);
  std::memset(FallVelocity, 0, sizeof FallVelocity);
  SolverVariant = 0;
  NoThreads = 0;
  FastSolver = 0;
  FastCoupledCall = 0;
  CellActivityMode = 0;
  VerticalGridVariant = 0;
  BlockCorrection2 = 0;
  F253Option = 0;
  BedSolidFraction = 0.5;
  TimeStep = 1e-20;
  Equation = 1;
  for (auto& b : Blocks) b = BlockRecord{};
  NoBlocks = 0;
  // Each build falls back to one thread, so SetThreads has to be called after BuildCellList to
  // have an effect.
  omp_set_num_threads(1);
}

template <class A>
void Fresh(A& a, int n) {
  a.release();
  a.allocate(n);
}

}  // namespace

// NoThreads keeps n as given, even 0, while OpenMP gets at least one thread. Dynamic adjustment is
// switched off so that the runtime does not pick a smaller team by itself.
void SetThreads(int n) {
  NoThreads = n;
  omp_set_dynamic(0);
  omp_set_num_threads(n < 1 ? 1 : n);
}

// With nI = 7 and top = 5 the columns from i = 2 to 8 hold 5, 4, 3, 2, 1, 1 and 1 cells; the lower
// limit of 1 keeps the block free of empty columns.
ColumnBlock SlopingBlock(int nI, int nJ, int top) {
  return ColumnBlock{2, 1 + nI, 2, 1 + nJ, [top](int i, int) { return std::max(1, top - (i - 2)); }};
}

// Works in two passes: the first numbers the cells and notes the bottom cell and height of each
// column, the second links neighbours. They can't be merged, because an east or north neighbour
// may get its number later than the cell that points to it.
void BuildCellList(const std::vector<ColumnBlock>& blocks, const CellListOptions& opt) {
  ResetSettings();
  int maxI = 0, maxJ = 0;
  for (auto& b : blocks) {
    maxI = std::max(maxI, b.iLast);
    maxJ = std::max(maxJ, b.jLast);
  }
  NoGridLinesI = maxI + 1;
  NoGridLinesJ = maxJ + 1;
  NoGridLinesK = opt.nk;
  const int ni = NoGridLinesI, nj = NoGridLinesJ, nk = opt.nk;
  // map[i][j] = (bottom cell, count)
  std::vector<int> bottom((ni + 2) * (nj + 2), 0), count((ni + 2) * (nj + 2), 0);
  int n = 0;
  NoBlocks = (int)blocks.size();
  for (size_t k = 0; k < blocks.size(); ++k) {
    const ColumnBlock& b = blocks[k];
    BlockRecord& r = Blocks[k + 1];
    r.IFirst = b.iFirst; r.ILast = b.iLast; r.JFirst = b.jFirst; r.JLast = b.jLast;
    r.Type = b.type; r.Active = b.active;
    r.FirstCell = n + 1;
    for (int i = b.iFirst; i <= b.iLast; ++i)
      for (int j = b.jFirst; j <= b.jLast; ++j) {
        const int m = b.cells(i, j);
        // A column without cells keeps bottom 0 and count 0, which makes it a missing neighbour
        // for the columns around it.
        if (m <= 0) continue;
        bottom[i * (nj + 2) + j] = n + 1;
        count[i * (nj + 2) + j] = m;
        n += m;
      }
    // A block without cells ends up with LastCell one below FirstCell, so a loop over its range
    // does nothing.
    r.LastCell = n;
  }
  NoCells = n;
  // Entry 0 stands for the missing neighbour, so n cells need n + 1 entries: 6 cells without
  // spares give arrays of 7.
  MaxCeller = n + 1 + opt.spareCells;
  const int C = MaxCeller;
  for (auto* a : {&Ccelle, &Ccellw, &Ccelln, &Ccells, &Ccellt, &Ccellb, &Ccolumn}) Fresh(*a, C);
  for (auto* a : {&Cf, &Cap, &Cae, &Caw, &Can, &Cas, &Cat, &Cab, &Csource, &OldSolution, &CinvApGauss,
                  &NestSum, &NestCount})
    Fresh(*a, C);
  // Optional arrays are released even when they are not asked for; otherwise a test that builds
  // several lists in a row would still find those of the previous list.
  for (auto* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb}) {
    a->release();
    if (opt.secondNeighbours) a->allocate(C);
  }
  for (auto* a : {&Cnomulte, &Cnomultw, &Cnomultn, &Cnomults}) {
    a->release();
    if (opt.multiConnection) a->allocate(C);
  }
  for (auto* a : {&Cmulte, &Cmultw, &Cmultn, &Cmults}) {
    a->release();
    if (opt.multiConnection) a->allocate(C, nk);
  }
  for (auto* a : {&CaeExtra, &CawExtra, &CanExtra, &CasExtra, &CaeExtra2, &CawExtra2, &CanExtra2, &CasExtra2}) {
    a->release();
    if (opt.multiConnection) a->allocate(C, nk);
  }
  for (auto* a : {&FastVars, &FastVars2}) {
    a->release();
    if (opt.fastVars) a->allocate(5, C);
  }
  for (auto* a : {&CapSize, &CatSize, &CabSize, &CsourceSize}) {
    a->release();
    if (opt.sizes >= 2) a->allocate(opt.sizes + 1, C);
  }
  if (opt.fastVars && CsourceSize.empty()) CsourceSize.allocate(5, C);
  Cactive.release();
  GridZ.release();
  GridZ.allocate(ni + 2, nj + 2, nk + 2);
  const int work = std::max({ni, nj, nk}) + 2;
  Fresh(BlockCorrWork1, work);
  Fresh(BlockCorrWork2, work);

  // Gives the cell at level k of column (i, j), or 0 outside the grid or above the column's top.
  // Beside a column of 2 cells, the third cell of a higher column (k = 2) therefore has no
  // neighbour.
  auto cellAt = [&](int i, int j, int k) -> int {
    if (i < 0 || j < 0 || i > ni + 1 || j > nj + 1) return 0;
    const int m = count[i * (nj + 2) + j];
    return k < m ? bottom[i * (nj + 2) + j] + k : 0;
  };
  for (int i = 0; i <= ni + 1; ++i)
    for (int j = 0; j <= nj + 1; ++j) {
      const int m = count[i * (nj + 2) + j];
      if (m == 0) continue;
      const int b0 = bottom[i * (nj + 2) + j];
      GridZ[i][j][0] = b0;
      for (int k = 0; k < m; ++k) {
        const int c = b0 + k;
        Ccelle[c] = cellAt(i + 1, j, k);
        Ccellw[c] = cellAt(i - 1, j, k);
        Ccelln[c] = cellAt(i, j + 1, k);
        Ccells[c] = cellAt(i, j - 1, k);
        Ccellt[c] = k + 1 < m ? c + 1 : 0;
        Ccellb[c] = k > 0 ? c - 1 : 0;
        Ccolumn[c] = b0;
      }
    }
  CellFirst = 1;
  CellLast = NoCells;
}

// Stays between 0.2 and 1.8, so the solution is nowhere 0, the value Cf starts from. Exact(0) is
// not 0 either, so terms of missing neighbours must be left out of the sums.
double Exact(int c) { return 1.0 + 0.5 * std::sin(0.7 * c) + 0.3 * std::cos(1.3 * c); }

namespace {
// A coefficient in [0.5, 1.5) that differs from cell to cell and side to side.
double Coef(int c, int side) {
  // Unsigned arithmetic wraps around, which makes this a repeatable scramble without a random
  // generator. For c = 1 and side 0, h >> 8 is 10368889, the remainder 889 and the coefficient
  // 1.389.
  const unsigned h = (unsigned)c * 2654435761u + (unsigned)side * 40503u;
  return 0.5 + (double)((h >> 8) % 1000) / 1000.0;
}
}  // namespace

void AssembleExactSystem(bool sou, bool horizontalOnly) {
  for (int c = 1; c <= NoCells; ++c) {
    const int nb[6] = {Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c], Ccellt[c], Ccellb[c]};
    double* a[6] = {&Cae[c], &Caw[c], &Can[c], &Cas[c], &Cat[c], &Cab[c]};
    double sum = 0.0, rhs = 0.0;
    for (int s = 0; s < 6; ++s) {
      const bool use = nb[s] > 0 && !(horizontalOnly && s >= 4);
      *a[s] = use ? Coef(c, s) : 0.0;
      sum += *a[s];
      if (use) rhs += *a[s] * Exact(nb[s]);
    }
    if (sou) {
      // A missing first neighbour leads to entry 0 of the link arrays, which BuildCellList leaves
      // unlinked, so the second neighbour is missing too. With sou the list must have been built
      // with secondNeighbours.
      const int nb2[6] = {Ccelle[nb[0]], Ccellw[nb[1]], Ccelln[nb[2]], Ccells[nb[3]], Ccellt[nb[4]], Ccellb[nb[5]]};
      double* a2[6] = {&Caee[c], &Caww[c], &Cann[c], &Cass[c], &Catt[c], &Cabb[c]};
      for (int s = 0; s < 6; ++s) {
        const bool use = nb2[s] > 0 && !(horizontalOnly && s >= 4);
        *a2[s] = use ? 0.3 * Coef(c, s + 6) : 0.0;
        sum += *a2[s];
        if (use) rhs += *a2[s] * Exact(nb2[s]);
      }
    }
    // The extra 1 makes the diagonal larger than the sum of the other coefficients, so the
    // solution is unique and point iterations converge; a cell without neighbours still gets Cap =
    // 1.
    Cap[c] = sum + 1.0;
    // The source is worked back from the solution: Cap times the cell's own value, less what the
    // neighbours contribute.
    Csource[c] = Cap[c] * Exact(c) - rhs;
    Cf[c] = 0.0;
  }
  Cf[0] = 0.0;
}

double MaxError(int first, int last) {
  if (last < 0) last = NoCells;
  double e = 0.0;
  for (int c = first; c <= last; ++c) e = std::max(e, std::fabs(Cf[c] - Exact(c)));
  return e;
}

// Copies the whole array, entry 0 and spare cells included, so a comparison also notices writes
// outside the list.
std::vector<double> CfCopy() { return std::vector<double>(Cf.data(), Cf.data() + Cf.size()); }

namespace {

// The solver tests build their lists in the test process itself; the tests
// that fork a child and start the engine there must find the data model as a
// fresh process has it, so every test ends by giving the arrays back.
void ReleaseSolverState() {
  for (auto* a : {&Ccelle, &Ccellw, &Ccelln, &Ccells, &Ccellt, &Ccellb, &Ccolumn, &Cactive, &Cnomulte, &Cnomultw,
                  &Cnomultn, &Cnomults})
    a->release();
  for (auto* a : {&Cf, &Cap, &Cae, &Caw, &Can, &Cas, &Cat, &Cab, &Csource, &OldSolution, &CinvApGauss, &NestSum,
                  &NestCount, &Caee, &Caww, &Cann, &Cass, &Catt, &Cabb, &BlockCorrWork1, &BlockCorrWork2, &Barea})
    a->release();
  for (auto* a : {&Cmulte, &Cmultw, &Cmultn, &Cmults}) a->release();
  for (auto* a : {&CaeExtra, &CawExtra, &CanExtra, &CasExtra, &CaeExtra2, &CawExtra2, &CanExtra2, &CasExtra2,
                  &FastVars, &FastVars2, &CapSize, &CatSize, &CabSize, &CsourceSize, &Berosion, &Bconc})
    a->release();
  GridZ.release();
  BSedDistrib.release();
  PartitionBounds.release();
  Solver2Bounds.release();
  // Has to run before the lines below, since it sets Equation to 1 and the thread count to 1.
  ResetSettings();
  NoCells = MaxCeller = 0;
  NoGridLinesI = NoGridLinesJ = NoGridLinesK = 0;
  CellFirst = CellLast = 0;
  Equation = 0;
  omp_set_num_threads(InitialThreads);
}

class ReleaseAfterEachTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { ReleaseSolverState(); }
};

// The initialiser runs before main, so the thread count is read before a test can change it. The
// listener list takes ownership of the new object.
const bool listenerInstalled = [] {
  InitialThreads = omp_get_max_threads();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseAfterEachTest);
  return true;
}();

}  // namespace

}  // namespace telvo::test
