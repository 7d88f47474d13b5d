// Multigrid steps on hand-made levels: coarse equations, transfer back to the
// columns, the first-level chunks, and the water-level equation solver.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <vector>

#include "grid/multigrid_levels.h"
#include "model/model.h"
#include "solvers/multigrid.h"
#include "support/child.h"
#include "support/column_blocks.h"

using namespace telvo::test;
using namespace telvo;

namespace {

void MultigridOne() { SurfaceMultigrid = 1; }
void MultigridThree() { SurfaceMultigrid = 3; }
// The water-level equation covers every block.
void SurfaceInEveryBlock() {
  for (int b = 0; b < 100; ++b) BlockSurfaceFlags[b] = 1;
}

// Unit horizontal coefficients to every existing lateral neighbour.
void UnitHorizontal() {
  for (int c = 1; c <= NoCells; ++c) {
    Cae[c] = Ccelle[c] ? 1.0 : 0.0;
    Caw[c] = Ccellw[c] ? 1.0 : 0.0;
    Can[c] = Ccelln[c] ? 1.0 : 0.0;
    Cas[c] = Ccells[c] ? 1.0 : 0.0;
    Cat[c] = Cab[c] = 0.5;
    Cap[c] = Cae[c] + Caw[c] + Can[c] + Cas[c] + 1.0;
    Csource[c] = 0.1 * c;
  }
}

// One symmetric in-place sweep (forward, then backward) of the five-point
// equation over first..last, from the values in x (indexed by cell number).
void ReferencePair(std::vector<double>& x, int first, int last) {
  auto update = [&x](int k) {
    return (Cae[k] * x[Ccelle[k]] + Caw[k] * x[Ccellw[k]] + Can[k] * x[Ccelln[k]] + Cas[k] * x[Ccells[k]] +
            Csource[k]) /
           Cap[k];
  };
  for (int k = first; k <= last; ++k) x[k] = update(k);
  for (int k = last; k >= first; --k) x[k] = update(k);
}

}  // namespace

TEST(AlgMGSolve, FirstLevelSweepOfEachForm) {
  // A row of 10 first-level cells.  The chunked sweep: chunks of 2, 2, 2
  // and 4 cells, one pair each, every chunk reading its neighbour chunks as
  // they were before the sweep.
  struct Case {
    int equation, threads;
    bool chunked;
  };
  const Case cases[] = {{4, 4, true}, {4, 0, false}, {1, 4, false}};
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.equation << " " << t.threads);
    ExpectCleanChild([&t] {
      ThreeCellBlock(10, 1, MultigridOne);
      BuildMultigridLevels();
      UnitHorizontal();
      for (int c = 1; c <= NoCells; ++c) Cvelx_res[c] = 0.01 * c;
      Cf.alias(t.equation == 4 ? Pres : Cvelx);
      omp_set_num_threads(t.threads > 0 ? t.threads : 1);
      NoThreads = t.threads;
      Equation = t.equation;
      AlgMGSolve();
      const BlockRecord& rec = Blocks[NoBlocks + 1];
      std::vector<double> x(rec.LastCell + 1, 0.0);
      x[0] = Cf[0];
      if (t.chunked) {
        const int bounds[5] = {0, 2, 4, 6, 10};
        const std::vector<double> before = x;
        for (int q = 0; q < 4; ++q) {
          std::vector<double> own = before;
          const int a = rec.FirstCell + bounds[q], b = rec.FirstCell + bounds[q + 1] - 1;
          ReferencePair(own, a, b);
          for (int k = a; k <= b; ++k) x[k] = own[k];
        }
      } else {
        ReferencePair(x, rec.FirstCell, rec.LastCell);
      }
      for (int k = rec.FirstCell; k <= rec.LastCell; ++k) {
        CHILD_EXPECT_NEAR(Cf[k], x[k], 1e-12);
        // The column sums of the coefficients and sources.
        const int c1 = Cchildren[k][1];
        if (t.equation == 4) CHILD_EXPECT_NEAR(Csource[k], Csource[c1] + Csource[c1 + 1] + Csource[c1 + 2], 1e-12);
      }
      CHILD_EXPECT(x[rec.FirstCell + 4] != 0.0);
    });
  }
}

