// The letters that compute on the cells or write them are refused without a
// grid and on a grid without cells: the run ends with exit 1, the reason on
// the terminal and as the last line of `boogie`, and `unstruc` as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/boogie.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "runctl/compute_refusals.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The channel's block line in its `unstruc`.
constexpr int kBlockLine = 2 + 3366 + 2500 + 8300;

// G 3 for 21 levels from 0 to 1 m.
std::string TwentyOneLevels() {
  std::string g3 = "G 3";
  for (int k = 0; k <= 20; ++k) g3 += ' ' + std::to_string(k * 0.05);
  return g3 + "\n";
}

// A new case's grid file: the block, empty groups and sources, no cells.
std::string BlocksOnly(const std::string& block) {
  std::string f = "1 0 0 1 0 0 0 0\n" + block + "\n";
  for (int g = 1; g <= 9; ++g) f += "1 0 0 1 151 0 0 0.0 0.0\n\n";
  for (int s = 0; s < 10; ++s) f += "0 0 0.0\n";
  return f;
}

// The channel's grid file with its cells and no block.
std::string WithoutBlocks(const std::string& unstruc) {
  const std::string faces = FirstLines(unstruc, kBlockLine - 1);
  return "1 2500 8300 0 0 0 0 3366\n" + faces.substr(faces.find('\n') + 1) +
         unstruc.substr(FirstLines(unstruc, kBlockLine).size());
}

struct RefusedRun {
  const char* what;
  std::string letters, extraControl;
  // Replaces the case's file of that name when not empty.
  std::string unstruc, koordina;
  std::string reason;
};

}  // namespace

// Every case ends before anything is computed or written: the run's reason
// is printed and is the last line of the log, and the grid files are the
// case's own, byte for byte.
TEST(ComputeRefusals, RunsWithoutCellsToWorkOnEndWithTheReason) {
  const std::string unstruc = ReadFile(ChannelCaseDir() + "unstruc");
  const std::string block = LineOf(unstruc, kBlockLine);
  ASSERT_EQ(block.substr(0, 9), "2 51 2 6 ");
  const std::vector<RefusedRun> cases = {
      {"a flow with no grid", "WM", "", "", "", "No grid: give letter U or Y before W"},
      {"a grid file written with no grid", "H", "", "", "", "No grid: give letter U or Y before H"},
      // Settings that let S and C start: the grid is what they lack.
      {"a sediment run with no grid", "SM", "F 37 1\nF 64 11\nF 33 60 5\n", "", "",
       "No grid: give letter U or Y before S"},
      {"the water quality with no grid", "C", "F 50 1\n", "", "", "No grid: give letter U or Y before C"},
      // G 1 read after G 3 with more levels would leave the new levels at 0,
      // at the bed: refused when the file has been read.
      {"G 1 after G 3", "UYHWM", "G 1 52 7 21 1\n", "", "",
       "Input error for G 1 in control, line 21: nk 11 (the levels of the G 3 of line 11) expected, found 21"},
      {"beds above the water", "UYHWM", "", "",
       ChannelPointsWithBed([](int, int, double, double, double) { return 1.5; }),
       "Error in grid generation: no cells: every bed level is above the water level, the top G 3 level of 1 m"},
      {"a block whose first index is above its last", "UYHWM", "", ReplaceLine(unstruc, kBlockLine, "51 2 6 2 " + block.substr(9)), "",
       "Error reading unstruc file, line 14168: block 1: first index above last (i 51 to 2, j 6 to 2)"},
      // Twice the channel's cells: the build stops at the room of F 65, with
      // the text a read of too large a grid file gives.
      {"more cells than F 65 has room for", "UYHWM", "G 1 52 7 21 1\n" + TwentyOneLevels() + "F 65 3000 20000 10000 10 100\n",
       "", "", "Error in grid generation: Unstructured arrays are too small. Increase with the F 65 data set."},
      {"a cell rule that builds none", "UYHWM", "F 64 15\n", "", "", "Error in grid generation: no cells: F 64 15 builds none"},
      {"a grid file of blocks without cells, no Y", "UWM", "", BlocksOnly(block), "",
       "No cells in the grid before W: unstruc holds none (letter Y builds them)"},
      {"a grid file without blocks, built", "UYHWM", "", WithoutBlocks(unstruc), "",
       "Error in grid generation: no cells: the grid has no blocks"},
      {"a grid file without blocks, computed", "UWM", "", WithoutBlocks(unstruc), "",
       "No block in the grid before W: unstruc gives none"},
      // Without a constituent C would end at once, as if it had computed.
      {"the water quality without constituents", "UCE", "", "", "",
       "No water-quality constituents before C: give their number on the F 50 data set"},
  };
  for (const RefusedRun& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    CopyChannel(d.path, c.letters, c.extraControl);
    if (!c.unstruc.empty()) WriteFile(d.file("unstruc"), c.unstruc);
    if (!c.koordina.empty()) WriteFile(d.file("koordina"), c.koordina);
    const std::string before = ReadFile(d.file("unstruc"));
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.reason + "\n");
    EXPECT_EQ(LastLogLine(d.file("boogie").c_str()), c.reason);
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == before);
    EXPECT_FALSE(FileExists(d.file("result")));
    EXPECT_FALSE(FileExists(d.file("koordina.t")));
  }
}

