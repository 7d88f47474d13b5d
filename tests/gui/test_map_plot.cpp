// The Map plot, recorded at 800 x 600: the channel's grid, its velocity
// arrows with a measured one, bed-level contours and squares on a small
// block, terrain points, the letters' captions and ends, and a drawing
// without a cell list.  The screenshots after the flow are in test_xvfb.cpp.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "grid/interpolate_variables.h"
#include "grid/unstructure.h"
#include "gui/draw/contour_classes.h"
#include "gui/draw/legends.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/plots/map_plot.h"
#include "gui/plots/text_view.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/verify.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/grid_editor_case.h"
#include "support/grid_fixture.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::vector<DrawCall> DrawMapPlotAt(int w = 800, int h = 600) { return DrawnAt(DrawMap, w, h); }

std::string MapCaption(const std::vector<DrawCall>& calls) { return TextAtWindow(calls, {10, 20}); }

std::set<std::string> Texts(const std::vector<DrawCall>& calls) {
  std::set<std::string> texts;
  for (const TextAt& t : TextsOf(calls)) texts.insert(t.text);
  return texts;
}

int CountLines(const std::vector<DrawCall>& calls, Rgb colour) {
  const std::vector<LineSeg> lines = WindowLinesOf(calls);
  return (int)std::count_if(lines.begin(), lines.end(), [&](const LineSeg& l) { return l.pen.colour == colour; });
}

int CountOf(const std::vector<DrawCall>& calls, DrawOp op) { return (int)CallsOf(calls, op).size(); }

int CountArrows(const std::vector<Arrow>& arrows, Rgb colour) {
  return (int)std::count_if(arrows.begin(), arrows.end(), [&](const Arrow& a) { return a.colour == colour; });
}

// Every polygon point of the drawing as a window point.
bool HasPolygonPoint(const std::vector<DrawCall>& calls, Point window) {
  for (const DrawCall& c : CallsOf(calls, DrawOp::Polygon))
    for (size_t k = 0; k < c.points.size(); ++k)
      if (WindowPoint(c, k) == window) return true;
  return false;
}

}  // namespace

TEST(MapPlot, TheChannelGrid) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(ViewVariable == 'g' && ViewLevel == 2);
    const std::vector<DrawCall> first = ShowView(ViewMap);
    const std::vector<LineSeg> lines = WindowLinesOf(first);
    CHILD_EXPECT(CountOf(first, DrawOp::Polygon) == 250);
    // Walls along y = 0 and y = 10 m, the two groups' open ends.
    CHILD_EXPECT(CountLines(first, kRed) == 100);
    CHILD_EXPECT(CountLines(first, kBlue) == 10);
    const Pen black{PenStyle::Solid, 1, kBlack};
    const LineSeg bar[3] = {{{10, 35}, {10, 30}, black}, {{10, 30}, {193, 30}, black}, {{193, 30}, {193, 35}, black}};
    CHILD_EXPECT(std::search(lines.begin(), lines.end(), std::begin(bar), std::end(bar)) != lines.end());
    CHILD_EXPECT(TextAtWindow(first, {10, 20}) == "Level 2");
    CHILD_EXPECT(TextAtWindow(first, {20, 50}) == "  30.0 m");
    // No caption: those two texts are all.
    CHILD_EXPECT(Texts(first) == (std::set<std::string>{"Level 2", "  30.0 m"}));
    CHILD_EXPECT(HasPolygonPoint(first, {0, 0}));

    ViewModes.blackLines = 1;
    const std::vector<DrawCall> inBlack = RepaintRecorded();
    CHILD_EXPECT(CountLines(inBlack, kRed) == 0 && CountLines(inBlack, kBlue) == 0);
    CHILD_EXPECT(CountOf(inBlack, DrawOp::Polygon) == 250);
    ViewModes.blackLines = 0;

    // PgUp enlarges about the middle.
    QWindow* window = TheDesktop.frame->windowHandle();
    QTest::keyClick(window, Qt::Key_PageUp);
    const std::vector<DrawCall> enlarged = RepaintRecorded();
    const std::vector<LineSeg> big = WindowLinesOf(enlarged);
    CHILD_EXPECT(std::any_of(big.begin(), big.end(),
                             [](const LineSeg& l) { return l.from == Point{10, 30} && l.to == Point{248, 30}; }));
    CHILD_EXPECT(HasPolygonPoint(enlarged, {-120, -90}));
    // Home takes the zoom back to where a picture starts, Shift+Home the
    // origin.
    QTest::keyClick(window, Qt::Key_Home);
    QTest::keyClick(window, Qt::Key_Home, Qt::ShiftModifier);
    CHILD_EXPECT(ViewState.mapZoom == kStartZoom && ViewState.mapOffsetX == kStartOriginX &&
                 ViewState.mapOffsetY == kStartOriginY);
    PlainMappings();
    CHILD_EXPECT(Describe(RepaintRecorded()) == Describe(first));
  });
}