TEST(AlgMGSolve, PressureFormCopiesTheColumnValue) {
  ExpectCleanChild([] {
    ThreeCellBlock(10, 1, MultigridOne);
    BuildMultigridLevels();
    UnitHorizontal();
    Equation = 4;
    AlgMGSolve();
    const BlockRecord& rec = Blocks[NoBlocks + 1];
    CHILD_EXPECT(rec.LastCell - rec.FirstCell + 1 == 10);
    // Inside the row: three cells with east and west coefficients of 1.
    const int k = GridCell[5][2][1];
    CHILD_EXPECT(Cae[k] == 3.0 && Caw[k] == 3.0 && Cap[k] == 6.0);
    for (int kk = rec.FirstCell; kk <= rec.LastCell; ++kk)
      for (int c = Cchildren[kk][1]; c <= Cchildren[kk][2]; ++c) CHILD_EXPECT(Cf[c] == Cf[kk]);
  });
}

TEST(AlgMGSolve, CorrectionFormAddsToTheColumn) {
  ExpectCleanChild([] {
    ThreeCellBlock(10, 6, MultigridOne);
    BuildMultigridLevels();
    UnitHorizontal();
    std::vector<double> before(NoCells + 1);
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx_res[c] = 0.01 * (c % 7);
      Cvelx[c] = 0.5 + 0.001 * c;
      before[c] = Cvelx[c];
    }
    Cf.alias(Cvelx);
    Equation = 1;
    AlgMGSolve();
    const BlockRecord& rec = Blocks[NoBlocks + 1];
    for (int k = rec.FirstCell; k <= rec.LastCell; ++k) {
      const int c1 = Cchildren[k][1], c2 = Cchildren[k][2];
      double A = 0, R = 0;
      for (int c = c1; c <= c2; ++c) {
        A += Caw[c] + Cae[c] + Can[c] + Cas[c];
        R += Cvelx_res[c];
      }
      CHILD_EXPECT(std::fabs(Cap[k] - 2 * A) < 1e-12);
      CHILD_EXPECT(std::fabs(Csource[k] - R / 3 * A) < 1e-12);
      for (int c = c1; c <= c2; ++c) CHILD_EXPECT(std::fabs(Cvelx[c] - (before[c] + Cf[k])) < 1e-15);
    }
  });
}

TEST(AlgMGSolve, CoarseCellsWithoutOutsideCoefficients) {
  ExpectCleanChild([] {
    ThreeCellBlock(10, 6, MultigridThree);
    BuildMultigridLevels();
    UnitHorizontal();
    // No horizontal coefficient anywhere: every coarse sum is 0.
    for (int c = 1; c <= NoCells; ++c) Cae[c] = Caw[c] = Can[c] = Cas[c] = 0.0;
    const int column = GridCell[4][4][1];
    const int level3 = Blocks[NoBlocks + 2].FirstCell;
    Equation = 4;
    AlgMGSolve();
    CHILD_EXPECT(Cap[column] == 100.0 && Cap[level3] == 100.0);
    for (int c = 1; c <= Blocks[NoBlocks + NoMGLevels - 1].LastCell; ++c) CHILD_EXPECT(std::isfinite(Cf[c]));
    for (int c = 1; c <= NoCells; ++c) Cvelx_res[c] = 0.01;
    Cf.alias(Cvelx);
    Equation = 1;
    AlgMGSolve();
    CHILD_EXPECT(Cap[column] == 200.0 && Cap[level3] == 200.0);
    for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(std::isfinite(Cvelx[c]));
  });
}

