// The plot kit drawn into a recording painter, without a window: the frame,
// the scale bar, the arrows, traced lines, contour values and classes, the
// legends and the caption.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gui/draw/contour_classes.h"
#include "gui/draw/legends.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/recording_painter.h"
#include "gui/draw/scale_bar.h"
#include "gui/draw/traced_line.h"
#include "gui/draw/vector_arrow.h"
#include "gui/view/view_state.h"
#include "model/settings_view.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The kit reads and writes the process's view state; every test leaves it
// as it found it (the desktop tests fork from this process).
class Kit : public ::testing::Test {
 protected:
  // GoogleTest runs SetUp before each test body and TearDown after it, also when an ASSERT leaves
  // the body early. A global that a new test changes needs a line in both, or its value reaches
  // the tests that follow.
  void SetUp() override {
    state_ = ViewState;
    modes_ = ViewModes;
    std::memcpy(contours_, ContourValues, sizeof contours_);
    noContours_ = NoContours;
    vectorScale_ = VectorScale;
    printHeight_ = PrintHeight;
  }
  void TearDown() override {
    ViewState = state_;
    ViewModes = modes_;
    std::memcpy(ContourValues, contours_, sizeof contours_);
    NoContours = noContours_;
    VectorScale = vectorScale_;
    PrintHeight = printHeight_;
  }

 private:
  ViewStateRecord state_;
  ViewModesRecord modes_;
  // The size of this array sets how many bytes both memcpy calls move, so it has to cover the 20
  // contour values that the tests below overwrite.
  double contours_[20];
  int noContours_;
  double vectorScale_, printHeight_;
};

Pen Solid(Rgb colour, int width = 1) { return {PenStyle::Solid, width, colour}; }

}  // namespace

// With a print height above 1 the drawing takes that height and keeps the client's proportions:
// 600 x 400 at 800 becomes 600 * 800 / 400 = 1200 wide. Otherwise the client's own size is used. A
// client with a zero side gives an empty frame, whatever the print height.
TEST_F(Kit, PlotFrameSizesPensAndOrigin) {
  struct Case {
    double printHeight;
    Size client;
    bool empty;
    double W, H;
    int penWidth;
  };
  const Case cases[] = {
      {0, {600, 400}, false, 600, 400, 1},
      {800, {600, 400}, false, 1200, 800, 1},
      {2000, {600, 400}, false, 3000, 2000, 2},  // trunc(2.5)
      {1, {600, 400}, false, 600, 400, 1},       // not above 1: the screen
      {800, {600, 0}, true, 0, 0, 1},            // a minimised window
      {0, {0, 400}, true, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "PrintHeight " << c.printHeight << ", client " << c.client.width << " x "
                                    << c.client.height);
    PrintHeight = c.printHeight;
    // -1 is no size a frame would set, so the checks below can tell a size the frame wrote from
    // one it left alone, as it must for an empty client.
    ViewState.drawWidth = ViewState.drawHeight = -1;
    RecordingPainter rec(c.client);
    // Red is selected before the frame exists, so that the check after the inner scope shows the
    // frame's destructor putting back the pen it found.
    rec.selectPen(Solid(kRed));
    {
      PlotFrame frame(rec);
      EXPECT_EQ(frame.Empty(), c.empty);
      if (!c.empty) {
        EXPECT_EQ(frame.W(), c.W);
        EXPECT_EQ(frame.H(), c.H);
        EXPECT_EQ(ViewState.drawWidth, c.W);
        EXPECT_EQ(ViewState.drawHeight, c.H);
        EXPECT_EQ(frame.pen(StdPen::Grey), Solid({128, 128, 128}, c.penWidth));
        EXPECT_EQ(frame.pen(StdPen::LightRed), Solid({255, 128, 128}, c.penWidth));
        // The dotted pen stays one pixel wide even in the 2000 case, where the solid pens are two.
        EXPECT_EQ(frame.dotted(), (Pen{PenStyle::Dotted, 1, kBlack}));
        // The origin follows the height of the drawing, not of the client: -800 in the second
        // case, where the client is 400 high.
        EXPECT_EQ(rec.windowOrigin(), (Point{0, -static_cast<int>(c.H)}));
        // A pen of the plot has to be in force when the frame ends. With red still selected, the
        // last check would pass without anything being restored.
        rec.selectPen(frame.pen(StdPen::Navy));
      } else {
        EXPECT_EQ(ViewState.drawHeight, -1);
        EXPECT_TRUE(CallsOf(rec.Calls(), DrawOp::WindowOrigin).empty());
      }
    }
    // The pens of the plot are gone with its frame.
    EXPECT_EQ(rec.currentPen(), Solid(kRed));
  }
}

