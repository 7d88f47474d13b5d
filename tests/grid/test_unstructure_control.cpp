// Unstructure's frame: pause points, refusals, the fatal stop on `boogie`,
// the allocation failure and run letter Y.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "control/kread.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "model/pause.h"
#include "runctl/startup.h"
#include "support/bounded_wait.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"
#include "support/table_parts.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void SetLetters(const char* letters) {
  std::memset(RunChoice, ' ', sizeof RunChoice);
  std::memcpy(RunChoice, letters, std::strlen(letters));
  RunRepeats = 1;
}

}  // namespace

TEST(UnstructureFrame, PausePointsHoldOnlyEngineWorkers) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    // An unmarked thread (the interface's) never waits.
    PauseFlag = 1;
    CHILD_EXPECT(Unstructure() == 1);
    PauseFlag = 2;
    CHILD_EXPECT(Unstructure() == 1);

    for (int point : {1, 2}) {
      SetMessageText("%s", "");
      PauseFlag = point;
      std::atomic<int> result{0};
      std::atomic<bool> ended{false};
      std::thread worker([&result, &ended] {
        MarkEngineWorker();
        result = Unstructure();
        ended = true;
      });
      const std::string text = "PauseFlag = " + std::to_string(point);
      EXPECT_WAIT_UNTIL(text, [&text] { return GetMessageText() == text; }, [&]() -> std::string {
        return ended ? "Unstructure ended without holding, giving " + std::to_string(result) : "";
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      CHILD_EXPECT(result == 0);
      // Held before anything was cleared, or after the list was complete.
      CHILD_EXPECT(NoCells == 700);
      CHILD_EXPECT(GridBuildBusy == 0);
      PauseFlag = 0;
      worker.join();
      CHILD_EXPECT(result == 1);
    }
    // Another pause number does not hold either point.
    PauseFlag = 3;
    std::thread worker([] {
      MarkEngineWorker();
      CHILD_EXPECT(Unstructure() == 1);
    });
    worker.join();
    PauseFlag = 0;
  });
}

TEST(UnstructureFrame, LogThatCannotBeOpenedEndsTheProcess) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    StartGridCase();
    FillB10();
    unlink("boogie");
    mkdir("boogie", 0755);
    Unstructure();
    CHILD_EXPECT(false);
  });
  EXPECT_EQ(r.status, 253);
  EXPECT_TRUE(r.ok()) << r.failures;
}

// Once the simulated time has begun there is no first line; a final line
// that cannot be written only names `boogie` in the status text.
TEST(UnstructureFrame, LogLinesDuringAComputation) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    stime = 0.001;
    Iter = 12;
    CHILD_EXPECT(Unstructure() == 1);
    const std::string log = ReadFile("boogie");
    CHILD_EXPECT(log.find("Generating") == std::string::npos);
    CHILD_EXPECT(EndsWith(log, "unstructured arrays\n\nEnd of Unstructure, Iter = 12, NoCells = 700\n"));
    unlink("boogie");
    mkdir("boogie", 0755);
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(GetMessageText() == "cannot open file 'boogie' (Is a directory)");
    rmdir("boogie");
  });
}