TEST(AlgMGSolve, FirstLevelChunks) {
  int a, e;
  const int expect[4][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 10}};
  for (int t = 1; t <= 4; ++t) {
    MultigridChunk(1, 10, 4, t, a, e);
    EXPECT_EQ(a, expect[t - 1][0]);
    EXPECT_EQ(e, expect[t - 1][1]);
  }
  // More threads than cells: everything in the last chunk.
  MultigridChunk(1, 3, 8, 8, a, e);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(e, 3);
  MultigridChunk(1, 3, 8, 2, a, e);
  EXPECT_GT(a, e);
}

TEST(AlgMGSolve, WhenTheFirstLevelSweepIsChunked) {
  struct Case {
    int threads, g50, variant;
    bool chunked;
  };
  const Case cases[] = {{4, 0, 0, true}, {4, 2, 26, true}, {0, 0, 0, false}, {4, 1, 0, false}, {4, 0, 27, false}};
  for (const Case& c : cases) {
    NoThreads = c.threads;
    ParallelRegionSwitch[8] = c.g50;
    SolverVariant = c.variant;
    EXPECT_EQ(MultigridChunkedSweep(), c.chunked) << c.threads << " " << c.g50 << " " << c.variant;
  }
  NoThreads = 0;
  ParallelRegionSwitch[8] = 0;
  SolverVariant = 0;
}

TEST(AlgMGSolve, FirstRecordAfterManyBlocks) {
  ExpectCleanChild([] {
    AllocateForColumns(30, 30, 11, MultigridOne);
    for (int b = 1; b <= 20; ++b) MakeColumnBlock(b, 1 + b, 2, 1, 3, ThreeCells);
    BuildMultigridLevels();
    CHILD_EXPECT(MultigridFirstRecord() == 21);
    CHILD_EXPECT(Blocks[21].Type == 2 && Blocks[21].GridLevel == 2);
  });
}

TEST(ColumnResidualCorrection, OneLevelAddsTheColumnMean) {
  ExpectCleanChild([] {
    ThreeCellBlock(6, 4, MultigridOne);
    BuildMultigridLevels();
    UnitHorizontal();
    std::vector<double> before(NoCells + 1), mean(NoCells + 1);
    for (int c = 1; c <= NoCells; ++c) {
      Ckinen_res[c] = 0.001 * c;
      Ckinen[c] = 1.0;
      before[c] = Ckinen[c];
    }
    const BlockRecord& rec = Blocks[NoBlocks + 1];
    for (int k = rec.FirstCell; k <= rec.LastCell; ++k) {
      const int c1 = Cchildren[k][1];
      mean[c1] = (Ckinen_res[c1] + Ckinen_res[c1 + 1] + Ckinen_res[c1 + 2]) / 3;
    }
    // Cf names another field: the first-level sweep does not touch the means.
    Cf.alias(Pres);
    Equation = 5;
    ColumnResidualCorrection(1);
    for (int k = rec.FirstCell; k <= rec.LastCell; ++k) {
      const int c1 = Cchildren[k][1];
      for (int c = c1; c <= c1 + 2; ++c) CHILD_EXPECT(std::fabs(Ckinen[c] - (before[c] + mean[c1])) < 1e-15);
    }
  });
}

