// The grid editor plot: the channel's columns, labels and scale bar, the
// drawing window without cells, under a geodata window, the column stride,
// the attraction pens, and the block loop's ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/plots/editor_captions.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/shell/main_frame.h"
#include "model/model.h"
#include "support/editor_captions.h"
#include "support/grid_editor_case.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The column quadrilaterals: 4-point polygons in a 1-wide pen.
int Columns(const std::vector<DrawCall>& calls) {
  return (int)std::count_if(calls.begin(), calls.end(), [](const DrawCall& c) {
    return c.op == DrawOp::Polygon && c.points.size() == 4 && c.pen.width == 1;
  });
}

bool HasText(const std::vector<DrawCall>& calls, Point window, const std::string& text) {
  const std::vector<TextAt> texts = TextsOf(calls);
  const TextAt* got = TextAtPoint(texts, {window.x, 600 - window.y});
  return got && got->text == text;
}

// The scale bar's label wherever the plot put it, in window points.
bool ScaleLabelAt(const std::vector<DrawCall>& calls, Point window, const std::string& text) {
  const std::vector<TextAt> texts = TextsOf(calls);
  const TextAt* label = ScaleLabelOf(texts);
  return label && label->text == text && label->at == Point{window.x, 600 - window.y};
}

// The crosses of the attractions: lines 10 pixels long in both directions.
std::vector<Pen> CrossPens(const std::vector<DrawCall>& calls) {
  std::vector<Pen> pens;
  for (const LineSeg& l : WindowLinesOf(calls))
    if (std::abs(l.to.x - l.from.x) == 10 && std::abs(l.to.y - l.from.y) == 10) pens.push_back(l.pen);
  return pens;
}

}  // namespace

TEST(GridEditorPlot, TheChannel) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    std::vector<DrawCall> calls = ShowView();
    CHILD_EXPECT(Columns(calls) == 250);
    // The channel lies along the bottom, over the lower left corner: the
    // scale bar stands in the upper left.
    CHILD_EXPECT(ScaleLabelAt(calls, {20, 570}, "  30.0 m"));
    CHILD_EXPECT(ViewState.xMin == 0 && ViewState.yMin == 0);

    ViewModes.legendMode = 1;
    std::vector<TextAt> green;
    for (const TextAt& t : TextsOf(RepaintRecorded()))
      if (t.colour == kGreen) green.push_back(t);
    CHILD_EXPECT(green.size() == 22);
    if (green.size() == 22) {
      CHILD_EXPECT(green.front().text == "(1,1)" && green[1].text == "(1,6)" && green[2].text == "(6,1)");
      CHILD_EXPECT(green.back().text == "(51,6)");
      // (6, 1) lies at (10, 0) m, at the drawing's bottom edge: its label
      // stands right of it and above, clear of the line along the edge.
      CHILD_EXPECT(green[2].at == (Point{64, 600 - 3 - CaptionLineHeight()}));
    }

    // Each column's bottom-cell number, 6 pixels left of and above its middle.
    ViewModes.legendMode = 2;
    calls = RepaintRecorded();
    std::vector<std::string> labels, want;
    for (const DrawCall& c : calls)
      if (c.op == DrawOp::Text && c.text.find_first_not_of("0123456789") == std::string::npos) labels.push_back(c.text);
    const BlockRecord& b = Blocks[1];
    for (int i = b.IFirst; i <= b.ILast; ++i)
      for (int j = b.JFirst; j <= b.JLast; ++j) want.push_back(std::to_string((int)GridZ[i][j][0]));
    CHILD_EXPECT(labels == want && labels.size() == 250);
    CHILD_EXPECT(GridZ[2][2][0] >= 1);
    // Column (2, 2): corners at 0..2 m, middle (6, 6) px -> text at (0, 12).
    CHILD_EXPECT(HasText(calls, {0, 12}, std::to_string((int)GridZ[2][2][0])));
    ViewModes.legendMode = 0;

    // A geodata window sets the scale by its height, zoom 1, no pan.
    ViewState.gridEdZoom = 2;
    ViewState.gridEdOffsetX = ViewState.gridEdOffsetY = 0.1;
    GeoWindowFlag = 1;
    GeoWindow[0] = -10, GeoWindow[1] = -5, GeoWindow[2] = 400, GeoWindow[3] = 45;
    calls = RepaintRecorded();
    CHILD_EXPECT(ViewState.gridEdZoom == 1 && ViewState.gridEdOffsetX == 0 && ViewState.gridEdOffsetY == 0);
    CHILD_EXPECT(ViewState.xMin == -10 && ViewState.yMin == -5);
    CHILD_EXPECT(std::fabs(ViewState.pixelScale - 600 / (50 + 1e-5)) < 1e-9);
    // Its two corners, in black.
    int diamonds = 0;
    for (const DrawCall& c : calls)
      if (c.op == DrawOp::Polygon && c.pen.colour == Rgb{} && WindowPoint(c, 1).y == WindowPoint(c, 3).y &&
          WindowPoint(c, 1).x - WindowPoint(c, 3).x == 4)
        ++diamonds;
    CHILD_EXPECT(diamonds == 2);
    GeoWindowFlag = 0;
  });
}

