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

// Layout 4: the grid cell of the blocks' columns whose centre lies nearest;
// bed and water level weighted over its corners.  0.0 and 0.0 without one.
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
  const int corners[4][2] = {{bi - 1, bj - 1}, {bi - 1, bj}, {bi, bj - 1}, {bi, bj}};
  double sum = 0.0, bedSum = 0.0, waterSum = 0.0;
  for (const auto& n : corners) {
    const double dx = GridX[n[0]][n[1]] - x, dy = GridY[n[0]][n[1]] - y;
    const double w = 1.0 / std::sqrt(dx * dx + dy * dy + 1e-20);
    sum += w;
    bedSum += w * GridZ[n[0]][n[1]][1];
    waterSum += w * GridZ[n[0]][n[1]][NoGridLinesK];
  }
  bed = bedSum / (sum + 1e-20);
  water = waterSum / (sum + 1e-20);
}

// Layout 5: the weighted speed of the four top cells when all four lie
// within four half widths of c, else 0.
double DepthAveragedSpeed(const PointCells& p) {
  if (p.cell[0] == 0) return 0.0;
  const double reach = 4.0 * Cidist[p.cell[0]];
  double sum = 0.0;
  for (int k = 0; k < 4; ++k) {
    if (!(1.0 / (p.weight[k] + 1e-20) <= reach)) return 0.0;
    const int c = p.cell[k];
    sum += p.weight[k] * std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]);
  }
  return sum / p.WeightSum();
}

// The place of (x, y) from the centre of cell a towards that of cell b, as
// a fraction of the way, held to [0, 1].
double Along(int a, int b, double x, double y) {
  const double ex = Cxcenter[b] - Cxcenter[a], ey = Cycenter[b] - Cycenter[a];
  const double t = ((x - Cxcenter[a]) * ex + (y - Cycenter[a]) * ey) / (ex * ex + ey * ey + 1e-20);
  return std::clamp(t, 0.0, 1.0);
}

// Layout 14 weighs the four cells linearly along the grid lines (bilinear
// on a regular grid).  The inverse distances of the other layouts jump where
// the nearest grid point changes (by 4 % of q beside the channel's walls),
// and a line of points across a section then misses its discharge.  Where a
// row or column of the four is missing, beside a wall, the cells that are
// there hold their value up to the wall.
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
  const PointCells p = CellsAroundTop(c, x, y, corner);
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
      std::fprintf(f, "N %lf %lf %lf\n", x, y, DepthAveragedSpeed(p));
      break;
    case 14:
      std::fprintf(f, "Q %lf %lf ", x, y);
      std::fprintf(f, "%lf\n", SectionDischarge(m, np, LinearWeights(p, x, y)));
      break;
    default:
      break;
  }
}

}  // namespace

int WritePointResults() {
  const int f48 = ResultFormat;
  const bool section = f48 == 14;
  const int np = section ? ReadPointList(300000, 10000) : ReadPointList(30000, 1000);
  if (np < 0) return 0;
  FILE* f = OpenResultSideFile(InterresSeries, "interres");
  if (!f) return UnopenedOutput("interres");
  for (int m = 0; m < np && f48 != 1; ++m) WritePoint(f, f48, m, np);
  std::fclose(f);
  return 0;
}

}  // namespace telvo