TEST(ColumnResidualCorrection, ThreeLevelsSmoothAndLeaveCfAtTheResidual) {
  ExpectCleanChild([] {
    ThreeCellBlock(10, 6, MultigridThree);
    BuildMultigridLevels();
    UnitHorizontal();
    for (int c = 1; c <= NoCells; ++c) {
      Cvely_res[c] = 0.01;
      Cvely[c] = 0.0;
    }
    // Coefficients of the level cells as a multigrid step would leave them:
    // every level cell held at 0.02.
    const int lastCell = Blocks[NoBlocks + NoMGLevels - 1].LastCell;
    for (int k = NoCells + 1; k <= lastCell; ++k) {
      Cap[k] = 4.0;
      Cae[k] = Caw[k] = Can[k] = Cas[k] = 0.0;
      Csource[k] = 0.08;
    }
    // A level cell without children is left out of the restriction.
    const int orphan = Blocks[NoBlocks + 2].FirstCell;
    for (int e = 1; e <= 4; ++e) Cchildren[orphan][e] = 0;
    Cvely_res[orphan] = 0.5;
    Equation = 2;
    ColumnResidualCorrection(3);
    CHILD_EXPECT(Cf.data() == Cvely_res.data());
    for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(std::fabs(Cvely[c] - 0.02) < 1e-15);
    // The restriction gave level 3 the mean of its children, and the
    // downward pass averaged parent and child.
    const int level2 = Blocks[NoBlocks + 1].FirstCell;
    CHILD_EXPECT(std::fabs(Cvely_res[level2] - 0.02) < 1e-15);
    CHILD_EXPECT(std::isfinite(Cvely_res[orphan]));
    // Other equations have no residual field: nothing happens.
    Equation = 4;
    const double v = Cvely[1];
    ColumnResidualCorrection(3);
    CHILD_EXPECT(Cvely[1] == v);
  });
}

namespace {

// A five-point system on the bottom cells with a known solution x*.
void LevelSystem(std::vector<double>& x) {
  x.assign(NoCells + 1, 0.0);
  for (int c = 1; c <= NoCells; ++c)
    if (Ccellb[c] == 0) x[c] = std::sin(0.3 * c) + 2.0;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellb[c] != 0) continue;
    Cae[c] = Ccelle[c] ? 1.0 : 0.0;
    Caw[c] = Ccellw[c] ? 1.0 : 0.0;
    Can[c] = Ccelln[c] ? 1.0 : 0.0;
    Cas[c] = Ccells[c] ? 1.0 : 0.0;
    Cap[c] = Cae[c] + Caw[c] + Can[c] + Cas[c] + 1.0;
    Csource[c] = Cap[c] * x[c] - Cae[c] * x[Ccelle[c]] - Caw[c] * x[Ccellw[c]] - Can[c] * x[Ccelln[c]] -
                 Cas[c] * x[Ccells[c]];
  }
}

}  // namespace

TEST(SolveLevelEquation, FivePointReachesTheSolution) {
  ExpectCleanChild([] {
    ThreeCellBlock(6, 4);
    SurfaceInEveryBlock();
    std::vector<double> x;
    LevelSystem(x);
    for (int c = 1; c <= NoCells; ++c) Cf[c] = Ccellb[c] == 0 ? 0.0 : 7.0;
    SurfSweeps1 = 50;
    SurfSweeps2 = 350;
    SolveLevelEquation(4);
    for (int c = 1; c <= NoCells; ++c) {
      if (Ccellb[c] == 0) {
        CHILD_EXPECT(std::fabs(Cf[c] - x[c]) < 1e-10);
      } else {
        CHILD_EXPECT(Cf[c] == 7.0);
      }
    }
  });
}

