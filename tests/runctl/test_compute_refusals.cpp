// The letters that compute on the cells or write them are refused without a
// grid and on a grid without cells: the run ends with exit 1, the reason on
// the terminal and as the last line of `boogie`, and `unstruc` as it was.
#include <gtest/gtest.h>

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
       "to include a time step in the control file, for example by using the \nF 33 data set\n\n"},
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
