// Mouse editing in the grid editor, driven by QTest presses and releases on
// the offscreen view: pick and drag, connections, NoMovePoints, the corners
// of a new block, water-surface points, and the refusals while a
// computation runs.  The channel's grid point (i, j) lies at
// (2(i - 1), 2(j - 1)) m; at 800 x 600 the scale is 600 / 98 pixels per metre.
#include <gtest/gtest.h>

#include <QAction>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gui/editors/mouse_editing.h"
#include "model/model_editor.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/pause.h"
#include "runctl/compute_threads.h"
#include "support/dialog_steps.h"
#include "support/editor_captions.h"
#include "support/grid_editor_case.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

bool NearMouse(double a, double b) { return std::fabs(a - b) < 1e-6; }

void PutPoint(int i, int j, double x, double y) {
  GridX[i][j] = x;
  GridY[i][j] = y;
}

// A caption of the GridEditor, wherever its block stands, in its colour.
void ExpectCaption(const std::vector<DrawCall>& calls, const std::string& text, Rgb colour) {
  const std::vector<TextAt> captions = CaptionsOf(calls);
  const TextAt* got = CaptionNamed(captions, text);
  if (!got || got->colour != colour) ChildFail(__FILE__, __LINE__, "\"" + text + "\" expected:" + CaptionList(calls));
}

const char* kMouseEditingBusy = "A computation is running; try again when it has finished";

std::string MouseStatusLine() { return TheDesktop.frame->StatusLine().toStdString(); }

// How often `line` stands as a whole line in `text`.
int LinesEqualTo(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = 0; (at = text.find("\n" + line + "\n", at)) != std::string::npos; ++at) ++n;
  return n;
}

}  // namespace

TEST(MouseEditing, PickAndDrag) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    CHILD_EXPECT(std::fabs(ViewState.pixelScale - 6.122448) < 1e-6);
    PressAt(48, 576);
    CHILD_EXPECT(ViewModes.pointPicked == 1 && ViewModes.pickI == 5 && ViewModes.pickJ == 3);
    CHILD_EXPECT(ViewModes.clickX == 48 && ViewModes.clickY == 24);
    ExpectCaption(RepaintRecorded(), "Hit 5 3 ", {255, 0, 255});
    const int redraws = TheDesktop.document->RedrawsAsked();
    ReleaseAt(68, 566);
    CHILD_EXPECT(NearMouse(GridX[5][3], 11.266667) && NearMouse(GridY[5][3], 5.633333));
    CHILD_EXPECT(TheDesktop.document->RedrawsAsked() > redraws);
    CHILD_EXPECT(ViewModes.pointPicked == 1);

    // A point tied to the picked one moves with it; one tied only to the
    // partner stays.
    PutPoint(5, 3, 8, 4);
    Connections[0] = {5, 7, 3, 3};
    Connections[1] = {7, 9, 3, 3};
    NoConnections = 2;
    PressAt(48, 576);
    ReleaseAt(68, 566);
    CHILD_EXPECT(NearMouse(GridX[5][3], 11.266667) && NearMouse(GridY[5][3], 5.633333));
    CHILD_EXPECT(NearMouse(GridX[7][3], 15.266667) && NearMouse(GridY[7][3], 5.633333));
    CHILD_EXPECT(GridX[9][3] == 16 && GridY[9][3] == 4);

    // In the Map the pick works with the last scale, the release moves nothing.
    PutPoint(5, 3, 8, 4);
    PutPoint(7, 3, 12, 4);
    ViewType = ViewMap;
    PressAt(48, 576);
    CHILD_EXPECT(ViewModes.pointPicked == 1 && ViewModes.pickI == 5 && ViewModes.pickJ == 3);
    ReleaseAt(68, 566);
    CHILD_EXPECT(GridX[5][3] == 8 && GridY[5][3] == 4 && GridX[7][3] == 12);
    ViewType = ViewGridEditor;

    // Two points within reach: the lower i wins, then the lower j.  A press
    // on nothing picks nothing and a release then does nothing.
    PutPoint(4, 3, 8.3, 4);
    PressAt(48, 576);
    CHILD_EXPECT(ViewModes.pickI == 4 && ViewModes.pickJ == 3);
    PutPoint(4, 3, 6, 4);
    PutPoint(5, 4, 8, 4.3);
    PressAt(48, 576);
    CHILD_EXPECT(ViewModes.pickI == 5 && ViewModes.pickJ == 3);
    PressAt(400, 100);
    CHILD_EXPECT(ViewModes.pointPicked == 0);
    ReleaseAt(420, 110);
    CHILD_EXPECT(GridX[5][3] == 8 && GridY[5][3] == 4);
  });
}

