// What the baroclinic forms share: the density integral of a cell, the
// difference rule across a column, the force of a cell's differences and the
// level-by-level walk down a column.  `CrelDensity` holds the relative
// density of every cell for the call.
#pragma once

#include "model/model.h"

namespace telvo::baroclinic {

// Density integral over half a cell's height; a missing cell weighs nothing.
inline double HalfIntegral(int c) { return c > 0 ? CrelDensity[c] * Ckdist[c] : 0.0; }

inline double Area(const Array1<double>& a, int f) { return f > 0 ? a[f] : 0.0; }

// The difference across a cell from its own value and its two sides: centred
// when both sides are there, one-sided towards the one that is, else none.
inline double SideDifference(bool minusSide, bool plusSide, double own, double minus, double plus) {
  if (minusSide && plusSide) return (plus - minus) / 2;
  if (plusSide) return plus - own;
  if (minusSide) return own - minus;
  return 0.0;
}

// The force F(c) of cell c from its east-west and north-south differences;
// `a` is the area component of the equation (Fareax for U, Fareay for V).
inline double LayerForce(int c, const Array1<double>& a, double dew, double dns) {
  return 9810 * 0.5 *
         ((Area(a, Csurfw[c]) + Area(a, Csurfe[c])) * dew + (Area(a, Csurfs[c]) + Area(a, Csurfn[c])) * dns);
}

// Sides of the walk, in the order of its running values.
enum Side { Own = 0, East, West, North, South };

// Level by level down a column: the increments of the density integral from
// the previous cell's centre to this one's (from the surface at the top),
// in the own column and through each cell's own lateral neighbours, and the
// cumulative differences from the surface to the cell's level.
struct LayerWalk {
  double previous[5] = {};
  double increment[5] = {};
  double dew = 0.0, dns = 0.0;

  void Step(int c) {
    const int cells[5] = {c, Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c]};
    for (int s = 0; s < 5; ++s) {
      const double m = HalfIntegral(cells[s]);
      increment[s] = previous[s] + m;
      previous[s] = m;
    }
    dew += SideDifference(cells[West] > 0, cells[East] > 0, increment[Own], increment[West], increment[East]);
    dns += SideDifference(cells[South] > 0, cells[North] > 0, increment[Own], increment[South], increment[North]);
  }
};

// The surface-referenced and depth-mean forms of the column topped by `top`.
void SurfaceReferencedColumn(int top, const Array1<double>& a);
void DepthMeanColumn(int top, const Array1<double>& a, bool rescale);

}  // namespace telvo::baroclinic
