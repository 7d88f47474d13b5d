// The layouts of `interres`.  Profiles walk down the four columns around a
// point from their top cells; a column that ends drops out of the mean, and
// a profile ends before a level without cells.  A point with no top cell
// within 10,000 m writes its head line and no profile.
#include "files/point_results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/numbered_names.h"
#include "files/point_list.h"
#include "model/model.h"

namespace telvo {

namespace {

double Mean(const PointCells& p, const Array1<double>& a) {
  double sum = 0.0;
  for (int k = 0; k < 4; ++k)
    if (p.cell[k] != 0) sum += p.weight[k] * a[p.cell[k]];
  return sum / p.WeightSum();
}

// Every column one cell down; a column that ends drops out.
void StepDown(PointCells& p) {
  for (int k = 0; k < 4; ++k) {
    if (p.cell[k] == 0) continue;
    p.cell[k] = ListCell(Ccellb[p.cell[k]]);
    if (p.cell[k] == 0) p.weight[k] = 0.0;
  }
}

// Layouts 2 and 3: at most nk + 1 levels from the top down.
template <class Line>
void Profile(PointCells p, Line line) {
  for (int level = 0; level <= NoGridLinesK; ++level) {
    if (!(p.WeightSum() > 0.0)) return;
    line(p);
    StepDown(p);
  }
}

// Where (x, y) lies in the grid cell of corners p00, p10 (next in i), p01
// (next in j) and p11: the s and t of the bilinear map between them, found
// by Newton's method from the centre and held to [0, 1].  Along a side
// shared by two cells both give the same two corners the same weights, so
// a point on a grid line has one value, whichever cell it was taken from.
void BilinearPlace(const double (&px)[4], const double (&py)[4], double x, double y, double& s, double& t) {
  s = t = 0.5;
  for (int round = 0; round < 30; ++round) {
    const double ex = px[1] - px[0], ey = py[1] - py[0];                  // p10 - p00
    const double fx = px[2] - px[0], fy = py[2] - py[0];                  // p01 - p00
    const double gx = px[3] - px[2] - ex, gy = py[3] - py[2] - ey;        // the twist
    const double rx = px[0] + s * ex + t * fx + s * t * gx - x;
    const double ry = py[0] + s * ey + t * fy + s * t * gy - y;
    const double a = ex + t * gx, b = fx + s * gx, c = ey + t * gy, d = fy + s * gy;
    const double det = a * d - b * c;
    if (!(std::fabs(det) > 1e-300)) break;
    const double ds = (d * rx - b * ry) / det, dt = (a * ry - c * rx) / det;
    s -= ds;
    t -= dt;
    if (!(std::fabs(ds) + std::fabs(dt) > 1e-15)) break;
  }
  s = std::isfinite(s) ? std::clamp(s, 0.0, 1.0) : 0.5;
  t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.5;
}

// Layout 4: the grid cell of the blocks' columns whose centre lies nearest;
// bed and water level linear along its grid lines between its corners (the
// inverse distances of the corners jumped between two cells on a grid line,
// and mirror points of a symmetric channel took different levels).  0.0 and
// 0.0 without one.
void GridLevels(double x, double y, double& bed, double& water) {
  bed = water = 0.0;
  int bi = -1, bj = -1;
  double best = 10000.0;
  const int blocks = std::min(NoBlocks, MaxBlockRecords - 1);
  for (int b = 1; b <= blocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.GridLevel != 0 || r.Type != 0) continue;
    for (int i = std::max(r.IFirst, 1); i <= std::min(r.ILast, NoGridLinesI + 1); ++i)
      for (int j = std::max(r.JFirst, 1); j <= std::min(r.JLast, NoGridLinesJ + 1); ++j) {
        const double cx = 0.25 * (GridX[i - 1][j - 1] + GridX[i - 1][j] + GridX[i][j - 1] + GridX[i][j]);
        const double cy = 0.25 * (GridY[i - 1][j - 1] + GridY[i - 1][j] + GridY[i][j - 1] + GridY[i][j]);
        const double d = std::sqrt((cx - x) * (cx - x) + (cy - y) * (cy - y));
        if (d < best) best = d, bi = i, bj = j;
      }
  }
  if (bi < 0) return;
  const int corners[4][2] = {{bi - 1, bj - 1}, {bi, bj - 1}, {bi - 1, bj}, {bi, bj}};
  double px[4], py[4];
  for (int k = 0; k < 4; ++k) px[k] = GridX[corners[k][0]][corners[k][1]], py[k] = GridY[corners[k][0]][corners[k][1]];
  double s, t;
  BilinearPlace(px, py, x, y, s, t);
  const double w[4] = {(1 - s) * (1 - t), s * (1 - t), (1 - s) * t, s * t};
  for (int k = 0; k < 4; ++k) {
    bed += w[k] * GridZ[corners[k][0]][corners[k][1]][1];
    water += w[k] * GridZ[corners[k][0]][corners[k][1]][NoGridLinesK];
  }
}

// Layout 5: the speed of the four top cells, weighted linearly, when all
// four lie within four half widths of c (`near`, with the inverse
// distances), else 0.
double DepthAveragedSpeed(const PointCells& near, const PointCells& linear) {
  if (near.cell[0] == 0) return 0.0;
  const double reach = 4.0 * Cidist[near.cell[0]];
  for (int k = 0; k < 4; ++k)
    if (!(1.0 / (near.weight[k] + 1e-20) <= reach)) return 0.0;
  double sum = 0.0;
  for (int k = 0; k < 4; ++k) {
    const int c = linear.cell[k];
    sum += linear.weight[k] * std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]);
  }
  return sum / linear.WeightSum();
}

