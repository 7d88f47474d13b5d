// The multi-level driver: the level transfers on a small column grid, the
// sequence of solves, a level build that does not fit, and the channel's
// flow through two levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "flow/water_solve.h"
#include "flow/water_solve_multilevel.h"
#include "grid/metric.h"
#include "grid/multilevel_cells.h"
#include "model/model.h"
#include "runctl/compute_threads.h"
#include "support/channel_case.h"
#include "support/channel_checks.h"
#include "support/child.h"
#include "support/column_blocks.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

Array1<double>* const kFields[6] = {&Cvelx, &Cvely, &Cvelz, &Pres, &Ckinen, &Cepsilon};

// Block 1: 4 x 4 columns from (2, 2); column (2, 2) has one cell, the others
// two or three; levels 2 and 3 built on it.
void LevelGrid() {
  AllocateForColumns(14, 10, 11, [] { NoGridLevels = 3; });
  MakeColumnBlock(1, 2, 2, 4, 4, [](int i, int j) { return i == 2 && j == 2 ? 1 : 2 + (i + j) % 2; });
  NoBlocksGrid = 1;
  NoSurfacesGrid = NoSurfaces;
  CHILD_EXPECT(BuildMultiLevelCells() == 1);
  CHILD_EXPECT(NoBlocks == 3 && Blocks[2].GridLevel == 2 && Blocks[3].GridLevel == 3);
  for (int c = 1; c <= NoCells; ++c)
    for (int v = 0; v < 6; ++v) (*kFields[v])[c] = 0.01 * (v + 1) * (1 + std::sin(0.7 * c + v));
}

double ColumnMean(const Array1<double>& f, int c) {
  double s = 0;
  int n = 0;
  for (int k = Cchildren[c][1]; k >= 1; k = Ccellt[k]) s += f[k], ++n;
  return s / n;
}

}  // namespace

// Restriction: level 2 holds each column's mean, level 3 the mean of its
// four children, for all six fields.
TEST(MultiLevelTransfers, RestrictionTakesColumnAndChildMeans) {
  ExpectCleanChild([] {
    LevelGrid();
    RestrictLevel(2);
    RestrictLevel(3);
    for (int v = 0; v < 6; ++v) {
      const Array1<double>& f = *kFields[v];
      for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) CHILD_EXPECT(f[c] == ColumnMean(f, c));
      for (int c = Blocks[3].FirstCell; c <= Blocks[3].LastCell; ++c)
        CHILD_EXPECT(f[c] ==
                     0.25 * (f[Cchildren[c][1]] + f[Cchildren[c][2]] + f[Cchildren[c][3]] + f[Cchildren[c][4]]));
    }
    CHILD_EXPECT(Blocks[3].LastCell - Blocks[3].FirstCell + 1 == 4);
  });
}

// Prolongation: a column moves by its coarse cell's change (a single-cell
// column exactly to the coarse value), children by their parent's; k and
// epsilon that fall below their floors are raised to them.
TEST(MultiLevelTransfers, ProlongationAddsTheCoarseChange) {
  ExpectCleanChild([] {
    LevelGrid();
    RestrictLevel(2);
    RestrictLevel(3);
    const int single = (int)GridZ[2][2][0], coarse = Cchildren[single][0];
    CHILD_EXPECT(Ccellt[single] == 0 && coarse >= Blocks[2].FirstCell);
    const int other = (int)GridZ[3][2][0], otherCoarse = Cchildren[other][0];
    // Level 3 first: only its children move.
    const double kid3 = Cvely[Cchildren[Blocks[3].FirstCell][2]];
    Cvely[Blocks[3].FirstCell] += 0.05;
    ProlongLevel(3);
    CHILD_EXPECT(Cvely[Cchildren[Blocks[3].FirstCell][2]] == kid3 + 0.05);
    std::vector<double> before(NoCells + 1);
    for (int c = 1; c <= NoCells; ++c) before[c] = Cvelx[c];
    Cvelx[coarse] += 0.3;
    Cvelx[otherCoarse] -= 0.2;
    Ckinen[otherCoarse] = -1.0;
    Cepsilon[coarse] = 1e-15;
    ProlongLevel(2);
    CHILD_EXPECT(Cvelx[single] == Cvelx[coarse]);
    CHILD_EXPECT(std::fabs(Cvelx[single] - (before[single] + 0.3)) < 1e-15);
    for (int k = other; k >= 1; k = Ccellt[k]) {
      CHILD_EXPECT(std::fabs(Cvelx[k] - (before[k] - 0.2)) < 1e-15);
      CHILD_EXPECT(Ckinen[k] == MinK);
    }
    CHILD_EXPECT(std::fabs(Cepsilon[single] - 1e-15) < 1e-17);
    bool floors = true;
    for (int c = 1; c <= Blocks[1].LastCell; ++c) floors = floors && Ckinen[c] >= MinK && Cepsilon[c] >= 1e-15;
    CHILD_EXPECT(floors);
  });
}

