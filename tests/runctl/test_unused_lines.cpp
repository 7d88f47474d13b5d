// A warning that calls a line of `control` unused, replaced, laid over or
// not read holds for every setting: the case run (or read) without the line
// it names computes the same, and where the line still does something the
// warning says what.  Each row is read or run twice, with the line and
// without it.  The start profiles run the engine as a shell starts it on
// the channel and compare every file the run writes; a data set given again
// and data sets giving one setting are read in a child each, and the whole
// state of the engine's variables is compared (equal settings compute the
// same run).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/kread.h"
#include "runctl/start_lines_unused.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_globals.h"
#include "support/engine_stage.h"
#include "support/shell_run.h"

using namespace telvo::test;

namespace {

// ----------------------------------------------------------- engine runs --

// The files a flow run may write, besides its logs.
const char* const kRunFiles[] = {"result", "compres", "con2res", "bedres.t", "timeo"};

struct UnusedCaseRun {
  ShellRun r;
  std::string log;
  std::vector<std::string> files;  // kRunFiles, "" where not written
};

// The channel with `letters` and `lines` after its own (from line 21 on; a
// "K 1" among them replaces the channel's), run as a shell runs it.
UnusedCaseRun RunChannel(const std::vector<std::string>& lines, const std::string& letters) {
  std::string extra;
  for (const std::string& l : lines) extra += l + "\n";
  TempDir d, aside;
  CopyChannel(d.path, letters, extra);
  UnusedCaseRun run;
  run.r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
  run.log = ReadFile(d.file("boogie"));
  for (const char* name : kRunFiles) run.files.push_back(FileExists(d.file(name)) ? ReadFile(d.file(name)) : "");
  return run;
}

// The channel's control has 20 lines: `lines` start at line 21.
int LineOfExtra(size_t k) { return 21 + (int)k; }

std::vector<std::string> Without(std::vector<std::string> lines, size_t k) {
  lines.erase(lines.begin() + (long)k);
  return lines;
}

// One case: the lines after the channel's own, the line a warning names,
// the warning (whole, as standard error shows it; where `warned` is false,
// the start of a warning that must not be said), and whether the run
// without that line computes the same.
struct RunRow {
  const char* name;  // the test's name
  std::vector<std::string> lines;
  size_t named;  // index in `lines`
  std::string warning;
  bool same;
  bool warned = true;
  std::string letters = "UYHWM";
};

void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }

