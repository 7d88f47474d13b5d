// The team of a parallel region: how many threads run the chunks of "F 206"
// on a grid of a given size, and that the team changes the speed only: the
// channel on "F 206" 8 writes the same `result` and the same residuals
// whether its regions run on one thread (the rule on its 2500 cells), on two
// or four (several chunks per thread) or on eight.
#include <gtest/gtest.h>
#include <omp.h>

#include <string>

#include "model/model.h"
#include "model/threads.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

TEST(ThreadTeams, ThreadsFollowTheCells) {
  struct Row {
    int cells, P, threads, runtime, perThread, team;
  };
  for (Row r : {Row{2500, 8, 8, 8, kCellsPerThread, 1}, Row{40000, 8, 8, 8, kCellsPerThread, 4},
                Row{100000, 8, 8, 8, kCellsPerThread, 8}, Row{1000000, 8, 8, 8, kCellsPerThread, 8},
                Row{1000000, 16, 8, 8, kCellsPerThread, 8},  // GaussN's 16 partitions on "F 206" 8
                Row{1000000, 8, 8, 3, kCellsPerThread, 3},   // the runtime's limit
                Row{1000000, 8, 0, 8, kCellsPerThread, 1},   // "F 206" 0: serial forms
                Row{9999, 8, 8, 8, kCellsPerThread, 1},   Row{2500, 8, 8, 8, 1, 8},
                Row{2500, 4, 4, 4, 1250, 2},              Row{0, 8, 8, 8, 1, 1}}) {
    ExpectCleanChild([r] {
      NoCells = r.cells;
      CellFirst = r.cells > 0 ? 1 : 0;
      CellLast = r.cells;
      NoThreads = r.threads;
      CellsPerThread = r.perThread;
      omp_set_dynamic(0);
      omp_set_num_threads(r.runtime);
      CHILD_EXPECT_TEXT(std::to_string(TeamThreads(r.P)), std::to_string(r.team));
      // The range in force, not the whole list, sets the team.
      NoCells = 10 * r.cells;
      CHILD_EXPECT_TEXT(std::to_string(TeamThreads(r.P)), std::to_string(r.team));
    });
  }
}

// Ten iterations of the channel on "F 206" 8, the solvers' own chunks
// included: the same bytes in `result` and the same residual lines in
// `boogie` on teams of 1, 2, 4 and 8.
TEST(ThreadTeams, TeamGivesTheSameBits) {
  std::string result, iterations;
  for (const char* team : {"env -u TELVO_CELLS_PER_THREAD", "TELVO_CELLS_PER_THREAD=1250",
                           "TELVO_CELLS_PER_THREAD=625", "TELVO_CELLS_PER_THREAD=1"}) {
    SCOPED_TRACE(team);
    TempDir d;
    ASSERT_EQ(RunChannel(d.path, "UYHWM", "K 1 10 50000\nF 206 8\n", team).status, 0);
    const std::string r = ReadFile(d.file("result"));
    const std::vector<std::string> iters = LinesStartingWith(ReadFile(d.file("boogie")), "Iter:");
    ASSERT_FALSE(r.empty());
    ASSERT_FALSE(iters.empty());
    std::string joined;
    for (const std::string& l : iters) joined += l + "\n";
    if (result.empty()) {
      result = r;
      iterations = joined;
    }
    EXPECT_TRUE(r == result);
    EXPECT_EQ(joined, iterations);
  }
}