// A later outer iteration: the base grid has moved since the restriction,
// the coarse levels have not; they hand down nothing, whatever their means
// of the base grid would say.  Then level 2 changes by 0.1: its column moves
// by just that.
TEST(MultiLevelTransfers, ProlongationHandsDownOnlyWhatTheLevelChanged) {
  ExpectCleanChild([] {
    LevelGrid();
    RestrictLevel(2);
    RestrictLevel(3);
    for (int c = 1; c <= Blocks[1].LastCell; ++c) Cvelx[c] += 0.01 * c, Ckinen[c] *= 2;
    KeepLevelValues();
    std::vector<double> u(NoCells + 1), k(NoCells + 1);
    for (int c = 1; c <= NoCells; ++c) u[c] = Cvelx[c], k[c] = Ckinen[c];
    ProlongLevel(3);
    ProlongLevel(2);
    bool same = true;
    for (int c = 1; c <= NoCells; ++c) same = same && Cvelx[c] == u[c] && Ckinen[c] == k[c];
    CHILD_EXPECT(same);
    const int coarse = Blocks[2].FirstCell, bottom = Cchildren[coarse][1];
    Cvelx[coarse] += 0.1;
    ProlongLevel(2);
    for (int c = bottom; c >= 1; c = Ccellt[c]) CHILD_EXPECT(std::fabs(Cvelx[c] - (u[c] + 0.1)) < 1e-15);
  });
}

// "F 152" 1: each outer iteration is one WaterSolve on the whole base grid;
// the grid editor's block is given back.
TEST(WaterSolveMultiLevel, OneLevelSolvesTheWholeGrid) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 152 1\nK 1 2 50000\n"));
    static std::vector<int> iters;
    static bool whole = true;
    CurrentBlock = 7;
    WaterSolveOuterHook = [] {
      iters.push_back(Iter);
      whole = whole && CellFirst == 1 && CellLast == 2500 && CurrentLevel == 1 && CurrentBlock == 1;
      // Converged at the next iteration: each call stays short.
      for (int e = 1; e <= 6; ++e) ResidualRef[e] = 1e30;
    };
    WaterSolveMultiLevel();
    CHILD_EXPECT(whole && NoBlocks == 1 && NoCells == 2500);
    CHILD_EXPECT(!iters.empty() && iters.front() == 1 && iters.back() == 2);
    CHILD_EXPECT(CurrentBlock == 7 && ErrorFlag == 0);
  });
}

