// The Profile plot, recorded at 800 x 600 on the channel (50 columns of 2 m
// along I, 10 cells each): the outlines and scale bars, the letters without
// a profile, the value curves and section arrows, the "P 16" window, the
// bed layers of a sediment run, and the printed width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "grid/interpolate_variables.h"
#include "gui/draw/plot_text.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/contour_profile_plot.h"
#include "gui/plots/profile_plot.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::vector<DrawCall> DrawProfileAt() { return DrawnAt(DrawProfile); }

// The channel read from its grid file, in the Profile along I from cell 2.
void LoadChannelProfile(const std::string& extra = "", char letter = 'g') {
  CHILD_EXPECT(LoadChannel(extra));
  SetViewStartValues();
  PlainMappings();
  ProfileCell = 2;
  ProfileDirection = 0;
  ViewVariable = letter;
}

std::vector<LineSeg> ProfileLinesIn(const std::vector<DrawCall>& calls, Rgb colour) {
  std::vector<LineSeg> out;
  for (const LineSeg& l : WindowLinesOf(calls))
    if (l.pen.colour == colour) out.push_back(l);
  return out;
}

bool ProfileVertical(const LineSeg& l, int x) { return l.from.x == x && l.to.x == x; }

bool HasLines(const std::vector<LineSeg>& lines, std::vector<std::pair<Point, Point>> want) {
  return std::all_of(want.begin(), want.end(), [&](const auto& w) {
    return std::any_of(lines.begin(), lines.end(), [&](const LineSeg& l) { return l.from == w.first && l.to == w.second; });
  });
}

void SetVelocities(double u, double v, double w) {
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = u;
    Cvely[c] = v;
    Cvelz[c] = w;
  }
}

// The green segments whose both ends lie at x, by the column of zero line xz.
int CurveSegmentsAt(const std::vector<DrawCall>& calls, int x) {
  int n = 0;
  for (const LineSeg& l : ProfileLinesIn(calls, kGreen)) n += ProfileVertical(l, x);
  return n;
}

}  // namespace

TEST(ProfilePlot, TheChannelOutlined) {
  ExpectCleanChild([] {
    LoadChannelProfile();
    const double row = Cycenter[2];
    const std::vector<DrawCall> calls = DrawProfileAt();
    // The top cell of the westmost column of cell 2's row, kept by the next drawing.
    const int first = ProfileCell;
    CHILD_EXPECT(first >= 1 && first <= NoCells && Ccellt[first] == 0 && Ccellw[first] == 0);
    CHILD_EXPECT(Cycenter[first] == row && std::fabs(Cxcenter[first] - 1.0) < 1e-9);
    DrawProfileAt();
    CHILD_EXPECT(ProfileCell == first);

    // 500 cells in 50 columns of 16 pixels.
    const std::vector<DrawCall> polygons = CallsOf(calls, DrawOp::Polygon);
    CHILD_EXPECT(polygons.size() == 500);
    std::set<int> lefts;
    for (const DrawCall& p : polygons) {
      const Point lb = WindowPoint(p, 0), rb = WindowPoint(p, 1);
      CHILD_EXPECT(rb.x - lb.x == 16 && lb.x % 16 == 0);
      lefts.insert(lb.x);
    }
    CHILD_EXPECT(lefts.size() == 50 && *lefts.begin() == 0 && *lefts.rbegin() == 784);
    const std::vector<LineSeg> red = ProfileLinesIn(calls, kRed), blue = ProfileLinesIn(calls, kBlue);
    CHILD_EXPECT(blue.size() == 50);
    CHILD_EXPECT(red.size() == 70);
    CHILD_EXPECT(std::count_if(red.begin(), red.end(), [](const LineSeg& l) { return ProfileVertical(l, 0); }) == 10);
    CHILD_EXPECT(std::count_if(red.begin(), red.end(), [](const LineSeg& l) { return ProfileVertical(l, 800); }) == 10);

    // The section fills the drawing at scales of its own: 100 m along 800
    // pixels, 1 m of height along the 440 pixels between the band of the
    // scale bars (130 pixels) and a twentieth of the height at the top.
    const std::vector<LineSeg> surface = ProfileLinesIn(calls, kBlue);
    CHILD_EXPECT(std::all_of(surface.begin(), surface.end(), [](const LineSeg& l) { return l.from.y == 570; }));
    CHILD_EXPECT(HasLines(red, {{{0, 130}, {16, 130}}}));
    // Both scale bars from (10, 30), below the section.
    CHILD_EXPECT(HasLines(ProfileLinesIn(calls, kBlack), {{{10, 30}, {170, 30}},
                                                   {{170, 30}, {170, 35}},
                                                   {{10, 30}, {10, 118}},
                                                   {{10, 118}, {15, 118}}}));
    CHILD_EXPECT(TextAtWindow(calls, {20, 50}) == "  20.0 m");
    CHILD_EXPECT(TextAtWindow(calls, {20, 90}) == "  0.20 m");

    ViewModes.blackLines = 1;
    const std::vector<LineSeg> all = WindowLinesOf(DrawProfileAt());
    CHILD_EXPECT(all.size() == 124);
    CHILD_EXPECT(std::all_of(all.begin(), all.end(), [](const LineSeg& l) { return l.pen.colour == kBlack; }));
    ViewModes.blackLines = 0;

    // Printed 1500 high from a window 600 high: two window widths (not 2.5),
    // 16 pixels per metre, pens 1 wide, and no drawing area stored for the
    // mouse.
    ViewState.drawWidth = 7;
    PrintHeight = 1500;
    const std::vector<DrawCall> printed = DrawProfileAt();
    CHILD_EXPECT(HasLines(WindowLinesOf(printed), {{{10, 30}, {330, 30}}}));
    CHILD_EXPECT(CallsOf(printed, DrawOp::Polygon).front().pen.width == 1);
    CHILD_EXPECT(ViewState.drawWidth == 7);
    PrintHeight = 0;

    // Letters without a profile leave the view blank.
    for (char letter : {'v', 'z'}) {
      ViewVariable = letter;
      CHILD_EXPECT(DrawProfileAt().empty());
    }
    // A ProfileCell that is no cell leaves no section to fit: nothing is
    // drawn (scale bars of no section once).
    ViewVariable = 'g';
    ProfileCell = NoCells + 1;
    const std::vector<DrawCall> none = DrawProfileAt();
    CHILD_EXPECT(WindowLinesOf(none).empty() && TextsOf(none).empty() && CallsOf(none, DrawOp::Polygon).empty());
  });
}

