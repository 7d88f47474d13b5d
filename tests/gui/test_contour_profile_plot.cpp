// The ContourProfile plot, recorded at 800 x 600 on the channel (50 columns
// along I, 10 cells each) with u set to each cell's centre level, so that
// every contour line is a level line of the section; and the section
// tracer's own rules on a small section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "gui/commands/variable_letters.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/contour_profile_plot.h"
#include "gui/plots/profile_plot.h"
#include "gui/plots/section_tracer.h"
#include "gui/plots/shown_variable.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/every_field.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::vector<DrawCall> DrawSectionAt() { return DrawnAt(DrawContourProfile); }

std::string Caption(const std::vector<DrawCall>& calls) { return TextAtWindow(calls, {10, 20}); }

// The window points of the traced lines, by pen colour in drawing order;
// `beziers` counts the curve calls.
struct TracedLines {
  std::vector<std::pair<Rgb, std::vector<Point>>> byColour;
  int beziers = 0;
};
TracedLines LinesOf(const std::vector<DrawCall>& calls) {
  TracedLines out;
  for (const DrawCall& c : calls) {
    if (c.op != DrawOp::PolyBezier && c.op != DrawOp::Polyline) continue;
    out.beziers += c.op == DrawOp::PolyBezier;
    if (out.byColour.empty() || out.byColour.back().first != c.pen.colour) out.byColour.push_back({c.pen.colour, {}});
    for (size_t k = 0; k < c.points.size(); ++k) out.byColour.back().second.push_back(WindowPoint(c, k));
  }
  return out;
}

// The channel's grid line through cell 2, from where the cell lies: its
// columns are 2 m wide and 2 m long, the first (i, j) = (2, 2) at the
// origin.
std::string LineOfCell2(int direction) {
  const int i = 2 + (int)(Cxcenter[2] / 2.0), j = 2 + (int)(Cycenter[2] / 2.0);
  return direction == 0 ? "along I at j = " + std::to_string(j) : "along J at i = " + std::to_string(i);
}

}  // namespace

TEST(ContourProfilePlot, LevelLinesOfTheChannel) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    SetViewStartValues();
    PlainMappings();
    ProfileCell = 2;
    ProfileDirection = 0;
    ViewVariable = 'u';
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = Czcenter[c], Cvely[c] = 0;
    const std::vector<DrawCall> calls = DrawSectionAt();
    // The section's least and greatest speed, not the first and the last
    // contour value (0.0950 and 0.9050).
    CHILD_EXPECT(Caption(calls) == "Horiz. velocity, min= 0.0500 m/s, max= 0.9500 m/s, " + LineOfCell2(0));
    // ProfileCell goes to the top of its own column, not along the line.
    CHILD_EXPECT(Ccellt[ProfileCell] == 0 && Cxcenter[ProfileCell] == Cxcenter[2]);
    // The outline: 50 bed and 50 surface lines, 10 wall lines at each end.
    int red = 0, blue = 0;
    for (const LineSeg& l : WindowLinesOf(calls)) {
      red += l.pen.colour == Rgb{255, 0, 0};
      blue += l.pen.colour == Rgb{0, 0, 255} && l.from.y == l.to.y && l.from.y == 570;
    }
    CHILD_EXPECT(red == 70 && blue == 50);

    // Each value one level line from the right wall to the left wall.
    const TracedLines lines = LinesOf(calls);
    CHILD_EXPECT(lines.byColour.size() == 7);
    for (const auto& [colour, points] : lines.byColour) {
      CHILD_EXPECT(points.size() >= 50);
      if (points.empty()) continue;
      CHILD_EXPECT(points.front().x == 800 && points.back().x == 0);
      const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                                [](Point a, Point b) { return a.y < b.y; });
      CHILD_EXPECT(hi->y - lo->y <= 1);
    }
    CHILD_EXPECT(lines.beziers > 0);

    // The clipboard joins the same points by straight segments.
    ViewModes.toClipboard = 1;
    const TracedLines straight = LinesOf(DrawSectionAt());
    ViewModes.toClipboard = 0;
    CHILD_EXPECT(straight.beziers == 0 && straight.byColour == lines.byColour);

    for (char letter : {'z', 'g'}) {
      ViewVariable = letter;
      CHILD_EXPECT(DrawSectionAt().empty());
    }
    ViewVariable = 'u';
    ProfileCell = 0;
    CHILD_EXPECT(WindowLinesOf(DrawSectionAt()).empty());
  });
}

