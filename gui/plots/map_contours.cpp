#include "gui/plots/map_contours.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "gui/draw/contour_classes.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/traced_line.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/map_values.h"
#include "model/model.h"

namespace telvo {

namespace {

// One buffer for every line: a value may have many short lines.
Point lineBuffer[kContourBufferPoints];

// Guards the interpolation on an edge whose two ends hold the same value.
constexpr double kCrossingGuard = 1e-30;

// Corners 0..3 of a quad: the grid points (i-1, j-1), (i, j-1), (i, j) and
// (i-1, j), the corner points 1 to 4 of its bottom cell.
constexpr int kCornerDi[4] = {-1, 0, 0, -1};
constexpr int kCornerDj[4] = {-1, -1, 0, 0};

struct EdgeEnds {
  int a, b;
};
// Indexed by ContourEdge.  Two quads name a shared edge's ends in the same
// order, so an entry point is the same seen from either side.
constexpr EdgeEnds kEdgeEnds[5] = {{0, 1}, {0, 3}, {1, 3}, {1, 2}, {3, 2}};

EdgeEnds EndsOf(ContourEdge e) { return kEdgeEnds[static_cast<int>(e)]; }

// Every corner of quad (i, j) lies in ContourGrid and its marks in
// ContourMarks.  A ring quad of a block at IFirst or JFirst 1, or a column
// reached through a damaged number, may not.
bool ContourArraysReady() { return !ContourGrid.empty() && !ContourMarks.empty() && ContourMarks.dim(2) >= 2; }

bool QuadInArrays(long long i, long long j) {
  if (!ContourArraysReady()) return false;
  return i >= 1 && j >= 1 && i < ContourGrid.dim(0) && j < ContourGrid.dim(1) && i < ContourMarks.dim(0) &&
         j < ContourMarks.dim(1);
}

// A point number of the list that the point arrays hold.
bool IsListedPoint(int p) { return p >= 1 && p <= NoPoints && p < Pointx.size() && p < Pointy.size(); }

const Array1<int>* const kCornerPoints[4] = {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4};

int CornerPoint(int cell, int k) {
  const Array1<int>& points = *kCornerPoints[k];
  return cell < points.size() ? points[cell] : 0;
}

// The bottom cell of quad (i, j) when the quad exists, else 0.
int QuadCell(int i, int j) {
  const int c = ViewColumnBottom(i, j);
  if (c == 0) return 0;
  for (int k = 0; k < 4; ++k)
    if (!IsListedPoint(CornerPoint(c, k))) return 0;
  return c;
}

double CornerValue(int i, int j, int k) { return ContourGrid[i + kCornerDi[k]][j + kCornerDj[k]]; }

// The least grid-point value of the drawn blocks while a value is traced
// by TraceMapContourValue (below every value otherwise).
double leastValue = -std::numeric_limits<double>::infinity();

// A grid point whose value equals v counts as above it: an edge is crossed
// where one end lies below v and the other not.  A value that the points of
// a whole grid line hold (a level of an evenly sloping bed, where the
// automatic values fall) is then drawn through them, which a strict test
// never starts, and a triangle has one edge to leave by.  At the least
// value it counts as below it: your contour value at a flat minimum (a
// trench floor) is drawn along the flat's edge, as one at a flat maximum is.
bool AtOrAbove(double value, double v) { return value > v || (value == v && v > leastValue); }

// A point without a value (kNoCellValue) is crossed by no line.
bool Crosses(double va, double vb, double v) {
  return HasCellValue(va) && HasCellValue(vb) && AtOrAbove(va, v) != AtOrAbove(vb, v);
}

// An edge a line may leave by.
bool MayLeave(int i, int j, ContourEdge e, double v) {
  const EdgeEnds n = EndsOf(e);
  return Crosses(CornerValue(i, j, n.a), CornerValue(i, j, n.b), v);
}

bool MayStart(int i, int j, bool upper, ContourEdge e, double v) {
  if (!QuadInArrays(i, j) || QuadCell(i, j) == 0 || ContourMarks[i][j][upper ? 1 : 0] != 0) return false;
  const EdgeEnds n = EndsOf(e);
  return Crosses(CornerValue(i, j, n.a), CornerValue(i, j, n.b), v);
}

// The point where value v crosses edge e of the existing quad (i, j).
Point EntryPoint(int i, int j, ContourEdge e, double v) {
  const EdgeEnds n = EndsOf(e);
  const int cell = QuadCell(i, j);
  const int pa = CornerPoint(cell, n.a), pb = CornerPoint(cell, n.b);
  const WindowPos A = WorldToWindowPos(Pointx[pa], Pointy[pa]);
  const WindowPos B = WorldToWindowPos(Pointx[pb], Pointy[pb]);
  const double va = CornerValue(i, j, n.a), vb = CornerValue(i, j, n.b);
  const double t = std::clamp(std::fabs(v - va) / (std::fabs(vb - va) + kCrossingGuard), 0.0, 1.0);
  return {TruncInt(A.x + t * (B.x - A.x)), TruncInt(A.y + t * (B.y - A.y))};
}

// The two edges a triangle entered by `in` may be left by, in the order
// they are tried.
struct ExitOrder {
  ContourEdge first, second;
};
ExitOrder ExitsOf(bool upper, ContourEdge in) {
  using E = ContourEdge;
  if (!upper) {
    if (in == E::South) return {E::Diagonal, E::West};
    if (in == E::West) return {E::South, E::Diagonal};
    return {E::South, E::West};
  }
  if (in == E::East) return {E::Diagonal, E::North};
  if (in == E::North) return {E::East, E::Diagonal};
  return {E::East, E::North};
}

// The triangle beyond edge `out` of the current one, and its entry edge.
ContourStep Across(const ContourStep& at, ContourEdge out) {
  using E = ContourEdge;
  switch (out) {
    case E::Diagonal: return {at.i, at.j, !at.upper, E::Diagonal};
    case E::South: return {at.i, at.j - 1, true, E::North};
    case E::West: return {at.i - 1, at.j, true, E::East};
    case E::East: return {at.i + 1, at.j, false, E::West};
    case E::North: return {at.i, at.j + 1, false, E::South};
  }
  return at;
}

bool InBlock(const BlockRecord& r, int i, int j) {
  return i >= r.IFirst && i <= r.ILast && j >= r.JFirst && j <= r.JLast;
}

// Within the block or the ring of quads just outside it.
bool InRange(const BlockRecord& r, int i, int j) {
  return (long long)i >= (long long)r.IFirst - 1 && (long long)i <= (long long)r.ILast + 1 &&
         (long long)j >= (long long)r.JFirst - 1 && (long long)j <= (long long)r.JLast + 1;
}

// The block whose cells hold c, 0 when none does.
int BlockOfCell(int c) {
  if (c < 1) return 0;
  for (int b = 1; b <= LastBlockRecord(); ++b)
    if (c >= Blocks[b].FirstCell && c <= Blocks[b].LastCell) return b;
  return 0;
}

bool HaveColumnArrays() { return !Bgridi.empty(); }

// What lies beyond an exit edge.
enum class Passage {
  Enter,       // the next triangle is traced
  StopOnEdge,  // the line ends with a point on the crossed edge
  End,         // the line ends here, without a further point
};

// With the column arrays a quad without a column may still have a
// neighbouring cell across the edge, in a block joined there: the line goes
// on in that cell's column, entered by the side that faces the one left.
// `next` and `block` receive the triangle and the block it lies in.
Passage ThroughCellList(const ContourStep& at, ContourEdge out, ContourStep& next, int& block) {
  if (NoBlocks < 2 || Ccolumn.empty() || Bgridj.empty()) return Passage::StopOnEdge;
  const int b = QuadCell(at.i, at.j);
  const Array1<int>* across = out == ContourEdge::South  ? &Ccells
                              : out == ContourEdge::West ? &Ccellw
                              : out == ContourEdge::East ? &Ccelle
                                                         : &Ccelln;
  const int n = NeighbourOf(*across, b);
  if (n == 0 || n >= Ccolumn.size()) return Passage::StopOnEdge;
  const int col = Ccolumn[n];
  if (col < 1 || col > NoColumns || col >= Bgridi.size() || col >= Bgridj.size()) return Passage::StopOnEdge;
  using E = ContourEdge;
  if (NeighbourOf(Ccelln, n) == b)
    next = {Bgridi[col], Bgridj[col], true, E::North};
  else if (NeighbourOf(Ccelle, n) == b)
    next = {Bgridi[col], Bgridj[col], true, E::East};
  else if (NeighbourOf(Ccellw, n) == b)
    next = {Bgridi[col], Bgridj[col], false, E::West};
  else if (NeighbourOf(Ccells, n) == b)
    next = {Bgridi[col], Bgridj[col], false, E::South};
  else
    return Passage::StopOnEdge;
  block = BlockOfCell(n);
  if (block == 0 || !IsDrawnBlock(block)) return Passage::StopOnEdge;
  if (!QuadInArrays(next.i, next.j) || !InBlock(Blocks[block], next.i, next.j)) return Passage::StopOnEdge;
  if (BlockOfCell(QuadCell(next.i, next.j)) != block) return Passage::StopOnEdge;
  return Passage::Enter;
}

// The next quad and the stops there.  `block` is the block whose range the
// line is in; it changes when the line crosses into another drawn block.
Passage PassTo(const ContourStep& at, ContourEdge out, ContourStep& next, int& block) {
  const BlockRecord& r = Blocks[block];
  if (!QuadInArrays(next.i, next.j) || !InRange(r, next.i, next.j)) return Passage::End;
  const int cell = QuadCell(next.i, next.j);
  if (!HaveColumnArrays()) return cell != 0 && InBlock(r, next.i, next.j) ? Passage::Enter : Passage::StopOnEdge;
  if (cell == 0) return ThroughCellList(at, out, next, block);
  if (InBlock(r, next.i, next.j)) return Passage::Enter;
  // A column in the ring belongs to a block beside this one.
  const int owner = BlockOfCell(cell);
  if (owner == 0 || !IsDrawnBlock(owner)) return Passage::StopOnEdge;
  block = owner;
  return Passage::Enter;
}

struct SweepEdge {
  bool upper;
  ContourEdge edge;
};

// The first start among the given edges of quad (i, j).
bool StartAt(int i, int j, std::initializer_list<SweepEdge> edges, double v, ContourStep& start) {
  for (const SweepEdge& e : edges)
    if (MayStart(i, j, e.upper, e.edge, v)) {
      start = {i, j, e.upper, e.edge};
      return true;
    }
  return false;
}

// Loop bounds kept inside the arrays (in 64 bits), so that a damaged block
// record cannot make a sweep run for long.
int LowIndex(long long first) { return (int)std::max(first, 1LL); }
int HighIndex(long long last, long long dim) { return (int)std::min(last, dim - 1); }

int Sweep(const BlockRecord& r, double v, ContourStep& s) {
  using E = ContourEdge;
  const int iLo = LowIndex(r.IFirst), iHi = HighIndex(r.ILast, ContourMarks.dim(0));
  const int jLo = LowIndex(r.JFirst), jHi = HighIndex(r.JLast, ContourMarks.dim(1));
  const int iInLo = LowIndex((long long)r.IFirst + 1), iInHi = HighIndex((long long)r.ILast - 1, ContourMarks.dim(0));
  const int jInLo = LowIndex((long long)r.JFirst + 1), jInHi = HighIndex((long long)r.JLast - 1, ContourMarks.dim(1));
  for (int i = iLo; i <= iHi; ++i)
    if (StartAt(i, r.JFirst, {{false, E::South}, {true, E::North}}, v, s)) return 1;
  for (int j = jLo; j <= jHi; ++j)
    if (StartAt(r.ILast, j, {{true, E::East}, {false, E::West}}, v, s)) return 2;
  for (int i = iHi; i >= iLo; --i)
    if (StartAt(i, r.JLast, {{true, E::North}, {false, E::South}}, v, s)) return 3;
  for (int j = jHi; j >= jLo; --j)
    if (StartAt(r.IFirst, j, {{false, E::West}, {true, E::East}}, v, s)) return 4;
  for (int j = jInLo; j <= jInHi; ++j)
    for (int i = iInLo; i <= iInHi; ++i)
      if (StartAt(i, j, {{false, E::South}, {false, E::West}, {true, E::East}, {true, E::North}}, v, s)) return 5;
  return 0;
}

int& MarkOf(const ContourStep& s) { return ContourMarks[s.i][s.j][s.upper ? 1 : 0]; }

}  // namespace

void ClearContourMarks() { ContourMarks.zero(); }

int FindContourStart(int b, double v, ContourStep& start) {
  if (b < 1 || b > LastBlockRecord() || !ContourArraysReady()) return 0;
  const int sweep = Sweep(Blocks[b], v, start);
  if (sweep != 0) MarkOf(start) = 1;
  return sweep;
}

std::span<const Point> TraceContourLine(int b, const ContourStep& start, double v) {
  if (b < 1 || b > LastBlockRecord() || !QuadInArrays(start.i, start.j) || QuadCell(start.i, start.j) == 0)
    return {};
  int count = 0, block = b;
  bool stop = false;
  ContourStep at = start;
  // The edge the next point lies on: the entry edge of the triangle, or,
  // when the line stops at a quad it does not enter, the crossed edge of
  // the quad it leaves.
  ContourStep pointEdge = start;
  for (int step = 0;; ++step) {
    lineBuffer[count++] = EntryPoint(pointEdge.i, pointEdge.j, pointEdge.edge, v);
    if (stop) break;
    // A visited triangle is passed once more, then the line ends.
    if (MarkOf(at) == 1 && step > 0) stop = true;
    MarkOf(at) = 1;
    const ExitOrder exits = ExitsOf(at.upper, at.edge);
    ContourEdge out;
    if (MayLeave(at.i, at.j, exits.first, v))
      out = exits.first;
    else if (MayLeave(at.i, at.j, exits.second, v))
      out = exits.second;
    else
      break;
    ContourStep next = Across(at, out);
    const Passage passage = PassTo(at, out, next, block);
    if (passage == Passage::End) break;
    if (passage == Passage::StopOnEdge) {
      stop = true;
      pointEdge = {at.i, at.j, at.upper, out};
    } else {
      if (step > 0 && next.i == start.i && next.j == start.j && next.upper == start.upper) stop = true;
      pointEdge = next;
    }
    if (count >= kMaxContourLinePoints || step >= kMaxContourSteps - 1) break;
    at = next;
  }
  return {lineBuffer, static_cast<size_t>(count)};
}

void TraceBlockContours(int b, double v, const std::function<void(std::span<const Point>)>& line) {
  if (b < 1 || b > LastBlockRecord()) return;
  const long long cells = (long long)Blocks[b].LastCell - Blocks[b].FirstCell + 1;
  ContourStep start;
  for (long long n = 0; n < cells; ++n) {
    if (FindContourStart(b, v, start) == 0) return;
    line(TraceContourLine(b, start, v));
  }
}

void TraceMapContourValue(Painter& painter, const PlotFrame& frame, int c) {
  if (c < 0 || c >= (int)std::size(ContourValues)) return;
  const double v = ContourValues[c];
  double high;
  MapContourRange(leastValue, high);
  ClearContourMarks();
  for (int b = 1; b <= LastBlockRecord(); ++b) {
    if (!IsDrawnBlock(b)) continue;
    SelectLinePen(painter, frame, c);
    TraceBlockContours(b, v, [&painter](std::span<const Point> points) { DrawTracedLine(painter, points); });
  }
  leastValue = -std::numeric_limits<double>::infinity();
}

}  // namespace telvo
