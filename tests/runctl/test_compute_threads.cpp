// The compute entries, the start guard and the run letters C, S and W, with
// the settings set directly in child processes.
#include <gtest/gtest.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "control/kread.h"
#include "model/alloc.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "model/pause.h"
#include "runctl/compute_threads.h"
#include "runctl/startup.h"
#include "support/bounded_wait.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo::test;

namespace {

// The refusal of the series "M 10 1", "M 5 1", which goes back in time.
const char* kTimeGoesBack = "Error in 'timei' file: code 9, line 2: a time not below the previous row's time 10 expected";

const char* kWaterFlowF37 = "Error in control file: Remove the F 37 data set when computing the water flow only\n";
const char* kLetterWF37 =
    "Error in control file. The F 37 data set should not be used\n"
    "when computing only water flow (F 2 W)\n\n";
// The refusal of a sediment inflow given in `timei` and on M data sets: one
// line, naming the line of the first M data set when there is one.
std::string Twice(int mLine) {
  return "Error: Sediment inflow can not be specified in both the timei file and on the M data sets in the control "
         "file: remove it from timei or the M data sets" +
         (mLine > 0 ? " (the first on line " + std::to_string(mLine) + " of control)" : std::string()) + "\n";
}

// kread on a control file that only asks for no flow iteration, and the
// cell-list allocation, then `set`.
void StartUp(const std::function<void()>& set = {}) {
  StartUpToAllocation("K 1 0 50000\n");
  if (set) set();
}

// Letters W, S and C are refused without a grid of cells and a block: one
// cell and one block stand for it where the test's settings stop the letter
// before it computes (or make it compute nothing).
void MarkAGrid() {
  telvo::NoCells = 1;
  telvo::NoBlocks = std::max(telvo::NoBlocks, 1);
  telvo::NoteGridMade();
}

void SetRunLetters(const char* letters) {
  std::memset(telvo::RunChoice, ' ', sizeof telvo::RunChoice);
  std::memcpy(telvo::RunChoice, letters, std::strlen(letters));
}

using Entry = void (*)(void*);
const Entry kEntries[] = {telvo::WaterFlowThread, telvo::SedimentThread, telvo::WaterQualityThread};

}  // namespace

TEST(ComputeThreads, EntriesWaitForNothingWhileTheGuardIsHeld) {
  TempDir d;
  WriteFile(d.file("timei"), "M 10 1\nM 5 1\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    StartUp([] { TimeStep = 1.0; });
    CHILD_EXPECT(ComputationRunning == 0);
    CHILD_EXPECT(TakeComputationGuard());
    CHILD_EXPECT(!TakeComputationGuard());
    SetMessageText("marker");
    SedimentMode = 1;  // a Waterflow start that got through would stop the process
    for (Entry e : kEntries) {
      e(nullptr);
      CHILD_EXPECT(GetMessageText() == "marker");
      CHILD_EXPECT(SedimentBusyFlag == 0 && WqBusyFlag == 0 && WaterflowBusy == 0);
      CHILD_EXPECT(ComputationRunning == 1);
    }
    // Held flags stay as they are, too.
    SedimentBusyFlag = 1;
    WqBusyFlag = 1;
    for (Entry e : kEntries) e(nullptr);
    CHILD_EXPECT(SedimentBusyFlag == 1 && WqBusyFlag == 1 && GetMessageText() == "marker");
    SedimentBusyFlag = 0;
    WqBusyFlag = 0;
    SedimentMode = 0;

    // Once the guard is free the entry runs (to its timei check here).
    ReleaseComputationGuard();
    SedimentThread(nullptr);
    CHILD_EXPECT(GetMessageText() == kTimeGoesBack);
    CHILD_EXPECT(ComputationRunning == 0 && SedimentBusyFlag == 0);
  });
}

