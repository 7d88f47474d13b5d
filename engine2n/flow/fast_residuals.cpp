/*
 * Measures how far the coupled unknowns are from satisfying the equations just assembled.
 * FastResiduals checks the references, picks one of two compiled forms of the cell loop by the
 * second-order flag, and scales the five sums into MaxResidual. It has to run after the centre
 * coefficients are inverted and before the solve, because the loop reads FastVars2 as 1/a_P and
 * FastVars as the values still to be improved.
 */
#include "flow/fast_residuals.h"

#include <cmath>
#include <cstdio>

#include "flow/cell_links.h"
#include "flow/residual.h"
#include "model/model.h"

namespace telvo {

namespace {

// The neighbour beyond neighbour n on the same side.
int Beyond(const Array1<int>& side, int n) { return IsCellLink(n) ? CellOrZero(side[n]) : 0; }

// A compile-time switch, so the six-neighbour form never indexes the second-neighbour arrays,
// which may be empty.
template <bool Second>
void Sums(double (&R)[5]) {
  Array1<double>* fields[5] = {&Cvelx_res, &Cvely_res, &Cvelz_res, &Ckinen_res, &Cepsilon_res};
  const bool keep = KeepResiduals == 1;
  for (int v = 0; v < 5; ++v)
    if (fields[v]->empty()) fields[v] = nullptr;
  for (int P = CellFirst; P <= CellLast; ++P) {
    const int e = CellOrZero(Ccelle[P]), w = CellOrZero(Ccellw[P]), n = CellOrZero(Ccelln[P]);
    const int s = CellOrZero(Ccells[P]), t = CellOrZero(Ccellt[P]), b = CellOrZero(Ccellb[P]);
    int ee = 0, ww = 0, nn = 0, ss = 0, tt = 0, bb = 0;
    if constexpr (Second) {
      ee = Beyond(Ccelle, e), ww = Beyond(Ccellw, w), nn = Beyond(Ccelln, n);
      ss = Beyond(Ccells, s), tt = Beyond(Ccellt, t), bb = Beyond(Ccellb, b);
    }
    for (int v = 0; v < 5; ++v) {
      const double inv = FastVars2[v][P];
      // An epsilon row held with 1e30 has an inverse near 1e-30 and is skipped; the negated test
      // skips NaN too.
      if (!(inv > 1e-14)) continue;
      const auto x = FastVars[v];
      double sum = Cae[P] * x[e] + Caw[P] * x[w] + Can[P] * x[n] + Cas[P] * x[s] + Cat[P] * x[t] + Cab[P] * x[b];
      if constexpr (Second)
        sum += Caee[P] * x[ee] + Caww[P] * x[ww] + Cann[P] * x[nn] + Cass[P] * x[ss] + Catt[P] * x[tt] +
               Cabb[P] * x[bb];
      // With sum 6, source 2, inverse 0.25 and x 1.5, r = (6 + 2 - 6) * 0.25 = 0.5: the point
      // update would give 2.
      const double r = (sum + CsourceSize[v][P] - x[P] / inv) * inv;
      R[v] += std::fabs(r);
      if (keep && fields[v]) (*fields[v])[P] = r;
    }
  }
}

}  // namespace

void FastResiduals() {
  for (int eq = 1; eq <= 6; ++eq)
    if (!(ResidualRef[eq] >= 1e-10)) {
      char line[64];
      std::snprintf(line, sizeof line, "Error, residual not set for equation no. %d\n", eq);
      ResidualReferenceStop(line);
    }
  double R[5] = {0, 0, 0, 0, 0};
  const int sou = SOUFlag[Equation];
  // Without the second-neighbour rows (a flag set after the allocation)
  // their terms are 0.
  if (sou == 1 && !Caee.empty())
    Sums<true>(R);
  else if (sou == 0 || sou == 1)
    Sums<false>(R);
  // Slot 4 is left alone: the pressure step sets it.
  MaxResidual[1] = R[0] / ResidualRef[1];
  MaxResidual[2] = R[1] / ResidualRef[2];
  MaxResidual[3] = R[2] / ResidualRef[3];
  MaxResidual[5] = R[3] / ResidualRef[5];
  MaxResidual[6] = R[4] / ResidualRef[6];
}

}  // namespace telvo