// The caption gives the range of the section's cells and every contour
// line runs level from wall to wall, with the columns numbered from the
// surface (structured) or from the bed (adaptive): in the adaptive layout
// the top corners of the section once had no cell, a value of 0, and the
// caption said "min= 0.0000 m/s" while the lines bent into those corners.
TEST(ContourProfilePlot, TheSectionsOwnCellsInBothLayouts) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    SetViewStartValues();
    PlainMappings();
    ViewVariable = 'u';
    // A speed that grows with the square of the height: its contour values
    // fall on no point's value.
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.1 + Czcenter[c] * Czcenter[c], Cvely[c] = 0;
    for (int structured : {1, 0}) {
      StructuredColumns = structured;
      ProfileCell = 2;
      ProfileDirection = 0;
      const std::vector<DrawCall> calls = DrawSectionAt();
      const std::string name = structured ? "structured: " : "adaptive: ";
      if (Caption(calls) != "Horiz. velocity, min= 0.1025 m/s, max= 1.0025 m/s, " + LineOfCell2(0))
        ChildFail(__FILE__, __LINE__, name + Caption(calls));
      const TracedLines lines = LinesOf(calls);
      if (lines.byColour.size() != 7) ChildFail(__FILE__, __LINE__, name + "lines " + Describe(calls));
      for (const auto& [colour, points] : lines.byColour) {
        if (points.empty()) continue;
        const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                                  [](Point a, Point b) { return a.y < b.y; });
        if (points.front().x != 800 || points.back().x != 0 || hi->y - lo->y > 1)
          ChildFail(__FILE__, __LINE__,
                    name + "a line from x " + std::to_string(points.front().x) + " to " +
                        std::to_string(points.back().x) + ", y " + std::to_string(lo->y) + " to " +
                        std::to_string(hi->y));
      }
    }
  });
}

namespace {

// The channel's section along I through cell 2 as the plot builds it: 50
// columns of 10 cells, 16 pixels wide, levels 1 (bed) to 11 (surface).
Section ChannelSection() {
  Section s;
  s.direction = 0;
  s.structured = StructuredColumns == 1;
  s.nk = NoGridLinesK;
  s.scales.zmin = 0;
  s.scales.vs = 600 / 0.9;
  int c = Ccellt[2] == 0 ? 2 : 0;
  for (int top = 2; Ccellt[top] != 0;) c = top = Ccellt[top];
  while (Ccellw[c] != 0) c = Ccellw[c];
  for (int col = 2; c != 0; ++col, c = Ccelle[c]) {
    s.top[col] = c;
    int b = c;
    while (Ccellb[b] != 0) b = Ccellb[b];
    s.bottom[col] = b;
    s.count[col] = NoGridLinesK;
    s.x[col] = 16 * (col - 1);
    s.last = col;
  }
  return s;
}

std::vector<std::vector<Point>> Traced(const Section& s, double v) {
  RecordingPainter painter({800, 600});
  TraceSectionValue(painter, s, v);
  std::vector<std::vector<Point>> lines;
  // A line is a curve and its straight tail, which repeats the curve's end.
  bool curve = false;
  for (const DrawCall& c : painter.Calls()) {
    if (c.op != DrawOp::PolyBezier && c.op != DrawOp::Polyline) continue;
    const bool tail = c.op == DrawOp::Polyline && curve;
    if (!tail) lines.push_back({});
    for (size_t k = tail ? 1 : 0; k < c.points.size(); ++k) lines.back().push_back(WindowPoint(c, k));
    curve = c.op == DrawOp::PolyBezier;
  }
  return lines;
}

}  // namespace

