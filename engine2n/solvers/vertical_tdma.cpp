// VerticalTDMA: one Thomas pass along the cell numbering.  Cells of a column
// are numbered bottom up, so the zero vertical coefficients at the bed and at
// the top of every column split the one chain into its columns; horizontal
// neighbours enter with their values at the start of the call.
#include "model/model.h"
#include "solvers/solver_stencil.h"
#include "solvers/solvers.h"

namespace telvo {

void VerticalTDMA() {
  int first = CellFirst, last = CellLast;
  if (SOUFlag[Equation] == 1 && SecondNeighboursAllocated()) {
    first = 1;
    last = NoCells;
  }
  // The recursion arrays are the nested-block feedback sums, which that
  // feedback fills afresh before it uses them.
  double* P = NestSum.data();
  double* Q = NestCount.data();
  double* x = Cf.data();
  P[first - 1] = 0.0;
  Q[first - 1] = 0.0;
  for (int c = first; c <= last; ++c) {
    const double den = Cap[c] - P[c - 1] * Cab[c] + 1e-20;
    P[c] = Cat[c] / den;
    double r = Can[c] * x[Ccelln[c]];
    r = r + Cas[c] * x[Ccells[c]];
    r = r + Cae[c] * x[Ccelle[c]];
    r = r + Caw[c] * x[Ccellw[c]];
    r = r + Csource[c];
    r = r + Cab[c] * Q[c - 1];
    Q[c] = r / den;
  }
  // Past the end of the array the cell after the range does not exist; its
  // factor P[last] is 0 for a top cell.
  double above = (last + 1 < Cf.size()) ? x[last + 1] : 0.0;
  for (int c = last; c >= first; --c) {
    x[c] = P[c] * above + Q[c];
    above = x[c];
  }
}

}  // namespace telvo