TEST(MapPlot, VelocityArrowsAndAMeasuredOne) {
  TempDir d;
  PrepareChannel(d.path);
  WriteFile(d.file("verify"), "Q 50 5 0.25 0\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(NoVerifyRecords == 1);
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 0.5;
      Cvely[c] = 0.0;
    }
    ViewVariable = 'V';
    const std::vector<DrawCall> calls = ShowView(ViewMap);
    // The fastest arrow from a column's centre to its side: half of 2 m at
    // 600 / 98 pixels per metre, 6 pixels (it was a fifth of the window's
    // height, 119 pixels, across ten columns).
    const double column = 2 * ViewState.pixelScale;
    CHILD_EXPECT(std::fabs(ViewState.pixelScale - 600 / 98.0) < 1e-3);
    CHILD_EXPECT(std::fabs(ViewState.vectorBase - 0.5 * column / (0.5 + 1e-5)) < 1e-9);
    const std::vector<Arrow> arrows = ArrowsOf(calls);
    CHILD_EXPECT(CountArrows(arrows, kGreen) == 250);
    CHILD_EXPECT(std::all_of(arrows.begin(), arrows.end(), [](const Arrow& a) {
      return a.colour != kGreen || (a.tip.x - a.tail.x == 6 && a.tip.y == a.tail.y);
    }));
    // The measured arrow from its own point, not from a cell's centre.
    CHILD_EXPECT(CountArrows(arrows, kRed) == 1);
    for (const Arrow& a : arrows)
      if (a.colour == kRed) CHILD_EXPECT(a.tail == (Point{306, 30}) && a.tip == (Point{309, 30}));
    CHILD_EXPECT(TextAtWindow(calls, {10, 20}) == "Level 2");
    const std::string speed = FormatTextBuffer("%7.4lf m/s", 60 / ViewState.vectorBase);
    const int legendLeft = 800 - 10 - 11 * (int)speed.size();
    CHILD_EXPECT(TextAtWindow(calls, {legendLeft, 590}).empty());

    // The legend in its column at the right, clear of the channel.
    ViewModes.legendMode = 1;
    CHILD_EXPECT(TextAtWindow(RepaintRecorded(), {legendLeft, 590}) == speed);
    ViewModes.legendMode = 0;

    // Bed arrows grey, surface arrows black; no "Level" text for 'U'.
    ViewVariable = 'U';
    ViewModes.blackLines = 1;
    const std::vector<DrawCall> both = RepaintRecorded();
    const std::vector<Arrow> pairs = ArrowsOf(both);
    CHILD_EXPECT(CountArrows(pairs, kGrey) == 250);
    CHILD_EXPECT(CountArrows(pairs, kBlack) == 250);
    CHILD_EXPECT(TextAtWindow(both, {10, 20}).empty());
  });
}

