// The letters that compute on the cells or write them are refused without a
// grid and on a grid without cells: the run ends with exit 1, the reason on
// the terminal and as the last line of `boogie`, and `unstruc` as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/fracres.h"
#include "files/kept_read.h"
#include "files/restart_files.h"
#include "files/result_file.h"
#include "files/wlinit.h"
#include "grid/bed_levels.h"
#include "model/boogie.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/text_input.h"
#include "runctl/compute_refusals.h"
#include "support/bounded_wait.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The channel's block line in its `unstruc`.
constexpr int kRefusalBlockLine = 2 + 3366 + 2500 + 8300;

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
  const std::string faces = FirstLines(unstruc, kRefusalBlockLine - 1);
  return "1 2500 8300 0 0 0 0 3366\n" + faces.substr(faces.find('\n') + 1) +
         unstruc.substr(FirstLines(unstruc, kRefusalBlockLine).size());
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
  const std::string block = LineOf(unstruc, kRefusalBlockLine);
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
      {"a block whose first index is above its last", "UYHWM", "", ReplaceLine(unstruc, kRefusalBlockLine, "51 2 6 2 " + block.substr(9)), "",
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
std::string ThreeRefusalBlocks(const std::string& unstruc) {
  const std::string block = LineOf(unstruc, kRefusalBlockLine);
  std::string three = ReplaceLine(unstruc, kRefusalBlockLine, block + "\n" + block + "\n" + block);
  return ReplaceLine(three, 1, "1 2500 8300 3 0 0 0 3366");
}

// A bed file of the channel's grid lines, points and cells whose header
// gives `columns` bed columns, each line of the two-layer form of one size.
std::string BedresWithColumns(int columns) {
  std::string f = "Results from TELVO 2.0, iter = 1\nK 52 7 11 1 " + std::to_string(columns) + " 1.0 2500\n";
  for (int i = 1; i <= 51; ++i)
    for (int j = 1; j <= 6; ++j) f += std::to_string(i) + " " + std::to_string(j) + " 0.0 0.0 1.0 0.0 0.0\n";
  for (int c = 1; c <= columns; ++c) f += std::to_string(c) + " 0 0.025 0.025 0.0 0.0 1.0 0.0 1.0\n";
  return f;
}

}  // namespace