TEST_F(Kit, WorldToWindowTruncatesTowardZero) {
  ViewState.xMin = 10;
  ViewState.yMin = 20;
  ViewState.pixelScale = 2;
  ViewState.mapOffsetX = 0.1;
  ViewState.mapOffsetY = 0.2;
  ViewState.drawWidth = 600;
  ViewState.drawHeight = 400;
  // The map offsets are shares of the drawing's size, not pixels: x = (15 - 10) * 2 + 0.1 * 600 =
  // 70 and y = (25 - 20) * 2 + 0.2 * 400 = 90.
  EXPECT_EQ(WorldToWindow(15, 25), (Point{70, 90}));
  ViewState.mapOffsetX = ViewState.mapOffsetY = 0;
  // -0.6 and -1.8 pixels: toward zero, where flooring would give -1 and -2.
  EXPECT_EQ(WorldToWindow(9.7, 19.1), (Point{0, -1}));
}

// At a height of 500 the bar may take 200 pixels, so its length is 200 / S cut down to its first
// digit: S 0.5 gives 400 m, and S 3 gives 66.7, cut to 60 m. Cutting down rather than rounding
// keeps the bar within those 200 pixels.
TEST_F(Kit, ScaleBar) {
  struct Row {
    double S, H;
    double L;
    const char* label;
  };
  const Row rows[] = {
      {2, 500, 100, " 100.0 m"},
      {0.5, 500, 400, " 400.0 m"},
      {1000, 500, 0.2, "   0.2 m"},
      {3, 500, 60, "  60.0 m"},  // t 66.7 -> 6.67: the whole 6, less than the nearest 7
      // A bar shorter than 0.1 m keeps its decimals ("0.0 m" once).
      {4000, 500, 0.05, "   0.05 m"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "S " << r.S);
    EXPECT_NEAR(ScaleBarLength(r.H, r.S), r.L, 1e-12);
    RecordingPainter rec({600, static_cast<int>(r.H)});
    PlotFrame frame(rec);
    // Red is put in force so that the black expected below can only come from a pen that
    // DrawScaleBar selects itself.
    rec.selectPen(frame.pen(StdPen::Red));
    DrawScaleBar(rec, frame, r.S);
    // The bar starts 10 pixels from the left and its end is truncated to a whole pixel: for S 3 it
    // is 10 + 3 * 60 = 190.
    const int end = 10 + static_cast<int>(r.S * r.L);
    // The three pieces join end to end: down the left tick, along the bar and up the right tick.
    // The comparison includes their order, so drawing the same bar in another order fails.
    const std::vector<LineSeg> want = {{{10, 35}, {10, 30}, Solid(kBlack)},
                                       {{10, 30}, {end, 30}, Solid(kBlack)},
                                       {{end, 30}, {end, 35}, Solid(kBlack)}};
    EXPECT_EQ(WindowLinesOf(rec.Calls()), want) << Describe(rec.Calls());
    const std::vector<DrawCall> texts = CallsOf(rec.Calls(), DrawOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, r.label);
    EXPECT_EQ(WindowPoint(texts[0], 0), (Point{20, 50}));
  }

  // No scale, no bar.
  RecordingPainter rec({600, 500});
  PlotFrame frame(rec);
  DrawScaleBar(rec, frame, 0);
  EXPECT_TRUE(CallsOf(rec.Calls(), DrawOp::LineTo).empty());
  EXPECT_TRUE(CallsOf(rec.Calls(), DrawOp::Text).empty());
}