TEST(ProfilePlot, ValueCurvesAndSectionArrows) {
  ExpectCleanChild([] {
    LoadChannelProfile("", 'u');
    SetVelocities(0.5, 0.1, 0);
    // u + v against the largest component 0.5, P = 0.5 x 800 / 52: 9 pixels.
    const std::vector<DrawCall> calls = DrawProfileAt();
    for (int col = 0; col < 50; ++col) {
      const int xz = 8 + 16 * col;
      CHILD_EXPECT(CurveSegmentsAt(calls, xz + 9) == 9 + 2);
      // The closing line runs up the zero line from the bed to the surface.
      CHILD_EXPECT(CurveSegmentsAt(calls, xz) == 1);
    }
    const std::vector<LineSeg> green = ProfileLinesIn(calls, kGreen);
    CHILD_EXPECT(std::all_of(green.begin(), green.end(), [](const LineSeg& l) {
      return (l.from.x - 8) % 16 == 0 || (l.from.x - 17) % 16 == 0;
    }));
    // F8 doubles the distance.
    ViewState.profileVarScale[2] = 2;
    CHILD_EXPECT(CurveSegmentsAt(DrawProfileAt(), 8 + 18) == 11);
    ViewState.profileVarScale[2] = 1;

    // 'V' with v = 0: the velocity along the section, 7 pixels toward +x.
    ViewVariable = 'V';
    SetVelocities(0.5, 0, 0);
    const std::vector<Arrow> arrows = ArrowsOf(DrawProfileAt());
    CHILD_EXPECT(arrows.size() == 500);
    std::map<int, int> perColumn;
    for (const Arrow& a : arrows) {
      CHILD_EXPECT(a.colour == kGreen && a.tip.x - a.tail.x == 7 && a.tip.y == a.tail.y);
      CHILD_EXPECT((a.tail.x - 8) % 16 == 0);
      ++perColumn[a.tail.x];
    }
    CHILD_EXPECT(perColumn.size() == 50);
  });
}

// The Text view's reference arrow after a Profile stands for the speed of
// the Profile's own arrows: 0.5 m/s drawn 7.69 pixels long (P), so that its
// 60 pixels are 3.9 m/s, as the Profile's legend says.  It had told 0.25 m/s
// (a fifth of the height for the fastest speed), which no arrow drew.
TEST(ProfilePlot, TheTextViewsReferenceArrowIsTheProfiles) {
  ExpectCleanChild([] {
    LoadChannelProfile("", 'V');
    SetVelocities(0.5, 0, 0);
    ViewModes.legendMode = 1;
    const std::vector<DrawCall> calls = DrawProfileAt();
    const std::vector<Arrow> arrows = ArrowsOf(calls);
    CHILD_EXPECT(!arrows.empty() && arrows[0].tip.x - arrows[0].tail.x == 7);
    CHILD_EXPECT(ReferenceSpeedText() == " 3.9000 m/s");
    std::set<std::string> texts;
    for (const TextAt& t : TextsOf(calls)) texts.insert(t.text);
    CHILD_EXPECT(texts.count("       3.9 m/s") == 1);
  });
}

