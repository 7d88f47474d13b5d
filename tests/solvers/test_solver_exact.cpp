// Every path of solver ends at the known solution of an assembled system.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "solver_fixture.h"
#include "solvers/solvers.h"

using namespace telvo;
using namespace telvo::test;

namespace {

struct ExactCase {
  std::string name;
  int variant;   // "F 164"
  int threads;   // "F 206" and the runtime's thread count
  bool sou;
};
// Its name, where the listing of the tests shows the parameter: the bytes of
// the object (a pointer among them) gave the test another name in every build.
void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

std::vector<ExactCase> ExactCases() {
  std::vector<ExactCase> v = {{"defaults", 0, 0, false},
                              {"defaults13", 0, 0, true},
                              {"chunksF206_4", 0, 4, false},
                              {"chunksF206_4_13", 0, 4, true}};
  for (int var = 25; var <= 33; ++var)
    for (bool sou : {false, true})
      v.push_back({"F164_" + std::to_string(var) + (sou ? "_13" : ""), var, 4, sou});
  return v;
}

class SolverExact : public ::testing::TestWithParam<ExactCase> {};

TEST_P(SolverExact, EndsAtKnownSolution) {
  const ExactCase& p = GetParam();
  CellListOptions opt;
  opt.secondNeighbours = p.sou;
  BuildCellList({SlopingBlock(10, 3, 10)}, opt);
  SOUFlag[1] = p.sou ? 1 : 0;
  SolverIterations[1] = 200;
  SolverVariant = p.variant;
  SetThreads(p.threads);
  AssembleExactSystem(p.sou);
  solver();
  if (p.variant == 0 && p.threads > 1) {
    // The chunks never wait for each other within a call: a chunk may end
    // its sweeps on stale edge values.  Repeated calls, as the flow drivers
    // make them, converge like block iterations.
    for (int call = 0; call < 200 && MaxError() >= 1e-10; ++call) solver();
  }
  EXPECT_LT(MaxError(), 1e-10);
}

INSTANTIATE_TEST_SUITE_P(Paths, SolverExact, ::testing::ValuesIn(ExactCases()),
                         [](const auto& info) { return info.param.name; });

// Two blocks apart: block 1 (10 x 3 sloping columns) and block 2 further east.
void TwoSeparateBlocks() {
  BuildCellList({SlopingBlock(10, 3, 10),
                 ColumnBlock{14, 16, 2, 4, [](int, int) { return 3; }}});
}

TEST(SolverExact, CellActivity1SolvesBlock1Only) {
  TwoSeparateBlocks();
  SolverIterations[1] = 200;
  CellActivityMode = 1;
  SolverVariant = 31;  // ignored: block 1 is solved serially
  SetThreads(4);
  AssembleExactSystem(false);
  solver();
  EXPECT_LT(MaxError(Blocks[1].FirstCell, Blocks[1].LastCell), 1e-10);
  for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) EXPECT_EQ(Cf[c], 0.0);
}

TEST(SolverExact, CellActivity2SolvesBlock2ThenBlock1) {
  TwoSeparateBlocks();
  SolverIterations[1] = 200;
  CellActivityMode = 2;
  Blocks[2].WetDryBlock = 1;
  Cactive.allocate(MaxCeller);
  AssembleExactSystem(false);
  // Blocks touching: block 2's new values must be in place before block 1.
  solver();
  EXPECT_LT(MaxError(), 1e-10);
}

// Blocks side by side: block 2 is solved first, with block 1 as it stands,
// and block 1 then reads block 2's new values.
TEST(SolverExact, CellActivity2OrderOnTouchingBlocks) {
  auto build = [] {
    BuildCellList({ColumnBlock{2, 5, 2, 4, [](int, int) { return 3; }},
                   ColumnBlock{6, 9, 2, 4, [](int, int) { return 3; }}});
    SolverIterations[1] = 1;
    AssembleExactSystem(false);
  };
  build();
  CellActivityMode = 2;
  Blocks[2].WetDryBlock = 1;
  Cactive.allocate(MaxCeller);
  solver();
  const auto got = CfCopy();
  build();
  GaussSeidelKernel(Blocks[2].FirstCell, Blocks[2].LastCell, 3);
  GaussSeidelKernel(Blocks[1].FirstCell, Blocks[1].LastCell, 3);
  EXPECT_EQ(got, CfCopy());
  build();
  GaussSeidelKernel(Blocks[1].FirstCell, Blocks[1].LastCell, 3);
  GaussSeidelKernel(Blocks[2].FirstCell, Blocks[2].LastCell, 3);
  EXPECT_NE(got, CfCopy());
}

TEST(SolverExact, PinnedRowGivesLinearProfile) {
  BuildCellList({ColumnBlock{2, 11, 2, 2, [](int, int) { return 1; }}});
  SolverIterations[1] = 200;
  for (int c = 1; c <= 10; ++c) {
    Cae[c] = Ccelle[c] ? 1.0 : 0.0;
    Caw[c] = Ccellw[c] ? 1.0 : 0.0;
    Cap[c] = Cae[c] + Caw[c];
    Csource[c] = 0.0;
  }
  Cap[1] = 1e30;
  Csource[1] = 1e30 * 0.0;
  Cap[10] = 1e30;
  Csource[10] = 1e30 * 9.0;
  solver();
  for (int c = 1; c <= 10; ++c) EXPECT_NEAR(Cf[c], c - 1.0, 1e-9) << c;
}

