// BlockCorrection and VerticalTDMA.
#include <gtest/gtest.h>

#include <cmath>

#include "model/model.h"
#include "solver_fixture.h"
#include "solvers/solvers.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Adds err(j) to every cell of the columns of row j of block b.
template <class Fn>
void AddLineError(const BlockRecord& b, Fn err) {
  for (int i = b.IFirst; i <= b.ILast; ++i)
    for (int j = b.JFirst; j <= b.JLast; ++j)
      for (int c = (int)GridZ[i][j][0]; c > 0; c = Ccellt[c]) Cf[c] += err(j);
}

void SetExact() {
  for (int c = 1; c <= NoCells; ++c) Cf[c] = Exact(c);
}

TEST(BlockCorrection, ConstantErrorOnJLinesIsRemovedInOneCall) {
  for (int variant : {0, 1}) {
    BuildCellList({SlopingBlock(7, 6, 5)});
    BlockCorrection2 = variant;
    AssembleExactSystem(false);
    SetExact();
    AddLineError(Blocks[1], [](int j) { return 0.1 * j - 0.3; });
    ASSERT_GT(MaxError(), 0.05);
    BlockCorrection();
    EXPECT_LT(MaxError(), 1e-12) << "variant " << variant;
  }
}

// Two blocks whose j ranges start at different rows, one with a column
// without cells: each block's system starts afresh before its first line.
// A wall coefficient in block 2's first row (to the missing neighbour, whose
// value 0 adds nothing) makes a left-over start of the recursion show; the
// chained variant couples that row to block 1 on purpose, so it runs without.
TEST(BlockCorrection, BlocksWithDifferentFirstRows) {
  for (int variant : {0, 1, 2}) {
    BuildCellList({ColumnBlock{2, 5, 2, 10, [](int i, int j) { return (i == 3 && j == 6) ? 0 : 3; }},
                   ColumnBlock{8, 10, 5, 8, [](int, int) { return 2; }}});
    ASSERT_EQ(GridZ[3][6][0], 0.0);
    BlockCorrection2 = variant == 1 ? 1 : 0;
    AssembleExactSystem(false);
    if (variant == 2)
      for (int i = 8; i <= 10; ++i)
        for (int c = (int)GridZ[i][5][0]; c > 0; c = Ccellt[c]) Cas[c] = 0.7;
    SetExact();
    AddLineError(Blocks[1], [](int j) { return 0.1 * j - 0.3; });
    AddLineError(Blocks[2], [](int j) { return 0.2 - 0.05 * j; });
    BlockCorrection();
    EXPECT_LT(MaxError(), 1e-12) << "variant " << variant;
  }
}

TEST(BlockCorrection, FixedLineGetsNoCorrection) {
  // Two rows of columns: row 3 holds fixed values (Cap 1e15) at the solution,
  // row 2 an error that the correction removes.
  BuildCellList({ColumnBlock{2, 5, 2, 3, [](int, int) { return 3; }}});
  AssembleExactSystem(false);
  for (int i = 2; i <= 5; ++i)
    for (int c = (int)GridZ[i][3][0]; c > 0; c = Ccellt[c]) {
      const double rest = Csource[c] - Cap[c] * Exact(c);
      Cap[c] = 1e15;
      Csource[c] = Cap[c] * Exact(c) + rest;
    }
  SetExact();
  AddLineError(Blocks[1], [](int j) { return j == 2 ? 0.5 : 0.0; });
  BlockCorrection();
  EXPECT_LT(MaxError(), 1e-12);
  for (int i = 2; i <= 5; ++i)
    for (int c = (int)GridZ[i][3][0]; c > 0; c = Ccellt[c]) EXPECT_NEAR(Cf[c], Exact(c), 1e-13);
}

// Fixed top cells (the surface cells of "F 36" 13 to 19) bound their
// columns: an error on the cells below them is removed exactly by both
// variants, and the fixed cells keep their values.
TEST(BlockCorrection, FixedTopCellsBoundTheirColumns) {
  for (int variant : {0, 1}) {
    BuildCellList({ColumnBlock{2, 5, 2, 5, [](int, int) { return 3; }}});
    BlockCorrection2 = variant;
    AssembleExactSystem(false);
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellt[c] == 0) {
        const double rest = Csource[c] - Cap[c] * Exact(c);
        Cap[c] = 1e20;
        Csource[c] = Cap[c] * Exact(c) + rest;
      }
    SetExact();
    for (int i = 2; i <= 5; ++i)
      for (int c = (int)GridZ[i][3][0]; Ccellt[c] > 0; c = Ccellt[c]) Cf[c] += 0.5;
    BlockCorrection();
    EXPECT_LT(MaxError(), 1e-12) << "variant " << variant;
  }
}

