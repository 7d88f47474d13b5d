#include "wq/bed_exchange.h"

#include <algorithm>

#include "wq/wq_terms.h"

namespace telvo {

BedExchangeStep IterateBedExchange(const QRecord& q, double waterFeed, double waterF, double Tstate, double Ustate,
                                   double P) {
  const double p1 = q.R1, p2 = q.R2, p3 = q.R3, p4 = q.R4, p5 = q.R5, p7 = q.R7, p8 = q.R8, p9 = q.R9;
  const double bT = 0.5 * p5 / p4;
  const double X2 = waterFeed * p7 / p4 + Tstate;
  const double X1 = p1 * p3 * waterFeed + Ustate;
  // A zero-filled state has no iterate to start from: start from the water.
  if (!(P > 0.0)) P = std::max(p5 * waterF, 1e-30);
  // T and U start afresh for every column, so that no column depends on the
  // one before it.
  BedExchangeStep s{0.0, 0.0, P, 0.0, 0};
  while (s.steps < 100) {
    ++s.steps;
    s.f = bT / (0.5 * p5 / P + p2 * P + bT);
    s.T = X2 - s.T * p1;
    s.U = (s.f - 1.0) * bT * s.U / p4 + X1;
    const double D = p8 * p3 * P * s.f * s.U + s.f * p9 * P * s.T;
    // No positive denominator: the iterate stays where it is.
    if (!(D > 1e-30)) {
      s.Cn = P;
      break;
    }
    s.Cn = p5 * waterF / D;
    // Signed on purpose: any decrease ends the iteration.
    if ((s.Cn - P) / (P + s.Cn) < 0.01) break;
    P = s.Cn;
  }
  return s;
}

void BedExchangeWithState(const QRecord& q) {
  if (BwqBed.empty() || Bcell.empty()) return;
  const int F = q.Component;
  const int last = (int)std::min<idx_t>(NoColumns, std::min(Bcell.size(), BwqBed.dim(1)) - 1);
  for (int m = 1; m <= last; ++m) {
    const int b = Bcell[m];
    if (b < 1 || b > NoCells) continue;
    const BedExchangeStep s =
        IterateBedExchange(q, Wq(q.I1, b), Wq(F, b), BwqBed[q.I2][m], BwqBed[q.I3][m], BwqBed[q.I4][m]);
    BwqBed[q.I2][m] = s.T;
    BwqBed[q.I3][m] = s.U;
    BwqBed[q.I4][m] = s.Cn;
    Csource[b] -= q.R2 * BottomArea(b) * 1000.0 * s.f;
  }
}

}  // namespace telvo
