// GenerateElliptic: the plan grid of a block from the elliptic grid
// equations A x_ii - 2B x_ij + C x_jj + P x_i + Q x_j = 0 (and the same for
// y), with control functions P and Q that draw grid lines toward the targets
// of the attraction table.
#include <algorithm>
#include <cmath>

#include "grid/block_edit.h"
#include "grid/block_generators.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr int EllipticSweeps = 21;

// Range of every x and y of the block; one range for both, so a computed
// point can never leave the area the block spans.
void CoordinateRange(int ia, int ib, int ja, int jb, double& lo, double& hi) {
  lo = 10000.0;
  hi = 0.0;
  for (int i = ia; i <= ib; ++i)
    for (int j = ja; j <= jb; ++j) {
      lo = std::min({lo, GridX[i][j], GridY[i][j]});
      hi = std::max({hi, GridX[i][j], GridY[i][j]});
    }
}

// P (GridWorkX) and Q (GridWorkY) from the attraction records, in table
// order.  S = 1/h^2 makes them comparable with the metric weights.
void ControlFunctions(int ia, int ib, int ja, int jb, double S) {
  for (int i = ia; i <= ib; ++i)
    for (int j = ja; j <= jb; ++j) GridWorkX[i][j] = GridWorkY[i][j] = 0.0;
  // A zero scale (every point at one place) leaves nothing to draw.
  if (!std::isfinite(S)) return;
  const int records = std::min(NoAttractions, MaxAttractions);
  for (int n = 1; n <= records; ++n) {
    const Attraction& t = Attractions[n];
    for (int i = ia; i <= ib; ++i)
      for (int j = ja; j <= jb; ++j) {
        const double di = i - t.i, dj = j - t.j;
        const double si = di / (std::fabs(di) + 1e-20), sj = dj / (std::fabs(dj) + 1e-20);
        const double d = std::sqrt(di * di + dj * dj);
        switch (t.type) {
          case 0: GridWorkX[i][j] -= std::exp(-t.coef2 * d) * t.coef1 * si * S; break;
          case 1: GridWorkY[i][j] -= std::exp(-t.coef2 * d) * t.coef1 * sj * S; break;
          case 2: GridWorkX[i][j] -= std::exp(-t.coef2 * std::fabs(di)) * t.coef1 * si * S * 0.2; break;
          case 3: GridWorkY[i][j] -= std::exp(-t.coef2 * std::fabs(dj)) * t.coef1 * sj * S * 0.2; break;
          default: break;
        }
      }
  }
}

}  // namespace

int GenerateElliptic() {
  const int b = GeneratorBlock();
  if (b == 0) return -2;
  const BlockRecord& r = Blocks[b];
  const int ia = r.IFirst - 1, ib = r.ILast, ja = r.JFirst - 1, jb = r.JLast;
  double lo, hi;
  CoordinateRange(ia, ib, ja, jb, lo, hi);
  const double h = (hi - lo) / std::sqrt((double)r.ILast * (double)r.JLast);
  ControlFunctions(ia, ib, ja, jb, 1.0 / (h * h));
  // Where the neighbours of a point coincide its weights are undefined (the
  // Jacobian vanishes); such a point keeps its place in that sweep.  With
  // h = 0 every point is such a point.
  const double singular = 1e-10 * h * h;
  const PointMarks fixed(r, false);
  for (int sweep = 0; sweep < EllipticSweeps; ++sweep)
    for (int i = r.IFirst; i <= r.ILast - 1; ++i)
      for (int j = r.JFirst; j <= r.JLast - 1; ++j) {
        if (fixed(i, j)) continue;
        const double xi = (GridX[i + 1][j] - GridX[i - 1][j]) * 0.5, xj = (GridX[i][j + 1] - GridX[i][j - 1]) * 0.5;
        const double yi = (GridY[i + 1][j] - GridY[i - 1][j]) * 0.5, yj = (GridY[i][j + 1] - GridY[i][j - 1]) * 0.5;
        const double jac = xi * yj - xj * yi;
        if (!(h > 0.0) || std::fabs(jac) <= singular) continue;
        const double aj = std::fabs(jac);
        const double jac4 = (aj * aj) * (aj * aj);
        const double A = ((jac * yj) * (jac * yj) + (jac * xj) * (jac * xj)) / jac4;
        const double C = ((jac * yi) * (jac * yi) + (jac * xi) * (jac * xi)) / jac4;
        const double B = ((jac * yj) * (jac * yi) + (jac * xj) * (jac * xi)) / jac4;
        const double xij = (GridX[i + 1][j + 1] - GridX[i + 1][j - 1] - GridX[i - 1][j + 1] + GridX[i - 1][j - 1]) * 0.25;
        const double yij = (GridY[i + 1][j + 1] - GridY[i + 1][j - 1] - GridY[i - 1][j + 1] + GridY[i - 1][j - 1]) * 0.25;
        const double P = GridWorkX[i][j], Q = GridWorkY[i][j];
        double xs = (P * xi + Q * xj + A * (GridX[i - 1][j] + GridX[i + 1][j]) + C * (GridX[i][j - 1] + GridX[i][j + 1]) -
                     2 * B * xij) *
                    0.5 / (A + C);
        double ys = (P * yi + Q * yj + A * (GridY[i - 1][j] + GridY[i + 1][j]) + C * (GridY[i][j - 1] + GridY[i][j + 1]) -
                     2 * B * yij) *
                    0.5 / (A + C);
        // Raise to lo first, then lower to hi.
        xs = std::min(std::max(xs, lo), hi);
        ys = std::min(std::max(ys, lo), hi);
        GridX[i][j] = (xs + GridX[i][j]) * 0.5;
        GridY[i][j] = (ys + GridY[i][j]) * 0.5;
      }
  return 0;
}

}  // namespace telvo