// The water temperature as constituent 0 with a density effect: a short
// time-dependent run of the channel.
std::vector<std::string> Temperature(const std::string& f69, std::vector<std::string> more) {
  std::vector<std::string> lines = {"K 1 2", "F 33 1.0 3", "F 50 1", "F 67 1", "F 40 1.0", "F 69 " + f69};
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

const std::string kG40 = "G 40 2 0.0 10.0 1.0 12.0";
const std::string kG41 = "G 41 0 2 0.0 11.0 1.0 20.0";
const std::string kDamping =
    "still switches on the damping of vertical motion in the w equation (F 67 1, F 40 1, the first value of F 69 1)";
const std::string kLaid =
    "G 41 0 of line 27 gives the start profile of constituent 0 and is laid over G 40 whatever their order: 11 for "
    "10, 20 for 12";
const std::string kReplaced =
    "Warning: G 41 0 on line 28 replaces the start profile of constituent 0 G 40 of line 27 gave: 11 for 10, 20 for 12";
const std::string kStarted = "the seventh value of F 69 on line 26 (2) starts the water temperature";
// The issue's profile of constituent 0, and start values of the flow.
const std::string kG41C = "G 41 0 2 0.0 1.0 1.0 5.0";
const std::string kG18 = "G 18 0.3 0.0 0.0 0.0 0.001 0.0001";

// G 40 laid under G 41 0 or under the start of F 69's seventh value: where
// F 69's first value and F 40 damp vertical motion, a G 40 switches that on
// by being given, and the warning says so; elsewhere it is unused.  A G 41
// of a constituent F 50 does not give is unused; a G 41 0 under F 69's
// start is no start, but a time-dependent run that F 62 1 does not renew
// keeps its profile as the previous step; under F 69's seventh value 3 it
// is the start.
const RunRow kStartProfileRows[] = {
    {"G40UnderG41Damping", Temperature("1 0 0 0 0 0 0", {kG41, kG40}), 7,
     "Warning: G 40 on line 28 is not used as the start of constituent 0: " + kLaid + "; it " + kDamping, false},
    {"G40UnderG41", Temperature("0 0 0 0 0 0 0", {kG41, kG40}), 7, "Warning: G 40 on line 28 is not used: " + kLaid,
     true},
    {"G41AfterG40Damping", Temperature("1 0 0 0 0 0 0", {kG40, kG41}), 6, kReplaced + "; G 40 " + kDamping, false},
    {"G41AfterG40", Temperature("0 0 0 0 0 0 0", {kG40, kG41}), 6, kReplaced, true},
    {"G40UnderF69Damping", Temperature("1 0 0 0 0 0 2", {kG40}), 6,
     "Warning: G 40 on line 27 is not used as the start of constituent 0: " + kStarted + "; it " + kDamping, false},
    {"G40UnderF69", Temperature("0 0 0 0 0 0 2", {kG40}), 6,
     "Warning: G 40 on line 27 is not used as the start of constituent 0: " + kStarted, true},
    {"G40UnderF69Seventh3", Temperature("0 0 0 0 0 0 3", {kG40}), 6,
     "Warning: G 40 on line 27 is not used as the start of constituent 0: only the seventh value of F 69 at 0 takes "
     "it (3 on line 26)",
     true},
    {"G40WithoutTemperature", {"K 1 2", "F 50 1", kG40}, 2,
     "Warning: G 40 on line 23 is not used: it gives the start profile of the water temperature, which only F 67 1 "
     "computes",
     true},
    {"G40WithoutConstituent", {"K 1 2", "F 67 1", "F 40 1.0", "F 69 1 0 0 0 0 0 0", "F 50 0", kG40}, 5,
     "Warning: G 40 on line 26 is not used: F 50 on line 25 leaves no constituent", true},
    {"G41UnderF69PreviousStep", Temperature("0 0 0 0 0 0 2", {kG41}), 6,
     "Warning: G 41 0 on line 27 is not used as the start of constituent 0: " + kStarted +
         "; a time-dependent run without F 62 1 still takes its profile as the previous time step of constituent 0 "
         "in every step",
     false},
    {"G41UnderF69Renewed", Temperature("0 0 0 0 0 0 2", {"F 62 1", kG41}), 7,
     "Warning: G 41 0 on line 28 is not used as the start of constituent 0: " + kStarted, true},
    {"G41UnderF69Steady", {"K 1 2", "F 50 1", "F 67 1", "F 40 1.0", "F 69 0 0 0 0 0 0 2", kG41}, 5,
     "Warning: G 41 0 on line 26 is not used as the start of constituent 0: the seventh value of F 69 on line 25 (2) "
     "starts the water temperature",
     true},
    {"G41UnderF69Seventh3", Temperature("0 0 0 0 0 0 3", {kG41}), 6, "Warning: G 41 0 on line 27", false, false},
    {"G41OfNoConstituent", {"K 1 2", "F 50 1", "G 41 3 2 0.0 1.0 1.0 2.0"}, 2,
     "Warning: G 41 3 on line 23 is not used: F 50 gives 1 constituent, 0 to 0", true},
    // The letters' computations: a time-dependent water quality sets its
    // constituents to 0 after its start, a W without a flow driver starts
    // nothing, and a result read before the first flow start leaves every
    // later one the flow as read.  Where another letter starts from the
    // line, it acts.
    {"G41UnderATimeDependentC", {"K 1 2", "F 33 1.0 3", "F 50 1", kG41C}, 3,
     "Warning: G 41 0 on line 24 is not used by the letters of F 2: C, time-dependent, starts every constituent from 0",
     true, true, "UYHCEM"},
    {"G40UnderATimeDependentC", {"K 1 2", "F 33 1.0 3", "F 50 1", "F 67 1", kG40}, 4,
     "Warning: G 40 on line 25 is not used by the letters of F 2: C, time-dependent, starts every constituent from 0",
     true, true, "UYHCEM"},
    {"G41UnderAWWithoutADriver", {"F 68 4", "F 50 1", kG41C, kG18}, 2,
     "Warning: G 41 0 on line 23 is not used by the letters of F 2: W computes no flow", true},
    {"G18UnderAWWithoutADriver", {"F 68 4", "F 50 1", kG41C, kG18}, 3,
     "Warning: G 18 on line 24 is not used by the letters of F 2: W computes no flow", true},
    {"G18AfterR", {"K 1 2", kG18}, 1,
     "Warning: G 18 on line 22 is not used by the letters of F 2: R reads the flow before any flow start, and every "
     "computation goes on from it",
     true, true, "UYMRWM"},
    {"G41UnderAFlow", {"K 1 2", "F 50 1", kG41C}, 2, "Warning: G 41 0 on line 23", false, false, "UYHWEM"},
    {"G41UnderASteadyC", {"K 1 2", "F 50 1", kG41C}, 2, "Warning: G 41 0 on line 23", false, false, "UYHCEM"},
    {"G18UnderAFlow", {"K 1 2", kG18}, 1, "Warning: G 18 on line 22", false, false, "UYHWM"},
};

class StartProfiles : public ::testing::TestWithParam<RunRow> {};

TEST_P(StartProfiles, RunWithoutTheLineAsTheWarningSays) {
  const RunRow& row = GetParam();
  const UnusedCaseRun with = RunChannel(row.lines, row.letters);
  const UnusedCaseRun without = RunChannel(Without(row.lines, row.named), row.letters);
  ASSERT_EQ(with.r.status, 0) << with.r.err << with.log;
  ASSERT_EQ(without.r.status, 0) << without.r.err << without.log;
  if (row.warned) {
    EXPECT_EQ(Count(with.r.err, row.warning + "\n"), 1) << with.r.err;
    EXPECT_EQ(Count(with.log, row.warning + "\n"), 1);
  } else {
    EXPECT_EQ(Count(with.r.err, row.warning), 0) << with.r.err;
  }
  ASSERT_FALSE(with.files[0].empty()) << "no result written";
  bool same = true;
  for (size_t f = 0; f < with.files.size(); ++f)
    if (with.files[f] != without.files[f]) {
      same = false;
      if (row.same) {
        ADD_FAILURE() << kRunFiles[f] << " differs without line " << LineOfExtra(row.named);
      }
    }
  if (!row.same) {
    EXPECT_FALSE(same) << "the line acts, yet nothing changed without it";
  }
}

INSTANTIATE_TEST_SUITE_P(UnusedLines, StartProfiles, ::testing::ValuesIn(kStartProfileRows),
                         [](const ::testing::TestParamInfo<RunRow>& i) { return std::string(i.param.name); });

}  // namespace

