// Values that are not numbers in the channel case's input files, run through
// the whole engine (letters U, Y, H, W, M): each is refused with exit 1 and
// its file's message, which names the line, as the last line of `boogie`
// (and on the terminal); `unstruc` is left as it was and nothing not finite is
// written.  Before, most of these ran to the end or wrote inf and NaN into
// `unstruc` and `result`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

const std::string kCase = std::string(TELVO2_SOURCE_DIR) + "/examples/channel/";
// Line 14169 of the channel's unstruc is the line of discharge group 1.
constexpr int kGroup1Line = 14169;
const std::string kTimeiStart = "F 33 10 5\n";

// True when a file of the folder other than `boogie` and `skip` holds a word
// that reads as a value that is not finite.
std::string NonFiniteFile(const std::string& dir, const std::string& skip) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name == "boogie" || name == skip || !e.is_regular_file()) continue;
    const std::string text = ReadFile(e.path().string());
    for (const char* w : {"nan", "inf", "NAN", "INF"})
      if (text.find(w) != std::string::npos) return name;
  }
  return "";
}

}  // namespace

TEST(BadValues, EachInputFileRefusesItsValueWithTheLine) {
  const std::string control = ChannelControl("UYHWM") + "K 1 3 50000\n";
  const std::string unstruc = ReadFile(kCase + "unstruc"), koordina = ReadFile(kCase + "koordina");
  ASSERT_EQ(LineOf(koordina, 3), "1 3 0.000000 4.000000 0.000000 1.000000");
  ASSERT_EQ(LineOf(unstruc, kGroup1Line), "1 0 0 1 151 50 5 5000.000000 0.000000");
  const std::string d9 = " 5 5 0 0 0 0 0 0 0\n";
  // ", line N" of a data set appended to `control`.
  const std::string at = ", line " + std::to_string(std::count(control.begin(), control.end(), '\n') + 1);
  struct Case {
    const char* file;  // the file the case changes
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"control", control + "K 3 nan 0.5 0.5 0.2 0.5 0.5\n",
       "Input error for K 3 in control" + at + ": a number expected, found 'nan'"},
      {"control", control + "G 3 0.0 nan 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\n",
       "Input error for G 3 in control" + at + ": a number expected, found 'nan'"},
      {"control", control + "F 237 1 inf\n", "Error for F 237 in control" + at + ": a number expected, found 'inf'"},
      {"control", control + "F 237 1 1e30\n",
       "Error for F 237 in control" + at + ": value 2 from 0 to 1e7 expected, found 1e30"},
      {"control", control + "W 1 5o.0 1.0 1.0\n", "Input error for W 1 in control" + at + ": a number expected, found '5o.0'"},
      {"control", control + "G 1 5x2 7 11 1\n", "Input error for G 1 in control" + at + ": an integer expected, found '5x2'"},
      {"control", control + "G 1 2147483647 7 11 1\nG 4 10 8 11 1\n",
       "Input error for G 1 in control" + at + ": value 1 from 4 to 100000 expected, found 2147483647"},
      {"unstruc", ReplaceLine(unstruc, kGroup1Line, "1 0 0 1 151 50 5 nan 0.000000"),
       "Error reading unstruc file, line 14169: 'nan' is not a finite number, expected the 9 values of discharge group 1"},
      {"unstruc", ReplaceLine(unstruc, 3, "0.000000 0.000000 inf"),
       "Error reading unstruc file, line 3: 'inf' is not a finite number, expected x, y and z of point 2"},
      {"koordina", ReplaceLine(koordina, 3, "1 3 0.0.000000 4.000000 0.000000 1.000000"),
       "Error reading koordina file, line 3: '0.0.000000' is not a number, expected i j x y bed surface"},
      {"timei", "D 0" + d9 + "D 100 nan 5 0 0 0 0 0 0 0\n",
       "Error in 'timei' file: code 14, line 2: a number expected, found 'nan'"},
      {"timei", "D 0" + d9 + "D 100" + d9 + "D 50" + d9,
       "Error in 'timei' file: code 9, line 3: a time not below the previous row's time 100 expected"},
      {"timei", "D -10" + d9 + "D 100" + d9, "Error in 'timei' file: code 8, line 1: a time not below 0 expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir d;
    CopyChannel(d.path, "UYHWM", "K 1 3 50000\n");
    const bool timei = std::string(c.file) == "timei";
    if (timei) WriteFile(d.file("control"), control + kTimeiStart);
    WriteFile(d.file(c.file), c.text);
    const std::string given = ReadFile(d.file("unstruc"));
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.reason + "\n"), std::string::npos) << r.out;
    std::string log = ReadFile(d.file("boogie"));
    if (EndsWith(log, "\n")) log.pop_back();
    EXPECT_TRUE(EndsWith(log, "\n" + c.reason)) << log.substr(log.size() > 300 ? log.size() - 300 : 0);
    EXPECT_FALSE(FileExists(d.file("result")));
    EXPECT_TRUE(timei || ReadFile(d.file("unstruc")) == given);
    EXPECT_EQ(NonFiniteFile(d.path, c.file), "");
  }
}

