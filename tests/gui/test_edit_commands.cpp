// The view's editing commands, run by id through the router on the
// offscreen desktop: blocks sized and resized from the clicked corners,
// attractions, coordinates, NoMovePoints, connections, surface points,
// contour values, the Surface and Sector generations, and their refusals.
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "gui/commands/block_limits.h"
#include "gui/dialogs/cwarning.h"
#include "gui/shell/document.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/grid_editor_case.h"
#include "support/gui_child.h"
#include "support/view_commands_case.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr const char* kEditCommandsBusy = "A computation is running; try again when it has finished";

bool Near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) < tol; }

// Answers a dialog: each (id, text) typed, each id in `ticks` clicked, then
// OK (1) or Cancel (2).
ModalStep Answer(std::vector<std::pair<int, QString>> typed, std::vector<int> ticks = {}, int button = 1) {
  return [typed, ticks, button](QWidget* dialog) {
    for (const auto& [id, text] : typed) Type(dialog, id, text);
    for (int id : ticks) Press(dialog, id);
    Press(dialog, button);
  };
}
ModalStep Cancel() { return [](QWidget* dialog) { Press(dialog, 2); }; }

// Reads the warning into `text` and closes it.
ModalStep EditWarning(std::string& text) {
  return [&text](QWidget* box) {
    text = Shown(box, 1002).toStdString();
    Press(box, 1);
  };
}

// Runs `id` under the steps; the number of steps run, and in `redrew`
// whether the handler asked for a redraw (not the paints Qt itself makes
// when a modal dialog has gone).
int RunWith(int id, std::vector<ModalStep> steps, bool* redrew = nullptr) {
  return RunModalSteps(
      [id, redrew] {
        const bool r = Redraws(id);
        if (redrew) *redrew = r;
      },
      std::move(steps));
}

// The plots out of the drawing and the status refresh of the initial run
// ended.
void Settle() { PrepareCommandTests(); }

ModalStep Lines(int ni, int nj) { return Answer({{1000, QString::number(ni)}, {1001, QString::number(nj)}}); }

// Four corners as four accepted presses leave them.
void GiveCorners() {
  const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int k = 0; k < 4; ++k) ViewState.blockCorners[k][0] = corners[k][0], ViewState.blockCorners[k][1] = corners[k][1];
  EditMode = 14;
}

bool BlockIs(int b, int i0, int i1, int j0, int j1) {
  const BlockRecord& r = Blocks[b];
  return r.IFirst == i0 && r.ILast == i1 && r.JFirst == j0 && r.JLast == j1;
}

bool PointAt(int i, int j, double x, double y) { return Near(GridX[i][j], x) && Near(GridY[i][j], y); }

constexpr int kSize = 32794, kResize = 32795, kSizeNested = 32796, kResizeNested = 32797, kSizeNested2 = 33058;

}  // namespace

TEST(EditCommands, SizeBlockAndTheGridLimit) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 8 8 11 1\n");
  ExpectDesktopChild(d.path, [] {
    Settle();
    GiveCorners();
    CHILD_EXPECT(RunWith(kSize, {Lines(6, 4)}) == 1);
    CHILD_EXPECT(NoBlocks == 1 && BlockIs(1, 2, 6, 2, 4));
    const BlockRecord& r = Blocks[1];
    CHILD_EXPECT(r.NestLevel == 0 && r.Mark1 == 1 && r.Mark2 == 0 && r.Mark3 == 1 && r.FixedLevels == 1 &&
                 r.Visible == 1 && r.NoLevels == NoGridLinesK);
    CHILD_EXPECT(PointAt(1, 1, 0, 0) && PointAt(6, 4, 10, 10) && PointAt(1, 4, 10, 0) && PointAt(6, 1, 0, 10));
    CHILD_EXPECT(PointAt(1, 2, 10.0 / 3, 0) && PointAt(3, 1, 0, 4));
    CHILD_EXPECT(EditMode == 0 && CurrentBlock == 0);

    // The second block would need j 6..8 of an 8 x 8 grid.
    GiveCorners();
    const double x = GridX[3][3];
    std::string warning;
    CHILD_EXPECT(RunWith(kSize, {Lines(6, 4), EditWarning(warning)}) == 2);
    CHILD_EXPECT(warning ==
                 "Error, increase G 1 values in control file and try again\n"
                 "The second integer on G 1 data set (lines in J) should be at least 10 (it is 8; the first is "
                 "enough)\n");
    CHILD_EXPECT(NoBlocks == 1 && BlockIs(1, 2, 6, 2, 4) && GridX[3][3] == x && EditMode == 14);

    // Cancel changes nothing and does not redraw.
    bool redrew = false;
    CHILD_EXPECT(RunWith(kSizeNested, {Cancel()}, &redrew) == 1);
    CHILD_EXPECT(NoBlocks == 1 && EditMode == 14 && !redrew);

    // A full table: refused before the dialog.
    NoBlocks = 99;
    CHILD_EXPECT(WarningsOf([] { Router().Run(kSize); }) == std::vector<std::string>{"Error: Too many blocks, at most 99\n"});
    CHILD_EXPECT(NoBlocks == 99);
    // No block to resize: said, and nothing done.
    NoBlocks = 0;
    std::string told;
    CHILD_EXPECT(RunWith(kResize, {EditWarning(told)}) == 1 && NoBlocks == 0);
    CHILD_EXPECT(told == "No block to resize: Size block makes the first block of the grid");
    // Sizing is an edit: refused while a computation runs.
    ComputationRunning = 1;
    CHILD_EXPECT(WarningsOf([] { Router().Run(kSize); }) == std::vector<std::string>{kEditCommandsBusy});
    ComputationRunning = 0;
    CHILD_EXPECT(NoBlocks == 0);
  });
}

