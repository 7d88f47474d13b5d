#include "discret/face_quantities.h"

#include "discret/water_density.h"

namespace telvo {

namespace {

double EquationDiffusionFactor() {
  if ((TurbulenceModel == 15 || TurbulenceModel == 16) && Equation > 3) return 0.5;
  if (TurbulenceModel == 1 && Equation > 3) return 1.3900472616068946;
  if (TurbulenceModel == 14 && Equation == 5) return 1.5;
  return 1.0;
}

// Variants 3 and 4 scale by the bed-form height over the depth of the two
// cells' columns; without those arrays they have nothing to scale.
int FrictionVariant() {
  const int v = FaceFrictionFlag;
  if (v < 1 || v > 4) return 0;
  if (v >= 3 && (Ccolumn.empty() || Bformheight.empty() || Bdepth.empty())) return 0;
  return v;
}

}  // namespace

FaceSettings ReadFaceSettings() {
  FaceSettings st;
  st.s = EquationDiffusionFactor();
  st.constantGamma = TurbulenceModel == 6;
  st.gammaLateral = DampingConst1;
  st.gammaVertical = DampingConst2;
  st.minGammaVertical = TurbDensFlag == 3;
  st.minGamma = MinGamma;
  st.damp1 = DensDamp1;
  st.damp2 = DensDamp2;
  st.density = TurbDensFlag > 0 && DensityFlag > 0;
  // Without a temperature row the damping is R = 1; with the exponent 0 it is
  // 1 whatever the temperatures are.
  st.temperatureDamping = st.density && !Cwq.empty() && DensDampExponent != 0.0;
  st.densityFlag = DensityFlag;
  st.dampExponent = DensDampExponent;
  st.friction = FrictionVariant();
  st.frictionFactor = FaceFrictionFactor;
  return st;
}

double DensityDamping(const FaceSettings& st, int c1, int c2) {
  if (!st.temperatureDamping) return 1.0;
  const double r1 = RelativeWaterDensity(Cwq[0][c1]);
  const double r2 = RelativeWaterDensity(Cwq[0][c2]);
  const double dz = Ckdist[c1] + Ckdist[c2];
  const double u1 = std::sqrt(Cvelx[c1] * Cvelx[c1] + Cvely[c1] * Cvely[c1]);
  const double u2 = std::sqrt(Cvelx[c2] * Cvelx[c2] + Cvely[c2] * Cvely[c2]);
  double dU = (u1 + 1e-6) - u2;
  // Equal speeds up to the offset: a layer without shear, damped fully when stable.
  if (dU == 0.0) dU = 1e-6;
  const double h = dz / dU;
  double Ri = -9.81 * ((r2 - r1) / dz) * (h * h);
  if (Ri < 0.0) Ri = 0.0;
  const double x = 1.0 + 10.0 * st.densityFlag * Ri;
  return std::pow(std::pow(x, -1.5), st.dampExponent);
}

double FaceFriction(const FaceSettings& st, int f, int c1, int c2) {
  const int v = st.friction;
  if (v == 0) return 0.0;
  // Only faces between bed cells: a cell without a cell below sits on the bed.
  if ((v == 2 || v == 4) && Ccellb[c1] != 0 && Ccellb[c2] != 0) return 0.0;
  const double ux = (Cvelx[c1] + Cvelx[c2]) / 2.0;
  const double uy = (Cvely[c1] + Cvely[c2]) / 2.0;
  double a = Fareas[f] * 1000.0 * st.frictionFactor * std::sqrt(ux * ux + uy * uy);
  if (v >= 3) {
    const int b1 = Ccolumn[c1], b2 = Ccolumn[c2];
    a = a * 0.5 * (Bformheight[b1] + Bformheight[b2]) / (1e-30 + Bdepth[b1] + Bdepth[b2]);
  }
  return a;
}

}  // namespace telvo