TEST(MouseEditing, ConnectPoints) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    ViewModes.connectMode = 1;
    PressAt(48, 576);
    ReleaseAt(73, 576);  // over (7, 3) at (12, 4) m
    CHILD_EXPECT(NoConnections == 1);
    const Connection c = Connections[0];
    CHILD_EXPECT(c.i1 == 5 && c.i2 == 7 && c.j1 == 3 && c.j2 == 3);
    CHILD_EXPECT(GridX[5][3] == 12 && GridY[5][3] == 4 && GridX[7][3] == 12);
    CHILD_EXPECT(ViewModes.pointPicked == 0);
    ExpectCaption(RepaintRecorded(), "Connect Points Mode: 1", {128, 128, 0});

    // The Blocks item shows the mode.
    const std::optional<CommandState> state = Router().State(32798);
    CHILD_EXPECT(state && state->checked == true && state->enabled);
    TheDesktop.frame->UpdateAllMenuStates();
    CHILD_EXPECT(TheDesktop.frame->ItemAction(32798)->isChecked());
    ViewModes.connectMode = 0;
    TheDesktop.frame->UpdateAllMenuStates();
    CHILD_EXPECT(!TheDesktop.frame->ItemAction(32798)->isChecked());
    ViewModes.connectMode = 1;

    // A release over nothing connects nothing and never drags.
    PutPoint(5, 3, 8, 4);
    PressAt(48, 576);
    ReleaseAt(300, 300);
    CHILD_EXPECT(NoConnections == 1 && GridX[5][3] == 8);

    // In the Map the press picks, the release ties nothing: the GridEditor
    // alone draws the grid points and names the mode.
    ViewType = ViewMap;
    PressAt(48, 576);
    ReleaseAt(73, 576);
    CHILD_EXPECT(NoConnections == 1 && GridX[5][3] == 8 && ViewModes.pointPicked == 1);
    ViewType = ViewGridEditor;

    // The table is full at 200: a new connection, to (8, 3), is refused.
    NoConnections = 200;
    PressAt(48, 576);
    CHILD_EXPECT(WarningsOf([] { ReleaseAt(86, 576); }) ==
                 std::vector<std::string>{"Error: Too many connections, at most 200"});
    CHILD_EXPECT(NoConnections == 200 && GridX[5][3] == 8 && ViewModes.pointPicked == 1);
  });
}

