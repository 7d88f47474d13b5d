// The Map's contour lines on block B10 (columns 2..11 x 2..11, grid point
// (i, j) at x = i, y = j) built by the cell-list builder, drawn at 10 pixels
// per metre from the origin, so that grid point (i, j) is window point
// (10 i, 10 j).  ContourGrid is filled by hand.  Every case runs without and
// with the bed-column arrays, through which a line crosses into a joined
// block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "grid/interpolate_variables.h"
#include "grid/unstructure.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/recording_painter.h"
#include "gui/plots/map_contours.h"
#include "gui/plots/map_values.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

using Line = std::vector<Point>;

constexpr bool kColumnCases[] = {false, true};

const char* ColumnsName(bool columns) { return columns ? "with the column arrays" : "without the column arrays"; }

// Grid point (i, j) at window point (10 x, 10 y).
void TenPixelsPerMetre() {
  ViewState.pixelScale = 10.0;
  ViewState.xMin = ViewState.yMin = 0.0;
  ViewState.mapOffsetX = ViewState.mapOffsetY = 0.0;
}

// Starts the grid case, lets `fill` make the blocks, builds the cell list and,
// with the column arrays, numbers the columns.
void Build(bool columns, const std::string& control, const std::function<void()>& fill) {
  StartGridCase(control, columns ? std::function<void()>([] { BedDataMode = 1; }) : nullptr);
  fill();
  CHILD_EXPECT(Unstructure() == 1);
  CHILD_EXPECT(Bgridi.empty() != columns);
  if (columns) InterpolateVariables();
  TenPixelsPerMetre();
}

void BuildB10(bool columns) { Build(columns, "", [] { FillB10(); }); }

// A block of the grid case with grid point (i, j) at x = i, y = j, as B10.
void FillUnitBlock(const FixtureBlock& b) {
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 3.5, 10.0}; });
}

// Block 2 on B10's own grid line 11: columns 2..11 by 12..21, so that its
// south row is the ring just north of B10.
void FillBlocksOnOneLine() {
  FillB10();
  FixtureBlock b;
  b.block = 2;
  b.jFirst = 12;
  b.jLast = 21;
  FillUnitBlock(b);
}

void FillContourGrid(const std::function<double(int i, int j)>& value) {
  for (int i = 0; i < ContourGrid.dim(0); ++i)
    for (int j = 0; j < ContourGrid.dim(1); ++j) ContourGrid[i][j] = value(i, j);
}

double Ramp(int i, int) { return i; }

// Block 1 of columns iFirst..iLast by 2..jLast, its points placed as B10's,
// built, with ContourGrid[i][j] = j.
void BuildNorthRamp(bool columns, const std::string& control, int iFirst, int iLast, int jLast) {
  Build(columns, control, [=] {
    FixtureBlock b;
    b.iFirst = iFirst;
    b.iLast = iLast;
    b.jLast = jLast;
    FillUnitBlock(b);
  });
  FillContourGrid([](int, int j) { return (double)j; });
}

// Every line of value v over the drawn blocks, as the Map traces them.
std::vector<Line> ContourLinesOf(double v) {
  std::vector<Line> lines;
  ClearContourMarks();
  for (int b = 1; b <= NoBlocks; ++b)
    if (IsDrawnBlock(b))
      TraceBlockContours(b, v, [&lines](std::span<const Point> p) { lines.emplace_back(p.begin(), p.end()); });
  return lines;
}

// Points (x, y0), (x, y0 + dy), ... up to y1.
Line Vertical(int x, int y0, int y1, int dy) {
  Line line;
  for (int y = y0; dy > 0 ? y <= y1 : y >= y1; y += dy) line.push_back({x, y});
  return line;
}

std::string Text(const Line& line) {
  std::string s;
  char p[40];
  for (const Point& q : line) {
    std::snprintf(p, sizeof p, " (%d, %d)", q.x, q.y);
    s += p;
  }
  return s;
}

void ExpectLines(const std::vector<Line>& got, const std::vector<Line>& want, const char* what) {
  if (got == want) return;
  std::string text = std::string(what) + ": got " + std::to_string(got.size()) + " lines";
  for (const Line& l : got) text += "\n " + Text(l);
  text += "\nexpected";
  for (const Line& l : want) text += "\n " + Text(l);
  ChildFail(__FILE__, __LINE__, text);
}

