#include "gui/plots/cell_value.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "discret/momentum_diffusivities.h"
#include "gui/plots/column_walk.h"
#include "model/figure_depth.h"
#include "model/model.h"

namespace telvo {

namespace {

// Visits c and the cells above it, at most kMaxWalkSteps steps up.
template <class Visit>
void ForCellsUp(int c, Visit visit) {
  for (int step = 0; c != 0; ++step) {
    visit(c);
    if (step == kMaxWalkSteps) break;
    c = CellAbove(c);
  }
}

double Speed(int c) {
  const double u = FieldAt(Cvelx, c), v = FieldAt(Cvely, c);
  return std::sqrt(u * u + v * v);
}

// One pass over the whole column of a cell, bottom to top.
struct ColumnSums {
  int bottom = 0, top = 0, cells = 0;
  double speeds = 0, depth = 0, kdist = 0, speedKdist = 0;
};

ColumnSums SumColumn(int c) {
  ColumnSums s;
  s.bottom = BottomCellOf(c);
  ForCellsUp(s.bottom, [&s](int b) {
    const double speed = Speed(b), h = FieldAt(Ckdist, b);
    s.top = b;
    ++s.cells;
    s.speeds += speed;
    s.depth += 2.0 * h;
    s.kdist += h;
    s.speedKdist += speed * h;
  });
  return s;
}

// The angle in degrees from the bed velocity to the surface velocity.
double TurningAngle(const ColumnSums& s) {
  const double ub = FieldAt(Cvelx, s.bottom), vb = FieldAt(Cvely, s.bottom);
  const double ut = FieldAt(Cvelx, s.top), vt = FieldAt(Cvely, s.top);
  const double sine = (ub * vt - vb * ut) / std::sqrt((ub * ub + vb * vb) * (ut * ut + vt * vt) + 1e-20);
  return std::asin(std::clamp(sine, -1.0, 1.0)) * kDegreesPerRadian;
}

// A per-cell table of several planes ([plane][cell]) at c.
double PlaneAt(const Array2<double>& a, int plane, int c) {
  if (a.empty() || plane < 0 || plane >= a.dim(0) || !IsListedCell(c) || c >= a.dim(1)) return 0.0;
  return a[plane][c];
}

// A fixed stencil over the first constituent of the column's top cells, set
// up for two vertical grids only (nk 12 and 20); every other grid gives 0.
double SurfaceStencil(int c) {
  const int need = NoGridLinesK == 12 ? 4 : NoGridLinesK == 20 ? 8 : 0;
  if (need == 0 || Cwq.empty() || NoWq < 1) return 0.0;
  double t[9] = {};
  int n = 0;
  for (int d = TopCellOf(c); d != 0 && n < need; d = CellBelow(d)) t[++n] = PlaneAt(Cwq, 0, d);
  // A column shorter than its stencil has no value.
  if (n < need) return 0.0;
  if (NoGridLinesK == 12) return -0.222 * t[1] - 0.639 * t[2] + 0.444 * t[3] + 0.417 * t[4];
  return -0.1667 * t[2] - 0.5 * t[3] - 0.3333 * t[4] + 0.4167 * t[5] + 0.0833 * t[6] + 0.4167 * t[7] +
         0.0833 * t[8];
}

// The bed column of c, -1 when the run keeps no columns.
int BedColumnOf(int c) { return IsListedCell(c) && c < Ccolumn.size() ? Ccolumn[c] : -1; }

double ColumnAt(const Array1<double>& a, int col) { return col >= 0 && col < a.size() ? a[col] : 0.0; }

double ColumnAt(const Array2<double>& a, int k, int col) {
  if (a.empty() || k < 0 || k >= a.dim(0) || col < 0 || col >= a.dim(1)) return 0.0;
  return a[k][col];
}

double ColumnAt(const Array3<double>& a, int layer, int k, int col) {
  if (a.empty() || layer < 0 || layer >= a.dim(0) || k < 0 || k >= a.dim(1) || col < 0 || col >= a.dim(2))
    return 0.0;
  return a[layer][k][col];
}

// The thickness of all bed layers of a column.
double BedThickness(int col) {
  double sum = 0.0;
  for (int layer = 0; layer < NoBedLayers; ++layer) sum += ColumnAt(BSedDistrib, layer, 0, col);
  return sum;
}

// The grain diameter that the fraction p of the layer's bed is finer than,
// by linear interpolation between the sizes whose half-fractions bracket p.
double BedGrainDiameter(int col, int layer, double p) {
  const int n = NoSizes;
  constexpr int kSizes = sizeof Diameter / sizeof Diameter[0] - 1;
  if (n < 1 || n > kSizes || BSedDistrib.empty() || layer < 0 || layer >= BSedDistrib.dim(0) ||
      n >= BSedDistrib.dim(1) || col < 0 || col >= BSedDistrib.dim(2))
    return 0.0;
  auto fraction = [&](int s) { return BSedDistrib[layer][s][col]; };
  int s = n;
  double sum = 0.0;
  for (;;) {
    sum += 0.5 * fraction(s);
    if (sum > p || s == 1) break;
    sum += 0.5 * fraction(s);
    --s;
  }
  if (n == 1 || s == n) return Diameter[n];
  if (p > sum) return Diameter[1];
  const double r = std::clamp(2.0 * (sum - p) / (1e-20 + fraction(s) + fraction(s + 1)), 0.0, 1.0);
  return (1.0 - r) * Diameter[s] + r * Diameter[s + 1];
}

// A residual field the run keeps holds 0 where its equation is not solved:
// such a cell has no value.
double ResidualAt(const Array1<double>& a, int c) {
  const double r = FieldAt(a, c);
  return r == 0.0 && !a.empty() ? kNoCellValue : r;
}

}  // namespace

ViewSelectors ViewSelectorsNow() {
  return {ViewVariable, ViewSedimentSize, ViewBedLayer, ViewWqComponent, ViewStressComponent, ViewSieveFraction};
}

std::string ViewConstituentName() {
  if (ViewWqComponent < 0 || ViewWqComponent >= (int)std::size(WqNames)) return {};
  const char* name = WqNames[ViewWqComponent];
  return std::string(name, strnlen(name, WqNameSize));
}

double ViewCellValue(int c, const ViewSelectors& s) {
  if (!IsListedCell(c)) return 0.0;
  switch (s.letter) {
    case 'A': {
      const ColumnSums col = SumColumn(c);
      return col.speeds / (col.cells + 1e-20) * FigureDepth(col.bottom, col.depth) * 1000000.0;
    }
    case 'B':
    case 'C':
      return TurningAngle(SumColumn(c));
    case 'D': {
      const ColumnSums col = SumColumn(c);
      return col.speedKdist / (col.kdist + 1e-20);
    }
    case 'E':
      return ResidualAt(Cepsilon_res, c);
    case 'F': {
      const ColumnSums col = SumColumn(c);
      return col.speeds / (col.cells * std::sqrt(9.81 * FigureDepth(col.bottom, col.depth)) + 1e-20);
    }
    case 'G':
      return FieldAt(Cdebug, c);
    case 'H': {
      const double u = FieldAt(Cvelx_res, c), v = FieldAt(Cvely_res, c);
      if (u == 0.0 && v == 0.0 && !Cvelx_res.empty()) return kNoCellValue;
      return std::sqrt(u * u + v * v);
    }
    case 'I':
      return MomentumDiffusivitiesAt(c).vertical;
    case 'J': {
      double largest = 0.0;
      ForCellsUp(c, [&largest](int d) { largest = std::max(largest, FieldAt(Ckinen, d)); });
      return largest;
    }
    case 'K':
      return ResidualAt(Ckinen_res, c);
    case 'L':
      return ColumnAt(BSedDistrib, s.bedLayer, 0, BedColumnOf(c));
    case 'N':
      return ColumnAt(BSolidFraction, s.bedLayer, BedColumnOf(c));
    case 'O':
      return ColumnAt(Bconc, s.sedimentSize, BedColumnOf(c));
    case 'P':
      return FieldAt(Cporosity, c);
    case 'R':
      return ResidualAt(Cpres_res, c);
    case 'T':
      return PlaneAt(CStress, s.stressComponent, c);
    case 'V':
    case 'u':
      return Speed(c);
    case 'W':
      return ResidualAt(Cvelz_res, c);
    case 'a':
      return BedGrainDiameter(BedColumnOf(c), s.bedLayer, s.sieveFraction);
    case 'b':
      return ColumnAt(Bformheight, BedColumnOf(c));
    case 'c':
      return s.sedimentSize <= NoSizes ? PlaneAt(Cconc, s.sedimentSize, c) : 0.0;
    case 'd':
      return MomentumDiffusivitiesAt(c).horizontal;
    case 'e':
      return FieldAt(Cepsilon, c);
    case 'f':
      return ColumnAt(BSedDistrib, s.bedLayer, s.sedimentSize, BedColumnOf(c));
    case 'h': {
      double height = 0.0;
      ForCellsUp(c, [&height](int d) { height += 2.0 * FieldAt(Ckdist, d); });
      const ColumnSums col = SumColumn(c);
      return FieldAt(Croughness, c) / (FigureHeight(col.bottom, col.depth, height) + 1e-20);
    }
    case 'i': {
      int cells = 0;
      ForCellsUp(c, [&cells](int) { ++cells; });
      return cells;
    }
    case 'k':
      return FieldAt(Ckinen, c);
    case 'l':
      return BedThickness(BedColumnOf(c));
    case 'm':
      return 300.0 * FieldAt(Ckinen, c);
    case 'p':
      return FieldAt(Pres, c);
    case 'q':
      return s.wqComponent < NoWq ? PlaneAt(Cwq, s.wqComponent, c) : 0.0;
    case 'r':
      return FieldAt(Croughness, c);
    case 'w':
      return FieldAt(Cvelz, c);
    case 'x':
      return SurfaceStencil(c);
    default:
      return 0.0;
  }
}

}  // namespace telvo
