#include "sediment/bed_sed_distribution.h"

#include <algorithm>

#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"
#include "sediment/bottom_cell_balance.h"

namespace telvo {

namespace {

// The bed thickness of size i that the bottom cell's balance settles in
// this time step (negative: eroded).
double BalanceBedChange(int i, int n, int c, int cell) {
  return BottomCellBalance(i, n, c, cell, false) * 0.001 * TimeStep / (BedSolidFraction * (Barea[c] + 1e-20));
}

bool Ready(int n) {
  if (!BedColumnArraysReady() || Berosion.empty() || BSizeWork.empty() || BedMove.empty() || Barea.empty())
    return false;
  if (Cae.empty() || Caw.empty() || Can.empty() || Cas.empty()) return false;
  return n == 1 ? !Cat.empty() : !CatSize.empty();
}

}  // namespace

void WarnErosionBelowFixedBed(const TwoLayerColumn& k, double hn) {
  if (!(hn < 0.0)) return;
  const int c = k.c;
  BoogiePrintf("Warning, erosion %lf below fixed bed at i,j=%d %d\n", hn, ColumnGridI(c), ColumnGridJ(c));
  BoogiePrintf("Bedmove = %lf, bedmove = %lf, InactiveThickness = %lf\n", BedMove[c], k.diff, k.T0);
}

void BedSedDistribution(double T) {
  const int n = std::min<int>(BedLayerSizes(), BSizeWork.empty() ? 0 : (int)BSizeWork.dim(0) - 1);
  if (n < 1 || !Ready(n)) return;
  const ColumnRange range = BedLayerColumns();
  // The thickness the inactive layer last gave, for the fraction report; it
  // carries over from column to column.
  double thick2 = 0.0;
  TwoLayerColumn k;
  for (int c = range.first; c <= range.last; ++c) {
    BedMove[c] = 0.0;
    const int cell = BedLayerCell(c);
    if (!cell) continue;
    if (n == 1) {
      TwoLayerOneSize(c, BalanceBedChange(1, 1, c, cell), T);
      continue;
    }
    k.c = c;
    k.cell = cell;
    k.n = n;
    ReadTwoLayerColumn(k);
    for (int i = 1; i <= n; ++i) k.dz[i] = BalanceBedChange(i, n, c, cell);
    TwoLayerSizeChanges(k);
    const double hn = k.T1 + k.diff;
    TwoLayerExchange(k, T, EmptyActiveLayer::SizeOne, thick2);
    WriteTwoLayerColumn(k);
    WarnErosionBelowFixedBed(k, hn);
    WarnTwoLayerSum(k);
    CheckTwoLayerFractions(k, thick2);
  }
}

}  // namespace telvo
