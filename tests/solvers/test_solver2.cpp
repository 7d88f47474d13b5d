// solver2 and the partition tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <omp.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/model.h"
#include "solver_fixture.h"
#include "solvers/solvers.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr int Size = 2;

// Per-size rows of size 2 from the assembled system.
void CopyToSizeRows() {
  for (int c = 1; c <= NoCells; ++c) {
    CapSize[Size][c] = Cap[c];
    CatSize[Size][c] = Cat[c];
    CabSize[Size][c] = Cab[c];
    CsourceSize[Size][c] = Csource[c];
  }
}

void SizeSystem(bool sou = false) {
  CellListOptions opt;
  opt.sizes = 3;
  opt.secondNeighbours = sou;
  BuildCellList({SlopingBlock(10, 3, 10)}, opt);
  SOUFlag[1] = sou ? 1 : 0;
  AssembleExactSystem(sou);
  CopyToSizeRows();
}

// Five in-place pairs of the seven-point size equation on P chunks of the
// cells (the solver's chunk rule), each pass reading a cell of another
// chunk as the pass found it: what the thread-sweep path computes, written
// out cell by cell.
void ReferenceThreadSweeps(int P) {
  const int n = NoCells;
  auto update = [](int i, const std::vector<double>& at, int a, int b) {
    auto x = [&](int k) { return k >= a && k <= b ? Cf[k] : at[k]; };
    return (Cae[i] * x(Ccelle[i]) + Caw[i] * x(Ccellw[i]) + Can[i] * x(Ccelln[i]) + Cas[i] * x(Ccells[i]) +
            CatSize[Size][i] * x(Ccellt[i]) + CabSize[Size][i] * x(Ccellb[i]) + CsourceSize[Size][i]) /
           CapSize[Size][i];
  };
  for (int it = 0; it < 5; ++it)
    for (bool forward : {true, false}) {
      const std::vector<double> at = CfCopy();
      for (int t = 1; t <= P; ++t) {
        int a, b;
        SolverChunk(1, n, P, t, a, b);
        if (forward)
          for (int i = a; i <= b; ++i) Cf[i] = update(i, at, a, b);
        else
          for (int i = b; i >= a; --i) Cf[i] = update(i, at, a, b);
      }
    }
}

TEST(Solver2, PathTable) {
  struct Row {
    const char* what;
    int f253, variant, threads, sou;
    Solver2Path path;
  };
  const Row rows[] = {
      {"F 253 1 beats everything", 1, 31, 25, 0, Solver2Path::PickUp},
      {"31", 0, 31, 8, 0, Solver2Path::Partitioned},
      {"33", 0, 33, 0, 0, Solver2Path::Partitioned},
      {"32 is not partitioned", 0, 32, 8, 0, Solver2Path::SerialSize},
      {"31 with second-order terms, 25 threads", 0, 31, 25, 1, Solver2Path::ThreadSweeps},
      {"31 with second-order terms", 0, 31, 8, 1, Solver2Path::Serial13},
      {"20 threads", 0, 0, 20, 0, Solver2Path::ThreadSweeps},
      {"30 threads", 0, 0, 30, 0, Solver2Path::ThreadSweeps},
      {"31 threads", 0, 0, 31, 0, Solver2Path::SerialSize},
      {"F 253 2", 2, 0, 0, 0, Solver2Path::SerialSize},
  };
  SizeSystem(true);
  for (const Row& r : rows) {
    F253Option = r.f253;
    SolverVariant = r.variant;
    NoThreads = r.threads;
    SOUFlag[1] = r.sou;
    EXPECT_EQ(ChooseSolver2Path(), r.path) << r.what;
  }
}

