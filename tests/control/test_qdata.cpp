// The Q data sets: process records and constituent names.  The number of
// constituents is set between the defaults and the first pass, as F 50 would.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "control/kread.h"
#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// Checks how Q lines of a control file become process records and constituent names, and with
// which message and exit status bad ones are refused. A refusal ends the process, so the reading
// runs in a child or in the engine itself, each in its own temporary directory, and the test then
// compares the end of `boogie` with the text expected. The helper below skips F 50 by setting the
// constituent count directly, so a case needs only its Q lines. The engine tests give the count by
// F 50, which also reaches the checks made after the whole control is read.
void ReadWithConstituents(int noWq, const std::string& control) {
  WriteFile("control", control);
  telvo::KreadOpen();
  telvo::KreadDefaults();
  telvo::NoWq = noWq;
  telvo::KreadFirstPass();
}

struct QRefusal {
  // Valid constituent indices run from 0 to noWq - 1, so with 0 even "Q 1 0" is refused.
  int noWq;
  std::string control;
  // The end of the log, not a piece of it: nothing may be written after the refusal.
  std::string tail;
};

}  // namespace

TEST(QData, Refusals) {
  const std::string full = " at most 200 Q records expected, found 201\nData sets must not exceed 200\n";
  // The message repeats only what was accepted before the fault: "Q 1 2" fails on its constituent
  // and is named "Q 1", while "Q 2 1 2" fails on a later integer and is named "Q 2 1". For Q 17
  // the values are counted after the constituent: 1 and 0.1 to 0.5 make the 6 found.
  const std::vector<QRefusal> cases = {
      {0, "Q 1 0 0.5\n",
       "In kread \n\nInput error for Q 1 in control, line 1: a constituent below 0 (F 50) expected, found 0\n"},
      {2, "Q 10001 0\n",
       "\nInput error for Q 10001 in control, line 1: a process code from 0 to 10000 expected, found 10001\n"},
      {2, "Q -1 0\n", "\nInput error for Q -1 in control, line 1: a process code from 0 to 10000 expected, found -1\n"},
      {2, "Q 1 2 0.5\n", "\nInput error for Q 1 in control, line 1: a constituent below 2 (F 50) expected, found 2\n"},
      // Every integer indexes the constituents, those of code 2 too.
      {2, "Q 2 1 2 0.5\n",
       "In kread \n\nInput error for Q 2 1 in control, line 1: a constituent below 2 (F 50) expected, found 2\n"},
      {2, "Q 3 1 0 2 0.5\n", "\nInput error for Q 3 1 in control, line 1: a constituent below 2 (F 50) expected, found 2\n"},
      {2, "Q 17 0 1 0.1 0.2 0.3 0.4 0.5\n", "\nInput error for Q 17 0 in control, line 1: 8 values expected, found 6\n"},
      {1, Repeat("Q 1 0 0.5\n", 201), "In kread \n\nInput error for Q 1 0 in control, line 201:" + full},
      {1, "Q 0 0 " + std::string(40, 'w') + "\n",
       "In kread \n\nInput error for Q 0 0 in control, line 1: a name of at most 39 characters expected, found '" +
           std::string(40, 'w') + "...'\n"},
      {2, "Q 0 1\n", "\nInput error for Q 0 1 in control, line 1: a name expected, found the end of the file\n"},
      // The light field counts its constituents (at most five), then names them.
      {2, "Q 6100 0 6 0 0 0 0 0 1 2 3 4 5 6 7 8 9 10\n",
       "\nInput error for Q 6100 0 in control, line 1: a count of constituents from 0 to 5 expected, found 6\n"},
      {2, "Q 6100 0 -1 0 0 0 0 0 1 2 3 4 5 6 7 8 9 10\n",
       "\nInput error for Q 6100 0 in control, line 1: a count of constituents from 0 to 5 expected, found -1\n"},
      {2, "Q 6100 1 2 1 2 0 0 0 1 2 3 4 5 6 7 8 9 10\n",
       "\nInput error for Q 6100 1 in control, line 1: a constituent below 2 (F 50) expected, found 2\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [&c] { ReadWithConstituents(c.noWq, c.control); });
    // The control text is cut to 100 characters since the case of 201 records is 2010 bytes long.
    EXPECT_EQ(r.status, 1) << c.control.substr(0, 100);
    std::string log = ReadFile(d.file("boogie"));
    EXPECT_TRUE(EndsWith(log, c.tail)) << c.control.substr(0, 100) << "\n--- boogie:\n" << log;
  }
}

// The parameter is the part of the table that one test instance runs.
class QDataRefusalsByTheEngine : public testing::TestWithParam<int> {};
TEST_P(QDataRefusalsByTheEngine, Part) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Q 1 0 0.5\n",
       "In kread \n\nInput error for Q 1 in control, line 1: a constituent below 0 (F 50) expected, found 0\n"},
      {"F 50 2\nQ 2 1 2 0.5\n",
       "In kread \n\nInput error for Q 2 1 in control, line 2: a constituent below 2 (F 50) expected, found 2\n"},
      {"F 50 1\n" + Repeat("Q 1 0 0.5\n", 201),
       "In kread \n\nInput error for Q 1 0 in control, line 202: at most 200 Q records expected, found 201\n"
       "Data sets must not exceed 200\n"},
      {"F 50 1\nQ 0 0 " + std::string(40, 'w') + "\n",
       "In kread \n\nInput error for Q 0 0 in control, line 2: a name of at most 39 characters expected, found '" +
           std::string(40, 'w') + "...'\n"},
      // Checked after reading: the bed-state rows of 2149 against "F 79" ...
      {"F 50 2\nF 79 2 1\nQ 2149 1 0 0 1 2 1 2 3 4 5 6 7 8 9\n",
       "arrays\nInput error for Q 2149 1 in control, line 3: a bed-state row below 2 (the first value of F 79) "
       "expected, found 2\n"},
      {"F 50 2\nQ 2149 1 0 0 1 1 1 2 3 4 5 6 7 8 9\n",
       "arrays\nInput error for Q 2149 1 in control, line 2: a bed-state row below 0 (the first value of F 79) "
       "expected, found 0\n"},
      // ... and every record against the last "F 50".
      {"F 50 2\nQ 3 0 1 1 0.5\nF 50 1\n",
       "arrays\nInput error for Q 3 0 in control, line 2: a constituent below 1 (F 50) expected, found 1\n"},
      {"F 50 2\nQ 1 1 0.5\nF 50 1\n",
       "arrays\nInput error for Q 1 in control, line 2: a constituent below 1 (F 50) expected, found 1\n"},
  };
  size_t row = 0;
  for (const auto& [control, tail] : cases) {
    // The row number must advance for skipped rows too, or the parts would not divide the table.
    // The 2 has to agree with the Range of the instantiation below.
    if (!InPart(row++, GetParam(), 2)) continue;
    TempDir d;
    WriteFile(d.file("control"), control);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1) << control.substr(0, 60);
    std::string log = ReadFile(d.file("boogie"));
    EXPECT_TRUE(EndsWith(log, tail)) << control.substr(0, 60) << "\n--- boogie:\n" << log;
  }
}
INSTANTIATE_TEST_SUITE_P(QData, QDataRefusalsByTheEngine, testing::Range(0, 2));

