#include "sediment/displacement_equation.h"

#include "discret/cell_gradient.h"
#include "model/model.h"
#include "sediment/stress_chunks.h"

namespace telvo {

namespace {

double NeighbourSum(int c) { return Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c]; }

// A missing cell below has no neighbours either.
bool NoneOnSide(const Array1<int>& side, int c) {
  const int b = Ccellb[c];
  return side[c] <= 0 && (b <= 0 || side[b] <= 0);
}

// Equation 1, x.  A side without a neighbour in the cell and in the cell
// below borrows the coefficient of the opposite side.
void XCell(int variant, int c) {
  double s = 0.0;
  switch (variant) {
    case 0:
    case 1: s = LameLambda * CellGradient(Cvelz, 1, c); break;
    case 2: s = LameLambda * CellGradient(Cvelz, 1, c) / (2 * Ckdist[c]); break;
    case 3: s = -LameLambda * CellGradient(CStress[4], 1, c); break;
    case 4: s = LameLambda * CellGradient(CStress[4], 1, c); break;
    default: break;
  }
  Csource[c] = s;
  double ap = NeighbourSum(c);
  if (NoneOnSide(Ccelle, c)) ap += Caw[c];
  if (NoneOnSide(Ccellw, c)) ap += Cae[c];
  Cap[c] = ap;
}

void YCell(int c) {
  Csource[c] = 0.0;
  Cap[c] = NeighbourSum(c);
}

// Equation 3, vertical.  The bed holds a bottom cell at half a cell's
// distance: twice the coefficient of its top side.
void ZCell(int variant, int c) {
  double s = -9810 * Volume[c];
  switch (variant) {
    case 1: s += (StressFactor + LameLambda) * CellGradient(CStress[3], 3, c); break;
    case 2: s -= LameLambda * CellGradient(Cvelx, 3, c) / (2 * Cidist[c]); break;
    case 3: s -= LameLambda * CellGradient(CStress[3], 3, c); break;
    default: break;
  }
  Csource[c] = s;
  double ap = NeighbourSum(c);
  if (Ccellb[c] <= 0) ap += 2 * Cat[c];
  Cap[c] = ap;
}

}  // namespace

void DisplacementEquation(int equation) {
  if (equation < 1 || equation > 3) return;
  const int variant = StressBoundaryType;
  InStressChunks(CellFirst, CellLast, [equation, variant](int a, int b) {
    for (int c = a; c <= b; ++c) {
      if (equation == 1)
        XCell(variant, c);
      else if (equation == 2)
        YCell(c);
      else
        ZCell(variant, c);
      if (Cap[c] < 1e-5) Cap[c] = 1e-5;
    }
  });
}

}  // namespace telvo
