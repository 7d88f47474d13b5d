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
#include "gui/plots/column_walk.h"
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

constexpr Rgb kBlack{0, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kRed{255, 0, 0}, kNavy{0, 0, 128};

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

std::vector<LineSeg> LinesIn(const std::vector<DrawCall>& calls, Rgb colour) {
  std::vector<LineSeg> out;
  for (const LineSeg& l : WindowLinesOf(calls))
    if (l.pen.colour == colour) out.push_back(l);
  return out;
}

bool Vertical(const LineSeg& l, int x) { return l.from.x == x && l.to.x == x; }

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
  for (const LineSeg& l : LinesIn(calls, kGreen)) n += Vertical(l, x);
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
    const std::vector<LineSeg> red = LinesIn(calls, kRed), blue = LinesIn(calls, kBlue);
    CHILD_EXPECT(blue.size() == 50);
    CHILD_EXPECT(red.size() == 70);
    CHILD_EXPECT(std::count_if(red.begin(), red.end(), [](const LineSeg& l) { return Vertical(l, 0); }) == 10);
    CHILD_EXPECT(std::count_if(red.begin(), red.end(), [](const LineSeg& l) { return Vertical(l, 800); }) == 10);

    // Both scale bars from (10, 30).
    CHILD_EXPECT(HasLines(LinesIn(calls, kBlack), {{{10, 30}, {173, 30}},
                                                   {{173, 30}, {173, 35}},
                                                   {{10, 30}, {10, 111}},
                                                   {{10, 111}, {15, 111}}}));
    CHILD_EXPECT(TextAtWindow(calls, {20, 50}) == "  20.0 m");
    CHILD_EXPECT(TextAtWindow(calls, {20, 90}) == " 10.00 m");

    ViewModes.blackLines = 1;
    const std::vector<LineSeg> all = WindowLinesOf(DrawProfileAt());
    CHILD_EXPECT(all.size() == 124);
    CHILD_EXPECT(std::all_of(all.begin(), all.end(), [](const LineSeg& l) { return l.pen.colour == kBlack; }));
    ViewModes.blackLines = 0;

    // Printed 1500 high from a window 600 high: two window widths (not 2.5),
    // pens 1 wide, and no drawing area stored for the mouse.
    ViewState.drawWidth = 7;
    PrintHeight = 1500;
    const std::vector<DrawCall> printed = DrawProfileAt();
    CHILD_EXPECT(HasLines(WindowLinesOf(printed), {{{10, 30}, {336, 30}}}));
    CHILD_EXPECT(CallsOf(printed, DrawOp::Polygon).front().pen.width == 1);
    CHILD_EXPECT(ViewState.drawWidth == 7);
    PrintHeight = 0;

    // Letters without a profile leave the view blank.
    for (char letter : {'v', 'z'}) {
      ViewVariable = letter;
      CHILD_EXPECT(DrawProfileAt().empty());
    }
    // A ProfileCell that is no cell draws the scale bars only.
    ViewVariable = 'g';
    ProfileCell = NoCells + 1;
    const std::vector<DrawCall> bars = DrawProfileAt();
    CHILD_EXPECT(CallsOf(bars, DrawOp::Polygon).empty() && WindowLinesOf(bars).size() == 4);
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
    const std::vector<LineSeg> green = LinesIn(calls, kGreen);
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
    std::set<int> lefts;
    for (const DrawCall& p : polygons) lefts.insert(WindowPoint(p, 0).x);
    CHILD_EXPECT(lefts == (std::set<int>{0, 16, 32, 48, 64, 80}));

    ViewVariable = 'u';
    SetVelocities(0.5, 0.1, 0);
    const std::vector<DrawCall> curves = DrawProfileAt();
    std::set<int> zeroLines;
    for (const LineSeg& l : LinesIn(curves, kGreen))
      if (CurveSegmentsAt(curves, l.from.x) == 1) zeroLines.insert(l.from.x);
    CHILD_EXPECT(zeroLines == (std::set<int>{8, 24, 40, 56, 72, 88}));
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
    // Bed at 0 m, 8.16 pixels per metre: lower edges 4 and 16 pixels down.
    CHILD_EXPECT(layers[0].pen.colour == kNavy && layers[1].pen.colour == kBlue);
    CHILD_EXPECT(WindowPoint(layers[0], 0) == (Point{0, 0}) && WindowPoint(layers[0], 2) == (Point{16, -4}));
    CHILD_EXPECT(WindowPoint(layers[1], 0) == (Point{0, -4}) && WindowPoint(layers[1], 3) == (Point{0, -16}));
    int hatches = 0;
    for (const LineSeg& l : LinesIn(calls, kBlue)) hatches += l.from.y == -4 && l.to.y == -16;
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
