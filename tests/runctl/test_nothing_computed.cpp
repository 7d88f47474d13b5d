// A run letter or a command of the Compute menu that computes nothing of
// what a user expects of it under the settings in force still runs as it
// always has, but says so: one warning at the start of the run, before
// anything is written, in `boogie` and on standard error, with what M then
// writes.  W and Waterflow without a flow driver for their "F 68", the main
// flow and the sediments on a "G 25" that flags no block, a time-dependent C
// and the commands without an iteration ("K 1" 0), E without a constituent,
// N without "F 248" 1, G without "F 262" 1, V without `geodata`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runctl/nothing_computed.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"
#include "support/shell_run.h"

using namespace telvo::test;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The control of a small case: its run letters on line 1, `lines` from
// line 3 on.
std::string NothingControl(const std::string& letters, const std::string& lines) {
  return "F 2 " + letters + "\nG 1 10 6 11 1\n" + lines;
}

}  // namespace

// Which driver letter W and the Waterflow command run, for every "F 68"
// with and without "F 152" and "F 170": the letter runs one for F 68 0, 1
// and 3, the command for 0 and 1, the time steps of the sediments for 0, 1,
// 3 and 4, and all of them for any F 68 under F 152 or F 170 above 0; where
// none runs, and only there, the warning says so.
TEST(NothingComputed, AFlowWithoutADriverForEveryF68) {
  ExpectCleanChild([] {
    const std::vector<int> letterRuns = {0, 1, 3}, commandRuns = {0, 1};
    for (const char* other : {"", "F 152 2\n", "F 170 1\n"})
      for (int f68 = 0; f68 <= 10; ++f68) {
        ReadControl(NothingControl("UYHWM", "F 68 " + std::to_string(f68) + "\n" + other));
        const bool driver = *other != '\0';
        const bool letter = driver || std::find(letterRuns.begin(), letterRuns.end(), f68) != letterRuns.end();
        const bool command = driver || std::find(commandRuns.begin(), commandRuns.end(), f68) != commandRuns.end();
        const std::string f68Is = "F 68 on line 3 is " + std::to_string(f68);
        const std::string wantLetter =
            letter ? ""
                   : "Warning: letter W computes no flow: " + f68Is +
                         ", and the letter runs a flow driver only for F 68 0, 1 and 3, or F 152 or F 170 above 0; M "
                         "writes result with every field 0\n";
        const std::string wantCommand =
            command ? ""
                    : "Warning: Waterflow computes no flow: " + f68Is +
                          ", and this command runs a flow driver only for F 68 0 and 1, or F 152 or F 170 above 0" +
                          (f68 == 3 ? " (run letter W runs F 68 3 too)" : "") + "\n";
        // A sediment run's time steps run one for F 68 0, 1, 3 and 4.
        const std::vector<int> sedimentRuns = {0, 1, 3, 4};
        const bool sediment =
            driver || std::find(sedimentRuns.begin(), sedimentRuns.end(), f68) != sedimentRuns.end();
        const std::string wantSediments =
            sediment ? ""
                     : "Warning: Sediments computes no flow: " + f68Is +
                           ", and the time steps of a sediment run run a flow driver only for F 68 0, 1, 3 and 4, or "
                           "F 152 or F 170 above 0" +
                           (f68 == 2 ? ", and with F 68 2 they move no bed" : "") +
                           "; its sediments move in the flow in memory\n";
        const std::string gotLetter = Joined(telvo::LettersComputingNothing());
        const std::string gotCommand = Joined(telvo::CommandComputingNothing('W'));
        const std::string gotSediments = Joined(telvo::CommandComputingNothing('S'));
        if (gotLetter != wantLetter || gotCommand != wantCommand || gotSediments != wantSediments)
          ChildFail(__FILE__, __LINE__,
                    "F 68 " + std::to_string(f68) + " " + other + ":\n" + gotLetter + "\n" + gotCommand + "\n" +
                        gotSediments);
      }
  });
}