TEST(SectionTracer, TopQuadOfTheLastColumnAndClosedLines) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    const Section s = ChannelSection();
    CHILD_EXPECT(s.last == 51 && s.structured);
    // Point values equal to their level: a level line in quad row 10 is
    // traced from the right wall; so is one in the top row, which starts in
    // the top quad of the last column (it was once left out), and one of the
    // value of level 9's points, along them (it was not drawn: no edge had
    // one end above the value and the other below).
    for (int p = 1; p <= s.last; ++p)
      for (int k = 1; k <= s.nk; ++k) ContourGrid[p][k] = k;
    std::map<double, int> heightOf;
    for (double v : {9.5, 10.5, 9.0}) {
      const std::vector<std::vector<Point>> row = Traced(s, v);
      if (row.size() != 1 || row[0].empty() || row[0].front().x != 800 || row[0].back().x != 0) {
        ChildFail(__FILE__, __LINE__, "value " + std::to_string(v) + ": " + std::to_string(row.size()) + " lines");
        continue;
      }
      const auto [lo, hi] =
          std::minmax_element(row[0].begin(), row[0].end(), [](Point a, Point b) { return a.y < b.y; });
      CHILD_EXPECT(hi->y - lo->y <= 1);
      heightOf[v] = lo->y;
    }
    // The line of 9.5 lies half a cell (0.05 m, 33 pixels) above level 9.
    CHILD_EXPECT(std::abs(heightOf[9.5] - heightOf[9.0] - 33) <= 1);

    // A point without a value is crossed by no line: the level line breaks
    // at the triangles around point (25, 10), x = 400, into a piece from the
    // right wall and one from the left.
    ContourGrid[25][10] = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<Point>> pieces = Traced(s, 9.5);
    CHILD_EXPECT(pieces.size() == 2);
    if (pieces.size() == 2) {
      CHILD_EXPECT(pieces[0].front().x == 800 && pieces[0].back().x >= 384);
      CHILD_EXPECT(pieces[1].front().x == 0 && pieces[1].back().x <= 416);
    }

    // A peak at one inner point: a closed line found by the interior scan,
    // ending where it began.
    for (int p = 1; p <= s.last; ++p)
      for (int k = 1; k <= s.nk; ++k) ContourGrid[p][k] = p == 25 && k == 5 ? 1 : 0;
    const std::vector<std::vector<Point>> ring = Traced(s, 0.5);
    CHILD_EXPECT(ring.size() == 1);
    if (ring.size() == 1) {
      CHILD_EXPECT(ring[0].size() == 7 && ring[0].front() == ring[0].back());
      for (Point q : ring[0]) CHILD_EXPECT(q.x >= 16 * 23 && q.x <= 16 * 25);
    }
  });
}

// A value at the section's flat minimum (points 20 to 30 of levels 5 to 7
// at 0, the rest at 1) is drawn along the flat's edge, through its border
// points, as one at the flat maximum is drawn along the edge of the 1s
// next to it (the minimum's was not drawn).
TEST(SectionTracer, FlatMinimumAndMaximum) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    const Section s = ChannelSection();
    for (int p = 1; p <= s.last; ++p)
      for (int k = 1; k <= s.nk; ++k) ContourGrid[p][k] = p >= 20 && p <= 30 && k >= 5 && k <= 7 ? 0 : 1;
    const struct {
      double v;
      int xLow, xHigh;
    } cases[] = {{0.0, 16 * 19, 16 * 29}, {1.0, 16 * 18, 16 * 30}};
    for (const auto& c : cases) {
      const std::vector<std::vector<Point>> lines = Traced(s, c.v);
      if (lines.empty()) ChildFail(__FILE__, __LINE__, "no line of " + std::to_string(c.v));
      for (const std::vector<Point>& line : lines)
        for (const Point& q : line)
          if (q.x < c.xLow || q.x > c.xHigh)
            ChildFail(__FILE__, __LINE__, "a point of " + std::to_string(c.v) + " at x " + std::to_string(q.x));
    }
  });
}

