#include "sediment/bed_change_columns.h"

#include <algorithm>
#include <cmath>

#include "discret/cos_angle_2d.h"
#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

// The two forms of the corner distribution: the default loop's and the one
// column of the first variant.
enum class ColumnForm { Loop, Cell };

// One column while it is worked on; corners 1..4 are the grid points
// (i, j), (i, j-1), (i-1, j-1) and (i-1, j).
struct Column {
  int i, j, col, P;
  int iFirst, iLast, jFirst, jLast;
  int e, w, n, s, se, sw, nw, ne;  // neighbours, walked down to their bottom cells
  double dz, a;
  int pi[5], pj[5];
  double A[5], c[5], L[5], m[5];
  double r;
  int passes, restPasses;  // all passes run, and those that left a rest
  bool methodA;
};

int Link(const Array1<int>& to, int c) { return IsCell(c) ? to[c] : 0; }

// Up or down a column through `to`, bounded by the cell count.
int ColumnEnd(const Array1<int>& to, int c) {
  for (int k = 0; IsCell(c) && IsCell(to[c]) && k < NoCells; ++k) c = to[c];
  return IsCell(c) ? c : 0;
}

int Either(int first, int second) { return first > 0 ? first : second; }

double ColumnArea(int cell) { return Barea[CellColumn(cell)]; }

bool SideWet(int i, int j) {
  return i >= 0 && j >= 0 && i < (int)GridZ.dim(0) && j < (int)GridZ.dim(1) && PointCell(i, j) > 0;
}

// P's bottom-face corner point of corner k.
int CornerPoint(int P, int k) {
  switch (k) {
    case 1: return Cpoint3[P];
    case 2: return Cpoint2[P];
    case 3: return Cpoint1[P];
    default: return Cpoint4[P];
  }
}

double CornerDx(const Column& q, int k) { return Pointx[CornerPoint(q.P, k)] - Cxcenter[q.P]; }
double CornerDy(const Column& q, int k) { return Pointy[CornerPoint(q.P, k)] - Cycenter[q.P]; }

// Cell P, its neighbours and the corner area sums.
void Neighbours(Column& q) {
  const int P = q.P;
  q.e = Link(Ccelle, P), q.w = Link(Ccellw, P), q.n = Link(Ccelln, P), q.s = Link(Ccells, P);
  q.se = Either(Link(Ccelle, q.s), Link(Ccells, q.e));
  q.sw = Either(Link(Ccellw, q.s), Link(Ccells, q.w));
  q.nw = Either(Link(Ccellw, q.n), Link(Ccelln, q.w));
  q.ne = Either(Link(Ccelle, q.n), Link(Ccelln, q.e));
  for (int* nb : {&q.e, &q.w, &q.n, &q.s, &q.se, &q.sw, &q.nw, &q.ne}) *nb = ColumnEnd(Ccellb, *nb);
  const int i = q.i, j = q.j;
  const bool west = i > q.iFirst, east = i < q.iLast, south = j > q.jFirst, north = j < q.jLast;
  const double aW = west ? m_armap[i - 1][j] : ColumnArea(q.w);
  const double aE = east ? m_armap[i + 1][j] : ColumnArea(q.e);
  const double aS = south ? m_armap[i][j - 1] : ColumnArea(q.s);
  const double aN = north ? m_armap[i][j + 1] : ColumnArea(q.n);
  const double aSW = west && south ? m_armap[i - 1][j - 1] : ColumnArea(q.sw);
  const double aSE = east && south ? m_armap[i + 1][j - 1] : ColumnArea(q.se);
  const double aNW = west && north ? m_armap[i - 1][j + 1] : ColumnArea(q.nw);
  const double aNE = east && north ? m_armap[i + 1][j + 1] : ColumnArea(q.ne);
  const double a = q.a;
  q.A[1] = a + aE + aN + aNE;
  q.A[2] = a + aE + aS + aSE;
  q.A[3] = a + aW + aS + aSW;
  q.A[4] = a + aW + aN + aNW;
  for (int k = 1; k <= 4; ++k) q.c[k] = 1.0;
}

