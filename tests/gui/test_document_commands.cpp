// The document's pause, generation, reading, block and group commands, run
// by id through the router on the offscreen main window, on the channel
// whose initial run only reads its grid file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDialog>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "files/result_file.h"
#include "gui/commands/command_guard.h"
#include "gui/plots/map_plot.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/pause.h"
#include "model/runstate.h"
#include "runctl/compute_refusals.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"
#include "support/view_commands_case.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The texts of the modal dialogs that `action` showed, each closed with OK.
std::vector<std::string> DocumentModalTexts(const std::function<void()>& action) {
  std::vector<std::string> texts;
  for (const ModalSeen& m : RunAnsweringModals(action)) texts.push_back(m.text.toStdString());
  return texts;
}

// Runs one id; the warnings it showed and whether it asked for a redraw.
struct Ran {
  std::vector<std::string> warnings;
  bool redrew = false;
};
Ran RunId(int id) {
  Ran ran;
  ran.warnings = DocumentModalTexts([&] { ran.redrew = Redraws(id); });
  return ran;
}

bool BoogieHas(const std::string& text) { return ReadFile("boogie").find(text) != std::string::npos; }

}  // namespace

// The six pause points set the flag quietly; one inner and one outer loop
// redraw; Go clears the flag and puts " Go " in the status text without a
// redraw; the two geodata modes redraw.
TEST(DocumentCommands, PauseGoAndModes) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    struct Case {
      int id;
      int pause;  // -1: not changed
      int mode;   // -1: not changed
      bool redraw;
    };
    const Case cases[] = {
        {42966, 1, -1, false}, {32969, 2, -1, false}, {32970, 3, -1, false},  {32971, 4, -1, false},
        {32974, 5, -1, false}, {32975, 6, -1, false}, {33022, 100, -1, true}, {33024, 101, -1, true},
        {32973, 0, -1, false}, {33007, -1, 22, true}, {33008, -1, 24, true},
    };
    for (const Case& c : cases) {
      PauseFlag = 77;
      EditMode = 0;
      SetMessageText("before");
      if (Redraws(c.id) != c.redraw) ChildFail(__FILE__, __LINE__, "redraw of " + std::to_string(c.id));
      if (PauseFlag != (c.pause < 0 ? 77 : c.pause)) ChildFail(__FILE__, __LINE__, "pause of " + std::to_string(c.id));
      if (EditMode != (c.mode < 0 ? 0 : c.mode)) ChildFail(__FILE__, __LINE__, "mode of " + std::to_string(c.id));
      // Go says so; the two geodata modes say what a press does now.
      const std::string said = GetMessageText();
      const bool right = c.id == 32973   ? said == " Go "
                         : c.id == 33007 ? said.rfind("Add 5 geodatapoints: ", 0) == 0
                         : c.id == 33008 ? said.rfind("View geodata point info: ", 0) == 0
                                         : said == "before";
      if (!right) ChildFail(__FILE__, __LINE__, "status text of " + std::to_string(c.id) + ": " + said);
    }
    PauseFlag = 0;
  });
}

// A flow held after its SIMPLE corrections writes no iteration until Go;
// while it is held the grid commands are refused, and after Go it ends.
TEST(DocumentCommands, PauseHoldsTheFlowUntilGo) {
  TempDir d;
  PrepareChannel(d.path, "F 33 10 1\nK 1 1 50000\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(Router().Run(32971));
    CHILD_EXPECT(Router().Run(32785));
    CHILD_EXPECT(WaitUntil(WorkerHeldAtPausePoint, 60));
    WaitUntil([] { return false; }, 2);
    CHILD_EXPECT(!BoogieHas("Iter:"));
    const int cells = NoCells;
    // The command runs only while the engine reads as ready (its check
    // reads "not ready" while another thread holds the allocation lock):
    // wait for that, and say what was shown.  Once under a loaded machine
    // the refusal was missing here.
    CHILD_EXPECT(WaitUntil(EngineReady, 30));
    bool ran = false;
    const std::vector<std::string> shown = DocumentModalTexts([&ran] { ran = Router().Run(32792); });
    if (!ran) ChildFail(__FILE__, __LINE__, "3D Grid did not run");
    if (shown.size() != 1) ChildFail(__FILE__, __LINE__, std::to_string(shown.size()) + " dialogs shown");
    CHILD_EXPECT(shown == std::vector<std::string>{ComputationRunningText});
    CHILD_EXPECT(NoCells == cells && ComputationRunning == 1);
    CHILD_EXPECT(Router().Run(32973));
    CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0; }, 120));
    CHILD_EXPECT(BoogieHas("Iter:"));
  });
}

