// Gauss-Seidel iterations of the water-level equation that lives in the
// bottom cell of every water column.
#include "model/model.h"
#include "solvers/multigrid.h"

namespace telvo {

namespace {

bool TakesPart(int b) { return Blocks[b].GridLevel == 0 && BlockSurfaceFlags[b] == 1; }

// One update of the nine-point equation at cell c; the diagonal neighbours
// are found through the lateral ones, by a second route when the first ends.
void NinePoint(int c) {
  const int W = Ccellw[c], E = Ccelle[c], S = Ccells[c], N = Ccelln[c];
  int SE = Ccelle[S];
  if (SE == 0) SE = Ccells[E];
  int SW = Ccellw[S];
  if (SW == 0) SW = Ccells[W];
  int NE = Ccelle[N];
  if (NE == 0) NE = Ccelln[E];
  int NW = Ccellw[N];
  if (NW == 0) NW = Ccelln[W];
  Cf[c] = (Cf[W] * Caw[c] + Csource[c] + Cf[E] * Cae[c] + Cf[S] * Cas[c] + Cf[N] * Can[c] + Cf[SE] * Cass[c] +
           Cf[SW] * Caww[c] + Cf[NE] * Caee[c] + Cf[NW] * Cann[c]) /
          Cap[c];
}

void FivePoint(int c) {
  if (Ccellb[c] != 0) return;
  const int W = Ccellw[c], E = Ccelle[c], S = Ccells[c], N = Ccelln[c];
  Cf[c] = (Cf[W] * Caw[c] + Csource[c] + Cf[E] * Cae[c] + Cf[S] * Cas[c] + Cf[N] * Can[c]) / Cap[c];
}

void NinePointPass(const BlockRecord& r, bool iUp, bool jUp) {
  for (int ii = r.IFirst; ii <= r.ILast; ++ii) {
    const int i = iUp ? ii : r.ILast - (ii - r.IFirst);
    for (int jj = r.JFirst; jj <= r.JLast; ++jj) {
      const int j = jUp ? jj : r.JLast - (jj - r.JFirst);
      const int c = (int)GridZ[i][j][0];
      if (c > 0) NinePoint(c);
    }
  }
}

}  // namespace

void SolveLevelEquation(int width) {
  if (width == 8) {
    // The second-neighbour arrays hold the diagonal coefficients.
    if (Caee.empty() || Caww.empty() || Cann.empty() || Cass.empty()) return;
    for (int it = 0; it < SurfSweeps1; ++it)
      for (int pass = 0; pass < 4; ++pass)
        for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b)
          if (TakesPart(b)) NinePointPass(Blocks[b], pass < 2, pass % 2 == 0);
    return;
  }
  if (width != 4) return;
  if (SurfaceMultigrid >= 1 && SurfSweeps2 < 10) AlgMGSurf();
  for (int it = 0; it < SurfSweeps2; ++it) {
    for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b)
      if (TakesPart(b))
        for (int c = Blocks[b].FirstCell; c >= 1 && c <= Blocks[b].LastCell; ++c) FivePoint(c);
    for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b)
      if (TakesPart(b))
        for (int c = Blocks[b].LastCell; c >= 1 && c >= Blocks[b].FirstCell; --c) FivePoint(c);
  }
}

}  // namespace telvo