TEST(ComputeThreads, EveryEntryReleasesTheGuard) {
  ExpectCleanChild([] {
    using namespace telvo;
    StartUp();
    // The sediment entry would compute here, and its start-up would end the
    // process for want of a time step.
    for (Entry e : {WaterFlowThread, WaterQualityThread}) {
      e(nullptr);
      CHILD_EXPECT(ComputationRunning == 0 && SedimentBusyFlag == 0 && WqBusyFlag == 0 && WaterflowBusy == 0);
    }
    // A refused start (a timei error) releases it too.
    TimeStep = 1.0;
    WriteFile("timei", "M 10 1\nM 5 1\n");
    for (Entry e : kEntries) {
      SetMessageText("marker");
      e(nullptr);
      CHILD_EXPECT(GetMessageText() == kTimeGoesBack);
      CHILD_EXPECT(ComputationRunning == 0);
    }
  });
}

TEST(ComputeThreads, StartHoldingGuardRunsTheEntryOnItsOwnThread) {
  ExpectCleanChild([] {
    using namespace telvo;
    StartUp([] { TimeStep = 1.0; });
    struct Case {
      Entry entry;
      const char* text;  // the status text the entry ends with
      const char* timei;  // the timei file it finds, or null for none
    };
    // The sediment computation ends at its timei check: past it, this
    // control without bed columns would end the process.  Without
    // constituents the water-quality computation leaves the text of the
    // timei read.
    for (Case c : {Case{WaterFlowThread, "have not used 'timei' file ", nullptr},
                   Case{SedimentThread, kTimeGoesBack, "M 10 1\nM 5 1\n"},
                   Case{WaterQualityThread, "have not used 'timei' file ", nullptr}}) {
      if (c.timei)
        WriteFile("timei", c.timei);
      else
        std::remove("timei");
      SetMessageText("marker");
      // As the desktop does: the guard is taken here and handed to the
      // entry, which runs although the guard is held and gives it back.
      CHILD_EXPECT(TakeComputationGuard());
      CHILD_EXPECT(StartHoldingGuard(c.entry));
      // The entry gives the guard back at its end, after its last text.
      EXPECT_WAIT_UNTIL("the end of the computation", [] { return ComputationRunning == 0; });
      CHILD_EXPECT(GetMessageText() == c.text);
    }
  });
}

// A fresh thread running an entry takes the stored thread count and waits at
// pause points, whether or not the entry then computes.
TEST(ComputeThreads, EntriesApplyTheThreadCountAndMarkTheirThread) {
  for (bool cellList : {true, false}) {
    ExpectCleanChild([cellList] {
      using namespace telvo;
      if (cellList)
        StartUp();
      else
        ReadControl("no values given\n");
      EngineThreadCount = 3;
      // Every entry stops at its timei read: a sediment computation on this
      // control would end the process.
      TimeStep = 1.0;
      WriteFile("timei", "M 10 1\nM 5 1\n");
      for (Entry e : kEntries) {
        int threads = 0;
        bool worker = false;
        std::thread t([&] {
          omp_set_num_threads(1);
          e(nullptr);
          threads = omp_get_max_threads();
          worker = IsEngineWorker();
        });
        t.join();
        CHILD_EXPECT(threads == 3);
        CHILD_EXPECT(worker);
        CHILD_EXPECT(ComputationRunning == 0);
      }
    });
  }
}

TEST(ComputeThreads, NoCellListNoComputation) {
  TempDir d;
  WriteFile(d.file("timei"), "M 10 1\nM 5 1\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    ReadControl("no values given\n");
    TimeStep = 1.0;
    SedimentMode = 1;
    for (Entry e : kEntries) {
      SetMessageText("marker");
      e(nullptr);
      CHILD_EXPECT(GetMessageText() == " Error in array allocation       ");
      CHILD_EXPECT(ComputationRunning == 0 && NoTimeiRows == 0 && TimeiTimes.empty());
    }
  });
}

TEST(ComputeThreads, WaterFlowRefusesF37AfterReadingTimei) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    using namespace telvo;
    StartUp([] { SedimentMode = 1; });
    WaterFlowThread(nullptr);
  });
  EXPECT_EQ(r.status, 249);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), kWaterFlowF37));

  TempDir t;
  WriteFile(t.file("timei"), "M 10 1\nM 5 1\n");
  ExpectCleanChild(t.path, [] {
    using namespace telvo;
    StartUp([] { SedimentMode = 1; TimeStep = 1.0; });
    WaterFlowThread(nullptr);
    CHILD_EXPECT(GetMessageText() == kTimeGoesBack);
  });
  EXPECT_EQ(ReadFile(t.file("boogie")).find("F 37"), std::string::npos);
}

