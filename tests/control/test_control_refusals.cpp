// What the reader of `control` refuses, and how it says it: text where a
// value stands (a data set whose first value is no number, a value's place
// that holds something like a number), values outside their range, levels
// that build cells of no volume, and combinations of data sets; every
// refusal names the data set, the line, what was expected and what was
// found.  The tables are read in a child per row; the channel runs start the
// engine as a shell does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo::test;

namespace {

const std::string kW1 = "Input error for W 1 in control";
const std::string kK1 = "Input error for K 1 in control";
const std::string kMinus = "\xe2\x88\x92";  // U+2212, as pasted from a document
const std::string kNoBreak = "\xc2\xa0";    // U+00A0
const std::string kFullWidth30 = "\xef\xbc\x93\xef\xbc\x90";

}  // namespace

// A data set whose first value cannot be read had run with its default (K 1
// with 40000 iterations instead of 60); a later place that holds a number
// typed with a character that is not ASCII had kept the rest at their
// defaults.  Both are refused with the line and what stands there.  Other
// text at a later place is a note (test_control_notes.cpp); a data set that
// needs the values after it keeps its own refusal.
class TextWhereAValueStandsIsRefused : public testing::TestWithParam<int> {};
TEST_P(TextWhereAValueStandsIsRefused, Part) {
  const std::string integer = "an integer expected, found ", number = "a number expected, found ";
  ExpectReadStops({
      {"T a case\nK 1 = 60 50000\n", 1, Refused(kK1, 2, integer + "'='")},
      {"K 1 (60) 50000\n", 1, Refused(kK1, 1, integer + "'(60)'")},
      {"K 1 #60 50000\n", 1, Refused(kK1, 1, integer + "'#60'")},
      {"K 1 x60 50000\n", 1, Refused(kK1, 1, integer + "'x60'")},
      {"K 1 " + kMinus + "60 50000\n", 1, Refused(kK1, 1, integer + "'" + kMinus + "60' (U+2212 is not ASCII)")},
      {"W 1 x30 1.0 1.0\n", 1, Refused(kW1, 1, number + "'x30'")},
      {"W 1 \"30\" 1.0 1.0\n", 1, Refused(kW1, 1, number + "'\"30\"'")},
      {"W 1 " + kNoBreak + "30 1.0 1.0\n", 1, Refused(kW1, 1, number + "'" + kNoBreak + "30' (U+00A0 is not ASCII)")},
      {"W 1 " + kFullWidth30 + " 1.0 1.0\n", 1,
       Refused(kW1, 1, number + "'" + kFullWidth30 + "' (U+FF13 is not ASCII)")},
      // A later place: a number typed with a character that is not ASCII;
      // a note before values that are all needed.
      {"W 1 30 1.0 " + kMinus + "1\n", 1, Refused(kW1, 1, number + "'" + kMinus + "1' (U+2212 is not ASCII)")},
      {"K 3 0.5 - 0.5 0.2 0.5 0.5\n", 1,
       Refused("Input error for K 3 in control", 1, "6 values expected, found 1, then '-'")},
      // A data set without any value: the end of the file, the next data set.
      {"K 1\n", 1, Refused(kK1, 1, integer + "the end of the file")},
      {"K 1\nF 3 1e-5\n", 1, Refused(kK1, 2, integer + "'F'")},
      {"F 24 standard\n", 1, Refused("Error for F 24 in control", 1, integer + "'standard'")},
      // The letter readers and the second pass.
      {"G 1 52 7 11 2\nS 1 =0.0002 0.013\n", 1,
       Refused("Input error for S in control in second or third float for i=1\n", 2, number + "'=0.0002'")},
      {"M 1 1 #0.5\n", 1, Refused("Error for M 1 1 data set\n", 1, "2 values expected, found 1, then '#0.5'")},
      {"B 1 2 (5) 2 5\n", 1,
       Refused("Input error for B in control", 1, "value 3 not below 2 expected, found none (0 as before)")},
      // The data sets whose values are all needed keep their count refusal,
      // which names the word that ended the values.
      {"F 52 1 0.5 wind\n", 1, Refused("Error for F 52 in control", 1, "3 values expected, found 2, then 'wind'")},
      {"K 3 0.5 0.5 x 0.2 0.5 0.5\n", 1,
       Refused("Input error for K 3 in control", 1, "6 values expected, found 2, then 'x'")},
  }, GetParam(), 2);
}
INSTANTIATE_TEST_SUITE_P(ControlRefusals, TextWhereAValueStandsIsRefused, testing::Range(0, 2));

