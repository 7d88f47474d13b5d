// InterfaceFluxes: choose what the equation gets, refresh the donor weights
// when its equation owns them, then add the inflow or the balanced fluxes.
#include "flow/interface_fluxes.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace telvo {

InterfacePlan ChooseInterfacePlan(int sedimentSize) {
  InterfacePlan p;
  if (NestCouplingOff >= 1) return p;
  const int e = Equation;
  // V and W ride on the weights of U, epsilon on those of k; equation 8 is
  // the first of the sediment and constituent equations that refreshes.
  p.refresh = e == 1 || e == 4 || e == 5 || e == 8;
  if (e == 4) {
    p.term = InterfaceTerm::PressureFlux;
    return p;
  }
  if (e >= 1 && e <= 6) {
    constexpr InterfaceField fields[7] = {InterfaceField::None,   InterfaceField::Cvelx, InterfaceField::Cvely,
                                          InterfaceField::Cvelz,  InterfaceField::None,  InterfaceField::Ckinen,
                                          InterfaceField::Cepsilon};
    p.term = InterfaceTerm::Inflow;
    p.field = fields[e];
    return p;
  }
  if (e < 7) return p;
  // A sediment call names its size; equation 7 is size 1 of one-size runs.
  const int s = sedimentSize != 0 ? sedimentSize : (e == 7 ? 1 : 0);
  if (s != 0) {
    if (SedimentMode < 1 || s < 1 || s > NoSizes || s >= Cconc.dim(0)) return p;
    p.field = InterfaceField::Cconc;
    p.row = s;
    if (NoSizes == 1) {
      p.term = InterfaceTerm::Inflow;
    } else if (s < CapSize.dim(0) && s < CsourceSize.dim(0)) {
      p.term = InterfaceTerm::SizeInflow;
    }
    return p;
  }
  // A constituent gets the inflow of its own concentration, with or without
  // a sediment computation: otherwise a tracer never enters a nested block.
  const int q = e - 8;
  if (q >= NoWq || q >= Cwq.dim(0)) return p;
  p.term = InterfaceTerm::Inflow;
  p.field = InterfaceField::Cwq;
  p.row = q;
  return p;
}

namespace {

// Entries 1..EntryCount() of the block-boundary list can be read.
int EntryCount() {
  if (NestCell.empty() || NestSurf.empty() || NestBlock.empty() || NestDonor.empty() || NestDir.empty() ||
      NestWeights.empty() || NestFlux.empty())
    return 0;
  return (int)std::min<idx_t>(NoNestEntries, NestCell.size() - 1);
}

// +1 when the entry's cell is the face's second cell; -1 when it is the first
// (the area vector then points out of it).
double Inward(int s) { return Fcell2[s] == 0 ? -1.0 : 1.0; }

double FaceFlow(int s, double u, double v, double w) {
  return Inward(s) * (u * Fareax[s] + v * Fareay[s] + w * Fareaz[s]);
}

// Donor weights from the donors' velocity along their direction, the
// interpolated velocity and the flux it carries into the entry's cell.
void RefreshWeights(int n) {
  for (int e = 1; e <= n; ++e) {
    double w[4];
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
      const int d = NestDonor[e][k];
      // A missing donor contributes nothing, whatever element 0 holds.
      w[k] = d > 0 ? std::fabs(Cvelx[d] * NestDir[e][k][0] + Cvely[d] * NestDir[e][k][1] +
                               Cvelz[d] * NestDir[e][k][2])
                   : 0.0;
      sum += w[k];
    }
    double u = 0.0, v = 0.0, ww = 0.0;
    for (int k = 0; k < 4; ++k) {
      w[k] = w[k] / (sum + 1e-20);
      const int d = std::max(NestDonor[e][k], 0);
      u += w[k] * Cvelx[d];
      v += w[k] * Cvely[d];
      ww += w[k] * Cvelz[d];
    }
    const double Q = FaceFlow(NestSurf[e], u, v, ww);
    NestFlux[e] = Q;
    // Water that leaves its cell through the entry carries no donor weight.
    for (int k = 0; k < 4; ++k) NestWeights[e][k] = std::max(Q, 0.0) * 1000 * w[k];
  }
}