// A peak of 1.0 at grid point (6, 6) of a flat 0.
void Peak() { FillContourGrid([](int i, int j) { return i == 6 && j == 6 ? 1.0 : 0.0; }); }

const Line kAroundThePeak = {{60, 55}, {55, 60}, {55, 65}, {60, 65}, {65, 60}, {65, 55}, {60, 55}};

}  // namespace

TEST(MapContours, ClosedLineAroundAPeak) {
  for (const bool columns : kColumnCases) {
    SCOPED_TRACE(ColumnsName(columns));
    ExpectCleanChild([columns] {
      BuildB10(columns);
      Peak();
      ClearContourMarks();
      ContourStep start;
      CHILD_EXPECT(FindContourStart(1, 0.5, start) == 5);
      CHILD_EXPECT((start == ContourStep{6, 6, true, ContourEdge::East}));
      CHILD_EXPECT(ContourMarks[6][6][1] == 1 && ContourMarks[6][6][0] == 0);
      // The six triangles around the point, then the first point again.
      ExpectLines(ContourLinesOf(0.5), {kAroundThePeak}, "peak");
      // Only the triangles the line passed are marked.
      int marked = 0;
      for (int i = 0; i < ContourMarks.dim(0); ++i)
        for (int j = 0; j < ContourMarks.dim(1); ++j) marked += ContourMarks[i][j][0] + ContourMarks[i][j][1];
      CHILD_EXPECT(marked == 6);
    });
  }
}

TEST(MapContours, Ramp) {
  struct Case {
    const char* name;
    double v;
    double atPoint66, atPoint67;
    std::vector<Line> lines;
  };
  // A value that the points of a grid line hold: those points count as
  // above it, the line runs through them, each point entered twice (by the
  // south edge and by the diagonal of each quad).  It was not drawn at all.
  const Line alongTheGridLine = [] {
    Line l;
    for (int y = 10; y <= 110; y += 10) l.insert(l.end(), y < 110 ? 2 : 1, Point{50, y});
    return l;
  }();
  // Through the point that holds the value, on to the north border: one
  // line (it was two, the first running round the point until it met a
  // visited triangle, the second ending on it).
  const auto throughTo = [](const Line& middle, int from) {
    Line l = Vertical(55, 10, 55, 5);
    l.insert(l.end(), middle.begin(), middle.end());
    const Line rest = Vertical(55, from, 110, 5);
    l.insert(l.end(), rest.begin(), rest.end());
    return l;
  };
  const Case cases[] = {
      {"5.5, from the south border to the north border", 5.5, 6.0, 6.0, {Vertical(55, 10, 110, 5)}},
      {"5.0, the value of grid line 5", 5.0, 6.0, 6.0, {alongTheGridLine}},
      {"5.5 with grid point (6, 6) at 5.5", 5.5, 5.5, 6.0, {throughTo({{60, 60}, {60, 60}}, 70)}},
      {"5.5 with grid points (6, 6) and (6, 7) at 5.5", 5.5, 5.5, 5.5,
       {throughTo({{60, 60}, {60, 60}, {60, 70}, {60, 70}}, 80)}},
  };
  for (const bool columns : kColumnCases)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << ColumnsName(columns));
      ExpectCleanChild([columns, &c] {
        BuildB10(columns);
        FillContourGrid(Ramp);
        ContourGrid[6][6] = c.atPoint66;
        ContourGrid[6][7] = c.atPoint67;
        ContourStep start;
        ClearContourMarks();
        CHILD_EXPECT(FindContourStart(1, c.v, start) == (c.lines.empty() ? 0 : 1));
        ExpectLines(ContourLinesOf(c.v), c.lines, c.name);
      });
    }
}

