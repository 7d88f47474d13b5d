// The multi-block drivers on the bundled channel: the refusal of a grid
// without its depth-averaged block, the depth-averaged flow with the 3-D
// stage under it ("F 68" 1) and copied into the columns ("F 68" 3), read
// back from `resultb` on the rebuilt cell list.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "depth_averaged_channel.h"
#include "files/result_file.h"
#include "flow/water_solve_mb.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "runctl/compute_threads.h"
#include "support/allocation_count.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* kRelax = "K 3 0.5 0.5 0.5 0.2 0.5 0.5\n";

// In a child in the run's folder: the channel rebuilt with its depth-averaged
// block and the run's `resultb` read onto it.
bool LoadResult(const std::string& extra) {
  if (!LoadChannel(extra + "F 48 15\n")) return false;
  if (Unstructure() < 0) return false;
  metric();
  return readres() == 0 && NoCells == 2750 && Blocks[NoBlocks].Type == 1;
}

// Calls fn(i, j, c) for every 3-D cell c of the channel.
template <typename Fn>
void ForChannelCells(Fn fn) {
  for (int i = 2; i <= 51; ++i)
    for (int j = 2; j <= 6; ++j)
      for (int c = (int)GridZ[i][j][0]; c >= 1; c = Ccellt[c]) fn(i, j, c);
}

// The depth-averaged flow: every section carries the groups' 5000 kg/s and
// its mean U is 0.5 m/s away from the ends.
void CheckDepthAveragedFlow() {
  const BlockRecord& h = Blocks[NoBlocks];
  std::map<long, double> sections;
  for (int s = h.FirstSurface; s <= h.LastSurface; ++s)
    if (Fcell1[s] >= h.FirstCell && Fcell2[s] >= h.FirstCell && std::fabs(Fvec_x[s]) > 0.99)
      sections[std::lround(0.5 * (Cxcenter[Fcell1[s]] + Cxcenter[Fcell2[s]]))] += Fflux[s];
  CHILD_EXPECT(sections.size() == 49);
  for (const auto& [x, q] : sections) CHILD_EXPECT_NEAR(q, 5000.0, 5.0);
  // Section means: the side walls' friction slows the outer columns by a
  // few per cent.
  std::map<long, double> u;
  for (int c = h.FirstCell; c <= h.LastCell; ++c) u[std::lround(Cxcenter[c])] += Cvelx[c] / 5;
  CHILD_EXPECT(u.size() == 50);
  for (const auto& [x, m] : u)
    if (x >= 11 && x <= 89) CHILD_EXPECT_NEAR(m, 0.5, 0.005);
}

// The 3-D cells carry the same flow: every section of their faces 5000
// kg/s, every section mean of U 0.5 m/s away from the ends.
void Check3DFlow() {
  const int last = Blocks[1].LastCell;
  std::map<long, double> sections;
  for (int s = 1; s <= NoSurfaces; ++s)
    if (Fcell1[s] >= 1 && Fcell1[s] <= last && Fcell2[s] >= 1 && Fcell2[s] <= last && std::fabs(Fvec_x[s]) > 0.99)
      sections[std::lround(0.5 * (Cxcenter[Fcell1[s]] + Cxcenter[Fcell2[s]]))] += Fflux[s];
  CHILD_EXPECT(sections.size() == 49);
  for (const auto& [x, q] : sections) CHILD_EXPECT_NEAR(q, 5000.0, 5.0);
  std::map<long, std::pair<double, int>> means;
  ForChannelCells([&](int, int, int c) {
    auto& m = means[std::lround(Cxcenter[c])];
    m.first += Cvelx[c];
    m.second += 1;
  });
  for (const auto& [x, m] : means)
    if (x >= 11 && x <= 89) CHILD_EXPECT_NEAR(m.first / m.second, 0.5, 0.005);
}

}  // namespace

// A grid read without its depth-averaged block is refused before any
// iteration, naming the first column.
// A grid file without the block gets it from letter U, as from Y; one that
// holds a block without cells is refused.
TEST(WaterSolveMB, NoDepthAveragedBlockIsRefused) {
  TempDir d, read;
  CopyChannel(d.path, "UW", "F 68 1\n");
  WriteFile(d.file("unstruc"), ChannelGridWithEmptyDepthAveragedBlock());
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 1) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(EndsWith(log, "Error: no depth-averaged cell for column (2,2), rebuild the grid with F 68 1 or 3 (run "
                            "letter Y)\n"))
      << log;
  EXPECT_EQ(log.find("Iter:"), std::string::npos);
  const EngineRun computed = RunChannel(read.path, "UW", "F 68 1\nK 1 1 50000\n");
  EXPECT_EQ(computed.status, 0) << computed.out;
  EXPECT_NE(ReadFile(read.file("boogie")).find("Iter: 1,"), std::string::npos);
  // The status text, as letter W leaves it, on the cell list without the
  // block that U appended.
  for (const char* hydrostatic : {"F 68 1\n", "F 68 3\n"})
    ExpectCleanChild([&] {
      CHILD_EXPECT(LoadChannel(hydrostatic));
      CHILD_EXPECT(NoBlocks == 2 && Blocks[2].Type == 1 && NoCells == 2750);
      NoBlocks = NoBlocksGrid;
      NoCells = NoCellsSaved;
      NoSurfaces = NoSurfacesGrid;
      RunFlowDriver(LetterWDriverChoice());
      CHILD_EXPECT(GetMessageText() == "Error: no depth-averaged block  ");
      CHILD_EXPECT(ErrorFlag == 1 && WaterflowBusy == 0);
    });
}

