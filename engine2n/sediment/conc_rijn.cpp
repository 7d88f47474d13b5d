#include "sediment/conc_rijn.h"

#include <algorithm>
#include <cmath>

#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_top_layer.h"
#include "sediment/bedform.h"
#include "sediment/bend_correction.h"
#include "sediment/critical_shear.h"
#include "sediment/slope_reduction.h"

namespace telvo {

namespace {

// Values fixed for one call.
struct RijnConstants {
  double ds;        // relative density - 1
  double G;         // D* per metre of diameter
  double sqrtGs;    // sqrt(Δs g)
  double tauFixed;  // fixed critical shear per metre of diameter, 0 for the curve
  bool bend;
};

struct RijnColumn {
  int b, c0, L, Nd;
  double h, d50, d90, tau0, tauEff, deltaOld, speed;
  BendFactors bend;
  bool slope;
  double K;
};

void CheckFractions(const RijnColumn& col, int i, int j) {
  const int L = col.L, b = col.b;
  auto layerLine = [&](int k) {
    BoogiePrintf("BSedDistrib[%d,%d] = %lf %lf %lf %lf\n", k, b, BSedDistrib[L][k][b], BSedDistrib[L][0][b],
                 BSedDistrib[0][k][b], BSedDistrib[0][0][b]);
  };
  double sum = 0.0;
  for (int k = 1; k <= NoSizes; ++k) {
    sum += BSedDistrib[L][k][b];
    if (BSedDistrib[L][k][b] > 1.01) {
      BoogiePrintf("Error 1 in concRijn: One size fraction is above unity\n");
      BoogiePrintf("At iteration %d, bed cell %d, cell %d, size %d, 2d index (%d,%d), Top=%d\n", Iter, b, col.c0, k,
                   i, j, L);
      layerLine(k);
    }
  }
  if (sum < 0.99 || sum > 1.01) {
    BoogiePrintf("Error 2 in concRijn. Fractions do not sum up to unity but to %lf\n", sum);
    BoogiePrintf("At iteration %d, bed cell %d, cell no %d, 2d cell no (%d,%d)\n", Iter, b, col.c0, i, j);
    for (int k = 1; k <= NoSizes; ++k) layerLine(k);
  }
}

// Grid columns beside (i, j) inside the block that hold no cells.
int DryNeighbours(const BlockRecord& r, int i, int j) {
  int n = 0;
  if (i != r.IFirst && GridZ[i - 1][j][0] == 0.0) ++n;
  if (i != r.ILast && GridZ[i + 1][j][0] == 0.0) ++n;
  if (j != r.JFirst && GridZ[i][j - 1][0] == 0.0) ++n;
  if (j != r.JLast && GridZ[i][j + 1][0] == 0.0) ++n;
  return n;
}

double ColumnDepth(int c0) {
  double sum = 0.0;
  for (int c = c0, steps = 0; IsCell(c) && steps < NoCells; c = Ccellt[c], ++steps) sum += Ckdist[c];
  return 2.0 * sum;
}

// "F 172": bed forms raise the grain shear stress by a depth ratio, at most
// the second value, to the power of the third.  A bed form that fills the
// depth takes the largest ratio.
double BedformShear(double tau0, double h, double d90, double deltaOld) {
  const double R = F172Max;
  double r;
  switch (ShearCorrection) {
    case 1: {
      const double below = h - 0.5 * (d90 + deltaOld);
      r = below > 0.0 ? h / below : R;
      break;
    }
    case 2:
    case 3: {
      const double below = h - 0.5 * deltaOld;
      r = below > 0.0 ? h / below : R;
      if (ShearCorrection == 3 && below > 0.0) r = std::max(r - 0.25, 1.0);
      break;
    }
    default:
      return tau0;
  }
  return tau0 * std::pow(std::min(r, R), F172Exponent);
}

// "F 169": the hiding factor of a grain of diameter d among the top layer's sizes.
double Hiding(const RijnColumn& col, double d) {
  if (NoSizes < 2) return 1.0;
  if (HidingMode == 2) return std::pow(d / col.d50, HidingExponent);
  if (HidingMode == 4) {
    double over = 0.0, under = 0.0;
    for (int m = 1; m <= NoSizes; ++m) {
      const double f = BSedDistrib[col.L][m][col.b], dm = Diameter[m];
      over += f * d / (d + dm);
      under += f * dm / (d + dm);
    }
    if (over == 0.0 && under == 0.0) return 1.0;
    return std::pow(over / under, HidingExponent);
  }
  return 1.0;
}

// Carries a concentration from the reference level a to the centre zc of
// the bottom cell along the Rouse profile (exponent Z).
double RouseTransfer(double c, double a, double zc, double h, double Z) {
  // A reference level at or above the surface has no profile to follow.
  if (a >= h) return c;
  auto limited = [](double P) { return std::clamp(P, ProfileMinFactor, 1.0); };
  if (zc - a > 1e-5) return c * limited(std::pow((h - zc) / zc * a / (h - a), Z));
  if (zc - a < -1e-5) return c / limited(std::pow((h - a) / a * zc / (h - zc), Z));
  return c;
}

// The standard normal distribution (Abramowitz and Stegun 26.2.17) at |x|.
double NormalShare(double x) {
  static const double b[5] = {0.31938153, -0.356563782, 1.781477937, -1.821255978, 1.330274429};
  const double t = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
  const double poly = t * (b[0] + t * (b[1] + t * (b[2] + t * (b[3] + t * b[4]))));
  return 1.0 - 0.3989422804 * std::exp(-0.5 * x * x) * poly;
}

// The reference concentration of one size at a transport stage T, by the
// bed-load form of "F 84".
double ReferenceConcentration(const RijnConstants& k, const RijnColumn& col, int size, double T, double tauC) {
  const double d = Diameter[size];
  const double Dstar = d * k.G;
  const int c0 = col.c0;
  const double kd = Ckdist[c0];
  const int form = BedloadMode >= 0 && BedloadMode <= 4 ? BedloadMode : 0;
  double c = 0.0;
  if (form == 0 || form == 2) {
    const double a = ReferenceLevelMode == 1 ? std::max({3.0 * col.d90, 0.5 * col.deltaOld, 0.01 * col.h}) : kd;
    c = RijnCoef * d * std::pow(T, RijnExpT) / (std::pow(Dstar, RijnExpD) * a);
    if (ReferenceLevelMode == 1) {
      const double Z = std::min(2.5 * FallVelocity[size] / std::sqrt(0.001 * col.tau0 + 1e-20), ProfileExpMax);
      c = RouseTransfer(c, a, kd, col.h, Z);
    }
  }
  if (form == 1 || form == 2)
    c += BedloadCoef * std::pow(d, BedloadExpDiam) * std::pow(T, BedloadExpT) * k.sqrtGs /
         (col.speed * 2.0 * kd * std::pow(Dstar, BedloadExpD) + 1e-20);
  // The guard keeps a bottom cell without flow at the cap, as forms 1 and 2.
  if (form == 3)
    c = 0.0053 * std::sqrt(d * d * d * k.ds * 9.81) * std::pow(T, 2.2) / (2.0 * kd * col.speed + 1e-20);
  if (form == 4) c = BedloadCoef * T;
  if (BedDataMode == 5) c *= NormalShare((tauC / col.tau0 - 1.0) / 0.45);
  return c;
}

// The bed roughness, for "F 90" 2 to 5 and "F 103" 0 to 3.
void BedRoughness(const RijnColumn& col, double Tb, double delta) {
  if (BedDataMode < 2 || BedDataMode > 5 || BedformMode < 0 || BedformMode > 3) return;
  const double ks0 = Roughness, d90 = col.d90;
  double ks;
  if (d90 >= Tb) {
    // A bed thinner than its grains.
    if (BedformMode == 1) ks = ks0;
    else if (BedformMode == 3) ks = std::max(ks0, 3.0 * Tb);
    else ks = std::max(std::min(ks0, d90), 3.0 * Tb);
  } else {
    ks = BedDataMode == 2 ? 3.0 * d90 : BedformRoughness(d90, delta, col.h);
  }
  Broughness[col.b] = ks;
}

void RijnBedColumn(const RijnConstants& k, const BlockRecord& r, int b, int c0) {
  const int i = Bgridi[b], j = Bgridj[b];
  RijnColumn col{};
  col.b = b;
  col.c0 = c0;
  col.L = TopBedLayer(b, SedimentMode == 3);
  const int L = col.L;
  CheckFractions(col, i, j);
  col.Nd = i >= 1 && i <= NoGridLinesI && j >= 1 && j <= NoGridLinesJ ? DryNeighbours(r, i, j) : 0;
  col.h = ColumnDepth(c0);
  col.d90 = TopLayerD90(L, b);
  col.d50 = TopLayerD50(L, b);
  BD90[b] = col.d90;
  col.tau0 = 300.0 * Ckinen[c0];
  col.speed = HorizontalSpeed(c0);
  col.deltaOld = Bformheight[b];
  double tau1 = BedformShear(col.tau0, col.h, col.d90, col.deltaOld);
  if (BedDataMode == 4 || BedDataMode == 5) tau1 *= std::pow(std::min(3.0 * col.d90 / Croughness[c0], 1.0), 0.25);
  if (k.bend) col.bend = BendCorrection(c0, col.Nd, col.h);
  col.tauEff = (k.bend && (F214Switch >= 1 || F215Switch >= 1)) ? tau1 * col.bend.shear : tau1;
  // The slope factor is the same for every size.
  col.K = 1.0;
  col.slope = BedSlopeReduction(b, c0, col.Nd, col.K);
  double stages = 0.0;
  for (int s = 1; s <= NoSizes; ++s) {
    const double d = Diameter[s];
    double tauC;
    if (k.tauFixed > 0.0) {
      tauC = k.tauFixed * d;
    } else {
      const double X = std::sqrt(0.001 * col.tau0) * d / 1e-6;
      tauC = k.ds * ShieldsParameter(F251Option, X) * 9810.0 * d;
    }
    const double H = Hiding(col, d);
    double tauCH = (tauC + 1e-20) * H;
    if (col.slope) tauCH = col.K * tauC * H + 1e-20;
    if (SizeCohesion[s] > 1e-10) tauCH += SizeCohesion[s];
    if (col.tau0 - tauCH > 1e-6) stages += (col.tau0 - tauCH) / tauCH;
    double c = 0.0;
    if (col.tauEff - tauCH > 1e-6) c = ReferenceConcentration(k, col, s, (col.tauEff - tauCH) / tauCH, tauCH);
    if (k.bend) c = c * col.bend.conc + col.bend.added;
    Bconc[s][b] = std::min(c, MaxBedConc);
  }
  const double Tb = BedThickness(L, b);
  const double deltaEq =
      EquilibriumBedformHeight(stages / NoSizes, TopLayerMeanDiameter(L, b), col.h, Tb);
  double delta = deltaEq;
  if (BedformMode == 2) {
    double S = 0.0;
    for (int s = 1; s <= NoSizes; ++s) S += Bconc[s][b] * BSedDistrib[L][s][b];
    const double rate =
        deltaEq == 0.0 ? 1.0
                       : std::min(1.0, S * col.speed * 2.0 * Ckdist[c0] * TimeStep / (0.5 * 7.3 * col.h * deltaEq));
    delta = col.deltaOld + rate * (deltaEq - col.deltaOld);
  }
  Bformheight[b] = delta;
  BedRoughness(col, Tb, delta);
}

}  // namespace

void concRijn() {
  if (!BedColumnArraysReady() || NoSizes < 1) return;
  RijnConstants k;
  k.ds = SedimentDensity - 1.0;
  // The exponent 0.3333 is part of the calibrated formula.
  k.G = std::pow(k.ds * 9.81e12, 0.3333);
  k.sqrtGs = std::sqrt(k.ds * 9.81);
  k.tauFixed = CriticalShields > 0.0 ? CriticalShields * k.ds * 9810.0 : 0.0;
  k.bend = BendCorrectionAsked();
  const int blocks = std::min(NoBlocks, MaxBlockRecords - 1);
  const int columns = (int)Bcell.size() - 1;
  for (int n = 1; n <= blocks; ++n) {
    const BlockRecord& r = Blocks[n];
    if (r.Active != 1) continue;
    const int first = std::max(r.FirstColumn, 1), last = std::min(r.LastColumn, columns);
    for (int b = first; b <= last; ++b) {
      const int c0 = Bcell[b];
      if (c0 <= 0 || !IsCell(c0)) continue;
      RijnBedColumn(k, r, b, c0);
    }
  }
}

}  // namespace telvo