TEST(SolveLevelEquation, NinePointAndBlockFlags) {
  ExpectCleanChild([] {
    AllocateForColumns(14, 20, 11, [] { F63Option = 1; });
    MakeColumnBlock(1, 2, 2, 6, 4, ThreeCells);
    MakeColumnBlock(2, 2, 8, 6, 4, ThreeCells);
    SurfaceInEveryBlock();
    BlockSurfaceFlags[2] = 0;
    std::vector<double> x;
    LevelSystem(x);
    // One south neighbour loses its east link: the south-east cell is then
    // found through the east neighbour's south link.
    const int c0 = (int)GridZ[3][4][0];
    Ccelle[Ccells[c0]] = 0;
    LevelSystem(x);
    // Diagonal couplings through the second route at the corners.
    for (int c = 1; c <= NoCells; ++c) {
      if (Ccellb[c] != 0) continue;
      int SE = Ccelle[Ccells[c]] ? Ccelle[Ccells[c]] : Ccells[Ccelle[c]];
      int NW = Ccellw[Ccelln[c]] ? Ccellw[Ccelln[c]] : Ccelln[Ccellw[c]];
      Cass[c] = SE ? 0.25 : 0.0;
      Cann[c] = NW ? 0.25 : 0.0;
      Caee[c] = Caww[c] = 0.0;
      Cap[c] += Cass[c] + Cann[c];
      Csource[c] += (Cass[c] + Cann[c]) * x[c] - Cass[c] * x[SE] - Cann[c] * x[NW];
    }
    for (int c = 1; c <= NoCells; ++c) Cf[c] = 0.0;
    SurfSweeps1 = 200;
    SolveLevelEquation(8);
    for (int c = Blocks[1].FirstCell; c <= Blocks[1].LastCell; ++c)
      if (Ccellb[c] == 0) CHILD_EXPECT(std::fabs(Cf[c] - x[c]) < 1e-10);
    for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) CHILD_EXPECT(Cf[c] == 0.0);
  });
}

namespace {

// Diagonal neighbours as the level equation finds them: through a lateral
// neighbour, by the second route when the first gives no cell.
struct Diagonals {
  int se, sw, ne, nw;
};
Diagonals DiagonalsOf(int c) {
  const int W = Ccellw[c], E = Ccelle[c], S = Ccells[c], N = Ccelln[c];
  return {Ccelle[S] ? Ccelle[S] : Ccells[E], Ccellw[S] ? Ccellw[S] : Ccells[W], Ccelle[N] ? Ccelle[N] : Ccelln[E],
          Ccellw[N] ? Ccellw[N] : Ccelln[W]};
}

// The nine-point system with solution x on the bottom cells: diagonal
// coefficients 0.25 (south-east in Cass, south-west in Caww, north-east in
// Caee, north-west in Cann).
void NinePointSystem(std::vector<double>& x) {
  LevelSystem(x);
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellb[c] != 0) continue;
    const Diagonals g = DiagonalsOf(c);
    Cass[c] = g.se ? 0.25 : 0.0;
    Caww[c] = g.sw ? 0.25 : 0.0;
    Caee[c] = g.ne ? 0.25 : 0.0;
    Cann[c] = g.nw ? 0.25 : 0.0;
    Cap[c] += Cass[c] + Caww[c] + Caee[c] + Cann[c];
    Csource[c] += (Cass[c] + Caww[c] + Caee[c] + Cann[c]) * x[c] - Cass[c] * x[g.se] - Caww[c] * x[g.sw] -
                  Caee[c] * x[g.ne] - Cann[c] * x[g.nw];
  }
}

}  // namespace

