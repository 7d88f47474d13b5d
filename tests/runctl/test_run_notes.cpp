// What a run that does other than a user may think says of itself: "K 1" 0
// computes nothing, and M (or a sediment run, S) writes the start field as
// `result`.  That may be
// what the user wants, so the run ends with 0, but `boogie` and the
// terminal say it.
#include <gtest/gtest.h>

#include <string>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/shell_run.h"

using namespace telvo::test;

TEST(RunNotes, NoIterationIsSaid) {
  const std::string note = "K 1 is 0: no iteration; result holds the start field\n";
  // The sediment run (S): "K 1" counts its time steps; with 0 it rewrites
  // `result` from the start field and writes the bed files all the same.
  const std::string sediment = "F 37 1\nF 64 30\nF 255 2\nF 33 10 5\nS 1 0.0002 0.025\nN 0 1 1.0\n";
  const struct {
    std::string letters, k1;
    int notes;
  } cases[] = {{"UYHWM", "K 1 0 50000\n", 1},
               {"UYHWM", "K 1 1 50000\n", 0},
               {"USX", sediment + "K 1 0 50000\n", 1},
               {"USX", sediment + "K 1 1 50000\n", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters + " " + c.k1);
    TempDir d;
    CopyChannel(d.path, c.letters, c.k1);
    // The engine started as a shell starts it.
    TempDir aside;
    const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
    const std::string& err = r.err;
    EXPECT_EQ(r.status, 0) << err;
    EXPECT_EQ(Count(err, note), c.notes) << err;
    EXPECT_EQ(Count(ReadFile(d.file("boogie")), note), c.notes);
    EXPECT_TRUE(FileExists(d.file("result")));
  }
}

// A surface source with a discharge of a constituent the run computes but no
// cell releases nothing: the run goes on as the file says, and says so once,
// on standard error and in `boogie`.  A source with a cell, one of no
// constituent computed and a steady run (which releases nothing) are not
// said.
TEST(RunNotes, ASurfaceSourceWithoutCellsIsSaid) {
  const std::string note = "Warning: surface source 0 has a discharge of 2 kg/s of constituent 0 but no cell: it releases "
                           "nothing\n";
  // Source 0's line in the channel's grid file.
  const int line = 2 + 3366 + 2500 + 8300 + 29;
  const struct {
    const char* what;
    std::string source, control;
    int notes;
  } cases[] = {
      {"no cell", "0 0 2.0", "F 50 1\nF 33 1.0 5\n", 1},
      {"a cell", "0 1 2.0\n 1260", "F 50 1\nF 33 1.0 5\n", 0},
      {"a constituent not computed", "1 0 2.0", "F 50 1\nF 33 1.0 5\n", 0},
      {"a steady run", "0 0 2.0", "F 50 1\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    CopyChannel(d.path, "UYWC", c.control + "K 1 1 50000\n");
    WriteFile(d.file("unstruc"), ReplaceLine(ReadFile(d.file("unstruc")), line, c.source));
    TempDir aside;
    const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.err, note), c.notes) << r.err;
    EXPECT_EQ(Count(ReadFile(d.file("boogie")), note), c.notes);
  }
}

// Letters of the F 2 line that a word of a note gives run as the ten places
// after the number always have, but are said: a word after the letters'
// own that is longer than one letter ("FINAL", "RUN1", "V2"), a capital
// followed by lower case ("Flow") or a word in brackets.  A refusal that such
// a letter causes names the word.  Letters between blanks and a single letter
// after the letters ("UYHWM X") are letters.  K 1 0 keeps the flows cheap.
TEST(RunNotes, LettersTakenFromANoteOnTheF2LineAreSaid) {
  const struct {
    std::string letters;
    std::string warning;  // "" none
    int status;
    std::string boogieTail;  // "" any
    const char* written;     // a file the letters taken from the note write, or null
  } cases[] = {
      {"UYHWM FINAL", "Warning: F 2 on line 5 runs 'F', 'I', 'N', taken from 'FINAL'", 0, "", "con2res"},
      {"UYHWM NEW", "Warning: F 2 on line 5 runs 'N', 'E', 'W', taken from 'NEW'", 0, "", nullptr},
      {"UYHWM RUN1", "Warning: F 2 on line 5 runs 'R', 'U', 'N', taken from 'RUN1'", 0, "", nullptr},
      {"UYWM V2", "Warning: F 2 on line 5 runs 'V', taken from 'V2'", 0, "", "boogie.bed"},
      {"UYHWM EU", "Warning: F 2 on line 5 runs 'E', 'U', taken from 'EU'", 0, "", nullptr},
      {"UYHWM STEADY", "Warning: F 2 on line 5 runs 'S', 'E', taken from 'STEADY'", 249,
       "Error in control file. To do a transient sediment computation you have\n"
       "to include a time step in the control file, for example by using the \n"
       "F 33 data set; letter S of F 2 on line 5 is taken from 'STEADY'\n\n",
       nullptr},
      {"UYHWM Flow", "Warning: F 2 on line 5 runs 'F', taken from 'Flow'", 0, "", "con2res"},
      {"U Y H W M", "", 0, "", nullptr},
      {"UYHWM", "", 0, "", nullptr},
      {"UYHWM X", "", 0, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    TempDir d;
    const std::string control = ChannelControl(c.letters);
    ASSERT_EQ(LineOf(control, 5), "F 2 " + c.letters);
    ASSERT_EQ(LineOf(control, 15), "K 1 5000 50000");
    CopyChannel(d.path, c.letters);
    WriteFile(d.file("control"), ReplaceLine(control, 15, "K 1 0 50000"));
    // The engine started as a shell starts it.
    TempDir aside;
    const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(Count(r.err, "Warning: F 2 "), c.warning.empty() ? 0 : 1) << r.err;
    EXPECT_EQ(Count(log, "Warning: F 2 "), c.warning.empty() ? 0 : 1) << log;
    if (!c.warning.empty()) {
      EXPECT_EQ(Count(r.err, c.warning + "\n"), 1) << r.err;
      EXPECT_EQ(Count(log, "\n" + c.warning + "\n"), 1) << log;
    }
    EXPECT_TRUE(EndsWith(log, c.boogieTail)) << log;
    // What runs is what ran before: the letters of the note too.
    if (c.written) {
      EXPECT_TRUE(FileExists(d.file(c.written))) << c.written;
    }
    EXPECT_EQ(FileExists(d.file("result")), c.status == 0);
  }
}