// The barbs end five eighths of the way from C to T, an eighth of the arrow's length to either
// side: 40 pixels give 25 along and 5 across, 80 give 50 and 10. An arrow without length has all
// its points on C, so the calculation must not divide by the length.
TEST_F(Kit, VectorArrowBarbsHalveTowardZero) {
  struct Case {
    Point C, T, b1, b2;
  };
  const Case cases[] = {
      {{100, 100}, {140, 100}, {125, 95}, {125, 105}},
      {{0, 0}, {-3, 0}, {-1, 0}, {-1, 0}},  // flooring would give -2
      {{50, 60}, {50, 60}, {50, 60}, {50, 60}},
      {{0, 0}, {0, 80}, {10, 50}, {-10, 50}},
  };
  for (const Case& c : cases) {
    const ArrowBarbs b = VectorArrowBarbs(c.C, c.T);
    EXPECT_EQ(b.b1, c.b1) << c.C.x << "," << c.C.y << " -> " << c.T.x << "," << c.T.y;
    EXPECT_EQ(b.b2, c.b2) << c.C.x << "," << c.C.y << " -> " << c.T.x << "," << c.T.y;
  }
}

// The tip is C plus velocity * vectorBase * VectorScale, here 40 pixels for 1 m/s. C is truncated
// before the velocity is added, which the last case shows: 100 + 39.6 gives 139, while the
// untruncated 100.5 + 39.6 would give 140.
TEST_F(Kit, VectorArrowOfACell) {
  ViewState.vectorBase = 20;
  VectorScale = 2;
  struct Case {
    double u, v;
    Point T, b1, b2;
  };
  // Corners (80, 90), (121, 90), (121, 111), (80, 111): C = (trunc(402 / 4),
  // trunc(402 / 4)) = (100, 100).
  const Case cases[] = {
      {1, 0, {140, 100}, {125, 95}, {125, 105}},
      {0, 0, {100, 100}, {100, 100}, {100, 100}},
      {0.99, -0.01, {139, 99}, {124, 94}, {124, 104}},  // 139.6 and 99.6 truncated
  };
  const Point corners[4] = {{80, 90}, {121, 90}, {121, 111}, {80, 111}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "u " << c.u << ", v " << c.v);
    RecordingPainter rec({600, 400});
    // The frame is not passed to the arrow, but constructing it sets the window origin of the
    // painter and the drawing size in ViewState.
    PlotFrame frame(rec);
    DrawVectorArrow(rec, std::span<const Point, 4>(corners), c.u, c.v);
    std::vector<DrawCall> calls;
    for (const DrawCall& k : rec.Calls())
      if (k.op == DrawOp::MoveTo || k.op == DrawOp::LineTo) calls.push_back(k);
    // The arrow is one stroke from C to the tip and on to the first barb, then a move to the
    // second barb and a line back to the tip. The count is asserted because the checks below index
    // all five calls.
    ASSERT_EQ(calls.size(), 5u) << Describe(rec.Calls());
    const Point C{100, 100};
    EXPECT_EQ(calls[0].op, DrawOp::MoveTo);
    EXPECT_EQ(WindowPoint(calls[0], 0), C);
    EXPECT_EQ(calls[1].op, DrawOp::LineTo);
    // A recorded LineTo has its end at index 1, while a MoveTo has its only point at index 0.
    EXPECT_EQ(WindowPoint(calls[1], 1), c.T);
    EXPECT_EQ(calls[2].op, DrawOp::LineTo);
    EXPECT_EQ(WindowPoint(calls[2], 1), c.b1);
    EXPECT_EQ(calls[3].op, DrawOp::MoveTo);
    EXPECT_EQ(WindowPoint(calls[3], 0), c.b2);
    EXPECT_EQ(calls[4].op, DrawOp::LineTo);
    EXPECT_EQ(WindowPoint(calls[4], 1), c.T);
  }
}