// A block beyond "G 1" is refused with the value that is short and what it
// is; the numbers typed come back at the next opening, so that one of them
// is mended, not both typed again.  A second block of an 8 x 8 grid.
TEST(EditCommands, TheGridLimitNamesWhatIsShortAndKeepsWhatWasTyped) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 8 8 11 1\n");
  ExpectDesktopChild(d.path, [] {
    Settle();
    GiveCorners();
    CHILD_EXPECT(RunWith(kSize, {Lines(6, 4)}) == 1 && NoBlocks == 1);
    struct Case {
      int ni, nj;
      const char* line;  // the second line of the refusal
    };
    const Case cases[] = {
        {6, 4, "The second integer on G 1 data set (lines in J) should be at least 10 (it is 8; the first is enough)"},
        {7, 2, "The first integer on G 1 data set (lines in I) should be at least 9 (it is 8; the second is enough)"},
        {7, 4, "The two first integers on G 1 data set should be at least 9 10 (they are 8 8)"},
    };
    for (const Case& c : cases) {
      GiveCorners();
      std::string warning, shown;
      RunWith(kSize, {Lines(c.ni, c.nj), EditWarning(warning)});
      RunWith(kSize, {[&shown](QWidget* dialog) {
                shown = (Shown(dialog, 1000) + " " + Shown(dialog, 1001)).toStdString();
                Press(dialog, 2);
              }});
      const std::string want =
          "Error, increase G 1 values in control file and try again\n" + std::string(c.line) + "\n";
      const std::string typed = std::to_string(c.ni) + " " + std::to_string(c.nj);
      if (warning != want || shown != typed)
        ChildFail(__FILE__, __LINE__, typed + ": \"" + warning + "\", reopened with " + shown);
      CHILD_EXPECT(NoBlocks == 1);
    }
  });
}

// Resize offers the last block's own numbers of lines, so that OK with
// nothing typed keeps its size (it offered the numbers typed last, those of
// another block); after a refusal it offers the numbers refused.
TEST(EditCommands, ResizeOffersTheBlocksOwnSize) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 12 12 11 1\n");
  ExpectDesktopChild(d.path, [] {
    Settle();
    GiveCorners();
    CHILD_EXPECT(RunWith(kSize, {Lines(6, 4)}) == 1);
    GiveCorners();
    CHILD_EXPECT(RunWith(kSize, {Lines(8, 3)}) == 1 && NoBlocks == 2);
    CHILD_EXPECT(Router().Run(33027) && NoBlocks == 1);  // Delete last block
    // The numbers the Resize dialog offers; left with `button`.
    const auto offered = [](int button) {
      std::string shown;
      GiveCorners();
      RunWith(kResize, {[&shown, button](QWidget* dialog) {
                shown = (Shown(dialog, 1000) + " " + Shown(dialog, 1001)).toStdString();
                Press(dialog, button);
              }});
      return shown;
    };
    CHILD_EXPECT(offered(1) == "6 4");
    CHILD_EXPECT(NoBlocks == 1 && BlockIs(1, 2, 6, 2, 4));

    std::string warning;
    GiveCorners();
    CHILD_EXPECT(RunWith(kResize, {Lines(11, 4), EditWarning(warning)}) == 2 && BlockIs(1, 2, 6, 2, 4));
    CHILD_EXPECT(offered(2) == "11 4");
  });
}

