// Which rule solver takes, the chunk table, and the coupled step of the fast
// driver.
#include <gtest/gtest.h>

#include <cmath>

#include "model/model.h"
#include "solver_fixture.h"
#include "solvers/solvers.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Checks how the solver picks a path from its global switches, how cells are divided among
// threads, and whether the coupled five-variable solve agrees with the single-variable kernel.
// Switches, coefficients and solution fields are all globals, so a test that solves builds the
// cell list first, then sets switches and assembles a system, and assembles or refills again
// before a second run that must start alike. The rule table calls just the chooser and solves
// nothing. The later tests compare solved fields or partition bounds, since those show which
// stencil or partition count was really used.
struct DispatchRow {
  const char* what;
  int fastCall, activity, wetDry, equation, cactive, variant, threads, g50, fastSolver;
  SolverPath path;
};

TEST(SolverDispatch, RuleTable) {
  const DispatchRow rows[] = {
      {"defaults", 0, 0, 0, 1, 0, 0, 0, 0, 0, SolverPath::Serial},
      {"coupled call, no threads", 1, 0, 0, 1, 0, 0, 0, 0, 1, SolverPath::MultiVar},
      {"coupled call beats F 236 1", 1, 1, 0, 1, 0, 0, 8, 0, 1, SolverPath::MultiVar},
      {"coupled call beats F 164 31", 1, 0, 0, 1, 0, 31, 8, 1, 1, SolverPath::MultiVar},
      {"F 236 1", 0, 1, 0, 1, 0, 31, 8, 0, 0, SolverPath::Block1},
      {"F 236 2 wet/dry u", 0, 2, 1, 1, 1, 31, 8, 0, 0, SolverPath::Blocks2Then1},
      {"F 236 2 pressure", 0, 2, 1, 4, 1, 0, 0, 0, 0, SolverPath::Serial},
      {"F 236 2 no wet/dry block", 0, 2, 0, 1, 1, 0, 4, 0, 0, SolverPath::Chunks},
      {"F 236 2 no Cactive", 0, 2, 1, 1, 0, 31, 4, 0, 0, SolverPath::GaussN},
      {"F 164 21 no threads", 0, 0, 0, 1, 0, 21, 0, 0, 0, SolverPath::GaussN},
      {"F 164 40 G 50 1", 0, 0, 0, 1, 0, 40, 8, 1, 0, SolverPath::GaussN},
      {"F 164 20", 0, 0, 0, 1, 0, 20, 4, 0, 0, SolverPath::Chunks},
      {"F 206 4 G 50 1", 0, 0, 0, 1, 0, 0, 4, 1, 0, SolverPath::Serial},
      {"F 206 4 G 50 2", 0, 0, 0, 1, 0, 0, 4, 2, 0, SolverPath::Chunks},
      {"F 170 1 F 206 4", 0, 0, 0, 1, 0, 0, 4, 0, 1, SolverPath::Chunks},
      {"F 170 1 F 206 0 uncoupled", 0, 0, 0, 4, 0, 0, 0, 0, 1, SolverPath::Serial},
      {"F 170 2 F 206 0", 0, 0, 0, 8, 0, 0, 0, 0, 2, SolverPath::Serial},
  };
  BuildCellList({SlopingBlock(4, 2, 3)});
  // Each row sets all nine inputs again, so no row depends on the one before it and rows can be
  // added or reordered freely.
  for (const DispatchRow& r : rows) {
    FastCoupledCall = r.fastCall;
    CellActivityMode = r.activity;
    Blocks[2].WetDryBlock = r.wetDry;
    Equation = r.equation;
    // Cactive is varied by its presence, not its contents: releasing it first keeps an array
    // allocated for an earlier row from deciding this one.
    Cactive.release();
    if (r.cactive) Cactive.allocate(MaxCeller);
    SolverVariant = r.variant;
    NoThreads = r.threads;
    ParallelRegionSwitch[8] = r.g50;
    FastSolver = r.fastSolver;
    EXPECT_EQ(ChooseSolverPath(), r.path) << r.what;
  }
}