double SumA(const Column& q) { return q.A[1] + q.A[2] + q.A[3] + q.A[4]; }

void NormaliseFactors(Column& q) {
  const double s = q.c[1] + q.c[2] + q.c[3] + q.c[4] + 1e-20;
  for (int k = 1; k <= 4; ++k) q.c[k] = q.c[k] * 4.0 / s;
}

// Erosion takes more from the high corners, deposition fills the low ones.
// With the offset 0 the extreme corner gets no area; when every corner does
// (four equal levels) the plain sums stay.
void WeightByLevels(Column& q, double f) {
  double z[5], zmax = -1e300, zmin = 1e300;
  for (int k = 1; k <= 4; ++k) {
    z[k] = PointBed(q.pi[k], q.pj[k]);
    zmax = std::max(zmax, z[k]);
    zmin = std::min(zmin, z[k]);
  }
  const double inv = 1.0 / (zmax + 1e-20 - zmin);
  double w[5], sumw = 0.0;
  for (int k = 1; k <= 4; ++k) {
    w[k] = ((q.dz < 0.0 ? zmax - z[k] : z[k] - zmin) * inv + f) * q.A[k];
    sumw += w[k];
  }
  if (!(sumw > 0.0)) return;
  const double sumA = SumA(q);
  for (int k = 1; k <= 4; ++k) q.A[k] = w[k] * sumA / sumw;
}

void WeightByFlow(Column& q, ColumnForm form) {
  const double u = Cvelx[q.P], v = Cvely[q.P];
  const double before = SumA(q);
  for (int k = 1; k <= 4; ++k) {
    const double dx = CornerDx(q, k), dy = CornerDy(q, k);
    const double cs = form == ColumnForm::Loop
                          ? CosAngle2D(u, v, dx, dy)
                          : (u * dx + v * dy) / ((std::sqrt(u * u + v * v) + 1e-20) * (std::sqrt(dx * dx + dy * dy) + 1e-20));
    if (cs > 0.0) q.A[k] *= 1.0 + cs;
  }
  const double scale = before / SumA(q);
  for (int k = 1; k <= 4; ++k) q.A[k] *= scale;
}

// Each test sees the values the one before left; the terms with A_1 on the
// right use its new value.
void WeightByWetSides(Column& q) {
  double* A = q.A;
  if (SideWet(q.i + 1, q.j)) A[1] /= 2.0, A[4] += A[1], A[2] /= 2.0, A[3] += A[1];
  if (SideWet(q.i - 1, q.j)) A[4] /= 2.0, A[1] *= 2.0, A[3] /= 2.0, A[2] += A[1];
  if (SideWet(q.i, q.j + 1)) A[1] /= 2.0, A[2] += A[1], A[4] /= 2.0, A[3] += A[1];
  if (SideWet(q.i, q.j - 1)) A[2] /= 2.0, A[3] /= 2.0, A[1] *= 2.0, A[4] += A[1];
}

void SetFactors(Column& q, double c1, double c2, double c3, double c4) {
  q.c[1] = c1, q.c[2] = c2, q.c[3] = c3, q.c[4] = c4;
}

// A later dry side overrides an earlier one.
void FactorsByDrySides(Column& q) {
  if (!SideWet(q.i + 1, q.j)) SetFactors(q, 2, 2, 0, 0);
  if (!SideWet(q.i - 1, q.j)) SetFactors(q, 0, 0, 2, 2);
  if (!SideWet(q.i, q.j + 1)) SetFactors(q, 2, 0, 0, 2);
  if (!SideWet(q.i, q.j - 1)) SetFactors(q, 0, 2, 2, 0);
  NormaliseFactors(q);
}

void FactorsByBottomFace(Column& q) {
  const int f = Link(Csurfb, q.P);
  const double nx = Fvec_x[f], ny = Fvec_y[f];
  const double t = q.dz < 0.0 ? -1.0 : std::min(1.0, nx / SlopeCoefAgainst);
  for (int k = 1; k <= 4; ++k) q.c[k] = 1.0 + t * CosAngle2D(nx, ny, CornerDx(q, k), CornerDy(q, k));
  NormaliseFactors(q);
}