TEST(QData, AcceptedWithF50) {
  TempDir d;
  // The rows of 2149 may come before "F 79"; the light field with one
  // constituent counts it as its first integer.
  const std::string control =
      "F 50 2\nQ 1 0 0.5\nQ 0 1 Oxygen\nQ 999 0 1 2 3\nQ 2149 1 0 0 1 1 1 2 3 4 5 6 7 8 9\nF 79 2 1\n"
      "Q 6100 0 1 1 0 0 0 0 0.0 0.5 0 0 0 0 0 0 0 0\n";
  ExpectCleanChild(d.path, [&control] {
    telvo::test::ReadControl(control);
    using namespace telvo;
    // Three of the five Q lines make records: Q 0 stores a name and the unknown Q 999 stores
    // nothing.
    CHILD_EXPECT(NoWq == 2 && NoQ == 3);
    // Records keep the order of the control without gaps, so 2149 is at 1 and 6100 at 2. In "Q
    // 2149 1 0 0 1 1" the first 1 is the constituent and the last is I4, the bed-state row,
    // accepted because 1 is below the 2 of F 79.
    CHILD_EXPECT(QRecords[1].Code == 2149 && QRecords[1].I4 == 1 && QRecords[2].Code == 6100 && QRecords[2].I1 == 1);
    CHILD_EXPECT(QRecords[0].Code == 1 && QRecords[0].Component == 0 && QRecords[0].R1 == 0.5);
    CHILD_EXPECT(std::strcmp(WqNames[1], "Oxygen") == 0);
  });
  // No message from the Q data sets but the note of the unknown code.
  EXPECT_NE(ReadFile(d.file("boogie")).find("In kread \n\nUnknown data set Q 999 in control, line 4, ignored\n"
                                            "TurbulenceModel"),
            std::string::npos);
  // The same data sets must also pass the checks after reading, which only the whole engine run
  // reaches.
  WriteFile(d.file("control"), "F 2 X\n" + control);
  EXPECT_EQ(RunEngine(d.path).status, 0);
}

TEST(QData, RecordsAndNames) {
  const std::string log = ExpectCleanChild([] {
    ReadWithConstituents(2,
                         "Q 1 0 0.5\nQ 0 1 Oxygen\nQ 999 0 1 2 3\n"
                         "Q 6100 1 0 1 0 1 0 1 1 2 3 4 5 6 7 8 9 10\n"
                         "Q 0 0 " + std::string(39, 'n') + "\n" +
                         Repeat("Q 1 0 0.5\n", 198));
    using namespace telvo;
    // Exactly the limit: one Q 1, one Q 6100 and 198 repeated Q 1. The two names and the unknown
    // code do not count towards the 200.
    CHILD_EXPECT(NoQ == 200);
    CHILD_EXPECT(QRecords[0].Code == 1 && QRecords[0].Component == 0 && QRecords[0].R1 == 0.5);
    CHILD_EXPECT(std::strcmp(WqNames[1], "Oxygen") == 0);
    // 39 characters is the longest name accepted, and it must come back whole; 40 are refused
    // above.
    CHILD_EXPECT(std::string(WqNames[0]) == std::string(39, 'n'));
    const QRecord& q = QRecords[1];
    CHILD_EXPECT(q.Code == 6100 && q.Component == 1);
    // After the code and constituent 1 come six integers, 0 1 0 1 0 1, then ten reals, 1 to 10.
    // Checking both ends of each group would show a value shifted by one place.
    CHILD_EXPECT(q.I1 == 0 && q.I2 == 1 && q.I6 == 1 && q.R1 == 1 && q.R10 == 10);
  });
  // One note: the unknown code 999 made no record and its values were text.
  EXPECT_TRUE(EndsWith(log, "In kread \n\nUnknown data set Q 999 in control, line 3, ignored\n")) << log;
}