TEST(BlockCorrection, AllCellsFixedChangeNothing) {
  BuildCellList({SlopingBlock(4, 3, 3)});
  AssembleExactSystem(false);
  for (int c = 1; c <= NoCells; ++c) {
    Cap[c] = 1e16;
    Cf[c] = 2.0 + c;
  }
  const auto before = CfCopy();
  BlockCorrection();
  EXPECT_EQ(CfCopy(), before);
}

TEST(BlockCorrection, SkippedBlocksAndSettings) {
  struct Row {
    const char* what;
    int variant, type, active, sou, f137;
    bool changes;
  };
  const Row rows[] = {
      {"A", 0, 0, 1, 0, 0, true},
      {"B", 1, 0, 1, 0, 0, true},
      {"F 98 2", 2, 0, 1, 0, 0, false},
      {"A hydrostatic block", 0, 1, 1, 0, 0, false},
      {"A inactive block", 0, 0, 0, 0, 0, false},
      {"B inactive block: pass 2 only", 1, 0, 0, 0, 0, true},
      {"second-order terms", 0, 0, 1, 1, 0, false},
      {"F 137 1", 0, 0, 1, 0, 1, false},
  };
  for (const Row& r : rows) {
    CellListOptions opt;
    opt.secondNeighbours = r.sou;
    BuildCellList({SlopingBlock(4, 3, 3)}, opt);
    BlockCorrection2 = r.variant;
    Blocks[1].Type = r.type;
    Blocks[1].Active = r.active;
    SOUFlag[1] = r.sou;
    VerticalGridVariant = r.f137;
    AssembleExactSystem(false);
    SetExact();
    AddLineError(Blocks[1], [](int j) { return 0.1 * j; });
    const auto before = CfCopy();
    BlockCorrection();
    EXPECT_EQ(CfCopy() != before, r.changes) << r.what;
  }
}

// Second-order flag without the arrays: the correction runs.
TEST(BlockCorrection, SecondOrderFlagWithoutArraysRuns) {
  BuildCellList({SlopingBlock(4, 3, 3)});
  SOUFlag[1] = 1;
  AssembleExactSystem(false);
  SetExact();
  AddLineError(Blocks[1], [](int j) { return 0.1 * j; });
  BlockCorrection();
  EXPECT_LT(MaxError(), 1e-12);
}

TEST(BlockCorrection, ChainedVariantOnTwoBlocksWithMoreLinesThanTheWorkArrays) {
  BuildCellList({ColumnBlock{2, 3, 2, 20, [](int, int) { return 2; }},
                 ColumnBlock{4, 5, 2, 20, [](int, int) { return 2; }}});
  ASSERT_LT(BlockCorrWork1.size(), 2 * 19 + 2);
  BlockCorrection2 = 1;
  AssembleExactSystem(false);
  SetExact();
  AddLineError(Blocks[1], [](int j) { return 0.05 * j; });
  AddLineError(Blocks[2], [](int j) { return 0.05 * j; });
  const double before = MaxError();
  BlockCorrection();
  EXPECT_GE(BlockCorrWork1.size(), 2 * 19 + 2);
  for (int c = 1; c <= NoCells; ++c) ASSERT_TRUE(std::isfinite(Cf[c]));
  EXPECT_LT(MaxError(), 0.5 * before);
}

TEST(BlockCorrection, SingleRowBlockGetsResidualOverA) {
  BuildCellList({ColumnBlock{2, 4, 3, 3, [](int, int) { return 1; }}});
  AssembleExactSystem(false);
  SetExact();
  for (int c = 1; c <= NoCells; ++c) Cf[c] += 0.25;
  BlockCorrection();
  EXPECT_LT(MaxError(), 1e-12);
}

// The lines of constant i, worked by hand on one row of two one-cell columns
// (cells 1 and 2, linked east-west, each with a south coefficient to the
// missing neighbour): pass 1 leaves residuals 1 and -1, which pass 2 takes
// up.  Variant A keeps Cas out of the centre sum in the block's first row;
// variant B only in row 2, and takes in blocks that are not active.
TEST(BlockCorrection, ILineSumsOfEachVariant) {
  struct Row {
    const char* what;
    int variant, row, active;
    double d2;  // pass-2 correction of line i = 2; line i = 3 gets -d2
  };
  const Row rows[] = {
      {"A, first row 3: Cas left out", 0, 3, 1, 0.2},
      {"B, row 3: Cas subtracted", 1, 3, 1, 0.25},
      {"B, row 2: Cas left out", 1, 2, 1, 0.2},
      {"B, inactive block: pass 2 only", 1, 3, 0, 0.0},
  };
  for (const Row& r : rows) {
    const int row = r.row;
    BuildCellList({ColumnBlock{2, 3, row, row, [](int, int) { return 1; }}});
    ASSERT_EQ(NoCells, 2);
    Blocks[1].Active = r.active;
    BlockCorrection2 = r.variant;
    Cap[1] = Cap[2] = 4.0;
    Cae[1] = 1.0;
    Caw[2] = 1.0;
    Cas[1] = Cas[2] = 1.0;  // to cell 0, whose value is 0
    Csource[1] = 2.0;
    Csource[2] = 0.0;
    Cf[0] = Cf[1] = Cf[2] = 0.0;
    BlockCorrection();
    if (r.active) {
      // Pass 1: one line, A = 3 + 3, R = 2, correction 1/3; residuals 1, -1.
      // Pass 2, A per line 4 (or 3 with Cas), Be = (1, 0), Bw = (0, 1).
      EXPECT_NEAR(Cf[1], 1.0 / 3.0 + r.d2, 1e-14) << r.what;
      EXPECT_NEAR(Cf[2], 1.0 / 3.0 - r.d2, 1e-14) << r.what;
    } else {
      // No active block: pass 1 is empty and the i-lines run from 2 to 2 only,
      // so line 2 alone takes up its residual 2 over A = 4 - 1.
      EXPECT_NEAR(Cf[1], 2.0 / 3.0, 1e-14) << r.what;
      EXPECT_EQ(Cf[2], 0.0) << r.what;
    }
  }
}