bool AnySideDry(const Column& q) {
  return !SideWet(q.i + 1, q.j) || !SideWet(q.i - 1, q.j) || !SideWet(q.i, q.j + 1) || !SideWet(q.i, q.j - 1);
}

// The weightings of the corners.  The first variant's columns know only the weightings 1 to 6.
void Reweight(Column& q, ColumnForm form) {
  const bool erosion = q.dz < 0.0;
  switch (F205Option) {
    case 1: WeightByLevels(q, 1.0); break;
    case 2: WeightByLevels(q, 0.5); break;
    case 3: WeightByLevels(q, 0.1); break;
    case 4: WeightByLevels(q, 0.0); break;
    case 5: WeightByFlow(q, form); break;
    case 6:
      if (erosion) WeightByFlow(q, form);
      break;
    case 7:
      if (form == ColumnForm::Loop && erosion) WeightByWetSides(q);
      break;
    case 8:
      if (form == ColumnForm::Loop && erosion) FactorsByDrySides(q);
      break;
    case 9:
      if (form == ColumnForm::Loop) FactorsByBottomFace(q);
      break;
    case 10:
      if (form == ColumnForm::Loop && AnySideDry(q)) FactorsByBottomFace(q);
      break;
    default: break;
  }
}

// How far each corner may move: up to the surface (or freely), down to
// the non-erodible level.
void MoveLimits(Column& q) {
  for (int k = 1; k <= 4; ++k) {
    const double z = PointBed(q.pi[k], q.pj[k]);
    if (F163Option == 2)
      q.L[k] = 1000.0;
    else if (q.dz > 0.0)
      q.L[k] = F163Option == 1 ? std::max(0.0, GridZ[q.pi[k]][q.pj[k]][NoGridLinesK] - z) : 1000.0;
    else
      q.L[k] = std::max(0.0, z - PointFloor(q.pi[k], q.pj[k]));
  }
}

// The change spread over the corners.  Method A (odd P) caps in the order 2, 1, 4, 3 and ignores the
// corner factors; method B (even P) uses them and caps in the order 1..4.
// A corner whose area sum is 0 refuses its whole share.
void DistributionPasses(Column& q) {
  static constexpr int orderA[4] = {2, 1, 4, 3}, orderB[4] = {1, 2, 3, 4};
  q.methodA = std::fabs(q.P - 2.0 * std::trunc(q.P / 2.0)) >= 0.001;
  const double threshold = q.methodA ? 1e-10 : 1e-9;
  const int* order = q.methodA ? orderA : orderB;
  q.r = std::fabs(q.dz);
  q.passes = q.restPasses = 0;
  for (int k = 1; k <= 4; ++k) q.m[k] = 0.0;
  while (q.passes < F242Count) {
    const double h = q.r * q.a;
    double rest = 0.0;
    for (int k = 1; k <= 4; ++k) {
      const double share = q.methodA ? h : q.c[k] * h;
      if (q.A[k] > 0.0)
        q.m[k] += share / q.A[k];
      else
        rest += share * 0.25 / q.a;
    }
    for (int n = 0; n < 4; ++n) {
      const int k = order[n];
      if (q.m[k] > q.L[k]) {
        rest += (q.m[k] - q.L[k]) * q.A[k] * 0.25 / q.a;
        q.m[k] = q.L[k];
      }
    }
    q.r = rest;
    ++q.passes;
    if (q.r < threshold) break;
    ++q.restPasses;
  }
}

