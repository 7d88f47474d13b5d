// The values of `control` as the engine takes them: a number that is not
// finite or not a number ("nan", "1e999", "5o.0") is refused with its data
// set's message and its line, a data-set number without a reader leaves a
// note, a file cut at a pass's turn limit is refused, and the grid sizes keep
// the later index sums in range.
#include <gtest/gtest.h>

#include <string>

#include "control/kread.h"
#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo::test;

namespace {
// The place and the number that follow the data set's own message.
std::string Found(int line, const std::string& word, const char* expected = "a number") {
  return ", line " + std::to_string(line) + ": " + expected + " expected, found '" + word + "'";
}
}  // namespace

// Each kind of reader: counted values (K 3, F 237, G 62), uncounted values
// with a range (W 1, F 17, F 8), values without any check (F 3, P 2, G 18,
// L), integers (G 1, F 24, K 4), the letter readers (S, M, H, Q) and the
// second pass (B).  The refusal is the data set's own message with the place.
class BadNumbersAreRefusedWithTheirLine : public testing::TestWithParam<int> {};
TEST_P(BadNumbersAreRefusedWithTheirLine, Part) {
  ExpectEngineStops({
      {"T title\nK 3 nan 0.5 0.5 0.2 0.5 0.5\n", 1, "\nInput error for K 3 in control" + Found(2, "nan")},
      {"G 3 0.0 nan 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\n", 1, "\nInput error for G 3 in control" + Found(1, "nan")},
      {"F 237 1 inf\n", 1, "\nError for F 237 in control" + Found(1, "inf") + "\n"},
      {"F 237 1\n  -INFINITY\n", 1, "\nError for F 237 in control" + Found(2, "-INFINITY") + "\n"},
      {"G 62 1 0 0 0 1e999 0.01\n", 1,
       "\nInput error for G 62 in control. Have you provided 6 parameters?" + Found(1, "1e999") + "\n"},
      {"W 1 5o.0 1.0 1.0\n", 1, "\nInput error for W 1 in control" + Found(1, "5o.0")},
      {"F 17 1.0.5\n", 1, "\nError for F 17 in control" + Found(1, "1.0.5")},
      {"F 8 0.5\nF 8 nan\n", 1, "\nError for F 8 in control" + Found(2, "nan")},
      {"F 3 nan\n", 1, "\nError for F 3 in control" + Found(1, "nan")},
      {"P 2 1 1 nan 0 0\n", 1, "\nInput error for P 2 in control" + Found(1, "nan")},
      {"G 18 0 0 0 0 0 nan\n", 1, "\nInput error for G 18 in control" + Found(1, "nan")},
      {"L 2 0.5 1..5\n", 1, "\nInput error for L in control" + Found(1, "1..5")},
      {"G 1 5x2 7 11 1\n", 1, "\nInput error for G 1 in control" + Found(1, "5x2", "an integer")},
      {"F 24 2.5\n", 1, "\nError for F 24 in control" + Found(1, "2.5", "an integer")},
      {"K 4 1 1 1 99999999999 1 1\n", 1, "\nInput error for K 4 in control" + Found(1, "99999999999", "an integer")},
      {"S 1 nan 0.1\n", 1, "\nInput error for S in control in second or third float for i=1" + Found(1, "nan") + "\n"},
      {"M 1 0 inf\n", 1, "\nError for M 1 0 data set" + Found(1, "inf") + "\n"},
      {"H 3 1 nan 1 2\n", 1, "\nInput error for H 3 in control" + Found(1, "nan")},
      {"F 50 1\nQ 1 0 nan\n", 1, "\nInput error for Q 1 0 in control" + Found(2, "nan") + "\n"},
      {"B 1 2 3x 4 5\n", 1, "\nInput error for B in control" + Found(1, "3x", "an integer")},
  }, GetParam(), 4);
}
INSTANTIATE_TEST_SUITE_P(ControlValues, BadNumbersAreRefusedWithTheirLine, testing::Range(0, 4));

// A data-set letter right after a value starts the next data set, as a
// blank would: no refusal.
TEST(ControlValues, DataSetLetterRightAfterAValue) {
  ExpectReadInChild("F 3 1e-5F 8 0.2\nW 1 40 1 2W 6 1 1\n", [] {
    using namespace telvo;
    CHILD_EXPECT(F3Value == 1e-5 && F8Value == 0.2 && Strickler == 40 && InitialLevel == 2);
    CHILD_EXPECT(NoMovePointCount == 1);
  });
}