// The routine the desktop's Compute menu asks before it starts a thread.
TEST(ComputeRefusals, RoutineTellsNoGridFromAGridWithoutCells) {
  ExpectCleanChild([] {
    StartUpToAllocation("G 1 52 7 11 1\n");
    CHILD_EXPECT(ComputeRefusal('W') == "No grid: give letter U or Y before W");
    CHILD_EXPECT(ComputeRefusal('S') == "No grid: give letter U or Y before S");
    // Reading, building, bed levels and the end need no cells.
    for (char letter : {'U', 'Y', 'V', 'G', 'X', 'R'}) CHILD_EXPECT(ComputeRefusal(letter).empty());
    NoteGridMade("every bed level is above the water level");
    CHILD_EXPECT(ComputeRefusal('C') ==
                 "No cells in the grid before C: every bed level is above the water level");
  });
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannel());
    for (char letter : {'W', 'S', 'N', 'I', 'H', 'M', 'E', 'F'}) CHILD_EXPECT(ComputeRefusal(letter).empty());
    // The channel has no constituent for C.
    CHILD_EXPECT(ComputeRefusal('C') ==
                 "No water-quality constituents before C: give their number on the F 50 data set");
    NoWq = 1;
    CHILD_EXPECT(ComputeRefusal('C').empty());
  });
}

// A letter that the settings of `control` alone refuse is refused before the
// first letter runs, with its own text and exit code: the letters before it
// no longer replace `result` and the grid files first.  Letters after an X
// never run and are not looked at.
TEST(ComputeRefusals, SettingsRefuseALetterBeforeTheFirstLetterRuns) {
  struct Case {
    const char* what;
    std::string letters, extraControl;
    int status;
    std::string boogieTail;
  };
  const std::vector<Case> cases = {
      {"S of a note after W and M, without a time step", "UYHWM (Sed.)", "K 1 70\n", 249,
       "Error in control file. To do a transient sediment computation you have\n"
       "to include a time step in the control file, for example by using the \n"
       "F 33 data set; letter S of F 2 on line 5 is taken from '(Sed.)'\n\n"},
      {"W after M with F 37", "UYHMW", "F 37 1\nF 64 11\n", 251,
       "Error in control file. The F 37 data set should not be used\nwhen computing only water flow (F 2 W)\n\n"},
      {"W after M with the flux-based levels of F 36 in a steady run", "UYHMW", "F 36 5\n", 1,
       "Error: F 36 5 free surface needs a transient computation\n"},
      {"C after M without constituents", "UYHMC", "", 1,
       "No water-quality constituents before C: give their number on the F 50 data set\n"},
      {"S after an X", "X S", "", 0, ""},
  };
  const std::string earlier = "the result of an earlier run\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    CopyChannel(d.path, c.letters, c.extraControl);
    WriteFile(d.file("result"), earlier);
    const std::string unstruc = ReadFile(d.file("unstruc"));
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.boogieTail)) << ReadFile(d.file("boogie"));
    EXPECT_EQ(ReadFile(d.file("result")), earlier);
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == unstruc);
    EXPECT_FALSE(FileExists(d.file("koordina.t")));
  }
}