// A quad without a column, for any of these reasons, stops the ramp's line
// on its edge; a second line starts in the north border's sweep.
TEST(MapContours, LinesEndAtAQuadWithoutAColumn) {
  struct Case {
    const char* name;
    bool blockedOut;
    void (*damage)();
  };
  const Case cases[] = {
      {"blocked out", true, [] {}},
      {"slot 0 beyond the list", false, [] { GridZ[6][6][0] = 1e12; }},
      {"slot 0 negative", false, [] { GridZ[6][6][0] = -3.0; }},
      {"corner point beyond the list", false, [] { Cpoint3[(int)GridZ[6][6][0]] = NoPoints + 1; }},
      {"corner point 0", false, [] { Cpoint1[(int)GridZ[6][6][0]] = 0; }},
  };
  for (const bool columns : kColumnCases)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << ColumnsName(columns));
      ExpectCleanChild([columns, &c] {
        Build(columns, "", [&c] {
          FillB10();
          // As the grid file's "G 13 1 6 6 6 6 2 11" marks it.
          if (c.blockedOut) ColumnMarkGrid[6][6] = 1;
        });
        CHILD_EXPECT((GridZ[6][6][0] == 0) == c.blockedOut);
        c.damage();
        FillContourGrid(Ramp);
        ExpectLines(ContourLinesOf(5.5), {Vertical(55, 10, 50, 5), Vertical(55, 110, 60, -5)}, c.name);
        ClearContourMarks();
        ContourStep start;
        CHILD_EXPECT(FindContourStart(1, 5.5, start) == 1);
        TraceContourLine(1, start, 5.5);
        CHILD_EXPECT(FindContourStart(1, 5.5, start) == 3);
        // No more lines than the block has cells.
        Blocks[1].LastCell = Blocks[1].FirstCell;
        ExpectLines(ContourLinesOf(5.5), {Vertical(55, 10, 50, 5)}, "one cell");
        Blocks[1].LastCell = Blocks[1].FirstCell - 1;
        ExpectLines(ContourLinesOf(5.5), {}, "no cells");
      });
    }
}

