// Start-up, run letters and the control file's two passes, run through the
// headless program in fresh folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {
const char* kStartupFinished = " Initial run finished       \n";
}

TEST(StartUp, FreshFolderCreatesControlAndLog) {
  TempDir d;
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kStartupFinished);
  EXPECT_EQ(ReadFile(d.file("control")), "no values given\n");
  std::string log = ReadFile(d.file("boogie"));
  // Allocation figures are not compared.
  std::vector<std::string> lines = {"TELVO 2 2011 output file\n", "In kread \n\n", "TurbulenceModel = 0 (F 24)\n",
                                    "Number of threads: 0 (F 206)\n", "Have allocated ",
                                    " Mbytes structured arrays\nHave not used inflow file\nHave allocated ",
                                    " Mbytes unstructured arrays\n\n"};
  size_t at = 0;
  for (const auto& l : lines) {
    size_t p = log.find(l, at);
    ASSERT_NE(p, std::string::npos) << l;
    at = p + l.size();
  }
  EXPECT_EQ(at, log.size());
  EXPECT_EQ(log.rfind("TELVO 2 2011 output file\nIn kread \n\nTurbulenceModel = 0 (F 24)\nNumber of threads: 0 (F 206)\nHave allocated ", 0), 0u);
  // The figures take 12 places each ("%12.2lf").
  EXPECT_TRUE(std::regex_match(log, std::regex("TELVO 2 2011 output file\nIn kread \n\nTurbulenceModel = 0 \\(F 24\\)\n"
                                               "Number of threads: 0 \\(F 206\\)\n"
                                               "Have allocated [ 0-9]{9}\\.[0-9]{2} Mbytes structured arrays\n"
                                               "Have not used inflow file\n"
                                               "Have allocated [ 0-9]{9}\\.[0-9]{2} Mbytes unstructured arrays\n\n")))
      << log;
}

struct LetterCase {
  std::string control;
  int status;
  std::string out;
  std::string boogieTail;
};

TEST(StartUp, RunLettersTable) {
  const std::string b20 = "Input error for B in control, line ", b20What = ": value 1 from 0 to 19 expected, found 20\n";
  const std::string f20 = "Error for F 20 in control, line 1: a value above 0 expected, found 0\n";
  const std::vector<LetterCase> cases = {
      {"F 2 X\n", 0, "", ""},
      {"F 2 JJJJJJJJX\n", 0, "", ""},
      {"F 2 D\n", 0, kStartupFinished, ""},
      {"F 2 JJJJJJJJJX\n", 0, kStartupFinished, ""},
      {"F 2 DB 20\n", 0, kStartupFinished, ""},
      {"F 2 D\nFX\n", 0, kStartupFinished, ""},
      // Pass 2: an F without a number drops nothing, so the B right after it
      // is read (it would be dropped as F 2's text if the 2 were kept).
      {"F 2 D\n" + std::string(12, ' ') + "\nFB 20 2 5 2 5\n", 1, b20 + "3" + b20What, b20 + "3" + b20What},
      {"F 20 0\n", 1, f20, f20},
      {"F 2 DbcdefghijklmnopqrsF 20 0\n", 1, f20, f20},
      {"Bridge at km 3\n", 0, kStartupFinished, ""},
      {"B 20 2 5 2 5\n", 1, b20 + "1" + b20What, b20 + "1" + b20What},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("control"), c.control);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << c.control;
    EXPECT_EQ(r.out, c.out) << c.control;
    if (!c.boogieTail.empty()) {
      EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.boogieTail)) << c.control;
    }
  }
}

TEST(StartUp, TwentyFirstBDataSetIsRefused) {
  TempDir d;
  std::string control;
  for (int i = 0; i < 21; ++i) control += "B 1 2 5 2 5\n";
  WriteFile(d.file("control"), control);
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Input error for B in control, line 21: at most 20 B data sets "
                                                   "expected, found 21\nData sets must not exceed 20\n"));
}

// A data set beyond the first pass's turns would be lost: the file is refused.
TEST(StartUp, ReadingCapRefusesWhatItWouldLose) {
  TempDir d;
  WriteFile(d.file("control"), std::string(30000, ' ') + "F 2 X\n");
  EngineRun r = RunEngine(d.path);
  const std::string reason =
      "Error: the control file is read only up to turn 30000 of pass 1 (line 1); the data sets after it would be "
      "lost: shorten its comments or its title\n";
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, reason);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), reason));
}

struct InflowCase {
  std::string inflow;
  int status;
  std::string expect;  // contained (status 0) or final text
};

