#include "discret/multi_connection_coefficients.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "discret/face_quantities.h"
#include "model/model.h"

namespace telvo {

namespace {

// One lateral side of a cell, seen from the cell c: its list of facing
// cells, the face of a facing cell n towards c, the cell beyond n and n's
// neighbour back towards c.
struct Side {
  const Array1<int>& count;
  const Array2<int>& list;
  Array2<double>& entries;
  Array2<double>& entries2;
  Array1<double>& single;   // c's own coefficient for the side
  Array1<double>& facing;   // n's coefficient towards c
  const Array1<int>& faceOfFacing;
  const Array1<int>& beyond;
  const Array1<int>& back;
  // Sign of a flux from c into n (+1 when the face's first cell is c's side).
  double outward;
  // The north lists take the bare conductance in the second-order version.
  bool powerLawSecondOrder;
};

struct Conductance {
  double F, D, E;
};

// The lateral face diffusivity of the other faces (the "F 77" constant
// under model 6 too), without their bound MinGamma; the facing cell's value
// always takes the weight Fdist1.
Conductance FaceConductance(const FaceSettings& st, int c, int n, int f) {
  const double F = Fflux[f];
  const double g = DistanceWeight(f);
  const double D = FaceDiffusivity(st, f, c, n, false, g, false) * (Fareas[f] * g);
  return {F, D, D * PowerLawFactor(F, D)};
}

// Up to `count` facing cells numbered from the list's first one, within the
// row and the cell arrays.
template <typename Fn>
void ForFacing(const Side& s, int c, Fn fn) {
  const int count = std::min<int>(s.count[c], (int)s.entries.dim(1));
  if (count < 1) return;
  const int first = s.list[c][0];
  for (int i = 0; i < count; ++i) {
    const int n = first + i;
    if (n < 1 || n >= MaxCeller) break;
    fn(i, n);
  }
  s.single[c] = 0.0;
}

void FirstOrderSide(const FaceSettings& st, const Side& s, int c) {
  ForFacing(s, c, [&](int i, int n) {
    const Conductance k = FaceConductance(st, c, n, s.faceOfFacing[n]);
    const double out = s.outward * k.F;  // flux from c into n
    s.facing[n] = std::max(out, 0.0) + k.E;
    s.entries[c][i] = std::max(-out, 0.0) + k.E;
  });
}

void SecondOrderSide(const FaceSettings& st, const Side& s, int c) {
  ForFacing(s, c, [&](int i, int n) {
    const Conductance k = FaceConductance(st, c, n, s.faceOfFacing[n]);
    const double E = s.powerLawSecondOrder ? k.E : k.D;
    const double out = s.outward * k.F;
    // No flux counts as an outflow: the entries of the previous equation
    // must not stay.
    if (!(out < 0.0)) {
      s.entries[c][i] = E;
      s.entries2[c][i] = 0.0;
      return;
    }
    const double F = std::fabs(k.F);
    const int uu = s.beyond[n];
    if (uu < 1) {
      s.entries[c][i] = E + F;
      s.entries2[c][i] = 0.0;
      return;
    }
    double w = (2.0 * Cidist[n] + Cidist[uu]) / (Cidist[n] + Cidist[uu]);
    s.entries2[c][i] = -(w - 1.0) * F;
    if (s.back[n] > 0) w *= 1.33;
    s.entries[c][i] = E + F * w;
  });
}

}  // namespace

void PowerLawCoefficientsMulti() {
  if (VerticalGridVariant == 0 || CellFirst > CellLast) return;
  const int order = (Equation >= 0 && Equation < (int)std::size(SOUFlag)) ? SOUFlag[Equation] : 0;
  if (order < 0) return;
  const bool second = order > 0;
  // Lists that were never made hold no facing cells.
  for (const Array1<int>* a : {&Cnomulte, &Cnomultw, &Cnomultn, &Cnomults})
    if (a->empty()) return;
  for (const Array2<int>* a : {&Cmulte, &Cmultw, &Cmultn, &Cmults})
    if (a->empty()) return;
  for (const Array2<double>* a : {&CaeExtra, &CawExtra, &CanExtra, &CasExtra})
    if (a->empty()) return;
  if (second)
    for (const Array2<double>* a : {&CaeExtra2, &CawExtra2, &CanExtra2, &CasExtra2})
      if (a->empty()) return;

  // East: n's west face, c is its first cell; west: n's east face, c second;
  // north and south likewise with the j faces.
  const Side sides[4] = {
      {Cnomulte, Cmulte, CaeExtra, CaeExtra2, Cae, Caw, Csurfw, Ccelle, Ccellw, +1.0, true},
      {Cnomultw, Cmultw, CawExtra, CawExtra2, Caw, Cae, Csurfe, Ccellw, Ccelle, -1.0, true},
      {Cnomultn, Cmultn, CanExtra, CanExtra2, Can, Cas, Csurfs, Ccelln, Ccells, +1.0, false},
      {Cnomults, Cmults, CasExtra, CasExtra2, Cas, Can, Csurfn, Ccells, Ccelln, -1.0, true},
  };
  const FaceSettings st = ReadFaceSettings();
  const int last = std::min(CellLast, MaxCeller - 1);
  for (int c = std::max(CellFirst, 1); c <= last; ++c)
    for (const Side& s : sides) {
      if (second)
        SecondOrderSide(st, s, c);
      else
        FirstOrderSide(st, s, c);
    }
}

}  // namespace telvo
