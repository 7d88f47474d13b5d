// What the editing commands say: every command of the Blocks, Define,
// Generate, Side discharge, Surface source and Roughness menus that adds,
// removes or changes something says in the status line what it did, or
// that there was nothing to do; and no text outlives what it speaks of: a
// press's text is gone once the next command starts, as a command's is.
// On the channel ("F 2 U"), its grid point (i, j) at (2(i - 1), 2(j - 1)) m,
// the view at 800 x 600.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/dialog_steps.h"
#include "support/grid_editor_case.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::string StatusLine() { return TheDesktop.frame->StatusLine().toStdString(); }

ModalStep Ok() { return [](QWidget* dialog) { Press(dialog, 1); }; }
ModalStep Typed(int id, const char* text) {
  return [id, text](QWidget* dialog) {
    Type(dialog, id, text);
    Press(dialog, 1);
  };
}

// Grid size input: 40 lines in I, 5 in J (the channel's own size does not
// leave G 1's two lines beyond the block).
ModalStep Typed2() {
  return [](QWidget* dialog) {
    Type(dialog, 1000, "40");
    Type(dialog, 1001, "5");
    Press(dialog, 1);
  };
}

// A press on grid point (5,3) in the NoMovePoints mode: the text a command
// after it must not leave standing.
void MakeNoMovePointByPress() {
  // Where the press finds it, whatever a command before moved.
  GridX[5][3] = 8;
  GridY[5][3] = 4;
  ViewType = ViewGridEditor;
  EditMode = 1;
  RepaintRecorded();
  const QPoint at = ClientOf(8, 4);
  PressAt(at.x(), at.y());
  ReleaseAt(at.x(), at.y());
}

struct Row {
  const char* name;
  std::function<void()> setUp;  // after the press
  int id;
  std::vector<ModalStep> steps;
  // What the status line says after the command: the whole line, or, where
  // it ends with "…", how it begins.
  std::string said;
};

bool Says(const std::string& line, const std::string& want) {
  const std::string dots = "…";
  if (want.size() >= dots.size() && want.compare(want.size() - dots.size(), dots.size(), dots) == 0)
    return line.rfind(want.substr(0, want.size() - dots.size()), 0) == 0;
  return line == want;
}

}  // namespace

