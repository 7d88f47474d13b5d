// A run that fails leaves the user's files as they were.  Each case starts
// from a good run in its folder, changes one input as a user would, and runs
// the engine again as a shell does: the failure ends the run with exit 1, its
// reason is the last line of `boogie` and the line printed, and every other
// file is byte for byte the good run's (no later letter, no later pass and
// no write of the failing driver replaced one).  Before, the letters after a
// failed W, S or C still ran and wrote the failed fields over `result`,
// `compres` and `unstruc`, and counts that cannot be meant ran with exit 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// Line 14169 of the channel's unstruc is the line of discharge group 1.
constexpr int kFailedGroup1Line = 14169;
const std::string kGroup1 = "1 0 0 1 151 50 5 5000.000000 0.000000";

using FailedRunsFiles = std::map<std::string, std::string>;

// Every file of the folder but the log.
FailedRunsFiles FilesOf(const std::string& dir) {
  FailedRunsFiles files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "boogie" && e.is_regular_file()) files[name] = ReadFile(e.path().string());
  }
  return files;
}

// The files that differ from `before`, are new or are gone.
std::string ChangedFiles(const FailedRunsFiles& before, const FailedRunsFiles& after) {
  std::string changed;
  for (const auto& [name, text] : after) {
    const auto was = before.find(name);
    if (was == before.end())
      changed += " " + name + " (new)";
    else if (was->second != text)
      changed += " " + name;
  }
  for (const auto& [name, text] : before)
    if (!after.count(name)) changed += " " + name + " (gone)";
  return changed;
}

struct Failure {
  int status;
  std::string lastLine;  // of `boogie`
  std::string printed;   // the whole standard output
};

// Runs the engine in `dir`, whose inputs the case has changed, and expects
// the failure with every file as `before` holds it (the changed inputs
// included), but for the files `written` (as ChangedFiles lists them).
void ExpectFailureKeepsFiles(const std::string& dir, const FailedRunsFiles& before, const Failure& want,
                             const std::string& written = "") {
  const EngineRun run = RunEngine(dir);
  const std::string log = ReadFile(dir + "/boogie");
  EXPECT_EQ(run.status, want.status) << run.out;
  EXPECT_EQ(LastLine(log), want.lastLine) << log.substr(log.size() - std::min<size_t>(log.size(), 2000));
  EXPECT_EQ(run.out, want.printed);
  EXPECT_EQ(ChangedFiles(before, FilesOf(dir)), written);
}

struct ChannelCase {
  const char* what;
  std::string goodLetters, goodExtra;  // the good run
  std::string letters, extra;          // the run that fails
  std::string group1;                  // group 1's line of unstruc ("": as it is)
  Failure want;
  std::string written = "";            // the files the failure may write
};

}  // namespace