// A word of letters after the values stays the comment it was, also where
// the data set could take more values; so does the next data set, and a
// line that begins otherwise after a line end.
TEST(ControlRefusals, CommentsAfterTheValuesStayComments) {
  ExpectReadInChild(
      "W 1 30 strickler only\n"
      "K 1 60\n"
      "# the relaxation\n"
      "F 24 2 standard model\n"
      "F 47 0.1\n"
      "-- the bed\n"
      "F 3 1e-5F 8 0.2\n"
      "G 1 52 7 11 2 sizes\n"
      "B 1 2 5 2 5\n"
      "Blocks: none\n",
      [] {
        using namespace telvo;
        CHILD_EXPECT(Strickler == 30 && W1Second == 1.0 && InitialLevel == 1.0);
        CHILD_EXPECT(iterGlobalMax == 60 && IterLimit2 == 50000);
        CHILD_EXPECT(TurbulenceModel == 2 && F47Value == 0.1 && F47Value2 == 1e10);
        CHILD_EXPECT(F3Value == 1e-5 && F8Value == 0.2 && NoSizes == 2);
        CHILD_EXPECT(NoBlockAreas == 1);
      });
}

// The refusals that named no line and no range: each now names the line,
// the value and its accepted range (or the count), with the data set's own
// first words.
class RangeRefusalsNameTheLineAndTheRange : public testing::TestWithParam<int> {};
TEST_P(RangeRefusalsNameTheLineAndTheRange, Part) {
  const std::string f = "Error for F ";
  ExpectReadStops({
      {"W 1 0 1.0 1.0\n", 1, Refused(kW1, 1, "value 1 from 1 to 180 expected, found 0")},
      {"W 1 -50 1.0 1.0\n", 1, Refused(kW1, 1, "value 1 from 1 to 180 expected, found -50")},
      {"W 1 1e-400 1.0 1.0\n", 1, Refused(kW1, 1, "value 1 from 1 to 180 expected, found 1e-400")},
      {"W 1 50.0 1.0 1e6\n", 1, Refused(kW1, 1, "value 3 from -10000 to 10000 expected, found 1e6")},
      {"T a case\nF 33 0 5\n", 1, Refused(f + "33 in control", 2, "value 1 from 1e-20 to 1e7 expected, found 0")},
      {"F 33 -60 5\n", 1, Refused(f + "33 in control", 1, "value 1 from 1e-20 to 1e7 expected, found -60")},
      {"F 33 1e30 5\n", 1, Refused(f + "33 in control", 1, "value 1 from 1e-20 to 1e7 expected, found 1e30")},
      {"F 17 2e7\n", 1, Refused(f + "17 in control", 1, "a value from 1e-10 to 1e7 expected, found 2e7")},
      {"F 206 -1\n", 1, Refused(f + "206 in control", 1, "a value not below 0 expected, found -1")},
      {"F 20 0\n", 1, Refused(f + "20 in control", 1, "a value above 0 expected, found 0")},
      {"F 65 0 0 0 0 0\n", 1, Refused(f + "65 in control", 1, "value 1 from 1 to 5e8 expected, found 0")},
      {"F 26 0\n", 1, Refused(f + "26 in control", 1, "a value above 0 and not above 15 expected, found 0")},
      {"F 106 0\n", 1,
       Refused(f + "106 in control", 1, "a value from 1e-10 to 1e5 or from -1e5 to -1e-10 expected, found 0")},
      {"F 41 -1\n", 1, Refused(f + "41 in control", 1, "a value above 0 and not above 10000 expected, found -1")},
      {"K 3 -0.5 0.5 0.5 0.2 0.5 0.5\n", 1,
       Refused("Input error for K 3 in control", 1, "value 1 from 0 to 5 expected, found -0.5")},
      {"G 3 0.0 0.2 0.1 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\n", 1,
       Refused("Input error for G 3 in control", 1, "level 3 not below level 2 (0.2) expected, found 0.1")},
      {"G 3 -0.5 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\n", 1,
       Refused("Input error for G 3 in control", 1, "level 1 from 0 to 10000 expected, found -0.5")},
      {"G 1 0 7 11 1\n", 1, Refused("Input error for G 1 in control", 1, "value 1 from 4 to 100000 expected, found 0")},
      {"G 1 -52 7 11 1\n", 1,
       Refused("Input error for G 1 in control", 1, "value 1 from 4 to 100000 expected, found -52")},
      {"G 1 52 7 11 2\nS 1 -0.00016 0.013\n", 1,
       Refused("Input error for S in control in second or third float for i=1\n", 2,
               "a diameter from 0 to 1e6 expected, found -0.00016")},
      // A value on a later line is named with its own line.
      {"F 52 1\n 0.5\n 3\n", 1,
       Refused(f + "52 in control", 1, "values 2 and 3 whose absolute values add up to at most 2 expected, found 0.5 "
                                       "and 3")},
      {"K 4 1 1 1\n 1 201 1\n", 1, Refused("Input error for K 4 in control", 2, "value 5 from 0 to 200 expected, found 201")},
      // Tables that are full name their limit.
      {Repeat("G 42 1 2\n", 21), 1, Refused("Too many G 42 data sets\n", 21, "at most 20 G 42 data sets expected, found 21")},
  }, GetParam(), 2);
}
INSTANTIATE_TEST_SUITE_P(ControlRefusals, RangeRefusalsNameTheLineAndTheRange, testing::Range(0, 2));