// One outer loop (F4) in a steady run on a fixed surface, which builds no
// grid to hold before: the run holds after the next outer iteration, at the
// corrections of the one after it, and Go lets it end.  A request the run
// ended before (one iteration) is not left for the next computation.
TEST(DocumentCommands, OneOuterLoopHoldsASteadyRun) {
  TempDir d;
  PrepareChannel(d.path, "K 1 30 50000\n");
  ExpectDesktopChild(d.path, [] {
    ChildAlarm(300);
    // Asked before the start, it acts in the run: 101 becomes 1 in
    // iteration 1, which holds in iteration 2.
    CHILD_EXPECT(Router().Run(33024));
    CHILD_EXPECT(Router().Run(32785));
    CHILD_EXPECT(WaitUntil([] { return WorkerHeldAtPausePoint() || ComputationRunning == 0; }, 240));
    CHILD_EXPECT(WorkerHeldAtPausePoint() && Iter == 2 && PauseFlag == 3);
    CHILD_EXPECT(GetMessageText() == "PauseFlag = 3");
    CHILD_EXPECT(Router().Run(32973));
    CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0; }, 240));
    CHILD_EXPECT(Iter == 30 && PauseFlag == 0);

    iterGlobalMax = 1;
    CHILD_EXPECT(Router().Run(33024));
    CHILD_EXPECT(Router().Run(32785));
    CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0; }, 240));
    CHILD_EXPECT(Iter == 1 && PauseFlag == 1);
    CHILD_EXPECT(Router().Run(32785));
    CHILD_EXPECT(PauseFlag == 0);
    CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0; }, 240));
  });
}

