// The time-series reader and the row interpolation, each reading in a fresh
// process with the settings set directly.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "control/kread.h"
#include "files/timei.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/model.h"
#include "runctl/compute_threads.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// kread on an empty control file, a time step, `set`, then the cell-list
// allocation (which makes the time-series tables).
void StartTransient(const std::function<void()>& set = {}, const std::string& control = "no values given\n") {
  ReadControl(control);
  telvo::TimeStep = 1.0;
  if (set) set();
  telvo::AllocateUnstructuredArrays();
}

// Two inflow groups with faces, one outflow group with faces, one inflow
// group without faces: groups 1 and 2 count.
void TwoInflowGroups() {
  using namespace telvo;
  DischargeGroups[1].NoSurfaces = 4;
  DischargeGroups[2].NoSurfaces = 1;
  DischargeGroups[3].Inflow = 0;
  DischargeGroups[3].NoSurfaces = 7;
}

const char* kTen = " 1 2 3 4 5 6 7 8 9\n";

// A grid of 30 x 30 columns and capacities a tenth of the defaults: the
// arrays a child makes cost a page fault a page (the start coordinates of
// the default 300 x 300 columns most), and the table's rows need no more.
const char* kSmallArrays = "G 1 30 30 11 1\nF 65 5000 8000 5000 1000 100\n";

struct CodeCase {
  std::string timei;
  std::function<void()> set;
  int code;
  int rows;
  int sets;
  std::string text;  // the status text ("marker": none set), or the start of it; empty: "Error in 'timei' file: code %d, line "
};

}  // namespace