// Five iterations whatever K 4 says: the serial path equals the kernel with
// 5 sweeps on the same coefficients.
TEST(Solver2, ExactlyFiveIterations) {
  for (bool sou : {false, true}) {
    SizeSystem(sou);
    SolverIterations[1] = 200;
    for (int c = 1; c <= NoCells; ++c) Cf[c] = 0.2 * (c % 3);
    const auto start = CfCopy();
    solver2(Size);
    const auto got = CfCopy();
    std::copy(start.begin(), start.end(), Cf.data());
    GaussSeidelKernel(1, NoCells, 5);
    EXPECT_EQ(got, CfCopy()) << sou;
  }
}

// The other paths make 5 iterations too: the pick-up path without pick-up
// (no material, no settling) is the serial path, the partitioned path is
// GaussN's column pairs with 5 sweeps, and the thread-sweep path is five
// pairs of passes over its chunks.
TEST(Solver2, EveryPathMakesFiveIterations) {
  for (Solver2Path path : {Solver2Path::PickUp, Solver2Path::Partitioned, Solver2Path::ThreadSweeps}) {
    SizeSystem();
    SolverIterations[1] = 200;
    Berosion.allocate(4, MaxCeller);
    Bconc.allocate(4, MaxCeller);
    Barea.allocate(MaxCeller);
    BSedDistrib.allocate(2, 4, MaxCeller);
    for (int c = 1; c <= NoCells; ++c) {
      Bconc[Size][c] = 0.3;
      Barea[c] = 2.0;
      BSedDistrib[1][0][c] = 0.8;
    }
    F253Option = path == Solver2Path::PickUp ? 1 : 0;
    SolverVariant = path == Solver2Path::Partitioned ? 31 : 0;
    SetThreads(path == Solver2Path::ThreadSweeps ? 25 : 3);
    if (path == Solver2Path::ThreadSweeps) omp_set_num_threads(4);
    ASSERT_EQ(ChooseSolver2Path(), path);
    for (int c = 1; c <= NoCells; ++c) Cf[c] = 0.2 * (c % 3);
    const auto start = CfCopy();
    solver2(Size);
    const auto got = CfCopy();
    std::copy(start.begin(), start.end(), Cf.data());
    if (path == Solver2Path::Partitioned)
      GaussN(1, NoCells, 5);
    else if (path == Solver2Path::ThreadSweeps)
      ReferenceThreadSweeps(25);
    else
      GaussSeidelKernel(1, NoCells, 5);
    EXPECT_EQ(got, CfCopy()) << (int)path;
  }
}

// With fewer than two sizes the coefficients of the current equation serve.
TEST(Solver2, NoSizeRowsReadsCurrentEquation) {
  BuildCellList({SlopingBlock(6, 2, 4)});
  AssembleExactSystem(false);
  solver2(1);
  const auto got = CfCopy();
  AssembleExactSystem(false);
  GaussSeidelKernel(1, NoCells, 5);
  EXPECT_EQ(got, CfCopy());
}

// Starting at the solution, the fixed-work paths stay there.
TEST(Solver2, PathsBToELeaveSolution) {
  struct Row {
    int variant, threads, runtime;
    bool sou;
    Solver2Path path;
  };
  for (Row r : {Row{31, 4, 4, false, Solver2Path::Partitioned}, Row{33, 40, 8, false, Solver2Path::Partitioned},
                Row{0, 25, 4, false, Solver2Path::ThreadSweeps}, Row{0, 25, 4, true, Solver2Path::ThreadSweeps},
                Row{0, 0, 1, false, Solver2Path::SerialSize}, Row{0, 0, 1, true, Solver2Path::Serial13}}) {
    SizeSystem(r.sou);
    SolverVariant = r.variant;
    SetThreads(r.threads);
    omp_set_num_threads(r.runtime);
    ASSERT_EQ(ChooseSolver2Path(), r.path);
    for (int c = 1; c <= NoCells; ++c) Cf[c] = Exact(c);
    solver2(Size);
    EXPECT_LT(MaxError(), 1e-12) << r.variant << " " << r.threads;
  }
}