// Two engine runs a case: the table in parts that ctest runs side by side.
class FailedRunsKeepTheGoodRunsFiles : public testing::TestWithParam<int> {};
TEST_P(FailedRunsKeepTheGoodRunsFiles, Part) {
  const std::string wq = "F 50 1\nM 1 0 1.0\n";
  const std::string continuity =
      "Error in continuity: inflow 3000 kg/s and outflow 5000 kg/s differ: give every group's discharge";
  const std::string nonFinite = "Error: water-quality constituent 0 is not finite in cell 1";
  const std::string unstrucAt = "Error reading unstruc file, line 14169: discharge group 1: ";
  // The driver's report ends the log, after "Solution diverged after ...".
  const std::string diverged = "Max residual is 6.393924e+13";
  const ChannelCase cases[] = {
      // A failed computation ends the letters: no H writes the new discharge
      // into unstruc, no M writes the failed flow.
      {"continuity", "UYWHM", "", "UYWHM", "F 237 1 3.0\n", "", {1, continuity, continuity + "\n"}},
      {"divergence", "UYWHM", "", "UYWHM", "K 3 1.5 1.5 1.5 1.5 1.5 1.5\n", "",
       {1, diverged, "Solution diverged  \n" + diverged + "\n"}},
      // Asked for: the diverged fields in the debug files, beside the others.
      {"divergence, F 257", "UYWHM", "", "UYWHM", "K 3 1.5 1.5 1.5 1.5 1.5 1.5\nF 257 1\n", "",
       {1, diverged, "Solution diverged  \n" + diverged + "\n"}, " result.csh (new) unstruc.dbg (new)"},
      // C fails: E does not write a compres of inf (a source of 1e308 per
      // unit volume overflows).
      {"water quality", "UYWCEM", wq, "UYWCEM", wq + "Q 1001 0 1e308\n", "", {1, nonFinite, nonFinite + "\n"}},
      // The first pass fails: no second or third pass runs (W once).
      {"F 20", "UYWM", "", "UYWM", "F 237 1 3.0\nF 20 3\n", "", {1, continuity, continuity + "\n"}},
      // Counts that cannot be meant ran with exit 0 and replaced `result`.
      {"K 1", "UYHWM", "", "UYHWM", "K 1 -5 50000\n", "",
       {1, "Input error for K 1 in control, line 22: a number of iterations not below 0 expected, found -5",
        "Input error for K 1 in control, line 22: a number of iterations not below 0 expected, found -5\n"}},
      {"L", "UYHWM", "", "UYHWM", "L -5\n", "",
       {1, "Input error for L in control, line 22: 0 to 20 contour values expected, found -5",
        "Input error for L in control, line 22: 0 to 20 contour values expected, found -5\n"}},
      {"G 1 after G 3", "UYHWM", "", "UYHWM", "G 1 52 7 3 1\n", "",
       {1, "Input error for G 1 in control, line 22: nk 11 (the levels of the G 3 of line 11) expected, found 3",
        "Input error for G 1 in control, line 22: nk 11 (the levels of the G 3 of line 11) expected, found 3\n"}},
      // A group's level range or discharge that cannot be meant is refused
      // when unstruc is read: H wrote the group without its faces.
      {"reversed levels", "UYHWM", "", "UYHWM", "", "1 0 0 151 1 50 5 5000.000000 0.000000",
       {1, unstrucAt + "levels 151 to 1, expected the first not above the last",
        unstrucAt + "levels 151 to 1, expected the first not above the last\n"}},
      {"levels above the grid", "UYHWM", "", "UYHWM", "", "1 0 0 12 151 50 5 5000.000000 0.000000",
       {1, unstrucAt + "levels 12 to 151, beyond the grid's levels 2 to 11",
        unstrucAt + "levels 12 to 151, beyond the grid's levels 2 to 11\n"}},
      {"discharge", "UYHWM", "", "UYHWM", "", "1 0 0 1 151 50 5 1e30 0.000000",
       {1, unstrucAt + "discharge 1e+30, expected at most 1e+10 (F 237's 1e+07 m3/s)",
        unstrucAt + "discharge 1e+30, expected at most 1e+10 (F 237's 1e+07 m3/s)\n"}},
  };
  size_t row = 0;
  for (const ChannelCase& c : cases) {
    if (!InPart(row++, GetParam(), 4)) continue;
    SCOPED_TRACE(c.what);
    TempDir d;
    CopyChannel(d.path, c.goodLetters, "K 1 3 50000\n" + c.goodExtra);
    ASSERT_EQ(RunEngine(d.path).status, 0);
    CopyChannel(d.path, c.letters, "K 1 3 50000\n" + c.extra);
    const std::string unstruc = ReadFile(d.file("unstruc"));
    ASSERT_EQ(LineOf(unstruc, kFailedGroup1Line), kGroup1);
    if (!c.group1.empty()) WriteFile(d.file("unstruc"), ReplaceLine(unstruc, kFailedGroup1Line, c.group1));
    ExpectFailureKeepsFiles(d.path, FilesOf(d.path), c.want, c.written);
  }
}
INSTANTIATE_TEST_SUITE_P(FailedRuns, FailedRunsKeepTheGoodRunsFiles, testing::Range(0, 4));

// A G 1 whose nk is not the count of the G 3 levels after it.
TEST(FailedRuns, LevelsOtherThanTheGridAreRefused) {
  TempDir d;
  CopyChannel(d.path, "UYHWM", "K 1 3 50000\n");
  ASSERT_EQ(RunEngine(d.path).status, 0);
  const std::string control = ReadFile(d.file("control"));
  ASSERT_EQ(LineOf(control, 9), "G 1 52 7 11 1");
  WriteFile(d.file("control"), ReplaceLine(control, 9, "G 1 52 7 3 1"));
  const std::string why = "Input error for G 3 in control, line 11: 3 levels expected (nk of G 1), found 11";
  ExpectFailureKeepsFiles(d.path, FilesOf(d.path), {1, why, why + "\n"});
}

// The trench's sediment stage with a wrong inflow concentration stops when
// its first step fills the flow section (it went on to a continuity error
// before); it had replaced the flow stage's `result` with one of its own
// cell list, which the stage then refused to read once the value was mended.
TEST(FailedRuns, AFailedSedimentStageKeepsTheFlowStagesResult) {
  const std::string trench = std::string(TELVO2_SOURCE_DIR) + "/examples/trench/";
  TempDir d;
  for (const char* f : {"unstruc", "koordina", "cyclic"}) WriteFile(d.file(f), ReadFile(trench + f));
  std::string flow = ReadFile(trench + "control.flow"), sediment = ReadFile(trench + "control.sediment");
  ASSERT_EQ(LineOf(flow, 4), "K 1 5000 50000");
  ASSERT_EQ(LineOf(sediment, 6), "K 1 900 50000");
  ASSERT_EQ(LineOf(sediment, 43), "M 1 1 6.496381e-04");
  WriteFile(d.file("control"), ReplaceLine(flow, 4, "K 1 5 50000"));
  ASSERT_EQ(RunEngine(d.path).status, 0);
  ASSERT_TRUE(FileExists(d.file("result")));
  sediment = ReplaceLine(ReplaceLine(sediment, 6, "K 1 2 50000"), 43, "M 1 1 5.0");
  WriteFile(d.file("control"), sediment);
  const std::string why =
      "Error in sediment step 1: the bed of column (2,2) under cell 1 changes by 5.77366 m, more than the flow depth "
      "of 0.39 m: shorten the time step (F 33, 60 s) or check the sediment inflow";
  ExpectFailureKeepsFiles(d.path, FilesOf(d.path), {1, why, why + "\n"});
}
