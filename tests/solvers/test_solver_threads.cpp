// Results that must not depend on the thread count, and the variants that
// must equal each other.
#include <gtest/gtest.h>
#include <omp.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "solver_fixture.h"
#include "solvers/solvers.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A block with a sloping bed, columns of 10 down to 1 cells; a few sweeps
// from a start that is not the solution.
std::vector<double> RunGaussN(int variant, int threads, bool sou) {
  CellListOptions opt;
  opt.secondNeighbours = sou;
  BuildCellList({SlopingBlock(10, 3, 10)}, opt);
  SOUFlag[1] = sou ? 1 : 0;
  SolverIterations[1] = 1;
  SolverVariant = variant;
  SetThreads(threads);
  AssembleExactSystem(sou);
  for (int c = 1; c <= NoCells; ++c) Cf[c] = 0.1 * (c % 7);
  solver();
  return CfCopy();
}

TEST(ThreadIndependence, GaussNVariants) {
  for (bool sou : {false, true})
    for (int v : {27, 29, 31, 32, 33}) {
      const auto one = RunGaussN(v, 1, sou);
      EXPECT_EQ(RunGaussN(v, 2, sou), one) << v << " " << sou;
      EXPECT_EQ(RunGaussN(v, 8, sou), one) << v << " " << sou;
    }
}

TEST(ThreadIndependence, GaussNVariantsThatAgree) {
  for (bool sou : {false, true}) {
    const auto v30 = RunGaussN(30, 1, sou);
    for (int v : {31, 32, 33}) {
      EXPECT_EQ(RunGaussN(v, 1, sou), v30) << v;
      EXPECT_EQ(RunGaussN(v, 8, sou), v30) << v;
    }
    auto a = RunGaussN(27, 4, sou), b = RunGaussN(29, 4, sou);
    a[0] = b[0] = 0.0;  // 29 clears index 0 of the second buffer only
    EXPECT_EQ(a, b) << sou;
  }
  EXPECT_EQ(RunGaussN(28, 1, false), RunGaussN(0, 0, false));
}

std::vector<double> RunGauss2D(int variant, int threads) {
  BuildCellList({ColumnBlock{2, 21, 2, 21, [](int, int) { return 1; }}});
  SolverVariant = variant;
  SetThreads(threads);
  AssembleExactSystem(false, true);
  Gauss2D(1, NoCells, 3);
  return CfCopy();
}

TEST(ThreadIndependence, Gauss2DSchemes) {
  for (int v : {27, 29}) {
    const auto one = RunGauss2D(v, 1);
    EXPECT_EQ(RunGauss2D(v, 2), one) << v;
    EXPECT_EQ(RunGauss2D(v, 8), one) << v;
  }
  // Jacobi pairs differ from the in-place pairs for the same sweep count.
  EXPECT_NE(RunGauss2D(27, 1), RunGauss2D(0, 1));
}

// ---- chunked sweeps with fixed seams ----------------------------------------

// The chunked forms of the dispatcher and of the multigrid's first level: a
// chunk sweeps its own cells in place and reads a neighbour in another chunk
// as it stood when the call began.  So each chunk gives what the serial
// kernel gives on that chunk alone, the other cells held at their start
// values; the chunks run side by side give the bits of the same chunks run
// one after another (the serial form); and one chunk is the serial kernel.
struct ChunkedForm {
  const char* name;
  bool sou, horizontalOnly, multiConnection;
  void (*kernel)(int, int, int);
  void (*chunks)(int, int, int, int, ChunkRun);
};

void Kernel2D(int first, int last, int sweeps) { Gauss2D(first, last, sweeps); }

const ChunkedForm kChunkedForms[] = {
    {"7-point", false, false, false, GaussSeidelKernel, GaussSeidelChunks},
    {"13-point", true, false, false, GaussSeidelKernel, GaussSeidelChunks},
    {"multi-connection", false, false, true, GaussSeidelKernel, GaussSeidelChunks},
    {"Gauss2D", false, true, false, Kernel2D, Gauss2DChunks},
};

