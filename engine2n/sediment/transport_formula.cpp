/*
 * Turns transport rates into equilibrium concentrations, size by size, for each bed column. A walk
 * up the water column gives the depth, mean speed and shear that the formulas share through
 * FormulaColumn. For each size, FluxIntegral gives the water flux weighted by the Rouse profile,
 * and the chosen formula divides its rate by it, or by the bottom cell's flux alone for letter I.
 * The bed-form height comes after the sizes because it needs their summed excess shear, and the
 * roughness may need that height.
 */
#include "sediment/transport_formula.h"

#include <algorithm>
#include <cmath>

#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_top_layer.h"
#include "sediment/bedform.h"
#include "sediment/critical_shear.h"

namespace telvo {

namespace {

// What the formulas read of one bed column.
struct FormulaColumn {
  int b, c0, L;
  // tau may be reduced to the share of the grains, while ustar and S keep the full bed shear.
  double h, Um, tau, ustar, S, d90;
};

// The depth-integrated flux weight of a size falling at w: the flow through
// each cell weighted by the Rouse profile from the bottom cell's centre.
double FluxIntegral(const FormulaColumn& col, double w) {
  const int c0 = col.c0;
  const double a = Ckdist[c0], h = col.h;
  // The Rouse number with von Karman's constant 0.4: w 0.01 and ustar 0.05 give 0.5.
  const double Z = w / (0.4 * col.ustar);
  double I = 0.0, below = 0.0;
  // The step count ends the walk even if the links between cells should form a ring.
  for (int m = c0, steps = 0; IsCell(m) && steps < NoCells; m = Ccellt[m], ++steps) {
    const double zm = below + Ckdist[m];
    // `Ckdist` is half a cell height. Two cells with 0.5 each give h 2, a 0.5 and an upper centre
    // at 1.5, so the base is 0.111 and R is 0.333 for Z 0.5.
    const double R = m == c0 ? 1.0 : std::pow((h - zm) / zm * a / (h - a), Z);
    I += HorizontalSpeed(m) * 2.0 * Ckdist[m] * R;
    below += 2.0 * Ckdist[m];
  }
  return I;
}

double AckersWhite(const FormulaColumn& col, double s, double ds, double d, double I) {
  // The dimensionless grain size with viscosity 1e-6: d 0.001 and ds 1.65 give about 25, which
  // takes the fitted coefficients; above 60 they are constants.
  const double Dgr = std::pow(9.81 * ds, 0.33333) * d * std::pow(1e-6, -0.666666);
  double n, A, m, C;
  if (Dgr > 60.0) {
    n = 0.0, A = 0.17, m = 1.5, C = 0.025;
  } else {
    const double l = std::log10(Dgr);
    n = 1.0 - 0.56 * l;
    A = 0.23 / std::sqrt(Dgr) + 0.14;
    m = 9.66 / Dgr + 1.34;
    C = std::pow(10.0, 2.86 * l - l * l - 3.53);
  }
  if (Dgr < 1.0) {
    BoogiePrintf("Ackers/White formula not valid for this situation\n");
    n = 1.0;
  }
  const double Fgr = std::pow(col.ustar, n) / std::sqrt(9.81 * d * ds) *
                     std::pow(col.Um / (5.65685424949238 * std::log10(10.0 * col.h / d)), 1.0 - n);
  double X = 0.0;
  // Below the threshold A nothing moves; the test also keeps a negative base out of the power.
  if (Fgr / A - 1.0 >= 0.0) X = C * std::pow(Fgr / A - 1.0, m) * 1e6 * s * d * std::pow(col.Um / col.ustar, n) / col.h;
  return X / (1000.0 * s) / I;
}

double EngelundHansen(const FormulaColumn& col, int size, double ds, double d, double thetaG, double tauC,
                      double I) {
  const double q = 0.05 * col.Um * col.Um * std::pow(thetaG, 1.5) * std::sqrt(d / (9.81 * ds));
  const double c = std::fabs(I) > 1e-10 ? q / I : 0.0;
  // A value above 2.65 is reported but returned uncut.
  if (c > 2.65) {
    BoogiePrintf("Error Engelund Bconc(%d,%d) = %e\n", size, col.b, c);
    BoogiePrintf("  engelund,konc,eqshear = %e %e %e\n", q, I, tauC);
    BoogiePrintf("  velocity,slope,partfroude = %e %e %e\n", col.Um, col.S, thetaG);
  }
  return c;
}

// Bed load only: carried by the bottom cell alone.
double EinsteinBrown(const FormulaColumn& col, double ds, double d, double thetaG) {
  const double Ib = HorizontalSpeed(col.c0) * 2.0 * Ckdist[col.c0];
  if (Ib <= 1e-20) FatalStop(1, "Einsteins formula not valid for this situation");
  // 36 times the viscosity squared, 1e-12, gives 3.6e-11. Q falls with d cubed, so F1 approaches
  // 0.816 for coarse grains.
  const double Q = 3.6e-11 / (9.81 * d * d * d * ds);
  const double F1 = std::sqrt(0.66667 + Q) - std::sqrt(Q);
  const double q = F1 * std::sqrt(9.81 * ds * d * d * d) * 40.0 * thetaG * thetaG * thetaG;
  return q / Ib;
}

double MeyerPeterMuller(const FormulaColumn& col, double s, double ds, double tauC, double I) {
  // In this negated form a NaN shear also gives 0.
  if (!(col.tau - tauC >= 0.0)) return 0.0;
  return (s / ds) * 0.02578 * std::pow(col.tau - tauC, 1.5) / (1000.0 * s) / I;
}

double ShenHung(const FormulaColumn& col, double s, double w, double I) {
  const double Y = std::pow(3.28 * col.Um * std::pow(col.S, 0.57) / std::pow(3.28 * w, 0.32), 0.0075);
  // The large terms nearly cancel: at Y = 1 the exponent is 4.5. Changing one coefficient by 1
  // there changes C tenfold, so every digit counts.
  const double C = std::pow(10.0, -107404.5 + 324214.7 * Y - 326309.6 * Y * Y + 109503.9 * Y * Y * Y);
  return C / (1000.0 * s) / I;
}

double Yang(const FormulaColumn& col, double s, double d, double w, double I) {
  // The critical-velocity fit holds from X = 1.2 on (it is singular near 1.15).
  const double X = std::max(col.ustar * d / 1e-6, 1.2);
  // Vc is about 131 w at X = 1.2 and falls to about 2.06 w near 70, where the constant 2.05 takes
  // over.
  const double Vc = X < 70.0 ? w * (2.5 / (std::log10(X) - 0.06) + 0.66) : 2.05 * w;
  // Nothing moves below the critical velocity.
  if (col.Um <= Vc) return 0.0;
  const double grain = std::log10(w * d / 1e-6), shear = std::log10(col.ustar / w);
  const double logC = 5.435 - 0.286 * grain - 0.457 * shear +
                      (1.799 - 0.409 * grain - 0.314 * shear) * std::log10((col.Um - Vc) * col.S / w);
  return std::pow(10.0, logC) / (1000.0 * s) / I;
}

void FormulaRoughness(const FormulaColumn& col, double Tb, double delta) {
  const bool grains = BedDataMode == 2, forms = BedDataMode >= 3 && BedDataMode <= 5;
  if (!(grains || forms) || (BedformMode != 0 && BedformMode != 1)) return;
  const double ks0 = Roughness;
  double ks;
  // A layer no thicker than its d90 cannot supply a grain roughness. With Tb 0.002 and `Roughness`
  // 0.005, mode 0 gives 0.006 and mode 1 keeps 0.005.
  if (col.d90 >= Tb) ks = BedformMode == 0 ? std::max(ks0, 3.0 * Tb) : ks0;
  else ks = grains ? 3.0 * col.d90 : BedformRoughness(col.d90, delta, col.h);
  Broughness[col.b] = ks;
}

void FormulaBedColumn(int b, int c0, char letter) {
  const double s = SedimentDensity, ds = s - 1.0;
  FormulaColumn col{};
  col.b = b;
  col.c0 = c0;
  col.L = TopBedLayer(b, false);
  double sumZ = 0.0, sumU = 0.0;
  for (int m = c0, steps = 0; IsCell(m) && steps < NoCells; m = Ccellt[m], ++steps) {
    sumZ += Ckdist[m];
    sumU += HorizontalSpeed(m) * Ckdist[m];
  }
  col.Um = sumU / sumZ;
  col.h = 2.0 * sumZ;
  // Shear from turbulence, 1000 times 0.3 times k: k 0.01 gives 3 Pa and ustar 0.055. The small
  // term keeps ustar above zero, as it is divided by later.
  const double tau0 = 300.0 * Ckinen[c0] + 1e-20;
  col.ustar = std::sqrt(0.001 * tau0);
  col.S = tau0 / (9810.0 * col.h + 1e-20);
  col.d90 = TopLayerD90(col.L, b);
  BD90[b] = col.d90;
  col.tau = tau0;
  // The cap at 1 means the shear is never raised. With d90 0.001 and roughness 0.048 the ratio is
  // 0.0625 and the shear is halved.
  if (BedDataMode == 4 || BedDataMode == 5) col.tau *= std::pow(std::min(3.0 * col.d90 / Croughness[c0], 1.0), 0.25);
  const double tauFixed = std::fabs(CriticalShields) * ds * 9810.0;
  double stages = 0.0;
  for (int k = 1; k <= NoSizes; ++k) {
    const double d = Diameter[k], w = FallVelocity[k];
    // A positive `CriticalShields` is used as it stands; otherwise the parameter follows from the
    // grain Reynolds number. The 1e-20 keeps tauC usable as a divisor.
    const double tauC = CriticalShields > 0.0
                            ? tauFixed * d + 1e-20
                            : ShieldsParameter(0, col.ustar * d / 1e-6) * ds * 9810.0 * d + 1e-20;
    const double I = FluxIntegral(col, w);
    // Summed before the flux test, so a size that gets no concentration still counts toward the
    // bed forms.
    stages += std::max((col.tau - tauC) / tauC, 0.0);
    const double thetaG = col.tau / (1000.0 * 9.81 * ds * d);
    if (I < 1e-10) {
      Bconc[k][b] = 0.0;
      continue;
    }
    switch (letter) {
      case 'A': Bconc[k][b] = AckersWhite(col, s, ds, d, I); break;
      case 'E': Bconc[k][b] = EngelundHansen(col, k, ds, d, thetaG, tauC, I); break;
      case 'I': Bconc[k][b] = EinsteinBrown(col, ds, d, thetaG); break;
      case 'M': Bconc[k][b] = MeyerPeterMuller(col, s, ds, tauC, I); break;
      case 'S': Bconc[k][b] = ShenHung(col, s, w, I); break;
      case 'Y': Bconc[k][b] = Yang(col, s, d, w, I); break;
      default: break;
    }
  }
  const double Tb = BedThickness(col.L, b);
  const double delta = EquilibriumBedformHeight(stages / NoSizes, TopLayerMeanDiameter(col.L, b), col.h, Tb);
  Bformheight[b] = delta;
  FormulaRoughness(col, Tb, delta);
}

}  // namespace

void TransportFormula() {
  if (!BedColumnArraysReady() || NoSizes < 1) return;
  if (!BoogieOpenAppend()) {
    SetBoogieUnopenedText();
    return;
  }
  const char letter = SedimentFormula;
  const int first = std::max(ColumnStart, 1), last = std::min(ColumnEnd, (int)Bcell.size() - 1);
  for (int b = first; b <= last; ++b) {
    const int c0 = Bcell[b];
    // A column without a bottom cell is skipped and keeps its earlier values.
    if (c0 <= 0 || !IsCell(c0)) continue;
    FormulaBedColumn(b, c0, letter);
  }
  BoogieClose();
}

}  // namespace telvo