class CodesTable : public testing::TestWithParam<int> {};
TEST_P(CodesTable, Part) {
  using namespace telvo;
  const std::string d9 = std::string(kTen);
  const std::vector<CodeCase> cases = {
      {"M 0 1\nM 10 1\nM 20 1\n", {}, 0, 3, 0, "marker"},
      {"M 0 1\nM 10 1\nM 20 1\nM 30 1\n", [] { MaxTimeiRows = 3; }, 11, 4, 0,
       "Error in 'timei': use F 81 or increase its value"},
      {"M 0 1\nM 10 1\nM 20 1\n", [] { MaxTimeiRows = 3; }, 0, 3, 0, "marker"},
      {"M 10 1\nM 5 1\n", {}, 9, 1, 0, ""},
      {"M 10 1\nM 5\n", {}, 9, 1, 0, ""},
      {"M 10 1\nM -1 1\n", {}, 9, 1, 0, ""},
      {"M -1 1\n", {}, 8, 0, 0, ""},
      {"M 0\n", {}, 8, 0, 0, ""},
      {"N 0 1" + d9 + "N 0 1" + d9, {}, 0, 2, 0, "marker"},
      {"N 0 1" + d9 + "N 0 1" + d9 + "N -0.5 1" + d9, {}, 9, 2, 0, ""},
      {"M 0 1\nM 10 1\nD 0.0002" + d9, {}, 15, 2, 0, ""},
      {"N 0 1" + d9 + "N 10 1" + d9 + "D 0.00005" + d9 + "D 10.0002" + d9, {}, 15, 2, 0, ""},
      {"M 0 1\nD 0" + d9 + "D 0" + d9, {}, 15, 1, 0, ""},
      {"D 10" + d9 + "D 10" + d9 + "D 20" + d9, {}, 0, 3, 0, "marker"},
      {"D 30" + d9 + "D 10" + d9 + "D 20" + d9, {}, 9, 1, 0, ""},  // D rows do not go back in time
      {"D -1" + d9, {}, 8, 0, 0, ""},
      {"D 0" + d9 + "D 1" + d9 + "D 2" + d9, [] { MaxTimeiRows = 2; }, 11, 3, 0,
       "Error in 'timei': use F 81 or increase its value"},
      {"Discharges follow\n", {}, 8, 0, 0, ""},
      {"D 0 1 2 3\n", {}, 14, 0, 0, ""},
      {"D 0" + d9, [] { RefCell = 5; }, 14, 0, 0, ""},
      {"D 0 1 2 3 4 5 6 7 8 9 17.5\n", [] { RefCell = 5; }, 0, 1, 0, "marker"},
      {"lower-case text only, and EFGHKL too\n", {}, 0, 0, 0, "marker"},
      {"M 0 -1\n", {}, 12, 1, 0, ""},
      {"M 0 1 0.5 0.5\n", [] { WindSpeed = 1.0; }, 12, 0, 0, ""},
      {"M 0 1 0.5 0.5 0.5\n", [] { WindSpeed = 1.0; }, 0, 1, 0, "marker"},
      {"M 0 1 0.5\n", [] { NoM = 2; }, 10, 1, 0, ""},
      {"M 0 1\n", [] { NoQ = 1; QRecords[0].Code = 42; }, 13, 0, 0, ""},
      {"M 0 1\n", [] { NoQ = 1; QRecords[0].Code = 1060; }, 14, 0, 0, ""},
      {"M 0 1 7 8\n", [] { NoQ = 2; QRecords[0].Code = 1060; QRecords[1].Code = 6100; }, 0, 1, 0, "marker"},
      {"J 0 0 1 0 0 1 0.5\n", [] { SedimentMode = 1; NoSizes = 2; TwoInflowGroups(); }, 10, 1, 0, ""},
      {"I 0 0 1 0 0\n", {}, 0, 1, 0, "marker"},
      {"O 0 26\n", {}, 1, 0, 0, ""},
      {"O 0\n", {}, 1, 0, 0, ""},
      {"O 0 1\n q 5 0\n", {}, 17, 0, 1, ""},
      {"O 0 1\nq 5 1\n", [] { NoWq = 1; }, 17, 0, 1, ""},
      {"O 0 1\nq 5 0\n", [] { NoWq = 1; }, 0, 0, 1, "marker"},
      {"O 0 1\nh 40 3\n", {}, 4, 0, 1, ""},
      {"O 0 1\nh 31 31\n", {}, 0, 0, 1, "marker"},
      {"O 0 1\nh 5 32\n", {}, 6, 0, 1, ""},
      {"O 0 1\nz 5 -1\n", {}, 6, 0, 1, ""},
      {"O 0 1\nk 5000\n", {}, 4, 0, 1, ""},
      {"O 0 1\nk -1\n", {}, 4, 0, 1, ""},
      {"O 0 1\nc 5 3\n", [] { NoSizes = 2; }, 6, 0, 1, ""},
      {"O 0 1\nx 5\n", {}, 5, 0, 1, ""},
      {"O -1 1\nk 5\n", {}, 2, 0, 1, ""},
      {"O -1 1\nx 5\n", {}, 5, 0, 1, ""},
      {"O -1 0\nM 0 1\n", {}, 2, 0, 1, ""},
      {"O 10 0\nO 5 1\nk 5\n", {}, 3, 0, 2, ""},
      {"O 10 0\nO -5 1\nk 5\n", {}, 3, 0, 2, ""},  // negative and below: 3
      {"O 0 1\nh 32 5\n", {}, 4, 0, 1, ""},          // column i above ni + 1
      {"O 0 1\nz 0 0\n", {}, 0, 0, 1, "marker"},
      {"O 0 1\nk 4999\n", {}, 0, 0, 1, "marker"},  // the last cell below F 65's capacity
      {"O 0 1\nc 5 0\n", [] { NoSizes = 2; }, 0, 0, 1, "marker"},
      {"N 0 1 1 2 3\n", {}, 10, 1, 0, ""},  // a discharge missing: the row is finished
      {"N 0 1" + d9, [] { RefCell = 5; }, 14, 0, 0, ""},
      {"N 0 1 1 2 3 4 5 6 7 8 9 6.5\n", [] { RefCell = 5; }, 0, 1, 0, "marker"},
      {"I 0 0 1 0 0\n", [] { WindSpeed = 1.0; }, 12, 0, 0, ""},
      {"J 0 0 1 0 0 -1\n", {}, 12, 1, 0, ""},
      {"M 0 1\n" + std::string(70000, '.') + "\nM 1 1\n", {}, 0, 2, 0, "marker"},
  };
  size_t row = 0;
  for (const auto& c : cases) {
    if (!InPart(row++, GetParam(), 6)) continue;
    TempDir d;
    WriteFile(d.file("timei"), c.timei);
    SCOPED_TRACE(c.timei.substr(0, 80));
    ExpectCleanChild(d.path, [&] {
      StartTransient(c.set, kSmallArrays);
      SetMessageText("marker");
      const int code = ReadTimei();
      CHILD_EXPECT(code == c.code);
      CHILD_EXPECT(NoTimeiRows == c.rows);
      CHILD_EXPECT(NoTimeoGroups == c.sets);
      const std::string want =
          c.text.empty() ? "Error in 'timei' file: code " + std::to_string(c.code) + ", line " : c.text;
      const std::string status = GetMessageText();
      if (c.code == 0 ? status != want : status.rfind(want, 0) != 0)
        ChildFail(__FILE__, __LINE__, "status " + status);
      // A refusal is also the last line of `boogie`.
      if (c.code > 0 && LastLogLine() != status) ChildFail(__FILE__, __LINE__, "boogie " + LastLogLine());
    });
  }
}
INSTANTIATE_TEST_SUITE_P(Timei, CodesTable, testing::Range(0, 6));

