#include "sediment/bed_top_layer.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

bool BedColumnArraysReady() {
  return !Bcell.empty() && !Bgridi.empty() && !Bgridj.empty() && !BD90.empty() && !Bformheight.empty() &&
         !Broughness.empty() && !Bconc.empty() && !BSedDistrib.empty();
}

int TopBedLayer(int b, bool layered) {
  if (NoBedLayers == 2 && !layered) return 1;
  const int top = (int)BSedDistrib.dim(0) - 1;
  // Without per-column counts the top is the highest layer there is.
  if (Bnolayers.empty()) return top;
  const int L = Bnolayers[b];
  return L < 0 ? 0 : (L > top ? top : L);
}

namespace {

double TopLayerDiameter(int L, int b, double p, bool coarsestBelow) {
  const int n = NoSizes;
  if (n <= 1) return Diameter[1];
  auto f = [&](int k) { return BSedDistrib[L][k][b]; };
  // From the finest size towards the coarsest: the cumulative fraction at the
  // middle of size u first above p.
  double finer = 0.0;
  int u = n;
  double middle = 0.0;
  for (u = n; u >= 1; --u) {
    middle = finer + 0.5 * f(u);
    if (middle > p || u == 1) break;
    finer += f(u);
  }
  if (u == n && middle > p) return Diameter[n];
  if (u == 1 && !(middle > p) && coarsestBelow) return Diameter[1];
  const double both = f(u + 1) + f(u);
  // An empty bed has no middles to interpolate between.
  if (both == 0.0) return Diameter[u];
  const double t = (middle - p) * 2.0 / both;
  return (1.0 - t) * Diameter[u] + t * Diameter[u + 1];
}

}  // namespace

double TopLayerD90(int L, int b) { return TopLayerDiameter(L, b, 0.9, true); }

double TopLayerD50(int L, int b) { return TopLayerDiameter(L, b, 0.5, false); }

double TopLayerMeanDiameter(int L, int b) {
  double dm = 0.0;
  for (int k = 1; k <= NoSizes; ++k) dm += Diameter[k] * BSedDistrib[L][k][b];
  return dm;
}

double BedThickness(int L, int b) { return BSedDistrib[0][0][b] + BSedDistrib[L][0][b]; }

double HorizontalSpeed(int c) { return std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]); }

bool IsCell(int c) { return c >= 1 && c <= NoCells && c < MaxCeller; }

}  // namespace telvo
