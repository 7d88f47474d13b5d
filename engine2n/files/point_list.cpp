#include "files/point_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

namespace {

// The scan of `interpol` the readers share: every M followed by two numbers
// is a point, handed to `take`, until the end of the file, `maxPoints`
// points or `maxChars` characters (the numbers not counted).  False, with
// the place in `bad`, at a value that is not a number.
template <class Take>
bool ScanPoints(FILE* f, long maxChars, int maxPoints, std::string& bad, Take take) {
  int n = 0;
  long chars = 0;
  for (int ch; n < maxPoints && chars < maxChars && (ch = std::fgetc(f)) != EOF;) {
    ++chars;
    if (ch != 'M') continue;
    double x, y;
    NumberRead stop = NumberRead::Ok;
    const int got = StrictScanf(f, &stop, "%lf %lf", &x, &y);
    if (stop == NumberRead::Bad) {
      bad = BadNumberPlace(f);
      return false;
    }
    // An M without its two numbers gives no point.
    if (got != 2) continue;
    take(x, y);
    ++n;
  }
  return true;
}

}  // namespace

int ReadPointList(long maxChars, int maxPoints) {
  FILE* f = OpenTextForReading("interpol");
  if (!f) {
    // A missing list leaves its outputs unwritten; one that is there and
    // cannot be read says why.
    ReportUnopenedInput("interpol");
    return -1;
  }
  if (maxPoints > MaxListPoints) maxPoints = MaxListPoints;
  int n = 0;
  std::string bad;
  const bool read = ScanPoints(f, maxChars, maxPoints, bad, [&n](double x, double y) {
    PointListX[n] = x;
    PointListY[n] = y;
    ++n;
  });
  std::fclose(f);
  // A point that is not one is refused: the outputs along the list are not
  // written.
  if (!read) {
    ReportRefusal("Error reading interpol file, " + bad);
    return -1;
  }
  return n;
}

PointListLimits PointListLimitsOf(int f48) {
  if ((f48 >= 1 && f48 <= 5) || f48 == 12) return {30000, 1000};
  if (f48 == 14) return {300000, MaxListPoints};
  return {};
}

PointListCut PointListCutOf(PointListLimits limits) {
  PointListCut cut;
  if (limits.points <= 0 || !ReadableAhead("interpol")) return cut;
  FILE* f = OpenTextForReading("interpol");
  if (!f) return cut;
  std::string bad;
  const int points = std::min(limits.points, MaxListPoints);
  bool read = ScanPoints(f, limits.chars, points, bad, [&cut](double, double) { ++cut.kept; });
  // The rest of the file, without the limits: the points a read leaves out.
  if (read)
    read = ScanPoints(f, std::numeric_limits<long>::max(), std::numeric_limits<int>::max(), bad,
                      [&cut, f](double, double) {
                        if (cut.leftOut++ == 0) cut.firstLine = TextLineAt(f);
                      });
  std::fclose(f);
  // A list that is refused is the write's to refuse.
  if (!read) return {};
  return cut;
}

int ListCell(int c) { return c >= 1 && c <= NoCells && c < Ccellt.size() ? c : 0; }

namespace {

double PlanDistance(int p, double x, double y) {
  return std::sqrt((Pointx[p] - x) * (Pointx[p] - x) + (Pointy[p] - y) * (Pointy[p] - y));
}

// The neighbours of cell c across the j-side and the i-side of its corner
// 1 south-west, 2 south-east, 3 north-east or 4 north-west.
int JSideNeighbour(int c, int corner) { return ListCell(corner <= 2 ? Ccells[c] : Ccelln[c]); }
int ISideNeighbour(int c, int corner) { return ListCell(corner == 1 || corner == 4 ? Ccellw[c] : Ccelle[c]); }

// How many of the four cells around corner `corner` of cell c are there.
int CellsThere(int c, int corner) {
  const PointCells p = CellsAroundTop(c, 0.0, 0.0, corner);
  return (p.cell[0] != 0) + (p.cell[1] != 0) + (p.cell[2] != 0) + (p.cell[3] != 0);
}

}  // namespace

int NearestTopCell(double x, double y, int* corner) {
  int best = 0, bestCorner = 1;
  double bestDistance = 10000.0;
  // Distances equal but for rounding: a point on a column's centre line or
  // on a grid line lies as near to two or four grid points.
  const double tie = 1e-12 * (1.0 + std::fabs(x) + std::fabs(y));
  const idx_t points = Pointx.size();
  // Of grid points equally near, the one with more of its four cells there
  // (inside the grid, not on a wall) is taken, as its mirror point beside
  // the other wall takes its own; among equals the first found stays.
  auto consider = [&](int c, int k, const Array1<int>& cornerPoints) {
    const int p = c < cornerPoints.size() ? cornerPoints[c] : -1;
    if (p < 0 || p >= points) return;
    const double d = PlanDistance(p, x, y);
    const bool nearer = d < bestDistance - tie;
    if (!nearer && !(d <= bestDistance + tie && best != 0 && CellsThere(c, k) > CellsThere(best, bestCorner))) return;
    bestDistance = std::min(d, bestDistance);
    best = c;
    bestCorner = k;
  };
  for (int c = 1; ListCell(c) != 0; ++c)
    if (Ccellt[c] == 0) consider(c, 1, Cpoint1);
  // The grid points no top cell has as its first corner.
  const Array1<int>* corners[3] = {&Cpoint2, &Cpoint3, &Cpoint4};
  for (int c = 1; ListCell(c) != 0; ++c)
    if (Ccellt[c] == 0)
      for (int k = 0; k < 3; ++k) consider(c, k + 2, *corners[k]);
  if (corner) *corner = bestCorner;
  return best;
}

PointCells CellsAroundTop(int c, double x, double y, int corner) {
  PointCells p;
  c = ListCell(c);
  if (c == 0) return p;
  const int s = JSideNeighbour(c, corner), w = ISideNeighbour(c, corner);
  int sw = w != 0 ? JSideNeighbour(w, corner) : 0;
  if (sw == 0 && s != 0) sw = ISideNeighbour(s, corner);
  const int cells[4] = {c, s, w, sw};
  for (int k = 0; k < 4; ++k) {
    p.cell[k] = cells[k];
    if (cells[k] == 0) continue;
    const double dx = Cxcenter[cells[k]] - x, dy = Cycenter[cells[k]] - y;
    p.weight[k] = 1.0 / (std::sqrt(dx * dx + dy * dy) + 1e-6);
  }
  return p;
}

void StepDownToBottom(PointCells& p) {
  for (int k = 0; k < 4; ++k) {
    const int below = p.cell[k] != 0 ? ListCell(Ccellb[p.cell[k]]) : 0;
    if (below != 0)
      p.cell[k] = below;
    else
      p.weight[k] = 0.0;
  }
}

}  // namespace telvo
