// EddyViscosity: the diffusivities of every transported equation.  The chunk
// kernel takes the steps in their order for its own cells; the finishing
// step makes the writes outside the range and the once-per-range bed term,
// so that chunks plus one finishing step give exactly one whole-range call.
// The kernel is written once over its target: the computation's arrays, the
// writers' arrays, or one cell held in locals.  The last two give the
// diffusivities of the momentum equations from the fields as they stand
// (MomentumDiffusivitiesAt, WrittenEddyViscosity) without changing them.
#include "discret/eddy_viscosity.h"

#include <algorithm>
#include <cmath>

#include "discret/water_density.h"
#include "discret/wind.h"
#include "model/model.h"

namespace telvo {

namespace {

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

double Floor() { return MinGamma + ArtEddyVisc; }

double HorizontalSpeed(int c) { return std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]); }

// The k-epsilon form with the factor 90 (standard) or 84.5 (model 1), capped.
double KEpsilonForm(int c, double factor) {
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
double WindFrictionVelocity() { return std::sqrt(0.0012 * 0.001 * WindDrag(WindAtTime().W)); }

// ---- columns -------------------------------------------------------------

struct ColumnSums {
  int bottom = 0, top = 0, n = 0;
  double D = 0.0;  // sum of Ckdist: half the depth
  double S = 0.0;  // sum of the horizontal speeds
};

// The column of each cell, its sums always taken bottom cell first, so that a
// column gives the same figures to every chunk (and every single cell) that
// reads it.  Cells visited upward along a column reuse the sums and extend
// the distance from the bed by the same additions a fresh walk makes.
class ColumnWalk {
 public:
  const ColumnSums& of(int c) {
    if (last_ != 0 && Ccellb[c] == last_) {
      below_ += 2.0 * Ckdist[last_];
    } else {
      Sum(c);
    }
    last_ = c;
    return q_;
  }
  // Distance from the bed to the centre of the cell last passed to of().
  double z() const { return below_ + Ckdist[last_]; }

 private:
  void Sum(int c) {
    int b = c;
    while (Ccellb[b] != 0) b = Ccellb[b];
    q_ = ColumnSums{};
    q_.bottom = b;
    for (int x = b; x != 0; x = Ccellt[x]) {
      q_.D += Ckdist[x];
      q_.S += HorizontalSpeed(x);
      ++q_.n;
      q_.top = x;
    }
    below_ = 0.0;
    for (int x = b; x != c && x != 0; x = Ccellt[x]) below_ += 2.0 * Ckdist[x];
  }

  ColumnSums q_;
  double below_ = 0.0;
  int last_ = 0;
};

int BottomOf(int c) {
  while (Ccellb[c] != 0) c = Ccellb[c];
  return c;
}

int TopOf(int c) {
  while (Ccellt[c] != 0) c = Ccellt[c];
  return c;
}

bool InRange(int c, int first, int last) { return c >= first && c <= last; }

// ---- base eddy viscosity -------------------------------------------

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

double WindFormBValue(const ColumnSums& q, double ustarw) {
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

// ---- density damping -------------------------------------------------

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

// ---- block constant -------------------------------------------------------

// The block whose cells all take the block constant, if any.
bool BlockConstantCells(int& a, int& b) {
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

// ---- vertical diffusivity variants ------------------------------------------

double FrictionVelocity(const ColumnSums& q) { return std::sqrt(0.3 * Ckinen[q.bottom]); }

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

bool AtSideWall(int top) { return Ccelle[top] == 0 || Ccellw[top] == 0 || Ccelln[top] == 0 || Ccells[top] == 0; }

ShallowColumn ShallowRule(const ColumnSums& q) {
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

double ShallowForm(double g, const ShallowColumn& s) {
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

// ---- the chunk kernel ---------------------------------------------------------------

bool OutsideFactor(double f) { return f > 1.01 || f < 0.99; }

// The epsilon equation's diffusion takes the eddy viscosity over its
// Prandtl number 1.3 with these models.
bool EpsilonFactorModel(int m) { return m == 0 || m == 2 || (m >= 8 && m <= 13); }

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

bool BedTermActs() { return BedViscMode == 2 || BedViscMode == 4; }

void Finish(FieldTarget& t, int F, int L) {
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

// The computation's own call: the shared arrays, for the equation being
// assembled, the bed term over the current range.
FieldTarget Computation() { return FieldTarget{Cgamma, Cgammaz, Equation, CellFirst, CellLast}; }

// ---- the momentum equations' values ------------------------------------------

// The momentum equations' call is one over the whole cell list with
// `Equation` 1 and the bed term over the whole list, from the shared arrays
// as they stand (the previous value that "F 235" 24 averages with, and what
// no step of the call writes).  Over the whole list the finishing step
// writes outside no range: a cell's values are its chunk's and its bed
// term's alone.
bool FieldsFit(int c) {
  const idx_t need = (idx_t)NoCells + 1;
  return c >= 1 && c <= NoCells && Cgamma.size() >= need && Cgammaz.size() >= need && Ckinen.size() >= need &&
         Cepsilon.size() >= need && Ccellt.size() >= need && Ccellb.size() >= need;
}

int WriterScopes = 0;
bool WriterFilled = false;  // the writers' arrays hold this scope's values

bool WriterArraysFit() {
  const idx_t need = (idx_t)NoCells + 1;
  return FieldsFit(1) && CgammaWritten.size() >= need && CgammazWritten.size() >= need;
}

void FillWriterArrays() {
  const idx_t n = (idx_t)NoCells + 1;
  std::copy(Cgamma.data(), Cgamma.data() + n, CgammaWritten.data());
  std::copy(Cgammaz.data(), Cgammaz.data() + n, CgammazWritten.data());
  FieldTarget t{CgammaWritten, CgammazWritten, 1, 1, NoCells};
  Chunk(t, 1, NoCells, 1, NoCells);
  Finish(t, 1, NoCells);
}

// A frozen eddy viscosity ("F 121") is what the momentum equations use.
bool UseWriterArrays() {
  if (FreezeEddyVisc >= 1 || !WriterArraysFit()) return false;
  if (WriterScopes > 0 && WriterFilled) return true;
  FillWriterArrays();
  WriterFilled = WriterScopes > 0;
  return true;
}

}  // namespace

void EddyViscosityChunk(int first, int last, int F, int L) {
  FieldTarget t = Computation();
  Chunk(t, first, last, F, L);
}

void EddyViscosityFinish(int F, int L) {
  FieldTarget t = Computation();
  Finish(t, F, L);
}

void EddyViscosity(int first, int last) {
  EddyViscosityChunk(first, last, first, last);
  EddyViscosityFinish(first, last);
}

MomentumDiffusivities MomentumDiffusivitiesAt(int c) {
  if (!FieldsFit(c)) return {};
  CellTarget t{Cgamma[c], Cgammaz[c], 1};
  Chunk(t, c, c, 1, NoCells);
  if (FreezeEddyVisc < 1 && BedTermActs()) BedTerm(t, c);
  return {t.G, t.Gz};
}

WrittenEddyViscosityScope::WrittenEddyViscosityScope() { ++WriterScopes; }

WrittenEddyViscosityScope::~WrittenEddyViscosityScope() {
  if (--WriterScopes == 0) WriterFilled = false;
}

const Array1<double>& WrittenEddyViscosity() { return UseWriterArrays() ? CgammaWritten : Cgamma; }

const Array1<double>& WrittenVerticalDiffusivity() { return UseWriterArrays() ? CgammazWritten : Cgammaz; }

}  // namespace telvo
