#include "discret/power_law_variants.h"

#include <algorithm>

#include "discret/coefficient_sides.h"
#include "discret/face_quantities.h"
#include "model/model.h"

namespace telvo {

namespace {

// The upwind share by the direction of the side, not by the cell's role in
// the face: with the regular orientation both give the same.
inline double ShareByDirection(int side, double F) {
  return (side == 1 || side == 4 || side == 5) ? std::max(F, 0.0) : std::max(-F, 0.0);
}

// Per side code as seen from a face's cell P, with O the face's other cell:
// O's neighbour beyond it on that side, the sign that makes an inflow into P
// positive, and P's own face on the opposite side.
struct SouSide {
  const Array1<int>* beyond;
  double sigma;
  const Array1<int>* opposite;
};

constexpr SouSide kSouSides[7] = {
    {nullptr, 0.0, nullptr},
    {&Ccells, +1.0, &Csurfn},  // south
    {&Ccelle, -1.0, &Csurfw},  // east
    {&Ccelln, -1.0, &Csurfs},  // north
    {&Ccellw, +1.0, &Csurfe},  // west
    {&Ccellb, +1.0, &Csurft},  // bottom
    {&Ccellt, -1.0, &Csurfb},  // top
};

// The inflow from O is extrapolated from O and the cell beyond it with 1.5
// and -0.5; when P is the upwind cell of its opposite face it also gains half
// of that outflow towards O, the share of O in the value P passes on.
void WriteSou(const SideArrays& coef, const SideArrays& second, int P, int side, int O, double E, double F) {
  if (P < 1 || (unsigned)(side - 1) > 5u) return;
  const SouSide& s = kSouSides[side];
  const double in = s.sigma * F;
  if ((*s.beyond)[O] >= 1) {
    const double out = s.sigma * Fflux[(*s.opposite)[P]];
    coef.write(P, side, E + std::max(1.5 * in, 0.0) + std::max(0.5 * out, 0.0));
    second.write(P, side, 0.0 - std::max(0.5 * in, 0.0));
  } else {
    coef.write(P, side, E + std::max(in, 0.0));
    second.write(P, side, 0.0);
  }
}

}  // namespace

void PowerLawCoefficients(int first, int last) {
  const FaceSettings st = ReadFaceSettings();
  const SideArrays out = SideArrays::Coefficients();
  for (int f = first; f <= last; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    const double F = Fflux[f];
    // No convective share at a boundary face either.
    if (c1 == 0 || c2 == 0) {
      out.write(c1, Ftype1[f], 0.0);
      out.write(c2, Ftype2[f], 0.0);
      continue;
    }
    const FaceConductance k = ConductanceOf(st, f, c1, c2, true);
    const double v = PowerLawFaceFactor(st, k, F);
    double E;
    if (k.vertical && st.density) {
      const double vR = v * DensityDamping(st, c1, c2);
      E = k.geometry * vR * std::max(k.gamma * vR, st.minGamma);
    } else {
      E = k.D * v;
    }
    E += FaceFrictionTerm(st, f, c1, c2);
    out.write(c1, Ftype1[f], E + ShareByDirection(Ftype1[f], F));
    out.write(c2, Ftype2[f], E + ShareByDirection(Ftype2[f], F));
  }
}

void PowerLawCoefficientsSOUBegin() {
  Cidist[0] = 0.0;
  Cjdist[0] = 0.0;
  Fflux[0] = 0.0;
}

void PowerLawCoefficientsSOUFaces(int first, int last) {
  const FaceSettings st = ReadFaceSettings();
  const SideArrays coef = SideArrays::Coefficients();
  const SideArrays second = SideArrays::SecondNeighbours();
  for (int f = first; f <= last; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    if (c1 == 0 || c2 == 0) {
      for (const SideArrays* a : {&coef, &second}) {
        a->write(c1, Ftype1[f], 0.0);
        a->write(c2, Ftype2[f], 0.0);
      }
      continue;
    }
    const double F = Fflux[f];
    const FaceConductance k = ConductanceOf(st, f, c1, c2, true);
    const double E = SecondOrderDiffusion(st, k, c1, c2, F) + FaceFrictionTerm(st, f, c1, c2);
    WriteSou(coef, second, c1, Ftype1[f], c2, E, F);
    WriteSou(coef, second, c2, Ftype2[f], c1, E, F);
  }
}

void PowerLawCoefficientsSOU(int first, int last) {
  PowerLawCoefficientsSOUBegin();
  PowerLawCoefficientsSOUFaces(first, last);
}

}  // namespace telvo
