// The geodata points of the view: reading `geodata` with "F 225", showing
// and hiding, the S window, the drawing interval, the presses of modes 20 to
// 24, the mode commands, the full list, the failed allocation and the
// writing back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/geodata.h"
#include "gui/draw/plot_text.h"
#include "gui/editors/geodata.h"
#include "gui/editors/mouse_editing.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "support/grid_editor_case.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* kFile = "S 0 0 100 100\nE 1 2 3\nE 5 10 15\nE 0 0 -9999999\nZ\n";
const char* kScaled = "F 225 2 10\n";

struct Geo {
  double x, y, z;
};

bool Holds(const std::vector<Geo>& want) {
  if (NoGeodata != (int)want.size()) return false;
  for (size_t p = 0; p < want.size(); ++p)
    if (std::fabs(GeoX[p] - want[p].x) > 1e-6 || std::fabs(GeoY[p] - want[p].y) > 1e-6 ||
        std::fabs(GeoZ[p] - want[p].z) > 1e-6)
      return false;
  return true;
}

std::vector<std::string> RunCommand(int id) {
  return WarningsOf([id] { Router().Run(id); });
}

std::string GeodataStatusLine() { return TheDesktop.frame->StatusLine().toStdString(); }

// "(x, y)" of point p as the file writes them.
std::string Place(int p) {
  char text[80];
  std::snprintf(text, sizeof text, "(%lf, %lf)", GeoX[p], GeoY[p]);
  return text;
}

// A press at a world point of the last drawing.
void PressAtWorld(double x, double y) {
  const QPoint at = ClientOf(x, y);
  PressAt(at.x(), at.y());
}

bool HasTextIn(const std::vector<DrawCall>& calls, const std::string& text) {
  for (const DrawCall& c : calls)
    if (c.op == DrawOp::Text && c.text == text) return true;
  return false;
}

// Ten points along a line: (10 p, 50, p) m, p = 0..9.
// "geodata point 2 taken, the nearest to the press, 3.50 m from it": the
// distance from the last press, as the view maps it, to point p.
std::string Taken(int p) {
  const WorldPoint w = ClickToWorld();
  return FormatTextBuffer("geodata point %d taken, the nearest to the press, %.2f m from it", p,
                          std::hypot(w.x - GeoX[p], w.y - GeoY[p]));
}

std::string TenPoints() {
  std::string text;
  for (int p = 0; p < 10; ++p) text += "E " + std::to_string(10 * p) + " 50 " + std::to_string(p) + "\n";
  return text + "Z\n";
}

}  // namespace

TEST(GeodataView, ReadShowHideAndWindow) {
  TempDir d;
  PrepareChannel(d.path, kScaled);
  WriteFile(d.file("geodata"), kFile);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    const int redraws = TheDesktop.document->RedrawsAsked();
    CHILD_EXPECT(RunCommand(32856).empty());
    CHILD_EXPECT(TheDesktop.document->RedrawsAsked() > redraws);
    CHILD_EXPECT(Holds({{12, 14, 16}, {20, 30, 40}, {10, 10, -19999988}}));
    CHILD_EXPECT(ViewState.geoLevelRange[0] == 16 && ViewState.geoLevelRange[1] == 40);
    CHILD_EXPECT(GeoWindowFlag == 1 && GeodataShown == 1 && GeoX.size() == 5003);
    CHILD_EXPECT(GeoWindow[2] == 100 && GeoWindow[3] == 100);
    CHILD_EXPECT(GetMessageText() == "Geodata points shown: 3 read from 'geodata'");

    // Shown: one diamond per point, coloured by level class.
    std::vector<Rgb> colours;
    for (const DrawCall& c : RepaintRecorded())
      if (c.op == DrawOp::Polygon && c.pen.width == 2 && WindowPoint(c, 1).x - WindowPoint(c, 3).x == 4)
        colours.push_back(c.pen.colour);
    CHILD_EXPECT((colours == std::vector<Rgb>{{255, 0, 0}, {0, 0, 255}, {255, 0, 0}}));

    // Hidden, then shown again without reading (the file has changed).
    WriteFile("geodata", "E 1 1 1\nZ\n");
    RunCommand(32856);
    CHILD_EXPECT(GeodataShown == 0 && NoGeodata == 3);
    CHILD_EXPECT(GetMessageText() == "Geodata points hidden: View > Geodata points shows them again");
    RunCommand(32856);
    CHILD_EXPECT(GeodataShown == 1 && NoGeodata == 3 && GeoZ[1] == 40);
    CHILD_EXPECT(GetMessageText() == "Geodata points shown: the 3 held");

    // A reversed window is no window.
    WriteFile("geodata", "S 100 0 0 100\nE 1 1 1\nZ\n");
    GeoWindowFlag = 0;
    ReadGeodataIntoView();
    CHILD_EXPECT(GeoWindowFlag == 0 && NoGeodata == 1 && GeoX[0] == 12);

    // A missing file changes nothing.
    std::remove("geodata");
    ReadGeodataIntoView();
    CHILD_EXPECT(NoGeodata == 1 && GeoX[0] == 12);
  });
}

