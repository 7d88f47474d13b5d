// NestedBlockRelaxation and NestedBlockFeedback on a hand-made cell list:
// block 1 holds the parent p (cell 1) and a second cell q (cell 2), block 2
// (nesting level 1) the nested cells 3 to 6, block 3 (level 0) cell 7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/nested_block_feedback.h"
#include "flow/nested_block_relaxation.h"
#include "flow_box.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr int p = 1, q = 2, other = 7;

void SetBlockCells(int b, int first, int last, int nestLevel) {
  Blocks[b] = BlockRecord{};
  Blocks[b].FirstCell = first;
  Blocks[b].LastCell = last;
  Blocks[b].NestLevel = nestLevel;
}

// `nested` cells of block 2 lie in p and hold `value`; the others have no
// parent.  Every cell starts with Cap 2, Csource 0, Cf 0 and volume 1; the
// nested cells have 0.25 m³.
void BuildParentAndNested(int nested, double value, double r, int mode = 0) {
  StartCellTest([mode] { NestFeedback = mode; });
  NestFeedback = mode;
  NestRelaxation = r;
  NoCells = 7;
  NoBlocks = 3;
  SetBlockCells(1, 1, 2, 0);
  SetBlockCells(2, 3, 6, 1);
  SetBlockCells(3, 7, 7, 0);
  for (int c = 1; c <= NoCells; ++c) Cap[c] = 2.0, Csource[c] = 0.0, Cf[c] = 0.0, Volume[c] = 1.0;
  for (int c = 3; c <= 6; ++c) {
    Volume[c] = 0.25;
    Cnearest[c] = c - 3 < nested ? p : 0;
    Cf[c] = c - 3 < nested ? value : 5.0;
  }
}

// The value of a cell whose equation has no neighbour terms.
double Solved(int c) { return Csource[c] / Cap[c]; }

TEST(NestedBlockRelaxation, PullsTheParentTowardsItsNestedCells) {
  struct Row {
    const char* name;
    int nested;
    double r, value, cap;
  };
  const Row rows[] = {
      {"one nested cell", 1, 0.5, 1.0, 4.0},
      {"two nested cells: Cap divided twice", 2, 0.5, 1.5, 8.0},
      {"r = 0", 2, 0.0, 0.0, 2.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectCleanChild([&row] {
      BuildParentAndNested(row.nested, 2.0, row.r);
      NestedBlockRelaxation();
      ExpectNear("value of p", Solved(p), row.value, 1e-12);
      ExpectNear("Cap of p", Cap[p], row.cap, 1e-12);
      for (int c = 2; c <= NoCells; ++c) ExpectNear("Cap of another cell", Cap[c], 2.0, 0.0);
      CHILD_EXPECT(Cap[0] == 0.0 && Csource[0] == 0.0);
    });
  }
}

// Mode 18: entries 1 and 2 leave the nested block through cells 3 and 4
// (values 2 and 4) with p as their first donor; entry 3 brings water in
// (weight above 0) from p, entry 4 has no donor, entry 5 passes its cell's
// value to the cell of block 3, which is never relaxed.
TEST(NestedBlockRelaxation, Mode18RelaxesBlockOneTowardsItsOutflowEntries) {
  for (double r : {0.5, 0.0}) {
    SCOPED_TRACE(r);
    ExpectCleanChild([r] {
      BuildParentAndNested(0, 0.0, r, 18);
      Cf[3] = 2.0, Cf[4] = 4.0, Cf[5] = 8.0, Cf[6] = 16.0;
      NoNestEntries = 5;
      const int cells[6] = {0, 3, 4, 5, 6, 6}, donors[6] = {0, p, p, p, 0, other};
      for (int e = 1; e <= 5; ++e) NestCell[e] = cells[e], NestDonor[e][0] = donors[e];
      NestWeights[3][0] = 10.0;
      NestSum[p] = 100.0, NestCount[p] = 7.0;  // a previous call's sums are cleared
      NestedBlockRelaxation();
      CHILD_EXPECT(NestSum[p] == 6.0 && NestCount[p] == 2.0 && NestSum[0] == 0.0 && NestCount[0] == 0.0);
      ExpectNear("value of p", Solved(p), r == 0.5 ? 1.5 : 0.0, 1e-12);
      ExpectNear("Cap of the cell of block 3", Cap[other], 2.0, 0.0);
      ExpectNear("Csource of the cell of block 3", Csource[other], 0.0, 0.0);
      ExpectNear("Cap of q", Cap[q], 2.0, 0.0);
      // Called again with the same equation: the sums start afresh.
      Cap[p] = 2.0, Csource[p] = 0.0;
      NestedBlockRelaxation();
      CHILD_EXPECT(NestSum[p] == 6.0 && NestCount[p] == 2.0);
      ExpectNear("value of p, second call", Solved(p), r == 0.5 ? 1.5 : 0.0, 1e-12);
    });
  }
}

TEST(NestedBlockFeedback, MixesTheNestedMeanIntoTheParent) {
  struct Row {
    const char* name;
    int nested;
    double r, value;
  };
  const Row rows[] = {
      {"four nested cells fill p", 4, 0.5, 1.0},
      {"two fill half of p", 2, 0.5, 0.5},
      {"none leaves p", 0, 0.5, 0.0},
      {"F 261 2 1.0", 4, 1.0, 2.0},
      {"r = 0", 4, 0.0, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectCleanChild([&row] {
      BuildParentAndNested(row.nested, 2.0, row.r, 2);
      Cf[q] = 3.0, Cf[other] = -1.5;
      const std::vector<double> nested = {Cf[3], Cf[4], Cf[5], Cf[6]};
      NestedBlockFeedback();
      ExpectNear("value of p", Cf[p], row.value, 1e-12);
      // Cells without nested cells keep their values; the nested cells too.
      ExpectNear("value of q", Cf[q], 3.0, 0.0);
      ExpectNear("value of the cell of block 3", Cf[other], -1.5, 0.0);
      ExpectSame("nested values", {Cf[3], Cf[4], Cf[5], Cf[6]}, nested);
      // The cells without a parent leave element 0 alone.
      CHILD_EXPECT(Cap[0] == 0.0 && Csource[0] == 0.0 && Cf[0] == 0.0);
    });
  }
}

}  // namespace