// A start from rest on level cells that still hold another run's values
// (the cells of a stripped depth-averaged block, say): the solves' start-up
// sets them to rest, so the first outer iteration hands down against the
// base grid's column means, not against the values the cells held before.
TEST(WaterSolveMultiLevel, AStartFromRestIgnoresWhatTheLevelCellsHeld) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 152 2\nK 1 1 50000\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\n"));
    // Each level solve is cut after 3 iterations.
    static int calls = 0;
    WaterSolveOuterHook = [] {
      if (++calls % 3 == 0)
        for (int e = 1; e <= 6; ++e) ResidualRef[e] = 1e30;
    };
    WaterSolveMultiLevel();
    CHILD_EXPECT(ErrorFlag == 0 && NoBlocks == 2 && Blocks[2].GridLevel == 2);
    for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) Cvelx[c] = 5.0, Ckinen[c] = 1.0;
    ArraysReady = 0;
    WaterSolveMultiLevel();
    CHILD_EXPECT(ErrorFlag == 0);
    double largest = 0.0;
    for (int c = 1; c <= Blocks[1].LastCell; ++c) largest = std::max(largest, std::fabs(Cvelx[c]));
    CHILD_EXPECT(largest < 1.5);
  });
}

// Level cells that do not fit: the builder's own lines, the status text, no
// iteration.
TEST(WaterSolveMultiLevel, LevelCellsThatDoNotFitStopTheRun) {
  const std::string capacity = "F 152 2\nF 65 2600 80000 50000 10000 1000\n";
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UW", capacity);
  EXPECT_EQ(run.status, 1) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(EndsWith(log,
                       "Error: Unstructured arrays are too small. Increase cell numbers in the F 65 data set.\n"
                       " \t\t\t\tNoPoints, NoSurfaces, NoCells = 3366 8300 2500\n"))
      << log;
  EXPECT_EQ(log.find("Iter:"), std::string::npos);
  ExpectCleanChild([&] {
    CHILD_EXPECT(LoadChannel(capacity));
    CurrentBlock = 3;
    RunFlowDriver(LetterWDriverChoice());
    CHILD_EXPECT(GetMessageText() == " Error in grid generation, see boogie ");
    CHILD_EXPECT(ErrorFlag == 1 && WaterflowBusy == 0 && CurrentBlock == 3);
  });
}

// The channel through two levels: the base grid converges in the second
// outer iteration, its k and epsilon too.  (The coarse level's k and
// epsilon, handed down at every outer iteration as their difference to the
// base grid's column means, held them at 1.1e-2 and 2.8e-2 after its 300
// iterations.)
TEST(WaterSolveMultiLevel, TheChannelThroughTwoLevels) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UWM", "F 152 2\nK 1 2 50000\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  const size_t last = log.rfind("Iter: 2,");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(log.find("Solution converged\n", last), std::string::npos) << log.substr(last);
  const std::vector<std::string> iters = LinesStartingWith(log, "Iter: 2,");
  double r[6];
  ASSERT_EQ(std::sscanf(iters.back().c_str(), "Iter: %*d, Resid: %le %le %le %le %le %le", &r[0], &r[1], &r[2], &r[3],
                        &r[4], &r[5]),
            6);
  for (int e = 0; e < 6; ++e) EXPECT_LT(r[e], 2e-3) << e;
  const ResultFile res = ReadResultFile(d.file("result"));
  ASSERT_TRUE(res.ok);
  ExpectCleanChild([&] {
    CHILD_EXPECT(LoadChannel());
    metric();
    CHILD_EXPECT((int)res.cells.size() >= NoCells + 1 && (int)res.faces.size() >= NoSurfaces + 1);
    const std::map<long, double> sections = SectionDischarges(res);
    CHILD_EXPECT(sections.size() == 49);
    for (const auto& [x, q] : sections) CHILD_EXPECT_NEAR(q, 5000.0, 5.0);
    std::map<long, std::pair<double, int>> u;
    bool floors = true;
    for (int c = 1; c <= NoCells; ++c) {
      auto& m = u[std::lround(Cxcenter[c])];
      m.first += res.cells[c][0];
      m.second += 1;
      floors = floors && res.cells[c][3] >= MinK && res.cells[c][4] >= 1e-15;
    }
    for (const auto& [x, m] : u)
      if (x >= 11 && x <= 89) CHILD_EXPECT_NEAR(m.first / m.second, 0.5, 0.005);
    CHILD_EXPECT(floors);
  });
}