// Values that are numbers but make no sense where they are used: a time step
// of more than 1e7 s (the 1e30 s gave a bed change of 3.3e4 m3 in a
// flume of 10 m2), a concentration below 0, water-quality parameters outside
// the range where their terms are defined (Q 1 with 10 raises a negative
// base to a power: every concentration came out negative).  Each is refused
// when read, with exit 1 and its data set's message; the values at the edge
// of their ranges are guards.
TEST(BadValues, ValuesWithoutSenseAreRefusedWhenRead) {
  const std::string q = "Input error for Q ";
  const struct {
    std::string lines;
    int status;
    std::string reason;
  } cases[] = {
      {"F 33 1e30 5\n", 1, "Error for F 33 in control, line 1: value 1 from 1e-20 to 1e7 expected, found 1e30"},
      {"F 17 2e7\n", 1, "Error for F 17 in control, line 1: a value from 1e-10 to 1e7 expected, found 2e7"},
      {"M 1 1 -1.0\n", 1, "Error for M 1 1 data set, line 1: a concentration not below 0 expected, found -1.0"},
      {"F 50 1\nQ 1 0 10\n", 1, q + "1 0 in control, line 2: real 1 between -1 and 1, both excluded expected, found 10"},
      {"F 50 1\nQ 1 0 -1\n", 1, q + "1 0 in control, line 2: real 1 between -1 and 1, both excluded expected, found -1"},
      {"F 50 2\nQ 120 0 1 0.5 0\n", 1, q + "120 0 in control, line 2: real 2 above 0 expected, found 0"},
      {"F 50 1\nQ 1060 0 1 0.5 0.2 1.5 0.97 0.5\n", 1,
       q + "1060 0 in control, line 2: real 4 from 0 to 1 expected, found 1.5"},
      {"F 50 1\nQ 2030 0 0.1 0.5 0\n", 1, q + "2030 0 in control, line 2: real 3 above 0 expected, found 0"},
      // The temperature factor acts, and is held, only with F 67 1.
      {"F 50 1\nQ 122 0 0 0.5 0\nF 67 1\n", 1,
       q + "122 0 in control, line 2: real 2 (the temperature factor of F 67) above 0 expected, found 0"},
      {"F 33 1e7 5\nF 50 1\nQ 1 0 0.1\nQ 1 0 -0.99\nQ 122 0 0 0.5 0\nM 1 0 -1.0\nM 1 1 0\n", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir d;
    WriteFile(d.file("control"), c.lines + "F 2 X\n");
    WriteFile(d.file("result"), "the result of an earlier run\n");
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(r.out, c.reason.empty() ? "" : c.reason + "\n");
    if (!c.reason.empty()) {
      EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "\n" + c.reason + "\n"));
    }
    EXPECT_EQ(ReadFile(d.file("result")), "the result of an earlier run\n");
  }
}
