// Letters of the F 2 line that a note glued to them gives run as the ten
// places after the number always have, but are said.  Before, a note joined
// to the letters by '-', '_', '/', ',', ':' or any other byte that is neither
// a run letter (C to Y) nor a blank ran its capitals without a word:
// "UYHWM-FINAL" ran F after M and replaced `con2res`, "UYHWM,NEW" computed
// the flow twice, "UYHWM:RUN" read `result` and the grid again.  A byte that
// is not ASCII ends the letters: those after it do not run, and that is said
// too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/shell_run.h"
#include "support/table_parts.h"

using namespace telvo::test;

// Every byte that may join a note to the letters, read with the whole kread
// in a child: the letters stored are as before (what runs is unchanged), and
// one warning names the letters the note gives.
class EveryByteThatJoinsANoteToTheLettersIsSaid : public testing::TestWithParam<int> {};
TEST_P(EveryByteThatJoinsANoteToTheLettersIsSaid, Part) {
  struct Row {
    std::string joint;    // between "UYHWM" and "FIN"
    std::string warning;  // after "Warning: F 2 on line 1 "
  };
  std::vector<Row> rows;
  for (int c = '!'; c <= '~'; ++c) {
    if (c >= 'C' && c <= 'Y') continue;
    const std::string j(1, (char)c);
    // A capital followed by lower case begins a note at the capital, as
    // before ("Flow"); brackets made a note before too (guards).
    rows.push_back({j, c >= 'a' && c <= 'z' ? "runs 'M', 'F', 'I', 'N', taken from 'UYHWM" + j + "FIN'"
                                            : "runs 'F', 'I', 'N', taken from '" + j + "FIN'"});
  }
  // Bytes that are not ASCII end the letters at the first of them (each byte
  // takes a place of the ten).
  rows.push_back({"\xc2\xa0", "ends its letters at '\xc2\xa0" "FIN' (U+00A0 is not ASCII): 'F', 'I' do not run"});
  rows.push_back({"\xe2\x80\x93", "ends its letters at '\xe2\x80\x93" "FIN' (U+2013 is not ASCII): 'F' does not run"});
  rows.push_back({"\xe2\x88\x92", "ends its letters at '\xe2\x88\x92" "FIN' (U+2212 is not ASCII): 'F' does not run"});
  rows.push_back({"\xc3\xa9", "ends its letters at '\xc3\xa9" "FIN' (U+00E9 is not ASCII): 'F', 'I' do not run"});
  // A Latin-1 byte, no UTF-8 sequence: named as the byte.
  rows.push_back({"\xe9", "ends its letters at '\xe9" "FIN' (byte 0xE9 is not ASCII): 'F', 'I', 'N' do not run"});
  size_t row = 0;
  for (const Row& r : rows) {
    if (!InPart(row++, GetParam(), 12)) continue;
    const std::string text = " UYHWM" + r.joint + "FIN\n";
    SCOPED_TRACE(text);
    // The ten places as stored: up to the first byte that is not printable.
    std::string stored;
    for (const char ch : text) {
      stored += ch;
      if ((unsigned char)ch < 32 || (unsigned char)ch > 126) break;
    }
    stored.resize(10, ' ');
    const std::string log = ExpectReadInChild("F 2" + text, [stored] {
      CHILD_EXPECT_TEXT(std::string(telvo::RunChoice, 10), stored);
    });
    EXPECT_EQ(Count(log, "Warning: "), 1) << log;
    EXPECT_EQ(Count(log, "\nWarning: F 2 on line 1 " + r.warning + "\n"), 1) << log;
  }
}
INSTANTIATE_TEST_SUITE_P(RunLetterNotes, EveryByteThatJoinsANoteToTheLettersIsSaid, testing::Range(0, 12));

// The cases as a user meets them: copies of the channel, the engine
// started as a shell starts it.  What runs is what ran before; the warning
// is on standard error and in `boogie`; a refusal a glued letter causes
// names the note.  K 1 1 keeps each flow to one iteration.
class TheEngineSaysLettersGluedToANote : public testing::TestWithParam<int> {};
TEST_P(TheEngineSaysLettersGluedToANote, Part) {
  const std::string earlier = "the con2res of an earlier run\n";
  const struct {
    std::string letters;
    std::string warning;  // after "Warning: F 2 on line 5 "; "" none
    int status;
    std::string boogieTail;  // "" any
    int flows;               // flow computations ("Iter: 1," in `boogie`)
    bool con2res;            // F ran: the earlier `con2res` replaced
  } cases[] = {
      {"UYHWM-FINAL", "runs 'F', 'I', 'N', taken from '-FINAL'", 0, "", 1, true},
      {"UYHWM_FINAL", "runs 'F', 'I', 'N', taken from '_FINAL'", 0, "", 1, true},
      {"UYHWM/FINAL", "runs 'F', 'I', 'N', taken from '/FINAL'", 0, "", 1, true},
      {"UYHWM,NEW", "runs 'N', 'E', 'W', taken from ',NEW'", 0, "", 2, false},
      {"UYHWM:RUN", "runs 'R', 'U', 'N', taken from ':RUN'", 0, "", 1, false},
      {"UYHWM-STEADY", "runs 'S', 'E', taken from '-STEADY'", 249,
       "Error in control file. To do a transient sediment computation you have\n"
       "to include a time step in the control file, for example by using the \n"
       "F 33 data set; letter S of F 2 on line 5 is taken from '-STEADY'\n\n",
       0, false},
      // An en dash: W and M do not run, as before, and now that is said.
      {"UYH\xe2\x80\x93WM", "ends its letters at '\xe2\x80\x93WM' (U+2013 is not ASCII): 'W', 'M' do not run", 0, "",
       0, false},
      // Guards: the letters alone, a lower-case note, a note after a blank.
      {"UYHWM", "", 0, "", 1, false},
      {"UYHWM-final", "", 0, "", 1, false},
      {"UYHWM -FINAL", "runs 'F', 'I', taken from '-FINAL'", 0, "", 1, true},
  };
  size_t row = 0;
  for (const auto& c : cases) {
    if (!InPart(row++, GetParam(), 4)) continue;
    SCOPED_TRACE(c.letters);
    TempDir d;
    CopyChannel(d.path, c.letters, "K 1 1 50000\n");
    ASSERT_EQ(LineOf(ReadFile(d.file("control")), 5), "F 2 " + c.letters);
    WriteFile(d.file("con2res"), earlier);
    TempDir aside;
    const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    const std::string log = ReadFile(d.file("boogie"));
    const std::string warning = "Warning: F 2 on line 5 " + c.warning;
    EXPECT_EQ(Count(r.err, "Warning: F 2 "), c.warning.empty() ? 0 : 1) << r.err;
    EXPECT_EQ(Count(log, "Warning: F 2 "), c.warning.empty() ? 0 : 1) << log;
    if (!c.warning.empty()) {
      EXPECT_EQ(Count(r.err, warning + "\n"), 1) << r.err;
      EXPECT_EQ(Count(log, "\n" + warning + "\n"), 1) << log;
    }
    EXPECT_TRUE(EndsWith(log, c.boogieTail)) << log;
    EXPECT_EQ(Count(log, "\nIter: 1,"), c.flows) << log;
    EXPECT_EQ(ReadFile(d.file("con2res")) != earlier, c.con2res);
    EXPECT_EQ(FileExists(d.file("result")), c.flows > 0);
  }
}
INSTANTIATE_TEST_SUITE_P(RunLetterNotes, TheEngineSaysLettersGluedToANote, testing::Range(0, 4));