namespace {

// The channel's grid file with its block given three times: more bed columns
// than the grid of G 1 holds.
std::string ThreeBlocks(const std::string& unstruc) {
  const std::string block = LineOf(unstruc, kBlockLine);
  std::string three = ReplaceLine(unstruc, kBlockLine, block + "\n" + block + "\n" + block);
  return ReplaceLine(three, 1, "1 2500 8300 3 0 0 0 3366");
}

}  // namespace

// A refusal that the grid and the settings decide is made once the grid is
// there and before the first letter that writes a file, with the letter's own
// text and exit code: the letters before it no longer replace `result` and
// the grid files first.  A grid that a later letter changes (Y after H) is not
// judged before that letter.
TEST(ComputeRefusals, GridRefusalsComeBeforeTheFirstLetterThatWrites) {
  const std::string sediment = "F 37 1\nF 64 30\nF 255 2\nF 33 10 5\nS 1 0.0002 0.025\nN 0 1 1.0\n";
  const std::string g6 = "G 6 9999 0 0 1.0 0.01\nF 36 1\n";
  const std::string depthAveraged =
      "Error: no depth-averaged cell for column (2,2), rebuild the grid with F 68 1 or 3 (run letter Y)\n";
  const std::string unstruc = ReadFile(ChannelCaseDir() + "unstruc");
  const struct {
    const char* what;
    std::string letters, extraControl, unstruc, timei;
    int status;
    std::string boogieTail;
    std::string vegdata = "";
  } cases[] = {
      {"S with an F 188 of no block", "UYHMS", sediment + "F 188 9\n", "", "", 249,
       "Error in control file: the F 188 data set selects no block\n"},
      {"S with F 188 -1 and no nested block", "UYHMS", sediment + "F 188 -1\n", "", "", 249,
       "Error in control file: the F 188 data set selects no block\n"},
      // A letter of a note names the note.
      {"S of a note with an F 188 of no block", "UYHM SED", sediment + "F 188 9\n", "", "", 249,
       "Error in control file: the F 188 data set selects no block; letter S of F 2 on line 5 is taken from 'SED'\n"},
      {"S with sediment inflow in timei and on M", "UYHMS", sediment + "M 1 1 0.0001\n", "",
       "D 0 1 2 3 4 5 6 7 8 9\n", 250,
       "Error: Sediment inflow can not be specified in both the timei file and on the M data sets in the control "
       "file: remove it from timei or the M data sets (the first on line 27 of control)\n"},
      {"S with more bed columns than G 1 holds", "UHMS", sediment, ThreeBlocks(unstruc), "", 254,
       "Error - too many bed columns for G 1, check the block ranges\n"},
      {"W with F 68 1 and no depth-averaged block", "UHMW", "F 68 1\n", "", "", 1, depthAveraged},
      {"S with F 68 1 and no depth-averaged block", "UHMS", sediment + "F 68 1\n", "", "", 1, depthAveraged},
      {"W with a G 6 cell beyond the grid", "UYHMW", g6, "", "", 255,
       "Error in G 6 data set, first cell index is wrong\n"},
      {"C with a G 6 cell beyond the grid", "UYHMC", "F 50 1\n" + g6, "", "", 255,
       "Error in G 6 data set, first cell index is wrong\n"},
      {"a steady W whose groups bring in more than they take out", "UYHMW", "F 237 1 6.0\n", "", "", 1,
       "Error in continuity: inflow 6000 kg/s and outflow 5000 kg/s differ: give every group's discharge\n"},
      // A transient flow takes the discharges of the records where no
      // `timei` gives them, and those of `timei`, read ahead, where it does.
      {"a transient W without timei whose groups do not balance", "UYHWM", "F 237 1 4.0\nF 33 1.0 5\nK 1 3\n", "",
       "", 1, "Error in continuity: inflow 4000 kg/s and outflow 5000 kg/s differ: give every group's discharge\n"},
      {"a transient W whose timei rows do not balance", "UYHWM", "F 33 1.0 5\nK 1 3\n", "",
       "D 0 4 5 0 0 0 0 0 0 0\nD 100 4 5 0 0 0 0 0 0 0\n", 1,
       "Error in continuity: inflow 4000 kg/s and outflow 5000 kg/s differ: give every group's discharge\n"},
      {"a transient W with a timei its reader refuses", "UYHWM", "F 33 1.0 5\nK 1 3\n", "", "D x\n", 1,
       "Error in 'timei' file: code 8, line 1: a time after the letter expected\n"},
      // Sound: timei balances the groups that F 237 alone would not.
      {"a transient W whose timei balances the groups", "UYWM", "F 237 1 4.0\nF 33 1.0 5\nK 1 1\n", "",
       "D 0 5 5 0 0 0 0 0 0 0\nD 100 5 5 0 0 0 0 0 0 0\n", 0, ""},
      {"G with no room for the fill", "UYHMG", "F 262 1 0.01\nF 65 2600 8400 3400 10000 1000\n", "", "", 1,
       "Error: Unstructured arrays are too small for the wlinit fill. Increase with the F 65 data set.\n"
       "Error in wlinit fill\n"},
      {"M on a grid file without cells, after H", "UHM", "", BlocksOnly(LineOf(unstruc, kBlockLine)), "", 1,
       "No cells in the grid before M: unstruc holds none (letter Y builds them)\n"},
      // Sound: Y builds the depth-averaged block after H wrote the grid read.
      {"W with F 68 1 on the grid Y builds after H", "UHYW", "F 68 1\nK 1 0 50000\n", "", "", 0, ""},
      // The flow reads `vegdata` in its first iteration: its refusals are
      // checked ahead.  Without an iteration the file is not read (sound).
      {"W with a vegdata whose sizes are not those of F 201", "UYHWM", "F 115 1\nK 1 3\n", "", "", 251,
       "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n", "U 9 9 9\n"},
      {"W with a vegdata cut short", "UYHWM", "F 115 1\nK 1 3\n", "", "", 249,
       "Error in Vegdata file, line i=10, j=3, timestep=0, var=1, level=2\n", "U 1 4 1\nC 10 3 0.1 0.1 0.1 0.1 0.2 0.2\n"},
      {"W with a sound vegdata", "UYHWM", "F 115 1\nK 1 1\n", "", "", 0, "",
       "U 1 4 1\nV 10 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n"},
      {"S with a vegdata whose sizes are not those of F 201", "UYHMS", sediment + "F 115 1\n", "", "", 251,
       "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n", "U 9 9 9\n"},
      {"W without an iteration leaves vegdata unread", "UYHWM", "F 115 1\nK 1 0\n", "", "", 0, "", "U 9 9 9\n"},
  };
  const std::string earlier = "the result of an earlier run\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    CopyChannel(d.path, c.letters, c.extraControl);
    if (!c.unstruc.empty()) WriteFile(d.file("unstruc"), c.unstruc);
    if (!c.timei.empty()) WriteFile(d.file("timei"), c.timei);
    if (!c.vegdata.empty()) WriteFile(d.file("vegdata"), c.vegdata);
    WriteFile(d.file("result"), earlier);
    const std::string before = ReadFile(d.file("unstruc"));
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << r.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_TRUE(EndsWith(log, c.boogieTail)) << log.substr(log.size() - std::min<size_t>(log.size(), 1500));
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == before);
    if (c.status == 0) continue;
    EXPECT_TRUE(ReadFile(d.file("result")) == earlier);
    EXPECT_FALSE(FileExists(d.file("koordina.t")));
  }
}