TEST(ComputeThreads, LetterWRefusesF37AfterReadingTimei) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    using namespace telvo;
    StartUp([] { SedimentMode = 1; });
    MarkAGrid();
    SetRunLetters(" W");
    RunLetters();
  });
  EXPECT_EQ(r.status, 251);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), kLetterWF37));

  TempDir t;
  WriteFile(t.file("timei"), "M 10 1\nM 5 1\n");
  ExpectCleanChild(t.path, [] {
    using namespace telvo;
    StartUp([] { SedimentMode = 1; TimeStep = 1.0; });
    MarkAGrid();
    SetRunLetters(" W");
    CHILD_EXPECT(!RunLetters());
    CHILD_EXPECT(GetMessageText() == kTimeGoesBack);
  });
}

TEST(ComputeThreads, DriverChoiceTable) {
  using telvo::FlowDriver;
  struct Case {
    int fast, levels, hydrostatic;
    FlowDriver entry, letter;
  };
  const std::vector<Case> cases = {
      {1, 2, 0, FlowDriver::WaterSolveFast, FlowDriver::WaterSolveFast},
      {0, 3, 1, FlowDriver::WaterSolveMultiLevel, FlowDriver::WaterSolveMultiLevel},
      {0, 0, 0, FlowDriver::WaterSolve, FlowDriver::WaterSolve},
      {0, 0, 1, FlowDriver::WaterSolveMB, FlowDriver::WaterSolveMB},
      {0, 0, 3, FlowDriver::None, FlowDriver::WaterSolveMB2D},
      {0, 0, 2, FlowDriver::None, FlowDriver::None},
      {0, 0, 10, FlowDriver::None, FlowDriver::None},
      {0, 2, 3, FlowDriver::WaterSolveMultiLevel, FlowDriver::WaterSolveMultiLevel},
  };
  for (const Case& c : cases) {
    telvo::FastSolver = c.fast;
    telvo::NoGridLevels = c.levels;
    telvo::Hydrostatic = c.hydrostatic;
    EXPECT_STREQ(telvo::FlowDriverName(telvo::EntryDriverChoice()), telvo::FlowDriverName(c.entry))
        << c.fast << " " << c.levels << " " << c.hydrostatic;
    EXPECT_STREQ(telvo::FlowDriverName(telvo::LetterWDriverChoice()), telvo::FlowDriverName(c.letter))
        << c.fast << " " << c.levels << " " << c.hydrostatic;
  }
  telvo::FastSolver = telvo::NoGridLevels = telvo::Hydrostatic = 0;
}

TEST(ComputeThreads, LetterWSelectsTheG25Blocks) {
  ExpectCleanChild([] {
    using namespace telvo;
    StartUp([] { Hydrostatic = 2; });
    NoBlocks = 4;
    for (int b = 1; b <= 4; ++b) {
      Blocks[b].Active = 1;
      Blocks[b].FirstCell = 100 * b;
      Blocks[b].LastCell = 100 * b + 99;
      Blocks[b].FirstSurface = 1000 * b;
      Blocks[b].LastSurface = 1000 * b + 999;
      Blocks[b].FirstColumn = 10 * b;
      Blocks[b].LastColumn = 10 * b + 9;
    }
    MarkAGrid();
    NoG25Blocks = 4;
    const int flags[] = {0, 0, 1, 2, 1};
    for (int i = 1; i <= 4; ++i) G25BlockFlags[i] = flags[i];
    SetRunLetters(" W");
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(Blocks[1].Active == 0 && Blocks[2].Active == 1 && Blocks[3].Active == 0 && Blocks[4].Active == 1);
    CHILD_EXPECT(CellFirst == 200 && CellLast == 499 && SurfStart == 2000 && SurfEnd == 4999);
    CHILD_EXPECT(ColumnStart == 20 && ColumnEnd == 49 && WaterflowBusy == 0);

    // A list without a flag 1 selects nothing: CellFirst 0, the rest kept.
    for (int i = 1; i <= 4; ++i) G25BlockFlags[i] = 2;
    CHILD_EXPECT(RunLetters());
    for (int b = 1; b <= 4; ++b) CHILD_EXPECT(Blocks[b].Active == 0);
    CHILD_EXPECT(CellFirst == 0 && CellLast == 499 && SurfStart == 2000 && SurfEnd == 4999);
    CHILD_EXPECT(ColumnStart == 20 && ColumnEnd == 49);

    // A first flagged block without cells leaves the starts to the next one.
    Blocks[2].FirstCell = 0;
    G25BlockFlags[2] = 1;
    G25BlockFlags[3] = 1;
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(Blocks[2].Active == 1 && Blocks[3].Active == 1 && Blocks[4].Active == 0);
    CHILD_EXPECT(CellFirst == 300 && SurfStart == 3000 && ColumnStart == 30);
    CHILD_EXPECT(CellLast == 399 && SurfEnd == 3999 && ColumnEnd == 39);

    // Without a G 25 list nothing is selected.
    NoG25Blocks = 0;
    Blocks[4].Active = 1;
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(Blocks[1].Active == 0 && Blocks[4].Active == 1 && CellFirst == 300);
  });
}