// A refusal's lines go to `boogie` through the log's one routine: once a
// stop has begun (here on a thread that ended at once) no other thread
// writes there, so that the stop's reason stays the last line; the box still
// tells the user.
TEST(EditCommands, ARefusalWritesNoLogLineAfterAStopHasBegun) {
  ExpectCleanChild([] {
    MakeApplication();
    const std::vector<std::string> box{"Error: Too many blocks, at most 99\n"};
    NoBlocks = 99;
    CHILD_EXPECT(WarningsOf([] { CHILD_EXPECT(RefuseTooManyBlocks()); }) == box);
    CHILD_EXPECT(ReadFile("boogie") == "Error: Too many blocks, at most 99\n");
    WriteFile("boogie", "the stop's reason\n");
    std::thread([] { CHILD_EXPECT(ClaimStop()); }).join();
    CHILD_EXPECT(WarningsOf([] { CHILD_EXPECT(RefuseTooManyBlocks()); }) == box);
    CHILD_EXPECT(ReadFile("boogie") == "the stop's reason\n");
  });
}

// In an empty folder no corners were clicked: every grid point of a block
// sized there would fall on the origin, a block of no size whose cells have
// no volume.  Each Size command is refused before its dialog and asks for
// the corners; so is Resize once the corners are gone.  Resize before any
// block says there is none.
TEST(EditCommands, SizeBlockWithoutCornersAsksForThem) {
  const std::vector<std::string> refused = {
      "No block corners given: click the four corners of the block, counter-clockwise, then choose the command "
      "again"};
  TempDir d;
  ExpectDesktopChild(d.path, [&refused] {
    Settle();
    // Before any block there is none to resize: said, not done in silence.
    for (int id : {kResize, kResizeNested})
      if (WarningsOf([id] { Router().Run(id); }) !=
          std::vector<std::string>{"No block to resize: Size block makes the first block of the grid"})
        ChildFail(__FILE__, __LINE__, "not told: " + std::to_string(id));
    for (int id : {kSize, kSizeNested, kSizeNested2}) {
      EditMode = 0;
      if (WarningsOf([id] { Router().Run(id); }) != refused) ChildFail(__FILE__, __LINE__, "not refused: " + std::to_string(id));
      CHILD_EXPECT(NoBlocks == 0 && EditMode == 10);
    }
    GiveCorners();
    CHILD_EXPECT(RunWith(kSize, {Lines(6, 4)}) == 1);
    CHILD_EXPECT(NoBlocks == 1 && PointAt(6, 4, 10, 10));
    for (auto& corner : ViewState.blockCorners) corner[0] = corner[1] = 0;
    CHILD_EXPECT(WarningsOf([] { Router().Run(kResize); }) == refused);
    CHILD_EXPECT(NoBlocks == 1 && PointAt(6, 4, 10, 10) && EditMode == 10);
  });
}