TEST(GeodataView, IntervalAndFailedAllocation) {
  TempDir d;
  PrepareChannel(d.path);
  std::string text;
  for (int p = 0; p < 150000; ++p) text += "E 1 2 3\n";
  WriteFile(d.file("geodata"), text);
  ExpectDesktopChild(d.path, [] {
    ReadGeodataIntoView();
    CHILD_EXPECT(NoGeodata == 150000 && ViewModes.geoInterval == 100);
    ViewModes.geoInterval = 1;
    WriteFile("geodata", TenPoints());
    ReadGeodataIntoView();
    CHILD_EXPECT(NoGeodata == 10 && ViewModes.geoInterval == 1);

    // The second array cannot be had: the list held stays.
    WriteFile("geodata", "E 1 1 1\nZ\n");
    ArrayFailCountdown = 1;
    const std::vector<std::string> seen = WarningsOf(ReadGeodataIntoView);
    ArrayFailCountdown = -1;
    CHILD_EXPECT(seen.size() == 1 && seen[0].rfind("Allocated ", 0) == 0 &&
                 EndsWith(seen[0], " byte when out of memory"));
    CHILD_EXPECT(NoGeodata == 10 && GeoX[9] == 90 && GeoX.size() == 5010 && GeoZ.size() == 5010);
  });
}