TEST(SolverDispatch, ChunkTable) {
  struct Chunk {
    int first, last;
  };
  auto chunks = [](int first, int last, int P) {
    std::vector<Chunk> v;
    for (int t = 1; t <= P; ++t) {
      Chunk c;
      SolverChunk(first, last, P, t, c.first, c.last);
      v.push_back(c);
    }
    return v;
  };
  auto four = chunks(1, 10, 4);
  // The chunk length is the truncated quotient, 10 / 4 = 2, and the last chunk also takes the
  // remainder, which gives it cells 7 to 10.
  const int want[4][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 10}};
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(four[t].first, want[t][0]);
    EXPECT_EQ(four[t].last, want[t][1]);
  }
  // More threads than cells: every chunk but the last is empty.
  auto many = chunks(5, 7, 8);
  // Here 3 / 8 truncates to 0, so chunks 1 to 7 have no cells. An empty chunk shows as last below
  // first, and a loop from first to last does nothing for it.
  for (int t = 0; t < 7; ++t) EXPECT_LT(many[t].last, many[t].first);
  EXPECT_EQ(many[7].first, 5);
  EXPECT_EQ(many[7].last, 7);
}

// One chunk is the serial kernel.
TEST(SolverDispatch, OneChunkEqualsSerialKernel) {
  BuildCellList({SlopingBlock(10, 3, 10)});
  SolverIterations[1] = 1;
  AssembleExactSystem(false);
  solver();
  const auto serial = CfCopy();
  // The first solve has changed Cf, and the comparison below is exact, so the second run needs the
  // system and its start values set up afresh.
  AssembleExactSystem(false);
  SetThreads(1);
  ASSERT_EQ(ChooseSolverPath(), SolverPath::Chunks);
  solver();
  EXPECT_EQ(CfCopy(), serial);
}

// Fills the five coupled variables: shared neighbour coefficients from the
// assembled system, own inverse centre coefficients and sources.
void FillFastVars() {
  for (int v = 0; v < 5; ++v)
    for (int c = 1; c <= NoCells; ++c) {
      FastVars[v][c] = 0.1 * v + 0.01 * c;
      // Reads Cap, so the system must be assembled before this function is called. The factor runs
      // from 1.0 for variable 0 to 1.8 for variable 4, which gives each variable its own centre
      // coefficient; a kernel that used one variable's coefficient for another would give
      // different numbers.
      FastVars2[v][c] = 1.0 / (Cap[c] * (1.0 + 0.2 * v));
      CsourceSize[v][c] = std::sin(0.3 * c + v);
    }
}