TEST(MouseEditing, NoMovePointsCornersAndSurfacePoints) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    // Mode 1: the picked point is appended, the caption counts them.
    EditMode = 1;
    const int before = NoMovePointCount;
    Drawn drawn = DrawingsDuring([] { PressAt(48, 576); });
    CHILD_EXPECT(NoMovePointCount == before + 1);
    CHILD_EXPECT(NoMovePointI[before + 1] == 5 && NoMovePointJ[before + 1] == 3);
    CHILD_EXPECT(drawn.redrew);
    ExpectCaption(drawn.last, "NoMovePoint Mode: " + std::to_string(before + 1), {255, 0, 0});
    // Full: a grid point not held yet, (6, 3), is refused.
    NoMovePointCount = 19999;
    CHILD_EXPECT(WarningsOf([] { PressAt(61, 576); }) ==
                 std::vector<std::string>{"Error: Too many NoMovePoints, at most 19999"});
    CHILD_EXPECT(NoMovePointCount == 19999 && ViewModes.pointPicked == 1);
    NoMovePointCount = 0;

    // Modes 10 to 13: corners counter-clockwise are accepted (mode 14).
    EditMode = 10;
    const int corners[4][2] = {{100, 500}, {300, 500}, {300, 300}, {100, 300}};
    for (const auto& c : corners) PressAt(c[0], c[1]);
    CHILD_EXPECT(EditMode == 14);
    CHILD_EXPECT(std::fabs(ViewState.blockCorners[1][0] - 300 / ViewState.pixelScale) < 1e-9);
    CHILD_EXPECT(std::fabs(ViewState.blockCorners[2][1] - 300 / ViewState.pixelScale) < 1e-9);
    std::vector<LineSeg> green;
    for (const LineSeg& l : WindowLinesOf(RepaintRecorded()))
      if (l.pen.colour == Rgb{0, 255, 0} && l.pen.width == 2) green.push_back(l);
    const std::vector<Point> path = {{100, 100}, {100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}};
    CHILD_EXPECT(green.size() == 5);
    for (size_t k = 0; k < green.size() && k + 1 < path.size(); ++k)
      CHILD_EXPECT(std::abs(green[k].to.x - path[k + 1].x) <= 1 && std::abs(green[k].to.y - path[k + 1].y) <= 1);
    // Mode 14 waits: a press changes nothing and does not redraw.
    CHILD_EXPECT(!DrawingsDuring([] { PressAt(500, 100); }).redrew && EditMode == 14);

    // Clockwise corners are refused and given again from the first.
    EditMode = 10;
    CHILD_EXPECT(WarningsOf([&] {
                   for (int k = 3; k >= 0; --k) PressAt(corners[k][0], corners[k][1]);
                 }) == std::vector<std::string>{"Points given in the wrong direction, try again"});
    CHILD_EXPECT(EditMode == 10);
    // An unknown mode does nothing either.
    EditMode = 77;
    CHILD_EXPECT(!DrawingsDuring([] { PressAt(500, 100); }).redrew);

    // Mode 30: the press places the last surface point.
    EditMode = 30;
    NoSurfacePoints = 3;
    SurfacePoints[1] = {10, 2, 1.5};
    SurfacePoints[2] = {20, 8, 1.25};
    drawn = DrawingsDuring([] { PressAt(200, 400); });
    CHILD_EXPECT(std::fabs(SurfacePoints[3].x - 200 / ViewState.pixelScale) < 1e-9);
    CHILD_EXPECT(std::fabs(SurfacePoints[3].y - 200 / ViewState.pixelScale) < 1e-9);
    CHILD_EXPECT(drawn.redrew);
    {
      const std::vector<DrawCall>& calls = drawn.last;
      ExpectCaption(calls, "Surface points mode: 3 points ", {255, 0, 0});
      int squares = 0, levels = 0, triangle = 0;
      for (const DrawCall& c : calls) {
        if (c.op == DrawOp::Polygon && c.pen.colour == Rgb{0, 255, 0}) ++squares;
        if (c.op == DrawOp::Text && c.text.find(" m ") != std::string::npos && c.text[0] == ' ') ++levels;
        if (c.op == DrawOp::LineTo && c.pen.colour == Rgb{0, 255, 0}) ++triangle;
      }
      // Green lines: the open outline of the corners given (4) and one
      // triangle (3).
      CHILD_EXPECT(squares == 3 && triangle == 7);
      CHILD_EXPECT(levels == 3);
    }
  });
}