TEST(ProfilePlot, ThePlotWindowOfP16) {
  ExpectCleanChild([] {
    // "F 90" makes the column arrays, which the window's column steps read.
    LoadChannelProfile("F 90 1\nP 16 5 10 3 3\n");
    InterpolateVariables();
    CHILD_EXPECT(PlotIfirst == 5 && PlotIlast == 10 && PlotJfirst == 3 && PlotJlast == 3);
    const std::vector<DrawCall> outlines = DrawProfileAt();
    CHILD_EXPECT(ProfileCell == (int)GridZ[5][3][0] && Ccellb[ProfileCell] == 0);
    CHILD_EXPECT(Bgridi[Ccolumn[ProfileCell]] == 5 && Bgridj[Ccolumn[ProfileCell]] == 3);
    const std::vector<DrawCall> polygons = CallsOf(outlines, DrawOp::Polygon);
    CHILD_EXPECT(polygons.size() == 60);
    // The window's six columns, 12 m, fill the 800 pixels: each edge at its
    // distance along the line times 800 / 12, truncated.
    const auto edge = [](int k) { return (int)(2.0 * k * (800 / 12.0)); };
    std::set<int> lefts, want;
    for (const DrawCall& p : polygons) lefts.insert(WindowPoint(p, 0).x);
    for (int k = 0; k < 6; ++k) want.insert(edge(k));
    CHILD_EXPECT(lefts == want);

    ViewVariable = 'u';
    SetVelocities(0.5, 0.1, 0);
    const std::vector<DrawCall> curves = DrawProfileAt();
    std::set<int> zeroLines, middles;
    for (const LineSeg& l : ProfileLinesIn(curves, kGreen))
      if (CurveSegmentsAt(curves, l.from.x) == 1) zeroLines.insert(l.from.x);
    for (int k = 0; k < 6; ++k) middles.insert((edge(k) + edge(k + 1)) / 2);
    CHILD_EXPECT(zeroLines == middles);
  });
}

TEST(ProfilePlot, BedLayersUnderAColumn) {
  ExpectCleanChild([] {
    LoadChannelProfile("F 90 1\n");
    InterpolateVariables();
    // Two layers under the first column of the line: the lower one mostly
    // size 1, the upper one of equal fractions (the first size wins).
    SedimentMode = 3;
    NoSizes = 2;
    CHILD_EXPECT(Bnolayers.allocate(NoColumns + 1) && BSedDistrib.allocate(2, 3, NoColumns + 1));
    DrawProfileAt();
    const int column = Ccolumn[BottomCellOf(ProfileCell)];
    Bnolayers[column] = 1;
    BSedDistrib[1][0][column] = 0.5;
    BSedDistrib[1][1][column] = 0.5;
    BSedDistrib[1][2][column] = 0.5;
    BSedDistrib[0][0][column] = 2.0;
    BSedDistrib[0][1][column] = 0.3;
    BSedDistrib[0][2][column] = 0.7;
    const std::vector<DrawCall> calls = DrawProfileAt();
    // The other columns' single empty layer is flat, in the pen in force (red).
    std::vector<DrawCall> layers;
    for (const DrawCall& p : CallsOf(calls, DrawOp::Polygon))
      if (p.pen.colour == kNavy || p.pen.colour == kBlue) layers.push_back(p);
    CHILD_EXPECT(layers.size() == 2);
    if (layers.size() != 2) return;
    // The section reaches down to the foot of the thicker layer, 2 m below
    // the bed: it stands on the band of the scale bars (130 pixels) and
    // rises 3 m over 440 pixels, so that the bed lies near 423 and the
    // layers' lower edges near 350 and 130 (a pixel either way).
    const auto near = [](Point got, Point want) { return got.x == want.x && std::abs(got.y - want.y) <= 1; };
    CHILD_EXPECT(layers[0].pen.colour == kNavy && layers[1].pen.colour == kBlue);
    CHILD_EXPECT(near(WindowPoint(layers[0], 0), {0, 423}) && near(WindowPoint(layers[0], 2), {16, 350}));
    CHILD_EXPECT(near(WindowPoint(layers[1], 0), {0, 350}) && near(WindowPoint(layers[1], 3), {0, 130}));
    const int upper = WindowPoint(layers[1], 0).y, lower = WindowPoint(layers[1], 3).y;
    int hatches = 0;
    for (const LineSeg& l : ProfileLinesIn(calls, kBlue)) hatches += l.from.y == upper && l.to.y == lower;
    CHILD_EXPECT(hatches == 4);
  });
}