TEST(EditCommands, BlocksSideBySideResizeAndNested) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 12 12 11 1\n");
  ExpectDesktopChild(d.path, [] {
    GiveCorners();
    CHILD_EXPECT(RunWith(kSize, {Lines(6, 4)}) == 1);
    const std::vector<double> first = {GridX[3][2], GridY[3][2], GridX[6][4]};
    CHILD_EXPECT(RunWith(kSize, {Lines(6, 3)}) == 1);
    CHILD_EXPECT(NoBlocks == 2 && BlockIs(1, 2, 6, 2, 4) && BlockIs(2, 2, 6, 6, 7));
    // Resize rewrites the last block only, on the same corners, with
    // straight lines along j between its lines j = 5 and j = 8.
    CHILD_EXPECT(RunWith(kResize, {Lines(10, 4)}) == 1);
    CHILD_EXPECT(NoBlocks == 2 && BlockIs(1, 2, 6, 2, 4) && BlockIs(2, 2, 10, 6, 8));
    CHILD_EXPECT((std::vector<double>{GridX[3][2], GridY[3][2], GridX[6][4]}) == first);
    CHILD_EXPECT(PointAt(1, 5, 0, 0) && PointAt(1, 8, 10, 0) && PointAt(10, 8, 10, 10) && PointAt(10, 5, 0, 10));
    for (int i = 2; i <= 9; ++i)
      for (int j = 6; j <= 7; ++j) CHILD_EXPECT(PointAt(i, j, 10.0 * (j - 5) / 3, 10.0 * (i - 1) / 9));
    CHILD_EXPECT(Blocks[2].NestLevel == 0 && Blocks[2].Mark1 == 1);

    // Nested: the kind and the marks by command.
    struct Case {
      int id, blocks, nest;
    };
    const Case cases[] = {{kResizeNested, 2, 1}, {kSizeNested2, 3, 2}};
    NoBlocks = 1;
    CHILD_EXPECT(RunWith(kSizeNested, {Lines(4, 2)}) == 1);
    CHILD_EXPECT(NoBlocks == 2 && Blocks[2].NestLevel == 1 && Blocks[2].Mark1 == 0 && Blocks[2].Mark3 == 0);
    for (const Case& c : cases) {
      CHILD_EXPECT(RunWith(c.id, {Lines(4, 2)}) == 1);
      CHILD_EXPECT(NoBlocks == c.blocks && Blocks[c.blocks].NestLevel == c.nest && Blocks[c.blocks].Mark1 == 0 &&
                   Blocks[c.blocks].Mark3 == 0 && EditMode == 0);
    }
  });
}

