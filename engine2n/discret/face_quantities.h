// The quantities of one face that the convection-diffusion coefficient
// routines form alike: the per-equation diffusion factor s, the distance
// weight g, the face diffusivity, the power-law factor A, the Richardson
// damping R of vertical-type faces and the face-friction term.  The settings
// are read once per call into FaceSettings, so the face loops test locals.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace telvo {

struct FaceSettings {
  double s = 1.0;               // per-equation diffusion factor
  bool constantGamma = false;   // turbulence model 6: the "F 77" diffusivities
  double gammaLateral = 0.0, gammaVertical = 0.0;
  bool minGammaVertical = false;  // "F 71" 3: vertical-type faces take MinGamma
  double minGamma = 0.0;
  double damp1 = 1.0, damp2 = 1.0;  // "F 76" first and second values
  // Richardson damping switched on ("F 71" and "F 40" above 0); R itself is
  // 1 without a temperature row or with the default exponent 0.
  bool density = false;
  bool temperatureDamping = false;  // R formed from row 0 of Cwq
  double densityFlag = 0.0, dampExponent = 0.0;
  // "F 176"; 0 when the variant adds nothing (unknown, or 3 and 4 without
  // the bed-column arrays they read).
  int friction = 0;
  double frictionFactor = 0.0;
};

// The settings as they stand now, for the equation named by `Equation`.
FaceSettings ReadFaceSettings();

// Between a cell and the cell below or above it.
inline bool VerticalTypeFace(int f) { return Ftype1[f] == 5 || Ftype2[f] == 5; }

inline double DistanceWeight(int f) { return 1.0 / (1e-20 + Fdist1[f] + Fdist2[f]); }

// Where the diffusivity of a face comes from: a value of its own ("F 71" 3
// puts MinGamma on vertical-type faces, model 6 the "F 77" constants) or
// the two cells' values, `Cgammaz` on vertical-type faces unless
// `lateralOnly` (the multi-level branch), `Cgamma` on the others.  The
// writers take a cell's value by the same rule (discret/momentum_diffusivities.h).
struct FaceDiffusivitySource {
  bool fixed = false;
  double value = 0.0;     // when fixed
  bool vertical = false;  // else: the cells' `Cgammaz` (true) or `Cgamma`
};

inline FaceDiffusivitySource DiffusivitySource(const FaceSettings& st, bool vertical, bool lateralOnly) {
  if (st.minGammaVertical && vertical) return {true, st.minGamma, false};
  if (st.constantGamma) return {true, vertical ? st.gammaVertical : st.gammaLateral, false};
  return {false, 0.0, vertical && !lateralOnly};
}

// A test's view into the assembly: when set, every face diffusivity formed
// below is reported with its face and its two cells (c1 weighted by the
// face's Fdist2, c2 by its Fdist1), before the bound and the face's own
// factors.
inline void (*FaceDiffusivityHook)(int f, double gamma, int c1, int c2) = nullptr;

// The face diffusivity before any lower bound and any factor of the face:
// its own value (DiffusivitySource), else the distance-weighted mean of the
// two cells' values.
inline double FaceDiffusivity(const FaceSettings& st, int f, int c1, int c2, bool vertical, double g,
                              bool lateralOnly) {
  const FaceDiffusivitySource source = DiffusivitySource(st, vertical, lateralOnly);
  double gamma;
  if (source.fixed) {
    gamma = source.value;
  } else {
    const Array1<double>& cell = source.vertical ? Cgammaz : Cgamma;
    gamma = (Fdist1[f] * cell[c2] + Fdist2[f] * cell[c1]) * g;
  }
  if (FaceDiffusivityHook) FaceDiffusivityHook(f, gamma, c1, c2);
  return gamma;
}

// (1 - 0.1 P)^5 with the cell Peclet number P = |F / D| bounded by 20; 0
// from P = 10 on.
inline double PowerLawFactor(double flux, double conductance) {
  const double P = std::min(std::fabs(flux / (1e-20 + conductance)), 20.0);
  const double t = 1.0 - 0.1 * P;
  if (!(t > 0.0)) return 0.0;
  const double t2 = t * t;
  return t2 * t2 * t;
}

// R of the vertical-type face between c1 (regularly the lower cell) and c2.
double DensityDamping(const FaceSettings& st, int c1, int c2);

// The friction term of a face between two existing cells whose first side
// code is 1 to 4.
double FaceFriction(const FaceSettings& st, int f, int c1, int c2);

// The friction term where a face carries one: horizontal-type faces (first
// side code 1 to 4) of an interior face; 0 elsewhere.
inline double FaceFrictionTerm(const FaceSettings& st, int f, int c1, int c2) {
  if (st.friction == 0 || Ftype1[f] < 1 || Ftype1[f] > 4) return 0.0;
  return FaceFriction(st, f, c1, c2);
}

// The conductance of an interior face: its diffusivity (raised to MinGamma
// when `bounded`), the geometric factor Fareas g s and D.
struct FaceConductance {
  bool vertical;
  double gamma;
  double geometry;
  double D;
};

inline FaceConductance ConductanceOf(const FaceSettings& st, int f, int c1, int c2, bool bounded) {
  FaceConductance k;
  k.vertical = VerticalTypeFace(f);
  const double g = DistanceWeight(f);
  k.gamma = FaceDiffusivity(st, f, c1, c2, k.vertical, g, false);
  if (bounded) k.gamma = std::max(k.gamma, st.minGamma);
  k.geometry = Fareas[f] * g * st.s;
  k.D = k.gamma * Fareas[f] * g * st.s;
  return k;
}

// The face factor v of the power-law schemes: DensDamp1 on horizontal-type
// faces, which take no power-law reduction, A DensDamp2 on vertical-type ones.
inline double PowerLawFaceFactor(const FaceSettings& st, const FaceConductance& k, double flux) {
  return k.vertical ? PowerLawFactor(flux, k.D) * st.damp2 : st.damp1;
}

// The diffusion part of the second-order schemes: D itself, without A or the
// "F 76" factors, except on a vertical-type face under density damping, where
// the damped effective diffusivity is raised to at least MinGamma.
inline double SecondOrderDiffusion(const FaceSettings& st, const FaceConductance& k, int c1, int c2, double flux) {
  if (!(k.vertical && st.density)) return k.D;
  const double damped = k.gamma * PowerLawFactor(flux, k.D) * st.damp2 * DensityDamping(st, c1, c2);
  return k.geometry * std::max(damped, st.minGamma);
}

}  // namespace telvo