TEST(GridEditorPlot, BlocksAttractionsAndAnUnknownBlock) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    // Block 2 (10 x 5 columns) stops the loop while it is hydrostatic.
    NoBlocks = 3;
    Blocks[2] = Blocks[1];
    Blocks[2].ILast = Blocks[2].IFirst + 9;
    Blocks[2].Type = 1;
    Blocks[3] = Blocks[2];
    Blocks[3].Type = 0;
    CHILD_EXPECT(Columns(RepaintRecorded()) == 250);
    Blocks[2].Type = 0;
    CHILD_EXPECT(Columns(RepaintRecorded()) == 350);
    CurrentBlock = 2;
    CHILD_EXPECT(Columns(RepaintRecorded()) == 50);
    // A block number beyond the table draws no block, and nothing else breaks.
    CurrentBlock = 4;
    std::vector<DrawCall> calls = RepaintRecorded();
    CHILD_EXPECT(Columns(calls) == 0 && ScaleLabelAt(calls, {20, 50}, "  30.0 m"));
    CurrentBlock = 0;
    NoBlocks = 1;

    // Pens by type: 0 blue, 1 green, 2 red, 3 dark red; 4 keeps the pen in use
    // (the scale bar's black first, then the dark red before it).
    NoAttractions = 6;
    const int types[6] = {4, 0, 1, 2, 3, 4};
    for (int k = 1; k <= 6; ++k) Attractions[k] = {5 * k, 3, types[k - 1], 0, 0};
    const std::vector<Pen> pens = CrossPens(RepaintRecorded());
    const Rgb colours[6] = {{0, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {128, 0, 0}, {128, 0, 0}};
    CHILD_EXPECT(pens.size() == 12);
    for (size_t k = 0; k < pens.size() && k < 12; ++k) CHILD_EXPECT(pens[k].colour == colours[k / 2]);
    // An attraction outside the grid is not drawn.
    Attractions[1].i = 5000;
    CHILD_EXPECT(CrossPens(RepaintRecorded()).size() == 10);
    NoAttractions = 0;

    // Connections and NoMovePoints: blue squares of half-size 3 and 2.
    Connections[0] = {5, 7, 3, 3};
    NoConnections = 1;
    NoMovePointCount = 1;
    NoMovePointI[1] = 7, NoMovePointJ[1] = 3;
    int three = 0, two = 0;
    for (const DrawCall& c : RepaintRecorded())
      if (c.op == DrawOp::Polygon && c.pen == Pen{PenStyle::Solid, 2, {0, 0, 255}}) {
        const int side = WindowPoint(c, 1).x - WindowPoint(c, 0).x;
        three += side == 6 && WindowPoint(c, 0) == (Point{48 - 3, 24 - 3});
        two += side == 4 && WindowPoint(c, 0) == (Point{73 - 2, 24 - 2});
      }
    CHILD_EXPECT(three == 1 && two == 1);
  });
}

