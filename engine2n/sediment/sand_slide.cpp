#include "sediment/sand_slide.h"

#include <algorithm>
#include <cmath>

#include "discret/cos_angle_2d.h"
#include "model/model.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_top_layer.h"
#include "sediment/slide_transfer.h"

namespace telvo {

namespace {

int Next(const Array1<int>& a, int c) { return c > 0 ? a[c] : 0; }

// The columns around a column c: its side neighbours and, for a diagonal,
// the side neighbour of a side neighbour (by either way round).
struct Around {
  int e, w, n, s, ne, nw, se, sw;
};

Around Neighbours(int c) {
  Around a{};
  a.e = Ccelle[c], a.w = Ccellw[c], a.n = Ccelln[c], a.s = Ccells[c];
  auto either = [](int x, int y) { return x != 0 ? x : y; };
  a.ne = either(Next(Ccelle, a.n), Next(Ccelln, a.e));
  a.nw = either(Next(Ccellw, a.n), Next(Ccelln, a.w));
  a.se = either(Next(Ccelle, a.s), Next(Ccells, a.e));
  a.sw = either(Next(Ccellw, a.s), Next(Ccells, a.w));
  return a;
}

// ---- Plane rotation (200, 201) -------------------------------------------

struct Corner {
  int i, j;
};

// The critical cosine of column c: fixed, or, for 201, between the slope for
// flow running down the bed and the one for flow running up it.
double CriticalCosine(int c, bool byFlow, double fixed) {
  if (!byFlow) return fixed;
  const int f = Csurfb[c];
  const double w = CosAngle2D(Fvec_x[f], Fvec_y[f], Cvelx[c], Cvely[c]);
  const double wd = (1.0 + w) * 0.5;
  return std::cos(std::atan(wd * SlideAngle + (1.0 - wd) * SlideValue));
}

void RotateColumn(int i, int j, double cosA) {
  const Corner k[4] = {{i, j}, {i - 1, j}, {i - 1, j - 1}, {i, j - 1}};
  const double d1[3] = {GridX[i][j] - GridX[i - 1][j - 1], GridY[i][j] - GridY[i - 1][j - 1],
                        PointBed(i, j) - PointBed(i - 1, j - 1)};
  const double d2[3] = {GridX[i][j - 1] - GridX[i - 1][j], GridY[i][j - 1] - GridY[i - 1][j],
                        PointBed(i, j - 1) - PointBed(i - 1, j)};
  const double n[3] = {d2[1] * d1[2] - d2[2] * d1[1], d2[2] * d1[0] - d2[0] * d1[2], d2[0] * d1[1] - d2[1] * d1[0]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double ex = n[0] / (len + 1e-20), ey = n[1] / (len + 1e-20), ez = n[2] / (len + 1e-20);
  if (!(ez < cosA)) return;
  const double theta = std::acos(std::clamp(ez, -1.0, 1.0)), phi = std::acos(std::clamp(cosA, -1.0, 1.0));
  const double excess = 2.0 * std::sqrt(len) * std::tan(theta - phi);
  double room = PointBed(k[0].i, k[0].j) - PointFloor(k[0].i, k[0].j);
  for (const Corner& p : k) room = std::min(room, PointBed(p.i, p.j) - PointFloor(p.i, p.j));
  if (!(excess < room)) return;
  const double s = std::sqrt(std::clamp((1.0 - cosA * cosA) / (1.0 - ez * ez), 0.0, 1.0));
  const double nx = ex * s, ny = ey * s;
  double xc = 0.0, yc = 0.0, zc = 0.0;
  for (const Corner& p : k) xc += GridX[p.i][p.j], yc += GridY[p.i][p.j], zc += PointBed(p.i, p.j);
  xc /= 4.0, yc /= 4.0, zc /= 4.0;
  const double d = cosA * zc + yc * ny + xc * nx;
  double mean = 0.0;
  for (const Corner& p : k) {
    const double z = std::max((d - GridX[p.i][p.j] * nx - GridY[p.i][p.j] * ny) / cosA, PointFloor(p.i, p.j));
    MovePointBed(p.i, p.j, z - PointBed(p.i, p.j));
    mean += PointBed(p.i, p.j);
  }
  // The column's mean corner level stays where it was.
  const double shift = zc - mean / 4.0;
  for (const Corner& p : k) MovePointBed(p.i, p.j, shift);
}

void RotatePlanes(bool byFlow) {
  const double cosA = std::cos(std::atan(SlideAngle));
  ForEachBedColumn(
      [&](const BlockRecord&, int i, int j, int c) { RotateColumn(i, j, CriticalCosine(c, byFlow, cosA)); });
}

// ---- Pair relaxation -----------------------------------------------------

// One column edge from point a to point b, the column across it and the
// other two columns around each point.
struct Edge {
  Corner a, b;
  int across, aroundA[2], aroundB[2];
  double limit;
};

void ColumnEdges(int i, int j, int c, const Around& n, Edge (&e)[4]) {
  const double li = 2.0 * Cidist[c] * SlideAngle, lj = 2.0 * Cjdist[c] * SlideAngle;
  e[0] = {{i, j}, {i - 1, j}, n.n, {n.e, n.ne}, {n.w, n.nw}, li};          // north
  e[1] = {{i, j - 1}, {i - 1, j - 1}, n.s, {n.e, n.se}, {n.w, n.sw}, li};  // south
  e[2] = {{i - 1, j}, {i - 1, j - 1}, n.w, {n.n, n.nw}, {n.s, n.sw}, lj};  // west
  e[3] = {{i, j}, {i, j - 1}, n.e, {n.n, n.ne}, {n.s, n.se}, lj};          // east
}

double NeighbourArea(int cell) {
  const int b = CellColumn(cell);
  return b > 0 ? Barea[b] : 0.0;
}

// The area a grid point stands for: the structured columns around it, and on
// the block's outer lines the columns of the touching block.
double PointArea(const BlockRecord& r, const Around& n, Corner p) {
  double a = m_armap[p.i][p.j] + m_armap[p.i + 1][p.j] + m_armap[p.i][p.j + 1] + m_armap[p.i + 1][p.j + 1];
  const bool lastI = p.i == r.ILast, firstI = p.i == r.IFirst - 1;
  const bool lastJ = p.j == r.JLast, firstJ = p.j == r.JFirst - 1;
  if (lastI) a += NeighbourArea(n.e);
  if (firstI) a += NeighbourArea(n.w);
  if (lastJ) a += NeighbourArea(n.n);
  if (firstJ) a += NeighbourArea(n.s);
  if (lastI && lastJ) a += NeighbourArea(n.ne);
  if (lastI && firstJ) a += NeighbourArea(n.se);
  if (firstI && lastJ) a += NeighbourArea(n.nw);
  if (firstI && firstJ) a += NeighbourArea(n.sw);
  return a;
}

// One size: the higher point falls and the lower rises by the same volume
// until the difference is the limit; the higher point never below its floor.
void RelaxEdgeOneSize(const BlockRecord& r, const Around& n, const Edge& e) {
  const double excess = std::fabs(PointBed(e.a.i, e.a.j) - PointBed(e.b.i, e.b.j)) - e.limit;
  if (!(excess > 0.0)) return;
  const bool aHigh = PointBed(e.a.i, e.a.j) > PointBed(e.b.i, e.b.j);
  const Corner hi = aHigh ? e.a : e.b, lo = aHigh ? e.b : e.a;
  const double areaHi = PointArea(r, n, hi), areaLo = PointArea(r, n, lo);
  if (!(areaHi + areaLo > 0.0) || !(areaLo > 0.0)) return;
  const double room = std::max(0.0, PointBed(hi.i, hi.j) - PointFloor(hi.i, hi.j));
  const double fall = std::min(excess * areaLo / (areaHi + areaLo), room);
  MovePointBed(hi.i, hi.j, -fall);
  MovePointBed(lo.i, lo.j, fall * areaHi / areaLo);
}

// Several sizes: half the excess from the higher point, through the layers.
void RelaxEdgeSizes(int c, const Edge& e) {
  const double excess = (std::fabs(PointBed(e.a.i, e.a.j) - PointBed(e.b.i, e.b.j)) - e.limit) * 0.5;
  if (!(excess > 0.0)) return;
  const bool aHigh = PointBed(e.a.i, e.a.j) > PointBed(e.b.i, e.b.j);
  const Corner hi = aHigh ? e.a : e.b, lo = aHigh ? e.b : e.a;
  const double dz = std::min(excess, PointBed(hi.i, hi.j) - PointFloor(hi.i, hi.j));
  if (!(dz > 1e-12)) return;
  const int(&aroundHi)[2] = aHigh ? e.aroundA : e.aroundB;
  const int(&aroundLo)[2] = aHigh ? e.aroundB : e.aroundA;
  SlideMoveMaterial(dz, CellColumn(c), CellColumn(e.across), CellColumn(aroundHi[0]), CellColumn(aroundHi[1]),
                    CellColumn(aroundLo[0]), CellColumn(aroundLo[1]), hi.i, hi.j, lo.i, lo.j);
}

void RelaxPairs(bool layered) {
  for (int pass = 0; pass < SandSlide; ++pass)
    ForEachBedColumn([&](const BlockRecord& r, int i, int j, int c) {
      const Around n = Neighbours(c);
      Edge e[4];
      ColumnEdges(i, j, c, n, e);
      for (const Edge& edge : e) {
        if (layered)
          RelaxEdgeSizes(c, edge);
        else
          RelaxEdgeOneSize(r, n, edge);
      }
    });
}

}  // namespace

void SandSlideLimit() {
  if (SandSlide <= 0) return;
  if (GridZ.empty() || GridPointValues.empty() || m_armap.empty()) return;
  if (SandSlide == 200 || SandSlide == 201) return RotatePlanes(SandSlide == 201);
  if (NoSizes < 1) return;
  const bool layered = NoSizes >= 2;
  // Several sizes move through the bed layers, which must be there.
  if (layered && !(BedColumnArraysReady() && SlideSizes() >= 2)) return;
  RelaxPairs(layered);
}

}  // namespace telvo