// Every refusal names its line and what was expected there; a number that is
// not finite or not a number is refused where it stands and never stored.
TEST(Timei, RefusalsNameTheLine) {
  using namespace telvo;
  const std::string d9 = std::string(kTen);
  const struct {
    std::string timei;
    std::function<void()> set;
    int code;
    std::string text;
  } cases[] = {
      {"D 0" + d9 + "D nan" + d9, {}, 8, "code 8, line 2: a number expected, found 'nan'"},
      {"D 0" + d9 + "D 100 nan 0 0 0 0 0 0 0 0\n", {}, 14, "code 14, line 2: a number expected, found 'nan'"},
      {"D 0" + d9 + "D 5" + d9 + "D 3" + d9, {}, 9, "code 9, line 3: a time not below the previous row's time 5 expected"},
      {"N 0 1\n 1 2 3\n 4 5 inf 7 8 9\n", {}, 10, "code 10, line 3: a number expected, found 'inf'"},
      {"M 0 1e999\n", {}, 8, "code 8, line 1: a number expected, found '1e999'"},
      {"M 0 1\nM 10 5o.0\n", {}, 8, "code 8, line 2: a number expected, found '5o.0'"},
      {"M 0 1\n\n\nM\n", {}, 8, "code 8, line 4: 2 numbers after the letter expected"},
      {"I 0 0 1 0 0 0.1 -nan 0.3\n", [] { WindSpeed = 1.0; }, 12, "code 12, line 1: a number expected, found '-nan'"},
      {"N 0 1" + d9, [] { RefCell = 5; }, 14, "code 14, line 1: the level at the reference cell (G 6) expected"},
      {"O nan 1\nk 5\n", {}, 1, "code 1, line 1: a number expected, found 'nan'"},
      {"O 0 2\nk 4\nk 5x\n", {}, 4, "code 4, line 3: an integer expected, found '5x'"},
      {"O 0 1\nh 4 7.5\n", {}, 6, "code 6, line 2: an integer expected, found '7.5'"},
      {"O 0 1\nx 4\n", {}, 5, "code 5, line 2: a monitor letter c, d, e, f, h, k, m, p, q, t, u, v, w or z expected"},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("timei"), c.timei);
    SCOPED_TRACE(c.timei);
    ExpectCleanChild(d.path, [&] {
      StartTransient(c.set);
      CHILD_EXPECT(ReadTimei() == c.code);
      const std::string text = "Error in 'timei' file: " + c.text;
      if (GetMessageText() != text) ChildFail(__FILE__, __LINE__, "status " + GetMessageText());
      if (LastLogLine() != text) ChildFail(__FILE__, __LINE__, "boogie " + LastLogLine());
      // The rows read, and the row that was being read, hold no bad number.
      for (int r = 0; r <= NoTimeiRows; ++r) {
        bool finite = std::isfinite(TimeiTimes[r]) && std::isfinite(TimeiLevel[r]) && std::isfinite(TimeiStep[r]);
        for (int k = 0; k < 10; ++k) finite = finite && std::isfinite(TimeiSedRows[r][k]);
        for (int k = 0; k < 3; ++k) finite = finite && std::isfinite(TimeiWind[r][k]);
        CHILD_EXPECT(finite);
      }
    });
  }
}