// Equal levels are refused only where the cell rule takes them: rules 1 and
// 31 keep the grid's bed for level 1 (a first level at the second's stands
// for one below the bed), and the depth rules take no G 3 level at all.
TEST(ControlRefusals, EqualLevelsThatNoCellRuleTakesAreKept) {
  for (const std::string rule : {"F 64 1\n", "F 64 31\n", "F 64 11\n", "F 137 1\n"}) {
    SCOPED_TRACE(rule);
    const std::string levels = rule == "F 64 1\n" || rule == "F 64 31\n" ? "G 3 0.0 0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 1.0\n"
                                                                            : "G 3 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n";
    ExpectReadInChild(levels + rule, [] { CHILD_EXPECT(telvo::VerticalDistribution[2] == telvo::VerticalDistribution[1]); });
  }
}

// The checks after the whole file name the line of the data set at fault,
// and the line of the other one of a combination.
TEST(ControlRefusals, ChecksAfterReadingNameTheirLines) {
  ExpectReadStops({
      {"T a case\nF 37 1\nG 1 10 10 11 1\n", 255,
       Refused("Error in control file: When the F 37 data set is used, the F 64 data set must also be given\n"
               "Often F 64 11 is used in combination with F 37\n",
               2, "an F 64 above 0 with F 37 1 expected, found none")},
      {"F 255 1\nF 205 1\n", 255,
       Refused("Error in control file: Remove the F 255 data set when using one of the F 144, F 205 or F 266 "
               "data sets\n",
               1, "F 255 0 with the F 205 of line 2 expected, found 1")},
      {"F 170 1\nF 152 2\n", 255,
       Refused("The combination F 170 > 0 and F 152 > 0 is not possible: the fast solver has no grid levels\n\n", 2,
               "F 152 0 with the F 170 1 of line 1 expected, found 2")},
      {"F 152 2\nF 36 11\n", 255,
       Refused("The combination F 152 > 0 and a moving water surface is not possible: the surface update rebuilds the "
               "cell list without the grid levels\n\n",
               1, "F 152 0 with the F 36 11 of line 2 expected, found 2")},
      // A sentence over two lines goes on after its end.
      {"F 7 E\nF 206 2\n", 255,
       "The combination F 206 > 0 and F 7 E will give inconsistent results in the\npressure-correction function, "
       "line 2: F 206 0 with the option E of F 7 of line 1 expected, found 2\n\n"},
      {"F 37 1\nG 1 10 10 11 2\n", 255,
       "in the control file, or use a 'fracres' file with an 'O' in the F 2 data set, line 1: N data sets or a "
       "'fracres' file for the 2 sizes expected, found neither\n"},
      {"F 37 1\nF 64 11\nG 1 10 10 11 2\nN 0 1 0.5\nN 0 2 0.4\n", 252,
       Refused("Error, N - data sets : Sum of fractions = 9.000000e-01\n", 4,
               "fractions of the sizes 1 to 2 that add up to 1 expected, found 0.9")},
      {"G 6 100 0 0 1.0 0.01\nF 65 100 80000 50000 10000 1000\n", 1,
       Refused("Input error for G 6 in control\n", 1, "value 1 below 100 (the cells of F 65) expected, found 100")},
      {"F 91 40 3\nG 1 20 10 11 1\n", 1,
       Refused("Error for F 91 in control", 1, "value 1 not above 21 (ni + 1 of G 1) expected, found 40")},
      {"F 50 2\nQ 1 1 0.5\nF 50 1\n", 1,
       Refused("Input error for Q 1 in control\n", 2, "a constituent below 1 (F 50) expected, found 1")},
  });
}

