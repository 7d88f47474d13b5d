// The contour lines of the Map: for one contour value, the lines along which
// the grid-point values (ContourGrid) equal it, traced through the two
// triangles of every grid column of the drawn blocks and drawn as smooth
// curves in the value's line colour.
//
// Quad (i, j) is the grid column between the grid points (i-1, j-1),
// (i, j-1), (i, j) and (i-1, j).  Its diagonal from (i, j-1) to (i-1, j)
// splits it into the lower triangle (south, west and diagonal edges) and the
// upper one (east, north and diagonal).  A quad exists when its column has a
// bottom cell (GridZ slot 0) whose four corner points are points of the list;
// its corners are the window positions of those points, untruncated.
//
// A line starts on the first edge, in five sweeps over the block (south
// row, east column, north row, west column, then the inner quads), whose
// triangle is not yet visited and whose end values lie on either side of
// the value, a grid-point value equal to it counting as above it (below it
// at the least value of the drawn blocks, when TraceMapContourValue traces);
// it goes from triangle to triangle through such an edge.  A value that
// equals grid-point values is drawn through those points, at a flat minimum
// as at a flat maximum.  A point without a value (kNoCellValue) is crossed
// by no line.  It ends where it closes
// on its first point, at a dry quad or the block's border (with the bed-column
// arrays it goes on through the cell list into a neighbouring drawn block),
// one triangle after one already visited, or after 1,000 steps.
//
// These routines write ContourMarks and their point buffer only; the Map sets
// ContourGrid and ContourValues before it calls them.
#pragma once

#include <functional>
#include <span>

#include "gui/draw/painter.h"

namespace telvo {

class PlotFrame;

enum class ContourEdge { South, West, Diagonal, East, North };

// A triangle of quad (i, j) and the edge a line enters it through.
struct ContourStep {
  int i = 0, j = 0;
  bool upper = false;
  ContourEdge edge = ContourEdge::South;
  friend bool operator==(const ContourStep&, const ContourStep&) = default;
};

// The point buffer holds 10,000 points; a line ends at 9,999 points or after
// 1,000 steps (a step is one triangle entered).
constexpr int kContourBufferPoints = 10000;
constexpr int kMaxContourLinePoints = kContourBufferPoints - 1;
constexpr int kMaxContourSteps = 1000;

// Clears the visited marks of every triangle (once per contour value).
void ClearContourMarks();

// The start of the next line of value v in block b: the sweep that found it
// (1 to 5) with its triangle marked and `start` set, or 0 when there is none.
int FindContourStart(int b, double v, ContourStep& start);

// The window points of the line of value v from a start found in block b.
// The points live in the one point buffer, until the next trace.
std::span<const Point> TraceContourLine(int b, const ContourStep& start, double v);

// Every line of value v in block b, at most as many as the block has cells,
// each handed to `line` as it is traced.
void TraceBlockContours(int b, double v, const std::function<void(std::span<const Point>)>& line);

// Contour value number c (0 .. 19) over every drawn block: the marks
// cleared, the line pen of c selected, each line drawn by DrawTracedLine.
void TraceMapContourValue(Painter& painter, const PlotFrame& frame, int c);

}  // namespace telvo