// Through the engine: the transient flow is not started on a time series
// with a bad number (before, it ran and wrote NaN into `result`), and the
// reason is on the terminal and the last line of `boogie`.
TEST(Timei, EngineRefusesABadSeriesBeforeTheFlow) {
  TempDir d;
  CopyChannel(d.path, "UYWM", "F 17 1.0\nK 1 20 50000\n");
  WriteFile(d.file("timei"), "D 0 5 0 0 0 0 0 0 0 0\nD 100 nan 0 0 0 0 0 0 0 0\n");
  const EngineRun r = RunEngine(d.path);
  const std::string text = "Error in 'timei' file: code 14, line 2: a number expected, found 'nan'";
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
  EXPECT_EQ(telvo::LastLogLine(d.file("boogie").c_str()), text);
  EXPECT_FALSE(FileExists(d.file("result")));
}

TEST(Timei, NoFileIsNoError) {
  ExpectCleanChild([] {
    using namespace telvo;
    StartTransient();
    NoTimeiRows = 4;
    NoTimeoGroups = 2;
    TimeiSedFlag = TimeiStepFlag = 1;
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(GetMessageText() == "have not used 'timei' file ");
    CHILD_EXPECT(NoTimeiRows == 0 && NoTimeoGroups == 0 && TimeiSedFlag == 0 && TimeiStepFlag == 0);
  });
}

TEST(Timei, ReaderStateAcrossReads) {
  ExpectCleanChild([&] {
    using namespace telvo;
    StartTransient();
    WriteFile("timei", "D 5 1 2 3 4 5 6 7 8 9\nD 10 1 2 3 4 5 6 7 8 9\nD 20 1 2 3 4 5 6 7 8 9\n");
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(NoTimeiRows == 3 && TimeiSedFlag == 1 && TimeiStepFlag == 0);
    CHILD_EXPECT(TimeiTimes[1] == 10.0 && TimeiSedRows[2][9] == 9.0);

    WriteFile("timei", "J 0 0 2.5 0 0 1\nO 0 1\nk 5\n");
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(NoTimeiRows == 1 && NoTimeoGroups == 1);
    CHILD_EXPECT(TimeiSedFlag == 0 && TimeiStepFlag == 1);
    CHILD_EXPECT(TimeiSedRows[0][1] == 2.5);
    for (int k = 2; k <= 9; ++k) CHILD_EXPECT(TimeiSedRows[0][k] == 0.0);

    TimeStep = 1e-20;
    CHILD_EXPECT(TimeiFirst() == 0);
    CHILD_EXPECT(NoTimeiRows == 0 && NoTimeoGroups == 0 && TimeiSedFlag == 0 && TimeiStepFlag == 0);
  });
}

// Which rows switch the discharges (D, N) and the time steps (J, M, N on;
// I off; D leaves it) over to the file.
TEST(Timei, RowFlags) {
  const std::string d9 = std::string(kTen);
  struct Case {
    std::string timei;
    int sedFlag, stepFlag;
  };
  const std::vector<Case> cases = {
      {"I 0 0 1 0 0\n", 0, 0},
      {"J 0 0 1 0 0 1\n", 0, 1},
      {"J 0 0 1 0 0 1\nI 1 0 1 0 0\n", 0, 0},
      {"I 0 0 1 0 0\nJ 1 0 1 0 0 1\n", 0, 1},
      {"M 0 1\nD 0" + d9, 1, 1},
      {"I 0 0 1 0 0\nD 0" + d9, 1, 0},
      {"D 0" + d9 + "I 1 0 1 0 0\n", 1, 0},
      {"N 0 1" + d9, 1, 1},
      {"M 0 1\nM 10 1\n", 0, 1},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("timei"), c.timei);
    SCOPED_TRACE(c.timei);
    ExpectCleanChild(d.path, [&] {
      using namespace telvo;
      StartTransient();
      CHILD_EXPECT(ReadTimei() == 0);
      CHILD_EXPECT(TimeiSedFlag == c.sedFlag);
      CHILD_EXPECT(TimeiStepFlag == c.stepFlag);
    });
  }
}

