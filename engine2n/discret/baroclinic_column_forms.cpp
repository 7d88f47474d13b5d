// The two column-matched forms of the baroclinic force that "F 69" chooses
// in place of the layer form: the surface-referenced form, which compares
// each cell with its neighbour columns at the same depth below their own
// surfaces, and the depth-mean form, which removes the force of the columns'
// depth-mean densities.  Both write `Csource` only.
#include <cmath>

#include "discret/baroclinic_walk.h"
#include "discret/water_density.h"
#include "model/model.h"

namespace telvo::baroclinic {

namespace {

// Temperature of a neighbouring column at elevation zt, searched downward
// from `start`; `below` gets the first cell whose centre lies below zt, 0
// when the search passed the column's bottom.  Slot 0 is never read: above
// the column's top centre the top cell's water counts, below its bottom
// centre the bottom cell's.
double TemperatureAt(int start, double zt, int& below) {
  int last = start, y = start;
  while (y > 0 && Czcenter[y] >= zt) {
    last = y;
    y = Ccellb[y];
  }
  below = y;
  if (y == 0) return Cwq[0][last];
  const int a = Ccellt[y];
  if (a == 0) return Cwq[0][y];
  const double w = (Czcenter[a] - zt) / (Czcenter[a] + 1e-30 - Czcenter[y]);
  return (1 - w) * Cwq[0][a] + w * Cwq[0][y];
}

bool SameLevel(int c, int n) { return std::fabs(Czcenter[c] - Czcenter[n]) < 1e-7; }

// Down the column topped by `top`: for each cell the density integrals from
// the surface to its centre in the own column and, over the same depths, in
// each neighbouring column.
class SurfaceWalk {
 public:
  explicit SurfaceWalk(int top) {
    const double zs = Czcenter[top] + Ckdist[top];
    const int n[5] = {0, Ccelle[top], Ccellw[top], Ccelln[top], Ccells[top]};
    for (int s = East; s <= South; ++s) {
      // A side the top cell lacks has no surface: missing down the column.
      on_[s] = n[s] > 0;
      if (!on_[s]) continue;
      int t = n[s];
      while (Ccellt[t] > 0) t = Ccellt[t];
      start_[s] = n[s];
      dz_[s] = zs - (Czcenter[t] + Ckdist[t]);
    }
  }

  // The force F(c) of the next cell c of the walk.
  double Step(int c, const Array1<double>& a) {
    const int n[5] = {c, Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c]};
    const double own = ownAbove_ + HalfIntegral(c);
    double integral[5] = {};
    bool present[5] = {};
    for (int s = East; s <= South; ++s) {
      if (!on_[s]) continue;
      const int cx = n[s];
      double here = 0.0;
      if (cx > 0 && SameLevel(c, cx)) {
        here = HalfIntegral(cx);
        present[s] = true;
      } else if (cx > 0) {
        int y;
        here = RelativeWaterDensity(TemperatureAt(start_[s], Czcenter[c] - dz_[s], y)) * Ckdist[c];
        present[s] = y > 0;
      }
      integral[s] = above_[s] + here;
    }
    AddAbove(c, n);
    const double dew = SideDifference(present[West], present[East], own, integral[West], integral[East]);
    const double dns = SideDifference(present[South], present[North], own, integral[South], integral[North]);
    return LayerForce(c, a, dew, dns);
  }

 private:
  // Cell c as a cell above the ones that follow.
  void AddAbove(int c, const int (&n)[5]) {
    ownAbove_ += 2 * HalfIntegral(c);
    for (int s = East; s <= South; ++s) {
      if (!on_[s] || ended_[s]) continue;
      const int cx = n[s];
      // A gap in the neighbour column ends its sum; the cells below still
      // add their own level.
      if (cx == 0) {
        ended_[s] = true;
      } else if (SameLevel(c, cx)) {
        above_[s] += 2 * HalfIntegral(cx);
      } else {
        int y;
        above_[s] += 2 * RelativeWaterDensity(TemperatureAt(cx, Czcenter[c] - dz_[s], y)) * Ckdist[c];
      }
    }
  }

  bool on_[5] = {}, ended_[5] = {};
  int start_[5] = {};
  double dz_[5] = {};
  double above_[5] = {};
  double ownAbove_ = 0.0;
};

}  // namespace

void SurfaceReferencedColumn(int top, const Array1<double>& a) {
  double h = 0.0, s = 0.0;
  SurfaceWalk w(top);
  for (int c = top; c > 0; c = Ccellb[c]) {
    h += Ckdist[c];
    s += w.Step(c, a);
  }
  SurfaceWalk v(top);
  for (int c = top; c > 0; c = Ccellb[c]) {
    const double f = v.Step(c, a);
    Csource[c] = Csource[c] - (f - s * Ckdist[c] / h) * DensityFlag;
  }
}

void DepthMeanColumn(int top, const Array1<double>& a, bool rescale) {
  // Depth means, the neighbour columns walked in step with the own one.
  int side[5] = {0, Ccelle[top], Ccellw[top], Ccelln[top], Ccells[top]};
  double mown = 0.0, h = 0.0, mx[5] = {}, hx[5] = {};
  int bt = top;
  for (int c = top; c > 0; c = Ccellb[c]) {
    bt = c;
    mown += HalfIntegral(c);
    h += Ckdist[c];
    for (int s = East; s <= South; ++s) {
      if (side[s] <= 0) continue;
      mx[s] += HalfIntegral(side[s]);
      hx[s] += Ckdist[side[s]];
      side[s] = Ccellb[side[s]];
    }
  }
  double rho[5];
  rho[Own] = mown / h;
  for (int s = East; s <= South; ++s) rho[s] = mx[s] / (hx[s] + 1e-30);
  // The bed cell's neighbours say which sides the column has.
  const double dew = SideDifference(Ccellw[bt] > 0, Ccelle[bt] > 0, rho[Own], rho[West], rho[East]);
  const double dns = SideDifference(Ccells[bt] > 0, Ccelln[bt] > 0, rho[Own], rho[South], rho[North]);
  const double fm = 9810 * h * 0.5 * h *
                    ((Area(a, Csurfw[bt]) + Area(a, Csurfe[bt])) * dew + (Area(a, Csurfs[bt]) + Area(a, Csurfn[bt])) * dns) /
                    Ckdist[bt];

  double r = 1.0;
  if (rescale) {
    double l = 0.0;
    LayerWalk w;
    for (int c = top; c > 0; c = Ccellb[c]) {
      w.Step(c);
      l += LayerForce(c, a, w.dew, w.dns);
    }
    r = fm / (DensityFlag * l - 1e-30);
    // A layered force against the depth-mean one keeps a tenth of itself.
    if (!(r > 0.1)) r = 0.1;
    if (r >= 1) r = 1.0;
  }
  LayerWalk v;
  for (int c = top; c > 0; c = Ccellb[c]) {
    v.Step(c);
    Csource[c] = Csource[c] - (LayerForce(c, a, v.dew, v.dns) * r - fm * Ckdist[c] / h) * DensityFlag;
  }
}

}  // namespace telvo::baroclinic