void SetUpChunkedForm(const ChunkedForm& f) {
  CellListOptions opt;
  opt.secondNeighbours = f.sou;
  opt.multiConnection = f.multiConnection;
  BuildCellList({SlopingBlock(10, 3, 10)}, opt);
  SOUFlag[1] = f.sou ? 1 : 0;
  AssembleExactSystem(f.sou, f.horizontalOnly);
  // Counts of 0: every side its ordinary neighbour, in the multi-connection sum.
  VerticalGridVariant = f.multiConnection ? 1 : 0;
  for (int c = 1; c <= NoCells; ++c) Cf[c] = 0.1 * (c % 7);
  // OldSolution is scratch: what it held must not matter.
  for (int c = 0; c <= NoCells; ++c) OldSolution[c] = 1e6;
}

TEST(ChunkedSweeps, EachChunkSeesTheOthersAtTheirStartValues) {
  for (const ChunkedForm& f : kChunkedForms)
    for (int P : {2, 3, 8}) {
      SCOPED_TRACE(std::string(f.name) + " P = " + std::to_string(P));
      SetUpChunkedForm(f);
      const std::vector<double> start = CfCopy();
      std::vector<double> expected = start;
      for (int t = 1; t <= P; ++t) {
        int a, b;
        SolverChunk(1, NoCells, P, t, a, b);
        for (int c = 1; c <= NoCells; ++c) Cf[c] = start[c];
        f.kernel(a, b, 2);
        for (int c = a; c <= b; ++c) expected[c] = Cf[c];
      }
      for (int c = 1; c <= NoCells; ++c) Cf[c] = start[c];
      SetThreads(P);
      f.chunks(1, NoCells, 2, P, ChunkRun::Threads);
      EXPECT_EQ(CfCopy(), expected);
    }
}

TEST(ChunkedSweeps, ThreadsGiveTheBitsOfTheSerialForm) {
  for (const ChunkedForm& f : kChunkedForms)
    for (int P : {1, 2, 4, 8}) {
      SCOPED_TRACE(std::string(f.name) + " P = " + std::to_string(P));
      SetUpChunkedForm(f);
      f.chunks(1, NoCells, 3, P, ChunkRun::InOrder);
      const std::vector<double> serial = CfCopy();
      SetUpChunkedForm(f);
      SetThreads(P);
      f.chunks(1, NoCells, 3, P, ChunkRun::Threads);
      EXPECT_EQ(CfCopy(), serial);
      if (P == 1) {
        SetUpChunkedForm(f);
        f.kernel(1, NoCells, 3);
        EXPECT_EQ(CfCopy(), serial);
      }
    }
}

// Called again and again, the chunks reach the serial kernel's solution:
// within 1e-10 of the exact one, as the kernel does.  (The serial form, which
// has the bits of the threads, keeps this quick on a busy machine.)
TEST(ChunkedSweeps, ConvergeToTheSerialSolution) {
  for (const ChunkedForm& f : kChunkedForms) {
    if (f.multiConnection) continue;  // one pair of passes per call
    SCOPED_TRACE(f.name);
    SetUpChunkedForm(f);
    for (int call = 0; call < 200; ++call) f.chunks(1, NoCells, 3, 4, ChunkRun::InOrder);
    EXPECT_LT(MaxError(), 1e-10);
  }
}

// The dispatcher's chunks on one block of two: a cell of the other block
// enters with its value of Cf, whatever OldSolution held; the threads give
// the bits of the serial form there too.
TEST(ChunkedSweeps, OneBlockReadsTheOtherBlockFromCf) {
  BuildCellList({ColumnBlock{2, 4, 2, 4, [](int, int) { return 2; }},
                 ColumnBlock{5, 7, 2, 4, [](int, int) { return 2; }}});
  SolverIterations[1] = 2;
  SetThreads(3);
  AssembleExactSystem(false);
  for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) {
    Cf[c] = Exact(c);
    OldSolution[c] = 1e6;
  }
  const int first = Blocks[1].FirstCell, last = Blocks[1].LastCell;
  CellFirst = first;
  CellLast = last;
  ASSERT_EQ(ChooseSolverPath(), SolverPath::Chunks);
  const std::vector<double> start = CfCopy();
  solver();
  const std::vector<double> threads = CfCopy();
  for (int c = 0; c <= NoCells; ++c) {
    Cf[c] = start[c];
    OldSolution[c] = 1e6;
  }
  GaussSeidelChunks(first, last, 6, 3, ChunkRun::InOrder);
  EXPECT_EQ(CfCopy(), threads);
  for (int call = 0; call < 200; ++call) GaussSeidelChunks(first, last, 6, 3, ChunkRun::InOrder);
  EXPECT_LT(MaxError(), 1e-10);
}

