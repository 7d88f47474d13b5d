// The text of `control` as the engine reads it: a number ends at white space
// (a decimal comma, "5_0" or a glued sign is refused with its line, as
// "5o.0" is), any white space separates values and letters (a tab after
// "F 2" gives the letters), and a file that is no text, or an "F 2" that
// gives no run letter, is refused instead of running nothing as a success.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// "F 2 X" ends the run at once, with exit 0 and nothing printed: a run that
// printed "Initial run finished" did not get to its letters.
const std::string kEnd = "F 2 X\n";
const std::string kSentinel = "the result of an earlier run\n";

std::string Utf16(const std::string& text) {
  std::string out = "\xff\xfe";
  for (char c : text) out += std::string(1, c) + '\0';
  return out;
}

struct TextCase {
  std::string control;
  int status;
  std::string reason;  // the printed line and the last line of `boogie`; "" a run that ended by X
};

// Only the rows of part `part` of `parts` (support/table_parts.h).
void ExpectRuns(const std::vector<TextCase>& cases, int part = 0, int parts = 1) {
  size_t row = 0;
  for (const TextCase& c : cases) {
    if (!InPart(row++, part, parts)) continue;
    SCOPED_TRACE(c.control.substr(0, 40));
    TempDir d;
    WriteFile(d.file("control"), c.control);
    WriteFile(d.file("result"), kSentinel);
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(r.out, c.reason.empty() ? "" : c.reason + "\n");
    const std::string log = ReadFile(d.file("boogie"));
    if (!c.reason.empty()) {
      EXPECT_TRUE(EndsWith(log, "\n" + c.reason + "\n")) << log;
    }
    EXPECT_EQ(ReadFile(d.file("result")), kSentinel);
  }
}

}  // namespace

// What follows a number decides: white space, the end, or a data-set letter
// (the next data set) end it; anything else makes it a bad number.  Before,
// "62,5" ran with a Strickler value of 62, "5_0" with 5, "50-" and "50+1"
// with 50, and "F 24,2" kept the default turbulence model.
class TextGluedToANumberIsRefused : public testing::TestWithParam<int> {};
TEST_P(TextGluedToANumberIsRefused, Part) {
  const std::string found = " in control, line 2: a number expected, found '";
  ExpectRuns({
      {"T a case\nW 1 62,5 1.0 1.0\n" + kEnd, 1, "Input error for W 1" + found + "62,5'"},
      {"T a case\nW 1 5_0 1.0 1.0\n" + kEnd, 1, "Input error for W 1" + found + "5_0'"},
      {"T a case\nW 1 50- 1.0 1.0\n" + kEnd, 1, "Input error for W 1" + found + "50-'"},
      {"T a case\nW 1 50+1 1.0 1.0\n" + kEnd, 1, "Input error for W 1" + found + "50+1'"},
      {"T a case\nK 1 7, 50000\n" + kEnd, 1, "Input error for K 1 in control, line 2: an integer expected, found '7,'"},
      {"T a case\nF 24,2\n" + kEnd, 1, "Error for F 24 in control, line 2: an integer expected, found '24,2'"},
      {"T a case\nG 1x 52 7 11 1\n" + kEnd, 1, "Input error for G 1 in control, line 2: an integer expected, found '1x'"},
      // Guards: blanks, tabs, line ends and the next data set end a number.
      {"W 1 62.5\t1.0 1.0\nK 1 7\n50000\nF 3 1e-5F 8 0.2\n" + kEnd, 0, ""},
  }, GetParam(), 2);
}
INSTANTIATE_TEST_SUITE_P(ControlText, TextGluedToANumberIsRefused, testing::Range(0, 2));

// A tab is white space in the texts of F 2, F 7 and T as between values.
// Before, the tab after "F 2" ended the letters: nothing ran and the run
// said "Initial run finished" with exit 0.
TEST(ControlText, TabsSeparateTheLetters) {
  ExpectRuns({
      {"F 2\tX\n", 0, ""},
      {"F 2 \t \tX\n", 0, ""},
      {"T flume\twith a trench\nF 2\tX\n", 0, ""},
  });
  ExpectReadInChild("T flume\twith a trench\nF 7\tE\nF 2\tUYH\n", [] {
    using namespace telvo;
    CHILD_EXPECT_TEXT(std::string(RunChoice, 6), " UYH\n ");
    CHILD_EXPECT(AllOutflowCorr == 1);
    CHILD_EXPECT_TEXT(std::string(TitleText + 1, 20), " flume with a trench");
  });
}

// A control file that is no text, or whose "F 2" gives no letter to run, is
// refused with a message.  Before, each ran nothing and ended as a success.
// A UTF-8 byte-order mark is text, and the letters after it run.
class NoTextAndNoRunLettersAreRefused : public testing::TestWithParam<int> {};
TEST_P(NoTextAndNoRunLettersAreRefused, Part) {
  const std::string save = ": save it as plain text, ASCII or UTF-8";
  const std::string letters = "Error for F 2 in control, line 2: run letters expected (capitals C to Y in the ten "
                              "places after the number), found '";
  ExpectRuns({
      {Utf16("T a case\n" + kEnd), 1, "Error, 'control' is not a text file (UTF-16)" + save},
      {std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0", 11) + kEnd, 1,
       "Error, 'control' is not a text file (byte 0x02 on line 1)" + save},
      {"T a case\n" + kEnd + std::string(1, '\0'), 1, "Error, 'control' is not a text file (byte 0x00 on line 3)" + save},
      {"T a case\nF 2\nUYHWM\n", 1, letters + "'"},
      {"T a case\nF 2 uyhwm\n", 1, letters + "uyhwm'"},
      {"T a case\nF 2" + std::string(10, ' ') + "UYHWM\n", 1, letters + "UYHWM'"},
      {"\xef\xbb\xbfT a case\n" + kEnd, 0, ""},
      {"T a case from DOS\r\n" + kEnd + "\x1a", 0, ""},
  }, GetParam(), 3);
}
INSTANTIATE_TEST_SUITE_P(ControlText, NoTextAndNoRunLettersAreRefused, testing::Range(0, 3));