// Equal levels in G 3 (or from a flat `geodata`) built cells of no volume,
// and the run ended in the geometry naming koordina and unstruc (exit 255).  On a copy of the channel
// each of these controls is refused when it is read, with exit 1 and the
// reason on the terminal, and neither unstruc nor result is touched.
TEST(ControlRefusals, TheChannelIsRefusedBeforeItIsTouched) {
  TempDir d;
  CopyChannel(d.path, "UYHWM");
  const std::string control = ReadFile(d.file("control"));
  ASSERT_EQ(LineOf(control, 11), "G 3 0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0");
  ASSERT_EQ(LineOf(control, 13), "W 1 50.0 1.0 1.0");
  ASSERT_EQ(LineOf(control, 15), "K 1 5000 50000");
  const std::string unstruc = ReadFile(d.file("unstruc"));
  const struct {
    int line;
    std::string with, reason;
  } cases[] = {
      {11, "G 3 0.0 0.1 0.2 0.3 0.4 0.5 0.5 0.7 0.8 0.9 1.0",
       "Input error for G 3 in control, line 11: level 7 above level 6 (0.5) expected, found 0.5"},
      {11, "G 3 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5",
       "Input error for G 3 in control, line 11: level 2 above level 1 (0.5) expected, found 0.5"},
      {15, "K 1 = 60 50000", "Input error for K 1 in control, line 15: an integer expected, found '='"},
      {13, "W 1 0 1.0 1.0", "Input error for W 1 in control, line 13: value 1 from 1 to 180 expected, found 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.with);
    WriteFile(d.file("control"), ReplaceLine(control, c.line, c.with));
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.reason + "\n");
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "\n" + c.reason + "\n")) << ReadFile(d.file("boogie"));
    EXPECT_EQ(ReadFile(d.file("unstruc")), unstruc);
    EXPECT_FALSE(FileExists(d.file("result")));
  }
  // Without a W 1 the levels are spread between the lowest and the highest
  // point of `geodata`: points all at one level (or too close together for
  // the 11 levels) gave equal levels and the same end in the geometry.
  const std::string expected =
      ": points at different levels expected (without a W 1 data set the levels of the grid lines are spread from "
      "the lowest point to the highest), found ";
  const struct {
    std::string geodata, reason;
  } flat[] = {
      {"E 0 0 2.5\nE 100 0 2.5\n\nE 50 10 2.5\nZ 0 0 0\n",
       "Error reading geodata file, lines 1 to 4" + expected + "every point at level 2.5"},
      {"E 0 0 1\nE 100 0 1.0000000000000002\n",
       "Error reading geodata file, lines 1 to 2" + expected +
           "levels 1 to 1.0000000000000002, too close together for 11 grid levels"},
      {"E 50 5 0.5\n", "Error reading geodata file, line 1" + expected + "every point at level 0.5"},
  };
  for (const auto& c : flat) {
    SCOPED_TRACE(c.geodata);
    WriteFile(d.file("geodata"), c.geodata);
    WriteFile(d.file("control"), ReplaceLine(control, 13, "the initial level and the levels from the terrain points"));
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.reason + "\n");
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "\n" + c.reason + "\n")) << ReadFile(d.file("boogie"));
    EXPECT_EQ(ReadFile(d.file("geodata")), c.geodata);
    EXPECT_EQ(ReadFile(d.file("unstruc")), unstruc);
    EXPECT_FALSE(FileExists(d.file("result")));
  }
}