TEST(ComputeThreads, SedimentInflowGivenTwiceIsRefusedBeforeComputing) {
  struct Case {
    bool letter;
    int noM;
    int status;
  };
  // Without the double inflow the computation starts, and its start-up ends
  // the process on this control without bed columns.  The rows give no group
  // a discharge: a group with one and no face is refused first.
  for (Case c : {Case{false, 1, 250}, Case{true, 1, 250}, Case{false, 0, 249}, Case{true, 0, 249}}) {
    TempDir d;
    WriteFile(d.file("timei"), "D 0 0 0 0 0 0 0 0 0 0\n");
    ChildResult r = RunInChild(d.path, [&] {
      using namespace telvo;
      StartUp([&] {
        TimeStep = 1.0;
        SedimentMode = 1;
        NoM = c.noM;
      });
      if (c.letter) {
        MarkAGrid();
        SetRunLetters(" S");
        CHILD_EXPECT(!RunLetters());
      } else {
        SedimentThread(nullptr);
      }
      CHILD_EXPECT(TimeiSedFlag == 1 && SedimentBusyFlag == 0 && ComputationRunning == 0);
    });
    EXPECT_EQ(r.status, c.status) << c.letter << " " << c.noM;
    EXPECT_TRUE(r.ok()) << r.failures;
    // NoM without an M data set: no line to name.
    EXPECT_EQ(EndsWith(ReadFile(d.file("boogie")), Twice(0)), c.status == 250) << c.letter << " " << c.noM;
  }
}

TEST(ComputeThreads, LettersCAndSAndWReadTimeiFirst) {
  for (const char* letters : {" C", " S", " W"}) {
    TempDir d;
    WriteFile(d.file("timei"), "O 0 26\n");
    SCOPED_TRACE(letters);
    ExpectCleanChild(d.path, [&] {
      using namespace telvo;
      // The channel's grid: the letters compute on it (no iteration); one
      // constituent, since C without any is refused before it reads.
      CHILD_EXPECT(LoadChannel("K 1 0 50000\nF 50 1\n"));
      TimeStep = 1.0;
      SetRunLetters(letters);
      CHILD_EXPECT(!RunLetters());
      CHILD_EXPECT(GetMessageText() == "Error in 'timei' file: code 1, line 1: a start time and at most 25 points expected");
      CHILD_EXPECT(SedimentBusyFlag == 0 && WqBusyFlag == 0 && WaterflowBusy == 0);
      // Steady: nothing is read, the state of an earlier read is cleared.
      TimeStep = 1e-20;
      NoTimeiRows = 3;
      TimeiSedFlag = 1;
      // W and C compute after the read; S would compute, and its start-up
      // would end the process without a time step.
      if (letters[1] == 'S') return;
      CHILD_EXPECT(RunLetters());
      CHILD_EXPECT(NoTimeiRows == 0 && TimeiSedFlag == 0);
    });
  }
}