// The GaussN variants that sweep in place on the threads' chunks (28, and 30
// whose column pairs meet inside columns), the partitions of 31 left inside
// a column, and solver2's thread sweeps: the same chunks on one thread of the
// runtime give the same bits as on as many threads as chunks.
std::vector<double> RunWithTeam(int variant, int chunks, int team, bool sou) {
  CellListOptions opt;
  opt.secondNeighbours = sou;
  opt.nk = 3;  // the walk to a column top stops after 3 steps: inside the columns
  opt.sizes = 2;
  BuildCellList({SlopingBlock(10, 3, 10)}, opt);
  SOUFlag[1] = sou ? 1 : 0;
  SolverIterations[1] = 2;
  SolverVariant = variant;
  AssembleExactSystem(sou);
  for (int c = 1; c <= NoCells; ++c) {
    Cf[c] = 0.1 * (c % 7);
    CapSize[2][c] = Cap[c];
    CatSize[2][c] = Cat[c];
    CabSize[2][c] = Cab[c];
    CsourceSize[2][c] = Csource[c];
  }
  NoThreads = chunks;
  omp_set_dynamic(0);
  omp_set_num_threads(team);
  if (variant == 0)
    solver2(2);
  else
    solver();
  return CfCopy();
}

TEST(ThreadIndependence, InPlaceChunksOnAnyTeam) {
  struct Row {
    const char* name;
    int variant, chunks;
    bool sou;
  };
  for (Row r : {Row{"GaussN 28", 28, 4, false}, Row{"GaussN 30", 30, 4, false}, Row{"GaussN 30 13-point", 30, 3, true},
                Row{"GaussN 31 inside columns", 31, 4, false}, Row{"solver2 thread sweeps", 0, 25, false},
                Row{"solver2 thread sweeps 13-point", 0, 21, true}}) {
    SCOPED_TRACE(r.name);
    const std::vector<double> one = RunWithTeam(r.variant, r.chunks, 1, r.sou);
    if (r.variant == 31) {
      int bounds[5];
      ASSERT_FALSE(PartitionRuleA(1, NoCells, 4, bounds));
    }
    EXPECT_EQ(RunWithTeam(r.variant, r.chunks, r.chunks, r.sou), one);
    EXPECT_EQ(RunWithTeam(r.variant, r.chunks, 3, r.sou), one);
  }
  EXPECT_EQ(ChooseSolver2Path(), Solver2Path::ThreadSweeps);
}

std::vector<double> RunSolver2PathB(int threads) {
  CellListOptions opt;
  opt.sizes = 2;
  BuildCellList({SlopingBlock(10, 3, 10)}, opt);
  SolverVariant = 31;
  SetThreads(threads);
  AssembleExactSystem(false);
  for (int c = 1; c <= NoCells; ++c) {
    CapSize[2][c] = Cap[c];
    CatSize[2][c] = Cat[c];
    CabSize[2][c] = Cab[c];
    CsourceSize[2][c] = Csource[c];
    Cf[c] = 0.1 * (c % 5);
  }
  EXPECT_EQ(ChooseSolver2Path(), Solver2Path::Partitioned);
  solver2(2);
  return CfCopy();
}

TEST(ThreadIndependence, Solver2PartitionedPath) {
  const auto one = RunSolver2PathB(1);
  EXPECT_EQ(RunSolver2PathB(2), one);
  EXPECT_EQ(RunSolver2PathB(8), one);
}

// A range that is one block of two: a neighbour in the other block enters
// with its value of Cf, whatever OldSolution held.
TEST(ThreadIndependence, GaussNOnOneBlockReadsOtherBlockFromCf) {
  for (int v : {27, 29, 30, 31, 32}) {
    BuildCellList({ColumnBlock{2, 4, 2, 4, [](int, int) { return 2; }},
                   ColumnBlock{5, 7, 2, 4, [](int, int) { return 2; }}});
    SolverIterations[1] = 200;
    SolverVariant = v;
    SetThreads(2);
    AssembleExactSystem(false);
    for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) {
      Cf[c] = Exact(c);
      OldSolution[c] = 1e6;
    }
    CellFirst = Blocks[1].FirstCell;
    CellLast = Blocks[1].LastCell;
    solver();
    EXPECT_LT(MaxError(), 1e-10) << v;
  }
}