// With an empty cell list there is nothing to show: no scale bar (its length
// would come from no extent at all) and no outline.
TEST(ProfilePlot, NothingWithoutCells) {
  ExpectCleanChild([] {
    LoadChannelProfile();
    NoCells = 0;
    for (char letter : {'g', 'u', 'V'}) {
      ViewVariable = letter;
      const std::vector<DrawCall> calls = DrawProfileAt();
      CHILD_EXPECT(TextsOf(calls).empty());
      CHILD_EXPECT(WindowLinesOf(calls).empty());
    }
  });
}

namespace {

// A window rectangle: left, bottom, right, top (window points).
struct Rect {
  int left = 1 << 30, bottom = 1 << 30, right = -(1 << 30), top = -(1 << 30);
  void Add(Point p) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  std::string Text() const {
    return std::to_string(left) + "," + std::to_string(bottom) + " to " + std::to_string(right) + "," +
           std::to_string(top);
  }
};

// The section's outline (its red bed and walls, its blue surface), without
// the rows of the legend whose title stands at `legendLeft`.
Rect OutlineOf(const std::vector<DrawCall>& calls, int legendLeft) {
  Rect r;
  for (const LineSeg& l : WindowLinesOf(calls)) {
    const bool legendRow = l.from.x == legendLeft && l.to.x == legendLeft + 40;
    if ((l.pen.colour == kRed || l.pen.colour == kBlue) && !legendRow) r.Add(l.from), r.Add(l.to);
  }
  return r;
}

}  // namespace

// Each profile starts at scales of its own that fill the window: along I the
// channel's 100 m, along J its 10 m, across nine tenths of the width from a
// twentieth of it, and its height (a trench half a metre deep in the middle)
// from the band of the scale bars (the Profile: 0.15 H + 30 pixels of bar
// and 10 more) or of the caption (the ContourProfile: 40 pixels) up to a
// twentieth of the height below the top; the contour legend keeps a column
// of its own at the right.
TEST(ProfilePlot, EachSectionStartsFillingItsWindow) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    for (int pt = 1; pt <= NoPoints; ++pt)
      if (Pointz[pt] < 1e-9 && Pointx[pt] > 39.9 && Pointx[pt] < 60.1) Pointz[pt] = -0.5;
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = Czcenter[c], Cvely[c] = 0;
    struct Case {
      const char* name;
      void (*plot)(Painter&);
      int direction, legendMode;
      double band;
    };
    const double W = 1000, H = 660;
    const Case cases[] = {
        {"Profile I", DrawProfile, 0, 0, 30 + 0.15 * H + 10},
        {"Profile J", DrawProfile, 1, 0, 30 + 0.15 * H + 10},
        {"ContourProfile I", DrawContourProfile, 0, 0, 40},
        {"ContourProfile J with the legend", DrawContourProfile, 1, 1, 40},
    };
    for (const Case& c : cases) {
      SetViewStartValues();
      ViewVariable = 'u';
      ProfileCell = 2;
      ProfileDirection = c.direction;
      ViewModes.legendMode = c.legendMode;
      const std::vector<DrawCall> calls = DrawnAt(c.plot, (int)W, (int)H);
      int legendLeft = -1;
      for (const DrawCall& t : CallsOf(calls, DrawOp::Text))
        if (t.text == "Legend") legendLeft = WindowPoint(t, 0).x;
      CHILD_EXPECT((legendLeft >= 0) == (c.legendMode != 0));
      const Rect r = OutlineOf(calls, legendLeft);
      const double right = c.legendMode ? legendLeft - 10 : W;
      const bool inside = r.left >= 0.05 * W - 1 && r.right <= right && r.bottom >= c.band && r.top <= 0.95 * H + 1;
      const bool fills = r.right - r.left >= 0.9 * (right - 0.05 * W) - 3 && r.top - r.bottom >= 0.95 * H - c.band - 2;
      if (!inside || !fills) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": outline " + r.Text());
      // The bed of the trench is the section's lowest line, at the band.
      if (r.bottom > c.band + 1) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": the bed above the band");
    }
    ViewModes.legendMode = 0;
  });
}