// The column's state when a rest is left ("F 1" S).
void WarningDump(const Column& q) {
  const int c = q.col, P = q.P;
  const double top = BSedDistrib[1][0][c], bed = BSedDistrib[0][0][c];
  double sumLA = 0.0, sumMA = 0.0, sumL = 0.0, sumM = 0.0;
  for (int k = 1; k <= 4; ++k) {
    sumLA += q.L[k] * q.A[k];
    sumMA += q.m[k] * q.A[k];
    sumL += q.L[k];
    sumM += q.m[k];
  }
  const double V = 0.25 * sumLA;
  BoogiePrintf("Warning in bed change, i,j,ii,l,rest,dz,area = %d %d %d %d %lg %lg %lg\n", q.i, q.j,
               q.passes > 0 && q.methodA ? 3 : 5, q.restPasses, q.r, q.dz, q.a);
  BoogiePrintf("Iter: %d, Thickness top: %lg bottom: %lg\n", Iter, top, bed);
  BoogiePrintf("Volume available: %lg, eroded: %lg, supp_eroded: %lg, avl_box_2: %lg, avl_box_1: %lg\n", V,
               0.25 * sumMA, q.dz * q.a, 0.25 * q.a * sumL, q.a * top);
  BoogiePrintf("Fluxes through cell (tenws): %e %e %e %e %e\n", Fflux[Csurft[P]], Fflux[Csurfe[P]], Fflux[Csurfn[P]],
               Fflux[Csurfw[P]], Fflux[Csurfs[P]]);
  BoogiePrintf("Neighbour cell indexes (tenws): %d %d %d %d %d\n", Ccellt[P], Ccelle[P], Ccelln[P], Ccellw[P],
               Ccells[P]);
  BoogiePrintf("Distances: i: %lf j: %lf k: %lf\n", Cidist[P], Cjdist[P], Ckdist[P]);
  BoogiePrintf("Barea: %lf, m_armap: %lf, Careaz: %lf\n", Barea[c], q.a, Careaz[P]);
  BoogiePrintf(
      "Distances: av_minmove: %lg, av_move: %lg, vaval/area: %lg, BSedDistrib[TOP]: %lg, BSedDistrib[BED]: %lg, "
      "dz: %lg\n",
      sumL / 4.0, sumM / 4.0, V / q.a, top, bed, q.dz);
  for (int k = 1; k <= 4; ++k)
    BoogiePrintf("Corner %d, move, factor, minmove = %lg %lg %lg\n", k, q.m[k], q.A[k], q.L[k]);
  for (int s = 1; s <= NoSizes; ++s)
    BoogiePrintf("Cell P: Size %d, Conc: %lg, Fraction: %lg\n", s, Cconc[s][P], BSedDistrib[1][s][c]);
}

void MoveNeighbourPoint(int cell, int di, int dj, double move) {
  const int col = CellColumn(cell);
  if (col > 0) MovePointBed(Bgridi[col] + di, Bgridj[col] + dj, move);
}

// The coincident points of the touching block; a corner of the
// block is passed on by the side rules only.
void BlockEdges(const Column& q) {
  const double* m = q.m;
  const bool atE = q.i == q.iLast, atW = q.i == q.iFirst, atN = q.j == q.jLast, atS = q.j == q.jFirst;
  if (atE && q.e > 0) MoveNeighbourPoint(q.e, -1, 0, m[1]), MoveNeighbourPoint(q.e, -1, -1, m[2]);
  if (atS && q.s > 0) MoveNeighbourPoint(q.s, -1, 0, m[3]), MoveNeighbourPoint(q.s, 0, 0, m[2]);
  if (atW && q.w > 0) MoveNeighbourPoint(q.w, 0, 0, m[4]), MoveNeighbourPoint(q.w, 0, -1, m[3]);
  if (atN && q.n > 0) MoveNeighbourPoint(q.n, 0, -1, m[1]), MoveNeighbourPoint(q.n, -1, -1, m[4]);
  if (atS && q.s == 0) {
    if (q.sw > 0 && !atW) MoveNeighbourPoint(q.sw, 0, 0, m[3]);
    if (q.se > 0 && !atE) MoveNeighbourPoint(q.se, -1, 0, m[2]);
  }
  if (atN && q.n == 0) {
    if (q.nw > 0 && !atW) MoveNeighbourPoint(q.nw, 0, -1, m[4]);
    if (q.ne > 0 && !atE) MoveNeighbourPoint(q.ne, -1, -1, m[1]);
  }
  if (atW && q.w == 0) {
    if (q.sw > 0 && !atS) MoveNeighbourPoint(q.sw, 0, 0, m[3]);
    if (q.nw > 0 && !atN) MoveNeighbourPoint(q.nw, 0, -1, m[4]);
  }
  if (atE && q.e == 0) {
    if (q.se > 0 && !atS) MoveNeighbourPoint(q.se, -1, 0, m[2]);
    if (q.ne > 0 && !atN) MoveNeighbourPoint(q.ne, -1, -1, m[1]);
  }
}