TEST(ComputeThreads, InitialRunHoldsTheGuard) {
  TempDir d;
  WriteFile(d.file("control"), "F 2 J\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    // A compute command given while the initial run works finds the guard taken.
    LetterTable[(int)'J'].action = [] {
      CHILD_EXPECT(ComputationRunning == 1);
      SetMessageText("marker");
      WaterQualityThread(nullptr);
      CHILD_EXPECT(GetMessageText() == "marker");
      CHILD_EXPECT(ComputationRunning == 1);
      return 0;
    };
    StartEngine();
    WaitForInitialRun();
    CHILD_EXPECT(GetMessageText() == " Initial run finished       ");
    CHILD_EXPECT(ComputationRunning == 0);
  });
}

TEST(ComputeThreads, InitialRunEndedEarlyReleasesTheGuard) {
  TempDir d;
  WriteFile(d.file("control"), "F 2 J\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    LetterTable[(int)'J'].action = [] { return 1; };
    StartEngine();
    WaitForInitialRun();
    CHILD_EXPECT(InitialRunEndedEarly == 1 && ComputationRunning == 0);
    // Then a compute command runs.
    TimeStep = 1.0;
    WaterQualityThread(nullptr);
    CHILD_EXPECT(GetMessageText() == "have not used 'timei' file ");
    CHILD_EXPECT(ComputationRunning == 0);
    CHILD_EXPECT(TakeComputationGuard());
  });
}

// ---------------------------------------------------------------- end to end --

namespace {
const char* kFinishedLine = " Initial run finished       \n";
}

TEST(ComputeThreadsEngine, LetterWWithTimei) {
  struct Case {
    std::string timei;  // empty: no file
    int status;
    std::string out;
  };
  const std::string d9 = " 1 2 3 4 5 6 7 8 9\n";
  const std::vector<Case> cases = {
      {"", 0, kFinishedLine},
      {"M 0 1\nM 10 1\nM 20 1\n", 0, kFinishedLine},
      {"M 0 1\nM 10 1\nM 20 1\nM 30 1\n", 1,
       "Error in 'timei': use F 81 or increase its value, line 4: at most 3 rows (F 81) expected\n"},
      {"M 10 1\nM 5 1\n", 1, std::string(kTimeGoesBack) + "\n"},
      {"M 0 1\nM 10 1\nD 0.0002" + d9, 1, "Error in 'timei' file: code 15, line 3: the time 0 of row 1 expected\n"},
      {"M 0 1\nD 0" + d9 + "D 0" + d9, 1, "Error in 'timei' file: code 15, line 3: no more D rows than rows expected\n"},
      {"Discharges follow\n", 1, "Error in 'timei' file: code 8, line 1: a time after the letter expected\n"},
      {"O 0 26\n", 1, "Error in 'timei' file: code 1, line 1: a start time and at most 25 points expected\n"},
      {"O 0 1\n q 5 0\n", 1, "Error in 'timei' file: code 17, line 2: a water-quality component (F 50 gives none) expected\n"},
      // The channel's 52 grid lines in i.
      {"O 0 1\nh 400 3\n", 1, "Error in 'timei' file: code 4, line 2: a grid line i from 0 to 53 expected\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    // F 68 2: W runs no driver after its timei.
    CopyChannel(d.path, "UW", "F 17 1.0\nF 81 3\nF 68 2\n");
    if (!c.timei.empty()) WriteFile(d.file("timei"), c.timei);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << c.timei;
    EXPECT_EQ(r.out, c.out) << c.timei;
  }
}

TEST(ComputeThreadsEngine, F37RefusedByLetterWAndTheWaterflowEntry) {
  TempDir d;
  CopyChannel(d.path, "UW", "F 37 1\nF 64 11\n");
  EngineRun e = RunEngine(d.path);
  EXPECT_EQ(e.status, 251);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), kLetterWF37));

  TempDir w;
  ChildResult r = RunInChild(w.path, [] {
    StartUpToAllocation("F 37 1\nF 64 11\n");
    telvo::WaterFlowThread(nullptr);
  });
  EXPECT_EQ(r.status, 249);
  EXPECT_TRUE(EndsWith(ReadFile(w.file("boogie")), kWaterFlowF37));

  TempDir t;
  WriteFile(t.file("timei"), "M 10 1\nM 5 1\n");
  ExpectCleanChild(t.path, [] {
    StartUpToAllocation("F 37 1\nF 64 11\nF 17 1.0\n");
    telvo::WaterFlowThread(nullptr);
    CHILD_EXPECT(telvo::GetMessageText() == kTimeGoesBack);
  });
}