TEST(Timei, SteadyReadSetsNoDischargeFlag) {
  TempDir d;
  WriteFile(d.file("timei"), "N 0 1 1 2 3 4 5 6 7 8 9\nM 1 1 0.1 0.2 0.3\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    StartTransient([] { WindSpeed = 2.0; });
    TimeStep = 1e-20;  // the reader itself, called in a steady run, reads no wind
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(NoTimeiRows == 2 && TimeiSedFlag == 0 && TimeiStepFlag == 1);
  });
}

TEST(Timei, RowColumns) {
  TempDir d;
  WriteFile(d.file("timei"),
            "I 1 0.5 2.5 3.5 4.5\n  0.1 0.2 0.3 61\n"
            "J 2 0.6 2.6\n 3.6 4.6 0.25\n 62\n"
            "M 3 0.5 0.4 0.5 0.6 33 34 63 64\n"
            "N 4 0.75 11 12 13 14 15 16 17 18 19 9.5 0.7 0.8 0.9 43 44 65 66\n"
            "D 1 21 22 23 24 25 26 27 28 29 19.5\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    StartTransient([] {
      WindSpeed = 1.0;
      RefCell = 7;
      NoM = 2;
      NoQ = 2;
      QRecords[0].Code = 151;
      QRecords[1].Code = 1060;
    });
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(NoTimeiRows == 4 && TimeiSedFlag == 1 && TimeiStepFlag == 1);
    // I
    CHILD_EXPECT(TimeiTimes[0] == 1 && TimeiSedRows[0][0] == 0.5 && TimeiLevel2[0] == 3.5);
    CHILD_EXPECT(TimeiWind[0][0] == 0.1 && TimeiWind[0][2] == 0.3 && TimeiWq[0] == 61 && TimeiWq2[0] == 0);
    // the D record fills row 0 (time 1 within 0.0001)
    CHILD_EXPECT(TimeiSedRows[0][1] == 21 && TimeiSedRows[0][9] == 29 && TimeiLevel[0] == 19.5);
    // J
    CHILD_EXPECT(TimeiTimes[1] == 2 && TimeiSedRows[1][1] == 2.6 && TimeiLevel2[1] == 3.6 && TimeiLevel[1] == 4.6);
    CHILD_EXPECT(TimeiStep[1] == 0.25 && TimeiWq[1] == 62 && TimeiWind[1][0] == 0);
    // M
    CHILD_EXPECT(TimeiStep[2] == 0.5 && TimeiWind[2][1] == 0.5 && TimeiSedGroups[2][0] == 33 &&
                 TimeiSedGroups[2][1] == 34 && TimeiWq[2] == 63 && TimeiWq2[2] == 64);
    // N
    CHILD_EXPECT(TimeiSedRows[3][1] == 11 && TimeiSedRows[3][9] == 19 && TimeiLevel[3] == 9.5);
    CHILD_EXPECT(TimeiWind[3][2] == 0.9 && TimeiSedGroups[3][1] == 44 && TimeiWq[3] == 65 && TimeiWq2[3] == 66);
  });
}

TEST(Timei, SedimentBlockOfTenSizesAndTwoGroups) {
  TempDir d;
  std::string row = "J 0 0 1 0 0 1";
  for (int v = 1; v <= 20; ++v) row += ' ' + std::to_string(100 + v);
  WriteFile(d.file("timei"), row + "\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    StartTransient([] {
      NoSizes = 10;
      SedimentMode = 1;
      TwoInflowGroups();
    });
    CHILD_EXPECT(TimeiSedGroups.dim(1) == 91);
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(NoTimeiRows == 1);
    CHILD_EXPECT(TimeiSedGroups[0][0] == 0.0 && TimeiSedGroups[0][21] == 0.0);
    for (int k = 1; k <= 20; ++k) CHILD_EXPECT(TimeiSedGroups[0][k] == 100 + k);
  });
}