TEST(CommandStatus, EveryEditingCommandSaysWhatItDid) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    const BlockRecord block = Blocks[1];
    const auto none = [] {};
    const auto oneBlock = [block] {
      NoBlocks = 1;
      Blocks[1] = block;
      CurrentBlock = 0;
    };
    const Row rows[] = {
        // The case: the press made NoMovePoint 1, the command deletes it.
        {"Delete NoMovePoint", none, 32908, {}, "NoMovePoint 1 deleted: grid point (5,3); 0 left"},
        {"Delete NoMovePoint, none", [] { NoMovePointCount = 0; }, 32908, {},
         "No NoMovePoint to delete: nothing deleted"},
        {"Delete last Surfacepoint",
         [] {
           NoSurfacePoints = 1;
           SurfacePoints[1] = {10, 20, 1.5};
           ViewModes.surfacePointWaiting = 0;
         },
         32982, {}, "Surface point 1 deleted, at (10.00, 20.00) m, level 1.5 m; 0 left"},
        {"Delete last Surfacepoint, none placed",
         [] {
           NoSurfacePoints = 1;
           SurfacePoints[1] = {0, 0, 2};
           ViewModes.surfacePointWaiting = 1;
         },
         32982, {}, "Surface point 1 deleted (it had no place yet), level 2 m; 0 left"},
        {"Delete last Surfacepoint, none", [] { NoSurfacePoints = 0; }, 32982, {},
         "No surface point to delete: nothing deleted"},
        {"Delete last connection",
         [] {
           Connections[0] = {5, 7, 3, 3};
           NoConnections = 1;
         },
         32799, {}, "Connection 1 deleted: (5,3) is no longer tied to (7,3) (neither point moves); 0 left"},
        {"Delete last connection, none", [] { NoConnections = 0; }, 32799, {},
         "No connection to delete: nothing deleted"},
        {"Connect points mode", [] { ViewModes.connectMode = 0; }, 32798, {}, "Connect points mode: …"},
        {"Connect points mode ended", [] { ViewModes.connectMode = 1; }, 32798, {}, "Connect points mode ended: …"},
        {"Add block", none, 32793, {},
         "Add block: click corner 1 of 4 of the new block in the GridEditor (counter-clockwise)"},
        {"Set NoMovePoints mode", [] { EditMode = 0; }, 32776, {}, "NoMovePoints mode: …"},
        {"Set Surfacepoint", [] { NoSurfacePoints = 0; }, 32981, {Typed(1005, "1.5")},
         "Surface point 1 added at level 1.5 m: click its place in the GridEditor"},
        {"Give coordinates, OK",
         [] {
           ViewModes.pickI = 5;
           ViewModes.pickJ = 3;
         },
         32801, {Ok()}, "Grid point (5,3) stays at (8.00, 4.00) m, bed level …"},
        {"Give coordinates, x typed", none, 32801, {Typed(1000, "8.5")}, "Grid point (5,3) placed at (8.50, 4.00) m, …"},
        {"Attract to point I", [] { NoAttractions = 0; }, 32909, {Ok()},
         "Attraction 1 stored: point (5,3), coefficients 1 and 1"},
        {"Attract to point I again", none, 32909, {Ok()}, "Attraction 1 kept as it was: point (5,3), coefficients 1 and 1"},
        {"Attract to point I, coefficient typed", none, 32909, {Typed(1011, "2")},
         "Attraction 1 replaced: point (5,3), coefficients 2 and 1"},
        {"Set Deletegeodata mode, nothing read", none, 32906, {Ok()}, "Remove geodata points mode: …"},
        {"Set Addgeodata mode", none, 32907, {Typed(1005, "7.5")}, "Add geodata points mode, level 7.5 m: …"},
        {"Add 5 geodatapoints", none, 33007, {}, "Add 5 geodatapoints: no geodata points held, …"},
        {"View geodata point info", none, 33008, {}, "View geodata point info: no geodata points held, …"},
        {"Boundary", oneBlock, 32788, {}, "Boundary: block 1 generated"},
        {"Elliptic", oneBlock, 32789, {}, "Elliptic: block 1 generated"},
        {"TransfiniteI", oneBlock, 32790, {}, "TransfiniteI: block 1 generated"},
        {"TransfiniteJ", oneBlock, 32791, {}, "TransfiniteJ: block 1 generated"},
        {"Rotate+", oneBlock, 32990, {}, "Block 1 rotated by 5 degrees counter-clockwise about grid point (26,4)"},
        {"Rotate-", oneBlock, 32991, {}, "Block 1 rotated by 5 degrees clockwise about grid point (26,4)"},
        {"Rotate+, no such block", [] { CurrentBlock = 5; }, 32990, {},
         "No block 5 to rotate: nothing turned (the grid has 1 block)"},
        {"Select block 5", oneBlock, 32893, {}, "No block 5 to select: the grid has 1; the selection stays"},
        {"3D Grid", none, 32792, {}, "3D Grid generated: …"},
        {"Side discharge, group 1", none, 32840, {}, "Group 1 chosen (…"},
        {"Side discharge, Values", none, 32837, {Ok()}, "Group 1 kept as it was: 5 m3/s inflow, …"},
        {"Side discharge, Values typed", none, 32837, {Typed(1011, "2")}, "Group 1 stored: 2 m3/s inflow, …"},
        {"Add areas", none, 32838, {},
         "Add areas: a press in the DischargeEditor adds the boundary column nearest to it to group 1 (2 m3/s …"},
        {"Add area series 10", none, 32980, {},
         "Add area series 10: a press in the DischargeEditor adds 10 boundary columns from the nearest to group 1 …"},
        {"Surface source, Add areas", none, 32849, {},
         "Surface source Add areas: a press in the DischargeEditor adds the top cell nearest to it to surface source 0 "
         "(component 0, 0 kg/s, 0 cells)"},
        {"Surface source, Values", none, 32848, {Typed(1012, "2.5")},
         "Surface source values stored: a press in the DischargeEditor adds the top cell nearest to it to surface "
         "source 0 (component 0, 2.5 kg/s, 0 cells)"},
        {"Surface source, Remove last area", [] { EditMode = 103; }, 32850, {},
         "nothing removed: surface source 0 has no cells…"},
        {"Roughness brush", none, 33066, {}, "Roughness brush: 3 x 3 columns a press in the RoughnessEditor"},
        {"Roughness brush, 225 cells", none, 33070, {}, "Roughness brush: 13 x 13 columns a press in the RoughnessEditor"},
        {"Resize block",
         [] {
           // The channel's own corners.
           const double corners[4][2] = {{0, 0}, {100, 0}, {100, 10}, {0, 10}};
           for (int k = 0; k < 4; ++k)
             ViewState.blockCorners[k][0] = corners[k][0], ViewState.blockCorners[k][1] = corners[k][1];
           EditMode = 14;
         },
         32795, {Typed2()},
         "Block 1 resized: 40 by 5 grid lines (i 1 to 40, j 1 to 5) on the four corners"},
        {"Delete last block", oneBlock, 33027, {},
         "Block 1 deleted (its grid points stay in memory, a later block on them takes them); 0 left"},
        {"Delete last block, none", [] { NoBlocks = 0; }, 33027, {}, "No block to delete: nothing deleted"},
        // A command that changes nothing says nothing: the press's text goes.
        {"Update", oneBlock, 32852, {}, ""},
    };
    std::string wrong;
    for (const Row& row : rows) {
      // A press's text first, which each command must not leave standing.
      NoMovePointCount = 0;
      MakeNoMovePointByPress();
      const std::string pressSaid = StatusLine();
      if (pressSaid != "Grid point (5,3) made NoMovePoint 1") wrong += "\n  the press said \"" + pressSaid + "\"";
      row.setUp();
      const int ran = RunModalSteps([&row] { Router().Run(row.id); }, row.steps);
      const std::string said = StatusLine();
      if (ran != (int)row.steps.size())
        wrong += std::string("\n  ") + row.name + ": " + std::to_string(ran) + " dialogs";
      if (!Says(said, row.said))
        wrong += std::string("\n  ") + row.name + " said \"" + said + "\", not \"" + row.said + "\"";
    }
    if (!wrong.empty()) ChildFail(__FILE__, __LINE__, wrong);
  });
}