TEST(SolveLevelEquation, NinePointPassesAndSecondRoutes) {
  ExpectCleanChild([] {
    ThreeCellBlock(6, 4, [] { F63Option = 1; });
    SurfaceInEveryBlock();
    // Cell (4, 3) finds all four diagonals by the second route.
    const int c0 = (int)GridZ[4][3][0];
    Ccelle[Ccells[c0]] = Ccellw[Ccells[c0]] = 0;
    Ccelle[Ccelln[c0]] = Ccellw[Ccelln[c0]] = 0;
    std::vector<double> x;
    NinePointSystem(x);
    const Diagonals g = DiagonalsOf(c0);
    CHILD_EXPECT(g.se == (int)GridZ[5][2][0] && g.sw == (int)GridZ[3][2][0] && g.ne == (int)GridZ[5][4][0] &&
                 g.nw == (int)GridZ[3][4][0]);
    // One iteration: four passes, i rising or falling outside, j inside.
    std::vector<double> y(NoCells + 1, 0.0);
    for (int c = 0; c <= NoCells; ++c) Cf[c] = y[c] = 0.01 * (c % 5);
    for (int pass = 0; pass < 4; ++pass)
      for (int ii = 2; ii <= 7; ++ii)
        for (int jj = 2; jj <= 5; ++jj) {
          const int i = pass < 2 ? ii : 9 - ii, j = pass % 2 == 0 ? jj : 7 - jj;
          const int c = (int)GridZ[i][j][0];
          const Diagonals h = DiagonalsOf(c);
          y[c] = (y[Ccellw[c]] * Caw[c] + Csource[c] + y[Ccelle[c]] * Cae[c] + y[Ccells[c]] * Cas[c] +
                  y[Ccelln[c]] * Can[c] + y[h.se] * Cass[c] + y[h.sw] * Caww[c] + y[h.ne] * Caee[c] +
                  y[h.nw] * Cann[c]) /
                 Cap[c];
        }
    SurfSweeps1 = 1;
    SolveLevelEquation(8);
    for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(Cf[c] == y[c]);
    SurfSweeps1 = 200;
    SolveLevelEquation(8);
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellb[c] == 0) CHILD_EXPECT(std::fabs(Cf[c] - x[c]) < 1e-10);
  });
}

TEST(AlgMGSurf, MultigridStartThenTheIterations) {
  ExpectCleanChild([] {
    ThreeCellBlock(6, 4, MultigridOne);
    BuildMultigridLevels();
    SurfaceInEveryBlock();
    std::vector<double> x;
    LevelSystem(x);
    auto start = [] {
      for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.3;
    };
    // By hand: the multigrid start, then nine iterations without it.
    start();
    AlgMGSurf();
    const int bottom = (int)GridZ[4][3][0];
    CHILD_EXPECT(Cf[bottom] != 0.3 && Cf[bottom + 1] == 0.3);
    SurfaceMultigrid = 0;
    SurfSweeps2 = 9;
    SolveLevelEquation(4);
    std::vector<double> byHand(NoCells + 1);
    for (int c = 1; c <= NoCells; ++c) byHand[c] = Cf[c];
    // "F 168" 1 with a second "F 239" value of 9 does the same.
    SurfaceMultigrid = 1;
    start();
    SolveLevelEquation(4);
    for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(Cf[c] == byHand[c]);
  });
}

TEST(AlgMGSurf, RunsOnlyBelowTenSweeps) {
  ExpectCleanChild([] {
    ThreeCellBlock(6, 4, MultigridOne);
    BuildMultigridLevels();
    SurfaceInEveryBlock();
    std::vector<double> x;
    LevelSystem(x);
    const BlockRecord& rec = Blocks[NoBlocks + 1];
    // Second value 10: no multigrid start, so the level cells stay untouched.
    for (int k = rec.FirstCell; k <= rec.LastCell; ++k) Cap[k] = -1.0;
    SurfSweeps2 = 10;
    SolveLevelEquation(4);
    CHILD_EXPECT(Cap[rec.FirstCell] == -1.0);
    // Second value 9: the multigrid start copies the bottom cells' equation.
    SurfSweeps2 = 9;
    SolveLevelEquation(4);
    CHILD_EXPECT(Cap[rec.FirstCell] == Cap[Cchildren[rec.FirstCell][1]]);
  });
}

TEST(AlgMGSurf, FixedChildPinsItsCoarseCell) {
  ExpectCleanChild([] {
    ThreeCellBlock(6, 4, [] { SurfaceMultigrid = 2; });
    BuildMultigridLevels();
    std::vector<double> x;
    LevelSystem(x);
    const int pinned = (int)GridZ[2][2][0];
    Cap[pinned] = 1e30;
    Csource[pinned] = 1e30 * 3.0;
    AlgMGSurf();
    const int coarse = Cchildren[GridCell[2][2][1]][0];
    CHILD_EXPECT(coarse > 0 && Cap[coarse] >= 1e30);
  });
}
