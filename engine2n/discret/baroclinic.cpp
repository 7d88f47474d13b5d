// BaroclinicSource: the choice of form, the layer form with its stored terms
// and the vertical damping.  The column-matched forms are in
// baroclinic_column_forms.cpp.
//
// Each call first turns every cell's temperature into its relative density,
// once, so that the walks read a number instead of evaluating the power law
// for every cell and each of its neighbours.
#include "discret/baroclinic.h"

#include <cmath>

#include "discret/baroclinic_walk.h"
#include "discret/water_density.h"
#include "model/model.h"
#include "model/vertical_damping.h"

namespace telvo {

using namespace baroclinic;

BaroclinicForm ChooseBaroclinicForm(int equation) {
  if (WaterTemperature != 1 || !(DensityFlag > 0)) return BaroclinicForm::None;
  // "F 67" 1 with "F 50" 0 leaves no constituent: nothing to read.
  if (NoWq < 1 || Cwq.empty() || CrelDensity.empty()) return BaroclinicForm::None;
  if (equation == 3)
    return StartProfileDampsVerticalVelocity() ? BaroclinicForm::VerticalDamping : BaroclinicForm::None;
  if (equation != 1 && equation != 2) return BaroclinicForm::None;
  // The surface-referenced form stands first: it replaces whatever the first
  // value asks for.
  if (DensityFaceMode == 3) return BaroclinicForm::SurfaceReferenced;
  if (DensityGradMode == 2 || DensityGradMode == 3) return BaroclinicForm::DepthMean;
  if (DensityGradMode <= 1) {
    // Only grids whose columns keep their levels side by side have layers
    // to compare; 1200 asks for the comparison without checking that.
    if (GridAlgorithm == 0) return BaroclinicForm::Layer;
    if (GridAlgorithm == 1200) return BaroclinicForm::LayerUnchecked;
  }
  return BaroclinicForm::None;
}

namespace {

void FillDensities() {
  for (int c = 1; c <= NoCells; ++c) CrelDensity[c] = RelativeWaterDensity(Cwq[0][c]);
}

// The cell before which the walk of the column topped by `top` ends: the
// first one with a lateral neighbour at another level; 0 when none has.
int LevelCheckEnd(int top) {
  for (int c = top; c > 0; c = Ccellb[c]) {
    for (int n : {Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c]})
      if (n > 0 && std::fabs(Czcenter[c] - Czcenter[n]) > 1e-7) return c;
  }
  return 0;
}

// One-sided sums towards the east and north neighbours, for the face terms.
struct OneSided {
  double e = 0.0, n = 0.0;

  void Step(int c, const LayerWalk& w) {
    if (Ccelle[c] > 0) e += w.increment[East] - w.increment[Own];
    if (Ccelln[c] > 0) n += w.increment[North] - w.increment[Own];
  }
};

void LayerColumn(int top, const Array1<double>& a, bool check) {
  const int end = check ? LevelCheckEnd(top) : 0;
  if (end == top) return;

  // First walk: the column sums whose depth means the second walk removes.
  LayerWalk w;
  OneSided side;
  double he = 0.0, se = 0.0, hn = 0.0, sn = 0.0;
  double h = 0.0, sew = 0.0, sns = 0.0, s = 0.0;
  for (int c = top; c > 0 && c != end; c = Ccellb[c]) {
    w.Step(c);
    side.Step(c, w);
    const double k = Ckdist[c];
    if (Ccelle[c] > 0) {
      he += k;
      se += k * side.e;
    }
    if (Ccelln[c] > 0) {
      hn += k;
      sn += k * side.n;
    }
    h += k;
    sew += k * w.dew;
    sns += k * w.dns;
    s += LayerForce(c, a, w.dew, w.dns);
  }

  LayerWalk v;
  OneSided again;
  for (int c = top; c > 0 && c != end; c = Ccellb[c]) {
    v.Step(c);
    again.Step(c, v);
    Csource[c] = Csource[c] - (LayerForce(c, a, v.dew, v.dns) - s * Ckdist[c] / h) * DensityFlag;
    Cbaro2[c] = v.dew - sew / h;
    Cbaro1[c] = v.dns - sns / h;
    if (Ccelle[c] > 0 && Csurfe[c] > 0) Fbaro[Csurfe[c]] = again.e - se / (he + 1e-30);
    if (Ccelln[c] > 0 && Csurfn[c] > 0) Fbaro[Csurfn[c]] = again.n - sn / (hn + 1e-30);
  }
}

// Stratification across cell c, relative density per metre, positive when
// the water below is heavier.
double Stratification(int c) {
  const int t = Ccellt[c], b = Ccellb[c];
  if (t > 0 && b > 0) return (CrelDensity[b] - CrelDensity[t]) / (Czcenter[t] - Czcenter[b]);
  if (b > 0) return (CrelDensity[b] - CrelDensity[c]) / (Ckdist[c] + Ckdist[b]);
  if (t > 0) return (CrelDensity[c] - CrelDensity[t]) / (Ckdist[c] + Ckdist[t]);
  return 0.0;
}

// The damping -B W, explicit up to the whole positive source, the rest
// implicit in the centre coefficient.
void VerticalDamping() {
  for (int c = CellFirst; c <= CellLast; ++c) {
    double b = TimeStep * Volume[c] * Stratification(c) * 1000 * 9.81;
    if (!(b > 0)) b = 0.0;
    double f = Csource[c] / (Cvelz[c] * b + 1e-10);
    if (f < 0) f = 0.0;
    if (f > 1) f = 1.0;
    Csource[c] = Csource[c] - b * f * Cvelz[c];
    Cap[c] = Cap[c] + b * (1 - f);
  }
}

}  // namespace

void BaroclinicSource() {
  if (CellFirst > CellLast) return;
  const BaroclinicForm form = ChooseBaroclinicForm(Equation);
  if (form == BaroclinicForm::None) return;
  FillDensities();
  if (form == BaroclinicForm::VerticalDamping) {
    VerticalDamping();
    return;
  }
  const Array1<double>& a = Equation == 2 ? Fareay : Fareax;
  for (int i = CellFirst; i <= CellLast; ++i) {
    if (Ccellt[i] != 0) continue;
    switch (form) {
      case BaroclinicForm::SurfaceReferenced: SurfaceReferencedColumn(i, a); break;
      case BaroclinicForm::DepthMean: DepthMeanColumn(i, a, DensityGradMode == 3); break;
      case BaroclinicForm::Layer: LayerColumn(i, a, true); break;
      case BaroclinicForm::LayerUnchecked: LayerColumn(i, a, false); break;
      default: break;
    }
  }
}

}  // namespace telvo