TEST(Timei, RowsOfAnEarlierFileDoNotShowThrough) {
  ExpectCleanChild([] {
    using namespace telvo;
    StartTransient([] { NoM = 2; WindSpeed = 1.0; });
    WriteFile("timei", "N 0 1 1 2 3 4 5 6 7 8 9 1 1 1 5 6\n");
    CHILD_EXPECT(ReadTimei() == 0);
    NoM = 0;
    WindSpeed = 0.0;
    WriteFile("timei", "M 0 1\nD 0 1 1 1 1 1 1 1 1 1\n");
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(TimeiSedGroups[0][0] == 0.0 && TimeiSedGroups[0][1] == 0.0 && TimeiWind[0][0] == 0.0);
    CHILD_EXPECT(TimeiSedRows[0][9] == 1.0);
  });
}

TEST(Timei, MonitorSets) {
  ExpectCleanChild([] {
    using namespace telvo;
    StartTransient([] { NoWq = 2; NoSizes = 3; });
    WriteFile("timei", "O 5 4\nh 4 7\nc 12 3\nq 30 1\nu 9\nO 5 0\n");
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(NoTimeoGroups == 2);
    const TimeoGroup& g = TimeoGroups[0];
    CHILD_EXPECT(g.Time == 5.0 && g.NoPoints == 4);
    CHILD_EXPECT(g.Letter[0] == 'h' && g.Cell[0] == 4 && g.I[0] == 4 && g.J[0] == 7 && g.Index[0] == 0);
    CHILD_EXPECT(g.Letter[1] == 'c' && g.Cell[1] == 12 && g.I[1] == 0 && g.Index[1] == 3);
    CHILD_EXPECT(g.Letter[2] == 'q' && g.Cell[2] == 30 && g.Index[2] == 1);
    CHILD_EXPECT(g.Letter[3] == 'u' && g.Cell[3] == 9 && g.Index[3] == 0);
    CHILD_EXPECT(TimeoGroups[1].NoPoints == 0);

    // A later file's plain point in the same place has no grid column.
    WriteFile("timei", "O 0 1\nk 4\n");
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(TimeoGroups[0].Letter[0] == 'k' && TimeoGroups[0].I[0] == 0 && TimeoGroups[0].J[0] == 0);

    std::string many = "O 0 25\n";
    for (int i = 0; i < 25; ++i) many += "k " + std::to_string(i + 1) + "\n";
    WriteFile("timei", many);
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(TimeoGroups[0].NoPoints == 25 && TimeoGroups[0].Cell[24] == 25);

    std::string sets;
    for (int i = 0; i < 21; ++i) sets += "O " + std::to_string(i) + " 1\nk " + std::to_string(i + 1) + "\n";
    WriteFile("timei", sets);
    CHILD_EXPECT(ReadTimei() == 7);
    CHILD_EXPECT(NoTimeoGroups == 20 && TimeoGroups[19].Cell[0] == 20);
    CHILD_EXPECT(GetMessageText() == "Error in 'timei' file: code 7, line 41: at most 20 monitor sets expected");
  });
}

TEST(Timei, TablesMadeForATransientStartAfterASteadyStartUp) {
  TempDir d;
  WriteFile(d.file("timei"), "M 0 1\nM 10 2\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    StartUpToAllocation("no values given\n");
    CHILD_EXPECT(TimeiTimes.empty());
    TimeStep = 1.0;
    CHILD_EXPECT(TimeiFirst() == 0);
    CHILD_EXPECT(TimeiTimes.size() == 201 && TimeiSedGroups.dim(1) == 20 && TimeiWind.dim(1) == 3);
    CHILD_EXPECT(NoTimeiRows == 2 && TimeiStep[1] == 2.0);
  });
}

TEST(Timei, FailedTableAllocationGivesCode16) {
  TempDir d;
  WriteFile(d.file("timei"), "M 0 1\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    StartUpToAllocation("no values given\n");
    TimeStep = 1.0;
    ArrayFailCountdown = 3;
    CHILD_EXPECT(ReadTimei() == 16);
    CHILD_EXPECT(GetMessageText() == " Error in array allocation       ");
    CHILD_EXPECT(TimeiTimes.empty() && TimeiSedGroups.empty());
    // Nothing is made without a file.
    std::remove("timei");
    ArrayFailCountdown = -1;
    CHILD_EXPECT(ReadTimei() == 0 && TimeiTimes.empty());
  });
}

