/*
 * Derives strains, stresses and a stress state per cell from the solved displacements, all kept in
 * rows of `CStress`. `DisplacementDerivatives` fills rows 3 to 8, `ElasticStresses` rows 0 and 2,
 * and `StressStates` compares those two. `SolveStress` takes the derivatives before its three
 * solves, so row 4 lags the new displacements when the stresses read it.
 */
#include "sediment/stress_fields.h"

#include <cmath>

#include "discret/cell_gradient.h"
#include "model/model.h"
#include "sediment/cell_derivative.h"
#include "sediment/stress_chunks.h"

namespace telvo {

void DisplacementDerivatives() {
  InStressChunks(CellFirst, CellLast, [](int a, int b) {
    for (int c = a; c <= b; ++c) {
      CStress[3][c] = CellDerivative(Cvelx, 1, c);
      CStress[4][c] = CellDerivative(Cvelz, 3, c);
      CStress[5][c] = CellDerivative(Cvelx, 3, c);
      CStress[6][c] = CellDerivative(Cvelz, 1, c);
      CStress[7][c] = CStress[3][c];
      CStress[8][c] = CStress[3][c] + CStress[4][c];
    }
  });
}

void ElasticStresses() {
  const int variant = StressBoundaryType;
  const double twoMu = LameTwoMu, lambda = LameLambda;
  InStressChunks(CellFirst, CellLast, [=](int a, int b) {
    for (int c = a; c <= b; ++c) {
      const double V = Volume[c];
      // Row 0 is left alone here and keeps the zero set by `SolveStress`, so a non-zero row 2 ends
      // up with ratio 1 and state 1.
      if (variant == 5) {
        CStress[2][c] = CellGradient(Cvelz, 3, c) * twoMu / V;
      } else if (variant == 4) {
        const double wz = CellGradient(Cvelz, 3, c), ux = CellGradient(Cvelx, 1, c);
        CStress[0][c] = lambda * wz / V + (2 * twoMu + lambda) * ux / V;
        CStress[2][c] = (2 * twoMu + lambda) * wz / V + lambda * ux / V;
      } else {
        CStress[0][c] = CellGradient(Cvelx, 1, c) * twoMu / V + lambda * CStress[4][c];
        CStress[2][c] = CellGradient(Cvelz, 3, c) * twoMu / V;
      }
    }
  });
}

// The ratio passes 1 only when the two stresses differ in sign: -1 and -3 give 0.5, state 0; 1 and
// -3 give 2, state 2.
int StressState(double ratio) { return ratio > 1.1 ? 2 : ratio < 0.9 ? 0 : 1; }

void StressStates() {
  for (int c = CellFirst; c <= CellLast; ++c) {
    // Starting only from cells with none above visits each column once, from the top down.
    if (Ccellt[c] > 0) continue;
    // Cells are numbered bottom-up, so the walk ends; the count guards a
    // damaged list.
    for (int b = c, g = 0; b > 0 && g < NoCells; b = Ccellb[b], ++g) {
      const double s0 = CStress[0][b], s2 = CStress[2][b];
      double r = std::fabs((s0 - s2) / (s0 + 1e-20 + s2));
      // S0 + S2 = -1e-20 would divide by 0: a very large ratio.
      if (!std::isfinite(r)) r = 1e30;
      Cdebug[b] = r;
      Cactive[b] = StressState(r);
    }
  }
}

}  // namespace telvo