// The water depth at the corners kept above the one of the
// "F 132" Froude number, or the surface relaxed towards its kept level.
void FroudeLimit(const Column& q) {
  if (!(SurfaceF132 > 0.5)) return;
  const int P = q.P, top = NoGridLinesK;
  const double u = Cvelx[P], v = Cvely[P];
  const double hv = (u * u + v * v) / (9.81 * SurfaceF132 * SurfaceF132);
  double zs = 0.0, zb = 0.0;
  for (int k = 1; k <= 4; ++k) zs += GridZ[q.pi[k]][q.pj[k]][top];
  zb = Pointz[Cpoint1[P]] + Pointz[Cpoint2[P]] + Pointz[Cpoint3[P]] + Pointz[Cpoint4[P]];
  const double d = (zs - zb) / 4.0;
  if (d < hv && d > 0.0) {
    for (int k = 1; k <= 4; ++k) GridZ[q.pi[k]][q.pj[k]][top] += hv - d;
  } else if (SurfaceInterval > 10000 && d > 0.0) {
    for (int k = 1; k <= 4; ++k) {
      double& level = GridZ[q.pi[k]][q.pj[k]][top];
      const double kept = GridZ[q.pi[k]][q.pj[k]][top + 1];
      const double excess = std::max(level - kept, 0.0);
      if (excess > 0.0) level = kept + 0.97 * excess;
    }
  }
}

void MoveColumn(ColumnForm form, const BlockRecord& r, int i, int j, int col, int bottom) {
  Column q{};
  q.i = i, q.j = j, q.col = col;
  q.iFirst = r.IFirst, q.iLast = r.ILast, q.jFirst = r.JFirst, q.jLast = r.JLast;
  q.dz = BedMove[col];
  q.a = m_armap[i][j];
  // A column without area has no volume to place.
  if (!(q.a > 0.0)) return;
  q.P = StructuredColumns == 1 ? ColumnEnd(Ccellt, bottom) : bottom;
  const int di[5] = {0, 0, 0, -1, -1}, dj[5] = {0, 0, -1, -1, 0};
  for (int k = 1; k <= 4; ++k) q.pi[k] = i + di[k], q.pj[k] = j + dj[k];
  Neighbours(q);
  Reweight(q, form);
  MoveLimits(q);
  DistributionPasses(q);
  const double defect = q.r * q.a * BedSolidFraction * 1000.0 * SedimentDensity;
  BedMoveDefAbs += defect;
  BedMoveDefMove += defect * q.dz / std::fabs(q.dz + 1e-20);
  if (std::fabs(q.r) > 1e-6 && PrintLetter == 'S') WarningDump(q);
  if (q.dz < 0.0)
    for (int k = 1; k <= 4; ++k) q.m[k] = -q.m[k];
  for (int k = 1; k <= 4; ++k) MovePointBed(q.pi[k], q.pj[k], q.m[k]);
  if (form == ColumnForm::Loop) BlockEdges(q);
  FroudeLimit(q);
}

}  // namespace

void BedChangeColumns() {
  if (BedMove.empty() || GridPointValues.empty() || m_armap.empty()) return;
  ForEachBedColumn([](const BlockRecord& r, int i, int j, int bottom) {
    const int col = CellColumn(bottom);
    if (col <= 0 || Bcell[col] <= 0) return;
    if (!(std::fabs(BedMove[col]) > 1e-12)) return;
    MoveColumn(ColumnForm::Loop, r, i, j, col, bottom);
  });
}

void BedChangeCell(int i, int j, int c, int iFirst, int iLast, int jFirst, int jLast) {
  BlockRecord r{};
  r.IFirst = iFirst, r.ILast = iLast, r.JFirst = jFirst, r.JLast = jLast;
  MoveColumn(ColumnForm::Cell, r, i, j, c, PointCell(i, j));
}

}  // namespace telvo