TEST(WaterSolveMB, DepthAveragedFlowWithTheHydrostatic3DStage) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYWM", std::string("F 68 1\nF 48 15\nK 1 200 50000\n") + kRelax);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("End of Unstructure, Iter = 0, NoCells = 2750\n"), std::string::npos);
  EXPECT_EQ(log.find("Solution converged"), std::string::npos);
  const std::vector<std::string> iters = LinesStartingWith(log, "Iter:");
  std::vector<int> numbers;
  for (const std::string& l : iters) numbers.push_back(std::stoi(l.substr(6)));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200}));
  if (!iters.empty()) {
    double r[6];
    ASSERT_EQ(std::sscanf(iters.back().c_str(), "Iter: %*d, Resid: %le %le %le %le %le %le", &r[0], &r[1], &r[2],
                          &r[3], &r[4], &r[5]),
              6);
    EXPECT_LT(r[3], 1e-3);
  }

  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadResult("F 68 1\n"));
    bool same = true, minK = true;
    ForChannelCells([&](int i, int j, int c) {
      same = same && Pres[c] == Pres[DepthAveragedCell(i, j)];
      minK = minK && Ckinen[c] >= MinK;
    });
    CHILD_EXPECT(same);
    CHILD_EXPECT(minK);
    CheckDepthAveragedFlow();
    // The pressure of the depth-averaged block falls with the friction slope.
    std::vector<std::pair<double, double>> reach;
    for (int i = 2; i <= 51; ++i) {
      const double x = 2.0 * (i - 1) - 1;
      if (x < 41 || x > 79) continue;
      double p = 0;
      for (int j = 2; j <= 6; ++j) p += Pres[DepthAveragedCell(i, j)] / 5;
      reach.push_back({x, p});
    }
    CHILD_EXPECT_NEAR(-Slope(reach), 1.25, 0.5 * 1.25);
    // The 3-D cells: their stage has no pressure correction of its own; its
    // columns take the depth-averaged cells' means.  (Without them the 3-D
    // sections carried 4670 down to 3840 kg/s after 200 iterations, and
    // still about a tenth too little once settled.)
    Check3DFlow();
    // U rises from the bed in the centre column.
    std::vector<double> centre;
    for (int c = (int)GridZ[27][4][0]; c >= 1; c = Ccellt[c]) centre.push_back(Cvelx[c]);
    CHILD_EXPECT(centre.size() == 10);
    for (size_t k = 1; k < centre.size(); ++k) CHILD_EXPECT(centre[k] > centre[k - 1]);
  });
}

TEST(WaterSolveMB, DepthAveragedSolutionCopiedIntoTheColumns) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYWM", std::string("F 68 3\nF 48 15\nK 1 100 50000\n") + kRelax);
  EXPECT_EQ(run.status, 0) << run.out;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadResult("F 68 3\n"));
    bool copied = true;
    ForChannelCells([&](int i, int j, int c) {
      const int h = DepthAveragedCell(i, j);
      copied = copied && Cvelx[c] == Cvelx[h] && Cvely[c] == Cvely[h] && Ckinen[c] == Ckinen[h] &&
               Cepsilon[c] == Cepsilon[h] && Pres[c] == Pres[h] && Cvelz[c] == 0.0;
    });
    CHILD_EXPECT(copied);
    CheckDepthAveragedFlow();
    // The 3-D faces carry the copied flow (they carried nothing).
    Check3DFlow();
  });
}

// After the first outer iteration nothing is allocated.
TEST(WaterSolveMB, IterationsAllocateNothing) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(std::string("F 68 1\nK 1 6 50000\n") + kRelax));
    CHILD_EXPECT(Unstructure() >= 0);
    static long long after1 = -1, after6 = -1;
    WaterSolveMBOuterHook = [] {
      if (Iter == 1) after1 = AllocationCount();
      if (Iter == 6) after6 = AllocationCount();
    };
    WaterSolveMB();
    CHILD_EXPECT(after1 >= 0 && after6 == after1);
    CHILD_EXPECT(ErrorFlag == 0 && WaterflowBusy == 0);
  });
}