// The captions of both profile views name the grid line they show (F11 and
// F12 move it, and the picture alone does not tell which it is): along I at
// the j of the cell's row, along J at its i, one further after F12, with or
// without the column arrays.
TEST(ContourProfilePlot, TheCaptionsNameTheGridLine) {
  ExpectCleanChild([] {
    struct LineCase {
      const char* name;
      void (*draw)(Painter&);
      int direction;
      bool f12;     // ProfileCell moved to the next line, as F12 moves it
      bool columns;  // the column arrays built
      std::string prefix;
    };
    const std::vector<LineCase> cases = {
        {"ContourProfile I", DrawContourProfile, 0, false, false, "Horiz. velocity, min= 0.0500 m/s, max= 0.9500 m/s, "},
        {"ContourProfile I after F12", DrawContourProfile, 0, true, false, ""},
        {"ContourProfile J", DrawContourProfile, 1, false, false, ""},
        {"Profile I", DrawProfile, 0, false, false, "Profile "},
        {"Profile J after F12", DrawProfile, 1, true, false, "Profile "},
        {"Profile I with the column arrays", DrawProfile, 0, false, true, "Profile "},
    };
    CHILD_EXPECT(LoadChannel("F 90 1\n"));
    for (const LineCase& c : cases) {
      SetViewStartValues();
      PlainMappings();
      ViewVariable = 'u';
      for (int cell = 1; cell <= NoCells; ++cell) Cvelx[cell] = Czcenter[cell], Cvely[cell] = 0;
      ProfileDirection = c.direction;
      const std::string line = LineOfCell2(c.direction);
      ProfileCell = 2;
      std::string want = line;
      if (c.f12) {
        ProfileCell = c.direction == 0 ? Ccelln[2] : Ccelle[2];
        const size_t at = line.rfind(' ');
        want = line.substr(0, at + 1) + std::to_string(std::stoi(line.substr(at + 1)) + 1);
      }
      const std::vector<int> keep(Ccolumn.data(), Ccolumn.data() + Ccolumn.size());
      if (!c.columns) std::fill(Ccolumn.data(), Ccolumn.data() + Ccolumn.size(), -1);
      const std::string caption = Caption(DrawnAt(c.draw));
      std::copy(keep.begin(), keep.end(), Ccolumn.data());
      const bool named = c.prefix.empty() ? caption.size() >= want.size() &&
                                                caption.compare(caption.size() - want.size(), want.size(), want) == 0
                                          : caption == c.prefix + want;
      if (!named) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": " + caption + " | " + want);
    }
  });
}

// One rule for every letter of the Variable and Sediment variable menus: a
// letter whose value is the column's, not the cell's, is not drawn (the
// Map draws it, and the status line says so), and every other letter that
// has a value in the cells is.  On the channel with every field kept and
// varying up the columns, each letter the ContourProfile draws differs
// between the cells of some column of the section; a value the same in
// every cell of each column (the Reynolds number, the depth-averaged
// velocity, the bed thickness ...) once drew vertical lines between the
// columns.
TEST(ContourProfilePlot, NoLetterWhoseValueIsTheColumns) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannelWithEveryField());
    // The cells' own fields; the rest are the column letters (the Froude
    // and Reynolds numbers, the depth-averaged velocity, the secondary
    // current angle, the bed letters, roughness, roughness over the depth,
    // the bed shear stress, the cells of the column), the grid points'
    // levels, the vectors and the cells.
    const std::string drawn = "uwpdkePIqHWRKEcT";
    for (const VariableLetterRow& row : VariableLetterTable()) {
      const char letter = row.letter;
      const std::string name = VariableName(row);
      SetViewStartValues();
      PlainMappings();
      ViewVariable = letter;
      ViewWqComponent = 0;
      ViewSedimentSize = 1;
      ViewBedLayer = 1;
      ViewStressComponent = 3;
      SieveFraction = ViewSieveFraction = 0.5;
      ProfileCell = 2;
      ProfileDirection = 0;
      const bool want = drawn.find(letter) != std::string::npos;
      const std::vector<DrawCall> calls = DrawSectionAt();
      const bool drew = !Caption(calls).empty() || LinesOf(calls).beziers > 0;
      if (ContourProfileDrawsLetter(letter) != want || drew != want)
        ChildFail(__FILE__, __LINE__, name + (want ? ": not drawn" : ": drawn") + " in the ContourProfile");
      // The section's columns along I, through cell 2: is the value the
      // same in every cell of each?
      bool varies = false;
      const ViewSelectors s = ViewSelectorsNow();
      int start = 2;
      while (Ccellw[start] != 0) start = Ccellw[start];
      for (int column = start; column != 0 && !varies; column = Ccelle[column]) {
        int bottom = column;
        while (Ccellb[bottom] != 0) bottom = Ccellb[bottom];
        for (int c = Ccellt[bottom]; c != 0 && !varies; c = Ccellt[c])
          varies = ViewCellValue(c, s) != ViewCellValue(bottom, s);
      }
      if (want && !varies) ChildFail(__FILE__, __LINE__, name + ": drawn, the same in every cell of each column");
      const std::string why = WhyNotShown(ViewContourProfile, name);
      if (!want && !std::strchr("gnGUV", letter) && why != name + ": the ContourProfile does not draw it; the Map does")
        ChildFail(__FILE__, __LINE__, why);
    }
  });
}