// Every pivot gets 1e-20: a cell whose pivot is exactly 0 divides by it.
TEST(VerticalTDMA, PivotTakesTheSmallAddition) {
  BuildCellList({ColumnBlock{2, 3, 2, 2, [](int, int) { return 1; }}});
  Cap[1] = 0.0;
  Csource[1] = 3e-20;
  Cap[2] = 2.0;
  Csource[2] = 1.0;
  VerticalTDMA();
  EXPECT_DOUBLE_EQ(Cf[1], 3.0);
  EXPECT_EQ(Cf[2], 1.0 / (2.0 + 1e-20));
}

// Two 3-cell columns numbered 1 to 6, the chain broken by Cat[3] = Cab[4] = 0;
// the array ends right after cell 6.
TEST(VerticalTDMA, TwoColumnsGiveExactTridiagonalSolutions) {
  CellListOptions opt;
  opt.spareCells = 0;
  BuildCellList({ColumnBlock{2, 3, 2, 2, [](int, int) { return 3; }}}, opt);
  ASSERT_EQ(NoCells, 6);
  ASSERT_EQ(Cf.size(), 7);
  for (int c = 1; c <= 6; ++c) {
    Cat[c] = (c == 3 || c == 6) ? 0.0 : 0.7 + 0.1 * c;
    Cab[c] = (c == 1 || c == 4) ? 0.0 : 0.4 + 0.05 * c;
    Cae[c] = Caw[c] = 0.0;
    Cap[c] = Cat[c] + Cab[c] + 0.5;
  }
  for (int c = 1; c <= 6; ++c) {
    double rhs = Cap[c] * Exact(c);
    if (Cat[c] != 0.0) rhs -= Cat[c] * Exact(c + 1);
    if (Cab[c] != 0.0) rhs -= Cab[c] * Exact(c - 1);
    Csource[c] = rhs;
    Cf[c] = -3.0;
  }
  VerticalTDMA();
  for (int c = 1; c <= 6; ++c) EXPECT_NEAR(Cf[c], Exact(c), 1e-12) << c;
}

TEST(VerticalTDMA, HorizontalNeighboursEnterWithStartValues) {
  BuildCellList({ColumnBlock{2, 3, 2, 2, [](int, int) { return 1; }}});
  Cap[1] = Cap[2] = 2.0;
  Cae[1] = 1.0;  // east of cell 1 is cell 2
  Caw[2] = 1.0;
  Csource[1] = Csource[2] = 1.0;
  Cf[1] = 3.0;
  Cf[2] = 5.0;
  VerticalTDMA();
  // One Jacobi point update each (the 1e-20 is below the last bit).
  EXPECT_DOUBLE_EQ(Cf[1], (5.0 + 1.0) / 2.0);
  EXPECT_DOUBLE_EQ(Cf[2], (3.0 + 1.0) / 2.0);
}

TEST(VerticalTDMA, SecondOrderFlagSolvesWholeList) {
  CellListOptions opt;
  opt.secondNeighbours = true;
  BuildCellList({SlopingBlock(4, 2, 3)}, opt);
  AssembleExactSystem(false);
  for (int c = 1; c <= NoCells; ++c) Cae[c] = Caw[c] = Can[c] = Cas[c] = 0.0;
  for (int c = 1; c <= NoCells; ++c) {
    double rhs = Cap[c] * Exact(c);
    if (Ccellt[c]) rhs -= Cat[c] * Exact(Ccellt[c]);
    if (Ccellb[c]) rhs -= Cab[c] * Exact(Ccellb[c]);
    Csource[c] = rhs;
  }
  SOUFlag[1] = 1;
  CellFirst = CellLast = NoCells;
  VerticalTDMA();
  EXPECT_LT(MaxError(), 1e-12);
}

}  // namespace