// Refused before anything is cleared: one line, -2, the previous list stays.
class RefusalsKeepThePreviousList : public testing::TestWithParam<int> {};
TEST_P(RefusalsKeepThePreviousList, Part) {
  struct Case {
    std::function<void()> set;
    std::string line;
  };
  const std::vector<Case> cases = {
      // Rule 9's face marks exist only for "F 64" 9 at start-up, the lists of
      // "F 137" only for "F 137".
      {[] { GridAlgorithm = 9; }, "Error: cell rule F 64 9 needs F 64 9 in the control file\n"},
      {[] { VerticalGridVariant = 1; }, "Error: cell rule F 137 needs F 137 in the control file\n"},
      {[] {
         NestI1 = NestI2 = NestJ1 = NestJ2 = 5;
         NoGridLinesJ = 21;
       },
       "Error: Structured arrays are too small for the F 130 nested block. Use at least ni = 12 and nj = 22 on the G 1 "
       "data set.\n"},
      {[] {
         NestI1 = NestJ1 = NestJ2 = 2;
         NestI2 = 3;
       },
       "Error: Structured arrays are too small for the F 130 nested block. Use at least ni = 14 and nj = 24 on the G 1 "
       "data set.\n"},
      {[] {
         NestI1 = NestI2 = NestJ1 = NestJ2 = 5;
         NoConnections = 189;
       },
       "Error: F 130 needs 12 more block connections, now at 189 of 200\n"},
      {[] {
         NestI1 = NestI2 = NestJ1 = NestJ2 = 5;
         CellActivityMode = 2;
       },
       "Error: F 130 cannot be combined with F 236 2 or more\n"},
      {[] { CellActivityMode = 2; }, "Error: the adaptive-level block needs F 236 in the control file\n"},
      {[] {
         CellActivityMode = 2;
         NoGridLinesJ = 23;
       },
       "Error: Structured arrays are too small for the adaptive-level block. Use at least ni = 12 and nj = 24 on the G "
       "1 data set.\n"},
      {[] { Blocks[1].ILast = 13; }, "Error: block 1 lies outside the G 1 grid\n"},
      {[] { Blocks[1].JFirst = 0; }, "Error: block 1 lies outside the G 1 grid\n"},
      {[] {
         Blocks[1].FixedLevels = 0;
         Blocks[1].NoLevels = 11;
       },
       "Error: block 1 has NoLevels 11, allowed 1 to 10\n"},
      {[] {
         GridAlgorithm = 1;
         Blocks[1].FixedLevels = 0;
         Blocks[1].NoLevels = 11;
       },
       "Error: block 1 has NoLevels 11, allowed 1 to 10\n"},
      // Rule 7 may fill the whole structured column, not more.
      {[] {
         GridAlgorithm = 37;
         Blocks[1].FixedLevels = 0;
         Blocks[1].NoLevels = 12;
       },
       "Error: block 1 has NoLevels 12, allowed 1 to 11\n"},
      {[] {
         Blocks[1].FixedLevels = 0;
         Blocks[1].NoLevels = 0;
       },
       "Error: block 1 has NoLevels 0, allowed 1 to 10\n"},
      {[] { GridBuildBusy = 1; }, "Error: grid generation already running\n"},
      // A block's Type may come from a grid file: every block the rule builds
      // is checked, and block 1 stays a grid block under the wet/dry mark.
      {[] {
         Blocks[1].Type = 3;
         Blocks[1].FixedLevels = 0;
         Blocks[1].NoLevels = 40;
       },
       "Error: block 1 has NoLevels 40, allowed 1 to 10\n"},
      {[] {
         Blocks[1].Type = 2;
         Blocks[1].JLast = 25;
       },
       "Error: block 1 lies outside the G 1 grid\n"},
      {[] {
         Blocks[1].WetDryBlock = 1;
         Blocks[1].ILast = 13;
       },
       "Error: block 1 lies outside the G 1 grid\n"},
  };
  size_t row = 0;
  for (const Case& c : cases) {
    if (!InPart(row++, GetParam(), 4)) continue;
    SCOPED_TRACE(c.line);
    const std::string log = ExpectCleanChild([&c] {
      StartGridCase();
      FillB10();
      CHILD_EXPECT(Unstructure() == 1);
      const double slot = GridZ[5][5][0];
      GridRebuiltFlag = 0;
      c.set();
      CHILD_EXPECT(Unstructure() == -2);
      CHILD_EXPECT(NoCells == 700 && NoSurfaces == 2340 && NoPoints == 968);
      CHILD_EXPECT(GridZ[5][5][0] == slot && GridRebuiltFlag == 0);
    });
    EXPECT_TRUE(EndsWith(log, c.line)) << c.line;
  }
}
INSTANTIATE_TEST_SUITE_P(UnstructureFrame, RefusalsKeepThePreviousList, testing::Range(0, 4));