// Letters after a byte that is not ASCII do not run: the case without them
// writes the same files.
TEST(UnusedLines, RunLettersAfterANonAsciiByteDoNotRun) {
  const std::string warning =
      "Warning: F 2 on line 5 ends its letters at '\xE2\x80\x93WM' (U+2013 is not ASCII): 'W', 'M' do not run";
  TempDir a, b, aside;
  CopyChannel(a.path, "UYH\xE2\x80\x93WM");
  CopyChannel(b.path, "UYH");
  const ShellRun with = RunKeepingErrors(a.path, QuotedEnginePath(), aside.file("a"));
  const ShellRun without = RunKeepingErrors(b.path, QuotedEnginePath(), aside.file("b"));
  ASSERT_EQ(with.status, 0) << with.err;
  ASSERT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(Count(with.err, warning + "\n"), 1) << with.err;
  for (const char* name : {"unstruc", "koordina.t", "kookant", "result", "compres"}) {
    EXPECT_EQ(FileExists(a.file(name)), FileExists(b.file(name))) << name;
    if (FileExists(a.file(name))) {
      EXPECT_EQ(ReadFile(a.file(name)), ReadFile(b.file(name))) << name;
    }
  }
}

namespace {

// ------------------------------------------------------------- readings --

// What a reading leaves that is no setting: the readers' records of the
// file (the lines of the data sets and the values given, for the warnings),
// the scanner's record of the data set being read, and the addresses of the
// arrays made after the reading.
bool NoSetting(const GlobalDifference& d) {
  return d.name.find("(anonymous namespace)") != std::string::npos || d.name.rfind("telvo::reading::", 0) == 0 ||
         d.name == "telvo::DataSetStart" || d.name == "telvo::CurrentControlFile" || MadeAfterReading(d.name);
}

// A control file read with and without one of its lines: the warning said
// with it (whole), the variables that may differ without any line changing
// the run (values past the count a later line gives, which nothing reads),
// and whether the settings are the same without the line (else the warning
// must say what the line still gives).  `instead`: the line as it reads
// without what the warning names, where that is part of it.
struct ReadRow {
  std::vector<std::string> lines;
  size_t named;
  std::string warning;
  bool same;
  std::vector<std::string> pastCount = {};
  const char* instead = nullptr;
};

const std::string kGrid = "G 1 10 6 11 2\n";  // a small grid, two sizes

std::string UnusedControl(const std::vector<std::string>& lines) {
  std::string text = kGrid;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The rows are read in one child, each without the line and then with it:
// every reading starts from the defaults, so the second holds what the line
// adds.
void ExpectReadRows(const std::vector<ReadRow>& rows) {
  // The engine's variables found once, before the child.
  SnapshotEngineGlobals();
  TempDir d;
  const ChildResult r = RunInChild(d.path, [&] {
    for (const ReadRow& row : rows) {
      SCOPED_TRACE(UnusedControl(row.lines));
      std::vector<std::string> rest = row.lines;
      if (row.instead)
        rest[row.named] = row.instead;
      else
        rest.erase(rest.begin() + (long)row.named);
      ReadControl(UnusedControl(rest));
      const GlobalsSnapshot without = SnapshotEngineGlobals();
      ReadControl(UnusedControl(row.lines));
      const GlobalsSnapshot with = SnapshotEngineGlobals();
      const std::string log = ReadFile("boogie");
      EXPECT_EQ(Count(log, row.warning + "\n"), 1) << log;
      std::string differ;
      for (const GlobalDifference& g : GlobalDifferences(with, without)) {
        if (NoSetting(g)) continue;
        if (std::find(row.pastCount.begin(), row.pastCount.end(), g.name) == row.pastCount.end())
          differ += "  " + g.text + "\n";
      }
      if (row.same) {
        EXPECT_EQ(differ, "") << "the settings differ without line " << row.named + 2;
      } else {
        EXPECT_NE(differ, "") << "the warning says the line still gives something, yet nothing differs without it";
      }
    }
  });
  EXPECT_EQ(r.status, 0) << ReadFile(d.file("boogie"));
  EXPECT_TRUE(r.ok()) << r.failures;
}

}  // namespace

// A data set given again replaces what the earlier line gave; where the
// earlier line leaves something the later does not give again (a value
// written beside its own, values past a shorter line that the run reads, a
// place in the rows of timei), the warning names it.  Lines start at 2.
TEST(UnusedLines, DataSetsGivenAgainLeaveWhatTheWarningNames) {
  ExpectReadRows({
      {{"K 1 60 50000", "K 1 5 40000"}, 0, "Warning: K 1 on line 3 replaces K 1 of line 2: 5 for 60, 40000 for 50000",
       true},
      {{"F 36 11", "F 36 2"}, 0,
       "Warning: F 36 on line 3 replaces F 36 of line 2: 2 for 11; the bottom condition 1 (F 181) and the "
       "pressure-correction option 30 (F 157) that line 2 set stay in force",
       false},
      {{"F 36 11", "F 181 0", "F 36 2"}, 0,
       "Warning: F 36 on line 4 replaces F 36 of line 2: 2 for 11; the pressure-correction option 30 (F 157) that "
       "line 2 set stays in force",
       false},
      {{"F 36 11", "F 181 0", "F 157 2", "F 36 2"}, 0, "Warning: F 36 on line 5 replaces F 36 of line 2: 2 for 11",
       true},
      {{"F 36 1", "F 36 12"}, 0, "Warning: F 36 on line 3 replaces F 36 of line 2: 12 for 1", true},
      {{"F 63 1", "F 63 0"}, 0,
       "Warning: F 63 on line 3 replaces F 63 of line 2: 0 for 1; the second-order upwind scheme of equations 8 and 9 "
       "that line 2 set stays in force",
       false},
      {{"F 64 3", "F 64 0"}, 0,
       "Warning: F 64 on line 3 replaces F 64 of line 2: 0 for 3; the drop of the structured columns that line 2 set "
       "stays in force",
       false},
      {{"F 64 3", "F 64 4"}, 0, "Warning: F 64 on line 3 replaces F 64 of line 2: 4 for 3", true},
      {{"F 67 1", "F 67 0"}, 0,
       "Warning: F 67 on line 3 replaces F 67 of line 2: 0 for 1; the number of constituents 1 (F 50) and the name "
       "'Temperature' of constituent 0 (Q 0 0) that line 2 set stay in force",
       false},
      // The name's bytes past its end, which every reader of a name stops at.
      {{"F 50 2", "F 67 1", "Q 0 0 Heat", "F 67 0"}, 1, "Warning: F 67 on line 5 replaces F 67 of line 3: 0 for 1",
       true, {"telvo::WqNames"}},
      {{"F 47 0.1 5", "F 47 0.2"}, 0,
       "Warning: F 47 on line 3 replaces F 47 of line 2: 0.2 for 0.1; value 2 of line 2 (5) stays in force", false},
      {{"F 47 0.1 5", "F 47 0.2 1e10"}, 0, "Warning: F 47 on line 3 replaces F 47 of line 2: 0.2 for 0.1, 1e10 for 5",
       true},
      {{"G 26 3 0 1 0", "G 26 1 1"}, 0,
       "Warning: G 26 on line 3 replaces G 26 of line 2: 1 for 3, 1 for 0; values 3 and 4 of line 2 (1 and 0) stay "
       "in force",
       false},
      {{"M 1 1 0.5", "M 1 1 0.6"}, 0,
       "Warning: M 1 1 on line 3 replaces M 1 1 of line 2: 0.6 for 0.5; the M and N rows of timei still hold a value "
       "for each M data set, line 2's too",
       false},
      {{"F 7 B", "F 7 E"}, 0, "Warning: F 7 on line 3 replaces F 7 of line 2: 'E' for 'B'; option letters add up, in "
                              "force: B and E",
       false},
      // Values past the count of the later line, which nothing reads.
      {{"G 40 3 0 10 1 12 2 14", "G 40 1 0 9"}, 0,
       "Warning: G 40 on line 3 replaces G 40 of line 2: 1 for 3, 9 for 10", true, {"telvo::WqProfile"}},
      {{"L 3 1 2 3", "L 1 5"}, 0, "Warning: L on line 3 replaces L of line 2: 1 for 3, 5 for 1", true,
       {"telvo::ContourValues"}},
      {{"G 25 3 1 0 1", "G 25 1 0"}, 0, "Warning: G 25 on line 3 replaces G 25 of line 2: 1 for 3, 0 for 1", true,
       {"telvo::G25BlockFlags"}},
      {{"F 200 2 0.01 0.02 0.003 0.004", "F 200 1 0.05 0.06"}, 0,
       "Warning: F 200 on line 3 replaces F 200 of line 2: 1 for 2, 0.05 for 0.01, 0.06 for 0.02", true,
       {"telvo::G63Value1", "telvo::G63Value2"}},
      // Given the same, a record replaces nothing anyone could miss.
      {{"F 95 0.6 0.3", "F 95 0.6 0.3"}, 0, "Warning: F 95 on line 3 replaces F 95 of line 2: the same values", true},
      {{"F 16 -2", "F 16 0.03"}, 0, "Warning: F 16 on line 3 replaces F 16 of line 2: 0.03 for -2", true},
      // Numbers after the values, which the warning calls not read.
      {{"K 1 5 50000 7"}, 0, "Warning: K 1 on line 2 takes 2 values (5 50000); '7' after them is not read", true, {},
       "K 1 5 50000"},
  });
}

// Where a data set replaces a setting another gave, the other line's values
// that no data set gave again still act, and the warning names them.
TEST(UnusedLines, DataSetsGivingOneSettingNameWhatTheEarlierStillGives) {
  ExpectReadRows({
      {{"F 17 0.5", "F 33 1.0 5"}, 0,
       "Warning: F 33 on line 3 replaces the time step F 17 of line 2 gave: 1.0 for 0.5", true},
      {{"F 33 1.0 5", "F 17 0.5"}, 0,
       "Warning: F 17 on line 3 replaces the time step F 33 of line 2 gave: 0.5 for 1.0; F 33 of line 2 still gives "
       "value 2 (5)",
       false},
      {{"F 270 1 20 25", "F 56 1 30"}, 0,
       "Warning: F 56 on line 3 replaces the sand slide F 270 of line 2 gave: 30 for 25; F 270 of line 2 still gives "
       "value 2 (20)",
       false},
      {{"F 56 1 30", "F 270 1 20 25"}, 0, "Warning: F 270 on line 3 replaces the sand slide F 56 of line 2 gave: 25 "
                                          "for 30",
       true},
      {{"F 245 3 1 1", "F 235 2"}, 0,
       "Warning: F 235 on line 3 replaces the edge and corner treatment F 245 of line 2 gave: 2 for 3; F 245 of line "
       "2 still gives values 2 and 3 (1 and 1)",
       false},
      {{"G 62 100 20 2 3 0.5 0.02", "G 6 100 20 2 0.6 0.02"}, 0,
       "Warning: G 6 on line 3 replaces the water-level reference G 62 of line 2 gave: 0.6 for 0.5; G 62 of line 2 "
       "still gives value 4 (3)",
       false},
      {{"G 62 100 20 2 3 0.5 0.02", "F 250 4"}, 0,
       "Warning: F 250 on line 3 replaces the group of the second reference cell G 62 of line 2 gave: 4 for 3; G 62 "
       "of line 2 still gives values 1, 2, 3, 5 and 6 (100, 20, 2, 0.5 and 0.02)",
       false},
      {{"G 62 100 20 2 3 0.5 0.02", "F 250 4", "G 6 100 20 2 0.6 0.02"}, 0,
       "Warning: G 6 on line 4 replaces the water-level reference G 62 of line 2 gave: 0.6 for 0.5", true},
      {{"F 80 0.0002 0.5", "F 51 0.0001"}, 0,
       "Warning: F 51 on line 3 replaces the Coriolis parameter F 80 of line 2 gave: 0.0001 for 0.0002; F 80 of line "
       "2 still gives value 2 (0.5)",
       false},
      {{"F 79 1 3", "G 1 10 6 11 2"}, 0,
       "Warning: G 1 on line 3 replaces the number of sediment sizes F 79 of line 2 gave: 2 for 3; F 79 of line 2 "
       "still gives value 1 (1)",
       false},
      {{"F 41 2.5", "F 42 3.5"}, 0,
       "Warning: F 42 on line 3 replaces the non-erodible bed F 41 of line 2 gave: level 3.5 for depth 2.5", true,
       {"telvo::InitLevelDepth"}},
  });
}

// Which start lines no computation of the letters, or of a command, starts
// from, for every kind of letter and the settings that choose the lines:
// the warnings, in a child that reads each control; none where a
// computation starts from the line, where the letters compute nothing, or
// where the settings leave the line unused (said as the file is read).
TEST(UnusedLines, StartLinesNoComputationStartsFrom) {
  struct Row {
    const char* what;
    std::string letters, lines;  // the lines from line 3 on
    std::string byLetters, waterflow, waterquality;
  };
  const std::string g18 = "G 18 0.3 0 0 0 0.001 0.0001\n";
  const std::string transient = "F 33 1.0 3\n";
  const std::string cZero = "C, time-dependent, starts every constituent from 0\n";
  const std::string byC = "is not used by Waterquality: a time-dependent water quality starts every constituent from 0\n";
  const Row rows[] = {
      // The last G 41 of each constituent F 50 gives; a G 41 5 of none is
      // said as the file is read.
      {"a time-dependent C", "UYHCEM",
       transient + "F 50 2\nG 41 0 2 0 1 1 5\nG 41 1 2 0 1 1 5\nG 41 0 2 0 2 1 6\nG 41 5 2 0 1 1 2\n" + g18,
       "Warning: G 41 1 on line 6 is not used by the letters of F 2: " + cZero +
           "Warning: G 41 0 on line 7 is not used by the letters of F 2: " + cZero,
       "", "Warning: G 41 1 on line 6 " + byC + "Warning: G 41 0 on line 7 " + byC},
      {"W without a driver and a time-dependent C", "UYHWCM", "F 68 4\n" + transient + "F 50 1\nG 41 0 2 0 1 1 5\n" + g18,
       "Warning: G 41 0 on line 6 is not used by the letters of F 2: W computes no flow and " + cZero,
       "Warning: G 41 0 on line 6 is not used by Waterflow: it computes no flow\n"
       "Warning: G 18 on line 7 is not used by Waterflow: it computes no flow\n",
       "Warning: G 41 0 on line 6 " + byC},
      {"the temperature's G 40", "UYHCM", transient + "F 50 1\nF 67 1\nG 40 2 0 10 1 12\n",
       "Warning: G 40 on line 6 is not used by the letters of F 2: " + cZero, "", "Warning: G 40 on line 6 " + byC},
      // F 69's seventh value starts the temperature itself.
      {"G 40 under F 69", "UYHCM", transient + "F 50 1\nF 67 1\nF 69 0 0 0 0 0 0 2\nG 40 2 0 10 1 12\n", "", "", ""},
      {"G 41 0 under F 69", "UYHCM", transient + "F 50 1\nF 67 1\nF 69 0 0 0 0 0 0 1\nG 41 0 2 0 1 1 5\n", "", "",
       ""},
      {"R before the first flow start", "UYRWM", g18,
       "Warning: G 18 on line 3 is not used by the letters of F 2: R reads the flow before any flow start, and every "
       "computation goes on from it\n",
       "", ""},
      // F 112 1 builds the cells anew on reading, with a flow start.
      {"R with F 112 1", "UYRWM", g18 + "F 112 1\n", "", "", ""},
      {"the flow before R", "UYWRM", g18, "", "", ""},
      {"a steady C", "UYHCM", "F 50 1\nG 41 0 2 0 1 1 5\n", "", "", ""},
      {"no computation", "UYHEM", transient + "F 50 1\nG 41 0 2 0 1 1 5\n" + g18, "", "",
       "Warning: G 41 0 on line 5 " + byC},
      {"the letters after X", "UYHXCM", transient + "F 50 1\nG 41 0 2 0 1 1 5\n", "", "",
       "Warning: G 41 0 on line 5 " + byC},
  };
  ExpectCleanChild([&rows] {
    for (const Row& row : rows) {
      ReadControl("F 2 " + row.letters + "\nG 1 10 6 11 1\n" + row.lines);
      std::string got[3];
      for (const std::string& l : telvo::StartLinesUnusedByLetters()) got[0] += l + "\n";
      for (const std::string& l : telvo::StartLinesUnusedByCommand('W')) got[1] += l + "\n";
      for (const std::string& l : telvo::StartLinesUnusedByCommand('C')) got[2] += l + "\n";
      const std::string want[] = {row.byLetters, row.waterflow, row.waterquality};
      const char* names[] = {"letters", "Waterflow", "Waterquality"};
      for (int k = 0; k < 3; ++k)
        if (got[k] != want[k]) ChildFail(__FILE__, __LINE__, std::string(row.what) + ", " + names[k] + ":\n" + got[k]);
    }
  });
}