namespace {

// A block of 10 x 3 columns of 10 m (grid point (i, j) at x = 10 (i - 1),
// y = 10 (j - 1)), built, then every bed GridZ[i][j][1] set by `bed`.
void BuildTenByThree(const std::function<double(int i)>& bed, bool columns = false) {
  StartGridCase("", columns ? std::function<void()>([] { BedDataMode = 1; }) : nullptr);
  FixtureBlock b;
  b.iFirst = 2;
  b.iLast = 11;
  b.jFirst = 2;
  b.jLast = 4;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{10.0 * (i - 1), 10.0 * (j - 1), 0.0, 1.0}; });
  CHILD_EXPECT(Unstructure() == 1);
  if (columns) InterpolateVariables();
  for (int i = 0; i < GridZ.dim(0); ++i)
    for (int j = 0; j < GridZ.dim(1); ++j) GridZ[i][j][1] = bed(i);
  ViewState.mapZoom = 1;
  ViewState.mapOffsetX = ViewState.mapOffsetY = 0;
  ViewVariable = 'z';
}

double Slope(int i) { return -(i - 1) / 10.0; }

// The caption gives the bed's own least and greatest level over the grid
// points of the block's columns (i 1 to 11), not the first and last contour
// value (-0.95 and -0.05 m), 5 % inside them.
void ExpectBedLevelCaption(const std::vector<DrawCall>& calls) {
  const std::string caption = MapCaption(calls);
  if (caption != "Bed levels, min=  -1.000 m, max=   0.000 m") ChildFail(__FILE__, __LINE__, "caption " + caption);
}

// Window X of x metres on the block at 800 x 600: 90 m across 600 pixels.
double WindowX(double x) { return x * 600 / (90 + 1e-5); }

// The closed five-point outlines of the squares.
std::vector<DrawCall> Outlines(const std::vector<DrawCall>& calls) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : CallsOf(calls, DrawOp::Polyline))
    if (c.points.size() == 5 && c.points.front() == c.points.back()) out.push_back(c);
  return out;
}

}  // namespace

