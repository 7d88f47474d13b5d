/*
 * Adds up what the neighbours and the pick-up bring to one bottom cell and subtracts the part tied
 * to its own concentration. Neighbours go through one guarded lookup, so cells at the edge need no
 * special case. With the extra lists, four more side sums join the same total, and those lists
 * must exist before they are asked for.
 */
#include "sediment/bottom_cell_balance.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

namespace {

double Conc(int i, int cell) { return cell >= 1 && cell <= NoCells ? Cconc[i][cell] : 0.0; }

// The coefficient-weighted concentrations of the extra neighbours on one
// side of a cell of an "F 137" grid: count cells numbered from the first.
double ExtraSide(int i, int cell, const Array1<int>& count, const Array2<int>& list, const Array2<double>& coef) {
  // Capping the count at the width of both tables keeps the reads inside the cell's row.
  const int n = std::min<int>(count[cell], (int)std::min(list.dim(1), coef.dim(1)));
  // Leaving here also avoids reading a first entry from a list without width.
  if (n < 1) return 0.0;
  const int first = list[cell][0];
  double sum = 0.0;
  for (int k = 0; k < n; ++k) sum += coef[cell][k] * Conc(i, first + k);
  return sum;
}

}  // namespace

bool BottomCellExtraListsReady() {
  return VerticalGridVariant >= 1 && !Cnomulte.empty() && !Cnomultw.empty() && !Cnomultn.empty() &&
         !Cnomults.empty() && !Cmulte.empty() && !Cmultw.empty() && !Cmultn.empty() && !Cmults.empty() &&
         !CaeExtra.empty() && !CawExtra.empty() && !CanExtra.empty() && !CasExtra.empty();
}

double BottomCellBalance(int i, int n, int c, int cell, bool extra) {
  const double K = n == 1 ? Cat[cell] : CatSize[i][cell];
  double F = Can[cell] * Conc(i, Ccelln[cell]) + Cas[cell] * Conc(i, Ccells[cell]) +
             Caw[cell] * Conc(i, Ccellw[cell]) + Cae[cell] * Conc(i, Ccelle[cell]) + K * Conc(i, Ccellt[cell]) +
             Berosion[i][c] - Cconc[i][cell] * BSizeWork[i][c];
  if (extra) {
    F += ExtraSide(i, cell, Cnomulte, Cmulte, CaeExtra);
    F += ExtraSide(i, cell, Cnomultw, Cmultw, CawExtra);
    F += ExtraSide(i, cell, Cnomultn, Cmultn, CanExtra);
    F += ExtraSide(i, cell, Cnomults, Cmults, CasExtra);
  }
  return F;
}

}  // namespace telvo
