/*
 * Turns cells of the list into the window geometry of a vertical section. The extent gathered
 * column by column must be complete before SectionScalesOf is called, since the scales divide by
 * its length and height; SectionQuadOf then needs those scales to place a cell, and
 * DrawSectionBounds takes the finished quad. Corner reads pass through CornerPoint, so a bad
 * number shows up as a skipped level, a zero width or a false result.
 */
#include "gui/plots/section_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/plots/column_walk.h"
#include "gui/view/view_state.h"
#include "model/figure_depth.h"
#include "model/model.h"

namespace telvo {

namespace {

const Array1<int>* CornerArray(int corner) {
  switch (corner) {
    case 1: return &Cpoint1;
    case 2: return &Cpoint2;
    case 4: return &Cpoint4;
    case 5: return &Cpoint5;
    case 6: return &Cpoint6;
    case 8: return &Cpoint8;
    default: return nullptr;
  }
}

// Point numbers start at 1, so 0 can mean none; any other result is a valid index into Pointx,
// Pointy and Pointz.
int CornerPoint(int c, int corner) {
  const Array1<int>* a = CornerArray(corner);
  if (!a || !IsListedCell(c) || c >= a->size()) return 0;
  const int pt = (*a)[c];
  return pt >= 1 && pt <= NoPoints && pt < Pointx.size() && pt < Pointy.size() && pt < Pointz.size() ? pt : 0;
}

void Line(Painter& p, Point from, Point to) {
  p.moveTo(FromWindow(from));
  p.lineTo(FromWindow(to));
}

}  // namespace

// The width comes from the start cell alone, the levels from the cells walked. The count n also
// ends the walk if the cell links form a loop. Corners without a point are skipped, and if none
// has one the extent stays empty although its length may grow.
void AddSectionColumn(SectionExtent& e, int start, int direction, int cells) {
  e.length += SectionColumnLength(start, direction);
  const int corners[4] = {1, direction == 0 ? 2 : 4, direction == 0 ? 6 : 8, 5};
  int n = 0;
  for (int c = start; c != 0 && n < cells; c = NextCellInColumn(c), ++n)
    for (int corner : corners) {
      double z;
      if (CornerLevel(c, corner, z)) e.AddLevel(z);
    }
}

double CaptionBand() { return 40; }

// The vertical bar rises from 30 pixels by at most 0.15 H, its label stands
// at 90 pixels; 10 pixels more keep the section clear of both.
double ScaleBarBand(double H) { return std::max(30 + 0.15 * H, 90.0) + 10; }

SectionScales SectionScalesOf(const PlotFrame& frame, const SectionExtent& e, double bottomBand, double legendRoom) {
  SectionScales k;
  // The scales stay 0 here, so SectionHeight returns 0 for every finite level.
  if (e.Empty()) return k;
  const double width = std::max(frame.W() - legendRoom, 1.0);
  const double height = std::max(frame.H() - bottomBand - 0.05 * frame.H(), 1.0);
  k.zmin = e.zLow;
  k.rise = e.zHigh - e.zLow;
  // With W 1000, legendRoom 100, profileScaleH 0.9 and length 450 this gives 0.9 * 900 / 450 = 1.8
  // pixels per metre. The 1e-20 here and below avoids a division by zero for a section without
  // length or height.
  k.hs = ViewState.profileScaleH * width / (e.length + 1e-20);
  k.vs = ViewState.profileScaleV * height / (k.rise + 1e-20);
  k.offsetY = bottomBand + ViewState.profileOffsetY * frame.H();
  return k;
}

int SectionHeight(const SectionScales& k, double z) { return TruncInt((z - k.zmin) * k.vs + k.offsetY); }

int SectionColumnStart(int c) { return StructuredColumns == 1 ? TopCellOf(c) : BottomCellOf(c); }

int NextCellInColumn(int c) { return StructuredColumns == 1 ? CellBelow(c) : CellAbove(c); }

int NextAlongSection(int c, int direction) { return NeighbourOf(direction == 0 ? Ccelle : Ccelln, c); }

int PreviousAlongSection(int c, int direction) { return NeighbourOf(direction == 0 ? Ccellw : Ccells, c); }

std::string SectionLineName(int c, int direction) {
  const char along = direction == 0 ? 'I' : 'J';
  char text[64];
  int i, j;
  if (GridColumnOf(c, i, j))
    std::snprintf(text, sizeof text, "along %c at %c = %d", along, direction == 0 ? 'j' : 'i', direction == 0 ? j : i);
  else
    std::snprintf(text, sizeof text, "along %c through cell %d", along, c);
  return text;
}

std::string SectionLevelsNote() {
  return CellsOffGridLevels() ? "; the cells stand on other levels than the Depth and Bed level views show" : "";
}

int FirstCellOfLine(int c, int direction) {
  c = SectionColumnStart(c);
  // Each step leaves a cell for good on a sound list: at most NoCells steps.
  for (int step = 0; step < NoCells; ++step) {
    // If the neighbours form a ring, the step limit ends the walk and the cell reached by then is
    // returned.
    const int before = PreviousAlongSection(c, direction);
    if (before == 0) break;
    c = before;
  }
  return c;
}

bool CornerLevel(int c, int corner, double& z) {
  const int pt = CornerPoint(c, corner);
  if (pt == 0) return false;
  z = Pointz[pt];
  return true;
}

// Measured in plan whatever way the grid line runs: dx 3 and dy 4 give 5, and a difference in z
// adds nothing.
double SectionColumnLength(int start, int direction) {
  const int a = CornerPoint(start, 1), b = CornerPoint(start, direction == 0 ? 2 : 4);
  if (a == 0 || b == 0) return 0;
  const double dx = Pointx[b] - Pointx[a], dy = Pointy[b] - Pointy[a];
  return std::sqrt(dx * dx + dy * dy);
}


bool SectionQuadOf(const SectionScales& k, int c, int direction, int left, int right, SectionQuad& q) {
  double lb, rb, rt, lt;
  if (!CornerLevel(c, 1, lb) || !CornerLevel(c, direction == 0 ? 2 : 4, rb) ||
      !CornerLevel(c, direction == 0 ? 6 : 8, rt) || !CornerLevel(c, 5, lt))
    return false;
  // Written only once all four levels are known, so a false result leaves the caller's quad as it
  // was.
  q = {{left, SectionHeight(k, lb)}, {right, SectionHeight(k, rb)}, {right, SectionHeight(k, rt)},
       {left, SectionHeight(k, lt)}};
  return true;
}

void DrawSectionBounds(Painter& p, const PlotFrame& frame, int c, int direction, const SectionQuad& q) {
  // In colour, the last pen selected for a side stays in force after the call, so a caller that
  // needs another must select it again.
  const bool colour = ViewModes.blackLines != 1;
  const auto side = [&](StdPen pen, Point from, Point to) {
    if (colour) p.selectPen(frame.pen(pen));
    Line(p, from, to);
  };
  if (CellBelow(c) == 0) side(StdPen::Red, q.lb, q.rb);
  if (CellAbove(c) == 0) side(StdPen::Blue, q.rt, q.lt);
  if (PreviousAlongSection(c, direction) == 0) side(StdPen::Red, q.lb, q.lt);
  if (NextAlongSection(c, direction) == 0) side(StdPen::Red, q.rb, q.rt);
}

}  // namespace telvo