// A Bezier curve of k pieces takes 3k + 1 points. The curve gets (n - 2) / 3 whole pieces, at most
// 299, and a polyline draws the rest from the curve's last point, so there is no gap. Seven points
// would fit two pieces but get one, with points 3 to 6 straight; 1000 points reach the limit, and
// the curve ends at point 897.
TEST_F(Kit, TracedLine) {
  struct Shape {
    DrawOp op;
    int first, last;  // the points P[first..last]
  };
  struct Case {
    int n, toClipboard;
    std::vector<Shape> shapes;
  };
  const Case cases[] = {
      {1, 0, {}},
      {2, 0, {{DrawOp::Polyline, 0, 1}}},
      {4, 0, {{DrawOp::Polyline, 0, 3}}},
      {5, 0, {{DrawOp::PolyBezier, 0, 3}, {DrawOp::Polyline, 3, 4}}},
      {7, 0, {{DrawOp::PolyBezier, 0, 3}, {DrawOp::Polyline, 3, 6}}},
      {8, 0, {{DrawOp::PolyBezier, 0, 6}, {DrawOp::Polyline, 6, 7}}},
      {1000, 0, {{DrawOp::PolyBezier, 0, 897}, {DrawOp::Polyline, 897, 999}}},
      {5, 1, {{DrawOp::Polyline, 0, 3}, {DrawOp::Polyline, 3, 4}}},
      {1000, 1, {{DrawOp::Polyline, 0, 897}, {DrawOp::Polyline, 897, 999}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " points, toClipboard " << c.toClipboard);
    // For the clipboard a polyline through the same points replaces the Bezier curve. The split
    // into two shapes stays where it was.
    ViewModes.toClipboard = c.toClipboard;
    std::vector<Point> P;
    // No two points are equal, so a shape that starts or ends one point off is caught.
    for (int k = 0; k < c.n; ++k) P.push_back({k, 3 * k + 1});
    RecordingPainter rec({600, 400});
    PlotFrame frame(rec);
    DrawTracedLine(rec, P);
    std::vector<DrawCall> shapes;
    for (const DrawCall& k : rec.Calls())
      if (k.op == DrawOp::Polyline || k.op == DrawOp::PolyBezier) shapes.push_back(k);
    ASSERT_EQ(shapes.size(), c.shapes.size()) << Describe(rec.Calls());
    for (size_t s = 0; s < shapes.size(); ++s) {
      EXPECT_EQ(shapes[s].op, c.shapes[s].op);
      ASSERT_EQ(shapes[s].points.size(), size_t(c.shapes[s].last - c.shapes[s].first + 1));
      for (size_t k = 0; k < shapes[s].points.size(); ++k) ASSERT_EQ(WindowPoint(shapes[s], k), P[c.shapes[s].first + k]);
    }
  }
}

// The user's values win even with logContours set, and their number is limited to the 20 that the
// array holds. The automatic values for 2 to 12 start 5 % into the range and go on in steps of 15
// %: 2 + 0.5 = 2.5, then 4, up to 11.5. The logarithmic case fills ten values although it counts
// seven classes.
TEST_F(Kit, ContourValuesInTheirOrderOfPrecedence) {
  struct Case {
    const char* name;
    int noContours, logContours;
    int classes;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"user", 3, 1, 3, {0.5, 1.5, 2.5}},
      {"more than 20 user values", 25, 0, 20, {0.5, 1.5, 2.5}},
      {"logarithmic", 0, 1, 7, {0.00101, 0.003, 0.01, 0.03, 0.1, 0.3, 1, 3, 10, 30}},
      {"automatic", -1, 0, 7, {2.5, 4, 5.5, 7, 8.5, 10, 11.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUpContourValues writes into this array, so it is refilled for each case. The fill also
    // differs from the logarithmic and automatic values at each index checked, so a value that was
    // not written shows up.
    for (int k = 0; k < 20; ++k) ContourValues[k] = 0.5 + k;
    NoContours = c.noContours;
    ViewModes.logContours = c.logContours;
    SetUpContourValues(2, 12);
    EXPECT_EQ(ViewModes.noContourClasses, c.classes);
    for (size_t k = 0; k < c.values.size(); ++k) EXPECT_NEAR(ContourValues[k], c.values[k], 1e-12) << k;
  }
}

// The class is 6.5 * (v - m) / (M - m), truncated, and a result outside 0 to 6 becomes -1: 5 in
// 0..10 gives 3.25 and class 3, while -2 gives -1.3 and no class. The quotient of a constant field
// cannot be converted to int with a defined result, so that field needs its own way to -1.
TEST_F(Kit, ValueClassesAndTheirPens) {
  struct Case {
    double v, m, M;
    int cls;
  };
  const Case cases[] = {
      {0, 0, 10, 0},  {10, 0, 10, 6},   // 6.5 truncated
      {5, 0, 10, 3},  {-1, 0, 10, 0},   // -0.65 truncated toward zero
      {-2, 0, 10, -1}, {11, 0, 10, -1},  // 7.15
      {5, 5, 5, -1},  {6, 5, 5, -1},    // a constant field: 0/0 and 1/0
  };
  for (const Case& c : cases) EXPECT_EQ(ValueClass(c.v, c.m, c.M), c.cls) << c.v << " in " << c.m << ".." << c.M;

  RecordingPainter rec({600, 400});
  PlotFrame frame(rec);
  const Rgb classes[7] = {{0, 0, 128}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 128, 128}, {255, 0, 0}, {128, 0, 0}};
  for (int cls = 0; cls < 7; ++cls) {
    // Pen and colour are held to one table because the legend shows a value's line and its text in
    // the same colour.
    ClassPen(rec, frame, cls);
    EXPECT_EQ(rec.currentPen(), Solid(classes[cls])) << cls;
    EXPECT_EQ(ClassColour(cls), classes[cls]);
  }
  // No class: the pen in force stays.
  rec.selectPen(frame.pen(StdPen::Grey));
  // Grey is not one of the seven class colours, so a class pen selected by mistake would be
  // noticed. 7 is the first number past the last class.
  for (int cls : {-1, 7, ValueClass(5, 5, 5)}) ClassPen(rec, frame, cls);
  EXPECT_EQ(rec.currentPen(), frame.pen(StdPen::Grey));
}

TEST_F(Kit, ContourLinePensAndTheLegend) {
  struct Case {
    const char* name;
    int classes, blackLines;
    bool black;
  };
  const Case cases[] = {
      {"colour", 7, 0, false},
      {"ten user values", 10, 0, true},
      {"black lines", 7, 1, true},
  };
  const Rgb classes[7] = {{0, 0, 128}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 128, 128}, {255, 0, 0}, {128, 0, 0}};
  // Each value differs from its neighbours by 0.25, so the text of a legend row tells which class
  // it belongs to.
  for (int k = 0; k < 20; ++k) ContourValues[k] = 0.25 * k;
  ViewModes.legendMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewModes.noContourClasses = c.classes;
    ViewModes.blackLines = c.blackLines;
    RecordingPainter rec({600, 400});
    PlotFrame frame(rec);
    // Only seven class colours exist, so the loop stops there even for the ten values, whose lines
    // are black anyway.
    for (int v = 0; v < std::min(c.classes, 7); ++v) {
      SelectLinePen(rec, frame, v);
      EXPECT_EQ(rec.currentPen(), Solid(c.black ? kBlack : classes[v])) << v;
    }

    // The legend shows the first seven values in class colours either way,
    // in its column at the right: its values 8 characters of 11 pixels
    // beside their lines, 10 pixels inside the top and right edges.
    RecordingPainter legend({600, 400});
    // The legend gets a painter and a frame of its own, so that the counts below hold nothing but
    // the legend's calls.
    PlotFrame legendFrame(legend);
    DrawContourLegend(legend, legendFrame, {});
    const LegendBox box = ContourLegendBox(600, 400, {});
    // For this 600 pixel drawing the width is 45 + 88 = 133 and the left edge 457. The values
    // start at 502 and end at 590, which leaves the 10 pixels at the right.
    EXPECT_EQ(box.width, 45 + 8 * 11);
    EXPECT_EQ(box.left, 600 - 10 - box.width);
    EXPECT_EQ(box.top, 390);
    const std::vector<DrawCall> texts = CallsOf(legend.Calls(), DrawOp::Text);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0].text, "Legend");
    EXPECT_EQ(WindowPoint(texts[0], 0), (Point{box.left, 390}));
    EXPECT_EQ(texts[0].textColour, kBlack);
    const std::vector<LineSeg> lines = WindowLinesOf(legend.Calls());
    ASSERT_EQ(lines.size(), 7u);
    for (int k = 0; k < 7; ++k) {
      // The rows run from the highest class down, with y counted upwards from the bottom: row 0 is
      // class 6, value 1.5, at height 360, and row 6 is class 0 at 270. The text is placed 7
      // pixels higher than its line.
      const int cls = 6 - k;
      EXPECT_EQ(lines[k], (LineSeg{{box.left, 360 - 15 * k}, {box.left + 40, 360 - 15 * k}, Solid(classes[cls])})) << k;
      EXPECT_EQ(texts[k + 1].text, FormatTextBuffer("%lf", 0.25 * cls));
      EXPECT_EQ(WindowPoint(texts[k + 1], 0), (Point{box.left + 45, 367 - 15 * k}));
      EXPECT_EQ(texts[k + 1].textColour, classes[cls]);
    }
    // Each text ends inside the box, the box inside the drawing.
    for (size_t k = 1; k < texts.size(); ++k)
      EXPECT_LE(WindowPoint(texts[k], 0).x + 11 * (int)texts[k].text.size(), box.left + box.width);
    // The room kept free for a legend is its width plus 10 pixels on each side, here 153. A width
    // of 0 must give 0 and not 20, or a picture without a legend would still lose a strip.
    EXPECT_EQ(LegendRoom(box.width), box.width + 20);
    EXPECT_EQ(ContourLegendWidth({}), box.width);
  }
  ViewModes.legendMode = 0;
  RecordingPainter none({600, 400});
  PlotFrame frame(none);
  DrawContourLegend(none, frame, {});
  EXPECT_TRUE(CallsOf(none.Calls(), DrawOp::Text).empty());
  // Without a legend the picture keeps the whole width.
  EXPECT_EQ(ContourLegendWidth({}), 0);
  EXPECT_EQ(LegendRoom(0), 0);
}

