#include "sediment/cell_derivative.h"

#include "model/model.h"

namespace telvo {

namespace {

double FaceArea(const Array1<double>& a, int f) { return f > 0 ? a[f] : 0.0; }

// Difference across `cell` from its minus-side neighbour m to its plus-side
// neighbour p (numbers of 0 or less are missing); `at` reads a neighbour.
template <class At>
double SideDifference(CellValues v, int cell, int m, int p, At at) {
  if (m > 0 && p > 0) return 0.5 * (at(p) - at(m));
  if (p > 0) return at(p) - v[cell];
  if (m > 0) return v[cell] - at(m);
  return 0.0;
}

double Vertical(CellValues v, int c) {
  const int t = Ccellt[c], b = Ccellb[c];
  if (t > 0 && b > 0) return (v[t] - v[b]) / (2 * Ckdist[c] + Ckdist[b] + Ckdist[t]);
  if (t > 0) return (v[t] - v[c]) / (Ckdist[c] + Ckdist[t]);
  if (b > 0) return (v[c] - v[b]) / (Ckdist[c] + Ckdist[b]);
  return 0.0;
}

}  // namespace

double CellDerivative(CellValues values, int direction, int cell) {
  if (direction == 3) return Vertical(values, cell);
  if (direction != 1 && direction != 2) return 0.0;

  int e = Ccelle[cell], w = Ccellw[cell], n = Ccelln[cell], s = Ccells[cell];
  double di, dj;
  // Only a cell inside its column has levels to compare; a top or bottom
  // cell (and every cell of a single-layer grid) uses its neighbours as they are.
  if (Ccellt[cell] > 0 && Ccellb[cell] > 0) {
    if (e <= 0) e = BottomCellNeighbour(Ccelle, cell);
    if (w <= 0) w = BottomCellNeighbour(Ccellw, cell);
    if (n <= 0) n = BottomCellNeighbour(Ccelln, cell);
    if (s <= 0) s = BottomCellNeighbour(Ccells, cell);
    auto level = [&](int nb) { return ValueAtElevation(values, cell, nb); };
    di = SideDifference(values, cell, w, e, level);
    dj = SideDifference(values, cell, s, n, level);
  } else {
    auto plain = [&](int nb) { return values[nb]; };
    di = SideDifference(values, cell, w, e, plain);
    dj = SideDifference(values, cell, s, n, plain);
  }

  const Array1<double>& a = direction == 1 ? Fareax : Fareay;
  return 0.5 * ((FaceArea(a, Csurfn[cell]) + FaceArea(a, Csurfs[cell])) * dj +
                (FaceArea(a, Csurfe[cell]) + FaceArea(a, Csurfw[cell])) * di) /
         Volume[cell];
}

}  // namespace telvo