TEST(StartUp, InflowFile) {
  const std::vector<InflowCase> cases = {
      {"D 1 2 0.5 0.0 0.0 0.01 0.001\nD 3 0 0.4 0.0 0.0 0.01 0.001\n", 0,
       "Have read 2 points in a 3 x 2 array from inflow file\n"},
      {"D 1 2 0.5 0.0 0.0 0.01 0.001\r\nD 3 0 0.4 0.0 0.0 0.01 0.001\r\n", 0,
       "Have read 2 points in a 3 x 2 array from inflow file\n"},
      {"D 300 0 1 1 1 1 1\n", 254,
       "Error in reading inflow file, too large indexes: 300 0, line 1: i from 0 to 299 and j from 0 to 20 expected\n"},
      {" D 1 1 1 1 1 1 1\n", 248, "Error in reading inflow file, the D data set has to be used, line 1: 'D i j' expected\n"},
      {"D 1 1 1 1 1 1 1\nD 2 1 1 1 nan 1 1\n", 253,
       "Error in reading inflow file for line: 2 1, line 2: a number expected, found 'nan'\n"
       "Note that five floating point numbers must be given\n"},
      {"D 1 1 1 1 1 1 1\n\nD 2x 1 1 1 1 1 1\n", 253,
       "Error reading inflow file, line 3: an integer expected, found '2x'\n"},
      {"D 1 1 1 1 1 1\n", 253,
       "Error in reading inflow file for line: 1 1, line 1: five numbers expected\n"
       "Note that five floating point numbers must be given\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("inflow"), c.inflow);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << c.inflow;
    std::string log = ReadFile(d.file("boogie"));
    if (c.status == 0) {
      EXPECT_NE(log.find(c.expect), std::string::npos) << c.inflow;
    } else {
      EXPECT_TRUE(EndsWith(log, c.expect)) << c.inflow;
    }
  }
}

// A cell-list table whose size does not fit 64 bits (the vegetation table of
// "F 201") fails after the structured arrays went through: the initial run
// ends early and the program says so, on the terminal and as the last line of
// the log.
TEST(StartUp, CellListAllocationFailureEndsTheRun) {
  TempDir d;
  WriteFile(d.file("control"), "F 115 1\nF 201 5 1000 100000\nF 2 X\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 1);
  // The reason names the data set of the capacities and the bytes asked.
  const std::string reason = "Error in array allocation: the capacities of F 65 ask for ";
  EXPECT_EQ(r.out.rfind(" " + reason, 0), 0u) << r.out;
  EXPECT_NE(r.out.find(" bytes, "), std::string::npos) << r.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find(" Mbytes structured arrays\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" Mbyte when out of memory\n"
                     "Error in allocation of arrays. The array size is probably\n"
                     "larger than what is available of memory on your computer\n\n" +
                     reason),
            std::string::npos)
      << log;
  EXPECT_EQ(LastLine(log) + "\n", r.out.substr(1));
}

// The reader's own failures at opening: `boogie` that cannot be made (here a
// folder of that name) ends with -3 and says so on the terminal, the only
// place left; a `control` that can neither be opened
// nor made (a link into a missing folder) lets the start-up go on, and the
// reader ends with -4 and its one line.
TEST(StartUp, OpeningFailures) {
  {
    TempDir d;
    ASSERT_EQ(mkdir(d.file("boogie").c_str(), 0755), 0);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 253);
    EXPECT_EQ(r.out, "cannot open file 'boogie' (Is a directory)\n");
  }
  {
    TempDir d;
    ASSERT_EQ(symlink("/nonexistent-telvo2-folder/control", d.file("control").c_str()), 0);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 252);
    const std::string why =
        "Error, cannot open file 'control' (a link to '/nonexistent-telvo2-folder/control', which does not exist)\n";
    EXPECT_EQ(r.out, why);
    EXPECT_EQ(ReadFile(d.file("boogie")), why);
  }
}

// Sediment inflow from `timei` rows and from M data sets in a sediment run
// ends the process with -6 (letter C reads `timei` first and makes the
// check before its computation); without M the run finishes.  One
// constituent (F 50), since C without one is refused before it reads.
TEST(StartUp, SedimentInflowGivenTwiceEndsAfterThePasses) {
  const std::string base = "F 37 1\nF 64 11\nF 17 1.0\nF 50 1\n";
  for (const bool withM : {true, false}) {
    TempDir d;
    CopyChannel(d.path, "UC", base + (withM ? "M 1 1 0.5\n" : ""));
    WriteFile(d.file("timei"), "D 0 1 2 3 4 5 6 7 8 9\n");
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, withM ? 250 : 0);
    // One line, naming timei and the line of the M data set (the last of control).
    const std::string twice =
        "Error: Sediment inflow can not be specified in both the timei file and on the M data sets in the control "
        "file: remove it from timei or the M data sets (the first on line " +
        std::to_string(LineCount(ReadFile(d.file("control")))) + " of control)\n";
    EXPECT_EQ(r.out, withM ? twice : " Initial run finished       \n");
    EXPECT_EQ(EndsWith(ReadFile(d.file("boogie")), twice), withM);
  }
}