// With K 4 0 no path changes Cf, except the multi-connection forms.
TEST(SolverExact, ZeroSweepsLeaveCfUnchanged) {
  struct Setting {
    int variant, threads, activity;
    bool sou = false;
  };
  for (Setting s : {Setting{0, 0, 0}, Setting{0, 4, 0}, Setting{0, 0, 1}, Setting{0, 4, 2}, Setting{27, 4, 0},
                    Setting{28, 4, 0}, Setting{29, 4, 0}, Setting{30, 4, 0}, Setting{31, 4, 0},
                    Setting{32, 4, 0}, Setting{33, 4, 0}, Setting{25, 0, 0}, Setting{0, 0, 0, true},
                    Setting{0, 4, 0, true}, Setting{28, 4, 0, true}, Setting{25, 0, 0, true},
                    Setting{31, 4, 0, true}}) {
    CellListOptions opt;
    opt.secondNeighbours = s.sou;
    BuildCellList({SlopingBlock(10, 3, 10)}, opt);
    SOUFlag[1] = s.sou ? 1 : 0;
    SolverVariant = s.variant;
    CellActivityMode = s.activity;
    if (s.activity == 2) {
      Blocks[2] = Blocks[1];
      Blocks[2].WetDryBlock = 1;
      Cactive.allocate(MaxCeller);
      ASSERT_EQ(ChooseSolverPath(), SolverPath::Blocks2Then1);
    }
    SetThreads(s.threads);
    AssembleExactSystem(s.sou);
    for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.25 * c;
    const auto before = CfCopy();
    solver();
    for (int c = 1; c <= NoCells; ++c) ASSERT_EQ(Cf[c], before[c]) << s.variant << " cell " << c;
  }
}

// Gauss2D on one layer (one-cell columns): serial pairs, scheme A (27) and
// scheme B (29 over more than 301 cells).
TEST(Gauss2DExact, EverySchemeEndsAtKnownSolution) {
  struct Case {
    int variant;
    bool sou;
    Gauss2DScheme scheme;
  };
  for (Case k : {Case{0, false, Gauss2DScheme::SerialPairs}, Case{0, true, Gauss2DScheme::SerialPairs},
                 Case{27, false, Gauss2DScheme::SchemeA}, Case{27, true, Gauss2DScheme::SchemeA},
                 Case{29, false, Gauss2DScheme::SchemeB}, Case{30, false, Gauss2DScheme::SchemeB},
                 Case{33, false, Gauss2DScheme::SchemeB}}) {
    CellListOptions opt;
    opt.secondNeighbours = k.sou;
    BuildCellList({ColumnBlock{2, 21, 2, 21, [](int, int) { return 1; }}}, opt);
    SOUFlag[1] = k.sou ? 1 : 0;
    SolverVariant = k.variant;
    SetThreads(4);
    AssembleExactSystem(k.sou, true);
    ASSERT_EQ(ChooseGauss2DScheme(1, NoCells), k.scheme) << k.variant;
    Gauss2D(1, NoCells, 600);
    EXPECT_LT(MaxError(), 1e-10) << k.variant << " " << k.sou;
  }
}

TEST(Gauss2DExact, SchemeTable) {
  BuildCellList({ColumnBlock{2, 21, 2, 21, [](int, int) { return 1; }}}, {11, 1, true});
  struct Row {
    int variant, sou, first, last;
    Gauss2DScheme scheme;
  };
  const Row rows[] = {
      {29, 0, 1, 301, Gauss2DScheme::SerialPairs},  // last - first exactly 300
      {29, 0, 1, 302, Gauss2DScheme::SchemeB},
      {29, 1, 1, 400, Gauss2DScheme::SerialPairs},
      {27, 2, 1, 10, Gauss2DScheme::SerialPairs},   // nine-point serial
      {27, 1, 1, 10, Gauss2DScheme::SchemeA},
      {28, 0, 1, 400, Gauss2DScheme::SerialPairs},
      {31, 0, 1, 400, Gauss2DScheme::SerialPairs},
      {32, 0, 1, 400, Gauss2DScheme::SerialPairs},
  };
  for (const Row& r : rows) {
    SolverVariant = r.variant;
    SOUFlag[Equation] = r.sou;
    EXPECT_EQ(ChooseGauss2DScheme(r.first, r.last), r.scheme) << r.variant << " " << r.sou;
  }
}

// "F 164" 27 with SOUFlag 2 is the serial nine-point scheme.
TEST(Gauss2DExact, Variant27WithSOUFlag2RunsSerialNinePoint) {
  auto run = [](int variant, int sou) {
    BuildCellList({ColumnBlock{2, 11, 2, 11, [](int, int) { return 1; }}}, {11, 1, true});
    AssembleExactSystem(true, true);
    SolverVariant = variant;
    SOUFlag[Equation] = sou;
    SetThreads(2);
    Gauss2D(1, NoCells, 2);
    return CfCopy();
  };
  const auto got = run(27, 2);
  EXPECT_EQ(got, run(0, 1));
  EXPECT_NE(got, run(0, 0));
  EXPECT_NE(got, run(27, 1));
}

TEST(Gauss2DExact, EmptyRangeOrNoSweepsChangeNothing) {
  BuildCellList({ColumnBlock{2, 21, 2, 21, [](int, int) { return 1; }}});
  AssembleExactSystem(false, true);
  for (int v : {0, 27, 29}) {
    SolverVariant = v;
    SetThreads(2);
    const auto before = CfCopy();
    Gauss2D(1, NoCells, 0);
    Gauss2D(NoCells, 1, 5);
    EXPECT_EQ(CfCopy(), before) << v;
  }
}

}  // namespace