TEST(MapPlot, BedLevelContoursAndSquares) {
  ExpectCleanChild([] {
    BuildTenByThree(Slope);
    ContourMode = 0;
    std::vector<DrawCall> calls = DrawMapPlotAt();
    ExpectBedLevelCaption(calls);
    CHILD_EXPECT(TextAtWindow(calls, {20, 50}) == "  30.0 m");
    // Each traced line at the x of its value and in its class's colour: the
    // values spread over the bed of every grid point drawn, 0 to -1 m, at
    // -0.95, -0.8, ..., -0.05 m (the first row, at 0 m, was left out: the
    // lines lay at 95.5 to 14.5 m, and the bed above -0.145 m stood above the
    // top class).  The values of the classes 1, 3 and 5 (-0.8, -0.5 and
    // -0.2 m) are those of the grid points at 80, 50 and 20 m themselves, up
    // to rounding: they are drawn through those points (they were left out
    // where the rounding did not put the value between two points').
    const double x[7] = {95, 80, 65, 50, 35, 20, 5};
    std::set<int> traced;
    for (const DrawCall& c : calls) {
      if (c.op != DrawOp::PolyBezier && c.op != DrawOp::Polyline) continue;
      int k = 0;
      while (k < 7 && c.pen.colour != ClassColour(k)) ++k;
      traced.insert(k);
      for (size_t p = 0; p < c.points.size() && k < 7; ++p)
        CHILD_EXPECT(std::fabs(WindowPoint(c, p).x - WindowX(x[k])) <= 2);
    }
    CHILD_EXPECT(traced == (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    CHILD_EXPECT(TextAtWindow(DrawMapPlotAt(400, 300), {20, 50}, 300) == "  30.0 m");

    // Squares: each column outlined in the class of its north-east grid
    // point's bed among the block's.
    ContourMode = 1;
    calls = DrawMapPlotAt();
    const std::vector<DrawCall> squares = Outlines(calls);
    CHILD_EXPECT(squares.size() == 30);
    std::set<int> classes;
    for (const DrawCall& c : squares) {
      const int i = (int)std::lround(WindowPoint(c, 0).x / WindowX(10)) + 1;
      const int cls = ValueClass(Slope(i), -1.0, -0.1);
      classes.insert(cls);
      CHILD_EXPECT(c.pen.colour == ClassColour(cls));
    }
    CHILD_EXPECT(classes == (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    ExpectBedLevelCaption(calls);
  });
}

// The user's contour values (the "L" data set, Scale > Contour line values)
// stay through a Squares picture, which overwrote them: the squares and
// their legend spread the block's own seven values as before, and the
// contour lines drawn after it are the user's again.
TEST(MapPlot, SquaresKeepTheUsersContourValues) {
  ExpectCleanChild([] {
    BuildTenByThree(Slope);
    const double mine[7] = {-0.9, -0.8, -0.7, -0.6, -0.5, -0.4, -0.3};
    std::copy(std::begin(mine), std::end(mine), ContourValues);
    NoContours = 7;
    ViewModes.legendMode = 1;
    ContourMode = 0;
    // Bed levels, in metres as their caption.
    const ValueUnit metres{1, "m"};
    const std::vector<DrawCall> lines = DrawMapPlotAt();
    CHILD_EXPECT(Texts(lines).count(LegendValueText(-0.9, 0.6, metres)) == 1);
    const std::optional<std::string> text = TextViewCaption();

    ContourMode = 1;
    const std::set<std::string> legend = Texts(DrawMapPlotAt());
    // The Text view names the squares' values while they are shown, the
    // user's once the contour lines are back.
    CHILD_EXPECT(TextViewCaption() != text);
    CHILD_EXPECT(legend.count(LegendValueText(-0.955, 0.81, metres)) == 1 &&
                 legend.count(LegendValueText(-0.145, 0.81, metres)) == 1);
    CHILD_EXPECT(legend.count(LegendValueText(-0.9, 0.6, metres)) == 0);
    for (int k = 0; k < 7; ++k)
      if (ContourValues[k] != mine[k]) ChildFail(__FILE__, __LINE__, "value " + std::to_string(k + 1) + " changed");
    CHILD_EXPECT(NoContours == 7);

    ContourMode = 0;
    CHILD_EXPECT(TextViewCaption() == text);
    CHILD_EXPECT(Describe(DrawMapPlotAt()) == Describe(lines));
  });
}

// A constant field has no classes: the squares keep the scale bar's pen.
TEST(MapPlot, ConstantFieldSquaresKeepThePen) {
  ExpectCleanChild([] {
    BuildTenByThree([](int) { return 0.0; });
    ContourMode = 1;
    const std::vector<DrawCall> squares = Outlines(DrawMapPlotAt());
    CHILD_EXPECT(squares.size() == 30);
    for (const DrawCall& c : squares) CHILD_EXPECT(c.pen == (Pen{PenStyle::Solid, 1, kBlack}));
  });
}

// The marks over the grid: the open sides of the level cells and the column
// marks of the cell-list rule 9, the active cells, the cell classes, and the
// dotted block border along dry columns.
TEST(MapPlot, GridMarks) {
  ExpectCleanChild([] {
    BuildTenByThree(Slope, true);
    ViewVariable = 'g';
    StructuredColumns = 0;
    const int cyanBefore = CountLines(DrawMapPlotAt(), Rgb{0, 255, 255}), redBefore = CountLines(DrawMapPlotAt(), kRed);
    CHILD_EXPECT(cyanBefore == 0);

    // Rule 9: the 26 outer sides in cyan; a mark east of column (5, 3) is a
    // red side of it at x = 40 m, y 10 to 20 m, and of column (6, 3) west of it.
    GridAlgorithm = 9;
    CHILD_EXPECT(ColMarkI.allocate(NoGridLinesI + 2, NoGridLinesJ + 2));
    ColMarkI[5][3] = 1;
    std::vector<DrawCall> calls = DrawMapPlotAt();
    CHILD_EXPECT(CountLines(calls, Rgb{0, 255, 255}) == 26);
    CHILD_EXPECT(CountLines(calls, kRed) == redBefore + 2);
    const int x40 = (int)WindowX(40), y10 = (int)WindowX(10), y20 = (int)WindowX(20);
    int marks = 0;
    for (const LineSeg& l : WindowLinesOf(calls))
      marks += l.pen.colour == kRed && l.from.x == x40 && l.to.x == x40 && std::min(l.from.y, l.to.y) == y10 &&
               std::max(l.from.y, l.to.y) == y20;
    CHILD_EXPECT(marks == 2);
    GridAlgorithm = 0;

    // One active column: a green line along its east side; its class as text.
    const int plan = (int)GridZ[4][3][0];
    CellActivityMode = 1;
    CHILD_EXPECT(Cactive.allocate(NoCells + 1));
    Cactive[plan] = 1;
    Ctrekant[plan] = 3;
    ViewVariable = 'G';
    calls = DrawMapPlotAt();
    const std::vector<LineSeg> lines = WindowLinesOf(calls);
    CHILD_EXPECT(std::count_if(lines.begin(), lines.end(), [&](const LineSeg& l) {
                   return l.pen.colour == kGreen && l.from.x == (int)WindowX(30) && l.to.x == (int)WindowX(30);
                 }) == 1);
    int classes = 0;
    for (const TextAt& t : TextsOf(calls)) classes += t.text == "    3";
    CHILD_EXPECT(classes == 1);
    CellActivityMode = 0;

    // Dry columns with sediments: the corner column (2, 2) gives its west and
    // south border sides, dotted; the inner column (6, 3) none.
    ViewVariable = 'g';
    SedimentMode = 1;
    GridZ[2][2][0] = 0;
    GridZ[6][3][0] = 0;
    calls = DrawMapPlotAt();
    std::vector<LineSeg> dotted;
    for (const LineSeg& l : WindowLinesOf(calls))
      if (l.pen.style == PenStyle::Dotted) dotted.push_back(l);
    const Pen dots{PenStyle::Dotted, 1, kBlack};
    CHILD_EXPECT(dotted.size() == 2);
    if (dotted.size() == 2) {
      CHILD_EXPECT(dotted[0] == (LineSeg{{0, 0}, {0, y10}, dots}));
      CHILD_EXPECT(dotted[1] == (LineSeg{{0, 0}, {y10, 0}, dots}));
    }
  });
}

TEST(MapPlot, TerrainPointsBreakBelowMinusAMillion) {
  ExpectCleanChild([] {
    BuildTenByThree(Slope);
    ViewVariable = 'g';
    GeodataShown = 1;
    NoGeodata = 3;
    for (Array1<double>* a : {&GeoX, &GeoY, &GeoZ}) a->allocate(3);
    const double points[3][3] = {{0, 0, 1}, {10, 0, -2e6}, {20, 0, 3}};
    for (int n = 0; n < 3; ++n) GeoX[n] = points[n][0], GeoY[n] = points[n][1], GeoZ[n] = points[n][2];
    ViewState.geoLevelRange[0] = 1;
    ViewState.geoLevelRange[1] = 3;
    std::vector<DrawCall> moves;
    for (const DrawCall& c : DrawMapPlotAt())
      if (c.op == DrawOp::MoveTo || c.op == DrawOp::LineTo) moves.push_back(c);
    const int ten = (int)WindowX(10), twenty = (int)WindowX(20);
    CHILD_EXPECT(moves.size() >= 3);
    if (moves.size() < 3) return;
    CHILD_EXPECT(moves[0].op == DrawOp::MoveTo && WindowPoint(moves[0], 0) == (Point{0, 0}));
    CHILD_EXPECT(moves[1].op == DrawOp::MoveTo && WindowPoint(moves[1], 0) == (Point{ten, 0}));
    CHILD_EXPECT(moves[2].op == DrawOp::LineTo && WindowPoint(moves[2], 1) == (Point{twenty, 0}));
    CHILD_EXPECT(moves[2].pen.colour == kBlue);
  });
}

namespace {

struct LetterCase {
  const char* name;
  char letter;
  std::function<void()> before;
  // True when the drawing is as expected.
  std::function<bool(const std::vector<DrawCall>&)> check;
};

// The drawing ended after the dry borders: no caption, no value drawn.
bool EndedAfterTheGrid(const std::vector<DrawCall>& calls) {
  return CountOf(calls, DrawOp::PolyBezier) == 0 && CountOf(calls, DrawOp::Polyline) == 0 &&
         Texts(calls) == std::set<std::string>{"  30.0 m"};
}

bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

void RunLetterCases(const std::vector<LetterCase>& cases) {
  for (const LetterCase& c : cases) {
    ViewVariable = c.letter;
    ViewLevel = 2;
    ContourMode = 0;
    if (c.before) c.before();
    const std::vector<DrawCall> calls = DrawMapPlotAt();
    if (!c.check(calls)) ChildFail(__FILE__, __LINE__, std::string(c.name) + "; caption \"" + MapCaption(calls) + "\"");
  }
}

// The channel read as letter U reads it; with the column arrays their
// columns numbered as after a rebuild.
void LoadChannelAtZoomOne(const std::string& extra) {
  CHILD_EXPECT(LoadChannel(extra));
  if (!Ccolumn.empty()) InterpolateVariables();
  ViewState.mapZoom = 1;
}

}  // namespace

TEST(MapPlot, LettersWithTheColumnArrays) {
  ExpectCleanChild([] {
    LoadChannelAtZoomOne("F 90 1\n");
    CHILD_EXPECT(!Ccolumn.empty() && !Bgridi.empty());
    RunLetterCases({
        {"f: two per cent signs", 'f', [] { ViewBedLayer = 1, ViewSedimentSize = 1; },
         [](const std::vector<DrawCall>& calls) {
           const std::string caption = MapCaption(calls);
           return StartsWith(caption, "Bed sediment fraction, layer 2, size 1, min=") &&
                  std::count(caption.begin(), caption.end(), '%') == 2;
         }},
        {"q: the constituent's name first", 'q',
         [] {
           std::strcpy(WqNames[0], "Oxygen"), ViewWqComponent = 0;
           NoWq = 1;
           CHILD_EXPECT(Cwq.allocate(1, NoCells + 1));
         },
         [](const std::vector<DrawCall>& calls) {
           const std::string caption = MapCaption(calls);
           return StartsWith(caption, std::string(24, ' ') + "Oxygen, level 2, min=");
         }},
        {"a: the sieve fraction copied", 'a', [] { SieveFraction = 0.5, ViewSieveFraction = 0; },
         [](const std::vector<DrawCall>& calls) {
           return ViewSieveFraction == 0.5 && StartsWith(MapCaption(calls), "Bed grain size distribution, D50, layer 2, min=");
         }},
        {"m: read at the bed, the chosen level kept", 'm', nullptr,
         [](const std::vector<DrawCall>& calls) {
           return ViewLevel == 2 && StartsWith(MapCaption(calls), "Bed shear stress, min=");
         }},
        {"G: no caption", 'G', nullptr, [](const std::vector<DrawCall>& calls) { return MapCaption(calls).empty(); }},
        {"Z: no caption", 'Z', nullptr, [](const std::vector<DrawCall>& calls) { return MapCaption(calls).empty(); }},
        {"n: the groups' bottom cells by their columns", 'n', nullptr,
         [](const std::vector<DrawCall>& calls) {
           // Both groups of the channel carry the discharge, in at i = 2, out at i = 51.
           std::set<std::string> labels, want;
           for (const TextAt& t : TextsOf(calls))
             if (t.text.front() == '(') labels.insert(t.text);
           for (int i : {2, 51})
             for (int j = 2; j <= 6; ++j) want.insert('(' + std::to_string(i) + ',' + std::to_string(j) + ')');
           return MapCaption(calls) == "Level 2" && labels == want;
         }},
    });
  });
}

TEST(MapPlot, ColumnLettersWithoutTheColumnArrays) {
  ExpectCleanChild([] {
    LoadChannelAtZoomOne("");
    CHILD_EXPECT(Ccolumn.empty());
    std::vector<LetterCase> cases;
    // The bed-column letters have no field to show (the status line says
    // why); Roughness/Depth needs none of their arrays: the roughness over
    // the column's height, 0.0198 m over 1 m.
    for (const char* name : {"b", "f", "a", "L", "N", "O", "l"}) cases.push_back({name, name[0], nullptr, EndedAfterTheGrid});
    // Nor is a constituent of a case without water quality (zeros once).
    cases.push_back({"q", 'q', [] { ViewWqComponent = 0; }, EndedAfterTheGrid});
    cases.push_back({"h: its own caption", 'h', [] {
                       for (int c = 1; c <= NoCells; ++c) Croughness[c] = 0.0198;
                     },
                     [](const std::vector<DrawCall>& calls) {
                       return MapCaption(calls) == "Roughness/Depth, min=  0.020, max=  0.020 ";
                     }});
    cases.push_back({"u: a caption", 'u', nullptr, [](const std::vector<DrawCall>& calls) {
                       return StartsWith(MapCaption(calls), "Horiz. velocity, level 2, min=");
                     }});
    RunLetterCases(cases);
  });
}

// A field that is the same everywhere (a roughness of 19.77 mm) has no
// contour line: not along the walls either, where the grid points stand for
// the inner columns alone.
TEST(MapPlot, ConstantFieldDrawsNoContourLine) {
  ExpectCleanChild([] {
    LoadChannelAtZoomOne("");
    for (int c = 1; c <= NoCells; ++c) Croughness[c] = 0.01977;
    ContourMode = 0;
    for (int levelFromTop : {0, 1}) {
      LevelFromTop = levelFromTop;
      ViewVariable = 'r';
      const std::vector<DrawCall> calls = DrawMapPlotAt();
      CHILD_EXPECT(MapCaption(calls) == "Roughness, min=   19.77 mm, max=   19.77 mm");
      const int segments = CountOf(calls, DrawOp::PolyBezier) + CountOf(calls, DrawOp::Polyline);
      if (segments != 0) ChildFail(__FILE__, __LINE__, "traced lines: " + std::to_string(segments));
    }
  });
}

// Without a cell list there is nothing to show: no scale bar, no level, no
// terrain point and no measured arrow.
TEST(MapPlot, NoCellList) {
  ExpectCleanChild([] {
    LoadChannelAtZoomOne("");
    NoCells = 0;
    GeodataShown = 1;
    NoGeodata = 2;
    for (Array1<double>* a : {&GeoX, &GeoY, &GeoZ}) a->allocate(2);
    GeoX[1] = 50;
    NoVerifyRecords = 1;
    VerifyRecords[0] = VerifyRecord{50, 5, 0, {{0.25, 0, 0}}};
    ViewVariable = 'V';
    const double scale = ViewState.pixelScale;
    for (char letter : {'V', 'u', 'g'}) {
      ViewVariable = letter;
      const std::vector<DrawCall> calls = DrawMapPlotAt();
      CHILD_EXPECT(Texts(calls).empty());
      for (DrawOp op : {DrawOp::MoveTo, DrawOp::LineTo, DrawOp::Polyline, DrawOp::PolyBezier, DrawOp::Polygon})
        CHILD_EXPECT(CountOf(calls, op) == 0);
    }
    CHILD_EXPECT(ViewState.pixelScale == scale);
  });
}

// A picture starts free of the window's edges: the channel's columns lie a
// twentieth of the width from the left edge and a twelfth of the height
// above the bottom, clear of the caption and the scale bar, and inside the
// window.
TEST(MapPlot, APictureStartsFreeOfTheEdges) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ViewVariable = 'g';
    const std::vector<DrawCall> calls = DrawMapPlotAt();
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, points = 0;
    for (const DrawCall& c : CallsOf(calls, DrawOp::Polygon))
      for (size_t k = 0; k < c.points.size(); ++k) {
        const Point p = WindowPoint(c, k);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        ++points;
      }
    CHILD_EXPECT(points > 0);
    if (!(minX >= 40 && minY >= 48 && maxX <= 800 && maxY <= 600))
      ChildFail(__FILE__, __LINE__,
                "columns from " + std::to_string(minX) + "," + std::to_string(minY) + " to " + std::to_string(maxX) +
                    "," + std::to_string(maxY));
  });
}

// Water levels 2 mm apart show the digits that tell them apart, bed levels a
// metre apart keep their format; the legend (Alt+L) stands beside the grid,
// not on it, and the grid inside the window, also in a window higher than
// wide (it once ran past the right edge).
TEST(MapPlot, CaptionDigitsAndTheLegendBesideTheGrid) {
  ExpectCleanChild([] {
    BuildTenByThree(Slope);
    for (int i = 0; i < GridZ.dim(0); ++i)
      for (int j = 0; j < GridZ.dim(1); ++j) GridZ[i][j][NoGridLinesK] = 1.0 + 0.0002 * (i - 1);
    struct Case {
      const char* name;
      int w, h;
      char letter;
      int legendMode;
      const char* caption;
    };
    const Case cases[] = {
        {"water levels of 2 mm", 1000, 660, 'v', 1, "Water levels, min=   1.0000 m, max=   1.0020 m"},
        {"in a window higher than wide", 600, 800, 'v', 1, "Water levels, min=   1.0000 m, max=   1.0020 m"},
        {"bed levels of a metre", 1000, 660, 'z', 2, "Bed levels, min=  -1.000 m, max=   0.000 m"},
    };
    for (const Case& c : cases) {
      SetViewStartValues();
      ViewVariable = c.letter;
      ContourMode = 0;
      ViewModes.legendMode = c.legendMode;
      const std::vector<DrawCall> calls = DrawMapPlotAt(c.w, c.h);
      const std::string name = std::string(c.name) + ": ";
      const std::string caption = TextAtWindow(calls, {10, 20}, c.h);
      if (caption != c.caption) ChildFail(__FILE__, __LINE__, name + caption);
      // The grid's points where this drawing put them.
      int gl = 1 << 30, gb = 1 << 30, gr = -(1 << 30), gt = -(1 << 30);
      for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 4; ++j) {
          const Point p = WorldToWindow(GridX[i][j], GridY[i][j]);
          gl = std::min(gl, p.x), gr = std::max(gr, p.x), gb = std::min(gb, p.y), gt = std::max(gt, p.y);
        }
      // The legend: its title, then its rows of 16-pixel text below it.
      int ll = 1 << 30, lb = 1 << 30, lr = -(1 << 30), lt = -(1 << 30);
      bool inLegend = false;
      for (const DrawCall& t : CallsOf(calls, DrawOp::Text)) {
        inLegend = inLegend || t.text == "Legend";
        if (!inLegend) continue;
        const Point p = WindowPoint(t, 0);
        ll = std::min(ll, p.x), lr = std::max(lr, p.x + 11 * (int)t.text.size());
        lt = std::max(lt, p.y), lb = std::min(lb, p.y - 16);
      }
      CHILD_EXPECT(inLegend);
      const bool gridInside = gl >= 0 && gr <= c.w && gb >= 50 && gt <= c.h;
      const bool legendInside = ll >= 0 && lr <= c.w && lb >= 0 && lt <= c.h;
      const bool apart = lr < gl || ll > gr || lt < gb || lb > gt;
      if (!gridInside || !legendInside || !apart)
        ChildFail(__FILE__, __LINE__,
                  name + "grid " + std::to_string(gl) + "," + std::to_string(gb) + " to " + std::to_string(gr) + "," +
                      std::to_string(gt) + ", legend " + std::to_string(ll) + "," + std::to_string(lb) + " to " +
                      std::to_string(lr) + "," + std::to_string(lt));
    }
    ViewModes.legendMode = 0;
  });
}

// The channel's side walls, along y = 0 and y = 10 m, and the two groups'
// open ends.  With wall laws on the side walls ("F 70" 0) they are red; a
// slip wall ("F 70" 1, wall class 0 as an open side's) was drawn blue, as if
// water could pass: it is dark red now, and the open ends stay blue.
TEST(MapPlot, SlipWallsAreNotDrawnAsOpenSides) {
  struct WallCase {
    const char* name;
    const char* control;
    int red, darkRed;
  };
  const WallCase cases[] = {
      {"wall laws on the side walls", "F 70 0\n", 100, 0},
      {"slip side walls", "F 70 1\n", 0, 100},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    PrepareChannel(d.path, c.control);
    ExpectDesktopChild(d.path, [&c] {
      const std::vector<DrawCall> calls = ShowView(ViewMap);
      CHILD_EXPECT(CountLines(calls, kRed) == c.red);
      CHILD_EXPECT(CountLines(calls, ColourOf(StdPen::DarkRed)) == c.darkRed);
      CHILD_EXPECT(CountLines(calls, kBlue) == 10);
    });
  }
}