TEST(MapContours, TwoJoinedBlocks) {
  const Line south = Vertical(55, 10, 110, 5), north = Vertical(55, 110, 210, 5);
  const Line through = Vertical(55, 10, 210, 5);
  struct Case {
    const char* name;
    bool columns;
    void (*change)();
    std::vector<Line> lines;
    void (*fill)() = FillJoinedB10;
  };
  // The bottom cell of block 2's column (6, 13), across B10's north border.
  static auto across = [] { return Ccelln[(int)GridZ[6][11][0]]; };
  const Case cases[] = {
      {"without the column arrays", false, [] {}, {south, north}},
      {"with the column arrays", true, [] {}, {through}},
      {"on one grid line, without the column arrays", false, [] {}, {south, north}, FillBlocksOnOneLine},
      {"on one grid line, with the column arrays", true, [] {}, {through}, FillBlocksOnOneLine},
      {"on one grid line, block 2 not visible", true, [] { Blocks[2].Visible = 0; }, {south}, FillBlocksOnOneLine},
      {"block 2 not visible", true, [] { Blocks[2].Visible = 0; }, {south}},
      {"block 1 chosen", true, [] { CurrentBlock = 1; }, {south}},
      {"a column number beyond the columns", true, [] { Ccolumn[across()] = NoColumns + 1; }, {south, north}},
      {"a grid column beyond the grid", true, [] { Bgridi[Ccolumn[across()]] = 5000; }, {south, north}},
      {"a grid column in block 1", true, [] { Bgridj[Ccolumn[across()]] = 5; }, {south, north}},
      {"a neighbour beyond the list", true, [] { Ccelln[(int)GridZ[6][11][0]] = NoCells + 7; }, {south, north}},
      {"a neighbour that does not look back", true, [] { Ccells[across()] = 0; }, {south, north}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCleanChild([&c] {
      Build(c.columns, "", c.fill);
      CHILD_EXPECT(NoBlocks == 2 && Blocks[2].FirstCell == Blocks[1].LastCell + 1);
      if (c.fill == FillJoinedB10) CHILD_EXPECT(across() >= Blocks[2].FirstCell);
      FillContourGrid(Ramp);
      c.change();
      ExpectLines(ContourLinesOf(5.5), c.lines, c.name);
    });
  }
}

// A ring quad of a block whose first column is 1 has corners at index -1:
// the line ends in the last quad it can enter, without a point on the
// border.
TEST(MapContours, RingQuadOutsideTheArrays) {
  for (const bool columns : kColumnCases) {
    SCOPED_TRACE(ColumnsName(columns));
    ExpectCleanChild([columns] {
      BuildNorthRamp(columns, "", 1, 10, 11);
      Line west;
      for (int x = 100; x >= 5; x -= 5) west.push_back({x, 55});
      ExpectLines(ContourLinesOf(5.5), {west}, "west");
    });
  }
}

// 600 x 3 columns, a line along the block from its east border: it stops
// after 1,000 steps, and is drawn as far as it came.
TEST(MapContours, StepCap) {
  for (const bool columns : kColumnCases) {
    SCOPED_TRACE(ColumnsName(columns));
    ExpectCleanChild([columns] {
      BuildNorthRamp(columns, "G 1 602 5 11 1\n", 2, 601, 4);
      ClearContourMarks();
      ContourStep start;
      CHILD_EXPECT(FindContourStart(1, 2.5, start) == 2);
      CHILD_EXPECT((start == ContourStep{601, 3, true, ContourEdge::East}));
      const std::span<const Point> line = TraceContourLine(1, start, 2.5);
      CHILD_EXPECT(line.size() == (size_t)kMaxContourSteps);
      for (size_t k = 0; k < line.size(); ++k)
        if (!(line[k] == Point{6010 - 5 * (int)k, 25})) {
          ChildFail(__FILE__, __LINE__, "point " + std::to_string(k) + Text({line[k]}));
          break;
        }

      ContourValues[0] = 2.5;
      ViewModes.noContourClasses = 7;
      RecordingPainter rec({600, 400});
      PlotFrame frame(rec);
      TenPixelsPerMetre();
      TraceMapContourValue(rec, frame, 0);
      // The capped line from the east, then the rest from the west border
      // up to the triangles already passed.
      const std::vector<DrawCall> curves = CallsOf(rec.Calls(), DrawOp::PolyBezier);
      const std::vector<DrawCall> polylines = CallsOf(rec.Calls(), DrawOp::Polyline);
      CHILD_EXPECT(curves.size() == 2 && polylines.size() == 2);
      if (curves.size() != 2 || polylines.size() != 2) return;
      CHILD_EXPECT(curves[0].points.size() == 898 && polylines[0].points.size() == 103);
      CHILD_EXPECT(WindowPoint(curves[0], 0) == (Point{6010, 25}));
      CHILD_EXPECT(WindowPoint(polylines[0], 102) == (Point{1015, 25}));
      CHILD_EXPECT(WindowPoint(curves[1], 0) == (Point{10, 25}));
    });
  }
}

TEST(MapContours, DrawnInTheLineColourOfTheValue) {
  const Pen navy{PenStyle::Solid, 1, {0, 0, 128}}, blue{PenStyle::Solid, 1, {0, 0, 255}};
  const Pen black{PenStyle::Solid, 1, {0, 0, 0}};
  struct Case {
    const char* name;
    int c, toClipboard, classes, blackLines;
    DrawOp curve;  // the first four points
    Pen pen;
    int lines;
  };
  const Case cases[] = {
      {"value 0", 0, 0, 7, 0, DrawOp::PolyBezier, navy, 1},
      {"value 1", 1, 0, 7, 0, DrawOp::PolyBezier, blue, 1},
      {"for the clipboard", 0, 1, 7, 0, DrawOp::Polyline, navy, 1},
      {"eight values", 0, 0, 8, 0, DrawOp::PolyBezier, black, 1},
      {"black lines", 0, 0, 7, 1, DrawOp::PolyBezier, black, 1},
      {"value number 20", 20, 0, 7, 0, DrawOp::PolyBezier, black, 0},
      {"value number -1", -1, 0, 7, 0, DrawOp::PolyBezier, black, 0},
  };
  for (const bool columns : kColumnCases)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << ColumnsName(columns));
      ExpectCleanChild([columns, &c] {
        BuildB10(columns);
        Peak();
        for (double& v : ContourValues) v = 0.5;
        ViewModes.toClipboard = c.toClipboard;
        ViewModes.noContourClasses = c.classes;
        ViewModes.blackLines = c.blackLines;
        RecordingPainter rec({600, 400});
        PlotFrame frame(rec);
        TenPixelsPerMetre();
        // Twice: the marks are cleared for each value.
        for (int pass = 0; pass < 2; ++pass) TraceMapContourValue(rec, frame, c.c);
        std::vector<DrawCall> shapes;
        for (const DrawCall& k : rec.Calls())
          if (k.op == DrawOp::Polyline || k.op == DrawOp::PolyBezier) shapes.push_back(k);
        CHILD_EXPECT(shapes.size() == 4u * c.lines);
        for (size_t s = 0; s + 1 < shapes.size(); s += 2) {
          CHILD_EXPECT(shapes[s].op == c.curve && shapes[s + 1].op == DrawOp::Polyline);
          CHILD_EXPECT(shapes[s].pen == c.pen && shapes[s + 1].pen == c.pen);
          Line drawn;
          for (size_t k = 0; k < shapes[s].points.size(); ++k) drawn.push_back(WindowPoint(shapes[s], k));
          for (size_t k = 1; k < shapes[s + 1].points.size(); ++k) drawn.push_back(WindowPoint(shapes[s + 1], k));
          ExpectLines({drawn}, {kAroundThePeak}, c.name);
        }
        // A block that is not drawn draws nothing.
        Blocks[1].Visible = 0;
        const size_t before = rec.Calls().size();
        TraceMapContourValue(rec, frame, 0);
        CHILD_EXPECT(rec.Calls().size() == before);
      });
    }
}