// Past the first line a log that cannot be opened never ends the process:
// refusals, capacity stops and a refused join only name it in the status text.
TEST(UnstructureFrame, FailuresWithoutTheLog) {
  struct Case {
    const char* f65;
    bool joined;
    std::function<void()> set;
    int result, cells;
  };
  const std::vector<Case> cases = {
      {"", false, [] { Blocks[1].ILast = 13; }, -2, 700},
      {"", false, [] { GridBuildBusy = 1; }, -2, 700},
      {"F 65 100 80000 50000 10000 1000\n", false, nullptr, -700, 0},
      {"F 65 50000 80000 50000 10000 50\n", true, nullptr, -47, 0},
      {"F 65 801 80000 50000 10000 1000\n", false, [] { Hydrostatic = 1; }, -2340, 0},
  };
  for (const Case& c : cases) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [&c] {
      StartGridCase(c.f65);
      FillB10();
      if (c.joined) {
        FixtureBlock b;
        b.block = 2;
        b.jFirst = 13;
        b.jLast = 22;
        FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)(j - 1), 3.5, 10.0}; });
        NoConnections = 1;
      }
      // A list to keep: built before the log goes (the capacity cases have none).
      if (c.result == -2) CHILD_EXPECT(Unstructure() == 1);
      stime = 0.001;  // no first line
      if (c.set) c.set();
      unlink("boogie");
      mkdir("boogie", 0755);
      SetMessageText("%s", "");
      CHILD_EXPECT(Unstructure() == c.result);
      CHILD_EXPECT(GetMessageText() == "cannot open file 'boogie' (Is a directory)");
      CHILD_EXPECT(NoCells == c.cells);
      rmdir("boogie");
    });
    EXPECT_TRUE(r.ok()) << r.failures << " result " << c.result;
    EXPECT_EQ(r.status, 0) << " result " << c.result;
  }
}

// The values that make no cells build an empty list, and 30's own post-step
// is not refused without the column array.
TEST(UnstructureFrame, RulesWithoutCells) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    for (int g : {-1, 14, 29, 34, 39, 99}) {
      GridAlgorithm = g;
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == 0 && NoSurfaces == 0 && NoPoints == 0);
    }
    GridAlgorithm = 30;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 700);
  });
}

TEST(UnstructureFrame, MaxDepth) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(MaxDepth == 6.5);  // depth before the bed moved onto 3.0
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(MaxDepth == 7.0);
    // A shallower grid never lowers it; "F 209" replaces it.
    FillFixtureBlock(FixtureBlock{}, [](int i, int j) { return FixturePoint{(double)i, (double)j, 8.5, 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(MaxDepth == 7.0 && NoCells == 200);
    GivenMaxDepth = 5.0;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(MaxDepth == 5.0);
    // The previous bottom cells are kept per column.
    CHILD_EXPECT(OldBottomCell[2][2] == 1 && OldBottomCell[3][2] == 3 && OldBottomCell[1][1] == 0);
    // Lines ni + 1 and nj + 1 too: no old number is left in slot 0.
    GridZ[13][5][0] = 42.0;
    GridZ[6][25][0] = 43.0;
    GridZ[13][25][0] = 44.0;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(OldBottomCell[13][5] == 42 && OldBottomCell[6][25] == 43 && OldBottomCell[13][25] == 44);
    CHILD_EXPECT(GridZ[13][5][0] == 0.0 && GridZ[6][25][0] == 0.0 && GridZ[13][25][0] == 0.0);
  });
}

TEST(UnstructureFrame, LetterY) {
  // Built, refused, and an allocation failure keeping its own status text.
  const std::string log = ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    SetLetters(" Y");
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(NoCells == 700);
    Blocks[1].ILast = 13;
    CHILD_EXPECT(!RunLetters());
    CHILD_EXPECT(GetMessageText() == "Error in grid generation: block 1 lies outside the G 1 grid");
  });
  EXPECT_TRUE(EndsWith(log,
                       "Error: block 1 lies outside the G 1 grid\n"
                       "Error in grid generation: block 1 lies outside the G 1 grid\n"));

  const std::string allocationLog = ExpectCleanChild([] {
    ReadControl("F 2 Y\n");
    ArrayFailCountdown = 0;
    SetLetters(" Y");
    CHILD_EXPECT(!RunLetters());
    CHILD_EXPECT(GetMessageText().rfind(" Error in array allocation: the capacities of F 65 ask for ", 0) == 0);
  });
  EXPECT_NE(allocationLog.find("Generating grid with F 64 0 algorithm\n"
                               "Error in allocation of arrays. The array size is probably\n"
                               "larger than what is available of memory on your computer\n\n"
                               "Error in array allocation: the capacities of F 65 ask for "),
            std::string::npos)
      << allocationLog;
  EXPECT_TRUE(EndsWith(allocationLog, " bytes, more than the memory gave\n")) << allocationLog;
}