namespace {

// One run of the table below.
struct GridRow {
  const char* what;
  std::string letters, extraControl, unstruc, timei;
  int status;
  std::string boogieTail;
  // Files written into the case before the run.
  std::vector<std::pair<std::string, std::string>> files = {};
  // The letters of a run made in the case first, whose `bedres.t` then
  // becomes its `bedres`.
  std::string before = "";
};

// The table in parts of about ten runs, each a test of its own: the
// settings and the grid of S, W and C; the starts of the flow; `vegdata`;
// the reading letters' files refused, then read.
enum class GridPart { SettingsAndGrid, FlowStarts, Vegdata, ReadersRefuse, ReadersRead };

std::vector<GridRow> GridRows(GridPart part) {
  const std::string sediment = "F 37 1\nF 64 30\nF 255 2\nF 33 10 5\nS 1 0.0002 0.025\nN 0 1 1.0\n";
  const std::string g6 = "G 6 9999 0 0 1.0 0.01\nF 36 1\n";
  const std::string depthAveraged =
      "Error: no depth-averaged cell for column (2,2), rebuild the grid with F 68 1 or 3 (run letter Y)\n";
  const std::string unstruc = ReadFile(ChannelCaseDir() + "unstruc");
  const std::string oneStep = sediment + "K 1 1\n";
  const std::string otherGrid =
      "another grid\nResults, iter = 1\nResiduals: 0 0 0 0 0 0\nRoughness : 0.0\nU 10 20 30 1 0 0\n"
      " i     u     v     w     k    e     p\n";
  const std::string sizeError =
      "No. surfaces in grid: 8300, no. surfaces in result file: 30\nMaxDepth = 1.000000\n"
      "If you are reading an unstruc file that is written at the same time as the result file,\n"
      "then the F 112 data set should be removed from the control file\n"
      "Another cause of this error can be if you are using an F 99 data set\n"
      "with an integer above 1\n"
      "Another possible fix is to use and F 209 data set in the control file.\n"
      "This must then be present and have the same value both at reading and writing the files.\n"
      "If none of these methods work, you can write the whole grid in the unstruc file by using\n"
      "an H at the end of the F 2 data set. Then read this file before reading the result file\n"
      "Error reading result file\n";
  switch (part) {
    case GridPart::SettingsAndGrid:
      return {
          {"S with an F 188 of no block", "UYHMS", sediment + "F 188 9\n", "", "", 249,
           "Error in control file: the F 188 data set selects no block\n"},
          {"S with F 188 -1 and no nested block", "UYHMS", sediment + "F 188 -1\n", "", "", 249,
           "Error in control file: the F 188 data set selects no block\n"},
          // A letter of a note names the note.
          {"S of a note with an F 188 of no block", "UYHM SED", sediment + "F 188 9\n", "", "", 249,
           "Error in control file: the F 188 data set selects no block; letter S of F 2 on line 5 is taken from "
           "'SED'\n"},
          {"S with sediment inflow in timei and on M", "UYHMS", sediment + "M 1 1 0.0001\n", "",
           "D 0 1 2 3 4 5 6 7 8 9\n", 250,
           "Error: Sediment inflow can not be specified in both the timei file and on the M data sets in the control "
           "file: remove it from timei or the M data sets (the first on line 27 of control)\n"},
          {"S with more bed columns than G 1 holds", "UHMS", sediment, ThreeRefusalBlocks(unstruc), "", 254,
           "Error - too many bed columns for G 1, check the block ranges\n"},
          // U appends the block to a grid without one, as Y does; it keeps the
          // block a grid file holds.
          {"W with F 68 1 and a depth-averaged block without cells", "UHMW", "F 68 1\n",
           ChannelGridWithEmptyDepthAveragedBlock(), "", 1, depthAveraged},
          {"S with F 68 1 and a depth-averaged block without cells", "UHMS", sediment + "F 68 1\n",
           ChannelGridWithEmptyDepthAveragedBlock(), "", 1, depthAveraged},
          {"W with F 68 1 on a grid file without the block", "UMW", "F 68 1\nK 1 0 50000\n", "", "", 0, ""},
          {"W with a G 6 cell beyond the grid", "UYHMW", g6, "", "", 255,
           "Error in G 6 data set, first cell index is wrong\n"},
          {"C with a G 6 cell beyond the grid", "UYHMC", "F 50 1\n" + g6, "", "", 255,
           "Error in G 6 data set, first cell index is wrong\n"},
      };
    case GridPart::FlowStarts:
      return {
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
          {"M on a grid file without cells, after H", "UHM", "", BlocksOnly(LineOf(unstruc, kRefusalBlockLine)), "", 1,
           "No cells in the grid before M: unstruc holds none (letter Y builds them)\n"},
          // Sound: Y builds the depth-averaged block after H wrote the grid read.
          {"W with F 68 1 on the grid Y builds after H", "UHYW", "F 68 1\nK 1 0 50000\n",
           ChannelGridWithEmptyDepthAveragedBlock(), "", 0, ""},
      };
    case GridPart::Vegdata:
      return {
          // The flow reads `vegdata` in its first iteration: its refusals are
          // checked ahead.  Without an iteration the file is not read (sound).
          {"W with a vegdata whose sizes are not those of F 201", "UYHWM", "F 115 1\nK 1 3\n", "", "", 251,
           "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n",
           {{"vegdata", "U 9 9 9\n"}}},
          {"W with a vegdata cut short", "UYHWM", "F 115 1\nK 1 3\n", "", "", 249,
           "Error in Vegdata file, line i=10, j=3, timestep=0, var=1, level=2\n",
           {{"vegdata", "U 1 4 1\nC 10 3 0.1 0.1 0.1 0.1 0.2 0.2\n"}}},
          {"W with a sound vegdata", "UYHWM", "F 115 1\nK 1 1\n", "", "", 0, "",
           {{"vegdata", "U 1 4 1\nV 10 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n"}}},
          // A profile before the first T starts the first time set where it
          // lands in a column, which the columns the flow numbers first decide.
          {"W with a vegdata whose first profile comes before its first T", "UYHWM",
           "F 115 1\nF 201 1 4 2\nK 1 1\n", "",
           "", 0, "",
           {{"vegdata",
             "U 1 4 2\nV 10 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\nT 3600\nV 10 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n"}}},
          {"W with a vegdata of more time sets than F 201", "UYHWM", "F 115 1\nF 201 1 4 2\nK 1 1\n", "", "", 252,
           "Error in Vegdata file: number of time steps is larger than what is given on the F 201 data set\n",
           {{"vegdata", "U 1 4 2\nT 0\nV 10 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\nT 1\nT 2\n"}}},
          {"S with a vegdata whose sizes are not those of F 201", "UYHMS", sediment + "F 115 1\n", "", "", 251,
           "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n",
           {{"vegdata", "U 9 9 9\n"}}},
          {"W without an iteration leaves vegdata unread", "UYHWM", "F 115 1\nK 1 0\n", "", "", 0, "",
           {{"vegdata", "U 9 9 9\n"}}},
      };
    case GridPart::ReadersRefuse:
      return {
          // The reading letters: what they read is read ahead where no letter
          // before them writes it, and refused with their own text and code.
          {"R with a result cut short", "UYHRWM", "", "", "", 1,
           "Error reading result file, line 2: the file ends, expected the line of the residuals\n",
           {{"result", "title\nResults, iter = 1\n"}}},
          {"R with a result of another grid", "UYHRWM", "", "", "", 1, sizeError, {{"result", otherGrid}}},
          {"R with F 48 15 and no resultb", "UYHRWM", "F 48 15\n", "", "", 253,
           " cannot open file 'resultb' for reading (No such file or directory)\n"},
          {"R with a bedres of other grid lines", "UYHRS", sediment, "", "", 253,
           "Error in reading bedres file: array size is not correct\n"
           "Number of bedres grid lines in i direction is 10, and in control file 52.\n",
           {{"bedres", "Results from TELVO 2.0, iter = 1\nK 10 7 11 1 0 0.0 0\n"}}},
          // R numbers the bed columns before it compares the file's count.
          {"R with a bedres of other bed columns", "UYHRS", sediment, "", "", 1,
           "Error in reading bedres file, line 2: 3 columns, expected the 250 bed columns of the grid\n",
           {{"bedres", BedresWithColumns(3)}}},
          {"O with a compres cut short", "UYHOM", "F 50 1\n", "", "", 1,
           "Error reading compres file, line 2: the file ends, expected the 1 concentration of cell 3\n",
           {{"compres", "1.0\n2.0\n"}}},
          {"O with a con2res of another grid", "UYHOS", sediment, "", "", 255,
           "Error reading con2res file\ncon2res: No. cells = 10, no. sizes = 1\n"
           "Unstruc/control file: No. cells = 2500, no. sizes = 1\n",
           {{"con2res", "10 1\n"}}},
          {"O with a fracres layer whose fractions do not add up", "UYHOS", sediment, "", "", 253,
           "Error in fracres, i=2,j=2, sum of fractions = 0.500000\n", {{"fracres", "2 2 0.5 0.5 0.5 1.0\n"}}},
          // The sediment start-up judges the layers that O reads before it.
          {"S on a fracres top layer thicker than the active layer", "UYHOS", sediment, "", "", 211,
           "Error in reading fracres file. Top layer larger then coarsest\ngrain size at i,j=2 2\n",
           {{"fracres", "2 2 0.5 1.0 0.5 1.0\n"}}},
          {"S on a fracres top layer that O read before M", "UYOMS", sediment, "", "", 211,
           "Error in reading fracres file. Top layer larger then coarsest\ngrain size at i,j=2 2\n",
           {{"fracres", "2 2 0.5 1.0 0.5 1.0\n"}}},
          {"S on a negative fracres layer", "UYHOS", sediment, "", "", 212,
           "Error, startup, negative bed layer at i,j=2 2\n", {{"fracres", "2 2 -0.5 1.0 0.5 1.0\n"}}},
          {"V with a geodata value that is not a number", "UYHVM", "", "", "", 1,
           "Error reading geodata file, line 2: a number expected, found 'nan'\n",
           {{"geodata", "E 1.0 2.0 0.0\nE 1.0 2.0 nan\nZ 0 0 0\n"}}},
          {"G with a wlinit value that is not a number", "UYHMG", "F 262 1 0.01\n", "", "", 1,
           "Error reading wlinit file, line 2: a number expected, found '1e999'\n",
           {{"wlinit", "2 2 1.0\n3 3 1e999\n"}}},
      };
    case GridPart::ReadersRead:
      return {
          // Sound: a file that a letter before its reader writes is judged at
          // the letter, on what that letter wrote.
          {"R after M wrote the result", "UYHMR", "", "", "", 0, "", {{"result", "title\nResults, iter = 1\n"}}},
          {"O after E wrote the compres", "UYEHOM", "F 50 1\n", "", "", 0, "", {{"compres", "1.0\n2.0\n"}}},
          // Sound files of an earlier run, read after H.
          {"R of a result and a bedres of an earlier run", "UYHRS", oneStep, "", "", 0, "", {}, "UYS"},
          {"O of a con2res of an earlier run and a sound fracres", "UYHOS", oneStep, "", "", 0, "",
           {{"fracres", "2 2 0.0001 1.0 0.5 1.0\n"}}, "UYS"},
          {"V with a sound geodata", "UYHV", "", "", "", 0, "",
           {{"geodata", "E 0.0 0.0 0.0\nE 100.0 10.0 0.0\nZ 0 0 0\n"}}},
          {"G with a sound wlinit", "UYHMG", "F 262 1 0.01\n", "", "", 0, "", {{"wlinit", "2 2 1.0\n"}}},
      };
  }
  return {};
}

// One engine run a row: the status, the end of `boogie`, `unstruc` as it
// was and, when refused, `result` as it was and no `koordina.t`.
void RunGridRows(GridPart part) {
  for (const GridRow& c : GridRows(part)) {
    SCOPED_TRACE(c.what);
    TempDir d;
    if (!c.before.empty()) {
      CopyChannel(d.path, c.before, c.extraControl);
      ASSERT_EQ(RunEngine(d.path).status, 0);
      WriteFile(d.file("bedres"), ReadFile(d.file("bedres.t")));
    } else {
      WriteFile(d.file("result"), "the result of an earlier run\n");
    }
    CopyChannel(d.path, c.letters, c.extraControl);
    if (!c.unstruc.empty()) WriteFile(d.file("unstruc"), c.unstruc);
    if (!c.timei.empty()) WriteFile(d.file("timei"), c.timei);
    for (const auto& [name, text] : c.files) WriteFile(d.file(name), text);
    const std::string before = ReadFile(d.file("unstruc")), result = ReadFile(d.file("result"));
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << r.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_TRUE(EndsWith(log, c.boogieTail)) << log.substr(log.size() - std::min<size_t>(log.size(), 1500));
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == before);
    if (c.status == 0) continue;
    EXPECT_TRUE(ReadFile(d.file("result")) == result);
    EXPECT_FALSE(FileExists(d.file("koordina.t")));
  }
}

}  // namespace

