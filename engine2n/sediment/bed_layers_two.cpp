#include "sediment/bed_layers_two.h"

#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"
#include "sediment/two_layer_column.h"

namespace telvo {

namespace {

// Settling onto the bottom face minus pick-up, over the time step, as a bed
// thickness.
double OneSizeBedChange(int c, int cell) {
  const double A = Fareaz[Csurfb[cell]];
  return (Cconc[1][cell] * A * FallVelocity[1] - 0.001 * Berosion[1][c]) * TimeStep / (BedSolidFraction * Barea[c]);
}

// The same for each of several sizes, with the area guard of that path.
void SizeBedChanges(TwoLayerColumn& k) {
  const int c = k.c, cell = k.cell;
  const double A = Fareaz[Csurfb[cell]];
  for (int i = 1; i <= k.n; ++i)
    k.dz[i] = (1000.0 * Cconc[i][cell] * A * FallVelocity[i] - Berosion[i][c]) * 0.001 * TimeStep /
              (BedSolidFraction * (Barea[c] + 1e-20));
}

}  // namespace

void BedLayersTwo(double thickness) {
  if (!BedColumnArraysReady() || Berosion.empty() || BedMove.empty() || Barea.empty()) return;
  const int n = BedLayerSizes();
  const ColumnRange range = BedLayerColumns();
  if (n < 1 || range.last < range.first) return;
  const double X = thickness;
  // The thickness the inactive layer last gave, for the fraction report; it
  // carries over from column to column.
  double thick2 = 0.0;
  TwoLayerColumn k;
  for (int c = range.first; c <= range.last; ++c) {
    BedMove[c] = 0.0;
    const int cell = BedLayerCell(c);
    if (!cell) continue;
    if (n == 1) {
      TwoLayerOneSize(c, OneSizeBedChange(c, cell), X);
      continue;
    }
    k.c = c;
    k.cell = cell;
    k.n = n;
    ReadTwoLayerColumn(k);
    SizeBedChanges(k);
    TwoLayerSizeChanges(k);
    TwoLayerExchange(k, X, EmptyActiveLayer::Zero, thick2);
    WriteTwoLayerColumn(k);
    WarnTwoLayerSum(k);
    CheckTwoLayerFractions(k, thick2);
  }
}

}  // namespace telvo