// Every other letter and command that computes nothing, with the words it
// says; the rows without a warning are those that compute.
TEST(NothingComputed, EveryLetterAndCommandSaysIt) {
  struct Row {
    const char* what;
    std::string letters, lines;
    std::string letterNotes;                      // of LettersComputingNothing, joined
    std::string waterflow, sediments, waterquality;  // of the commands
  };
  const std::string w5 =
      "Warning: letter W computes no flow: F 68 on line 3 is 5, and the letter runs a flow driver only for F 68 0, 1 "
      "and 3, or F 152 or F 170 above 0";
  const std::string w5Command =
      "Warning: Waterflow computes no flow: F 68 on line 3 is 5, and this command runs a flow driver only for F 68 0 "
      "and 1, or F 152 or F 170 above 0\n";
  const std::string s5 =
      "Warning: Sediments computes no flow: F 68 on line 3 is 5, and the time steps of a sediment run run a flow "
      "driver only for F 68 0, 1, 3 and 4, or F 152 or F 170 above 0; its sediments move in the flow in memory\n";
  const std::string s2Letter =
      "Warning: letter S computes no flow: F 68 on line 3 is 2, and the time steps of a sediment run run a flow "
      "driver only for F 68 0, 1, 3 and 4, or F 152 or F 170 above 0, and with F 68 2 they move no bed; no letter "
      "before S reads or computes a flow for its sediments\n";
  const std::string s2Command =
      "Warning: Sediments computes no flow: F 68 on line 3 is 2, and the time steps of a sediment run run a flow "
      "driver only for F 68 0, 1, 3 and 4, or F 152 or F 170 above 0, and with F 68 2 they move no bed; its "
      "sediments move in the flow in memory\n";
  const std::string w2Command =
      "Warning: Waterflow computes no flow: F 68 on line 3 is 2, and this command runs a flow driver only for F 68 0 "
      "and 1, or F 152 or F 170 above 0\n";
  const std::string g25 = "Warning: G 25 on line 3 flags no block: ";
  const std::string flowOnNoCell = " computes the flow on no cell, and the start field passes for a converged flow\n";
  const std::string noBed = " computes no flow and moves no bed; its time steps pass without a change\n";
  const std::string transient = "F 33 1.0 3\nF 50 1\n";
  const Row rows[] = {
      {"W without a driver, no M", "UYHW", "F 68 5\n", w5 + "\n",
       w5Command, s5, ""},
      {"W without a driver, M after a computation of the fields", "UYHWCM", "F 68 5\nF 50 1\n",
       w5 + "; M writes result with the fields as the other letters leave them\n",
       w5Command, s5, ""},
      {"G 25 flagging no block", "UYHWSM", "G 25 2 0 0\n",
       g25 + "letter W" + flowOnNoCell + g25 + "letter S" + noBed, g25 + "Waterflow" + flowOnNoCell,
       g25 + "Sediments" + noBed, ""},
      // The sediments' time steps without a flow driver: on the flow the
      // letters before S leave, or on none.
      {"S without a flow driver, nothing before it", "UYHSM", "F 68 2\n", s2Letter, w2Command, s2Command, ""},
      {"S without a flow driver after R", "UYRSM", "F 68 5\n",
       "Warning: letter S computes no flow: F 68 on line 3 is 5, and the time steps of a sediment run run a flow "
       "driver only for F 68 0, 1, 3 and 4, or F 152 or F 170 above 0; its sediments move in the flow the letters "
       "before S leave\n",
       w5Command, s5, ""},
      {"S after a W that computes no flow", "UYHWSM", "F 68 2\n",
       "Warning: letter W computes no flow: F 68 on line 3 is 2, and the letter runs a flow driver only for F 68 0, 1 "
       "and 3, or F 152 or F 170 above 0; M writes result with the fields as the other letters leave them\n" +
           s2Letter,
       w2Command, s2Command, ""},
      // F 68 4: the depth-averaged driver, then the main one.
      {"S with F 68 4", "UYHSM", "F 68 4\n", "",
       "Warning: Waterflow computes no flow: F 68 on line 3 is 4, and this command runs a flow driver only for F 68 0 "
       "and 1, or F 152 or F 170 above 0\n",
       "", ""},
      // The other drivers keep their own ranges; a flag of 2 is a sediment pass.
      {"G 25 under the fast driver", "UYHWM", "G 25 2 0 0\nF 170 1\n", "", "", g25 + "Sediments" + noBed, ""},
      {"G 25 flagging a block", "UYHWSM", "G 25 2 0 2\n", "", "", "", ""},
      {"K 1 0, steady", "UYHWCM", "K 1 0 50000\nF 50 1\n", "",
       "Warning: Waterflow computes no iteration: K 1 on line 3 is 0\n",
       "Warning: Sediments computes no time step: K 1 on line 3 is 0\n", ""},
      {"K 1 0, time-dependent", "UYHCM", "K 1 0 50000\n" + transient,
       "Warning: letter C computes no time step: K 1 on line 3 is 0, and a time-dependent water quality sets every "
       "concentration to 0\n",
       "Warning: Waterflow computes no iteration: K 1 on line 3 is 0\n",
       "Warning: Sediments computes no time step: K 1 on line 3 is 0\n",
       "Warning: Waterquality computes no time step: K 1 on line 3 is 0, and a time-dependent water quality sets "
       "every concentration to 0\n"},
      // Exactly 1e-8 runs "K 1" passes of the steady form.
      {"K 1 0, time step 1e-8", "UYHCM", "K 1 0 50000\nF 17 1e-8\nF 50 1\n",
       "Warning: letter C computes no time step: K 1 on line 3 is 0\n",
       "Warning: Waterflow computes no iteration: K 1 on line 3 is 0\n",
       "Warning: Sediments computes no time step: K 1 on line 3 is 0\n",
       "Warning: Waterquality computes no time step: K 1 on line 3 is 0\n"},
      {"K 1 1", "UYHWCM", "K 1 1 50000\n" + transient, "", "", "", ""},
      {"E, N, G and V at their defaults", "UYENGVM", "",
       "Warning: letter E writes no compres: the case has no water-quality constituent (F 50)\n"
       "Warning: letter N computes no stresses: F 248 is 0 (its default), and only F 248 1 switches them on\n"
       "Warning: letter G fills no water levels: the first value of F 262 is 0 (its default), and only 1 makes G "
       "read wlinit\n"
       "Warning: letter V sets no bed level: there is no geodata file to take them from\n",
       "", "", ""},
      {"E, N and G given otherwise", "UYVGNEM", "F 50 0\nF 248 2\nF 262 2 0.01\n",
       "Warning: letter V sets no bed level: there is no geodata file to take them from\n"
       "Warning: letter G fills no water levels: the first value of F 262 on line 5 is 2, and only 1 makes G read "
       "wlinit\n"
       "Warning: letter N computes no stresses: F 248 on line 4 is 2, and only F 248 1 switches them on\n"
       "Warning: letter E writes no compres: F 50 on line 3 is 0, so the case has no water-quality constituent\n",
       "", "", ""},
      {"E, N, G and V that compute", "UYENGVM", "F 50 1\nF 248 1\nF 262 1 0.01\n", "", "", "", ""},
      {"E with the temperature", "UYEM", "F 67 1\n", "", "", "", ""},
      // Nothing after an X runs.
      {"the letters after X", "UYHXWE", "F 68 5\n", "",
       w5Command, s5, ""},
  };
  ExpectCleanChild([&rows] {
    for (const Row& row : rows) {
      // The case has geodata where V is to compute.
      if (row.lines.find("F 262 1") != std::string::npos)
        WriteFile("geodata", "E 0 0 0\nE 1 1 1\n");
      else
        std::remove("geodata");
      ReadControl(NothingControl(row.letters, row.lines));
      const std::string got[] = {Joined(telvo::LettersComputingNothing()),
                                 Joined(telvo::CommandComputingNothing('W')),
                                 Joined(telvo::CommandComputingNothing('S')),
                                 Joined(telvo::CommandComputingNothing('C'))};
      const std::string want[] = {row.letterNotes, row.waterflow, row.sediments, row.waterquality};
      const char* names[] = {"letters", "Waterflow", "Sediments", "Waterquality"};
      for (int k = 0; k < 4; ++k)
        if (got[k] != want[k]) ChildFail(__FILE__, __LINE__, std::string(row.what) + ", " + names[k] + ":\n" + got[k]);
    }
  });
}