// The place of (x, y) from the centre of cell a towards that of cell b, as
// a fraction of the way, held to [0, 1].
double Along(int a, int b, double x, double y) {
  const double ex = Cxcenter[b] - Cxcenter[a], ey = Cycenter[b] - Cycenter[a];
  const double t = ((x - Cxcenter[a]) * ex + (y - Cycenter[a]) * ey) / (ex * ex + ey * ey + 1e-20);
  return std::clamp(t, 0.0, 1.0);
}

// The layouts weigh the four cells linearly along the grid lines (bilinear
// on a regular grid).  The inverse distances jump where the nearest grid
// point changes, on the centre lines of the columns: by 4 % of q beside the
// channel's walls, so that a line of points across a section missed its
// discharge, and by 7 % of u between a column centre beside one wall and
// its mirror point beside the other.  Where a row or column of the four is
// missing, beside a wall, the cells that are there hold their value up to
// the wall.
PointCells LinearWeights(PointCells p, double x, double y) {
  const int c = p.cell[0], j = p.cell[1], i = p.cell[2], d = p.cell[3];
  if (c == 0) return p;
  const double ti = i != 0 ? Along(c, i, x, y) : (j != 0 && d != 0) ? Along(j, d, x, y) : 0.0;
  const double tj = j != 0 ? Along(c, j, x, y) : (i != 0 && d != 0) ? Along(i, d, x, y) : 0.0;
  const double w[4] = {(1 - ti) * (1 - tj), (1 - ti) * tj, ti * (1 - tj), ti * tj};
  PointCells linear = p;
  for (int k = 0; k < 4; ++k) linear.weight[k] = p.cell[k] != 0 ? w[k] : 0.0;
  // A point at the far corner of the four, where the diagonal cell is
  // missing, leaves no weight: the inverse distances then.
  return linear.WeightSum() > 0.0 ? linear : p;
}

// Layout 14: twice the magnitude of the flow through the line at point m,
// per unit width, over nk + 1 levels.
double SectionDischarge(int m, int np, PointCells p) {
  const int a = m == 0 ? 0 : m - 1;
  const int b = m == 0 ? std::min(1, np - 1) : m == np - 1 ? m : m + 1;
  double dx = PointListX[b] - PointListX[a], dy = PointListY[b] - PointListY[a];
  const double length = std::sqrt(dx * dx + dy * dy) + 1e-20;
  dx /= length;
  dy /= length;
  double q = 0.0;
  for (int level = 0; level <= NoGridLinesK; ++level) {
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
      const int c = p.cell[k];
      if (c != 0) sum += p.weight[k] * (Cvelx[c] * dy - Cvely[c] * dx) * Ckdist[c];
    }
    q += sum / p.WeightSumFloored();
    StepDownToBottom(p);
  }
  return 2.0 * std::fabs(q);
}

void WritePoint(FILE* f, int f48, int m, int np) {
  const double x = PointListX[m], y = PointListY[m];
  if (f48 == 4) {
    double bed, water;
    GridLevels(x, y, bed, water);
    std::fprintf(f, "Z %lf %lf %lf %lf\n", x, y, bed, water);
    return;
  }
  int corner = 1;
  const int c = NearestTopCell(x, y, &corner);
  const PointCells near = CellsAroundTop(c, x, y, corner);
  const PointCells p = LinearWeights(near, x, y);
  switch (f48) {
    case 2:
      std::fprintf(f, "M %lf %lf %d %d %d %d %lf %lf %lf %lf\n", x, y, p.cell[0], p.cell[1], p.cell[2], p.cell[3],
                   p.weight[0], p.weight[1], p.weight[2], p.weight[3]);
      Profile(p, [&](const PointCells& q) {
        std::fprintf(f, "%lf %lf %lf %lf %lf %lf\n", Mean(q, Czcenter), Mean(q, Cvelx), Mean(q, Cvely),
                     Mean(q, Cvelz), Mean(q, Ckinen), Mean(q, Cepsilon));
      });
      break;
    case 3:
      std::fprintf(f, "Q %lf %lf\n", x, y);
      Profile(p, [&](const PointCells& q) {
        std::fprintf(f, "%lf", Mean(q, Czcenter));
        for (int k = 0; k < NoWq && k < Cwq.dim(0); ++k) {
          double sum = 0.0;
          for (int n = 0; n < 4; ++n)
            if (q.cell[n] != 0) sum += q.weight[n] * Cwq[k][q.cell[n]];
          std::fprintf(f, " %e", sum / q.WeightSum());
        }
        std::fputs("\n", f);
      });
      break;
    case 5:
      std::fprintf(f, "N %lf %lf %lf\n", x, y, DepthAveragedSpeed(near, p));
      break;
    case 14:
      std::fprintf(f, "Q %lf %lf ", x, y);
      std::fprintf(f, "%lf\n", SectionDischarge(m, np, p));
      break;
    default:
      break;
  }
}

}  // namespace

int WritePointResults() {
  const int f48 = ResultFormat;
  const PointListLimits limits = PointListLimitsOf(f48);
  const int np = ReadPointList(limits.chars, limits.points);
  if (np < 0) return 0;
  OutputFile out;
  FILE* f = OpenResultSideFile(out, InterresSeries, "interres");
  if (!f) return UnopenedOutput("interres");
  for (int m = 0; m < np && f48 != 1; ++m) WritePoint(f, f48, m, np);
  return CloseOutput(out) ? 0 : -3;
}

}  // namespace telvo
