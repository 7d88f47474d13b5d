#include "discret/second_order_coefficients.h"

#include <cmath>

#include "discret/coefficient_sides.h"
#include "discret/face_quantities.h"
#include "model/model.h"

namespace telvo {

namespace {

void DiffusionFaces(int first, int last, bool bounded, bool friction) {
  const FaceSettings st = ReadFaceSettings();
  const SideArrays coef = SideArrays::Coefficients();
  const SideArrays second = SideArrays::SecondNeighbours();
  for (int f = first; f <= last; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    double E = 0.0;
    // A boundary face carries nothing in this branch, not even an inflow.
    if (c1 != 0 && c2 != 0) {
      const FaceConductance k = ConductanceOf(st, f, c1, c2, bounded);
      E = SecondOrderDiffusion(st, k, c1, c2, Fflux[f]);
      if (friction) E += FaceFrictionTerm(st, f, c1, c2);
    }
    coef.write(c1, Ftype1[f], E);
    second.write(c1, Ftype1[f], 0.0);
    coef.write(c2, Ftype2[f], E);
    second.write(c2, Ftype2[f], 0.0);
  }
}

// The cells of one face's convection: the downwind cell takes the upwind
// cell U and the cell UU beyond it; h are their half extents across the
// face's direction.
struct Upwind {
  int down, up, uu;
  const Array1<double>* hU;
  const Array1<double>* hUU;
  Array1<double>* downCoef;
  Array1<double>* downSecond;
  Array1<double>* upCoef;
};

// The rows of the convection tables.  Only a flux that runs with the regular
// orientation of the face's side codes gets convection; a face at a block
// join whose other side code is not the regular opposite ("mixed") takes the
// other horizontal extent for UU and, seen from the south, credits the
// upwind cell's west coefficient.
bool UpwindOf(int f, int c1, int c2, double F, Upwind& u) {
  if (F >= 0.0) {
    switch (Ftype2[f]) {
      case 1: {
        if (Ccells[c2] == 0) return false;
        const bool regular = Ftype1[f] == 3;
        u = {c2, c1, Ccells[c1], &Cjdist, regular ? &Cjdist : &Cidist, &Cas, &Cass, regular ? &Cas : &Caw};
        return true;
      }
      case 4: {
        if (Ccellw[c2] == 0) return false;
        const bool regular = Ftype1[f] == 2;
        u = {c2, c1, Ccellw[c1], &Cidist, regular ? &Cidist : &Cjdist, &Caw, &Caww, regular ? &Caw : &Cas};
        return true;
      }
      case 5:
        if (Ccellb[c2] == 0) return false;
        u = {c2, c1, Ccellb[c1], &Ckdist, &Ckdist, &Cab, &Cabb, &Cab};
        return true;
      default: return false;
    }
  }
  switch (Ftype1[f]) {
    case 2: {
      if (Ccelle[c1] == 0) return false;
      const bool regular = Ftype2[f] == 4;
      u = {c1, c2, Ccelle[c2], &Cidist, regular ? &Cidist : &Cjdist, &Cae, &Caee, &Cae};
      return true;
    }
    case 3: {
      if (Ccelln[c1] == 0) return false;
      const bool regular = Ftype2[f] == 1;
      u = {c1, c2, Ccelln[c2], &Cjdist, regular ? &Cjdist : &Cidist, &Can, &Cann, &Can};
      return true;
    }
    case 6:
      if (Ccellt[c1] == 0) return false;
      u = {c1, c2, Ccellt[c2], &Ckdist, &Ckdist, &Cat, &Catt, &Cat};
      return true;
    default: return false;
  }
}

}  // namespace

void SecondOrderDiffusionPass(int first, int last) { DiffusionFaces(first, last, true, true); }

void DiffusionCoefficientsSOU(int first, int last) { DiffusionFaces(first, last, false, false); }

void SecondOrderConvectionPass(int first, int last) {
  for (int f = first; f <= last; ++f) {
    if (FsideOpen[f] != 0) continue;
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    if (c1 == 0 && c2 == 0) continue;
    const double F = Fflux[f];
    Upwind u;
    if (!UpwindOf(f, c1, c2, F, u)) continue;
    const double a = std::fabs(F);
    // Without UU the inflow is plain upwind and the upwind cell keeps its own.
    double w = 1.0;
    if (u.uu >= 1) {
      const double hU = (*u.hU)[u.up], hUU = (*u.hUU)[u.uu];
      w = (2.0 * hU + hUU) / (hU + hUU);
    }
    (*u.downCoef)[u.down] += a * w;
    (*u.downSecond)[u.down] = (1.0 - w) * a;
    // The upwind cell passes on the extrapolated value, not its own: the
    // difference falls on its own upwind neighbour.
    if (u.uu >= 1 && u.up >= 1) (*u.upCoef)[u.up] += (w - 1.0) * a;
  }
}

}  // namespace telvo