namespace {

struct ChannelRun {
  ShellRun r;
  std::string log;
  std::string dir;
};

// The channel with `letters` and `extra`, run as a shell runs it.
ChannelRun RunNothingChannel(const TempDir& d, const std::string& letters, const std::string& extra) {
  CopyChannel(d.path, letters, extra);
  TempDir aside;
  ChannelRun run;
  run.r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
  run.log = ReadFile(d.file("boogie"));
  return run;
}

// The values of the cells' rows of `result` ("C n u v w k e p"): whether
// every one of u, v, w (and, with `all`, k, epsilon and p) is 0.
bool ZeroRows(const std::string& result, bool all) {
  int rows = 0;
  for (const std::string& line : Lines(result)) {
    if (line.rfind("C ", 0) != 0) continue;
    double v[6];
    int n;
    if (std::sscanf(line.c_str(), "C %d %lf %lf %lf %lf %lf %lf", &n, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 7)
      return false;
    for (int k = 0; k < (all ? 6 : 3); ++k)
      if (v[k] != 0.0) return false;
    ++rows;
  }
  return rows > 0;
}

}  // namespace

// As a user meets it: the engine started as a shell starts it on the
// channel.  The run ends as before (exit 0, " Initial run finished"), and
// the warning stands once on standard error and in `boogie`, before the
// first line the letters write; what it says M writes is what `result`
// holds.
TEST(NothingComputed, TheEngineSaysItAtTheStart) {
  const std::string k1 = "K 1 2 50000\n";
  struct Row {
    const char* what;
    std::string letters, extra, warning;
    bool zeroVelocities, zeroFields;  // what result holds
  };
  const Row rows[] = {
      // The issue's case: F 68 4, one key from F 64 4.
      {"F 68 4", "UYHWM", "F 68 4\n" + k1,
       "Warning: letter W computes no flow: F 68 on line 21 is 4, and the letter runs a flow driver only for F 68 0, "
       "1 and 3, or F 152 or F 170 above 0; M writes result with every field 0",
       true, true},
      // No start field is made either: the note of K 1 0 is not said.
      {"F 68 2 and K 1 0", "UYHWM", "F 68 2\nK 1 0 50000\n",
       "Warning: letter W computes no flow: F 68 on line 21 is 2, and the letter runs a flow driver only for F 68 0, "
       "1 and 3, or F 152 or F 170 above 0; M writes result with every field 0",
       true, true},
      // The sediments' time steps on a flow no letter computed or read.
      {"S with F 68 2", "UYHSM", "F 68 2\nF 37 1\nF 64 30\nS 1 0.0002 0.025\nN 0 1 1.0\nF 33 10 1\n" + k1,
       "Warning: letter S computes no flow: F 68 on line 21 is 2, and the time steps of a sediment run run a flow "
       "driver only for F 68 0, 1, 3 and 4, or F 152 or F 170 above 0, and with F 68 2 they move no bed; no letter "
       "before S reads or computes a flow for its sediments",
       true, true},
      {"G 25 flagging no block", "UYHWM", "G 25 1 0\n" + k1,
       "Warning: G 25 on line 21 flags no block: letter W computes the flow on no cell, and the start field passes "
       "for a converged flow",
       true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempDir d;
    const ChannelRun run = RunNothingChannel(d, row.letters, row.extra);
    EXPECT_EQ(run.r.status, 0) << run.r.err;
    EXPECT_EQ(run.r.out, " Initial run finished       \n");
    EXPECT_EQ(Count(run.r.err, row.warning + "\n"), 1) << run.r.err;
    EXPECT_EQ(Count(run.log, "\n" + row.warning + "\n"), 1) << run.log;
    EXPECT_EQ(Count(run.log, "K 1 is 0"), 0);
    // Before the letters' first line: U's groups.
    EXPECT_LT(run.log.find(row.warning), run.log.find("Group 1, surfaces"));
    const std::string result = ReadFile(d.file("result"));
    EXPECT_EQ(ZeroRows(result, false), row.zeroVelocities);
    EXPECT_EQ(ZeroRows(result, true), row.zeroFields);
  }
}

// Letters that compute or write nothing: the run without them writes the
// same, and each is said.
TEST(NothingComputed, LettersThatDoNothingLeaveTheRunAsWithoutThem) {
  TempDir with, without;
  const ChannelRun a = RunNothingChannel(with, "UYENGVM", "");
  const ChannelRun b = RunNothingChannel(without, "UYM", "");
  ASSERT_EQ(a.r.status, 0) << a.r.err;
  ASSERT_EQ(b.r.status, 0) << b.r.err;
  for (const char* warning :
       {"Warning: letter E writes no compres: the case has no water-quality constituent (F 50)",
        "Warning: letter N computes no stresses: F 248 is 0 (its default), and only F 248 1 switches them on",
        "Warning: letter G fills no water levels: the first value of F 262 is 0 (its default), and only 1 makes G "
        "read wlinit",
        "Warning: letter V sets no bed level: there is no geodata file to take them from"}) {
    EXPECT_EQ(Count(a.r.err, std::string(warning) + "\n"), 1) << warning << "\n" << a.r.err;
    EXPECT_EQ(Count(a.log, std::string(warning) + "\n"), 1) << warning;
  }
  EXPECT_EQ(ReadFile(with.file("result")), ReadFile(without.file("result")));
  EXPECT_FALSE(FileExists(with.file("compres")));
  // V's own log says the same.
  EXPECT_EQ(ReadFile(with.file("boogie.bed")), "Could not open file geodata\n");
}
