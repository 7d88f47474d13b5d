#include "sediment/sediment_face_coefficients.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/model.h"
#include "solvers/solver_stencil.h"

namespace telvo {

namespace {

bool IsCellNumber(int c) { return c >= 1 && c <= NoCells; }

// Side codes 1 south, 2 east, 3 north, 4 west; the bottom and the top have
// no lateral coefficient.
double* SideRow(int side) {
  switch (side) {
    case 1: return Cas.data();
    case 2: return Cae.data();
    case 3: return Can.data();
    case 4: return Caw.data();
    default: return nullptr;
  }
}

void SetSide(int c, int side, double value) {
  double* row = SideRow(side);
  if (row && IsCellNumber(c)) row[c] = value;
}

// Faces with a top side are vertical links; they belong to the vertical
// coefficients.
bool Treated(int f) { return Ftype1[f] != 6 && Ftype2[f] != 6; }

double Diffusion(int f, int c1, int c2) {
  if (c1 == 0 || c2 == 0) return 0.0;
  const double r = 1.0 / (Fdist1[f] + 1e-20 + Fdist2[f]);
  const double G = TurbulenceModel == 6 ? DampingConst1 : (Fdist2[f] * Cgamma[c1] + Fdist1[f] * Cgamma[c2]) * r;
  return Fareas[f] * G * r * std::max(DensDamp1, MinGamma / (G + 1e-20));
}

void UpwindFaces(int first, int last) {
  for (int f = first; f <= last; ++f) {
    if (!Treated(f)) continue;
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    const double F = Fflux[f], D = Diffusion(f, c1, c2);
    SetSide(c1, Ftype1[f], std::max(-F, 0.0) + D);
    SetSide(c2, Ftype2[f], std::max(F, 0.0) + D);
  }
}

// One convection link of the second-order scheme, seen from the downstream
// cell: the neighbour array that leads against the flow (to U, then on to
// UU), the coefficient and second-neighbour rows that way, and the half
// extents along and across the flow.
struct Link {
  const Array1<int>& upstream;
  Array1<double>& row;
  Array1<double>& second;
  const Array1<double>& along;
  const Array1<double>& across;
};

enum class Toward { None, East, North, South, West };

// Which way a face links, by its flow direction and side codes.  Faces that
// are none of the four get no convection term in this scheme.
Toward LinkOf(int f, double F) {
  if (F < 0.0) {
    if (Ftype1[f] == 2) return Toward::East;
    if (Ftype1[f] == 3) return Toward::North;
  } else {
    if (Ftype2[f] == 1) return Toward::South;
    if (Ftype2[f] == 4) return Toward::West;
  }
  return Toward::None;
}

Link LinkToward(Toward t) {
  switch (t) {
    case Toward::East: return Link{Ccelle, Cae, Caee, Cidist, Cjdist};
    case Toward::North: return Link{Ccelln, Can, Cann, Cjdist, Cidist};
    case Toward::South: return Link{Ccells, Cas, Cass, Cjdist, Cidist};
    default: return Link{Ccellw, Caw, Caww, Cidist, Cjdist};
  }
}

bool Opposite(int a, int b) { return a >= 1 && a <= 4 && b == (a + 1) % 4 + 1; }

void SecondOrderConvection(int f) {
  const int c1 = Fcell1[f], c2 = Fcell2[f];
  const double F = Fflux[f];
  const Toward t = LinkOf(f, F);
  if ((c1 == 0 && c2 == 0) || t == Toward::None) return;
  const Link k = LinkToward(t);
  const int down = F < 0.0 ? c1 : c2, U = F < 0.0 ? c2 : c1;
  if (!IsCellNumber(down) || !IsCellNumber(k.upstream[down]) || !IsCellNumber(U)) return;
  const double a = std::fabs(F);
  const int UU = k.upstream[U];
  double w = 1.0;
  if (IsCellNumber(UU)) {
    // Between differently oriented blocks the cell beyond is measured the
    // other way.
    const double eU = k.along[U];
    const double eUU = Opposite(Ftype1[f], Ftype2[f]) ? k.along[UU] : k.across[UU];
    w = (2.0 * eU + eUU) / (eU + eUU);
    k.row[U] += (w - 1.0) * a;
  }
  k.row[down] += w * a;
  k.second[down] = (1.0 - w) * a;
}

void SecondOrderFaces(int first, int last) {
  double* seconds[] = {Caee.data(), Caww.data(), Cass.data(), Cann.data()};
  for (int f = first; f <= last; ++f) {
    if (!Treated(f)) continue;
    for (int c : {Fcell1[f], Fcell2[f]})
      if (IsCellNumber(c))
        for (double* s : seconds) s[c] = 0.0;
  }
  for (int f = first; f <= last; ++f) {
    if (!Treated(f)) continue;
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    const double D = Diffusion(f, c1, c2);
    SetSide(c1, Ftype1[f], D);
    SetSide(c2, Ftype2[f], D);
  }
  for (int f = first; f <= last; ++f)
    if (Treated(f)) SecondOrderConvection(f);
}

enum class FaceScheme { Upwind, SecondOrder };

FaceScheme ChooseFaceScheme() {
  const bool flagged = Equation >= 0 && Equation < (int)std::size(SOUFlag) && SOUFlag[Equation] != 0;
  // Without the second-neighbour rows the solver solves the upwind form.
  return flagged && SecondNeighboursAllocated() ? FaceScheme::SecondOrder : FaceScheme::Upwind;
}

}  // namespace

void SedimentFaceCoefficients(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, NoSurfaces);
  switch (ChooseFaceScheme()) {
    case FaceScheme::Upwind: UpwindFaces(first, last); return;
    case FaceScheme::SecondOrder: SecondOrderFaces(first, last); return;
  }
}

}  // namespace telvo