// solver2's partitioned path likewise.
TEST(ThreadIndependence, Solver2OnOneBlockReadsOtherBlockFromCf) {
  CellListOptions opt;
  opt.sizes = 2;
  BuildCellList({ColumnBlock{2, 4, 2, 4, [](int, int) { return 2; }},
                 ColumnBlock{5, 7, 2, 4, [](int, int) { return 2; }}},
                opt);
  SolverVariant = 31;
  SetThreads(2);
  AssembleExactSystem(false);
  for (int c = 1; c <= NoCells; ++c) {
    CapSize[2][c] = Cap[c];
    CatSize[2][c] = Cat[c];
    CabSize[2][c] = Cab[c];
    CsourceSize[2][c] = Csource[c];
    Cf[c] = Exact(c);
    OldSolution[c] = 1e6;
  }
  CellFirst = Blocks[1].FirstCell;
  CellLast = Blocks[1].LastCell;
  ASSERT_EQ(ChooseSolver2Path(), Solver2Path::Partitioned);
  solver2(2);
  EXPECT_LT(MaxError(), 1e-12);
}

}  // namespace

namespace {

// What each GaussN variant leaves at index 0 and in the scratch arrays.
TEST(GaussNState, EntryZeroAndScratchArrays) {
  struct Row {
    int variant;
    bool sou;
    double cf0, old0;
    bool inverses;
  };
  const Row rows[] = {
      {27, false, 7, 7, false}, {28, false, 7, 7, false}, {28, true, 7, 7, true},  {29, false, 7, 0, false},
      {29, true, 7, 7, false},  {30, false, 0, 0, false}, {31, true, 0, 0, false}, {32, false, 0, 0, false},
      {33, false, 0, 0, false}, {25, false, 7, 7, true},  {34, true, 7, 7, true},
  };
  for (const Row& r : rows)
    for (int k4 : {0, 1}) {
      CellListOptions opt;
      opt.secondNeighbours = r.sou;
      BuildCellList({SlopingBlock(5, 2, 4)}, opt);
      SOUFlag[1] = r.sou ? 1 : 0;
      SolverIterations[1] = k4;
      SolverVariant = r.variant;
      SetThreads(2);
      AssembleExactSystem(r.sou);
      for (int c = 1; c <= NoCells; ++c) Cf[c] = 0.5 + 0.01 * c;
      Cf[0] = OldSolution[0] = 7.0;
      solver();
      EXPECT_EQ(Cf[0], r.cf0) << r.variant << " " << r.sou;
      EXPECT_EQ(OldSolution[0], r.old0) << r.variant << " " << r.sou;
      EXPECT_EQ(CinvApGauss[1] == 1.0 / Cap[1], r.inverses) << r.variant << " " << r.sou;
      // Even without sweeps the column pairs copy Cf into the second buffer.
      if (r.variant >= 30 && r.variant <= 33 && k4 == 0) {
        for (int c = 1; c <= NoCells; ++c) ASSERT_EQ(OldSolution[c], Cf[c]);
      }
    }
}

}  // namespace

namespace {

// The parallel variants divide by Cap, the serial fallbacks multiply by the
// stored reciprocal: on one cell without neighbours 7 / 3 and 7 * (1 / 3)
// differ in the last bit.
TEST(GaussNState, DivideOrMultiplyByStoredInverse) {
  const double divided = 7.0 / 3.0, multiplied = 7.0 * (1.0 / 3.0);
  ASSERT_NE(divided, multiplied);
  struct Row {
    int variant;
    bool sou, multiplies;
  };
  for (Row r : {Row{0, false, false}, Row{27, false, false}, Row{28, false, false}, Row{29, false, false},
                Row{30, true, false}, Row{31, false, false}, Row{32, true, false}, Row{25, false, true},
                Row{28, true, true}, Row{34, true, true}}) {
    CellListOptions opt;
    opt.secondNeighbours = r.sou;
    BuildCellList({ColumnBlock{2, 2, 2, 2, [](int, int) { return 1; }}}, opt);
    SOUFlag[1] = r.sou ? 1 : 0;
    SolverIterations[1] = 1;
    SolverVariant = r.variant;
    SetThreads(2);
    Cap[1] = 3.0;
    Csource[1] = 7.0;
    solver();
    EXPECT_EQ(Cf[1], r.multiplies ? multiplied : divided) << r.variant << " " << r.sou;
  }
}

}  // namespace