// Attractions, coordinates, modes, deletions and the contour values on the
// channel, with grid point (5, 3) picked.
TEST(EditCommands, AttractionsPointsAndValues) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    Settle();
    NoAttractions = 0;
    const auto pick = [](int i, int j) {
      ViewModes.pickI = i;
      ViewModes.pickJ = j;
    };
    const auto attract = [](int id, const char* c1, const char* c2) {
      return RunWith(id, {Answer({{1011, c1}, {1012, c2}})});
    };
    const auto is = [](int k, int i, int j, int t, double c1, double c2) {
      const Attraction& a = Attractions[k];
      return a.i == i && a.j == j && a.type == t && a.coef1 == c1 && a.coef2 == c2;
    };
    pick(5, 3);
    CHILD_EXPECT(attract(32885, "1.0", "0.5") == 1);
    CHILD_EXPECT(NoAttractions == 1 && is(1, 5, 3, 2, 1.0, 0.5));
    // Cross-sections match by i: the record is overwritten.
    pick(5, 7);
    CHILD_EXPECT(attract(32885, "2", "3") == 1 && NoAttractions == 1 && is(1, 5, 7, 2, 2, 3));
    CHILD_EXPECT(attract(32909, "1", "1") == 1 && NoAttractions == 2 && is(2, 5, 7, 0, 1, 1));
    CHILD_EXPECT(attract(32933, "1", "1") == 1 && NoAttractions == 3 && is(3, 5, 7, 1, 1, 1));
    CHILD_EXPECT(attract(32886, "1", "1") == 1 && NoAttractions == 4 && is(4, 5, 7, 3, 1, 1));
    // Long profiles match by j.
    pick(9, 7);
    CHILD_EXPECT(attract(32886, "4", "4") == 1 && NoAttractions == 4 && is(4, 9, 7, 3, 4, 4));
    // Cancel and an unpicked point store nothing, and both redraw.
    bool redrew = false;
    CHILD_EXPECT(RunWith(32909, {Cancel()}, &redrew) == 1 && NoAttractions == 4 && redrew);
    pick(0, 0);
    CHILD_EXPECT(RunWith(32909, {Answer({{1011, "1"}})}, &redrew) == 1 && NoAttractions == 4 && redrew);
    // A full table refuses a new record.
    NoAttractions = 199;
    pick(30, 4);
    std::string warning;
    CHILD_EXPECT(RunWith(32909, {Answer({}), EditWarning(warning)}) == 2);
    CHILD_EXPECT(warning == "Error: Too many attractions, at most 199" && NoAttractions == 199);
    NoAttractions = 4;

    // Give coordinates.
    pick(5, 3);
    CHILD_EXPECT(RunWith(32801, {Answer({{1000, "1"}, {1002, "2"}, {1003, "3"}})}) == 1);
    CHILD_EXPECT(GridX[5][3] == 1 && GridY[5][3] == 2 && GridZ[5][3][1] == 3);

    // Modes, connections, fixed points.
    struct ModeCase {
      int before, after;
    };
    for (const ModeCase& m : {ModeCase{0, 1}, ModeCase{1, 0}, ModeCase{303, 0}}) {
      EditMode = m.before;
      Router().Run(32776);
      CHILD_EXPECT(EditMode == m.after);
    }
    CurrentBlock = 1;
    ViewModes.connectMode = 0;
    Router().Run(32798);
    CHILD_EXPECT(ViewModes.connectMode == 1 && CurrentBlock == 0 && Router().State(32798)->checked == true);
    Router().Run(32798);
    CHILD_EXPECT(ViewModes.connectMode == 0 && Router().State(32798)->checked == false);
    Router().Run(32793);
    CHILD_EXPECT(EditMode == 10);
    NoConnections = 2;
    NoMovePointCount = 1;
    for (int k = 0; k < 3; ++k) Router().Run(32799), Router().Run(32908);
    CHILD_EXPECT(NoConnections == 0 && NoMovePointCount == 0);

    // Surface points.
    NoSurfacePoints = 0;
    EditMode = 0;
    CHILD_EXPECT(RunWith(32981, {Answer({{1005, "12.5"}})}) == 1);
    CHILD_EXPECT(EditMode == 30 && NoSurfacePoints == 1 && SurfacePoints[1].z == 12.5);
    Router().Run(32982);
    CHILD_EXPECT(NoSurfacePoints == 0);
    NoSurfacePoints = 98;
    EditMode = 0;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32981); }) ==
                 std::vector<std::string>{"Error: Too many surface points, at most 98"});
    CHILD_EXPECT(EditMode == 0 && NoSurfacePoints == 98);

    // Contour line values: spread, automatic, explicit.  The dialog opens
    // with "Automatic" ticked while the values are automatic.
    const auto values = [](std::vector<int> ticks) {
      return RunWith(32951, {Answer({{1010, "0"}, {1009, "2.5"}, {1008, "3"}, {1007, "3.5"}, {1006, "4"},
                                     {1005, "4.5"}, {1011, "6"}},
                                    ticks)});
    };
    CHILD_EXPECT(NoContours == 0 && values({1048, 32966}) == 1 && NoContours == 7);
    for (int k = 0; k <= 6; ++k) CHILD_EXPECT(Near(ContourValues[k], k, 1e-9));
    CHILD_EXPECT(values({}) == 1 && NoContours == 7 && ContourValues[1] == 2.5 && ContourValues[6] == 6);
    CHILD_EXPECT(values({1048}) == 1 && NoContours == -1);

    // Black lines toggles; the sediment dialog stores nothing.
    ViewModes.blackLines = 0;
    Router().Run(32934);
    CHILD_EXPECT(ViewModes.blackLines == 1);
    Router().Run(32934);
    CHILD_EXPECT(ViewModes.blackLines == 0);
    // Sediment parameters shows its dialog, whose one button closes it.
    CHILD_EXPECT(RunWith(32929, {Cancel()}) == 1);

    // While a computation runs, the edits of engine tables are refused.
    ComputationRunning = 1;
    pick(5, 3);
    NoConnections = 1;
    for (int id : {32885, 32801, 32799, 32908})
      CHILD_EXPECT(WarningsOf([id] { Router().Run(id); }) == std::vector<std::string>{kEditCommandsBusy});
    ComputationRunning = 0;
    CHILD_EXPECT(NoAttractions == 4 && GridX[5][3] == 1 && NoConnections == 1);
  });
}