// Without cells the window starts at (0, 0) with R = 1.
TEST(GridEditorPlot, NoCellsNoGeodata) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView();
    const int cells = NoCells;
    NoCells = 0;
    CHILD_EXPECT(ScaleLabelAt(RepaintRecorded(), {20, 50}, "   0.4 m"));
    CHILD_EXPECT(ViewState.xMin == 0 && ViewState.yMin == 0);
    CHILD_EXPECT(std::fabs(ViewState.pixelScale - 600 / (1 + 1e-5)) < 1e-9);
    // The zoom keys act on the next drawing.  Home's origin puts grid point
    // (1, 1) at window (40, 48), under the lower left bar: it moves up.
    QTest::keyClick(TheDesktop.frame, Qt::Key_PageUp);
    CHILD_EXPECT(ScaleLabelAt(RepaintRecorded(), {20, 50}, "   0.3 m"));
    QTest::keyClick(TheDesktop.frame, Qt::Key_Home);
    CHILD_EXPECT(ScaleLabelAt(RepaintRecorded(), {20, 570}, "   0.4 m"));
    NoCells = cells;
  });
}

TEST(GridEditorPlot, ColumnStride) {
  const int cells = NoCells, k = NoGridLinesK;
  const double zoom = ViewState.gridEdZoom;
  struct Case {
    int cells, levels;
    double zoom;
    int stride;
  };
  // q = 2 cells / (zoom levels): 1 below 10,000, 2 from 10,000, 3 from 22,500.
  const Case cases[] = {{9999, 2, 1, 1}, {10000, 2, 1, 2}, {22499, 2, 1, 2}, {22500, 2, 1, 3},
                        {500000, 11, 1, 6}, {500000, 11, 4, 3}, {0, 11, 1, 1}, {100, 0, 1, 1}};
  for (const Case& c : cases) {
    NoCells = c.cells;
    NoGridLinesK = c.levels;
    ViewState.gridEdZoom = c.zoom;
    EXPECT_EQ(GridEditorStride(), c.stride) << c.cells << " cells, " << c.levels << " levels, zoom " << c.zoom;
  }
  NoCells = cells;
  NoGridLinesK = k;
  ViewState.gridEdZoom = zoom;
}

// Legend on, in the modes that caption the GridEditor: the captions, the
// scale bar's label, the grid points' indexes and the levels of the surface
// points cover neither one another nor a line drawn, at the start's margins
// and at three window sizes.
TEST(GridEditorPlot, CaptionsAndLabelsCoverNoLineAndNoOther) {
  TempDir d;
  PrepareTutorialChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(NoCells == 400);
    ViewType = ViewGridEditor;
    ViewState.gridEdOffsetX = 0.05;
    ViewState.gridEdOffsetY = 0.08;
    ViewState.gridEdZoom = 0.9;
    ViewModes.legendMode = 1;
    // Beside the channel: a level label inside a grid of columns narrower
    // than it crosses their sides wherever it stands.
    NoSurfacePoints = 1;
    SurfacePoints[1] = {12, 6, 1.5};
    ViewModes.surfacePointWaiting = 0;
    struct Mode {
      int edit, connect;
    };
    const Mode modes[] = {{0, 0}, {0, 1}, {1, 0}, {10, 0}, {21, 0}, {30, 0}, {101, 0}};
    const Size sizes[] = {{800, 600}, {1000, 650}, {500, 400}};
    std::string wrong;
    for (const Mode& m : modes)
      for (const Size& s : sizes) {
        EditMode = m.edit;
        ViewModes.connectMode = m.connect;
        const std::vector<DrawCall> calls = DrawnAt(DrawGridEditor, s.width, s.height);
        const std::string found = Overlaps(calls);
        if (!found.empty())
          wrong += "\n  mode " + std::to_string(m.edit) + (m.connect ? " connect" : "") + " at " +
                   std::to_string(s.width) + " x " + std::to_string(s.height) + ":" + found;
      }
    if (!wrong.empty()) ChildFail(__FILE__, __LINE__, wrong);
  });
}