// While a computation runs, and while it is held at a pause point (Go would
// let it go on with the edit under its feet), the edits of the grid are
// refused; picks, geodata edits and mode changes go on.
TEST(MouseEditing, GridEditsWaitForARunningComputation) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "held at a pause point" : "running");
    TempDir d;
    PrepareChannel(d.path);
    WriteFile(d.file("geodata"), "E 10 4 1\nE 20 4 2\nZ\n");
    ExpectDesktopChild(d.path, [paused] {
      ShowView();
      CHILD_EXPECT(TakeComputationGuard());
      // A computation's worker waiting at pause point 3, as after F3.
      std::thread worker;
      if (paused) {
        PauseFlag = 3;
        worker = std::thread([] {
          MarkEngineWorker();
          PausePoint(3, "PauseFlag = 3");
        });
        CHILD_EXPECT(WaitUntil(WorkerHeldAtPausePoint, 60));
      }
      PressAt(48, 576);
      CHILD_EXPECT(ViewModes.pointPicked == 1 && ViewModes.pickI == 5);
      CHILD_EXPECT(WarningsOf([] { ReleaseAt(68, 566); }) == std::vector<std::string>{kMouseEditingBusy});
      CHILD_EXPECT(GridX[5][3] == 8 && GridY[5][3] == 4);

      ViewModes.connectMode = 1;
      PressAt(48, 576);
      CHILD_EXPECT(WarningsOf([] { ReleaseAt(73, 576); }) == std::vector<std::string>{kMouseEditingBusy});
      CHILD_EXPECT(NoConnections == 0 && GridX[5][3] == 8);
      ViewModes.connectMode = 0;

      EditMode = 1;
      const int before = NoMovePointCount;
      CHILD_EXPECT(WarningsOf([] { PressAt(48, 576); }) == std::vector<std::string>{kMouseEditingBusy});
      CHILD_EXPECT(NoMovePointCount == before && ViewModes.pointPicked == 1);

      EditMode = 10;
      PressAt(100, 500);
      CHILD_EXPECT(EditMode == 11);

      // The geodata list is the view's own.
      CHILD_EXPECT(WarningsOf([] { Router().Run(32856); }).empty() && NoGeodata == 2);
      EditMode = 20;
      CHILD_EXPECT(WarningsOf([] { PressAt(61, 576); }).empty());
      CHILD_EXPECT(NoGeodata == 1 && GeoX[0] == 20);
      if (paused) {
        PauseFlag = 0;
        worker.join();
      }
      ReleaseComputationGuard();
    });
  }
}

