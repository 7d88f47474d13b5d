// The eddy-viscosity kernel, written once over its target: the chunk takes
// the steps in their order for its own cells; the finishing step makes the
// writes outside the range and the once-per-range bed term, so that chunks
// plus one finishing step give exactly one whole-range call.  The targets:
// the computation's arrays, the writers' arrays, or one cell held in locals.
#pragma once

#include <algorithm>
#include <cmath>

#include "discret/eddy_viscosity_base.h"
#include "discret/eddy_viscosity_columns.h"
#include "discret/eddy_viscosity_damping.h"
#include "discret/eddy_viscosity_vertical.h"
#include "model/model.h"

namespace telvo::eddy {

// The arrays a call writes, the equation it computes them for and the range
// of its bed term: the computation's own call writes `Cgamma` and `Cgammaz`;
// the writers' call fills arrays of their own.
struct FieldTarget {
  Array1<double>& G;   // eddy viscosity
  Array1<double>& Gz;  // vertical diffusivity
  int equation;
  int cellFirst, cellLast;
  double& g(int c) { return G[c]; }
  double& gz(int c) { return Gz[c]; }
};

// One cell's values in locals, for a call over that cell alone: it writes
// nothing shared and allocates nothing, so the desktop's thread may run it
// while the engine computes.
struct CellTarget {
  double G, Gz;
  int equation;
  double& g(int) { return G; }
  double& gz(int) { return Gz; }
};

// ---- block constant -------------------------------------------------------

// The block whose cells all take the block constant, if any.
inline bool BlockConstantCells(int& a, int& b) {
  if (Blocks[2].WetDryBlock >= 1) {
    a = Blocks[2].FirstCell, b = Blocks[2].LastCell;
    return true;
  }
  if (CellActivityMode == 1) {
    a = Blocks[1].FirstCell, b = Blocks[1].LastCell;
    return true;
  }
  return false;
}

template <class T>
void SetBlockConstant(T& t, int a, int b) {
  // A block record read from a file names cells of the list only.
  a = std::max(a, 1);
  b = std::min(b, NoCells);
  for (int c = a; c <= b; ++c) t.g(c) = CellActivityValue;
}

// ---- the chunk kernel ---------------------------------------------------------------

inline bool OutsideFactor(double f) { return f > 1.01 || f < 0.99; }

// The epsilon equation's diffusion takes the eddy viscosity over its
// Prandtl number 1.3 with these models.
inline bool EpsilonFactorModel(int m) { return m == 0 || m == 2 || (m >= 8 && m <= 13); }

template <class T>
void Chunk(T& t, int first, int last, int F, int L) {
  if (FreezeEddyVisc >= 1) return;
  if (first > last) return;
  const int m = TurbulenceModel;
  BaseViscosity(t, first, last, F, L);
  if (t.equation == 6 && EpsilonFactorModel(m))
    for (int c = first; c <= last; ++c) t.g(c) *= 0.7692;
  if (TurbDensFlag > 0) DensityDamping(t, first, last);
  // The block cells of this chunk; the finishing step takes the others.
  int a, b;
  if (BlockConstantCells(a, b)) SetBlockConstant(t, std::max(a, first), std::min(b, last));
  // 6, 7
  if (m <= 7) {
    for (int c = first; c <= last; ++c) t.gz(c) = t.g(c);
  } else if (m <= 13) {
    VerticalDiffusivity(t, first, last, F, L);
  }
  if (AddEddyVisc > 0.001)
    for (int c = first; c <= last; ++c) {
      t.g(c) += AddEddyVisc;
      t.gz(c) += AddEddyVisc;
    }
  if (OutsideFactor(VertViscFactor))
    for (int c = first; c <= last; ++c) t.gz(c) *= VertViscFactor;
  if (OutsideFactor(ViscFactor))
    for (int c = first; c <= last; ++c) t.g(c) *= ViscFactor;
}

// ---- the finishing step ----------------------------------------------------

// The bed-shear term of a bottom cell ("F 144" 2: the eddy viscosity, 4:
// both).
template <class T>
void BedTerm(T& t, int c) {
  if (Ccellb[c] != 0) return;
  // A collapsed bed face has area 0.
  const double add = BedViscCoef * HorizontalSpeed(c) / (std::sqrt(Fareas[Csurfb[c]]) + 1e-15);
  t.g(c) += add;
  if (BedViscMode == 4) t.gz(c) += add;
}

inline bool BedTermActs() { return BedViscMode == 2 || BedViscMode == 4; }

inline void Finish(FieldTarget& t, int F, int L) {
  if (FreezeEddyVisc >= 1) return;
  const int m = TurbulenceModel;
  // A wind-form-B column that reaches below the range's first cell.
  if (m == 7 && WindSpeed > 1e-10 && F <= L && InRange(TopOf(F), F, L)) {
    ColumnWalk walk;
    const double g = WindFormBValue(walk.of(F), WindFrictionVelocity());
    for (int c = Ccellb[F]; c != 0; c = Ccellb[c])
      if (!InRange(c, F, L)) t.g(c) = g;
  }
  // The block cells outside the range.
  int a, b;
  if (BlockConstantCells(a, b)) {
    if (F > L) {
      SetBlockConstant(t, a, b);
    } else {
      SetBlockConstant(t, a, std::min(b, F - 1));
      SetBlockConstant(t, std::max(a, L + 1), b);
    }
  }
  // A shallow-column form on a column that reaches above the range's last cell.
  if (m >= 10 && m <= 13 && F <= L && InRange(BottomOf(L), F, L) && Ccellt[L] != 0) {
    ColumnWalk walk;
    const ShallowColumn s = ShallowRule(walk.of(L));
    for (int c = Ccellt[L]; c != 0; c = Ccellt[c])
      if (!InRange(c, F, L)) t.gz(c) = ShallowForm(t.g(c), s);
  }
  // Once per range, over the bottom cells of the whole current range.
  if (BedTermActs())
    for (int c = t.cellFirst; c <= t.cellLast; ++c) BedTerm(t, c);
}

}  // namespace telvo::eddy