// A refusal that the grid, the settings and the files present decide is made
// once the grid is there and before the first letter that writes a file, with
// the letter's own text and exit code: the letters before it no longer
// replace `result` and the grid files first.  A grid that a later letter
// changes (Y after H) is not judged before that letter, nor a file that a
// letter before its reader writes.
TEST(ComputeRefusals, SettingsAndGridOfSWAndCComeBeforeTheFirstLetterThatWrites) {
  RunGridRows(GridPart::SettingsAndGrid);
}

TEST(ComputeRefusals, FlowStartsComeBeforeTheFirstLetterThatWrites) { RunGridRows(GridPart::FlowStarts); }

TEST(ComputeRefusals, VegdataComesBeforeTheFirstLetterThatWrites) { RunGridRows(GridPart::Vegdata); }

TEST(ComputeRefusals, ReadersFilesAreRefusedBeforeTheFirstLetterThatWrites) {
  RunGridRows(GridPart::ReadersRefuse);
}

TEST(ComputeRefusals, ReadersFilesOfTheRunOrSoundAreRead) { RunGridRows(GridPart::ReadersRead); }

namespace {

// The record line of group g (3 to 9) in the channel's `unstruc`: groups 1
// and 2 take seven lines each (the record, the faces, five points), the
// empty groups two.
int GroupLine(int g) { return kRefusalBlockLine + 15 + 2 * (g - 3); }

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

namespace {

// What a reader, or its check made ahead, made of its file: its code (the
// code of its stop where it stopped), the status text and what it added to
// `boogie`.
struct ReadOutcome {
  int code = 0;
  bool stopped = false;
  std::string status, log;
};

ReadOutcome Outcome(const std::function<int()>& reader) {
  BoogieClose();
  const std::string logBefore = ReadFile("boogie");
  SetMessageText("before");
  ReadOutcome o;
  {
    UnwindFatalStops unwind;
    try {
      o.code = reader();
    } catch (const FatalStopUnwind& stop) {
      o.code = stop.code;
      o.stopped = true;
    }
  }
  BoogieClose();
  o.status = GetMessageText();
  o.log = ReadFile("boogie").substr(logBefore.size());
  return o;
}

}  // namespace

// The check that a reading letter's file gets ahead of the letter refuses
// what the letter's read refuses, with the same code, status text and last
// lines of `boogie`, and says and changes nothing of a file the read takes:
// each check is made on the case first, then the read on the same case.
TEST(ComputeRefusals, ChecksAheadRefuseWhatTheReadsRefuse) {
  const std::string sediment = "F 37 1\nF 64 30\nS 1 0.0002 0.025\nN 0 1 1.0\n";
  using Files = std::vector<std::pair<std::string, std::string>>;
  const auto result = [] { return readres(); };
  const auto checkResult = [] { return CheckReadres(); };
  // O's read gives 2 where no `fracres` is read: its check says 0.
  const auto restart = [] {
    const int r = ReadCompresCon2res();
    return r == 2 ? 0 : r;
  };
  const auto checkRestart = [] {
    FracresLines lines;
    return CheckCompresCon2res(true, true, lines);
  };
  const auto wlinit = [] { return ReadWlinit(); };
  const auto checkWlinit = [] { return CheckWlinit() ? 0 : -1; };
  const auto geodata = [] { return InterpolateBedLevels(); };
  const auto checkGeodata = [] { return CheckBedLevelsInput(); };
  struct Case {
    const char* what;
    std::string extraControl;
    Files files;
    std::function<int()> read, check;
    bool refused;
    // Made in the case before the check (a result file of its grid).
    std::function<void()> prepare = nullptr;
  };
  const auto writeResult = [] { CHILD_EXPECT(WriteResultFile() == 0); };
  const std::vector<Case> cases = {
      {"a result cut short", "", {{"result", "title\nResults, iter = 1\n"}}, result, checkResult, true},
      {"a result of another grid", "",
       {{"result", "t\nResults, iter = 1\nResiduals: 0 0 0 0 0 0\nRoughness : 0.0\nU 10 20 30 1 0 0\n i u\n"}},
       result, checkResult, true},
      {"a result with a face too many", "", {}, result, checkResult, true,
       [] {
         CHILD_EXPECT(WriteResultFile() == 0);
         WriteFile("result", ReadFile("result") + "F 8301 0.0\n");
       }},
      {"a result of the grid", "", {}, result, checkResult, false, writeResult},
      {"no resultb", "F 48 15\n", {}, result, checkResult, true},
      {"a resultb too short", "F 48 15\n", {{"resultb", std::string(16, '\0')}}, result, checkResult, true},
      {"a bedres of other grid lines", sediment, {{"bedres", "Results from TELVO 2.0, iter = 1\nK 10 7 11 1 0 0.0 0\n"}},
       result, checkResult, true},
      {"a bedres of other bed columns", sediment, {{"bedres", BedresWithColumns(3)}}, result, checkResult, true},
      {"a bedres of the grid's bed columns", sediment, {{"bedres", BedresWithColumns(250)}}, result, checkResult, false,
       writeResult},
      {"a compres cut short", "F 50 1\n", {{"compres", "1.0\n2.0\n"}}, restart, checkRestart, true},
      {"a con2res of another grid", sediment, {{"con2res", "10 1\n"}}, restart, checkRestart, true},
      {"a fracres layer whose fractions do not add up", sediment, {{"fracres", "2 2 0.5 0.5 0.5 1.0\n"}}, restart,
       checkRestart, true},
      {"a fracres line outside the grid", sediment, {{"fracres", "99 2 0.5 1.0 0.5 1.0\n"}}, restart, checkRestart,
       true},
      {"a fracres of three layers, one that does not add up", "F 37 3\nF 134 3\nF 64 30\nS 1 0.0002 0.025\nN 0 1 1.0\n",
       {{"fracres", "2 2 0.1 1.0 0.1 1.0 0.1 0.9\n"}}, restart, checkRestart, true},
      {"a sound fracres", sediment, {{"fracres", "2 2 0.0001 1.0 0.5 1.0\n"}}, restart, checkRestart, false},
      {"a wlinit value that is not a number", "F 262 1 0.01\n", {{"wlinit", "2 2 1.0\n3 3 1e999\n"}}, wlinit,
       checkWlinit, true},
      {"a sound wlinit", "F 262 1 0.01\n", {{"wlinit", "2 2 1.0\n"}}, wlinit, checkWlinit, false},
      {"a geodata value that is not a number", "", {{"geodata", "E 1.0 2.0 0.0\nE 1.0 2.0 nan\nZ 0 0 0\n"}}, geodata,
       checkGeodata, true},
      {"a sound geodata", "", {{"geodata", "E 0.0 0.0 0.0\nE 100.0 10.0 0.0\nZ 0 0 0\n"}}, geodata, checkGeodata,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    ExpectCleanChild(d.path, [&] {
      CHILD_EXPECT(LoadChannel(c.extraControl));
      for (const auto& [name, text] : c.files) WriteFile(name, text);
      if (c.prepare) c.prepare();
      const ReadOutcome check = Outcome(c.check);
      const ReadOutcome read = Outcome(c.read);
      CHILD_EXPECT((check.stopped || check.code != 0) == c.refused);
      CHILD_EXPECT((read.stopped || read.code != 0) == c.refused);
      if (!c.refused) {
        CHILD_EXPECT_TEXT(check.log, "");
        CHILD_EXPECT_TEXT(check.status, "before");
        return;
      }
      CHILD_EXPECT(check.code == read.code && check.stopped == read.stopped);
      CHILD_EXPECT_TEXT(check.status, read.status);
      CHILD_EXPECT(!check.log.empty() && EndsWith(read.log, check.log));
    });
  }
}

// Letters R and O store the file their check ahead read (`result`,
// `resultb`, `compres`), without reading it a second time, only while the
// name leads to the file the check read, unchanged, the file had settled
// before the check (its last change older than the check by more than the
// step of file times), and the cell list is the one it was judged on: a file
// written again or changed in place, one changed just before its check, or
// a cell list of another count, is read anew, and refused as the read
// refuses it.  Coarse file times (whole seconds, as ext4 with 128-byte inodes
// keeps them) are shown on any file system by cutting the stamps to them: a
// file changed in place with the same size within the same second keeps its
// stamp there.
TEST(ComputeRefusals, ReadersTakeWhatTheirCheckReadWhileTheFileStaysAsItWas) {
  // A reader: its settings, a write of its file with the value v in every
  // cell, its check, its read, the value it stored in cell 7, and a change
  // of the file in place, the same size, that gives cell 7 the value 0.75.
  struct Reader {
    const char* name;
    std::string control;
    std::function<void(double)> set, write;
    std::function<int()> check, read;
    std::function<double()> seven;
    std::function<void()> changeInPlace;
    bool textStream;
  };
  const auto setU = [](double v) {
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = v;
  };
  const auto writeResult = [=](double v) {
    setU(v);
    CHILD_EXPECT(WriteResultFile() == 0);
  };
  const auto setC = [](double v) {
    for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = v;
  };
  // Replaces the byte at `at` of file `name`, the size kept.
  const auto patch = [](const char* name, long at, const std::string& bytes) {
    FILE* f = std::fopen(name, "r+b");
    CHILD_EXPECT(f != nullptr);
    if (!f) return;
    std::fseek(f, at, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  const std::vector<Reader> readers = {
      {"result", "", setU, writeResult, [] { return CheckReadres(); }, [] { return readres(); }, [] { return Cvelx[7]; },
       [=] { patch("result", (long)ReadFile("result").find("C 7 2.5") + 4, "7"); }, true},
      {"resultb", "F 48 15\n", setU, writeResult, [] { return CheckReadres(); }, [] { return readres(); },
       [] { return Cvelx[7]; },
       [=] {
         const double v = 0.75;
         patch("resultb", 7 * (long)sizeof v, std::string(reinterpret_cast<const char*>(&v), sizeof v));
       },
       false},
      {"compres", "F 50 1\n", setC,
       [=](double v) {
         setC(v);
         CHILD_EXPECT(WriteCompres() == 0);
       },
       [] {
         FracresLines lines;
         return CheckCompresCon2res(true, true, lines);
       },
       [] { return ReadCompresCon2res() == 2 ? 0 : 1; }, [] { return Cwq[0][7]; },
       [=] {
         const std::string text = ReadFile("compres");
         size_t at = 0;
         for (int line = 1; line < 7; ++line) at = text.find('\n', at) + 1;
         patch("compres", (long)at, "7");
       },
       true},
  };
  struct Case {
    const char* what;
    long long step;  // the step of file times shown (0: the file system's own)
    bool settled;    // the check waits until the file has settled
    std::function<void(const Reader&)> between;
    bool readAgain;
    double value;  // in cell 7 after the read (-1: refused)
  };
  constexpr long long second = 1000000000LL;
  const std::vector<Case> cases = {
      {"the same file, settled before its check", 0, true, [](const Reader&) {}, false, 0.25},
      // Within the hour of times cut to hours: a step that the write and the
      // check do not straddle.
      {"the same file, changed just before its check", 3600 * second, false, [](const Reader&) {}, true, 0.25},
      {"written again", 0, true, [](const Reader& r) { r.write(0.75); }, true, 0.75},
      {"changed in place, the same size, after its check", 0, true, [](const Reader& r) { r.changeInPlace(); }, true,
       0.75},
      {"changed in place, the same size, within the second of coarse file times", second, false,
       [](const Reader& r) { r.changeInPlace(); }, true, 0.75},
      {"a cell list of another count", 0, true, [](const Reader&) { NoCells -= 1; }, true, -1},
  };
  for (const Reader& reader : readers)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + ": " + c.what);
      TempDir d;
      ExpectCleanChild(d.path, [&] {
        CHILD_EXPECT(LoadChannel(reader.control));
        FileTimeStepNs = c.step;
        reader.write(0.25);
        if (c.settled)
          CHILD_EXPECT(EXPECT_WAIT_UNTIL("the file settled", [&] { return StampSettled(StampOf(reader.name)); }));
        CHILD_EXPECT(reader.check() == 0);
        c.between(reader);
        // What the read stores comes from the file, or what the check kept of it.
        reader.set(0.0);
        const unsigned long long opened = InputStreamMark();
        const int r = reader.read();
        if (reader.textStream) CHILD_EXPECT((InputStreamMark() != opened) == c.readAgain);
        if (c.value < 0) {
          CHILD_EXPECT(r != 0);
          return;
        }
        CHILD_EXPECT(r == 0);
        CHILD_EXPECT(reader.seven() == c.value);
        // Once taken, nothing stays kept: a second read reads the file.
        const unsigned long long again = InputStreamMark();
        CHILD_EXPECT(reader.read() == 0);
        if (reader.textStream) CHILD_EXPECT(InputStreamMark() != again);
      });
    }
}
