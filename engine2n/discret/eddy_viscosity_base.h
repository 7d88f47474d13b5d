// Step 2 of the eddy viscosity: the base value of each cell by the turbulence
// model ("F 24"), the k-epsilon forms and the two wind-driven forms.  Written
// once over its target (discret/eddy_viscosity_kernel.h).
#pragma once

#include <cmath>

#include "discret/eddy_viscosity_columns.h"
#include "discret/wind.h"
#include "model/model.h"

namespace telvo::eddy {

inline double Floor() { return MinGamma + ArtEddyVisc; }

// The k-epsilon form with the factor 90 (standard) or 84.5 (model 1), capped.
inline double KEpsilonForm(int c, double factor) {
  const double k = Ckinen[c];
  const double e = MinGamma + ArtEddyVisc + factor * k * k / (Cepsilon[c] + 1e-20);
  return e < MaxGamma ? e : MaxGamma;
}

template <class T>
double Standard(T& t, int c) {
  const double e = KEpsilonForm(c, 90.0);
  return CornerMode == 24 ? 0.5 * (t.g(c) + e) : e;
}

// The wind friction velocity in the water from the wind at the current time.
inline double WindFrictionVelocity() { return std::sqrt(0.0012 * 0.001 * WindDrag(WindAtTime().W)); }

// Wind form A: one value for the whole range from the first top cell in it.
template <class T>
void WindFormA(T& t, int first, int last, int F, int L) {
  int top = F;
  while (top <= L && Ccellt[top] != 0) ++top;
  if (top > L) {
    for (int c = first; c <= last; ++c) t.g(c) = 0.0;
    return;
  }
  const double g = MinGamma + ArtEddyVisc + 400.0 * 0.5477 * Ckdist[top] * WindFrictionVelocity();
  for (int c = first; c <= last; ++c) t.g(c) = g;
}

inline double WindFormBValue(const ColumnSums& q, double ustarw) {
  return MinGamma + ArtEddyVisc + 0.11 * 2.0 * 1000.0 * q.D * ustarw;
}

// Wind form B: every cell of a column whose top cell lies in the range.
template <class T>
void WindFormB(T& t, int first, int last, int F, int L) {
  const double ustarw = WindFrictionVelocity();
  ColumnWalk walk;
  for (int c = first; c <= last; ++c) {
    const ColumnSums& q = walk.of(c);
    if (InRange(q.top, F, L)) t.g(c) = WindFormBValue(q, ustarw);
  }
}

template <class T>
void BaseViscosity(T& t, int first, int last, int F, int L) {
  const bool wind = WindSpeed > 1e-10;
  switch (TurbulenceModel) {
    case 1:
      for (int c = first; c <= last; ++c) t.g(c) = KEpsilonForm(c, 84.5);
      return;
    case 4:
    case 6:
      for (int c = first; c <= last; ++c) t.g(c) = Floor();
      return;
    case 5:
    case 7:
      if (wind) {
        if (TurbulenceModel == 5)
          WindFormA(t, first, last, F, L);
        else
          WindFormB(t, first, last, F, L);
      } else if (CornerMode == 24) {
        for (int c = first; c <= last; ++c) t.g(c) = Standard(t, c);
      } else {
        for (int c = first; c <= last; ++c) t.g(c) = Floor();
      }
      return;
    case 15:
    case 16:
      // A time scale, not a viscosity: no density, floor, cap or averaging.
      for (int c = first; c <= last; ++c) t.g(c) = Ckinen[c] / (Cepsilon[c] + 1e-20);
      return;
    default:
      for (int c = first; c <= last; ++c) t.g(c) = Standard(t, c);
      return;
  }
}

}  // namespace telvo::eddy