// A press repeated at one place adds nothing that the first press added, in
// the model and in the files written, and every press says in the status
// line what it did.  Each case arms its mode from the plain one; a step is a
// press, a release or a change of the case ("" status: not looked at), and
// the status line is emptied before each press, so that each says its own.
TEST(MouseEditing, ARepeatedPressAddsNothingAndEveryPressSaysWhatItDid) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    struct Step {
      std::function<void()> act;
      std::string status;
      bool press = false;
    };
    const auto press = [](int x, int y, std::string status) {
      return Step{[x, y] { PressAt(x, y); }, std::move(status), true};
    };
    const auto release = [](int x, int y, std::string status) {
      return Step{[x, y] { ReleaseAt(x, y); }, std::move(status)};
    };
    const auto surfacePoint = [](const char* level) {
      return [level] {
        RunModalSteps([] { Router().Run(32981); }, {[level](QWidget* dialog) {
                        Type(dialog, 1005, level);
                        Press(dialog, 1);
                      }});
      };
    };
    struct Case {
      const char* name;
      std::function<void()> arm;
      std::vector<Step> steps;
      std::function<bool()> holds;  // what the model holds after the steps
    };
    const char* picked5 = "Grid point (5,3) picked";
    const char* connect5 = "Grid point (5,3) picked: a release on another grid point connects the two";
    const char* corner2 = "Corner 2 of 4 not taken: corner 1 is there; click corner 2 elsewhere";
    const Case cases[] = {
        {"pick",
         [] {},
         {press(48, 576, picked5), press(48, 576, picked5), release(48, 576, picked5),
          press(400, 100, "No grid point under the press: nothing picked; (5,3) stays picked")},
         [] { return GridX[5][3] == 8 && GridY[5][3] == 4 && ViewModes.pickI == 5; }},
        {"drag",
         [] {},
         {press(48, 576, picked5), release(68, 566, "Grid point (5,3) moved by (3.27, 1.63) m to (11.27, 5.63) m"),
          press(68, 566, picked5), release(68, 566, picked5)},
         [] { return NearMouse(GridX[5][3], 11.266667) && NearMouse(GridY[5][3], 5.633333); }},
        {"NoMovePoints",
         [] { EditMode = 1; },
         {press(48, 576, "Grid point (5,3) made NoMovePoint 1"),
          press(48, 576, "Grid point (5,3) is NoMovePoint 1 already: nothing added"),
          press(61, 576, "Grid point (6,3) made NoMovePoint 2"),
          press(48, 576, "Grid point (5,3) is NoMovePoint 1 already: nothing added"),
          press(400, 100, "No grid point under the press: no NoMovePoint added")},
         [] { return NoMovePointCount == 2 && NoMovePointI[2] == 6; }},
        {"block corners",
         [] { EditMode = 10; },
         {press(100, 500, "Corner 1 of 4 given at (16.33, 16.33) m; click corner 2 (counter-clockwise)"),
          press(100, 500, corner2), press(103, 497, corner2), press(100, 500, corner2),
          press(300, 500, "Corner 2 of 4 given at (49.00, 16.33) m; click corner 3 (counter-clockwise)"),
          press(100, 500, "Corner 3 of 4 not taken: corner 1 is there; click corner 3 elsewhere"),
          press(300, 300, "Corner 3 of 4 given at (49.00, 49.00) m; click corner 4 (counter-clockwise)"),
          press(100, 300, "Corner 4 of 4 given: Blocks > Size block or Resize block lays the block on them"),
          press(100, 300,
                "The four corners are given: Size block or Resize block lays the block on them; the press changed "
                "nothing")},
         [] { return EditMode == 14; }},
        {"connect points",
         [] { ViewModes.connectMode = 1; },
         {press(48, 576, connect5), release(73, 576, "Grid point (5,3) moved 4.00 m onto (7,3), to (12.00, 4.00) m, and connected to it"),
          press(73, 576, connect5), release(73, 576, "Grid point (5,3) is connected to (7,3) already: nothing added"),
          {[] { PutPoint(6, 3, 12, 4); }, ""},
          press(73, 576, connect5),
          release(73, 576,
                  "Grid point (5,3) connected to (6,3), on which it stands at (12.00, 4.00) m; connected to (7,3) "
                  "already"),
          press(73, 576, connect5), release(400, 100, "No other grid point under the release: nothing connected")},
         [] { return NoConnections == 2; }},
        {"surface points",
         surfacePoint("1.5"),
         {press(200, 400, "Surface point 1 placed at (32.67, 32.67) m, level 1.5 m"),
          press(200, 400, "Surface point 1 is at (32.67, 32.67) m already: nothing moved"),
          {surfacePoint("2"), ""},
          press(202, 398, "Surface point 2 not placed: surface point 1 is there; click it elsewhere"),
          press(400, 400, "Surface point 2 placed at (65.33, 32.67) m, level 2 m"),
          press(200, 400, "Surface point 2 not moved: surface point 1 is there; click it elsewhere")},
         [] { return NoSurfacePoints == 2 && NearMouse(SurfacePoints[2].x, 400 / ViewState.pixelScale); }},
    };
    for (const Case& c : cases) {
      EditMode = 0;
      ViewModes.connectMode = 0;
      ViewModes.pointPicked = ViewModes.pickI = ViewModes.pickJ = 0;
      c.arm();
      std::string wrong;
      for (size_t k = 0; k < c.steps.size(); ++k) {
        const Step& step = c.steps[k];
        if (step.press) SetMessageText("%s", "");
        // A command answers its own dialog; a press or a release warns of nothing.
        if (step.status.empty()) {
          step.act();
          continue;
        }
        const std::vector<std::string> warned = WarningsOf(step.act);
        for (const std::string& w : warned) wrong += "\n  step " + std::to_string(k + 1) + " warned \"" + w + "\"";
        if (MouseStatusLine() != step.status) wrong += "\n  step " + std::to_string(k + 1) + " said \"" + MouseStatusLine() + "\"";
      }
      if (!c.holds()) wrong += "\n  the model does not hold what the steps gave";
      if (!wrong.empty()) ChildFail(__FILE__, __LINE__, std::string(c.name) + ":" + wrong);
      // Each case starts from the channel's grid.
      PutPoint(5, 3, 8, 4);
      PutPoint(6, 3, 10, 4);
    }
    // The files hold each NoMovePoint and each connection once: control.new
    // and unstruc.
    RunAnsweringModals([] { Router().Run(32824); });
    const std::string control = ReadFile("control.new");
    CHILD_EXPECT(LinesEqualTo(control, "W 6 5 3") == 1 && LinesEqualTo(control, "W 6 6 3") == 1);
    // unstruc holds the connections of the cells built last.
    CHILD_EXPECT(WarningsOf([] { Router().Run(32792); }).empty() && NoConnectionsGrid == 2);
    RunAnsweringModals([] { Router().Run(32775); });
    const std::string unstruc = ReadFile("unstruc");
    CHILD_EXPECT(LinesEqualTo(unstruc, "5 7 3 3") == 1 && LinesEqualTo(unstruc, "5 6 3 3") == 1);
  });
}