TEST(GeodataView, Presses) {
  TempDir d;
  PrepareChannel(d.path);
  WriteFile(d.file("geodata"), "S 0 0 100 100\n" + TenPoints());
  ExpectDesktopChild(d.path, [] {
    ShowView();
    // Before any list, presses in modes 20 to 24 do nothing.
    for (int mode = 20; mode <= 24; ++mode) {
      EditMode = mode;
      CHILD_EXPECT(!DrawingsDuring([] { PressAt(100, 100); }).redrew);
    }
    CHILD_EXPECT(NoGeodata == 0 && EditMode == 24);
    // "Set Deletegeodata mode" without a list warns and still sets 20.
    EditMode = 0;
    CHILD_EXPECT(RunCommand(32906) == std::vector<std::string>{"Have not read 'geodata' file"});
    CHILD_EXPECT(EditMode == 20);

    RunCommand(32856);
    RepaintRecorded();  // the window of the S line
    CHILD_EXPECT(NoGeodata == 10 && std::fabs(ViewState.pixelScale - 6) < 1e-5);

    // Mode 20: the nearest goes; on a tie (45 m between points 4 and 5) the
    // lower index.
    EditMode = 20;
    Drawn drawn = DrawingsDuring([] { PressAtWorld(45, 50); });
    CHILD_EXPECT(NoGeodata == 9 && GeoX[4] == 50 && GeoX[3] == 30);
    CHILD_EXPECT(drawn.redrew && HasTextIn(drawn.last, "Remove Geodata Points Mode 9"));
    PressAtWorld(1000, 1000);
    CHILD_EXPECT(NoGeodata == 8 && GeoX[7] == 80);

    // Mode 21 adds at the level given.
    EditMode = 21;
    ViewState.newPointLevel = 7.5;
    PressAtWorld(20, 80);
    CHILD_EXPECT(NoGeodata == 9 && std::fabs(GeoX[8] - 20) < 0.2 && std::fabs(GeoY[8] - 80) < 0.2 && GeoZ[8] == 7.5);

    // Modes 22 and 23: five points from point 7 toward point 0.
    EditMode = 22;
    PressAtWorld(GeoX[0], GeoY[0]);
    CHILD_EXPECT(EditMode == 23 && ViewModes.geoFirstPoint == 0);
    PressAtWorld(GeoX[7], GeoY[7]);
    CHILD_EXPECT(EditMode == 22 && ViewModes.geoSecondPoint == 7 && NoGeodata == 14);
    const double ax = GeoX[0], bx = GeoX[7], az = GeoZ[0], bz = GeoZ[7];
    const double ts[5] = {0.83, 0.67, 0.5, 0.33, 0.17};
    for (int k = 0; k < 5; ++k) {
      CHILD_EXPECT(std::fabs(GeoX[9 + k] - ((1 - ts[k]) * ax + ts[k] * bx)) < 1e-12);
      CHILD_EXPECT(std::fabs(GeoZ[9 + k] - ((1 - ts[k]) * az + ts[k] * bz)) < 1e-12);
    }

    // Mode 24: the point's level becomes the level of new points.
    EditMode = 24;
    drawn = DrawingsDuring([] { PressAtWorld(60, 50); });
    CHILD_EXPECT(ViewModes.geoInfoIndex == 5 && ViewState.newPointLevel == GeoZ[5]);
    CHILD_EXPECT(drawn.redrew && HasTextIn(drawn.last, "Geodata point 5: level 6.000000 m"));

    // The full list refuses the append.
    const int room = (int)GeoX.size();
    NoGeodata = room;
    EditMode = 21;
    CHILD_EXPECT(WarningsOf([] { PressAtWorld(10, 10); }) ==
                 std::vector<std::string>{"Error: Too many geodata points, at most " + std::to_string(room)});
    CHILD_EXPECT(NoGeodata == room);
    NoGeodata = room - 2;
    EditMode = 22;
    PressAtWorld(0, 50);
    CHILD_EXPECT(WarningsOf([] { PressAtWorld(60, 50); }).size() == 1);
    CHILD_EXPECT(NoGeodata == room - 2 && EditMode == 22);
    NoGeodata = 14;

    // The delete mode needs every point drawn.
    EditMode = 21;
    ViewModes.geoInterval = 10;
    CHILD_EXPECT(RunCommand(32906) == std::vector<std::string>{"Warning: Point inteval is not 1"});
    CHILD_EXPECT(EditMode == 21);
    ViewModes.geoInterval = 1;

    // "Set Addgeodata mode": OK keeps the level shown and sets mode 21.
    EditMode = 0;
    ViewState.newPointLevel = 3.25;
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32907); }).size() == 1);
    CHILD_EXPECT(EditMode == 21 && ViewState.newPointLevel == 3.25);
  });
}

TEST(GeodataView, WriteBack) {
  TempDir d;
  PrepareChannel(d.path, kScaled);
  WriteFile(d.file("geodata"), kFile);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    CHILD_EXPECT(RunCommand(32832) == std::vector<std::string>{"Have not read 'geodata' file"});
    CHILD_EXPECT(ReadFile("geodata") == kFile);

    RunCommand(32856);
    EditMode = 20;
    PressAtWorld(20, 30);
    CHILD_EXPECT(Holds({{12, 14, 16}, {10, 10, -19999988}}));
    CHILD_EXPECT(RunCommand(32832).empty());
    GeoX[0] = GeoY[0] = GeoZ[0] = 0;
    GeodataShown = 0;
    NoGeodata = 0;
    RunCommand(32856);
    CHILD_EXPECT(Holds({{12, 14, 16}, {10, 10, -19999988}}));
    CHILD_EXPECT(GeoWindowFlag == 1);
  });
}

