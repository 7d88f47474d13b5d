/*
 * Keeps the bed-layer loops inside their arrays and converts bed thickness to mass. Callers take
 * the column range and size count first, then skip each column whose bottom-cell lookup gives 0.
 */
#include "sediment/bed_layer_columns.h"

#include <algorithm>

#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

ColumnRange BedLayerColumns() {
  // Columns count from 1, so a dimension of N allows columns up to N - 1; an empty table gives a
  // last column of -1 at most, and the loops make no pass.
  const int bedColumns = (int)std::min({Bcell.size(), Barea.size(), BedMove.size(), BSedDistrib.dim(2)});
  return {std::max(ColumnStart, 1), std::min(ColumnEnd, bedColumns - 1)};
}

int BedLayerSizes() {
  const int rows = (int)std::min({BSedDistrib.dim(1), Cconc.dim(0), Berosion.dim(0)}) - 1;
  return std::min({NoSizes, rows, MaxBedLayerSizes});
}

int BedLayerCell(int c) {
  const int cell = Bcell[c];
  // A column without area would divide its deposit by zero.
  if (!IsCell(cell) || !(Barea[c] > 0.0)) return 0;
  return cell;
}

double BedThicknessMass(int c, double thickness) {
  return thickness * Barea[c] * 1000.0 * BedSolidFraction * SedimentDensity;
}

void BookSizeBedChange(int i, int c, double dz) { SizeBedChangeMass[i] += BedThicknessMass(c, dz); }

int ColumnGridI(int c) { return c < Bgridi.size() ? Bgridi[c] : 0; }
int ColumnGridJ(int c) { return c < Bgridj.size() ? Bgridj[c] : 0; }

void StopOnNegativeBedLayer(int c, double thickness) {
  if (thickness < 0.0) FatalStop(-44, "Error, negative bed layer at i,j=%d %d\n", ColumnGridI(c), ColumnGridJ(c));
}

}  // namespace telvo