// Your contour value at a flat minimum (a trench floor of 3 x 3 grid points
// at -1 in a bed at 0) is drawn along the flat's edge, through its border
// points, as one at the flat maximum is drawn along the bed's edge next to
// it: a point equal to the value counts as below it at the least value (it
// was drawn only at the greatest).  A point without a value (a residual
// where its equation is not solved) is crossed by no line.
TEST(MapContours, FlatMinimumAndMaximumAndPointsWithoutAValue) {
  const auto pit = [](int i, int j) { return i >= 5 && i <= 7 && j >= 5 && j <= 7 ? -1.0 : 0.0; };
  const auto ramp = [](int i, int) { return i == 6 ? std::nan("") : (double)i; };
  struct Case {
    const char* name;
    double (*grid)(int, int);
    double v;
    bool drawn;
    int ring;  // the points lie on the border of the square of grid points 6 +- ring
  };
  const Case cases[] = {
      {"the floor of the pit", +pit, -1.0, true, 1},
      {"the bed around it", +pit, 0.0, true, 2},
      {"between two points, one without a value", +ramp, 5.5, false, 0},
      {"between the point without a value and the next", +ramp, 6.5, false, 0},
      {"between two points with values", +ramp, 7.5, true, -1},
  };
  for (const bool columns : kColumnCases)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << ColumnsName(columns));
      ExpectCleanChild([columns, &c] {
        BuildB10(columns);
        FillContourGrid(c.grid);
        ContourValues[0] = c.v;
        ViewModes.noContourClasses = 7;
        ViewModes.toClipboard = 1;
        RecordingPainter rec({600, 400});
        PlotFrame frame(rec);
        TenPixelsPerMetre();
        TraceMapContourValue(rec, frame, 0);
        std::vector<Point> points;
        for (const DrawCall& k : rec.Calls())
          if (k.op == DrawOp::Polyline || k.op == DrawOp::PolyBezier)
            for (size_t n = 0; n < k.points.size(); ++n) points.push_back(WindowPoint(k, n));
        if (points.empty() == c.drawn) ChildFail(__FILE__, __LINE__, c.drawn ? "no line" : "a line");
        for (const Point& p : points) {
          const int di = std::abs(p.x - 60), dj = std::abs(p.y - 60), r = 10 * c.ring;
          const bool onRing = std::max(di, dj) == r && p.x % 10 == 0 && p.y % 10 == 0;
          if (c.ring >= 0 && !onRing) ChildFail(__FILE__, __LINE__, "point" + Text({p}));
          if (c.ring < 0 && p.x != 75) ChildFail(__FILE__, __LINE__, "point" + Text({p}));
        }
      });
    }
}
