/*
 * Shifts bed material from the columns around a higher grid point to those around a lower one,
 * size by size. `SlideMoveMaterial` drives it: `ErodeFromColumn` adds each size's volume to
 * `SlideSizeVolumes`, which is then divided by the total, because `DepositOnColumn` reads the same
 * entries as fractions. All erosion must therefore finish before the first deposit.
 */
#include "sediment/slide_transfer.h"

#include <algorithm>

#include "model/model.h"
#include "sediment/bed_grid_points.h"

namespace telvo {

namespace {

double ColumnArea(int b) { return b > 0 ? Barea[b] : 0.0; }

}  // namespace

int SlideSizes() {
  if (BSedDistrib.empty()) return 0;
  // Index 0 is no size in either table (layer thickness in one, total volume in the other), hence
  // the minus ones.
  return std::min({NoSizes, (int)BSedDistrib.dim(1) - 1, SlideSizeEntries - 1});
}

double SlideTopThickness() {
  if (SedThreshold > 0.0) return SedThreshold;
  double d = 0.0;
  for (int n = 1; n <= std::min(NoSizes, 20); ++n) d = std::max(d, Diameter[n]);
  return d;
}

void ErodeFromColumn(int b, double t) {
  const int sizes = SlideSizes();
  double& l1 = BSedDistrib[1][0][b];
  double& l0 = BSedDistrib[0][0][b];
  const double m1 = std::max(0.0, std::min(l1, t));
  for (int s = 1; s <= sizes; ++s) SlideSizeVolumes[s] += BSedDistrib[1][s][b] * m1 * Barea[b];
  // With l1 = 0.10, l0 = 0.03 and t = 0.05, m1 is 0.05 and m0 only 0.03, so the active layer ends
  // at 0.08 and the inactive one at 0.
  const double m0 = std::max(0.0, std::min(l0, m1));
  l0 -= m0;
  // What stays of the active layer mixes with what comes up from below.
  const double kept = l1 - m1;
  for (int s = 1; s <= sizes; ++s)
    BSedDistrib[1][s][b] = (kept * BSedDistrib[1][s][b] + m0 * BSedDistrib[0][s][b]) / (kept + m0 + 1e-30);
  l1 = kept + m0;
}

void DepositOnColumn(int b, double t) {
  const int sizes = SlideSizes();
  const double top = SlideTopThickness();
  double& l1 = BSedDistrib[1][0][b];
  double& l0 = BSedDistrib[0][0][b];
  // Negative when the active layer is already thicker than top; the surplus then goes below.
  const double a = std::min(top - l1, t);
  const double n = l1 + a + 1e-20;
  // q is the old active material that stays on top. With top = 0.10, l1 = 0.08 and t = 0.05: a =
  // 0.02, n = 0.10, q = 0.05, and 0.03 of old material goes below.
  const double q = std::min(l1, std::max(n - t, 0.0));
  for (int s = 1; s <= sizes; ++s) {
    const double f = SlideSizeVolumes[s];
    const double f1 = BSedDistrib[1][s][b];
    // Needs the old l0, l1 and active fraction, so both thicknesses change only after the loop.
    BSedDistrib[0][s][b] =
        (f1 * (l1 - q) + BSedDistrib[0][s][b] * l0 + f * std::max(t - n, 0.0)) / (t - a + l0 + 1e-20);
    BSedDistrib[1][s][b] = (f * std::min(n, t) + q * f1) / n;
  }
  l1 += a;
  l0 += t - a;
}

void SlideMoveMaterial(double dz, int c0, int c1, int c2, int c3, int c4, int c5, int iH, int jH, int iL, int jL) {
  const int sizes = SlideSizes();
  const double areaHigh = ColumnArea(c0) + ColumnArea(c1) + ColumnArea(c2) + ColumnArea(c3);
  const double areaLow = ColumnArea(c0) + ColumnArea(c1) + ColumnArea(c4) + ColumnArea(c5);
  // Nowhere to put the material: take none.
  if (!(areaLow > 0.0)) return;
  for (int s = 0; s <= sizes; ++s) SlideSizeVolumes[s] = 0.0;
  for (int b : {c0, c1, c2, c3})
    if (b > 0) ErodeFromColumn(b, dz / 4.0);
  double v = 0.0;
  for (int s = 1; s <= sizes; ++s) v += SlideSizeVolumes[s];
  SlideSizeVolumes[0] = v;
  if (!(v > 0.0)) return;
  // Both points move by the volume actually taken, so the bed volume of the
  // levels stays that of the layers.
  MovePointBed(iH, jH, -4.0 * v / areaHigh);
  MovePointBed(iL, jL, 4.0 * v / areaLow);
  for (int s = 1; s <= sizes; ++s) SlideSizeVolumes[s] /= v + 1e-30;
  for (int b : {c0, c1, c4, c5})
    if (b > 0) DepositOnColumn(b, v / areaLow);
}

}  // namespace telvo