TEST(TimeiInterpolate, TwoRowsAndOne) {
  const double T[] = {0.0, 10.0};
  const double V[] = {10.0, 20.0};
  struct Case {
    double t, v;
  };
  for (Case c : {Case{5.0, 15.0}, Case{10.0, 20.0}, Case{25.0, 20.0}, Case{-5.0, 5.0}, Case{0.0, 10.0}})
    EXPECT_NEAR(telvo::TimeiInterpolate(c.t, T, V, 2), c.v, 1e-12) << c.t;
  for (double t : {-3.0, 0.0, 7.0}) EXPECT_EQ(telvo::TimeiInterpolate(t, T, V, 1), 10.0);
  EXPECT_EQ(telvo::TimeiInterpolate(1.0, T, V, 0), 0.0);
}

TEST(TimeiInterpolate, EqualTimesAndStride) {
  // Rows 1 and 2 share a time: a time between rows 0 and 1 uses them, a time
  // at the shared one takes row 2 (the first later time is row 3's).
  const double T[] = {0.0, 10.0, 10.0, 20.0};
  const double V[] = {0.0, 999.0, 20.0, 999.0, 100.0, 999.0, 40.0, 999.0};
  EXPECT_NEAR(telvo::TimeiInterpolate(5.0, T, V, 4, 2), 10.0, 1e-12);
  EXPECT_NEAR(telvo::TimeiInterpolate(10.0, T, V, 4, 2), 100.0, 1e-12);
  EXPECT_NEAR(telvo::TimeiInterpolate(15.0, T, V, 4, 2), 70.0, 1e-12);
}

TEST(TimeiInterpolate, OverTheTables) {
  TempDir d;
  WriteFile(d.file("timei"), "N 0 1 1 2 3 4 5 6 7 8 9\nN 10 1 3 4 5 6 7 8 9 10 11\nJ 20 0 0 0 7 1\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    StartTransient();
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT_NEAR(TimeiInterpolate(5.0, TimeiSedRows, 1), 2.0, 1e-12);
    CHILD_EXPECT_NEAR(TimeiInterpolate(5.0, TimeiSedRows, 9), 10.0, 1e-12);
    CHILD_EXPECT_NEAR(TimeiInterpolate(15.0, TimeiLevel), 3.5, 1e-12);
    CHILD_EXPECT_NEAR(TimeiInterpolate(99.0, TimeiLevel), 7.0, 1e-12);
    NoTimeiRows = 0;
    CHILD_EXPECT(TimeiInterpolate(5.0, TimeiLevel) == 0.0);
  });
}