// 3D Grid: refused while the initial run holds the guard; a builder's
// refusal shows its text and computes no areas; a build computes the areas
// and redraws.
TEST(DocumentCommands, Grid3DOnTheChannel) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    const int cells = NoCells;
    CHILD_EXPECT(cells == 2500);
    const int ni = NoGridLinesI, nj = NoGridLinesJ;
    for (int i = 0; i <= ni + 1; ++i)
      for (int j = 0; j <= nj + 1; ++j) m_armap[i][j] = -1;

    // The initial run's hold of the guard.
    ComputationRunning = 1;
    Ran ran = RunId(32792);
    CHILD_EXPECT(ran.warnings == std::vector<std::string>{ComputationRunningText});
    CHILD_EXPECT(ComputationRunning == 1 && NoCells == cells && m_armap[2][2] == -1);
    ComputationRunning = 0;

    const int iLast = Blocks[1].ILast;
    Blocks[1].ILast = ni + 5;
    ran = RunId(32792);
    CHILD_EXPECT(ran.warnings == std::vector<std::string>{" Error in grid generation, see boogie "});
    CHILD_EXPECT(m_armap[2][2] == -1 && ComputationRunning == 0);
    Blocks[1].ILast = iLast;

    ran = RunId(32792);
    CHILD_EXPECT(ran.warnings.empty() && ran.redrew);
    CHILD_EXPECT(NoCells == 2500 && ComputationRunning == 0);
    const BlockRecord& b = Blocks[1];
    CHILD_EXPECT(b.IFirst == 2 && b.ILast == ni - 1 && b.JFirst == 2 && b.JLast == nj - 1);
    for (int i = b.IFirst; i <= b.ILast; ++i)
      for (int j = b.JFirst; j <= b.JLast; ++j)
        if (std::fabs(m_armap[i][j] - 4.0) > 1e-12)
          ChildFail(__FILE__, __LINE__, "m_armap " + std::to_string(i) + " " + std::to_string(j));

    // A block of no size (every point on the origin, as a block sized
    // without corners had): its cells have no volume, and the computation
    // would end the program at its start.  Refused with the reason; the
    // cells, the flow on them and the Map stay as they were, and the edited
    // points stay to be mended.
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.25 + 1e-4 * c;
    const std::vector<DrawCall> map = DrawnAt(DrawMap);
    const double bottom = GridZ[5][4][0];
    std::vector<double> kept;
    for (int i = b.IFirst - 1; i <= b.ILast; ++i)
      for (int j = b.JFirst - 1; j <= b.JLast; ++j) {
        kept.insert(kept.end(), {GridX[i][j], GridY[i][j]});
        GridX[i][j] = GridY[i][j] = 0;
      }
    const std::string refused = "3D Grid not generated: In metric, Error for cell 1, zero volume: 0.000000";
    ran = RunId(32792);
    CHILD_EXPECT(ran.warnings == std::vector<std::string>{refused} && ran.redrew);
    CHILD_EXPECT(NoCells == 2500 && EndsWith(ReadFile("boogie"), refused + "\n"));
    CHILD_EXPECT(GridZ[5][4][0] == bottom && GridX[5][4] == 0 && ComputeRefusal('W').empty());
    bool flowKept = true;
    for (int c = 1; c <= NoCells; ++c) flowKept = flowKept && Cvelx[c] == 0.25 + 1e-4 * c;
    CHILD_EXPECT(flowKept);
    CHILD_EXPECT(Describe(DrawnAt(DrawMap)) == Describe(map));
    // A build that reaches a capacity of F 65 keeps them too.
    const int capacity = MaxCeller;
    MaxCeller = 100;
    ran = RunId(32792);
    MaxCeller = capacity;
    CHILD_EXPECT(ran.warnings.size() == 1 && ran.warnings[0].rfind("Error: too many elements", 0) == 0);
    CHILD_EXPECT(NoCells == 2500 && GridZ[5][4][0] == bottom && Describe(DrawnAt(DrawMap)) == Describe(map));
    size_t at = 0;
    for (int i = b.IFirst - 1; i <= b.ILast; ++i)
      for (int j = b.JFirst - 1; j <= b.JLast; ++j) {
        GridX[i][j] = kept[at++];
        GridY[i][j] = kept[at++];
      }
    CHILD_EXPECT(RunId(32792).warnings.empty() && NoCells == 2500);
  });
}

// The cell rule of 3D Grid replaces the bed `koordina` gave at a point as
// the initial run's build does, and `boogie` says so as it does there; only
// the first build after the read is reported.
TEST(DocumentCommands, Grid3DNamesTheKoordinaLevelsItReplaced) {
  TempDir d;
  PrepareChannel(d.path);
  WriteFile(d.file("koordina"), ChannelPointsWithBed([](int i, int j, double, double, double z) {
              return i == 10 && j == 3 ? 6.0 : z;
            }));
  ExpectDesktopChild(d.path, [] {
    const std::string warning =
        "Warning: the cell rule (F 64 0) replaced the bed of 1 and the surface of 0 of the 306 points of koordina\n"
        "Point (10,3): bed 6.000000 m became 0.000000 m\n";
    CHILD_EXPECT(!BoogieHas("Warning: the cell rule"));
    CHILD_EXPECT(RunId(32792).warnings.empty() && NoCells == 2500);
    if (!EndsWith(ReadFile("boogie"), warning)) ChildFail(__FILE__, __LINE__, ReadFile("boogie"));
    CHILD_EXPECT(GridZ[10][3][1] == 0.0);
    CHILD_EXPECT(RunId(32792).warnings.empty());
    const std::string log = ReadFile("boogie");
    CHILD_EXPECT(log.find("Warning: the cell rule") == log.rfind("Warning: the cell rule"));
  });
}