// A value from an "L" data set far beyond any field keeps its legend row
// short; the usual values keep their six decimals.
TEST_F(Kit, LegendValuesStayShort) {
  // The change to exponent form lies between 9999999999 and 1e10. In plain decimals 1e308 would
  // take 309 digits before the point and widen the whole legend column.
  const std::pair<double, const char*> cases[] = {{0.25, "0.250000"},
                                                  {-1234.5, "-1234.500000"},
                                                  {9999999999.0, "9999999999.000000"},
                                                  {1e10, "1.000000e+10"},
                                                  {-1e308, "-1.000000e+308"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(LegendValueText(v), text) << v;
  // Values a millionth apart get the decimals that tell them apart.
  EXPECT_EQ(LegendValueText(1.0000012, 6e-7), "1.00000120");
}

// A legend prints its values in the unit it is given, as the caption of its
// field does: the factor applied before the digits of the spread and the
// exponent are chosen, the unit's word after the value.
TEST_F(Kit, LegendValuesInTheirUnit) {
  struct Row {
    double v, spread;
    ValueUnit unit;
    const char* text;
  };
  // The fifth row becomes 1.0000012 with a spread of 6e-7, and a tenth of that needs eight
  // decimals. The last becomes 1e11 and so turns to exponent form, which 1e8 by itself would not.
  // An empty unit leaves no space behind the number.
  const Row rows[] = {
      {0.019771, 0, {1000, "mm"}, "19.771000 mm"},
      {1.0, 0.5, {100, "%"}, "100.000000 %"},
      {0.44, 0.1, {1, "m/s"}, "0.440000 m/s"},
      {1234.5, 10, {1, ""}, "1234.500000"},
      {1.0000012e-3, 6e-10, {1000, "mm"}, "1.00000120 mm"},
      {1e8, 0, {1000, "mm"}, "1.000000e+11 mm"},
  };
  for (const Row& r : rows) EXPECT_EQ(LegendValueText(r.v, r.spread, r.unit), r.text) << r.v;
}

// The digits a caption's numbers need: the format as it is where it shows a
// tenth of the spread already, else as many more digits as that takes, in
// each real conversion; integers, texts and "%%" stay.
TEST_F(Kit, DigitsForTheSpread) {
  struct Row {
    const char* fmt;
    double low, high;
    const char* want;
  };
  // For 1.0 to 1.002 a tenth of the spread is 0.0002, so two decimals become four, and the width
  // grows by the same two. In exponent form the size of the number counts too: near 100000 a step
  // of 2 needs five decimals. A conversion without a precision counts as six, and one without a
  // width is given none. For %lg the precision means significant digits.
  const Row rows[] = {
      {"Water levels, min=%7.2lf m, max=%7.2lf m", 0.55, 0.95, "Water levels, min=%7.2lf m, max=%7.2lf m"},
      {"Water levels, min=%7.2lf m, max=%7.2lf m", 1.0, 1.002, "Water levels, min=%9.4lf m, max=%9.4lf m"},
      {"Water levels, min=%7.2lf m, max=%7.2lf m", 1.0, 1.05, "Water levels, min=%8.3lf m, max=%8.3lf m"},
      // No spread: nothing to show.
      {"Water levels, min=%7.2lf m, max=%7.2lf m", 1.0, 1.0, "Water levels, min=%7.2lf m, max=%7.2lf m"},
      {"Horiz. velocity, level %d, min=%7.4lf m/s", 0.131, 0.595, "Horiz. velocity, level %d, min=%7.4lf m/s"},
      {"Pressure, min=%10.3e Pa", 100000, 100020, "Pressure, min=%12.5e Pa"},
      {"Pressure, min=%10.3e Pa", 0, 100020, "Pressure, min=%10.3e Pa"},
      {"%30s, min=%12e", 0.5, 0.5000001, "%30s, min=%14.8e"},
      {"Reynolds number, min=%7.2lg", 500000, 500100, "Reynolds number, min=%10.5lg"},
      {"min=%7.3lf %c, max=%7.3lf %c", 10, 10.001, "min=%9.5lf %c, max=%9.5lf %c"},
      {"%lf %% of %lf", 2, 2.00001, "%lf %% of %lf"},
      {"%lf %% of %lf", 2, 2.000001, "%.7lf %% of %.7lf"},
  };
  for (const Row& r : rows) EXPECT_EQ(DigitsForSpread(r.fmt, r.low, r.high), r.want) << r.fmt << " " << r.high;
  // Exponent form from 1e7 on, with the digits of a spread of 1.
  EXPECT_EQ(CaptionNumbers("Depth, min=%8.3lf m", 1e7, 1e7 + 1), "Depth, min=%13.8e m");
  // A length needs only its own first digit, not a tenth of itself: 0.005 takes three decimals, as
  // two would print it as 0.00 or 0.01.
  EXPECT_EQ(DigitsForLength("%6.1lf m", 20), "%6.1lf m");
  EXPECT_EQ(DigitsForLength("%6.2lf m", 0.005), "%7.3lf m");
  // Because the width grew with the precision, 1.0000 still has three spaces before it, as 1.00
  // has in the original %7.2lf.
  EXPECT_EQ(FormatTextBuffer(CaptionNumbers("Water levels, min=%7.2lf m, max=%7.2lf m", 1.0, 1.002).c_str(), 1.0,
                             1.002),
            "Water levels, min=   1.0000 m, max=   1.0020 m");
}

TEST_F(Kit, VectorLegendAndCaption) {
  struct Case {
    int legendMode;
    double vectorBase, vectorScale;
    const char* label;  // null: nothing drawn
  };
  // The legend arrow is 60 pixels long and its label is the speed it stands for, 60 / (vectorBase
  // * VectorScale): with 60 and 1.3 that is 0.7692 m/s. A vectorBase near zero would give an
  // enormous speed, so neither arrow nor label is drawn.
  const Case cases[] = {
      {1, 60, 1, " 1.0000 m/s"},
      {1, 60, 1.3, " 0.7692 m/s"},
      {1, 1e-11, 1, nullptr},
      {2, 60, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "legendMode " << c.legendMode << ", vectorBase " << c.vectorBase);
    ViewModes.legendMode = c.legendMode;
    ViewState.vectorBase = c.vectorBase;
    VectorScale = c.vectorScale;
    RecordingPainter rec({600, 400});
    PlotFrame frame(rec);
    DrawVectorLegend(rec, frame);
    const std::vector<DrawCall> texts = CallsOf(rec.Calls(), DrawOp::Text);
    if (!c.label) {
      EXPECT_TRUE(texts.empty());
      EXPECT_TRUE(CallsOf(rec.Calls(), DrawOp::LineTo).empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.label);
    // In the legend column at the right, as wide as its label.
    const int left = 600 - 10 - 11 * (int)std::strlen(c.label);
    EXPECT_EQ(WindowPoint(texts[0], 0), (Point{left, 390}));
    EXPECT_EQ(texts[0].textColour, kRed);
    // The head here has a fixed size, 20 pixels back and 10 to each side. It does not follow the
    // proportions of VectorArrowBarbs, which would put the barbs of a 60 pixel arrow farther back
    // and closer together.
    const std::vector<LineSeg> want = {{{left, 360}, {left + 60, 360}, Solid(kRed)},
                                       {{left + 60, 360}, {left + 40, 350}, Solid(kRed)},
                                       {{left + 40, 370}, {left + 60, 360}, Solid(kRed)}};
    EXPECT_EQ(WindowLinesOf(rec.Calls()), want) << Describe(rec.Calls());
  }

  // The caption goes through textBuffer, cut at its 200 characters.
  RecordingPainter rec({600, 400});
  PlotFrame frame(rec);
  DrawCaption(rec, "Depth, min=%7.2lf m, max=%7.2lf m", 0.5, 2.25);
  // The temporary string lives until the end of this statement, so the pointer from c_str() is
  // valid for the whole call.
  DrawCaption(rec, "%s", std::string(300, 'x').c_str());
  const std::vector<DrawCall> texts = CallsOf(rec.Calls(), DrawOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Depth, min=   0.50 m, max=   2.25 m");
  EXPECT_EQ(WindowPoint(texts[0], 0), (Point{10, 20}));
  // The 200 characters of the buffer include the terminating null, which leaves 199 for the text.
  EXPECT_EQ(texts[1].text, std::string(199, 'x'));
  // Both captions go through this one buffer, and it holds the later one. The first caption is
  // still right in the recording above, so the recorder keeps text of its own rather than a
  // pointer to the buffer.
  EXPECT_EQ(std::string(ViewModes.textBuffer), std::string(199, 'x'));
}
