// What the two profile plots share: a vertical section along one grid line,
// its scales, its columns and the outline of each cell.  A section runs
// along I (`ProfileDirection` 0: west to east, the columns' widths along
// their i edges) or along J (1: south to north, along their j edges).  The
// helpers read the cell list through the checked walks of column_walk.h, so
// a damaged neighbour number ends a walk rather than reading outside an
// array.
#pragma once

#include "gui/draw/painter.h"
#include "gui/draw/plot_frame.h"

namespace telvo {

// The scales of a section drawing, from every cell of the list: the lowest
// corner-2 level met so far (zmin) and the largest rise of a corner 2 above
// it (R), the base scale s from the plan extent of the centres and R, and
// the horizontal and vertical pixels per metre hs and vs.
struct SectionScales {
  double zmin = 10000, rise = 0, s = 0, hs = 0, vs = 0;
  // The largest horizontal speed, for vectorBase.
  double fastest = 0;
  double offsetY = 0;  // profileOffsetY x H, pixels
};
SectionScales SectionScalesOf(const PlotFrame& frame);

// A level as a window height: trunc((z - zmin) vs + profileOffsetY H).
int SectionHeight(const SectionScales& k, double z);

// The end of c's column that a section column starts from: the top cell
// while StructuredColumns is 1, else the bottom cell.
int SectionColumnStart(int c);
// The next cell of a column from its start end: down while structured,
// else up; 0 at the other end.
int NextCellInColumn(int c);
// The neighbour after c along the section (east or north), checked.
int NextAlongSection(int c, int direction);
// The neighbour before c along the section (west or south), checked.
int PreviousAlongSection(int c, int direction);

// The first cell of the line through c: c moved to its column's start end,
// then stepped west (south) while there is a neighbour.
int FirstCellOfLine(int c, int direction);

// The z of corner point k (1, 2, 4, 5, 6, 8) of cell c; false when its point
// number is not one of the list.
bool CornerLevel(int c, int corner, double& z);

// A column's width in pixels: the plan distance of corners 1 and 2 (along I)
// or 1 and 4 (along J) of its start cell, times hs, truncated.
int SectionColumnWidth(int start, int direction, double hs);

// One cell's quadrilateral in the section, window points: left bottom, right
// bottom, right top, left top (corners 1, 2|4, 6|8, 5), the left ones at
// x `left`, the right ones at x `right`.
struct SectionQuad {
  Point lb, rb, rt, lt;
};
bool SectionQuadOf(const SectionScales& k, int c, int direction, int left, int right, SectionQuad& q);

// The sides of a cell that end the section, in the frame's pens unless
// blackLines is 1 (then the pen in force stays): the bed red, the surface
// blue, the walls at either end of the line red.
void DrawSectionBounds(Painter& p, const PlotFrame& frame, int c, int direction, const SectionQuad& q);

}  // namespace telvo
