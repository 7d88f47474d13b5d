#include "sediment/sediment_coefficients.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "discret/face_quantities.h"
#include "discret/multi_connection_coefficients.h"
#include "model/model.h"
#include "solvers/solver_stencil.h"

namespace telvo {

namespace {

// Rows by side code: 1 south, 2 east, 3 north, 4 west, 5 bottom, 6 top.
struct Rows {
  double* a[7];
  // A missing cell or a side code outside 1..6 writes nothing.
  void set(int cell, int side, double value) const {
    if (cell < 1 || (unsigned)(side - 1) > 5u) return;
    TELVO_CHECK_INDEX(cell, Cae.size());
    a[side][cell] = value;
  }
  void add(int cell, int side, double value) const {
    if (cell < 1 || (unsigned)(side - 1) > 5u) return;
    TELVO_CHECK_INDEX(cell, Cae.size());
    a[side][cell] += value;
  }
};

Rows CoefficientRows(double* bottom, double* top) {
  return Rows{{nullptr, Cas.data(), Cae.data(), Can.data(), Caw.data(), bottom, top}};
}

Rows SecondNeighbourRows() {
  return Rows{{nullptr, Cass.data(), Caee.data(), Cann.data(), Caww.data(), Cabb.data(), Catt.data()}};
}

// A face between a cell and the cell above or below it, boundary faces
// included: the top face of a top cell carries the settling too, which
// gives that cell the outflow through its bottom in its centre coefficient.
bool HorizontalFace(int f) {
  const int t1 = Ftype1[f], t2 = Ftype2[f];
  return t1 == 5 || t1 == 6 || t2 == 5 || t2 == 6;
}

// The mass flux the sediment of fall velocity w sees.
double SettlingFlux(int f, bool horizontal, double w) {
  return horizontal ? Fflux[f] - 1000.0 * w * Fareaz[f] : Fflux[f];
}

struct Conductance {
  double gamma, D;
};

Conductance FaceConductance(const FaceSettings& st, int f, int c1, int c2, bool horizontal) {
  const double W = DistanceWeight(f);
  const double gamma = FaceDiffusivity(st, f, c1, c2, horizontal, W, false);
  return {gamma, gamma * Fareas[f] * W};
}

// "F 72" / Γ, with 1e-20 so that a zero diffusivity gives a finite floor.
double DiffusivityFloor(const FaceSettings& st, const Conductance& k) { return st.minGamma / (k.gamma + 1e-20); }

// The factor of the conductance of a horizontal face: power law, "F 76",
// density damping, and the "F 72" floor.
double HorizontalFactor(const FaceSettings& st, double F, const Conductance& k, int c1, int c2) {
  double A = PowerLawFactor(F, k.D) * st.damp2;
  if (st.density) A = A * DensityDamping(st, c1, c2);
  return std::max(A, DiffusivityFloor(st, k));
}

// The diffusion part of a face between two cells.  Side faces take no power
// law, only the first "F 76" value.
double DiffusionPart(const FaceSettings& st, int f, int c1, int c2, bool horizontal, double F) {
  const Conductance k = FaceConductance(st, f, c1, c2, horizontal);
  const double A = horizontal ? HorizontalFactor(st, F, k, c1, c2) : std::max(st.damp1, DiffusivityFloor(st, k));
  return k.D * A;
}

// Which faces a size visits: the lateral coefficients do not depend on the
// size, so the sizes after the first visit the horizontal faces only.
enum class Faces { All, HorizontalOnly };

bool Skipped(Faces faces, bool horizontal) { return faces == Faces::HorizontalOnly && !horizontal; }

void PowerLawFaces(const FaceSettings& st, int first, int last, double w, const Rows& out, Faces faces) {
  for (int f = first; f <= last; ++f) {
    const bool horizontal = HorizontalFace(f);
    if (Skipped(faces, horizontal)) continue;
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    const double F = SettlingFlux(f, horizontal, w);
    // A boundary face carries convection only.
    const double a = (c1 != 0 && c2 != 0) ? DiffusionPart(st, f, c1, c2, horizontal, F) : 0.0;
    out.set(c1, Ftype1[f], std::max(-F, 0.0) + a);
    out.set(c2, Ftype2[f], std::max(F, 0.0) + a);
  }
}

int OppositeSide(int side) {
  static constexpr int opposite[7] = {0, 3, 4, 1, 2, 6, 5};
  return opposite[side];
}

int NeighbourOnSide(int c, int side) {
  int n = 0;
  switch (side) {
    case 1: n = Ccells[c]; break;
    case 2: n = Ccelle[c]; break;
    case 3: n = Ccelln[c]; break;
    case 4: n = Ccellw[c]; break;
    case 5: n = Ccellb[c]; break;
    case 6: n = Ccellt[c]; break;
    default: break;
  }
  return n >= 1 && n <= NoCells ? n : 0;
}

double HalfExtent(int c, int side) {
  if (side == 2 || side == 4) return Cidist[c];
  if (side == 1 || side == 3) return Cjdist[c];
  return Ckdist[c];
}

// Second-order upwind: the conductances first, then the convection of each
// face added with the upwind cell's weight w from the cell beyond it.
void SecondOrderFaces(const FaceSettings& st, int first, int last, double w, const Rows& out, Faces faces) {
  const Rows second = SecondNeighbourRows();
  for (int c = 1; c <= NoCells; ++c)
    for (int side = 1; side <= 6; ++side)
      if (!Skipped(faces, side >= 5)) second.a[side][c] = 0.0;

  for (int f = first; f <= last; ++f) {
    const bool horizontal = HorizontalFace(f);
    if (Skipped(faces, horizontal)) continue;
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    double value = 0.0;
    if (c1 != 0 && c2 != 0) {
      const Conductance k = FaceConductance(st, f, c1, c2, horizontal);
      value = k.D;
      // Only damped faces keep the reductions of the power-law form.
      if (horizontal && st.density) value = k.D * HorizontalFactor(st, SettlingFlux(f, true, w), k, c1, c2);
    }
    out.set(c1, Ftype1[f], value);
    out.set(c2, Ftype2[f], value);
  }

  for (int f = first; f <= last; ++f) {
    const bool horizontal = HorizontalFace(f);
    if (Skipped(faces, horizontal)) continue;
    int U = Fcell1[f], D = Fcell2[f], sideU = Ftype1[f], sideD = Ftype2[f];
    double F = SettlingFlux(f, horizontal, w);
    if (F < 0.0) {
      std::swap(U, D);
      std::swap(sideU, sideD);
      F = -F;
    }
    // Convection reaches only a downwind cell.
    if (D < 1 || (unsigned)(sideD - 1) > 5u) continue;
    double weight = 1.0;
    if (U >= 1 && (unsigned)(sideU - 1) <= 5u) {
      const int back = OppositeSide(sideU);
      const int UU = NeighbourOnSide(U, back);
      if (UU >= 1) {
        const double dU = HalfExtent(U, sideU), dUU = HalfExtent(UU, sideU);
        weight = (2.0 * dU + dUU) / (dU + dUU);
        out.add(U, back, (weight - 1.0) * F);
        second.set(D, sideD, (1.0 - weight) * F);
      }
    }
    out.add(D, sideD, weight * F);
  }
}

enum class Scheme { PowerLaw, SecondOrder };

Scheme ChooseScheme() {
  const bool flagged = Equation >= 0 && Equation < (int)std::size(SOUFlag) && SOUFlag[Equation] != 0;
  // The second-order passes write the second-neighbour rows; a run that has
  // none takes the power law, as the solver then solves without them.
  return flagged && SecondNeighboursAllocated() ? Scheme::SecondOrder : Scheme::PowerLaw;
}

void AssembleSize(Scheme scheme, const FaceSettings& st, int first, int last, double w, const Rows& out,
                  Faces faces) {
  switch (scheme) {
    case Scheme::PowerLaw: PowerLawFaces(st, first, last, w, out, faces); return;
    case Scheme::SecondOrder: SecondOrderFaces(st, first, last, w, out, faces); return;
  }
}

// "F 61" in a transient run; the power law only.
bool TimeWeighted(Scheme scheme) { return scheme == Scheme::PowerLaw && TimeStep > 1e-8 && TimeWeight > 1e-8; }

// Every cell of the list, not only those of the range: the previous time
// level takes the rest.
void ScaleRow(double* row) {
  const double factor = 1.0 - TimeWeight;
  for (int c = 1; c <= NoCells; ++c) row[c] *= factor;
}

void ScaleLateralRows() {
  for (Array1<double>* a : {&Cae, &Caw, &Can, &Cas}) ScaleRow(a->data());
}

}  // namespace

void SedimentCoefficientsOneSize(int firstFace, int lastFace) {
  const FaceSettings st = ReadFaceSettings();
  const Scheme scheme = ChooseScheme();
  AssembleSize(scheme, st, firstFace, lastFace, FallVelocity[1], CoefficientRows(Cab.data(), Cat.data()), Faces::All);
  if (TimeWeighted(scheme)) {
    ScaleRow(Cab.data());
    ScaleRow(Cat.data());
    ScaleLateralRows();
  }
  if (VerticalGridVariant >= 1) PowerLawCoefficientsMulti();
}

void SedimentCoefficients(int firstFace, int lastFace) {
  if (CabSize.empty() || CatSize.empty()) return;
  const int sizes = std::min<int>(NoSizes, (int)std::min(CabSize.dim(0), CatSize.dim(0)) - 1);
  if (sizes < 1) return;
  const FaceSettings st = ReadFaceSettings();
  const Scheme scheme = ChooseScheme();
  for (int k = 1; k <= sizes; ++k) {
    double* bottom = CabSize[k].data();
    double* top = CatSize[k].data();
    AssembleSize(scheme, st, firstFace, lastFace, FallVelocity[k], CoefficientRows(bottom, top),
                 k == 1 ? Faces::All : Faces::HorizontalOnly);
    if (TimeWeighted(scheme)) {
      ScaleRow(bottom);
      ScaleRow(top);
    }
  }
  // The lateral rows are the same for every size: weighted once.
  if (TimeWeighted(scheme)) ScaleLateralRows();
  if (VerticalGridVariant >= 1) PowerLawCoefficientsMulti();
}

}  // namespace telvo