TEST(SolverDispatch, CoupledCallSolvesFastVarsOnly) {
  struct Setting {
    int threads, g50, activity, variant;
  };
  // Without the coupled flag these settings would lead to different paths, among them chunks,
  // block 1 alone and GaussN. With it, all must give the same solve of FastVars, for both
  // stencils.
  for (bool sou : {false, true})
    for (Setting s : {Setting{0, 0, 0, 0}, Setting{4, 0, 0, 0}, Setting{8, 0, 0, 0}, Setting{4, 1, 0, 0},
                      Setting{4, 0, 1, 0}, Setting{4, 0, 0, 31}}) {
      CellListOptions opt;
      opt.fastVars = true;
      opt.secondNeighbours = sou;
      BuildCellList({SlopingBlock(10, 3, 10)}, opt);
      FastSolver = 1;
      SOUFlag[1] = SOUFlag[4] = sou ? 1 : 0;
      // Two iterations stand for six sweeps, three for each, which is why the reference kernel
      // below is called with 6. Equations 4 and 8 are set as well for the ordinary solves at the
      // end.
      SolverIterations[1] = SolverIterations[4] = SolverIterations[8] = 2;
      SetThreads(s.threads);
      ParallelRegionSwitch[8] = s.g50;
      CellActivityMode = s.activity;
      SolverVariant = s.variant;
      AssembleExactSystem(sou);
      FillFastVars();
      // A marker value, entry 0 included: the coupled call must leave Cf exactly as it is.
      for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.5;
      std::vector<std::vector<double>> start(5);
      for (int v = 0; v < 5; ++v) start[v].assign(&FastVars[v][0], &FastVars[v][0] + MaxCeller);

      Equation = 1;
      FastCoupledCall = 1;
      solver();
      FastCoupledCall = 0;
      for (int c = 0; c <= NoCells; ++c) ASSERT_EQ(Cf[c], 0.5);
      std::vector<std::vector<double>> solved(5);
      for (int v = 0; v < 5; ++v) solved[v].assign(&FastVars[v][0], &FastVars[v][0] + MaxCeller);

      // Each variable alone through the single-variable kernel.
      const int activity = CellActivityMode;
      // The reference is the plain kernel over the whole cell range, so the activity mode is
      // switched off for it. It is restored afterwards because the ordinary solves below run under
      // the setting being tested.
      CellActivityMode = 0;
      for (int v = 0; v < 5; ++v) {
        for (int c = 0; c < MaxCeller; ++c) Cf[c] = start[v][c];
        for (int c = 1; c <= NoCells; ++c) {
          // The coupled kernel takes the inverse centre coefficient and the single-variable kernel
          // the coefficient itself. Inverting twice can change the last digits, so the results are
          // compared with a relative tolerance instead of exactly.
          Cap[c] = 1.0 / FastVars2[v][c];
          Csource[c] = CsourceSize[v][c];
        }
        GaussSeidelKernel(CellFirst, CellLast, 6);
        for (int c = 1; c <= NoCells; ++c)
          ASSERT_NEAR(solved[v][c], Cf[c], 1e-12 * std::fabs(Cf[c]) + 1e-300)
              << "variable " << v << " cell " << c << " threads " << s.threads;
      }
      CellActivityMode = activity;

      // Without the flag: Cf is solved by the ordinary rules, FastVars stay.
      for (int eq : {4, 8}) {
        // The reference solves overwrote Cap, Csource and Cf, so the system is assembled again
        // before each ordinary solve.
        AssembleExactSystem(sou);
        Equation = eq;
        solver();
        EXPECT_NE(Cf[1], 0.0);
        for (int v = 0; v < 5; ++v)
          for (int c = 0; c <= NoCells; ++c) ASSERT_EQ(FastVars[v][c], solved[v][c]);
      }
    }
}

TEST(SolverDispatch, MultiVarNoSweepsAndUnmixedVariables) {
  CellListOptions opt;
  opt.fastVars = true;
  BuildCellList({SlopingBlock(6, 2, 4)}, opt);
  AssembleExactSystem(false);
  FillFastVars();
  std::vector<double> v0(&FastVars[0][0], &FastVars[0][0] + MaxCeller);
  GaussSeidelMultiVar(1, NoCells, 0);
  for (int c = 0; c < MaxCeller; ++c) ASSERT_EQ(FastVars[0][c], v0[c]);
  // Changing variable 3 leaves the solve of variable 1 as it was.
  GaussSeidelMultiVar(1, NoCells, 3);
  std::vector<double> v1(&FastVars[1][0], &FastVars[1][0] + MaxCeller);
  // The first solve moved all the variables, so they are put back to their start values before
  // variable 3 alone is changed. Its 1e6 is far from the usual 0.3 + 0.01 c, and any leak into
  // variable 1 would break the exact comparison.
  FillFastVars();
  for (int c = 1; c <= NoCells; ++c) FastVars[3][c] = 1e6;
  GaussSeidelMultiVar(1, NoCells, 3);
  for (int c = 0; c < MaxCeller; ++c) ASSERT_EQ(FastVars[1][c], v1[c]);
}

}  // namespace