// The thread-sweep path with fewer cells than threads has one chunk of
// cells (the others are empty): the serial path.
TEST(Solver2, ThreadSweepsOnOneChunkEqualSerial) {
  SizeSystem();
  ASSERT_LT(NoCells, 200);
  solver2(Size);
  const auto serial = CfCopy();
  SizeSystem();
  CellFirst = CellLast - 18;
  for (int c = 1; c < CellFirst; ++c) Cf[c] = serial[c] + 1.0;
  const auto outside = CfCopy();
  NoThreads = 25;
  omp_set_num_threads(4);
  ASSERT_EQ(ChooseSolver2Path(), Solver2Path::ThreadSweeps);
  solver2(Size);
  const auto threads = CfCopy();
  SizeSystem();
  std::copy(outside.begin(), outside.end(), Cf.data());
  CellFirst = CellLast - 18;
  NoThreads = 0;
  solver2(Size);
  EXPECT_EQ(threads, CfCopy());
}

TEST(Solver2, PartitionedPathClearsEntryZeroAndFillsSecondBuffer) {
  SizeSystem();
  SolverVariant = 31;
  SetThreads(3);
  Cf[0] = 7.0;
  OldSolution[0] = 7.0;
  solver2(Size);
  EXPECT_EQ(Cf[0], 0.0);
  EXPECT_EQ(OldSolution[0], 0.0);
  // G 50 ninth value above 0: one partition.
  ParallelRegionSwitch[8] = 2;
  solver2(Size);
  EXPECT_EQ(Solver2Bounds[0], 0);
  EXPECT_EQ(Solver2Bounds[1], NoCells);
}

// Pick-up term of bottom cells, on pinned one-cell columns so that the value
// before each update is known.
TEST(Solver2, PickUpTable) {
  struct Row {
    const char* what;
    double phi, g, bsf, dt, w, bconc, area, value;
  };
  const Row rows[] = {
      {"no material of the size", 0.0, 0.8, 0.5, 10.0, 0.01, 0.3, 2.0, 0.4},
      {"steady time step gives equilibrium", 0.3, 0.8, 0.5, 1e-20, 0.01, 0.3, 2.0, 0.4},
      {"bed layer limits", 0.3, 1e-6, 0.5, 1e3, 0.01, 50.0, 2.0, 0.001},
      {"negative concentration, no material", 0.0, 0.8, 0.5, 10.0, 0.01, 0.3, 2.0, -0.2},
  };
  for (const Row& r : rows) {
    CellListOptions opt;
    opt.sizes = 3;
    BuildCellList({ColumnBlock{2, 4, 2, 2, [](int, int) { return 1; }}}, opt);
    Berosion.release();
    Berosion.allocate(4, MaxCeller);
    Bconc.release();
    Bconc.allocate(4, MaxCeller);
    Barea.release();
    Barea.allocate(MaxCeller);
    BSedDistrib.release();
    BSedDistrib.allocate(2, 4, MaxCeller);
    F253Option = 1;
    SolverVariant = 31;
    NoThreads = 25;
    SolverIterations[1] = 0;
    FallVelocity[Size] = r.w;
    BedSolidFraction = r.bsf;
    TimeStep = r.dt;
    for (int c = 1; c <= NoCells; ++c) {
      CapSize[Size][c] = 1e30;
      CsourceSize[Size][c] = 1e30 * r.value;
      Cf[c] = r.value;
      BSedDistrib[1][Size][c] = r.phi;
      BSedDistrib[1][0][c] = r.g;
      Bconc[Size][c] = r.bconc;
      Barea[c] = r.area;
    }
    solver2(Size);
    const double e1 = (r.g * r.phi * (r.bsf / r.dt) + r.value * r.w) * 1000.0 * r.area;
    const double e2 = r.bconc * r.phi * r.w * r.area * 1000.0;
    const double e = std::min(e1, e2);
    for (int c = 1; c <= NoCells; ++c) EXPECT_DOUBLE_EQ(Berosion[Size][c], e) << r.what;
    if (r.phi == 0.0 && r.value >= 0.0) {
      EXPECT_EQ(Berosion[Size][1], 0.0) << r.what;
    }
    if (r.dt == 1e-20) {
      EXPECT_EQ(Berosion[Size][1], e2) << r.what;
    }
    if (std::string(r.what) == "bed layer limits") {
      EXPECT_LT(e1, e2);
    }
  }
}

