// PressureGradientSource: per cell, differences of the pressure across the
// cell (east-west, south-north, bottom-top) times the matching components of
// the face-area vectors.  The formulation is chosen once per call; the loop
// of each one is its own, so a chunk pays for no test it does not need.
//
// A missing neighbour or face is number 0.  Element 0 of the shared arrays
// is never read where it would matter and never written: chunks of one
// parallel region call this at once.
#include "discret/pressure_gradient.h"

#include <cmath>

#include "discret/cell_gradient.h"
#include "model/model.h"

namespace telvo {

PressureForm ChoosePressureForm(int mode) {
  // Values that name no formulation are accepted by "F 114" and add no force.
  if (mode < 0 || mode == 7 || mode == 8) return PressureForm::None;
  if (mode >= 20) return PressureForm::FarNeighbour;
  if (mode >= 9) return PressureForm::NarrowFace;
  switch (mode) {
    case 0: return PressureForm::Plain;
    case 1: return PressureForm::Hydrostatic;
    case 2: return PressureForm::SecondOrderHydrostatic;
    case 3: return PressureForm::SecondOrder;
    case 4: return PressureForm::SlopeCorrected;
    case 5: return PressureForm::PlainLateral;
    default: return PressureForm::CellGradient;
  }
}

namespace {

// Differences across a cell per cell width.
struct Differences {
  double ew = 0.0, ns = 0.0, bt = 0.0;
};

// Minus-side neighbour m, plus-side neighbour p.
double BasicRule(const Array1<double>& q, int i, int m, int p) {
  if (m > 0 && p > 0) return (q[p] - q[m]) / 2;
  if (p > 0) return q[p] - q[i];
  if (m > 0) return q[i] - q[m];
  return 0.0;
}

// One-sided ends of a grid line reach one cell further along the line
// (`minusSide`, `plusSide`: the neighbour arrays of the direction).
double SecondOrderRule(const Array1<double>& q, int i, int m, int p, const Array1<int>& minusSide,
                       const Array1<int>& plusSide) {
  if (m > 0 && p > 0) return (q[p] - q[m]) / 2;
  if (p > 0) {
    const int pp = plusSide[p];
    return pp > 0 ? (4 * q[p] - q[pp] - 3 * q[i]) / 2 : q[p] - q[i];
  }
  if (m > 0) {
    const int mm = minusSide[m];
    return mm > 0 ? (3 * q[i] + q[mm] - 4 * q[m]) / 2 : q[i] - q[m];
  }
  return 0.0;
}

// The pressure difference at constant elevation, for a hydrostatic vertical
// distribution: the same cells and weights applied to the centre levels.
double HydrostaticBasic(int i, int m, int p) { return BasicRule(Pres, i, m, p) + 9810 * BasicRule(Czcenter, i, m, p); }

double HydrostaticSecondOrder(int i, int m, int p, const Array1<int>& minusSide, const Array1<int>& plusSide) {
  return SecondOrderRule(Pres, i, m, p, minusSide, plusSide) +
         9810 * SecondOrderRule(Czcenter, i, m, p, minusSide, plusSide);
}

double Area(const Array1<double>& a, int f) { return f > 0 ? a[f] : 0.0; }

// The force on cell i; the vertical term enters U and V only where the
// formulation keeps it.
double Force(int i, int eq, const Differences& d, bool vertical) {
  if (eq != 1 && eq != 2) return d.bt * Area(Fareaz, Csurft[i]);
  const Array1<double>& a = eq == 1 ? Fareax : Fareay;
  double g = d.ew * (Area(a, Csurfw[i]) + Area(a, Csurfe[i])) + d.ns * (Area(a, Csurfs[i]) + Area(a, Csurfn[i]));
  if (vertical) g += d.bt * (Area(a, Csurfb[i]) + Area(a, Csurft[i]));
  return 0.5 * g;
}

Differences PlainDifferences(int i, bool horizontal) {
  Differences d;
  if (horizontal) {
    d.ew = BasicRule(Pres, i, Ccellw[i], Ccelle[i]);
    d.ns = BasicRule(Pres, i, Ccells[i], Ccelln[i]);
  }
  d.bt = BasicRule(Pres, i, Ccellb[i], Ccellt[i]);
  return d;
}

Differences HydrostaticDifferences(int i, bool horizontal) {
  Differences d;
  if (horizontal) {
    d.ew = HydrostaticBasic(i, Ccellw[i], Ccelle[i]);
    d.ns = HydrostaticBasic(i, Ccells[i], Ccelln[i]);
  }
  d.bt = BasicRule(Pres, i, Ccellb[i], Ccellt[i]);
  return d;
}

Differences SecondOrderHydrostaticDifferences(int i, bool horizontal) {
  Differences d;
  if (horizontal) {
    d.ew = HydrostaticSecondOrder(i, Ccellw[i], Ccelle[i], Ccellw, Ccelle);
    d.ns = HydrostaticBasic(i, Ccells[i], Ccelln[i]);
  }
  d.bt = SecondOrderRule(Pres, i, Ccellb[i], Ccellt[i], Ccellb, Ccellt);
  return d;
}

Differences SecondOrderDifferences(int i, bool horizontal) {
  Differences d;
  if (horizontal) {
    d.ew = SecondOrderRule(Pres, i, Ccellw[i], Ccelle[i], Ccellw, Ccelle);
    d.ns = SecondOrderRule(Pres, i, Ccells[i], Ccelln[i], Ccells, Ccelln);
  }
  d.bt = BasicRule(Pres, i, Ccellb[i], Ccellt[i]);
  return d;
}

// Slope-corrected form, one horizontal direction: the pressure difference
// along the line between two centres less the local vertical gradient `r` /
// `h` times their elevation difference.  Computed with its own constants
// (the truncated right angle, the guard added to r) as the form stands.
double SlopeCorrectedDirection(int i, int m, int p, double h, double& r) {
  int u, l;
  const bool both = m > 0 && p > 0;
  if (both) {
    u = p, l = m;
  } else if (p > 0) {
    u = p, l = i;
  } else if (m > 0) {
    u = i, l = m;
  } else {
    return 0.0;
  }
  const double dP = both ? (Pres[u] - Pres[l]) / 2 : Pres[u] - Pres[l];
  const double dz = Czcenter[u] - Czcenter[l];
  const double dx = Cxcenter[u] - Cxcenter[l], dy = Cycenter[u] - Cycenter[l];
  const double dh = std::sqrt(dx * dx + dy * dy);
  const double L = std::sqrt(dh * dh + dz * dz);
  const double theta = std::asin(dz / L);
  const double U = both ? L / 2 : L, H = both ? dh / 2 : dh;
  r += 1e-20;
  const double alpha = 1.570796326 - theta;
  const double phi = std::atan((dP * h / (U * r) - std::cos(alpha)) / std::sin(alpha));
  return std::sin(phi) * r / (h * std::cos(phi)) * H;
}

// The W force uses the running vertical difference, so the lateral
// directions are evaluated (for their guards) in every equation.
double SlopeCorrectedForce(int i, int eq) {
  const int t = Ccellt[i], b = Ccellb[i];
  double r, h;
  if (t > 0 && b > 0) {
    r = (Pres[t] - Pres[b]) / 2;
    h = (Ckdist[t] + Ckdist[b] + 2 * Ckdist[i]) / 2;
  } else if (t > 0) {
    r = Pres[t] - Pres[i];
    h = Ckdist[t] + Ckdist[i];
  } else if (b > 0) {
    r = Pres[i] - Pres[b];
    h = Ckdist[i] + Ckdist[b];
  } else {
    r = 0.0;
    h = 1e-20;
  }
  Differences d;
  d.ew = SlopeCorrectedDirection(i, Ccellw[i], Ccelle[i], h, r);
  d.ns = SlopeCorrectedDirection(i, Ccells[i], Ccelln[i], h, r);
  d.bt = r;
  return Force(i, eq, d, false);
}

// Narrow-face form: a lateral face of almost no height (a cell wedged
// against the bed or the surface) is left out of the difference.
double NarrowFaceDifference(int i, int m, int p, bool narrowM, bool narrowP) {
  if (m > 0 && p > 0) {
    if (narrowM) return Pres[p] - Pres[i];
    if (narrowP) return Pres[i] - Pres[m];
    return (Pres[p] - Pres[m]) / 2;
  }
  return BasicRule(Pres, i, m, p);
}

Differences NarrowFaceDifferences(int i, bool horizontal, bool far) {
  Differences d;
  d.bt = BasicRule(Pres, i, Ccellb[i], Ccellt[i]);
  if (!horizontal) return d;
  int e = Ccelle[i], w = Ccellw[i], n = Ccelln[i], s = Ccells[i];
  if (far) {
    if (w <= 0) w = CwestFar[i];
    if (e <= 0) e = CeastFar[i];
    if (s <= 0) s = CsouthFar[i];
    if (n <= 0) n = CnorthFar[i];
  }
  // Corner cells: no lateral difference at all.
  if ((e <= 0 || w <= 0) && (n <= 0 || s <= 0)) return d;
  // Face heights are the cell's own, also after a substitution.
  const double kLimit = 0.2 * Ckdist[i], depthLimit = 0.1 * DepthLimit2;
  auto narrow = [&](int f, double width) {
    const double height = Area(Fareas, f) / width;
    return height < kLimit && height < depthLimit;
  };
  const double jw = 2 * Cjdist[i], iw = 2 * Cidist[i];
  d.ew = NarrowFaceDifference(i, w, e, narrow(Csurfw[i], jw), narrow(Csurfe[i], jw));
  d.ns = NarrowFaceDifference(i, s, n, narrow(Csurfs[i], iw), narrow(Csurfn[i], iw));
  return d;
}

// The loop of one formulation over the range; `force` gives cell i's force.
template <typename F>
void Subtract(int first, int last, F force) {
  for (int i = first; i <= last; ++i) Csource[i] -= force(i);
}

}  // namespace

void PressureGradientSource(int first, int last) {
  const int eq = Equation;
  const bool lateral = eq == 1 || eq == 2;
  switch (ChoosePressureForm(FarNeighbourMode)) {
    case PressureForm::None:
      return;
    case PressureForm::Plain:
      Subtract(first, last, [&](int i) { return Force(i, eq, PlainDifferences(i, lateral), true); });
      return;
    case PressureForm::Hydrostatic:
      Subtract(first, last, [&](int i) { return Force(i, eq, HydrostaticDifferences(i, lateral), false); });
      return;
    case PressureForm::SecondOrderHydrostatic:
      Subtract(first, last, [&](int i) { return Force(i, eq, SecondOrderHydrostaticDifferences(i, lateral), false); });
      return;
    case PressureForm::SecondOrder:
      Subtract(first, last, [&](int i) { return Force(i, eq, SecondOrderDifferences(i, lateral), true); });
      return;
    case PressureForm::SlopeCorrected:
      Subtract(first, last, [&](int i) { return SlopeCorrectedForce(i, eq); });
      return;
    case PressureForm::PlainLateral:
      Subtract(first, last, [&](int i) { return Force(i, eq, PlainDifferences(i, lateral), false); });
      return;
    case PressureForm::CellGradient:
      Subtract(first, last, [&](int i) { return CellGradient(Pres, eq, i); });
      return;
    case PressureForm::NarrowFace:
      Subtract(first, last, [&](int i) { return Force(i, eq, NarrowFaceDifferences(i, lateral, false), true); });
      return;
    case PressureForm::FarNeighbour: {
      // The cell-list builder makes the far arrays only for "F 114" 20;
      // without them nothing is substituted (the form of 9 to 19).
      const bool far = !CwestFar.empty() && !CeastFar.empty() && !CsouthFar.empty() && !CnorthFar.empty();
      Subtract(first, last, [&](int i) { return Force(i, eq, NarrowFaceDifferences(i, lateral, far), true); });
      return;
    }
  }
}

}  // namespace telvo