// Read unstruc with a `koomin` point off the grid, and without `unstruc`:
// the line in `boogie`, the reason in the warning box, and the program goes
// on.  Read result gives back what the file holds, and a cut file or one of
// another cell list shows the reader's text.
TEST(DocumentCommands, ReadingFiles) {
  TempDir d;
  PrepareChannel(d.path);
  WriteFile(d.file("koomin"), "2 2 500.0 500.0 -1.0\n");
  ExpectDesktopChild(d.path, [] {
    // The initial run's letter U read the same files.
    const std::string koomin = "Error in x or y values in koomin file, line 1: point (2,2) is not where the grid has it";
    CHILD_EXPECT(InitialRunBoxes() == std::vector<std::string>{koomin});
    PrepareCommandTests();
    // The box of a refused read: the reason, then what was kept.
    Ran ran = RunId(32774);
    CHILD_EXPECT(ran.warnings.size() == 1 && ran.warnings[0].rfind(koomin + "\n\n", 0) == 0 && ran.redrew);
    CHILD_EXPECT(EndsWith(ReadFile("boogie"), koomin + "\n"));
    CHILD_EXPECT(ReadBusyFlag == 0 && ComputationRunning == 0);
    CHILD_EXPECT(RunCounted({32852, 32851}) == 2);

    std::remove("koomin");
    CHILD_EXPECT(std::rename("unstruc", "unstruc.kept") == 0);
    ran = RunId(32774);
    const std::string missing = "Error reading unstruc file: cannot open file 'unstruc' (No such file or directory)";
    CHILD_EXPECT(ran.warnings.size() == 1 && ran.warnings[0].rfind(missing + "\n\n", 0) == 0 && ran.redrew);
    CHILD_EXPECT(EndsWith(ReadFile("boogie"), missing + "\n"));
    CHILD_EXPECT(TheDesktop.frame->isVisible());
    CHILD_EXPECT(std::rename("unstruc.kept", "unstruc") == 0);
    CHILD_EXPECT(RunId(32774).warnings.empty());
    const int n = NoCells;
    CHILD_EXPECT(n == 2500);
    for (int c = 1; c <= n; ++c) {
      Cvelx[c] = 0.001 * c;
      Cvely[c] = -0.5;
      Pres[c] = 100.0 + c;
    }
    CHILD_EXPECT(WriteResultFile() == 0);
    for (int c = 1; c <= n; ++c) Cvelx[c] = Cvely[c] = Pres[c] = 9;
    ran = RunId(32825);
    CHILD_EXPECT(ran.warnings.empty() && ran.redrew);
    for (int c = 1; c <= n; ++c)
      if (std::fabs(Cvelx[c] - 0.001 * c) > 1e-9 || std::fabs(Cvely[c] + 0.5) > 1e-9 ||
          std::fabs(Pres[c] - 100.0 - c) > 1e-6 * (100.0 + c)) {
        ChildFail(__FILE__, __LINE__, "cell " + std::to_string(c));
        break;
      }
    // A cut file is refused with its line in the box, and changes nothing.
    const std::string written = ReadFile("result");
    WriteFile("result", written.substr(0, written.size() / 2));
    Cvelx[1] = 9;
    ran = RunId(32825);
    CHILD_EXPECT(ran.warnings.size() == 1 && ran.redrew && Cvelx[1] == 9);
    CHILD_EXPECT(!ran.warnings.empty() && ran.warnings[0].rfind("Error reading result file, line ", 0) == 0);
    WriteFile("result", written);
    // The file now names one cell more than the list holds.
    NoCells = n - 1;
    ran = RunId(32825);
    NoCells = n;
    CHILD_EXPECT(ran.warnings.size() == 1 && ran.redrew);
    CHILD_EXPECT(!ran.warnings.empty() && ran.warnings[0].rfind(GetMessageText() + "\n\n", 0) == 0);
  });
}

