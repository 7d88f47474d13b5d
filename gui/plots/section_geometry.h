// What the two profile plots share: a vertical section along one grid line,
// its scales, its columns and the outline of each cell.  A section runs
// along I (`ProfileDirection` 0: west to east, the columns' widths along
// their i edges) or along J (1: south to north, along their j edges).  The
// helpers read the cell list through the checked walks of column_walk.h, so
// a damaged neighbour number ends a walk rather than reading outside an
// array.
#pragma once

#include <string>

#include <algorithm>

#include "gui/draw/painter.h"
#include "gui/draw/plot_frame.h"

namespace telvo {

// The extent of a section: its length along the line (the plan widths of
// its columns, metres) and the lowest and the highest level its drawing
// reaches.  Empty until a column is added.
struct SectionExtent {
  double length = 0, zLow = 1e300, zHigh = -1e300;
  void AddLevel(double z) {
    zLow = std::min(zLow, z);
    zHigh = std::max(zHigh, z);
  }
  bool Empty() const { return !(zHigh >= zLow); }
};

// Adds the column whose start cell is `start` (SectionColumnStart): its plan
// width and the corner levels of its cells, at most `cells` of them.
void AddSectionColumn(SectionExtent& e, int start, int direction, int cells);

// Where a section picture starts in a drawing W x H, and the scales that
// bring it there: at the view's start values (profileScaleH 0.9 from
// profileOffsetX 0.05, profileScaleV 1 and profileOffsetY 0) the section
// fills the width left of the legend's column (legendRoom pixels) and the
// height between the band at the bottom that holds the caption and scale
// bars (bottomBand pixels) and a twentieth of the height at the top; the
// zoom and pan commands act from there.  Each profile thus starts at scales
// of its own, distorted as its length and height ask.
struct SectionScales {
  // The lowest level (at the band's top at the start) and the section's height.
  double zmin = 0, rise = 0;
  // Horizontal and vertical pixels per metre.
  double hs = 0, vs = 0;
  // The height of zmin: bottomBand + profileOffsetY x H, pixels.
  double offsetY = 0;
};
SectionScales SectionScalesOf(const PlotFrame& frame, const SectionExtent& e, double bottomBand, double legendRoom);

// The band at the bottom of a drawing H high that holds the ContourProfile's
// caption, and the Profile's scale bars with their labels.
double CaptionBand();
double ScaleBarBand(double H);

// A level as a window height: trunc((z - zmin) vs + offsetY).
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

// The grid line of the section through c, for the captions: "along I at
// j = 3" (direction 0, the line of c's grid row) or "along J at i = 7"; with
// no grid column known for c, "along I through cell 123".
std::string SectionLineName(int c, int direction);

// What the captions of the sections add where the cells they draw do not
// stand on the grid's levels (CellsOffGridLevels: a bed file read onto the
// cells of another bed, bed levels given since 3D Grid): that the cells
// stand on other levels than the Depth and Bed level views show; else "".
std::string SectionLevelsNote();

// The z of corner point k (1, 2, 4, 5, 6, 8) of cell c; false when its point
// number is not one of the list.
bool CornerLevel(int c, int corner, double& z);

// A column's plan width along the section, metres: the plan distance of
// corners 1 and 2 (along I) or 1 and 4 (along J) of its start cell; 0 when
// they are not points of the list.
double SectionColumnLength(int start, int direction);

// The x of the columns' right edges along a section, from its left margin:
// each edge at the distance along the line times hs, truncated, so that the
// truncations do not add up over a line of many narrow columns.
class SectionEdges {
 public:
  SectionEdges(int left, double hs) : left_(left), hs_(hs) {}
  // The right edge of the next column, whose start cell is `start`.
  int Next(int start, int direction) {
    along_ += SectionColumnLength(start, direction);
    return left_ + TruncInt(along_ * hs_);
  }

 private:
  int left_;
  double hs_, along_ = 0;
};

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