// A press repeated at one place adds no geodata point twice, in the list and
// in the file written: not a point at the place (to six decimals) of a point
// held, nor of the five between two ends those that stand there already, nor
// five between an end and itself.  Every press says in the status line what
// it did.
TEST(GeodataView, ARepeatedPressAddsNoPointTwice) {
  TempDir d;
  PrepareChannel(d.path);
  WriteFile(d.file("geodata"), "S 0 0 100 100\n" + TenPoints());
  ExpectDesktopChild(d.path, [] {
    ShowView();
    RunCommand(32856);
    RepaintRecorded();
    ViewState.newPointLevel = 7.5;
    struct Step {
      int mode;
      double x, y;
      std::function<std::string()> status;  // after the press
      int modeAfter;
    };
    const auto said = [](std::string text) { return [text] { return text; }; };
    const auto added = [] { return "Geodata point 10 added at " + Place(10) + ", level 7.5 m"; };
    const auto there = [] { return "Geodata point 10 is at " + Place(10) + " already: nothing added"; };
    const auto firstEnd = [](int p) {
      return [p] { return "First end: geodata point " + std::to_string(p) + " at " + Place(p) + "; press the second end"; };
    };
    // Points 10 to 15 lie at (10 p, 50) and points 4, 5 halfway between 3
    // and 5, 3 and 7.
    const Step steps[] = {
        {21, 20, 80, added, 21},
        {21, 20, 80, there, 21},
        {21, 20, 80, there, 21},
        {22, 0, 50, firstEnd(0), 23},
        {23, 70, 50, said("5 geodata points added between points 0 and 7 (points 11 to 15)"), 22},
        {22, 0, 50, firstEnd(0), 23},
        {23, 70, 50, said("Nothing added: the 5 points between geodata points 0 and 7 are there already"), 22},
        {22, 30, 50, firstEnd(3), 23},
        {23, 30, 50, said("Nothing added: the second end is the first, geodata point 3; press another point"), 23},
        {23, 50, 50, said("4 geodata points added between points 3 and 5 (points 16 to 19); 1 was there already"), 22},
        {22, 30, 50, firstEnd(3), 23},
        {23, 70, 50, said("4 geodata points added between points 3 and 7 (points 20 to 23); 1 was there already"), 22},
        {24, 60, 50, said("Geodata point 6: level 6 m; points added now take this level"), 24},
        {20, 90, 50, said("Geodata point 9 removed, at (90.000000, 50.000000), level 9 m; 23 left"), 20},
        // A press beside every point takes the nearest, however far, and
        // names it with its distance from the press as the view maps it.
        {22, 0, 53.5,
         [] {
           return "First end: geodata point 0 at (0.000000, 50.000000); press the second end; " + Taken(0);
         },
         23},
        {23, 20, 46.5,
         [] {
           return "4 geodata points added between points 0 and 2 (points 23 to 26); 1 was there already; " + Taken(2);
         },
         22},
        {24, 60, 56.5,
         [] { return "Geodata point 6: level 6 m; points added now take this level; " + Taken(6); }, 24},
    };
    std::string wrong;
    for (size_t k = 0; k < std::size(steps); ++k) {
      const Step& step = steps[k];
      EditMode = step.mode;
      SetMessageText("%s", "");
      const std::vector<std::string> warned = WarningsOf([&step] { PressAtWorld(step.x, step.y); });
      const std::string press = "\n  press " + std::to_string(k + 1);
      for (const std::string& w : warned) wrong += press + " warned \"" + w + "\"";
      const std::string want = step.status();
      if (GeodataStatusLine() != want) wrong += press + " said \"" + GeodataStatusLine() + "\", not \"" + want + "\"";
      if (EditMode != step.modeAfter) wrong += press + " left mode " + std::to_string(EditMode);
    }
    if (!wrong.empty()) ChildFail(__FILE__, __LINE__, wrong);

    // The file written holds each place once, to six decimals: the ten, the
    // one added, 5 + 4 + 4 + 4 between, less the one removed.
    CHILD_EXPECT(NoGeodata == 27);
    CHILD_EXPECT(RunCommand(32832).empty());
    const std::string written = ReadFile("geodata");
    std::set<std::string> places;
    int lines = 0;
    for (size_t at = 0; (at = written.find("\nE ", at)) != std::string::npos; ++at, ++lines) {
      double x = 0, y = 0;
      CHILD_EXPECT(std::sscanf(written.c_str() + at, "\nE %lf %lf", &x, &y) == 2);
      char place[120];
      std::snprintf(place, sizeof place, "%lf %lf", x, y);
      places.insert(place);
    }
    CHILD_EXPECT(lines == 27 && places.size() == 27);
  });
}