// Read compres/con2res: without the files nothing is reported; a `con2res`
// of another cell list is refused with the reader's lines in `boogie`, a cut
// one with its line in the box, and the program goes on.
TEST(DocumentCommands, ReadingRestartFiles) {
  TempDir d;
  PrepareChannel(d.path, "F 37 1\nF 64 11\n");
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    Ran ran = RunId(32827);
    CHILD_EXPECT(ran.warnings.empty() && ran.redrew && ReadBusyFlag == 0);
    WriteFile("con2res", "7 1\n");
    ran = RunId(32827);
    CHILD_EXPECT(ran.warnings == std::vector<std::string>{" Error reading compres/con2res, see boogie "});
    CHILD_EXPECT(BoogieHas("Error reading con2res file\n") && ReadBusyFlag == 0 && ComputationRunning == 0);
    // A cut one says why in the box.
    WriteFile("con2res", "2500 1\n");
    ran = RunId(32827);
    CHILD_EXPECT(ran.warnings == std::vector<std::string>{"Error reading con2res file, line 1: the file ends, expected "
                                                          "the 2 concentrations of cell 1"});
  });
}

// Bed levels redraws only when the bed at grid point (2, 2) is a metre or
// more from 0.
TEST(DocumentCommands, BedLevelsRepaintOnlyBelowAMetre) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    for (double z : {0.7, -1.5}) {
      char points[400];
      std::snprintf(points, sizeof points, "E -10 -10 %g\nE 110 -10 %g\nE -10 20 %g\nE 110 20 %g\nZ\n", z, z, z, z);
      WriteFile("geodata", points);
      const Ran ran = RunId(32944);
      CHILD_EXPECT(ran.warnings.empty());
      CHILD_EXPECT(std::fabs(GridZ[2][2][1] - z) < 1e-9);
      CHILD_EXPECT(ran.redrew == (z < -1));
    }
  });
}

// Rotate+ turns the block about grid point (26, 4) counter-clockwise, and
// Rotate- brings it back; a current block that does not exist turns nothing.
// Delete last block drops the count and the current block without a
// redraw.
TEST(DocumentCommands, RotateAndDeleteBlocks) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    CHILD_EXPECT(NoBlocks == 1 && CurrentBlock == 0);
    const int ni = NoGridLinesI, nj = NoGridLinesJ;
    std::vector<double> x0, y0, z0;
    auto each = [&](auto f) {
      for (int i = 0; i <= ni + 1; ++i)
        for (int j = 0; j <= nj + 1; ++j) f(i, j);
    };
    each([&](int i, int j) {
      x0.push_back(GridX[i][j]);
      y0.push_back(GridY[i][j]);
      z0.push_back(GridZ[i][j][1]);
    });
    CHILD_EXPECT(GridX[1][4] == 0 && GridY[1][4] == 6 && GridX[26][4] == 50 && GridY[26][4] == 6);
    CHILD_EXPECT(RunCounted({32990}) == 1);
    CHILD_EXPECT_NEAR(GridX[1][4], 0.190265, 1e-6);
    CHILD_EXPECT_NEAR(GridY[1][4], 1.642213, 1e-6);
    CHILD_EXPECT(RunCounted({32991}) == 1);
    size_t k = 0;
    each([&](int i, int j) {
      if (std::fabs(GridX[i][j] - x0[k]) > 1e-9 || std::fabs(GridY[i][j] - y0[k]) > 1e-9 || GridZ[i][j][1] != z0[k])
        ChildFail(__FILE__, __LINE__, "point " + std::to_string(i) + " " + std::to_string(j));
      ++k;
    });

    CurrentBlock = 5;
    const double x = GridX[1][4];
    CHILD_EXPECT(Router().Run(32990));
    CHILD_EXPECT(GridX[1][4] == x);

    CHILD_EXPECT(RunCounted({32889, 33027}) == 1);  // the selection redraws, the deletion does not
    CHILD_EXPECT(NoBlocks == 0 && CurrentBlock == 0);
    CHILD_EXPECT(Blocks[1].ILast == ni - 1);  // the record stays
    CHILD_EXPECT(RunCounted({33027}) == 0 && NoBlocks == 0);
  });
}