// Cap[c] += the entry's weights, Csource[c] += the weighted donor values.
template <typename Centre, typename Source, typename Field>
void AddInflow(int n, Centre&& cap, Source&& source, Field&& phi) {
  for (int e = 1; e <= n; ++e) {
    const int c = NestCell[e];
    if (c <= 0) continue;
    double a = 0.0, b = 0.0;
    for (int k = 0; k < 4; ++k) {
      const double W = NestWeights[e][k];
      a += W;
      b += W * phi[std::max(NestDonor[e][k], 0)];
    }
    cap[c] += a;
    source[c] += b;
  }
}

template <typename Centre, typename Source>
void AddInflowOf(const InterfacePlan& p, int n, Centre&& cap, Source&& source) {
  switch (p.field) {
    case InterfaceField::Cvelx: AddInflow(n, cap, source, Cvelx); break;
    case InterfaceField::Cvely: AddInflow(n, cap, source, Cvely); break;
    case InterfaceField::Cvelz: AddInflow(n, cap, source, Cvelz); break;
    case InterfaceField::Ckinen: AddInflow(n, cap, source, Ckinen); break;
    case InterfaceField::Cepsilon: AddInflow(n, cap, source, Cepsilon); break;
    case InterfaceField::Cconc: AddInflow(n, cap, source, Cconc[p.row]); break;
    case InterfaceField::Cwq: AddInflow(n, cap, source, Cwq[p.row]); break;
    case InterfaceField::None: break;
  }
}

bool NestedBlock(int b) { return b >= 1 && b < MaxBlockRecords && b <= NoBlocks && Blocks[b].NestLevel > 0; }

// The pressure correction: each entry's flux is the mean of the donors' and
// its own cell's, and the outflows of each nested block are scaled to its
// inflows, so the block as a whole neither gains nor loses water.  One pass
// per step with a sum per block adds in the same order as a pass per block.
void AddBalancedFluxes(int n) {
  double pos[MaxBlockRecords] = {}, neg[MaxBlockRecords] = {};
  for (int e = 1; e <= n; ++e) {
    const int b = NestBlock[e];
    if (!NestedBlock(b)) continue;
    const int c = std::max(NestCell[e], 0);
    const double q = FaceFlow(NestSurf[e], Cvelx[c], Cvely[c], Cvelz[c]);
    NestFlux[e] = (q + NestFlux[e]) / 2;
    if (NestFlux[e] > 0)
      pos[b] += NestFlux[e];
    else
      neg[b] += std::fabs(NestFlux[e]);
  }
  for (int e = 1; e <= n; ++e) {
    const int b = NestBlock[e];
    if (!NestedBlock(b)) continue;
    if (NestFlux[e] < 0) NestFlux[e] = NestFlux[e] * (pos[b] / (neg[b] + 1e-30));
    if (NestCell[e] > 0) Csource[NestCell[e]] += 1000 * NestFlux[e];
  }
}

}  // namespace

void InterfaceFluxes(int sedimentSize) {
  const InterfacePlan p = ChooseInterfacePlan(sedimentSize);
  const int n = EntryCount();
  if (n < 1) return;
  if (p.refresh) RefreshWeights(n);
  switch (p.term) {
    case InterfaceTerm::Nothing: break;
    case InterfaceTerm::Inflow: AddInflowOf(p, n, Cap, Csource); break;
    case InterfaceTerm::SizeInflow: AddInflowOf(p, n, CapSize[p.row], CsourceSize[p.row]); break;
    case InterfaceTerm::PressureFlux: AddBalancedFluxes(n); break;
  }
}

}  // namespace telvo