namespace {

// Which stencil each kernel takes from SOUFlag, "F 137" and the presence of
// the second-neighbour arrays: each row equals the kernel run under the
// reference settings of the form it must take.
TEST(SolverDispatch, KernelFormChoice) {
  struct Row {
    const char* what;
    bool arrays;
    int sou, f137;
    bool multiVar;
    int refSou;  // the form expected: SOUFlag with "F 137" 0 and the arrays present
  };
  const Row rows[] = {
      {"kernel: SOUFlag 1 without the arrays is seven-point", false, 1, 0, false, 0},
      {"kernel: SOUFlag 1 with the arrays is thirteen-point", true, 1, 0, false, 1},
      {"multi-variable: F 137 1 with the arrays is thirteen-point", true, 0, 1, true, 1},
      {"multi-variable: F 137 1 without the arrays is seven-point", false, 0, 1, true, 0},
      {"multi-variable: SOUFlag 1 without the arrays is seven-point", false, 1, 0, true, 0},
  };
  for (const Row& r : rows) {
    auto run = [&](bool arrays, int sou, int f137) {
      CellListOptions opt;
      opt.secondNeighbours = true;  // coefficients assembled, then dropped when absent
      opt.fastVars = r.multiVar;
      BuildCellList({SlopingBlock(6, 3, 5)}, opt);
      AssembleExactSystem(true);
      for (int c = 1; c <= NoCells; ++c) Cf[c] = 0.3 * (c % 4);
      if (r.multiVar) FillFastVars();
      // The arrays are dropped after assembly, so the remaining coefficients are the same in every
      // run and the kernel's choice of stencil is what can differ.
      if (!arrays)
        for (auto* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb}) a->release();
      SOUFlag[1] = sou;
      if (r.multiVar) {
        VerticalGridVariant = f137;
        GaussSeidelMultiVar(1, NoCells, 2);
        // Reset before returning, since this global outlives the run and would otherwise carry
        // over into later ones.
        VerticalGridVariant = 0;
        return std::vector<double>(&FastVars[2][0], &FastVars[2][0] + MaxCeller);
      }
      GaussSeidelKernel(1, NoCells, 2);
      return CfCopy();
    };
    const auto got = run(r.arrays, r.sou, r.f137);
    EXPECT_EQ(got, run(true, r.refSou, 0)) << r.what;
    // The opposite form must give another result, otherwise the equality above would prove
    // nothing. For the first row, the run without arrays must equal the one with SOUFlag 0 and
    // differ from the one with SOUFlag 1.
    EXPECT_NE(got, run(true, 1 - r.refSou, 0)) << r.what;
  }
}

// The ninth "G 50" value: GaussN makes one partition only for 1, solver2's
// partitioned path for any value above 0.
TEST(SolverDispatch, NinthG50ValuePerRoutine) {
  struct Row {
    int g50;
    // Whether each routine ends up with a single partition. The value 2 is the row that separates
    // them: GaussN still divides the cells, solver2 does not.
    bool gaussNOne, solver2One;
  };
  for (Row r : {Row{0, false, false}, Row{1, true, true}, Row{2, false, true}}) {
    CellListOptions opt;
    opt.sizes = 2;
    BuildCellList({SlopingBlock(10, 3, 10)}, opt);
    AssembleExactSystem(false);
    SolverIterations[1] = 1;
    SolverVariant = 31;
    SetThreads(4);
    ParallelRegionSwitch[8] = r.g50;
    solver();
    solver2(2);
    // With one partition the first boundary is already the last cell; with four it falls earlier.
    // The bounds alone are checked here, not the solved values.
    EXPECT_EQ(PartitionBounds[1] == NoCells, r.gaussNOne) << r.g50;
    EXPECT_EQ(Solver2Bounds[1] == NoCells, r.solver2One) << r.g50;
  }
}

}  // namespace