// P = 4 over 10 one-cell columns: first - 1, first + 1, first + 3, first + 5, last.
TEST(PartitionTables, RuleAOverOneCellColumns) {
  BuildCellList({ColumnBlock{2, 3, 2, 2, [](int, int) { return 1; }},
                 ColumnBlock{4, 13, 2, 2, [](int, int) { return 1; }}});
  const int first = Blocks[2].FirstCell, last = Blocks[2].LastCell;
  ASSERT_EQ(last - first + 1, 10);
  AssembleExactSystem(false);
  CellFirst = first;
  CellLast = last;
  SetThreads(4);
  SolverVariant = 31;
  solver2(1);
  SolverIterations[1] = 1;
  solver();
  const int want[5] = {first - 1, first + 1, first + 3, first + 5, last};
  for (int p = 0; p <= 4; ++p) {
    EXPECT_EQ(Solver2Bounds[p], want[p]) << p;
    EXPECT_EQ(PartitionBounds[p], want[p]) << p;
  }
}

TEST(PartitionTables, RulesAAndBOverTwentyCells) {
  BuildCellList({ColumnBlock{2, 21, 2, 2, [](int, int) { return 1; }}});
  int b[41];
  PartitionRuleB(1, 20, b);
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(b[2], 2);
  EXPECT_EQ(b[3], 3);
  EXPECT_EQ(b[4], 5);
  EXPECT_EQ(b[16], 20);
  PartitionRuleA(1, 20, 16, b);
  for (int p = 1; p <= 15; ++p) EXPECT_EQ(b[p], p);
  EXPECT_EQ(b[16], 20);
  // Rule B over 5 cells: h = 0.3125, boundaries at trunc(p h) - 1 past first.
  PartitionRuleB(1, 5, b);
  const int wantB[17] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
  for (int p = 0; p <= 16; ++p) EXPECT_EQ(b[p], wantB[p]) << p;
  // Fewer cells than partitions: all but the last are empty.
  PartitionRuleA(3, 5, 8, b);
  for (int p = 0; p < 8; ++p) EXPECT_EQ(b[p], 2);
  EXPECT_EQ(b[8], 5);
}

TEST(PartitionTables, BoundariesMoveToColumnTops) {
  BuildCellList({ColumnBlock{2, 5, 2, 2, [](int, int) { return 5; }}}, {3, 1});
  int b[5];
  // Columns of 5 cells, nk 3: a boundary at a column's bottom stops 3 cells up.
  EXPECT_FALSE(PartitionRuleA(1, 20, 3, b));
  EXPECT_EQ(b[1], 9);
  EXPECT_EQ(b[2], 15);
  BuildCellList({ColumnBlock{2, 5, 2, 2, [](int, int) { return 5; }}}, {11, 1});
  EXPECT_TRUE(PartitionRuleA(1, 20, 3, b));
  EXPECT_EQ(b[1], 10);  // nominal cell 6 climbs to the top of its column
  EXPECT_EQ(b[2], 15);
  EXPECT_EQ(b[3], 20);
}

// More partitions than the old fixed tables: sized from NoThreads.
TEST(PartitionTables, FortyThreads) {
  SizeSystem();
  SolverVariant = 31;
  SolverIterations[1] = 200;
  SetThreads(40);
  AssembleExactSystem(false);
  solver();
  EXPECT_LT(MaxError(), 1e-10);
  EXPECT_GE(PartitionBounds.size(), 41);
  for (int c = 1; c <= NoCells; ++c) Cf[c] = Exact(c);
  solver2(Size);
  EXPECT_LT(MaxError(), 1e-12);
  EXPECT_GE(Solver2Bounds.size(), 41);
  EXPECT_EQ(Solver2Bounds[40], NoCells);
}

}  // namespace