// The monitor sets read ahead (the notes before the first letter that
// writes): the sets of the file as a read gives them, with their lines, and
// every table, count, flag and the status text as the last read left them.
// Where the computation's read would refuse the file, or not read it, none:
// the refusal is left to that read, and nothing is said.
TEST(Timei, MonitorSetsReadAheadLeaveTheTablesAsTheyWere) {
  ExpectCleanChild([] {
    using namespace telvo;
    StartTransient([] { NoSizes = 1; });
    WriteFile("timei", "N 0 2 1 2 3 4 5 6 7 8 9\nN 60 3 9 8 7 6 5 4 3 2 1\nO 10 1 u 7\n");
    CHILD_EXPECT(ReadTimei() == 0);
    // What the last read left: the counts, the flags, the rows in use, every
    // set (the reader leaves those past the count as they stand).
    struct Kept {
      int rows, groups, sedFlag, stepFlag;
      std::vector<double> times, steps, sed;
      std::vector<std::string> sets;
    };
    auto setText = [](const TimeoGroup& g) {
      std::string t = std::to_string(g.Time) + " " + std::to_string(g.NoPoints) + " " + std::to_string(g.Line);
      for (int p = 0; p < 25; ++p)
        t += std::string(" ") + g.Letter[p] + std::to_string(g.Cell[p]) + "," + std::to_string(g.I[p]) + "," +
             std::to_string(g.J[p]) + "," + std::to_string(g.Index[p]) + "," + std::to_string(g.PointLine[p]);
      return t;
    };
    auto keep = [&] {
      SetMessageText("the status before");
      Kept k{NoTimeiRows, NoTimeoGroups, TimeiSedFlag, TimeiStepFlag, {}, {}, {}, {}};
      k.times.assign(TimeiTimes.data(), TimeiTimes.data() + k.rows);
      k.steps.assign(TimeiStep.data(), TimeiStep.data() + k.rows);
      k.sed.assign(TimeiSedRows.data(), TimeiSedRows.data() + k.rows * TimeiSedRows.dim(1));
      for (const TimeoGroup& g : TimeoGroups) k.sets.push_back(setText(g));
      return k;
    };
    Kept kept = keep();
    CHILD_EXPECT(kept.rows == 2 && kept.groups == 1 && kept.sedFlag == 1 && kept.stepFlag == 1);
    auto unchanged = [&] {
      const Kept now = keep();
      CHILD_EXPECT(now.rows == kept.rows && now.groups == kept.groups && now.sedFlag == kept.sedFlag &&
                   now.stepFlag == kept.stepFlag);
      CHILD_EXPECT(now.times == kept.times && now.steps == kept.steps && now.sed == kept.sed);
      CHILD_EXPECT(now.sets == kept.sets);
    };
    auto unchangedStatus = [&] {
      CHILD_EXPECT(GetMessageText() == "the status before");
      unchanged();
    };
    // Another file: M rows only (no discharge flag), two sets over lines.
    WriteFile("timei", "M 0 5\nM 30 5\nM 90 5\nO 0 3\n c 500 1\n k 500 h 10 3\n\nO 20 1\n  z 4 2\n");
    TimeoGroup sets[MaxTimeoGroups];
    int count = -1;
    CHILD_EXPECT(ReadTimeiMonitorSetsAhead(sets, count));
    unchangedStatus();
    CHILD_EXPECT(count == 2);
    CHILD_EXPECT(sets[0].Line == 4 && sets[0].NoPoints == 3 && sets[1].Line == 8 && sets[1].Time == 20.0);
    const int lines[] = {5, 6, 6};
    for (int p = 0; p < 3; ++p) CHILD_EXPECT(sets[0].PointLine[p] == lines[p]);
    CHILD_EXPECT(sets[0].Letter[0] == 'c' && sets[0].Cell[0] == 500 && sets[0].Index[0] == 1);
    CHILD_EXPECT(sets[0].Letter[2] == 'h' && sets[0].I[2] == 10 && sets[0].J[2] == 3);
    CHILD_EXPECT(sets[1].Letter[0] == 'z' && sets[1].PointLine[0] == 9);
    // The computation's own read gives the same sets and lines.
    CHILD_EXPECT(ReadTimei() == 0);
    CHILD_EXPECT(NoTimeoGroups == 2 && TimeoGroups[0].Line == 4 && TimeoGroups[0].PointLine[2] == 6);
    CHILD_EXPECT(TimeoGroups[1].Line == 8 && TimeoGroups[1].PointLine[0] == 9);

    // None where the read would refuse the file or not read it.
    WriteFile("timei", "N 0 2 1 2 3 4 5 6 7 8 9\nN 60 3 9 8 7 6 5 4 3 2 1\nO 10 1 u 7\n");
    CHILD_EXPECT(ReadTimei() == 0);
    kept = keep();
    const std::string boogie = ReadFile("boogie");
    struct Case {
      const char* name;
      std::function<void()> make;
    };
    const Case cases[] = {
        {"a code", [] { WriteFile("timei", "O 0 1 u 7\nO -5 1 u 3\n"); }},
        {"a bad number", [] { WriteFile("timei", "O 0 2 u 7 v nan\n"); }},
        {"a steady run", [] { WriteFile("timei", "O 0 1 u 7\n"), TimeStep = 0.0; }},
        {"no file", [] { std::remove("timei"), TimeStep = 1.0; }},
        // Last: a write to it would wait for a reader.
        {"a FIFO", [] { mkfifo("timei", 0600); }},
    };
    for (const Case& c : cases) {
      c.make();
      count = -1;
      if (ReadTimeiMonitorSetsAhead(sets, count) || count != 0) ChildFail(__FILE__, __LINE__, c.name);
      unchangedStatus();
    }
    CHILD_EXPECT(ReadFile("boogie") == boogie);
  });
}