namespace {

// The record line of group g (3 to 9) in the channel's `unstruc`: groups 1
// and 2 take seven lines each (the record, the faces, five points), the
// empty groups two.
int GroupLine(int g) { return kBlockLine + 15 + 2 * (g - 3); }

// The channel's grid file with group g's record replaced and `points` (lines
// "x y") given after its empty face line.
std::string WithGroup(const std::string& unstruc, int g, const std::string& record, const std::string& points = "") {
  const std::string u = ReplaceLine(unstruc, GroupLine(g), record);
  return points.empty() ? u : ReplaceLine(u, GroupLine(g) + 1, "\n" + points);
}

}  // namespace

// A group that brings or takes water and has no face to take it through is
// refused before the first letter that writes, naming the group and its
// discharge, whichever computation takes the groups' water: the run would
// drop the water, and its start values took the discharge for a jet through
// no area (the flow diverged).  The groups are judged as the letters find
// them: after the mapping of letter Y where Y runs.  A group without
// discharge, one with none in the time series that gives the discharges,
// and one that Y maps onto faces from its points run.
TEST(ComputeRefusals, AGroupWithADischargeAndNoFaceIsRefused) {
  const std::string unstruc = ReadFile(ChannelCaseDir() + "unstruc");
  const std::string sediment = "F 37 1\nF 64 30\nF 255 2\nF 33 10 5\nS 1 0.0002 0.025\nN 0 1 1.0\n";
  const std::string groupThree = WithGroup(unstruc, 3, "1 0 0 1 11 0 0 1000.000000 0.000000");
  const std::string three =
      "Error: discharge group 3 has a discharge of 1000 l/s but no face to take it (it has no points): give it "
      "faces, or discharge 0\n";
  // Column (21,2)'s south side: its midpoint (39, 0).
  const std::string south = "39.0 0.0";
  const struct {
    const char* what;
    std::string letters, extraControl, unstruc, timei;
    int status;
    std::string boogieTail;
  } cases[] = {
      {"a steady W after H", "UYHWM", "", groupThree, "", 1, three},
      {"a steady W without Y: the list as read", "UWM", "", groupThree, "", 1, three},
      {"an outflow group", "UYHWM", "", WithGroup(unstruc, 3, "0 0 0 1 11 0 0 1000.000000 0.000000"), "", 1, three},
      {"a point at no open side", "UYHWM", "", WithGroup(unstruc, 3, "1 0 0 1 11 0 1 1000.000000 0.000000", "50.0 5.0"),
       "", 1,
       "Error: discharge group 3 has a discharge of 1000 l/s but no face to take it (its 1 point takes no face at "
       "its levels 1 to 11): give it faces, or discharge 0\n"},
      {"two groups", "UYHWM", "",
       WithGroup(WithGroup(unstruc, 5, "1 0 0 1 11 0 0 250.000000 0.000000"), 3, "0 0 0 1 11 0 0 1000.5 0.000000"),
       "", 1,
       "Error: discharge groups 3 (1000.5 l/s) and 5 (250 l/s) have a discharge but no face to take it: give them "
       "faces, or discharge 0\n"},
      {"a transient W whose timei gives the group a discharge", "UYHWM", "F 33 1.0 5\nK 1 3\n",
       WithGroup(unstruc, 3, "1 0 0 1 11 0 0 0.000000 0.000000"),
       "D 0 5 5 0 0 0 0 0 0 0\nD 100 5 5 2 0 0 0 0 0 0\n", 1,
       "Error: discharge group 3 has a discharge of up to 2000 l/s in timei but no face to take it (it has no "
       "points): give it faces, or discharge 0\n"},
      {"a sediment run", "UYHMS", sediment, groupThree, "", 1, three},
      // Sound.
      {"a group whose discharge is 0", "UYWM", "K 1 2 50000\n", WithGroup(unstruc, 3, "1 0 0 1 11 0 0 0.0 0.0"), "",
       0, ""},
      {"a group that Y maps from its point", "UYWM", "F 237 2 6.0\nK 1 2 50000\n",
       WithGroup(unstruc, 3, "1 0 0 1 151 0 1 1000.000000 0.000000", south), "", 0, ""},
      // The time series gives it none; the record's discharge no longer
      // makes the start values.
      {"a transient W whose timei gives the group none", "UYWM", "F 33 1.0 5\nK 1 3\n", groupThree,
       "D 0 5 5 0 0 0 0 0 0 0\nD 100 5 5 0 0 0 0 0 0 0\n", 0, ""},
  };
  const std::string earlier = "the result of an earlier run\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    CopyChannel(d.path, c.letters, c.extraControl);
    WriteFile(d.file("unstruc"), c.unstruc);
    if (!c.timei.empty()) WriteFile(d.file("timei"), c.timei);
    WriteFile(d.file("result"), earlier);
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << r.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_TRUE(EndsWith(log, c.boogieTail)) << log.substr(log.size() - std::min<size_t>(log.size(), 1500));
    if (c.status != 0) {
      EXPECT_TRUE(ReadFile(d.file("unstruc")) == c.unstruc);
      EXPECT_TRUE(ReadFile(d.file("result")) == earlier);
      EXPECT_FALSE(FileExists(d.file("koordina.t")));
      continue;
    }
    // Computed: a new result, no divergence.
    EXPECT_NE(ReadFile(d.file("result")), earlier);
    EXPECT_EQ(log.find("diverged"), std::string::npos);
  }
}