// Ranges where a finite but absurd value would break what is written later:
// a discharge of 1e30 m3/s, levels beyond 10 km.
TEST(ControlValues, PhysicalRanges) {
  ExpectEngineStops({
      {"F 237 1 1e30\n", 1, "\nError for F 237 in control, line 1: value 2 from 0 to 1e7 expected, found 1e30\n"},
      {"F 237 1 1e7\nF 237 2 1e8\n",
       1, "\nError for F 237 in control, line 2: value 2 from 0 to 1e7 expected, found 1e8\n"},
      {"G 3 0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1e5\n",
       1, "\nInput error for G 3 in control, line 1: level 11 not above 10000 expected, found 1e5\n"},
      {"W 1 50 1 -1e300\n",
       1, "\nInput error for W 1 in control, line 1: value 3 from -10000 to 10000 expected, found -1e300\n"},
  });
  ExpectReadInChild("F 237 3 1e7\nW 1 50 1 -10000\nG 3 0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 10000\n", [] {
    using namespace telvo;
    CHILD_EXPECT(GroupDischarge[3] == 1e7 && InitialLevel == -10000 && VerticalDistribution[11] == 10000);
  });
}

// One note per data-set number without a reader, with its line; the values
// after it are text, and the run goes on.
TEST(ControlValues, UnknownDataSetsLeaveANote) {
  TempDir d;
  WriteFile(d.file("control"), "F 9999 1\nG 99 2\nK 99\nP 1 3\nW 3 4\nH 15 0\nF 50 1\nQ 999 0 1 2\nF 2 X\n");
  const EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("In kread \n\n"
                     "Unknown data set F 9999 in control, line 1, ignored\n"
                     "Unknown data set G 99 in control, line 2, ignored\n"
                     "Unknown data set K 99 in control, line 3, ignored\n"
                     "Unknown data set P 1 in control, line 4, ignored\n"
                     "Unknown data set W 3 in control, line 5, ignored\n"
                     "Unknown data set H 15 in control, line 6, ignored\n"
                     "Unknown data set Q 999 in control, line 8, ignored\n"
                     "TurbulenceModel"),
            std::string::npos)
      << log;
}

// A file longer than a pass's turns is refused when a data set would be lost
// after the cut: on the terminal and as the last line of `boogie`.  Text
// without a data set after the cut loses nothing.
TEST(ControlValues, FileCutAtTheTurnLimit) {
  const std::string title = "T " + std::string(100000, 'x') + "\n";
  const std::string pass1 =
      "Error: the control file is read only up to turn 30000 of pass 1 (line 1); the data sets after it would be "
      "lost: shorten its comments or its title\n";
  const std::string pass2 =
      "Error: the control file is read only up to turn 10000 of pass 2 (line 2); the data sets after it would be "
      "lost: shorten its comments or its title\n";
  const struct {
    std::string control;
    int status;
    std::string tail;
  } cases[] = {
      {title + "F 17 1e-12\n", 1, pass1},
      {title + "F 2 X\n", 1, pass1},
      {"F 2 X\n" + std::string(40000, 'y') + "\nlower-case words and 1 2 3 only\n", 0, ""},
      {"F 2 X\n" + std::string(12000, 'y') + "\nB 1 2 3 2 3\n", 1, pass2},
      {"F 2 X\n" + std::string(12000, 'y') + "\nBlocks: none\n", 0, ""},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("control"), c.control);
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << c.control.substr(0, 10);
    if (c.status == 0) continue;
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.tail)) << ReadFile(d.file("boogie")).substr(0, 300);
    EXPECT_NE(r.out.find(c.tail), std::string::npos) << r.out;
  }
}

// The grid sizes are bounded so that the index sums of the later checks
// (G 4: ni + 4) stay in range; the largest accepted size passes them.
TEST(ControlValues, GridSizesKeepTheIndexSumsInRange) {
  ExpectEngineStops({
      {"G 1 2147483647 7 11 1\nG 4 10 8 11 1\n",
       1, "\nInput error for G 1 in control, line 1: value 1 from 4 to 100000 expected, found 2147483647\n"},
      {"G 1 100001 7 11 1\n",
       1, "\nInput error for G 1 in control, line 1: value 1 from 4 to 100000 expected, found 100001\n"},
      {"G 1 7 100001 11 1\n",
       1, "\nInput error for G 1 in control, line 1: value 2 from 4 to 100000 expected, found 100001\n"},
      {"F 65 50000 80000 50000 10000 2000000000\n",
       1, "\nError for F 65 in control, line 1: value 5 from 1 to 5e8 expected, found 2000000000\n"},
      {"F 81 2147483647\n",
       1, "\nError for F 81 in control, line 1: a value from 1 to 1e8 expected, found 2147483647\n"},
      {"F 201 1 2147483647 1\n",
       1, "\nError for F 201 in control, line 1: value 2 from 1 to 1000 expected, found 2147483647\n"},
  });
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    ReadControlUpToChecks("G 1 100000 100000 11 1\nG 4 100004 100004 15 1\nG 5 0 100004 0 100004 0 15 1\n");
    CHILD_EXPECT(telvo::NoGridLinesI == 100000 && telvo::G45.i2 == 100004);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ok()) << r.failures;
}
