// The F data sets 1 to 136 of `control`: refusals through the engine binary,
// the range of every row at its edges, stored values and defaults read in
// child processes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "control/dataset_registry.h"
#include "control/kread.h"
#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/reader_host.h"
#include "support/table_parts.h"

using namespace telvo::test;

// Everything of this file stays local: the control tests share one program.
namespace {

// The head that the log of a run is expected to begin with, up to and including the blank line
// after "In kread ". The blank after "kread" counts, because some tests compare the whole log with
// this text plus one message, while others only ask whether the log begins with it.
const std::string kFdata1136Head = "TELVO 2 2011 output file\nIn kread \n\n";

// The part that most refusals of an F data set share; callers put ", line N: " and the reason
// behind it, so 17 gives "Error for F 17 in control". The messages of F 7, F 131 and F 132 have
// other words in this place and are therefore written out in full in the tables. It also serves as
// a search text to show that a log holds no refusal of a given number.
std::string Fdata1136Refusal(int n) { return "Error for F " + std::to_string(n) + " in control"; }
// The end of `boogie` after a refusal: the log ends with a line end, also
// after a message quoted without one.
std::string Logged(const std::string& tail) { return EndsWith(tail, "\n") ? tail : tail + "\n"; }

// Each control file is refused by the engine with the row's message and code.
class RefusalsThroughTheEngine : public testing::TestWithParam<int> {};
// One run of this test handles one part of the table. The table is built anew in each part and
// filtered by row index, so rows may be added anywhere without touching the parts.
TEST_P(RefusalsThroughTheEngine, Part) {
  // Both F 7 rows share this beginning, and the offending letter and a second line of advice
  // follow it. They are also the rows that expect the exit status 255, where the other refusals of
  // this table end with status 1.
  const std::string f7 =
      "Error for F 7 data set in control file, line 1: option letters other than F and S in the eight places after "
      "the number expected, found ";
  auto at = [](int n, int line, const std::string& what) {
    return Fdata1136Refusal(n) + ", line " + std::to_string(line) + ": " + what;
  };
  // Each row holds the control text, the exit status and the expected message. The F 110 rows show
  // that order matters: F 110 needs an F 60 whose first value is 1 before it, so without one, or
  // with F 60 1 0 only after it, the rule found is still 0, and F 60 2 0 gives the rule 2. For F
  // 91 the limit is one more than the grid lines: 300 lines by default allow 301 and refuse 302.
  const std::vector<EngineStop> cases = {
      {"F 7 XF\n", 255, f7 + "'F'\nUse 10 spaces after the letters on the F 7 data set\n"},
      {"F 7 S\n", 255, f7 + "'S'\nUse 10 spaces after the letters on the F 7 data set\n"},
      {"F 10 Q\n", 1, at(10, 1, "one of the letters A, E, I, M, R, S, Y expected, found 'Q'")},
      {"F 11 2.65 1.5\n", 1, at(11, 1, "value 2 not above 1 expected, found 1.5")},
      {"F 30 1 2 7 0 0 0\n", 1, at(30, 1, "value 3 from 0 to 6 expected, found 7")},
      {"F 52 1.0 0.5\n", 1, at(52, 1, "3 values expected, found 2")},
      {"F 65 50000 5 50000 10000 1000\n", 1, at(65, 1, "value 2 from 6 to 5e8 expected, found 5")},
      {"F 65 50000 80000 50000 -1 1000\n", 1, at(65, 1, "value 4 from 0 to 5e8 expected, found -1")},
      {"F 83 0.05 2.1 0.3\n", 1, at(83, 1, "4 values expected, found 3")},
      {"F 106 0\n", 1, at(106, 1, "a value from 1e-10 to 1e5 or from -1e5 to -1e-10 expected, found 0")},
      {"F 110 2.0 0.01\n", 1, at(110, 1, "an F 60 with the rule 1 before it expected, found the rule 0")},
      {"F 60 2 0\nF 110 2.0 0.01\n", 1, at(110, 2, "an F 60 with the rule 1 before it expected, found the rule 2")},
      {"F 110 2.0 0.01\nF 60 1 0\n", 1, at(110, 1, "an F 60 with the rule 1 before it expected, found the rule 0")},
      {"F 130 10 5 2 3\n", 1, at(130, 1, "value 2 not below value 1 (10) expected, found 5")},
      {"F 131 0 0.5\n", 1, "Error for F 131 in control - index, line 1: a value from 1 to 20 expected, found 0\n"},
      {"F 131 3 -0.5\n", 1,
       "Error for F 131 in control - negative cohesion, line 1: value 2 not below 0 expected, found -0.5\n"},
      {"F 134 51\n", 1, "Error for F 134 in control, line 1: a value from 2 to 50 expected, found 51\n"},
      // The missing second value of F 47 is no error, and F 17 is still found.
      {"F 47 0.1\nF 17 1e-12\n", 1, at(17, 2, "a value from 1e-10 to 1e7 expected, found 1e-12")},
      // F 97 has no reader: its value is plain text.
      {"F 97 7 F 17 1e-12\n", 1, at(17, 1, "a value from 1e-10 to 1e7 expected, found 1e-12")},
      // The reference column against the final grid size, after reading.
      {"F 91 302 5\n", 1, at(91, 1, "value 1 not above 301 (ni + 1 of G 1) expected, found 302")},
      {"F 91 5 302\n", 1, at(91, 1, "value 2 not above 301 (nj + 1 of G 1) expected, found 302")},
      // Checked against the grid as read so far, then again against the final grid.
      {"F 130 2 10 2 10\nG 1 8 8 11 1\n", 1, at(130, 1, "value 2 not above 8 (ni of G 1) expected, found 10")},
      {"F 130 2 10 2 10\nG 1 20 9 11 1\n", 1, at(130, 1, "value 4 not above 9 (nj of G 1) expected, found 10")},
      {"G 1 8 8 11 1\nF 130 2 10 2 10\n", 1, at(130, 2, "value 2 not above 8 expected, found 10")},
  };
  // The rows of this part are collected first and handed over in one call, so the helper sees them
  // as a single list and not one at a time.
  std::vector<EngineStop> part;
  // The 3 is the number of parts and must agree with testing::Range(0, 3) at the instantiation. If
  // it were raised here alone, the rows of the added parts would be run by no test and nothing
  // would report it.
  for (size_t k = 0; k < cases.size(); ++k)
    if (InPart(k, GetParam(), 3)) part.push_back(cases[k]);
  ExpectEngineStops(part);
}
// The range is half open and gives the parts 0, 1 and 2. The prefix becomes part of the full test
// name, as in FDataSets1To136/RefusalsThroughTheEngine.Part/0, so prefix and class name together
// must stay unique among the tests linked into the same program.
INSTANTIATE_TEST_SUITE_P(FDataSets1To136, RefusalsThroughTheEngine, testing::Range(0, 3));

// Compares the complete log instead of its end. A second message, a repeated one or any output
// after the refusal would therefore fail here, even where a comparison of the last line alone
// would still pass.
TEST(FDataSets1To136, RefusalLeavesOnlyTheMessage) {
  TempDir d;
  WriteFile(d.file("control"), "F 17 1e-12\n");
  // The engine gets only the directory: it finds its input there under the name "control" and
  // leaves its log there as "boogie". The control file must be written before this call, and the
  // log can be read only after it.
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(ReadFile(d.file("boogie")),
            kFdata1136Head + "Error for F 17 in control, line 1: a value from 1e-10 to 1e7 expected, found 1e-12\n");
}

// One accepted and one refused value at the edges of every row's range, read
// up to the checks after reading.  `tail` empty: accepted.
struct RangeCase {
  // The text without its last line end, which CheckRangeEdges adds. Rows such as "F 8" rely on
  // this: after the number only a line end follows, so the reader meets the end of the file where
  // it wants a value.
  std::string control;
  // What must follow the head in the log, with or without a closing line end, since Logged evens
  // out the difference. An empty text stands for acceptance, so a refused row must never be given
  // an empty message.
  std::string tail;
};

// The table is a local static: it is built on the first call and the same object is returned by
// reference afterwards. Rows keep their index for the whole run, which the split into parts
// depends on.
const std::vector<RangeCase>& RangeCases() {
  // An accepted row says nothing about the stored value, only that reading went through with
  // status 0. What the values turn into is checked by the tables of stored values further down.
  auto ok = [](const std::string& c) { return RangeCase{c, ""}; };
  // The row's message, the line of the data set and what was expected and found.
  auto no = [](int n, const std::string& c, const std::string& what) {
    return RangeCase{c, Fdata1136Refusal(n) + ", line " + std::to_string(LineCount(c)) + ": " + what};
  };
  // Whether an edge belongs to the range decides the row: F 12 refuses 0 but takes 5, and F 61
  // takes 0.999 but refuses 1. F 52 limits a sum of absolute values, so 1 and -1 give 2 and pass,
  // while 1.5 and -0.6 give 2.1 and fail. F 106 has a gap around zero, which 1e-11 falls into. The
  // F 110 rows begin with F 60 1 0, as they would otherwise be refused for the rule before their
  // range is looked at.
  static const std::vector<RangeCase> cases = {
      ok("F 1 D"), ok("F 3 -7"), ok("F 4 1 2 3"), ok("F 5 -400"), ok("F 6 -1 -2 -3"),
      ok("F 8 1"), ok("F 8 0"), no(8, "F 8", "a number expected, found the end of the file"),
      no(8, "F 8 1.01", "a value from 0 to 1 expected, found 1.01"),
      no(8, "F 8 -0.01", "a value from 0 to 1 expected, found -0.01"),
      RangeCase{"F 8 nan", "Error for F 8 in control, line 1: a number expected, found 'nan'"},
      ok("F 9 0.1"), ok("F 9 10"), no(9, "F 9 0.09", "a value from 0.1 to 10 expected, found 0.09"),
      no(9, "F 9 10.5", "a value from 0.1 to 10 expected, found 10.5"),
      ok("F 10 A"), ok("F 10 E"), ok("F 10 I"), ok("F 10 M"), ok("F 10 R"), ok("F 10 S"), ok("F 10\n Y"),
      no(10, "F 10 r", "one of the letters A, E, I, M, R, S, Y expected, found 'r'"),
      ok("F 11 1 1"), ok("F 11 10 -5"), no(11, "F 11 0.9 0", "value 1 from 1 to 10 expected, found 0.9"),
      no(11, "F 11 10.5 0", "value 1 from 1 to 10 expected, found 10.5"),
      no(11, "F 11 2.65 1.01", "value 2 not above 1 expected, found 1.01"),
      ok("F 12 5"), no(12, "F 12 0", "a value above 0 and not above 5 expected, found 0"),
      no(12, "F 12 5.1", "a value above 0 and not above 5 expected, found 5.1"),
      ok("F 13 0"), ok("F 13 5"), no(13, "F 13 5.1", "a value from 0 to 5 expected, found 5.1"),
      no(13, "F 13 -0.1", "a value from 0 to 5 expected, found -0.1"),
      ok("F 14 5e10"), no(14, "F 14 -1", "a value from 0 to 5e10 expected, found -1"),
      no(14, "F 14 6e10", "a value from 0 to 5e10 expected, found 6e10"),
      ok("F 15 20"), ok("F 15 0"), no(15, "F 15 21", "a value from 0 to 20 expected, found 21"),
      no(15, "F 15 -1", "a value from 0 to 20 expected, found -1"),
      ok("F 16 -3"), ok("F 16 10"), no(16, "F 16 -3.1", "a value from -3 to 10 expected, found -3.1"),
      no(16, "F 16 10.1", "a value from -3 to 10 expected, found 10.1"),
      ok("F 17 1e-10"), no(17, "F 17 9e-11", "a value from 1e-10 to 1e7 expected, found 9e-11"),
      ok("F 18 1e-4"), ok("F 18 100"), no(18, "F 18", "a number expected, found the end of the file"),
      no(18, "F 18 101", "a value from 0.0001 to 100 expected, found 101"),
      ok("F 19 10"), no(19, "F 19 10.5", "a value from 0 to 10 expected, found 10.5"),
      no(19, "F 19 -1", "a value from 0 to 10 expected, found -1"),
      ok("F 21 -1"), ok("F 21 20"), no(21, "F 21 -1.5", "a value from -1 to 20 expected, found -1.5"),
      no(21, "F 21 20.5", "a value from -1 to 20 expected, found 20.5"),
      ok("F 22 0.001 -1"), ok("F 22 1 10"), no(22, "F 22 0 2", "value 1 from 0.001 to 1 expected, found 0"),
      no(22, "F 22 0.5 10.1", "value 2 from -1 to 10 expected, found 10.1"),
      no(22, "F 22 0.5 -1.1", "value 2 from -1 to 10 expected, found -1.1"),
      ok("F 23 1 0"), no(23, "F 23 1.1 0", "value 1 from 0 to 1 expected, found 1.1"),
      no(23, "F 23 0 -1", "value 2 not below 0 expected, found -1"),
      no(23, "F 23 -0.1 0", "value 1 from 0 to 1 expected, found -0.1"),
      ok("F 25 1 10 1 1 7"), ok("F 25 0.001 -1 0.001 0.001 0"),
      no(25, "F 25 0.35 2 0.5 0.8 8", "value 5 from 0 to 7 expected, found 8"),
      no(25, "F 25 0.35 2 0.0001 0.8 5", "value 3 from 0.001 to 1 expected, found 0.0001"),
      no(25, "F 25 0.35 2 0.5 1.1 5", "value 4 from 0.001 to 1 expected, found 1.1"),
      no(25, "F 25 0.35 10.5 0.5 0.8 5", "value 2 from -1 to 10 expected, found 10.5"),
      no(25, "F 25 1.1 2 0.5 0.8 5", "value 1 from 0.001 to 1 expected, found 1.1"),
      ok("F 26 15"), ok("F 26 0.001"), no(26, "F 26 0", "a value above 0 and not above 15 expected, found 0"),
      no(26, "F 26 15.5", "a value above 0 and not above 15 expected, found 15.5"),
      no(26, "F 26 -1", "a value above 0 and not above 15 expected, found -1"),
      ok("F 27 10"), no(27, "F 27 11", "a value from 0 to 10 expected, found 11"),
      no(27, "F 27 -1", "a value from 0 to 10 expected, found -1"),
      ok("F 28 1 0 0 100"), ok("F 28 0 5 5 0"), no(28, "F 28 2 2 0 1", "value 1 from 0 to 1 expected, found 2"),
      no(28, "F 28 1 -1 0 1", "value 2 not below 0 expected, found -1"),
      no(28, "F 28 1 2 -1 1", "value 3 not below 0 expected, found -1"),
      no(28, "F 28 1 2 0 100.5", "value 4 from 0 to 100 expected, found 100.5"),
      no(28, "F 28 1 2 0 -1", "value 4 from 0 to 100 expected, found -1"),
      ok("F 30 6 6 6 6 6 6"), ok("F 30 1"), no(30, "F 30 0 0 0 0 0 -1", "value 6 from 0 to 6 expected, found -1"),
      no(30, "F 30 7", "value 1 from 0 to 6 expected, found 7"),
      ok("F 31 10 10"), ok("F 31 0 0"), no(31, "F 31 10 10.1", "value 2 from 0 to 10 expected, found 10.1"),
      no(31, "F 31 -1 1", "value 1 from 0 to 10 expected, found -1"),
      ok("F 32 1000"), no(32, "F 32 -1", "a value from 0 to 1000 expected, found -1"),
      no(32, "F 32 1001", "a value from 0 to 1000 expected, found 1001"),
      ok("F 33 1e-20 0"), ok("F 33 0.5"), no(33, "F 33 0.5 -1", "value 2 not below 0 expected, found -1"),
      no(33, "F 33 1e-21 1", "value 1 from 1e-20 to 1e7 expected, found 1e-21"),
      ok("F 34 0"), no(34, "F 34 -0.1", "a value not below 0 expected, found -0.1"),
      ok("F 35 1"), no(35, "F 35 1.1", "a value from 0 to 1 expected, found 1.1"),
      no(35, "F 35 -0.1", "a value from 0 to 1 expected, found -0.1"),
      ok("F 36 200"), no(36, "F 36 201", "a value from 0 to 200 expected, found 201"),
      no(36, "F 36 -1", "a value from 0 to 200 expected, found -1"),
      ok("F 37 3"), no(37, "F 37 4", "a value from 0 to 3 expected, found 4"),
      no(37, "F 37 -1", "a value from 0 to 3 expected, found -1"),
      ok("F 38 0"), no(38, "F 38 -1", "a value not below 0 expected, found -1"),
      ok("F 39 0"), no(39, "F 39 -1", "a value not below 0 expected, found -1"),
      ok("F 40 10"), no(40, "F 40 10.1", "a value from 0 to 10 expected, found 10.1"),
      no(40, "F 40 -0.1", "a value from 0 to 10 expected, found -0.1"),
      ok("F 41 10000"), no(41, "F 41 0", "a value above 0 and not above 10000 expected, found 0"),
      no(41, "F 41 10001", "a value above 0 and not above 10000 expected, found 10001"),
      ok("F 42 -10000"), ok("F 42 10000"), no(42, "F 42 10001", "a value from -10000 to 10000 expected, found 10001"),
      no(42, "F 42 -10001", "a value from -10000 to 10000 expected, found -10001"),
      ok("F 47 0"), ok("F 47 0 -5"), no(47, "F 47 -0.1", "value 1 not below 0 expected, found -0.1"),
      ok("F 48 100"), no(48, "F 48 101", "a value from 0 to 100 expected, found 101"),
      no(48, "F 48 -1", "a value from 0 to 100 expected, found -1"),
      ok("F 50 10"), no(50, "F 50 11", "a value from 0 to 10 expected, found 11"),
      no(50, "F 50 -1", "a value from 0 to 10 expected, found -1"),
      ok("F 51 -2"), ok("F 51 2"), no(51, "F 51 2.1", "a value from -2 to 2 expected, found 2.1"),
      no(51, "F 51 -2.1", "a value from -2 to 2 expected, found -2.1"),
      ok("F 52 1000 1 -1"), ok("F 52 1e-7 0 0"),
      no(52, "F 52 1e-8 0 0", "value 1 from 1e-7 to 1000 expected, found 1e-8"),
      no(52, "F 52 1001 0 0", "value 1 from 1e-7 to 1000 expected, found 1001"),
      no(52, "F 52 1 1.5 -0.6",
         "values 2 and 3 whose absolute values add up to at most 2 expected, found 1.5 and -0.6"),
      ok("F 53 1 -5 1 1"), no(53, "F 53 0 1 1 1", "value 1 above 0 expected, found 0"),
      no(53, "F 53 1 1 0 1", "value 3 above 0 expected, found 0"),
      no(53, "F 53 1 1 1 0", "value 4 above 0 expected, found 0"),
      no(53, "F 53 1 1 1", "4 values expected, found 3"),
      ok("F 56 0 0.01"), ok("F 56 200 50"), no(56, "F 56 0 50.1", "value 2 from 0.01 to 50 expected, found 50.1"),
      no(56, "F 56 0 0.009", "value 2 from 0.01 to 50 expected, found 0.009"),
      no(56, "F 56 -1 1", "value 1 not below 0 expected, found -1"),
      no(56, "F 56 5", "2 values expected, found 1"),
      ok("F 58 1 1 1 1 0 5 5 5 5 0"), ok("F 58 0 0 0 0 0 0 0 -0.0001 -0.0001 0"),
      no(58, "F 58 1 0 0 1 -0.1 2 2 0 1 0", "value 5 not below 0 expected, found -0.1"),
      no(58, "F 58 1 0 0 1 0.02 5.1 2 0 1 0", "value 6 from 0 to 5 expected, found 5.1"),
      no(58, "F 58 1 0 0 1 0.02 2 -1 0 1 0", "value 7 from 0 to 5 expected, found -1"),
      no(58, "F 58 2 0 0 1 0.02 2 2 0 1 0", "value 1 from 0 to 1 expected, found 2"),
      no(58, "F 58 1 2 0 1 0.02 2 2 0 1 0", "value 2 from 0 to 1 expected, found 2"),
      no(58, "F 58 1 0 0 1 0.02 2 2 5.1 1 0", "value 8 from -0.0001 to 5 expected, found 5.1"),
      no(58, "F 58 1 0 0 1 0.02 2 2 0 -0.1 0", "value 9 from -0.0001 to 5 expected, found -0.1"),
      no(58, "F 58 1 0 -1 1 0.02 2 2 0 1 0", "value 3 from 0 to 1 expected, found -1"),
      no(58, "F 58 1 0 0 2 0.02 2 2 0 1 0", "value 4 from 0 to 1 expected, found 2"),
      no(58, "F 58 1 0 0 1 0.02 2 2 0 5.1 0", "value 9 from -0.0001 to 5 expected, found 5.1"),
      no(58, "F 58 1 0 0 1 0.02 2 2 0 1 -0.1", "value 10 not below 0 expected, found -0.1"),
      ok("F 60 10 10"), ok("F 60 0 0"), no(60, "F 60 11 0", "value 1 from 0 to 10 expected, found 11"),
      no(60, "F 60 0 -1", "value 2 from 0 to 10 expected, found -1"), no(60, "F 60 1", "2 values expected, found 1"),
      ok("F 61 0.999"), no(61, "F 61 1", "a value not below 0 and below 1 expected, found 1"),
      no(61, "F 61 1.01", "a value not below 0 and below 1 expected, found 1.01"),
      no(61, "F 61 -0.1", "a value not below 0 and below 1 expected, found -0.1"),
      ok("F 62 1"), no(62, "F 62 2", "a value from 0 to 1 expected, found 2"),
      ok("F 63 10"), no(63, "F 63 11", "a value from 0 to 10 expected, found 11"),
      no(63, "F 63 -1", "a value from 0 to 10 expected, found -1"),
      ok("F 64 500"), no(64, "F 64 501", "a value from 0 to 500 expected, found 501"),
      no(64, "F 64 -1", "a value from 0 to 500 expected, found -1"),
      ok("F 65 1 6 6 0 1"), no(65, "F 65 0 6 6 0 1", "value 1 from 1 to 5e8 expected, found 0"),
      no(65, "F 65 1 6 5 0 1", "value 3 from 6 to 5e8 expected, found 5"),
      no(65, "F 65 1 6 6 0 0", "value 5 from 1 to 5e8 expected, found 0"),
      ok("F 66 1"), no(66, "F 66 -0.1", "a value from 0 to 1 expected, found -0.1"),
      no(66, "F 66 1.1", "a value from 0 to 1 expected, found 1.1"),
      ok("F 67 0"), no(67, "F 67 2", "a value from 0 to 1 expected, found 2"),
      ok("F 68 10"), no(68, "F 68 11", "a value from 0 to 10 expected, found 11"),
      no(68, "F 68 -1", "a value from 0 to 10 expected, found -1"),
      ok("F 69 1 -2 3 4 5 6 7"), no(69, "F 69 1 2 3 4 5 6", "7 values expected, found 6"),
      ok("F 70 100"), no(70, "F 70 101", "a value from 0 to 100 expected, found 101"),
      no(70, "F 70", "an integer expected, found the end of the file"),
      no(70, "F 70 -1", "a value from 0 to 100 expected, found -1"),
      ok("F 71 100"), no(71, "F 71 101", "a value from 0 to 100 expected, found 101"),
      no(71, "F 71 -1", "a value from 0 to 100 expected, found -1"),
      ok("F 72 100"), ok("F 72 0"), no(72, "F 72 100.5", "a value from 0 to 100 expected, found 100.5"),
      no(72, "F 72 x", "a number expected, found 'x'"),
      ok("F 73 100"), no(73, "F 73 101", "a value from 0 to 100 expected, found 101"),
      ok("F 74 2"), no(74, "F 74 3", "a value from 0 to 2 expected, found 3"),
      no(74, "F 74 -1", "a value from 0 to 2 expected, found -1"),
      ok("F 75 -0.5"), ok("F 75 40"), no(75, "F 75 40.1", "a value from -0.5 to 40 expected, found 40.1"),
      no(75, "F 75 -0.6", "a value from -0.5 to 40 expected, found -0.6"),
      no(75, "F 75", "a number expected, found the end of the file"),
      ok("F 76 1000 1000 1"), ok("F 76 0 0 0"), no(76, "F 76 1 1 1.1", "value 3 from 0 to 1 expected, found 1.1"),
      no(76, "F 76 1001 1 0", "value 1 from 0 to 1000 expected, found 1001"),
      no(76, "F 76 1 -1 0", "value 2 from 0 to 1000 expected, found -1"),
      no(76, "F 76 1 1", "3 values expected, found 2"),
      ok("F 77 0 0"), no(77, "F 77 1 -1", "value 2 not below 0 expected, found -1"),
      no(77, "F 77 1", "2 values expected, found 1"),
      ok("F 78 0 -5.5"), no(78, "F 78 -1 0", "value 1 not below 0 expected, found -1"),
      no(78, "F 78 1", "2 values expected, found 1"),
      ok("F 79 10 10"), ok("F 79 0 0"), no(79, "F 79 11 1", "value 1 from 0 to 10 expected, found 11"),
      no(79, "F 79 0 11", "value 2 from 0 to 10 expected, found 11"), no(79, "F 79 1", "2 values expected, found 1"),
      ok("F 80 -2 0"), no(80, "F 80 2.5 0", "value 1 from -2 to 2 expected, found 2.5"),
      no(80, "F 80 1 -1", "value 2 not below 0 expected, found -1"), no(80, "F 80 1", "2 values expected, found 1"),
      ok("F 81 1"), no(81, "F 81 0", "a value from 1 to 1e8 expected, found 0"),
      no(81, "F 81", "an integer expected, found the end of the file"),
      ok("F 82 0 0 0 0"), no(82, "F 82 0.1 10 -1.5 3.33", "value 1 not above 0 expected, found 0.1"),
      no(82, "F 82 -0.5 -1 -1.5 3.33", "value 2 not below 0 expected, found -1"),
      no(82, "F 82 -0.5 10 0.1 3.33", "value 3 not above 0 expected, found 0.1"),
      no(82, "F 82 -0.5 10 -1.5 -1", "value 4 not below 0 expected, found -1"),
      no(82, "F 82 -0.5 10 -1.5", "4 values expected, found 3"),
      ok("F 83 -1 -2 -3 -4"),
      ok("F 84 0"), no(84, "F 84 -1", "a value not below 0 expected, found -1"),
      no(84, "F 84", "an integer expected, found the end of the file"),
      ok("F 85 7"), no(85, "F 85 -1", "a value not below 0 expected, found -1"),
      ok("F 86 10"), ok("F 86 0"), no(86, "F 86 10.1", "a value from 0 to 10 expected, found 10.1"),
      no(86, "F 86 -0.1", "a value from 0 to 10 expected, found -0.1"),
      no(86, "F 86", "a number expected, found the end of the file"),
      ok("F 87 10"), no(87, "F 87 10.1", "a value from 0 to 10 expected, found 10.1"),
      no(87, "F 87 -1", "a value from 0 to 10 expected, found -1"),
      ok("F 88 0"), no(88, "F 88 -1", "a value not below 0 expected, found -1"),
      ok("F 89 0.001"), ok("F 89 1"), no(89, "F 89 0.0009", "a value from 0.001 to 1 expected, found 0.0009"),
      no(89, "F 89 1.1", "a value from 0.001 to 1 expected, found 1.1"),
      ok("F 90 10"), no(90, "F 90 11", "a value from 0 to 10 expected, found 11"),
      no(90, "F 90 -1", "a value from 0 to 10 expected, found -1"),
      ok("F 91 0 0"), no(91, "F 91 -1 0", "value 1 not below 0 expected, found -1"),
      no(91, "F 91 0 -1", "value 2 not below 0 expected, found -1"), no(91, "F 91 5", "2 values expected, found 1"),
      ok("F 92 0"), no(92, "F 92 -1", "a value not below 0 expected, found -1"),
      ok("F 93 1000"), ok("F 93 0"), no(93, "F 93 1001", "a value from 0 to 1000 expected, found 1001"),
      no(93, "F 93 -1", "a value from 0 to 1000 expected, found -1"),
      ok("F 94 0 0"), no(94, "F 94 0 -1", "value 2 not below 0 expected, found -1"),
      no(94, "F 94 -1 0", "value 1 not below 0 expected, found -1"), no(94, "F 94 0.1", "2 values expected, found 1"),
      ok("F 95 0 0"), no(95, "F 95 -1 0", "value 1 not below 0 expected, found -1"),
      no(95, "F 95 0 -1", "value 2 not below 0 expected, found -1"), no(95, "F 95 1", "2 values expected, found 1"),
      ok("F 96 0"), no(96, "F 96 -1", "a value not below 0 expected, found -1"),
      ok("F 98 0"), no(98, "F 98 -1", "a value not below 0 expected, found -1"),
      ok("F 99 1"), no(99, "F 99 0", "a value not below 1 expected, found 0"),
      ok("F 101 -1 -2 -3 -4"), no(101, "F 101 1 2 3", "4 values expected, found 3"),
      ok("F 102 0"), no(102, "F 102 -1", "a value not below 0 expected, found -1"),
      ok("F 103 0"), no(103, "F 103 -1", "a value not below 0 expected, found -1"),
      ok("F 104 0"), no(104, "F 104 -1", "a value not below 0 expected, found -1"),
      ok("F 105 1"), no(105, "F 105 0", "a value not below 1 expected, found 0"),
      ok("F 106 -5"), ok("F 106 1e5"), ok("F 106 -1e-10"),
      no(106, "F 106 1e-11", "a value from 1e-10 to 1e5 or from -1e5 to -1e-10 expected, found 1e-11"),
      no(106, "F 106 -100001", "a value from 1e-10 to 1e5 or from -1e5 to -1e-10 expected, found -100001"),
      ok("F 109 0 0 1"), no(109, "F 109 1 1 1.1", "value 3 from 0 to 1 expected, found 1.1"),
      no(109, "F 109 -1 1 0.5", "value 1 not below 0 expected, found -1"),
      no(109, "F 109 1 -1 0.5", "value 2 not below 0 expected, found -1"),
      no(109, "F 109 1 1 -0.1", "value 3 from 0 to 1 expected, found -0.1"),
      no(109, "F 109 1 1", "3 values expected, found 2"),
      ok("F 60 1 0\nF 110 0 1"), ok("F 60 1 0\nF 110 5 0"),
      no(110, "F 60 1 0\nF 110 -1 0.5", "value 1 not below 0 expected, found -1"),
      no(110, "F 60 1 0\nF 110 2 1.1", "value 2 from 0 to 1 expected, found 1.1"),
      no(110, "F 60 1 0\nF 110 2", "2 values expected, found 1"),
      ok("F 111 1"), no(111, "F 111 2", "a value from 0 to 1 expected, found 2"),
      no(111, "F 111 -1", "a value from 0 to 1 expected, found -1"),
      ok("F 112 100"), no(112, "F 112 101", "a value from 0 to 100 expected, found 101"),
      ok("F 113 100"), no(113, "F 113 101", "a value from 0 to 100 expected, found 101"),
      ok("F 114 100"), no(114, "F 114 101", "a value from 0 to 100 expected, found 101"),
      ok("F 115 500"), no(115, "F 115 501", "a value from 0 to 500 expected, found 501"),
      ok("F 116 0"), no(116, "F 116 -1", "a value not below 0 expected, found -1"),
      ok("F 120 0"), no(120, "F 120 -1", "a value not below 0 expected, found -1"),
      ok("F 121 0"), no(121, "F 121 -1", "a value not below 0 expected, found -1"),
      ok("F 125 0"), no(125, "F 125 -1", "a value not below 0 expected, found -1"),
      ok("F 126 0"), no(126, "F 126 -1", "a value not below 0 expected, found -1"),
      ok("F 128 -7"), no(128, "F 128 x", "an integer expected, found 'x'"),
      ok("F 129 0"), no(129, "F 129 -1", "a value not below 0 expected, found -1"),
      ok("F 130 2 300 2 300"), ok("F 130 5 5 7 7"), no(130, "F 130 1 5 2 5", "value 1 not below 2 expected, found 1"),
      no(130, "F 130 2 301 2 5", "value 2 not above 300 expected, found 301"),
      no(130, "F 130 2 5 2 301", "value 4 not above 300 expected, found 301"),
      no(130, "F 130 2 5 3 2", "value 4 not below value 3 (3) expected, found 2"),
      no(130, "F 130 2 5 1 5", "value 3 not below 2 expected, found 1"),
      no(130, "F 130 2 5 2", "4 values expected, found 3"),
      ok("F 131 20 0"), ok("F 131 1 7"),
      {"F 131 21 0", "Error for F 131 in control - index, line 1: a value from 1 to 20 expected, found 21\n"},
      {"F 131 x", "Error for F 131 in control - index, line 1: an integer expected, found 'x'\n"},
      // The index is checked before the cohesion is read.
      {"F 131 0 -1", "Error for F 131 in control - index, line 1: a value from 1 to 20 expected, found 0\n"},
      {"F 131 1", "Error for F 131 in control - negative cohesion, line 1: 2 values expected, found 1\n"},
      ok("F 132 0"),
      {"F 132 -1", "Error for F 132 in control - negative value, line 1: a value not below 0 expected, found -1\n"},
      ok("F 134 2"), ok("F 134 50"),
      {"F 134 1", "Error for F 134 in control, line 1: a value from 2 to 50 expected, found 1\n"},
      ok("F 135 0"), {"F 135 -1", "Error for F 135 in control, line 1: a value not below 0 expected, found -1\n"},
      ok("F 136 0"), {"F 136 -0.1", "Error for F 136 in control, line 1: a value not below 0 expected, found -0.1\n"},
  };
  return cases;
}

// Reads each row of the given part in a directory and a child process of its own. A refusal ends
// the process that reads, with status 1, so it could not be tested in the test program itself; the
// child also keeps the settings of one row away from the next.
void CheckRangeEdges(int part, int parts) {
  size_t row = 0;
  for (const auto& c : RangeCases()) {
    // The index goes up inside the condition, so it also counts the rows that are skipped. Moving
    // the increment below the continue would leave it standing at the first skipped row.
    if (!InPart(row++, part, parts)) continue;
    TempDir d;
    const ChildResult r = ReadFresh(d.path, c.control + "\n", false);
    // This asks whether the child itself reported failures, not whether the control file was
    // accepted. It must hold for refused rows too, where the status is 1 and ok() is still
    // expected to be true.
    EXPECT_TRUE(r.ok()) << r.failures;
    if (c.tail.empty()) {
      // The log is added to the failure text because an unexpected refusal explains itself there,
      // with the row's message and what it found.
      EXPECT_EQ(r.status, 0) << c.control << "\n" << ReadFile(d.file("boogie"));
    } else {
      EXPECT_EQ(r.status, 1) << c.control;
      EXPECT_EQ(ReadFile(d.file("boogie")), kFdata1136Head + Logged(c.tail)) << c.control;
    }
  }
}

class RangeEdges1To136 : public testing::TestWithParam<int> {};
// The 10 given here as the number of parts has to equal the upper end of the range in the
// instantiation below, for the same reason as in the refusals above.
TEST_P(RangeEdges1To136, Part) { CheckRangeEdges(GetParam(), 10); }
INSTANTIATE_TEST_SUITE_P(FDataSets1To136, RangeEdges1To136, testing::Range(0, 10));


// Stored values: each control file is read in a child process, then checked;
// the engine binary accepts each of them as well.
struct StoredCase {
  // The full text of the control file with its own line ends, unlike in RangeCase. Nothing is
  // appended, so a row can choose its line ends itself, as the F 7 row with carriage returns does.
  std::string control;
  // Runs in the child after the reading and looks at the global settings there. It uses the
  // CHILD_EXPECT macros, since a plain expectation in another process would not reach the result
  // of the test. The functions in the table capture nothing, so they can be kept in a static table
  // and copied freely.
  std::function<void()> check;
};

// The names of the settings are brought in inside the function only, so they cannot clash with
// other names of this file. As with the range table, the rows are built once and shared by the
// tests that walk over them.
const std::vector<StoredCase>& StoredCases() {
  using namespace telvo;
  // Many rows come in pairs with the data sets swapped, to pin down which one wins. F 17 and F 33
  // both set TimeStep, so 0.5 then 0.25 leaves 0.25, and the other order leaves 0.5. F 5 takes
  // degrees and stores the sine, so 30 becomes 0.5, which needs a tolerance; the values stored as
  // read are compared exactly.
  static const std::vector<StoredCase> cases = {
      {"F 5 30\n", [] { CHILD_EXPECT_NEAR(F5Sine, 0.5, 1e-12); }},
      {"F 5 90\n", [] { CHILD_EXPECT_NEAR(F5Sine, 1.0, 1e-12); }},
      {"F 33 1e-12 5\n",
       [] {
         CHILD_EXPECT(TimeStep == 1e-12);
         CHILD_EXPECT(InnerIterMax == 5);
       }},
      {"F 17 0.5\nF 33 0.25 3\n", [] { CHILD_EXPECT(TimeStep == 0.25); }},
      {"F 33 0.25 3\nF 17 0.5\n", [] { CHILD_EXPECT(TimeStep == 0.5); }},
      {"F 7 BPG\n",
       [] {
         // This row and the next hold P and G in opposite order: P before G must give 2 here, and
         // P after G must give 1 there. The letters are therefore not independent switches, and a
         // reader that only asked whether P is present would fail one of the two.
         CHILD_EXPECT(SlopeMethod == 1);
         CHILD_EXPECT(F7OptionP == 2);
         CHILD_EXPECT(AllOutflowCorr == 0);
         // The letters are stored from element 1 on, with the blank after the 7, the line end and
         // blanks up to eight bytes. The comparison goes by bytes and length, so the padding is
         // checked as well.
         CHILD_EXPECT(std::memcmp(RunOptions + 1, " BPG\n   ", 8) == 0);
       }},
      {"F 7 GP E\n",
       [] {
         CHILD_EXPECT(F7OptionP == 1);
         CHILD_EXPECT(AllOutflowCorr == 1);
         CHILD_EXPECT(SlopeMethod == 0);
       }},
      {"F 7 A\r\nF 24 3\r\n",
       [] {
         // Element 0 stays zero, as the text of the option letters begins at element 1. An index
         // shifted by one would show up here.
         CHILD_EXPECT(RunOptions[0] == 0);
         // The carriage return of a file with two-byte line ends must not be kept: the stored text
         // is the same as with a plain line end. The F 24 on the next line shows that reading goes
         // on in the right place afterwards.
         CHILD_EXPECT(std::memcmp(RunOptions + 1, " A\n     ", 8) == 0);
         CHILD_EXPECT(TurbulenceModel == 3);
       }},
      // A later F 182 overrides the slope method of option B.
      {"F 7 B\nF 182 0\n", [] { CHILD_EXPECT(SlopeMethod == 0); }},
      // A byte above 127 is not printable: it is stored and ends the text, so
      // the E after it is no option.
      {"F 7 A\x80" "E\n",
       [] {
         // The control text of this row is written as two literals because a hex escape takes as
         // many hex digits as follow it, and the E would be read as one of them. No line end is
         // stored in this case: after the byte 0x80 only blanks follow.
         CHILD_EXPECT(std::memcmp(RunOptions + 1, " A\x80     ", 8) == 0);
         CHILD_EXPECT(AllOutflowCorr == 0);
       }},
      // Eight bytes at most; the ninth is read at the top level.
      {"F 7 NVIAZXCF 24 4\n",
       [] {
         // The blank after the 7 counts as the first of the eight bytes, so seven letters fit. The
         // F that comes next is left over and opens "F 24 4", which is why TurbulenceModel must be
         // 4.
         CHILD_EXPECT(std::memcmp(RunOptions + 1, " NVIAZXC", 8) == 0);
         CHILD_EXPECT(TurbulenceModel == 4);
       }},
      {"F 36 11\n",
       [] {
         // F 36 writes more than its own setting: the value 11 also switches on the bed condition
         // and sets F157Mode to 30. The next rows mark where this ends, since 17 sets only the bed
         // condition and 18 sets neither.
         CHILD_EXPECT(SurfaceAlgorithm == 11);
         CHILD_EXPECT(WBedCondition == 1);
         CHILD_EXPECT(F157Mode == 30);
       }},
      {"F 36 17\n",
       [] {
         CHILD_EXPECT(WBedCondition == 1);
         CHILD_EXPECT(F157Mode != 30);
       }},
      {"F 36 18\n", [] { CHILD_EXPECT(WBedCondition != 1); }},
      // A later F 157 or F 181 overrides what F 36 set.
      {"F 36 11\nF 157 5\nF 181 0\n",
       [] {
         CHILD_EXPECT(F157Mode == 5);
         CHILD_EXPECT(WBedCondition == 0);
       }},
      {"F 64 11\n",
       [] {
         CHILD_EXPECT(GridAlgorithm == 11);
         CHILD_EXPECT(StructuredColumns == 0);
       }},
      {"F 64 5\n", [] { CHILD_EXPECT(StructuredColumns == 1); }},
      {"F 67 1\n",
       [] {
         // Switching the temperature on also gives it the first place among the names and raises
         // NoWq from 0 to 1. The name is compared with its trailing blanks. The rows after this
         // one show that a number given by F 50 stands: 3 remains 3 in either order, and a later F
         // 50 0 brings the 1 back to 0.
         CHILD_EXPECT(WaterTemperature == 1);
         CHILD_EXPECT(NoWq == 1);
         CHILD_EXPECT(std::strcmp(WqNames[0], "Temperature        ") == 0);
       }},
      {"F 67 1\nF 50 3\n", [] { CHILD_EXPECT(NoWq == 3); }},
      {"F 50 3\nF 67 1\n", [] { CHILD_EXPECT(NoWq == 3); }},
      {"F 67 1\nF 50 0\n", [] { CHILD_EXPECT(NoWq == 0); }},
      {"F 67 0\n",
       [] {
         // With the value 0 the side effects must stay away: no number is raised and no name is
         // written, so the first byte of the name is still zero.
         CHILD_EXPECT(NoWq == 0);
         CHILD_EXPECT(WqNames[0][0] == 0);
       }},
      {"F 86 0.4\n",
       [] {
         // One value of F 86 reaches three settings, and MinDepth1 must become 0.1, which is not
         // the value given. F 94 writes the same settings, so the next two rows fix that the later
         // of the two data sets decides.
         CHILD_EXPECT(DepthLimit2 == 0.4);
         CHILD_EXPECT(MinDepth2 == 0.4);
         CHILD_EXPECT(MinDepth1 == 0.1);
       }},
      {"F 86 0.4\nF 94 0.002 0.02\n",
       [] {
         CHILD_EXPECT(DepthLimit2 == 0.02);
         CHILD_EXPECT(MinDepth2 == 0.02);
         CHILD_EXPECT(MinDepth1 == 0.002);
       }},
      {"F 94 0.002 0.02\nF 86 0.4\n", [] { CHILD_EXPECT(MinDepth1 == 0.1); }},
      {"F 95 0.5 0.2\n", [] { CHILD_EXPECT(WallZeroFlag == 2); }},
      {"F 92 1\nF 95 0.5 0.2\n", [] { CHILD_EXPECT(WallZeroFlag == 1); }},
      {"F 95 0.5 0.2\nF 92 0\n", [] { CHILD_EXPECT(WallZeroFlag == 0); }},
      {"F 101 0 500 -3 200\n",
       [] {
         // The four values go to the elements 1 to 4 in the order given, and element 0 is derived
         // from them. Here it must be 200, although 0 and -3 are smaller; when four zeros are
         // given, as in the next row, it must be 1000000.
         const int want[5] = {200, 0, 500, -3, 200};
         for (int k = 0; k < 5; ++k) CHILD_EXPECT(OutputInterval[k] == want[k]);
       }},
      {"F 101 0 0 0 0\n", [] { CHILD_EXPECT(OutputInterval[0] == 1000000); }},
      {"F 60 1 0\nF 110 2.0 0.01\n",
       [] {
         CHILD_EXPECT(ProfileExpMax == 2.0);
         CHILD_EXPECT(ProfileMinFactor == 0.01);
       }},
      {"F 131 3 0.2\nF 131 20 0.7\n",
       [] {
         // Walks over the whole array and not only the two entries written. This shows that the
         // index is used as it stands, from 1 to 20, that the second F 131 does not clear the
         // first, and that no neighbouring entry is touched.
         for (int s = 0; s <= 20; ++s) CHILD_EXPECT(SizeCohesion[s] == (s == 3 ? 0.2 : s == 20 ? 0.7 : 0.0));
       }},
      {"F 79 2 3\n",
       [] {
         CHILD_EXPECT(F79Option == 2);
         CHILD_EXPECT(NoSizes == 3);
       }},
      {"F 51 0.5\n",
       [] {
         CHILD_EXPECT(CoriolisParameter == 0.5);
         CHILD_EXPECT(CoriolisFlag == 1);
       }},
      {"F 51 0.5\nF 80 -1 0.3\n",
       [] {
         // F 80 replaces the parameter that F 51 stored and adds its factor, while the flag set by
         // F 51 must remain on.
         CHILD_EXPECT(CoriolisParameter == -1);
         CHILD_EXPECT(CoriolisApFactor == 0.3);
         CHILD_EXPECT(CoriolisFlag == 1);
       }},
      {"F 47 0.1\n2.5\n", [] { CHILD_EXPECT(F47Value == 0.1 && F47Value2 == 2.5); }},
      {"F 47 0.1\nF 24 2\n", [] { CHILD_EXPECT(F47Value == 0.1 && F47Value2 == 1e10 && TurbulenceModel == 2); }},
      {"F 63 1\n", [] { CHILD_EXPECT(SOUFlag[8] == 1 && SOUFlag[9] == 1 && SOUFlag[7] == 0); }},
      {"F 63 2\n", [] { CHILD_EXPECT(SOUFlag[8] == 0 && SOUFlag[9] == 0); }},
      {"F 16 0.05\n", [] { CHILD_EXPECT(Roughness == 0.05 && LogInflowRoughness == 0.05); }},
      {"F 16 0.05\nF 202 1 0.2\n", [] { CHILD_EXPECT(Roughness == 0.05 && LogInflowRoughness == 0.2); }},
      {"F 41 3\n", [] { CHILD_EXPECT(InitLevelDepth == 3 && InitLevelMode == 41); }},
      {"F 41 3\nF 42 -7\n", [] { CHILD_EXPECT(InitLevel == -7 && InitLevelMode == 42); }},
      {"F 75 12\n", [] { CHILD_EXPECT(ReferenceTemperature == 12 && ReferenceTemperatureFlag == 1); }},
      {"F 93 5\n", [] { CHILD_EXPECT(F93Value == 5 && SupercriticalFlag == 1); }},
      {"F 113 2\n", [] { CHILD_EXPECT(ConvectionScheme == 2 && ConvectionSchemeSaved == 2); }},
      {"F 22 0.4 3\nF 25 0.5 4 0.6 0.7 6\n",
       [] {
         // F 25 covers the two values of F 22 and adds three more, the last of them kept apart in
         // F25Fifth. Given in the other order, F 22 must replace the first two elements, as the
         // row after this one checks.
         const double want[4] = {0.5, 4, 0.6, 0.7};
         for (int k = 0; k < 4; ++k) CHILD_EXPECT(F25Values[k] == want[k]);
         CHILD_EXPECT(F25Fifth == 6);
       }},
      {"F 25 0.5 4 0.6 0.7 6\nF 22 0.4 3\n", [] { CHILD_EXPECT(F25Values[0] == 0.4 && F25Values[1] == 3); }},
      // Values of a row that counts nothing may be left out: they keep the default.
      {"F 4 0.7\n", [] { CHILD_EXPECT(F4First == 0.7 && SedimentIterations == 50 && F4Third == 0.01); }},
      {"F 130 2 10 2 10\n",
       [] { CHILD_EXPECT(NestI1 == 2 && NestI2 == 10 && NestJ1 == 2 && NestJ2 == 10); }},
      {"F 91 301 5\n", [] { CHILD_EXPECT(iPres == 301 && jPres == 5); }},
      {"F 130 2 10 2 10\nG 1 10 10 11 1\n", [] { CHILD_EXPECT(NestI2 == 10 && NoGridLinesI == 10); }},
      // F 79 and G 1 set the same number of sizes: the later wins.
      {"F 79 2 3\nG 1 300 300 11 2\n", [] { CHILD_EXPECT(NoSizes == 2); }},
      {"G 1 300 300 11 2\nF 79 2 3\n", [] { CHILD_EXPECT(NoSizes == 3); }},
      {"F 27 3\n", [] { CHILD_EXPECT(F27Value == 3); }},
      // Settings shared with F 227 and F 270: the later data set wins.
      {"F 58 1 0 0 0 0.02 2 2 0 1 0\nF 227 1\n", [] { CHILD_EXPECT(SurfaceF227 == 1); }},
      {"F 56 200 30\nF 270 5 1 40\n", [] { CHILD_EXPECT(SandSlide == 5 && SlideAngle == 40); }},
  };
  return cases;
}

// The number of the first F data set of a case (a case may begin with G 1).
int FirstNumber(const std::string& control) {
  // The number stays 0 if the text holds no "F " or no digits after it. As 0 lies outside 1 to
  // 136, such a row fails EveryStoredCaseIsChecked instead of slipping through.
  int n = 0;
  // Finds the first "F " wherever it stands, so "G 1 300 300 11 2\nF 79 2 3" gives 79. Only the
  // first one counts; a row may go on with data sets beyond 136, such as F 157 or F 202.
  const size_t at = control.find("F ");
  if (at != std::string::npos) std::sscanf(control.c_str() + at, "F %d", &n);
  return n;
}

class StoredValues1To136 : public testing::TestWithParam<int> {};
TEST_P(StoredValues1To136, Part) {
  size_t row = 0;
  // Each row is read in its own child, because the settings are globals and a value left by one
  // row would otherwise be taken for the default in the next.
  for (const auto& c : StoredCases())
    if (InPart(row++, GetParam(), 6)) ExpectReadInChild(c.control, c.check);
}
INSTANTIATE_TEST_SUITE_P(FDataSets1To136, StoredValues1To136, testing::Range(0, 6));

// Every stored case is of a data set of this range.
TEST(FDataSets1To136, EveryStoredCaseIsChecked) {
  // Guards the table itself and reads no control file, so it needs no child and is not split into
  // parts. A row whose first F data set belongs to another range is reported with its text.
  for (const auto& c : StoredCases()) {
    const int n = FirstNumber(c.control);
    EXPECT_TRUE(n >= 1 && n <= 136) << c.control;
  }
}

// The engine runs of the cases are independent; they run side by side.
class StoredValuesAcceptedByTheEngine : public testing::TestWithParam<int> {};
// Runs the engine binary on the same control texts. The checks of the rows are not used here, as
// the settings of another program cannot be seen from outside; only the exit status and the log
// are judged.
TEST_P(StoredValuesAcceptedByTheEngine, Part) {
  std::vector<StoredCase> cases;
  for (size_t k = 0; k < StoredCases().size(); ++k)
    if (InPart(k, GetParam(), 2)) cases.push_back(StoredCases()[k]);
  // Carries a result out of the thread that produced it. The log is copied into it while the
  // directory of the run still exists, and the expectations are made later by the test's own
  // thread, in the order of the rows.
  struct Outcome {
    int status;
    std::string log;
  };
  // The most engine runs that are under way at once. Twenty rows would go in groups of 8, 8 and 4,
  // and a group begins only after the one before it is finished.
  const size_t batch = 8;
  for (size_t from = 0; from < cases.size(); from += batch) {
    std::vector<std::future<Outcome>> runs;
    // The launch policy forces a thread for each run; without it the library may put the work off
    // until get() and run the engines one after another. The threads hold references into the
    // vector of cases, which must therefore not change until the group is done.
    for (size_t k = from; k < cases.size() && k < from + batch; ++k)
      runs.push_back(std::async(std::launch::async, [&c = cases[k]] {
        TempDir e;
        WriteFile(e.file("control"), c.control);
        EngineRun run = RunEngine(e.path);
        return Outcome{run.status, ReadFile(e.file("boogie"))};
      }));
    for (size_t k = 0; k < runs.size(); ++k) {
      // Waits for this run, and would pass on an exception thrown in its thread. The index k
      // counts within the group, so the row it belongs to is from + k.
      Outcome o = runs[k].get();
      EXPECT_EQ(o.status, 0) << cases[from + k].control;
      // A status of 0 is not enough: the word must not occur anywhere in the log, which also
      // catches an error that was reported without ending the run.
      EXPECT_EQ(o.log.find("Error"), std::string::npos) << cases[from + k].control;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(FDataSets1To136, StoredValuesAcceptedByTheEngine, testing::Range(0, 2));

TEST(FDataSets1To136, F27LeavesItsNote) {
  TempDir d;
  WriteFile(d.file("control"), "F 27 3\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  // Searching backwards from position 0 can match only at the very beginning, so this tests that
  // the log starts with the head and the note. Whatever the engine writes afterwards is left open.
  EXPECT_EQ(ReadFile(d.file("boogie")).rfind(kFdata1136Head + "Using SOU scheme for sediment calculations\n", 0), 0u);
}

// Every row stores each of its values in its own setting.
TEST(FDataSets1To136, EveryRowStoresItsValues) {
  // The values within a data set mostly differ, so that a swapped pair is noticed: F 69 gets 1 to
  // 7 for its seven settings. F 60 1 must come before F 110, or the text is refused. Adding F 17
  // here would overwrite the TimeStep of F 33 or be overwritten by it, and F 22 shares elements
  // with F 25 in the same way; such pairs belong in the table of stored cases.
  const std::string control =
      "F 1 E\nF 3 2e-6\nF 4 0.6 70 0.02\nF 6 0.02 1.6 0.4\nF 8 0.2\nF 9 2\nF 10 M\nF 11 2.5 0.05\n"
      "F 12 2\nF 13 3\nF 14 0.5\nF 15 9\nF 16 0.1\nF 18 0.5\nF 19 4\nF 21 0.7\nF 23 0.3 0.4\nF 24 6\n"
      "F 25 0.3 1.5 0.4 0.6 3\nF 26 0.6\nF 28 0 3 4 5.5\nF 30 1 2 3 4 5 6\nF 31 1.1 1.2\nF 32 7\n"
      "F 33 2 4\nF 34 0.01\nF 35 0.25\nF 37 2\nF 38 5e11\nF 39 3\nF 40 1.5\nF 41 4\nF 48 15\nF 50 4\n"
      "F 52 3 0.5 -0.5\nF 53 50 60 70 80\nF 56 200 30\nF 58 0 1 1 0 0.1 3 4 1 2 6\nF 60 1 5\n"
      "F 61 0.3\nF 62 1\nF 63 3\nF 64 100\nF 65 60000 90000 70000 20000 2000\nF 66 0.2\nF 68 3\n"
      "F 69 1 2 3 4 5 6 7\nF 70 1\nF 71 2\nF 72 0.01\nF 73 3\nF 74 1\nF 76 2 3 0.5\nF 77 4 5\n"
      "F 78 3 2.5\nF 81 400\nF 82 -1 5 -2 6\nF 83 0.1 2.2 0.4 1.6\nF 84 2\nF 85 1\nF 87 0.7\n"
      "F 88 500\nF 89 0.6\nF 90 2\nF 91 4 6\nF 92 1\nF 96 1\nF 98 1\nF 99 3\nF 102 2\nF 103 2\n"
      "F 104 1\nF 105 20\nF 106 0.5\nF 109 1.1 0.9 0.3\nF 110 3 0.2\nF 111 1\nF 112 1\nF 114 20\n"
      "F 115 1\nF 116 3\nF 120 1\nF 121 2\nF 125 9\nF 126 1\nF 128 -1\nF 129 2\nF 132 0.7\n"
      "F 134 5\nF 135 1\nF 136 0.3\n";
  // All data sets are read in one child, so this also shows that none of them disturbs the
  // settings of another. The control text is captured by reference and outlives the call.
  ExpectCleanChild([&] {
    using namespace telvo;
    // Stops before the checks that follow the reading, so the settings are seen as the readers
    // left them.
    ReadControlUpToChecks(control);
    // Each entry gives the name for the failure message, the setting and the expected value. A
    // data set may be spread over types: F 58 0 1 1 0 0.1 3 4 1 2 6 puts its last six values into
    // F58Values here, and its first four into F58Ints and SurfaceF227 in the table of integers.
    const NamedValue<double> doubles[] = {
        {"F3Value", F3Value, 2e-6}, {"F4First", F4First, 0.6}, {"F4Third", F4Third, 0.02},
        {"RijnCoef", RijnCoef, 0.02}, {"RijnExpT", RijnExpT, 1.6}, {"RijnExpD", RijnExpD, 0.4},
        {"F8Value", F8Value, 0.2}, {"F9Value", F9Value, 2}, {"SedimentDensity", SedimentDensity, 2.5},
        {"CriticalShields", CriticalShields, 0.05}, {"F12Value", F12Value, 2}, {"F13Value", F13Value, 3},
        {"AddEddyVisc", AddEddyVisc, 0.5}, {"Roughness", Roughness, 0.1}, {"SedBuoyancy", SedBuoyancy, 0.5},
        {"F19Value", F19Value, 4}, {"RhieChowRelaxation", RhieChowRelaxation, 0.7},
        {"F23Values[0]", F23Values[0], 0.3}, {"F23Values[1]", F23Values[1], 0.4},
        {"F25Values[0]", F25Values[0], 0.3}, {"F25Values[1]", F25Values[1], 1.5},
        {"F25Values[2]", F25Values[2], 0.4}, {"F25Values[3]", F25Values[3], 0.6},
        {"BedSolidFraction", BedSolidFraction, 0.6}, {"F28Fourth", F28Fourth, 5.5},
        {"PorosityParam1", PorosityParam1, 1.1}, {"PorosityParam2", PorosityParam2, 1.2},
        {"F32Value", F32Value, 7}, {"TimeStep", TimeStep, 2}, {"ArtEddyVisc", ArtEddyVisc, 0.01},
        {"F35Value", F35Value, 0.25}, {"ResidualScale", ResidualScale, 5e11}, {"F39Value", F39Value, 3},
        {"DensityFlag", DensityFlag, 1.5}, {"InitLevelDepth", InitLevelDepth, 4}, {"WindSpeed", WindSpeed, 3},
        {"WindDirection", WindDirection, 0.5}, {"WindF52c", WindF52c, -0.5}, {"SlideAngle", SlideAngle, 30},
        {"F58Values[0]", F58Values[0], 0.1}, {"F58Values[1]", F58Values[1], 3}, {"F58Values[2]", F58Values[2], 4},
        {"F58Values[3]", F58Values[3], 1}, {"F58Values[4]", F58Values[4], 2}, {"F58Values[5]", F58Values[5], 6},
        {"TimeWeight", TimeWeight, 0.3}, {"NearestBlend", NearestBlend, 0.2}, {"MinGamma", MinGamma, 0.01},
        {"DensDamp1", DensDamp1, 2}, {"DensDamp2", DensDamp2, 3}, {"DensDampExponent", DensDampExponent, 0.5},
        {"DampingConst1", DampingConst1, 4}, {"DampingConst2", DampingConst2, 5}, {"F78Value", F78Value, 2.5},
        {"DampExpMomentum", DampExpMomentum, -1}, {"DampCoefMomentum", DampCoefMomentum, 5},
        {"DampExpScalar", DampExpScalar, -2}, {"DampCoefScalar", DampCoefScalar, 6},
        {"BedloadCoef", BedloadCoef, 0.1}, {"BedloadExpT", BedloadExpT, 2.2}, {"BedloadExpD", BedloadExpD, 0.4},
        {"BedloadExpDiam", BedloadExpDiam, 1.6}, {"DepthExponent", DepthExponent, 0.7},
        {"MaxGamma", MaxGamma, 500}, {"Rule10Value", Rule10Value, 0.6}, {"SedThreshold", SedThreshold, 0.5},
        {"SlopeCoefAgainst", SlopeCoefAgainst, 1.1}, {"SlopeCoefAlong", SlopeCoefAlong, 0.9},
        {"MinSlopeFactor", MinSlopeFactor, 0.3}, {"ProfileExpMax", ProfileExpMax, 3},
        {"ProfileMinFactor", ProfileMinFactor, 0.2}, {"SurfaceF132", SurfaceF132, 0.7}, {"MaxSlope", MaxSlope, 0.3},
    };
    // Letters are compared through their character codes, so PrintLetter and SedimentFormula fit
    // into the same table. StructuredColumns has no value of its own in the text: it must be 0 as
    // a result of F 64 100.
    const NamedValue<long> ints[] = {
        {"PrintLetter", PrintLetter, 'E'}, {"SedimentIterations", SedimentIterations, 70},
        {"SedimentFormula", SedimentFormula, 'M'}, {"WallLawType", WallLawType, 9},
        {"TurbulenceModel", TurbulenceModel, 6}, {"F25Fifth", F25Fifth, 3}, {"F28Ints[0]", F28Ints[0], 0},
        {"F28Ints[1]", F28Ints[1], 3}, {"F28Ints[2]", F28Ints[2], 4}, {"BedConcFlags[0]", BedConcFlags[0], 1},
        {"BedConcFlags[5]", BedConcFlags[5], 6}, {"InnerIterMax", InnerIterMax, 4},
        {"SedimentMode", SedimentMode, 2}, {"ResultFormat", ResultFormat, 15}, {"NoWq", NoWq, 4},
        {"PrintInterval", PrintInterval, 50}, {"F53Second", F53Second, 60}, {"F53Third", F53Third, 70},
        {"TimeoInterval", TimeoInterval, 80}, {"SandSlide", SandSlide, 200}, {"F58Ints[0]", F58Ints[0], 0},
        {"F58Ints[1]", F58Ints[1], 1}, {"F58Ints[2]", F58Ints[2], 1}, {"SurfaceF227", SurfaceF227, 0},
        {"ReferenceLevelMode", ReferenceLevelMode, 1}, {"F60Second", F60Second, 5},
        {"WqTransient", WqTransient, 1}, {"F63Option", F63Option, 3}, {"GridAlgorithm", GridAlgorithm, 100},
        {"StructuredColumns", StructuredColumns, 0}, {"MaxCeller", MaxCeller, 60000},
        {"MaxFlater", MaxFlater, 90000}, {"MaxPoints", MaxPoints, 70000}, {"MaxNested", MaxNested, 20000},
        {"MaxEdges", MaxEdges, 2000}, {"Hydrostatic", Hydrostatic, 3}, {"DensityGradMode", DensityGradMode, 1},
        {"DensityFaceMode", DensityFaceMode, 2}, {"DensFacesMode", DensFacesMode, 3},
        {"ColumnContinuityMode", ColumnContinuityMode, 4}, {"F69Option5", F69Option5, 5},
        {"FaceFluxVariant", FaceFluxVariant, 6}, {"WqInitMode", WqInitMode, 7}, {"WallLawSides", WallLawSides, 1},
        {"TurbDensFlag", TurbDensFlag, 2}, {"WindDragMode", WindDragMode, 3},
        {"TransientVariant", TransientVariant, 1}, {"ContinuityVariant", ContinuityVariant, 3},
        {"MaxTimeiRows", MaxTimeiRows, 400}, {"BedloadMode", BedloadMode, 2},
        {"NoContinuityStop", NoContinuityStop, 1}, {"BedDataMode", BedDataMode, 2}, {"iPres", iPres, 4},
        {"jPres", jPres, 6}, {"WallZeroFlag", WallZeroFlag, 1}, {"F96Option", F96Option, 1},
        {"BlockCorrection2", BlockCorrection2, 1}, {"BedUpdateInterval", BedUpdateInterval, 3},
        {"MinDepthMode", MinDepthMode, 2}, {"BedformMode", BedformMode, 2}, {"F104Flag", F104Flag, 1},
        {"SurfaceInterval", SurfaceInterval, 20}, {"F111Option", F111Option, 1}, {"RegridOnRead", RegridOnRead, 1},
        {"FarNeighbourMode", FarNeighbourMode, 20}, {"VegetationMode", VegetationMode, 1},
        {"SurfaceDLLMode", SurfaceDLLMode, 3}, {"F120Flag", F120Flag, 1}, {"FreezeEddyVisc", FreezeEddyVisc, 2},
        {"F125Value", F125Value, 9}, {"NestCouplingOff", NestCouplingOff, 1}, {"PressureReset", PressureReset, -1},
        {"F129Option", F129Option, 2}, {"NoBedLayers", NoBedLayers, 5}, {"F135Option", F135Option, 1},
    };
    ChildExpectNamed(doubles);
    ChildExpectNamed(ints);
    // The table names only the first and the last of the six flags; this loop covers those
    // between. F 30 1 2 3 4 5 6 puts k + 1 into element k.
    for (int k = 0; k < 6; ++k) CHILD_EXPECT(BedConcFlags[k] == k + 1);
  });
}

// With a control file that gives nothing, every setting of these rows holds
// its default, and no cross-write has run on a default.
TEST(FDataSets1To136, DefaultsWithoutDataSets) {
  ExpectCleanChild([] {
    using namespace telvo;
    // The text holds no data set at all, so whatever the settings contain afterwards comes from
    // their initial values or from the reading as such.
    ReadControl("no values given\n");
    // Some defaults cannot be had through their own data set: TimeStep is 1e-20, below the 1e-10
    // that F 17 accepts, although F 33 takes it. MinDepth1 must be 0.001 and not the 0.1 that F 86
    // would set, and MinDepth2 differs from DepthLimit2, so a side effect of F 86 would be
    // noticed.
    const NamedValue<double> doubles[] = {
        {"F3Value", F3Value, 1e-6}, {"F4First", F4First, 0.5}, {"F4Third", F4Third, 0.01},
        {"F5Sine", F5Sine, 1.0}, {"RijnCoef", RijnCoef, 0.015}, {"RijnExpT", RijnExpT, 1.5},
        {"RijnExpD", RijnExpD, 0.3}, {"F8Value", F8Value, 0.1}, {"F9Value", F9Value, 1.0},
        {"SedimentDensity", SedimentDensity, 2.65}, {"CriticalShields", CriticalShields, -0.047},
        {"F12Value", F12Value, 1.0}, {"F13Value", F13Value, 0.0}, {"AddEddyVisc", AddEddyVisc, 0.0},
        {"Roughness", Roughness, -2.0}, {"TimeStep", TimeStep, 1e-20}, {"SedBuoyancy", SedBuoyancy, 0.0},
        {"F19Value", F19Value, 0.0}, {"RhieChowRelaxation", RhieChowRelaxation, 1.0},
        {"F23Values[0]", F23Values[0], 0.0}, {"F25Values[0]", F25Values[0], 0.35},
        {"F25Values[1]", F25Values[1], 2.0}, {"F25Values[2]", F25Values[2], 0.5},
        {"F25Values[3]", F25Values[3], 0.8}, {"BedSolidFraction", BedSolidFraction, 0.5},
        {"F28Fourth", F28Fourth, 1.0}, {"PorosityParam1", PorosityParam1, 0.8},
        {"PorosityParam2", PorosityParam2, 0.8}, {"F32Value", F32Value, 0.0}, {"ArtEddyVisc", ArtEddyVisc, 0.0},
        {"F35Value", F35Value, 0.5}, {"ResidualScale", ResidualScale, 1e12}, {"F39Value", F39Value, 1.0},
        {"DensityFlag", DensityFlag, 0.0}, {"F47Value", F47Value, 0.05}, {"F47Value2", F47Value2, 1e10},
        {"CoriolisParameter", CoriolisParameter, 0.0}, {"WindSpeed", WindSpeed, 0.0},
        {"F58Values[0]", F58Values[0], 0.02}, {"F58Values[1]", F58Values[1], 2.0},
        {"F58Values[2]", F58Values[2], 2.0}, {"F58Values[3]", F58Values[3], 0.0},
        {"F58Values[4]", F58Values[4], 1.0}, {"F58Values[5]", F58Values[5], 0.0},
        {"TimeWeight", TimeWeight, 0.0}, {"NearestBlend", NearestBlend, 0.0}, {"MinGamma", MinGamma, 0.001},
        {"DensDamp1", DensDamp1, 1.0}, {"DensDamp2", DensDamp2, 1.0}, {"DensDampExponent", DensDampExponent, 0.0},
        {"DampingConst1", DampingConst1, 1.0}, {"DampingConst2", DampingConst2, 1.0},
        {"CoriolisApFactor", CoriolisApFactor, 0.0}, {"DampExpMomentum", DampExpMomentum, -0.5},
        {"DampCoefMomentum", DampCoefMomentum, 10.0}, {"DampExpScalar", DampExpScalar, -1.5},
        {"DampCoefScalar", DampCoefScalar, 3.33}, {"BedloadCoef", BedloadCoef, 0.053},
        {"BedloadExpT", BedloadExpT, 2.1}, {"BedloadExpD", BedloadExpD, 0.3},
        {"BedloadExpDiam", BedloadExpDiam, 1.5}, {"DepthLimit2", DepthLimit2, 0.001},
        {"MinDepth1", MinDepth1, 0.001}, {"MinDepth2", MinDepth2, 0.01}, {"DepthExponent", DepthExponent, 0.6},
        {"MaxGamma", MaxGamma, 1000.0}, {"Rule10Value", Rule10Value, 0.5}, {"F93Value", F93Value, 1.0},
        {"F95Values[0]", F95Values[0], 0.5}, {"F95Values[1]", F95Values[1], 0.2},
        {"SedThreshold", SedThreshold, -1.0}, {"SlopeCoefAgainst", SlopeCoefAgainst, 1.23},
        {"SlopeCoefAlong", SlopeCoefAlong, 0.78}, {"MinSlopeFactor", MinSlopeFactor, 0.2},
        {"ProfileExpMax", ProfileExpMax, 2.0}, {"ProfileMinFactor", ProfileMinFactor, 0.01},
        {"SurfaceF132", SurfaceF132, 0.0}, {"MaxSlope", MaxSlope, 0.0},
    };
    // The flags show best whether a data set was given. F95Values hold 0.5 and 0.2 by default
    // while WallZeroFlag is 0; giving the very same numbers with F 95 makes it 2. A new default in
    // the engine has to be entered here as well.
    const NamedValue<long> ints[] = {
        {"PrintLetter", PrintLetter, 'N'}, {"SedimentIterations", SedimentIterations, 50},
        {"SedimentFormula", SedimentFormula, 'R'}, {"AllOutflowCorr", AllOutflowCorr, 0},
        {"F7OptionP", F7OptionP, 0}, {"WallLawType", WallLawType, 0}, {"TurbulenceModel", TurbulenceModel, 0},
        {"F25Fifth", F25Fifth, 5}, {"F27Value", F27Value, 0}, {"F28Ints[0]", F28Ints[0], 1},
        {"F28Ints[1]", F28Ints[1], 2}, {"F28Ints[2]", F28Ints[2], 0}, {"BedConcFlags[0]", BedConcFlags[0], 0},
        {"InnerIterMax", InnerIterMax, 1}, {"SurfaceAlgorithm", SurfaceAlgorithm, 0},
        {"SedimentMode", SedimentMode, 0}, {"InitLevelMode", InitLevelMode, 0}, {"ResultFormat", ResultFormat, 0},
        {"NoWq", NoWq, 0}, {"CoriolisFlag", CoriolisFlag, 0}, {"PrintInterval", PrintInterval, 100},
        {"F53Second", F53Second, 100}, {"F53Third", F53Third, 1}, {"TimeoInterval", TimeoInterval, 1},
        {"F58Ints[0]", F58Ints[0], 1}, {"F58Ints[1]", F58Ints[1], 0}, {"F58Ints[2]", F58Ints[2], 0},
        {"ReferenceLevelMode", ReferenceLevelMode, 0}, {"WqTransient", WqTransient, 0},
        {"F63Option", F63Option, 0}, {"GridAlgorithm", GridAlgorithm, 0}, {"StructuredColumns", StructuredColumns, 1},
        {"MaxCeller", MaxCeller, 50000}, {"MaxFlater", MaxFlater, 80000}, {"MaxPoints", MaxPoints, 50000},
        {"MaxNested", MaxNested, 10000}, {"MaxEdges", MaxEdges, 1000}, {"WaterTemperature", WaterTemperature, 0},
        {"Hydrostatic", Hydrostatic, 0}, {"WqInitMode", WqInitMode, 0}, {"WallLawSides", WallLawSides, 0},
        {"TurbDensFlag", TurbDensFlag, 0}, {"TransientVariant", TransientVariant, 0},
        {"ReferenceTemperatureFlag", ReferenceTemperatureFlag, 0}, {"ContinuityVariant", ContinuityVariant, 0},
        {"F79Option", F79Option, 0}, {"NoSizes", NoSizes, 1}, {"MaxTimeiRows", MaxTimeiRows, 200},
        {"BedloadMode", BedloadMode, 0}, {"BedDataMode", BedDataMode, 0}, {"iPres", iPres, 0},
        {"WallZeroFlag", WallZeroFlag, 0}, {"SupercriticalFlag", SupercriticalFlag, 0},
        {"BedUpdateInterval", BedUpdateInterval, 1}, {"SurfaceInterval", SurfaceInterval, 10},
        {"ConvectionScheme", ConvectionScheme, 0}, {"RegridOnRead", RegridOnRead, 0},
        {"PressureReset", PressureReset, 0}, {"NestI1", NestI1, 0}, {"NestJ2", NestJ2, 0},
        {"NoBedLayers", NoBedLayers, 2}, {"F135Option", F135Option, 0},
    };
    ChildExpectNamed(doubles);
    ChildExpectNamed(ints);
    // Zero in every element, also in element 0, where an F 101 with four zeros would have put
    // 1000000. The loops after it cover the other arrays in full; for RunOptions even a blank
    // would be wrong, because F 7 pads with blanks.
    for (int k = 0; k < 5; ++k) CHILD_EXPECT(OutputInterval[k] == 0);
    for (int s = 0; s <= 20; ++s) CHILD_EXPECT(SizeCohesion[s] == 0.0);
    for (char c : RunOptions) CHILD_EXPECT(c == 0);
    for (int e = 0; e < 50; ++e) CHILD_EXPECT(SOUFlag[e] == 0);
  });
}

// The nested area of F 130 stays inside the structured grid.
TEST(FDataSets1To136, NestedAreaAcceptedAgainstDefaultGrid) {
  TempDir d;
  // Both data sets are checked against a grid that no G 1 has set, which has 300 lines each way.
  // The area up to 10 lies well inside, and 301 is the largest reference column allowed, one more
  // than the number of lines.
  WriteFile(d.file("control"), "F 130 2 10 2 10\nF 91 301 5\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ReadFile(d.file("boogie")).find("Error"), std::string::npos);
}

// A grid made smaller after F 130 was read is caught after reading.
TEST(FDataSets1To136, NestedAreaCheckedAgainstFinalGrid) {
  // The grid size put in place after the reading, the status expected from the child and, for a
  // refusal, the end of the log. The last field is not used when the status is 0.
  struct Case {
    int ni, nj, status;
    std::string tail;
  };
  // The area reaches from 2 to 10 in both directions. Each of the first two grids is too small in
  // one direction only, so value 2 is refused for ni = 8 and value 4 for nj = 9. The grid of 10 by
  // 10 shows that an area may reach the last line.
  const Case cases[] = {
      {8, 300, 1, "Error for F 130 in control, line 1: value 2 not above 8 (ni of G 1) expected, found 10\n"},
      {300, 9, 1, "Error for F 130 in control, line 1: value 4 not above 9 (nj of G 1) expected, found 10\n"},
      {10, 10, 0, ""}};
  for (const auto& c : cases) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [&] {
      // The order of these steps is the point of the test. F 130 is read while the grid is still
      // large enough, then the grid shrinks, then the checks after reading run. With the small
      // grid in place first, F 130 would already be refused while being read, with a message that
      // lacks the "(ni of G 1)".
      ReadControlUpToChecks("F 130 2 10 2 10\n");
      // The settings are changed directly instead of through a G 1, and in the child only, so the
      // grid size of the test program stays as it was for the tests that follow.
      telvo::NoGridLinesI = c.ni;
      telvo::NoGridLinesJ = c.nj;
      telvo::KreadAfterPass();
    });
    EXPECT_EQ(r.status, c.status) << c.ni << " " << c.nj;
    const std::string log = ReadFile(d.file("boogie"));
    if (c.status == 1) {
      // Only the end of the log is compared, and the log is printed on failure so that a different
      // message can be read at once.
      EXPECT_TRUE(EndsWith(log, c.tail)) << log;
    } else {
      // The area that fits the final grid is read without a word against it.
      EXPECT_EQ(log.rfind(kFdata1136Head, 0), 0u) << log;
      // The search text is the beginning of a refusal of F 130 without its line and reason, so a
      // refusal for any of its four values would be found.
      EXPECT_EQ(log.find(Fdata1136Refusal(130)), std::string::npos) << log;
    }
  }
}

// Exactly these numbers have no reader: their values are read as top-level
// text.  No letter reader of F takes them either.
TEST(FDataSets1To136, NumbersWithoutAReader) {
  const std::set<int> none = {29,  43,  44,  45,  46,  49,  54,  55,  57,  59,  97,
                              100, 107, 108, 117, 118, 119, 122, 123, 124, 127, 133};
  // The comparison works in both directions. A number in the set for which a reader has been added
  // fails, and so does a number outside the set that has lost its reader. Whoever adds or removes
  // a reader must change the set with it.
  for (int n = 1; n <= 136; ++n) EXPECT_EQ(telvo::FindReader('F', n) == nullptr, none.count(n) == 1) << "F " << n;
  EXPECT_EQ(telvo::FindLetterReader('F'), nullptr);
}

// The trailing blank of the F 30, F 31 and F 32 formats takes the white space
// after the values into the data set, so it costs no top-level turns: an F 17
// after 30000 blanks is still read (and refused).  Without it (F 3) the
// blanks use up the turns, and the file is refused for the F 17 it would lose.
TEST(FDataSets1To136, TrailingBlankOfTheFormatTakesTheWhiteSpace) {
  // As many blanks as the first pass has turns, so that blanks read at the top level use up all of
  // them, whatever the constant is. The message expected for F 3 spells out 30000, however, and
  // must be changed together with the constant.
  const std::string blanks = Repeat(" ", telvo::FirstPassTurns);
  const std::string tooShort = Fdata1136Refusal(17) + ", line 1: a value from 1e-10 to 1e7 expected, found 1e-12";
  const struct {
    std::string control;
    std::string tail;
  } cases[] = {
      {"F 30 1 2 3 4 5 6" + blanks + "F 17 1e-12\n", tooShort},
      {"F 31 1 1" + blanks + "F 17 1e-12\n", tooShort},
      {"F 32 7" + blanks + "F 17 1e-12\n", tooShort},
      {"F 3 1" + blanks + "F 17 1e-12\n",
       "Error: the control file is read only up to turn 30000 of pass 1 (line 1); the data sets after it would be "
       "lost: shorten its comments or its title\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [&] { ReadControlUpToChecks(c.control); });
    EXPECT_EQ(r.status, 1) << c.control.substr(0, 16);
    // Only the first 16 characters of the control text go into a failure message; they name the
    // data set, and the tens of thousands of blanks after them would bury it.
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), Logged(c.tail))) << c.control.substr(0, 16);
  }
}

// The cell rules of F 64 that drop the structured columns, and the surface
// algorithms of F 36 that bring their own bed condition, at the edges of
// their sets.
class SetsOfF64AndF36AtTheirEdges : public testing::TestWithParam<int> {};
// The three lists are worked through by one parameter, so one part may hold rows from each of
// them. Every value is read in a child of its own.
TEST_P(SetsOfF64AndF36AtTheirEdges, Part) {
  // The values lie at the edges of the sets, and their neighbours stand in the list below: 2 and 5
  // around 3 and 4, 7 and 9 around 8, 32 and 34 around 33, 37 and 39 around 38. From 100 on the
  // columns are dropped, with 99 just below, and 500 is the largest value F 64 accepts.
  const int dropping[] = {3, 4, 8, 10, 13, 33, 38, 100, 500};
  const int keeping[] = {0, 1, 2, 5, 7, 9, 14, 32, 34, 37, 39, 99};
  // One index runs on through all three loops: 0 to 8 for the dropping values, 9 to 20 for the
  // keeping ones and 21 to 28 for the surface algorithms. The increments stand in the conditions
  // so that skipped rows are counted too.
  size_t row = 0;
  for (int n : dropping)
    if (InPart(row++, GetParam(), 3))
      ExpectReadInChild("F 64 " + std::to_string(n) + "\n", [] { CHILD_EXPECT(telvo::StructuredColumns == 0); });
  // StructuredColumns is 1 by default, so these rows show that the value read leaves it alone.
  // They would also pass if F 64 never touched it, which is why the dropping values are needed
  // beside them.
  for (int n : keeping)
    if (InPart(row++, GetParam(), 3))
      ExpectReadInChild("F 64 " + std::to_string(n) + "\n", [] { CHILD_EXPECT(telvo::StructuredColumns == 1); });
  // The values 1, 11, 12 and 17 bring the bed condition, and 0, 2, 10 and 18 next to them do not.
  // Only 11 also sets F157Mode, to 30.
  const struct {
    int n, bed, f157;
  } surface[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {10, 0, 0}, {11, 1, 30}, {12, 1, 0}, {17, 1, 0}, {18, 0, 0}};
  for (const auto& c : surface)
    if (InPart(row++, GetParam(), 3))
      ExpectReadInChild("F 36 " + std::to_string(c.n) + "\n", [&c] {
        CHILD_EXPECT(telvo::WBedCondition == c.bed);
        // Compares with the exact value, so it also shows that F157Mode stays 0 for the other
        // algorithms, where the stored case of F 36 17 only rules out 30.
        CHILD_EXPECT(telvo::F157Mode == c.f157);
      });
}
INSTANTIATE_TEST_SUITE_P(FDataSets1To136, SetsOfF64AndF36AtTheirEdges, testing::Range(0, 3));

}  // namespace
