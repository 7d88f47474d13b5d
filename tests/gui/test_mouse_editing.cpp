// Mouse editing in the grid editor, driven by QTest presses and releases on
// the offscreen view: pick and drag, connections, NoMovePoints, the corners
// of a new block, water-surface points, and the refusals while a
// computation runs.  The channel's grid point (i, j) lies at
// (2(i - 1), 2(j - 1)) m; at 800 x 600 the scale is 600 / 98 pixels per metre.
#include <gtest/gtest.h>

#include <QAction>
#include <cmath>
#include <thread>

#include "gui/editors/mouse_editing.h"
#include "model/model_editor.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/pause.h"
#include "runctl/compute_threads.h"
#include "support/editor_captions.h"
#include "support/grid_editor_case.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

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

const char* kBusy = "A computation is running; try again when it has finished";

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
    CHILD_EXPECT(Near(GridX[5][3], 11.266667) && Near(GridY[5][3], 5.633333));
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
    CHILD_EXPECT(Near(GridX[5][3], 11.266667) && Near(GridY[5][3], 5.633333));
    CHILD_EXPECT(Near(GridX[7][3], 15.266667) && Near(GridY[7][3], 5.633333));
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

    // The table is full at 200.
    NoConnections = 200;
    PressAt(48, 576);
    CHILD_EXPECT(WarningsOf([] { ReleaseAt(73, 576); }) ==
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
    NoMovePointCount = 19999;
    CHILD_EXPECT(WarningsOf([] { PressAt(48, 576); }) ==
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
      CHILD_EXPECT(WarningsOf([] { ReleaseAt(68, 566); }) == std::vector<std::string>{kBusy});
      CHILD_EXPECT(GridX[5][3] == 8 && GridY[5][3] == 4);

      ViewModes.connectMode = 1;
      PressAt(48, 576);
      CHILD_EXPECT(WarningsOf([] { ReleaseAt(73, 576); }) == std::vector<std::string>{kBusy});
      CHILD_EXPECT(NoConnections == 0 && GridX[5][3] == 8);
      ViewModes.connectMode = 0;

      EditMode = 1;
      const int before = NoMovePointCount;
      CHILD_EXPECT(WarningsOf([] { PressAt(48, 576); }) == std::vector<std::string>{kBusy});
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