// "Group no." n: a group without a discharge opens CDischarg; OK stores a
// group from 1 to 9 only, and every way out switches to adding areas.  A
// group with a discharge opens nothing and switches to adding areas too.
TEST(DocumentCommands, SideDischargeGroupChoice) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    CHILD_EXPECT(DischargeGroups[1].Discharge == 5000 && DischargeGroups[3].Discharge == 0);
    struct Case {
      const char* name;
      const char* group;  // typed into the group number; null: Cancel
      bool stored;        // else refused by its range, then Cancel
    };
    const Case cases[] = {{"OK", "3", true}, {"Cancel", nullptr, false}, {"group 0", "0", false}, {"group 12", "12", false}};
    for (const Case& c : cases) {
      // The records are megabytes: cleared in place, never through a copy on the stack.
      for (DischargeGroup* g : {&DischargeGroups[3], &DischargeGroups[0]}) {
        g->Discharge = 0;
        g->LevelFrom = g->LevelTo = g->Inflow = g->ZeroGradient = 0;
      }
      EditMode = 0;
      ViewModes.dischargeGroup = 1;
      std::vector<ModalStep> steps;
      if (c.group)
        steps.push_back([&c](QWidget* w) {
          Type(w, 1011, "1.5");
          Type(w, 1008, c.group);
          Type(w, 1009, "2");
          Type(w, 1010, "5");
          Press(w, 1006);
          Press(w, 1);
        });
      else
        steps.push_back([](QWidget* w) { Press(w, 2); });
      QString refusal;
      if (c.group && !c.stored) {
        steps.push_back([&refusal](QWidget* box) {
          refusal = BoxMessage(box);
          static_cast<QDialog*>(box)->accept();
        });
        steps.push_back([](QWidget* w) { Press(w, 2); });
      }
      bool redrew = false;
      CHILD_EXPECT(RunModalSteps([&] { redrew = Redraws(32842); }, steps) == (int)steps.size());
      if (c.group && !c.stored && refusal != "TELVO 2 for Windows: Group number: Enter an integer from 1 to 9.")
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": " + refusal.toStdString());
      const DischargeGroup& g = DischargeGroups[3];
      const bool stored = g.Discharge == 1500 && g.LevelFrom == 2 && g.LevelTo == 5 && g.Inflow == 1 &&
                          g.ZeroGradient == 0 && ViewModes.dischargeGroup == 3;
      const bool untouched = g.Discharge == 0 && g.LevelFrom == 0 && DischargeGroups[0].Discharge == 0;
      if (c.stored ? !stored : !untouched) ChildFail(__FILE__, __LINE__, c.name);
      if (EditMode != 101 || !redrew) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": mode or redraw");
    }
    EditMode = 7;
    std::vector<ModalSeen> seen;
    bool redrew = false;
    seen = RunAnsweringModals([&] { redrew = Redraws(32840); });
    CHILD_EXPECT(seen.empty() && EditMode == 101 && ViewModes.dischargeGroup == 1 && redrew);
  });
}

// The commands that change the model are greyed while the shell is not
// ready; pause, Go and the modes never are.
TEST(DocumentCommands, ReadinessGreysTheEdits) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    const std::vector<int> edits = {32788, 32789, 32790, 32791, 32944, 32792, 32825, 32774, 32827, 33027, 32990,
                                    32991, 33020, 33021, 33061, 32840, 32847, 32926};
    const std::vector<int> always = {42966, 32969, 32970, 32971, 32974, 32975, 33022, 33024, 32973, 33007, 33008};
    for (int flag : {1, 0}) {
      InitDoneFlag = flag;
      for (int id : edits) {
        if (Router().Owner(id) != CommandMap::Document) ChildFail(__FILE__, __LINE__, "owner " + std::to_string(id));
        if (Router().State(id)->enabled != (flag == 1)) ChildFail(__FILE__, __LINE__, "state " + std::to_string(id));
      }
      for (int id : always)
        if (!Router().State(id) || !Router().State(id)->enabled)
          ChildFail(__FILE__, __LINE__, "greyed " + std::to_string(id));
    }
    InitDoneFlag = 1;
  });
}
