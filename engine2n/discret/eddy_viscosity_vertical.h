// Step 7 of the eddy viscosity: the vertical diffusivity of "F 24" 8 to 13,
// damped near the bed of a slow column (forms 8 and 9) or in a shallow
// column (forms 10 to 13).
#pragma once

#include <algorithm>
#include <cmath>

#include "discret/eddy_viscosity_columns.h"
#include "model/model.h"

namespace telvo::eddy {

inline double FrictionVelocity(const ColumnSums& q) { return std::sqrt(0.3 * Ckinen[q.bottom]); }

// Forms 8 and 9: damping near the bed of a column of low Reynolds number.
// Inlined as Richardson.
[[gnu::always_inline]] inline double NearBedForm(double g, int c, const ColumnSums& q, double z) {
  const double Re = 2.0 * 1e6 * q.D * q.S / q.n;
  if (Re >= 3000.0) return g;
  const double yplus = 1e6 * FrictionVelocity(q) * z;
  double f;
  if (TurbulenceModel == 8) {
    f = 1.0 - std::exp(-0.0002 * yplus - 0.00065 * yplus * yplus);
  } else {
    // A start value k = 0 would give 0 x infinity; below the molecular
    // viscosity R counts as 1, which keeps f at most 5.1.
    const double k = Ckinen[c];
    const double R = std::max(1e6 * k * k / (Cepsilon[c] + 1e-20), 1.0);
    const double h = 1.0 - std::exp(-0.03846 * yplus);
    f = h * h * (1.0 + 4.1 * std::pow(R, -0.75));
  }
  if (f < 0.0) f = 0.0;
  return f * g + 0.001;
}

// The column figures of forms 10 to 13.
struct ShallowColumn {
  double ustar, X;
  int rule;  // 0: Cgamma, 1: X + 0.001, 2: sqrt(Cgamma X) + 0.001
};

inline bool AtSideWall(int top) {
  return Ccelle[top] == 0 || Ccellw[top] == 0 || Ccelln[top] == 0 || Ccells[top] == 0;
}

inline ShallowColumn ShallowRule(const ColumnSums& q) {
  ShallowColumn s;
  s.ustar = FrictionVelocity(q);
  s.X = 0.11 * 1000.0 * s.ustar * 2.0 * q.D;
  s.rule = 0;
  const bool moving = s.ustar > 1e-10;
  const int m = TurbulenceModel;
  if (m == 10 || m == 11) {
    const double r = q.D / (std::sqrt(Fareas[Csurfb[q.bottom]]) + 1e-15);
    if (m == 10) {
      if (r < 0.1 && moving) s.rule = 2;
    } else if (moving && r < 0.1) {
      s.rule = r < 0.05 ? 1 : 2;
    }
    return s;
  }
  if (m == 13 && !AtSideWall(q.top)) return s;
  // An unnumbered column (or none allocated) has no area: Cgammaz = Cgamma.
  const int col = Ccolumn.empty() ? 0 : Ccolumn[q.bottom];
  const double A = Barea.empty() ? 0.0 : Barea[col];
  const double r1 = q.D / std::sqrt(A + 1e-15);
  const double r2 = q.D / (std::sqrt(A) + 1e-15);
  if (r1 < 0.1) {
    if (moving) s.rule = 1;
  } else if (r2 < 0.2 && moving) {
    s.rule = 2;
  }
  return s;
}

inline double ShallowForm(double g, const ShallowColumn& s) {
  switch (s.rule) {
    case 1:
      return s.X + 0.001;
    case 2:
      return std::sqrt(g * s.X) + 0.001;
    default:
      return g;
  }
}

template <class T>
void VerticalDiffusivity(T& t, int first, int last, int F, int L) {
  ColumnWalk walk;
  const bool nearBed = TurbulenceModel <= 9;
  int ruleBottom = 0;
  ShallowColumn s{};
  for (int c = first; c <= last; ++c) {
    const ColumnSums& q = walk.of(c);
    if (nearBed) {
      t.gz(c) = NearBedForm(t.g(c), c, q, walk.z());
      continue;
    }
    // Forms 10 to 13 act on the columns whose bottom cell is in the range.
    if (!InRange(q.bottom, F, L)) continue;
    if (q.bottom != ruleBottom) {
      s = ShallowRule(q);
      ruleBottom = q.bottom;
    }
    t.gz(c) = ShallowForm(t.g(c), s);
  }
}

}  // namespace telvo::eddy
