// The contour lines of one value on the section of the contour profile.
//
// The section's points are (p, k): position p on the boundary between
// columns p and p + 1 (1 the left edge of the first column, `last` the
// right edge of the last), level k in the layout's numbering (structured:
// nk the surface, counting down one per cell; adaptive: 1 the bed, counting
// up).  Quad (P, K), P >= 2, is the cell of column P in quad row K, between
// the points (P-1, K-1), (P, K-1), (P-1, K), (P, K); its diagonal from the
// lower right to the upper left splits it into a lower-left triangle (0) and
// an upper-right one (1).  The point values are ContourGrid[p][k]; the
// triangles' marks ContourMarks[P][K][0..1] (1 used or outside the section).
// A point without a value (kNoPointValue) makes no edge crossed, so no line
// runs through a triangle that has it for a corner.
//
// An edge is crossed where one end lies below the value and the other not
// (a point equal to the value counts as above it, so that a value equal to
// the points of a level is drawn along them; at the section's least value
// it counts as below it, so that a value at a flat minimum is drawn along
// the flat's edge as one at a flat maximum is).  A line starts on the first
// crossed edge of five scans (bed row, right side, top row, left side,
// interior), walks from triangle to triangle through crossed edges, and
// ends where it leaves the section,
// meets a triangle used before, closes on its start, or after 999 points or
// 1000 steps.  A start in the top quad of the last column is traced like any
// other (it once ended the value untraced, and the line was missing).
#pragma once

#include <array>
#include <limits>

#include "gui/draw/painter.h"
#include "gui/plots/section_geometry.h"

namespace telvo {

// The value of a section point that no cell gives one.
constexpr double kNoPointValue = std::numeric_limits<double>::quiet_NaN();

// The section as the contour profile built it.  Columns are numbered from 2;
// the tables hold indexes 0 to 499, so `last` is at most 499.
struct Section {
  static constexpr int kTable = 500;
  int last = 1;
  int direction = 0;
  bool structured = true;
  int nk = 0;
  SectionScales scales;
  // Per column: its top and bottom cell and its level count (cells + 1).
  std::array<int, kTable> top{}, bottom{}, count{};
  // x[c] the right edge of column c; x[1] (and x[0]) the left margin.
  std::array<int, kTable> x{};

  // The lowest and the highest quad row of column P.
  int LowestRow(int P) const { return structured ? nk - count[P] + 2 : 2; }
  int HighestRow(int P) const { return structured ? nk : count[P]; }
};

// Draws every line of value v with the pen in force (straight segments
// while toClipboard is 1, else smooth).
void TraceSectionValue(Painter& painter, const Section& section, double v);

}  // namespace telvo