// A computation computes on the grid in memory: after Delete last block
// took its only block each of the three refuses and names that grid, while
// `unstruc` still holds the block (before, "No block in the grid before W:
// unstruc gives none").
TEST(CommandStatus, AComputationWithoutABlockNamesTheGridInMemory) {
  TempDir d;
  PrepareChannel(d.path);
  const std::string unstruc = ReadFile(d.file("unstruc"));
  ExpectDesktopChild(d.path, [] {
    ShowView();
    CHILD_EXPECT(Router().Run(33027) && NoBlocks == 0);  // Delete last block
    const struct {
      int id;
      char letter;
    } computations[] = {{32785, 'W'}, {32786, 'S'}, {32787, 'C'}};
    for (const auto& c : computations) {
      const std::string want = std::string("No block in the grid in memory before ") + c.letter +
                               ": Blocks > Add block and Size block make one, File > Read unstruc file reads those "
                               "of unstruc";
      const std::vector<std::string> boxes = WarningsOf([&c] { Router().Run(c.id); });
      if (boxes != std::vector<std::string>{want})
        ChildFail(__FILE__, __LINE__, std::string("letter ") + c.letter + ": " + (boxes.empty() ? "" : boxes[0]));
      CHILD_EXPECT(ComputationRunning == 0);
    }
  });
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == unstruc);
}

// 3D Grid builds the cells by the cell rule, which puts the bed and water
// levels of the grid points on its own: the fixed levels of the channel's
// rule (F 64 0) move a bed given with Give coordinates back to 0, and keep
// bed that rule 1 keeps, but not a water level.  The status said only how
// many cells it made; it says which levels it moved, and nothing where it
// moved none.
TEST(CommandStatus, ThreeDGridSaysWhichLevelsItsCellRuleMoved) {
  const struct {
    const char* rule;
    double water;  // given at (6,3), as Surface gives it
    std::string said;
  } cases[] = {
      {"", 1.0, "3D Grid generated: 2500 cells in 1 block; its cell rule (F 64 0) moved the levels of 1 grid point "
                "(the bed of 1, the water level of 0), the first (5,3): bed 0.3 m to 0 m"},
      {"", 1.2, "3D Grid generated: 2500 cells in 1 block; its cell rule (F 64 0) moved the levels of 2 grid points "
                "(the bed of 1, the water level of 1), the first (5,3): bed 0.3 m to 0 m"},
      {"F 64 1\n", 1.2, "3D Grid generated: 2250 cells in 1 block; its cell rule (F 64 1) moved the levels of 1 grid "
                        "point (the bed of 0, the water level of 1), the first (6,3): water level 1.2 m to 1 m"},
      {"F 64 1\n", 1.0, "3D Grid generated: 2250 cells in 1 block"},
  };
  for (const auto& c : cases) {
    TempDir d;
    PrepareChannel(d.path, c.rule);
    const std::string said = c.said;
    const double water = c.water;
    ExpectDesktopChild(d.path, [said, water] {
      ShowView();
      ViewModes.pickI = 5;
      ViewModes.pickJ = 3;
      CHILD_EXPECT(RunModalSteps([] { Router().Run(32801); }, {Typed(1003, "0.3")}) == 1);  // Give coordinates
      CHILD_EXPECT(GridZ[5][3][1] == 0.3);
      GridZ[6][3][NoGridLinesK] = water;
      CHILD_EXPECT(Router().Run(32792));  // 3D Grid
      if (StatusLine() != said) ChildFail(__FILE__, __LINE__, "said \"" + StatusLine() + "\"");
    });
  }
}

// A release after a press finishes it: a click keeps the press's text; a
// drag says its own.  The next press's text replaces both.
TEST(CommandStatus, AReleaseKeepsItsPresssText) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    EditMode = 0;
    const QPoint at = ClientOf(8, 4);
    PressAt(at.x(), at.y());
    ReleaseAt(at.x(), at.y());
    CHILD_EXPECT(StatusLine() == "Grid point (5,3) picked");
    PressAt(at.x(), at.y());
    ReleaseAt(at.x() + 10, at.y());
    CHILD_EXPECT(StatusLine().rfind("Grid point (5,3) moved by (", 0) == 0);
    // A command that says nothing clears the drag's text.
    CHILD_EXPECT(Router().Run(32852));
    CHILD_EXPECT(StatusLine().empty());
  });
}