TEST(ComputeThreadsEngine, SedimentInflowGivenTwice) {
  const std::string base = "F 37 1\nF 64 11\nF 17 1.0\n";
  struct Case {
    std::string extra;
    int status;
  };
  // Without the double inflow, S passes its check and the computation
  // starts: on the channel for one step, and on this control without a grid
  // the entry's computation stops in its first step (252).  The rows give no
  // group a discharge: a group with one and no face is refused first.
  for (Case c : {Case{"M 1 1 0.5\n", 250}, Case{"", 252}}) {
    TempDir d;
    CopyChannel(d.path, "US", base + "K 1 1 50000\n" + c.extra);
    WriteFile(d.file("timei"), "D 0 0 0 0 0 0 0 0 0 0\n");
    EngineRun e = RunEngine(d.path);
    EXPECT_EQ(e.status == 250, c.status == 250) << c.extra;
    const int mLine = LineCount(ReadFile(d.file("control")));
    EXPECT_EQ(EndsWith(ReadFile(d.file("boogie")), Twice(mLine)), c.status == 250) << c.extra;
    if (c.status == 250) {
      EXPECT_EQ(e.out, Twice(mLine));
    }

    TempDir s;
    WriteFile(s.file("timei"), "D 0 0 0 0 0 0 0 0 0 0\n");
    ChildResult r = RunInChild(s.path, [&] {
      StartUpToAllocation(base + c.extra);
      telvo::SedimentThread(nullptr);  // ends the process either way
    });
    EXPECT_EQ(r.status, c.status) << c.extra;
    EXPECT_TRUE(r.ok()) << r.failures;
    EXPECT_EQ(EndsWith(ReadFile(s.file("boogie")), Twice(4)), c.status == 250) << c.extra;
  }
}

// The desktop's Waterflow and Sediments refuse a group with a discharge and
// no face once they have read `timei`, as a computation that fails: the
// reason in the status text and `boogie`, `ErrorFlag` 1, nothing computed.
TEST(ComputeThreadsEngine, EntriesRefuseAGroupWithADischargeAndNoFace) {
  struct Case {
    const char* what;
    Entry entry;
    std::string extra, timei;
    double discharge;  // group 3's, l/s
    std::string reason;
  };
  const std::string noFace = " but no face to take it (it has no points): give it faces, or discharge 0";
  const Case cases[] = {
      {"Waterflow", telvo::WaterFlowThread, "", "", 1000, "Error: discharge group 3 has a discharge of 1000 l/s" + noFace},
      {"Waterflow, the discharge from timei", telvo::WaterFlowThread, "F 17 1.0\n",
       "D 0 5 5 2 0 0 0 0 0 0\nD 10 5 5 2 0 0 0 0 0 0\n", 0,
       "Error: discharge group 3 has a discharge of up to 2000 l/s in timei" + noFace},
      {"Sediments", telvo::SedimentThread, "F 37 1\nF 64 30\nF 33 10 5\nS 1 0.0002 0.025\nN 0 1 1.0\n", "", 250,
       "Error: discharge group 3 has a discharge of 250 l/s" + noFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    if (!c.timei.empty()) WriteFile(d.file("timei"), c.timei);
    ExpectCleanChild(d.path, [&c] {
      CHILD_EXPECT(LoadChannel(c.extra));
      telvo::DischargeGroups[3].Discharge = c.discharge;
      c.entry(nullptr);
      CHILD_EXPECT(telvo::ErrorFlag == 1 && telvo::GetMessageText() == c.reason);
      CHILD_EXPECT(EndsWith(ReadFile("boogie"), c.reason + "\n"));
      CHILD_EXPECT(!FileExists("result") && telvo::SedimentBusyFlag == 0);
    });
  }
}