// Surface on a block over grid points 0..10 x 0..10 on the start
// coordinates (x = i, y = j).
TEST(EditCommands, SurfaceFromThePoints) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 12 12 11 1\n");
  ExpectDesktopChild(d.path, [] {
    Settle();
    NoBlocks = 1;
    Blocks[1].IFirst = 1, Blocks[1].ILast = 10, Blocks[1].JFirst = 1, Blocks[1].JLast = 10;
    const int nk = NoGridLinesK;
    const double edge = GridZ[0][4][nk], side = GridZ[4][0][nk];
    NoSurfacePoints = 2;
    SurfacePoints[1] = {0.5, 0.5, 10};
    SurfacePoints[2] = {20.5, 0.5, 12};
    const double before = GridZ[5][5][nk];
    bool redrew = false;
    CHILD_EXPECT(WarningsOf([&] { redrew = Redraws(32983); }) ==
                 std::vector<std::string>{"At least 3 Surface points are required"});
    CHILD_EXPECT(GridZ[5][5][nk] == before && !redrew);
    NoSurfacePoints = 3;
    SurfacePoints[3] = {0.5, 20.5, 14};
    CHILD_EXPECT(WarningsOf([&] { redrew = Redraws(32983); }).empty() && redrew);
    CHILD_EXPECT(Near(GridZ[5][5][nk], 11.35, 1e-9) && Near(GridZ[5][5][nk + 1], 11.35, 1e-9));
    CHILD_EXPECT(GridZ[0][4][nk] == edge && GridZ[4][0][nk] == side);
  });
}

// Sector with "W 6 2 5" and "W 6 8 5" on the start coordinates.
TEST(EditCommands, SectorOnTheLastTwoFixedPoints) {
  TempDir d;
  WriteFile(d.file("control"), "W 6 2 5\nW 6 8 5\n");
  ExpectDesktopChild(d.path, [] {
    Settle();
    CHILD_EXPECT(NoMovePointCount == 2);
    const auto reset = [] {
      for (int i = 1; i <= 9; ++i) GridX[i][5] = i, GridY[i][5] = 5;
      NoMovePointCount = 2;
    };
    const double s = 1.5 * std::sqrt(3.0);
    const double xs[5] = {5 - s, 3.5, 5, 6.5, 5 + s}, below[5] = {3.5, 5 - s, 2, 5 - s, 3.5};
    EditMode = 7;
    bool redrew = false;
    CHILD_EXPECT(RunWith(32988, {Answer({{1050, "3"}}, {1049})}, &redrew) == 1 && redrew);
    for (int k = 0; k < 5; ++k) CHILD_EXPECT(PointAt(3 + k, 5, xs[k], below[k]));
    CHILD_EXPECT(PointAt(2, 5, 2, 5) && PointAt(8, 5, 8, 5) && NoMovePointCount == 7);
    CHILD_EXPECT(ViewState.sectorRadius == 3 && ViewModes.sectorFixedPoints == 1);
    reset();
    CHILD_EXPECT(RunWith(32988, {Answer({{1050, "-3"}})}) == 1);
    for (int k = 0; k < 5; ++k) CHILD_EXPECT(PointAt(3 + k, 5, xs[k], 10 - below[k]));
    CHILD_EXPECT(NoMovePointCount == 2 && ViewModes.sectorFixedPoints == 0);

    // Warnings: the mode stays; every way out redraws.
    struct Case {
      std::vector<std::pair<int, int>> points;
      const char* text;
    };
    const Case cases[] = {
        {{{2, 5}}, "At least two NoMovePoints has to be given"},
        {{{2, 5}, {8, 6}}, "The two last NoMovePoints has to be on the same line"},
    };
    for (const Case& c : cases) {
      reset();
      NoMovePointCount = (int)c.points.size();
      for (size_t k = 0; k < c.points.size(); ++k)
        NoMovePointI[k + 1] = c.points[k].first, NoMovePointJ[k + 1] = c.points[k].second;
      std::string warning;
      CHILD_EXPECT(RunWith(32988, {Answer({{1050, "3"}}, {1049}), EditWarning(warning)}, &redrew) == 2);
      CHILD_EXPECT(warning == c.text && EditMode == 7 && GridY[5][5] == 5 && redrew);
    }
    CHILD_EXPECT(RunWith(32988, {Cancel()}, &redrew) == 1 && redrew);

    // 19998 points held: five more would pass the list.
    reset();
    NoMovePointCount = 19998;
    NoMovePointI[19997] = 2, NoMovePointJ[19997] = 5, NoMovePointI[19998] = 8, NoMovePointJ[19998] = 5;
    std::string warning;
    CHILD_EXPECT(RunWith(32988, {Answer({{1050, "3"}}, {1049}), EditWarning(warning)}) == 2);
    CHILD_EXPECT(warning == "Error: Too many NoMovePoints, at most 19999");
    CHILD_EXPECT(NoMovePointCount == 19998 && GridY[5][5] == 5);
  });
}
