// Step 4 of the eddy viscosity: the density (Richardson) damping of each
// cell by the layering across it ("F 71", "F 40", "F 82", "F 76").
#pragma once

#include <cmath>

#include "discret/eddy_viscosity_base.h"
#include "discret/eddy_viscosity_columns.h"
#include "discret/water_density.h"
#include "model/model.h"

namespace telvo::eddy {

// Richardson number of a cell from the layering across it.  Without a
// temperature constituent the water counts as uniform.  Inlined into the
// field's loop, as before the one-cell kernel became its second caller.
[[gnu::always_inline]] inline double Richardson(int c, bool temperature) {
  const int a = Ccellt[c], b = Ccellb[c];
  if (!temperature || (a == 0 && b == 0)) return 0.0;
  auto rho = [](int x) { return RelativeWaterDensity(Cwq[0][x]); };
  double dr, du, L;
  if (b == 0) {
    dr = rho(a) - rho(c);
    du = HorizontalSpeed(a) - HorizontalSpeed(c) + 1e-8;
    L = Ckdist[c] + Ckdist[a];
  } else if (a == 0) {
    dr = rho(c) - rho(b);
    du = HorizontalSpeed(c) - HorizontalSpeed(b) + 1e-8;
    L = Ckdist[c] + Ckdist[b];
  } else {
    // Half the speed difference over the full distance: four times the
    // Richardson number of a bottom cell with the same gradients.
    dr = rho(a) - rho(b);
    du = 0.5 * (HorizontalSpeed(a) - HorizontalSpeed(b)) + 1e-8;
    L = 2.0 * Ckdist[c] + Ckdist[a] + Ckdist[b];
  }
  if (dr > 0.0) dr = 0.0;
  const double ri = -9.81 * dr * L / (du * du);
  return ri > 0.0 ? ri : 0.0;
}

template <class T>
void DensityDamping(T& t, int first, int last) {
  const bool momentum = t.equation < 4;
  const double ex = momentum ? DampExpMomentum : DampExpScalar;
  const double coef = momentum ? DampCoefMomentum : DampCoefScalar;
  const bool temperature = NoWq >= 1 && !Cwq.empty();
  const double floor = Floor();
  for (int c = first; c <= last; ++c) {
    const double ri = Richardson(c, temperature);
    const double f = std::pow(std::pow(1.0 + coef * DensityFlag * ri, ex), 1.0 - DensDampExponent);
    const double g = t.g(c) * f;
    t.g(c) = g > floor ? g : floor;
  }
}

}  // namespace telvo::eddy
