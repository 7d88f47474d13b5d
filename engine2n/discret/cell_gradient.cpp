#include "discret/cell_gradient.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

namespace {

double FaceArea(const Array1<double>& a, int f) { return f > 0 ? a[f] : 0.0; }

// Difference across the cell from the minus side m to the plus side p, the
// neighbours' values taken at the cell's own elevation.
double LevelDifference(CellValues v, int cell, int m, int p) {
  // Level grid lines, the common case, need no walk.
  const double z = Czcenter[cell];
  auto at = [&](int n) { return Czcenter[n] == z ? v[n] : ValueAtElevation(v, cell, n); };
  if (m > 0 && p > 0) return (at(p) - at(m)) / 2;
  if (p > 0) return at(p) - v[cell];
  if (m > 0) return v[cell] - at(m);
  return 0.0;
}

double PlainDifference(CellValues v, int cell, int m, int p) {
  if (m > 0 && p > 0) return (v[p] - v[m]) / 2;
  if (p > 0) return v[p] - v[cell];
  if (m > 0) return v[cell] - v[m];
  return 0.0;
}

}  // namespace

int BottomCellNeighbour(const Array1<int>& side, int cell) {
  if (Ccolumn.empty() || Bcell.empty()) return 0;
  const int col = Ccolumn[cell];
  if (col <= 0 || col >= Bcell.size()) return 0;
  const int bottom = Bcell[col];
  return bottom > 0 ? side[bottom] : 0;
}

double ValueAtElevation(CellValues values, int ref, int col) {
  const double z = Czcenter[ref];
  const double zc = Czcenter[col];
  // Also the answer when the two elevations cannot be compared.
  if (!(zc > z) && !(zc < z)) return values[col];
  // The walk remembers the cell it came from: that is the neighbour in the
  // column, c + 1 or c - 1 in the bottom-up numbering of the cell list.
  if (zc > z) {
    if (Ccellb[col] <= 0) return values[col];
    int above = col, c = Ccellb[col];
    while (!(Czcenter[c] < z) && Ccellb[c] > 0) above = c, c = Ccellb[c];
    const double w = std::fabs(z - Czcenter[c]) / (Ckdist[c] + Ckdist[above]);
    return (1 - w) * values[c] + w * values[above];
  }
  if (Ccellt[col] <= 0) return values[col];
  int below = col, c = Ccellt[col];
  while (!(Czcenter[c] > z) && Ccellt[c] > 0) below = c, c = Ccellt[c];
  const double w = std::fabs(Czcenter[c] - z) / (Ckdist[c] + Ckdist[below]);
  return (1 - w) * values[c] + w * values[below];
}

double CellGradient(CellValues values, int type, int cell) {
  if (type == 3) return PlainDifference(values, cell, Ccellb[cell], Ccellt[cell]) * FaceArea(Fareaz, Csurft[cell]);
  if (type != 1 && type != 2) return 0.0;

  int e = Ccelle[cell], w = Ccellw[cell];
  if (e <= 0) e = BottomCellNeighbour(Ccelle, cell);
  if (w <= 0) w = BottomCellNeighbour(Ccellw, cell);
  const double dew = LevelDifference(values, cell, w, e);

  // North-south: interpolated only where the cell has cells above and below.
  int n = Ccelln[cell], s = Ccells[cell];
  double dns;
  if (Ccellt[cell] <= 0 || Ccellb[cell] <= 0) {
    dns = PlainDifference(values, cell, s, n);
  } else {
    if (n <= 0) n = BottomCellNeighbour(Ccelln, cell);
    if (s <= 0) s = BottomCellNeighbour(Ccells, cell);
    dns = LevelDifference(values, cell, s, n);
  }

  const Array1<double>& a = type == 1 ? Fareax : Fareay;
  return 0.5 * (dew * (FaceArea(a, Csurfe[cell]) + FaceArea(a, Csurfw[cell])) +
                dns * (FaceArea(a, Csurfn[cell]) + FaceArea(a, Csurfs[cell])));
}

}  // namespace telvo
