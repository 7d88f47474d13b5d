// HorizontalMomentumMB reads as the steps of one equation: clear, wall laws,
// pressure force, the inflow terms (gathered into the depth-averaged cells
// in mode 2), Coriolis, wind, the density term, the time term, the centre
// coefficient, relaxation, the check of the centre coefficient, the solve and
// the nested blocks' nearest cells.
#include "flow/horizontal_momentum_mb.h"

#include <algorithm>

#include "discret/inflow_boundary.h"
#include "discret/pressure_gradient.h"
#include "discret/wall_laws.h"
#include "discret/water_density.h"
#include "discret/wind.h"
#include "flow/column_walk.h"
#include "flow/equation_assembly.h"
#include "flow/flow_dumps.h"
#include "flow/residual.h"
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

bool Transient() { return TimeStep > 1e-8; }

void ClearEquation(int first, int last) {
  for (int c = first; c <= last; ++c) Cap[c] = Csource[c] = 0.0;
}

// The 3-D cells start empty, so that the inflow step gathers only
// their inflow terms.
void ClearOrdinaryBlocks() {
  for (int b = 1; b <= NoBlocks - 1 && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.NestLevel == 0 && r.Type == 0) ClearEquation(std::max(r.FirstCell, 1), std::min(r.LastCell, NoCells));
  }
}

// The Coriolis force alone, without a centre term.
void Coriolis(int e) {
  const double f = CoriolisParameter;
  for (int c = CellFirst; c <= CellLast; ++c) {
    if (e == 1)
      Csource[c] += 1000 * f * Cvely[c] * Volume[c];
    else
      Csource[c] -= 1000 * f * Cvelx[c] * Volume[c];
  }
}

// Half the relative density times the half height of x; 0 for no cell.
double HalfWeight(int x) { return x > 0 ? RelativeWaterDensity(Cwq[0][x]) * Ckdist[x] : 0.0; }

// The running difference across a cell: centred between two cells, one-sided
// against a missing (0) side, unchanged next to a marker (negative).
double Difference(int minus, int plus, double own, double gMinus, double gPlus) {
  if (minus > 0) {
    if (plus > 0) return 0.5 * (gPlus - gMinus);
    if (plus == 0) return own - gMinus;
    return 0.0;
  }
  if (minus == 0 && plus > 0) return gPlus - own;
  return 0.0;
}

double FaceArea(const Array1<double>& a, int f) { return f > 0 ? a[f] : 0.0; }

// Calls term(c, t) for every cell of the column topped by `top`, walking down.
template <typename Fn>
void ColumnDensityWalk(int top, const Array1<double>& a, Fn term) {
  double DX = 0.0, DY = 0.0;
  int above = 0;
  ForColumnDown(top, [&](int c) {
    const int own[5] = {c, Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c]};
    const int up[5] = {above, above > 0 ? Ccelle[above] : 0, above > 0 ? Ccellw[above] : 0,
                       above > 0 ? Ccelln[above] : 0, above > 0 ? Ccells[above] : 0};
    double G[5];
    for (int s = 0; s < 5; ++s) G[s] = HalfWeight(up[s]) + HalfWeight(own[s]);
    DX += Difference(own[2], own[1], G[0], G[2], G[1]);
    DY += Difference(own[4], own[3], G[0], G[4], G[3]);
    const double area = (FaceArea(a, Csurfs[c]) + FaceArea(a, Csurfn[c])) * DY +
                        (FaceArea(a, Csurfw[c]) + FaceArea(a, Csurfe[c])) * DX;
    term(c, -9810 * 0.5 * area);
    above = c;
  });
}

// The time term before or after the relaxation by "F 74".
void TimeTerm(bool beforeRelaxation) {
  if (Transient() && (TransientVariant == 1) == beforeRelaxation) AddTimeTerm(CellFirst, CellLast, true);
}

// Nested cells take the nearest cell's solution in part.
void NearestCells() {
  if (NoNestEntries <= 0 || NearestBlend <= 1e-8) return;
  for (int c = 1; c <= NoCells; ++c) {
    const int n = Cnearest[c];
    if (n > 0) Cf[c] = (1 - NearestBlend) * Cf[c] + NearestBlend * Cf[n];
  }
}

}  // namespace

void GatherColumnTerms() {
  ForDepthAveragedColumns(ColumnBlocks::Ordinary, [](int top, int da) {
    double ap = 0.0, s = 0.0;
    ForColumnDown(top, [&](int c) {
      ap += Cap[c];
      s += Csource[c];
    });
    Cap[da] += ap;
    Csource[da] += s;
  });
}

void ColumnDensityTerms(int mode, int e) {
  if (WaterTemperature != 1 || DensityFlag <= 0 || Cwq.empty()) return;
  const Array1<double>& a = e == 1 ? Fareax : Fareay;
  if (mode == 2) {
    ForDepthAveragedColumns(ColumnBlocks::Ordinary, [&](int top, int da) {
      double sum = 0.0;
      ColumnDensityWalk(top, a, [&](int, double t) { sum += t; });
      if (da >= CellFirst && da <= CellLast) Csource[da] += sum;
    });
    return;
  }
  for (int c = CellFirst; c <= CellLast; ++c)
    if (Ccellt[c] == 0) ColumnDensityWalk(c, a, [](int k, double t) { Csource[k] += t; });
}

bool HorizontalMomentumMB(int mode) {
  const int first = CellFirst, last = CellLast;
  for (int e = 1; e <= 2; ++e) {
    Array1<double>& u = e == 1 ? Cvelx : Cvely;
    Equation = e;
    Cf_old.alias(e == 1 ? Cvelx_old : Cvely_old);
    ClearEquation(first, last);
    if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7 && F120Flag != 0)) WallLaws(first, last);
    PressureGradientSource(first, last);
    if (mode == 2) ClearOrdinaryBlocks();
    SetInflowBoundary();
    if (mode == 2) GatherColumnTerms();
    if (CoriolisFlag == 1) Coriolis(e);
    if (WindSpeed > 1e-10) WindStressSource(e);
    ColumnDensityTerms(mode, e);
    TimeTerm(true);
    AddNeighbourSums(first, last, SOUFlag[1] == 1);
    for (int c = first; c <= last; ++c) {
      Cap[c] = Cap[c] * RelaxUInverse;
      Csource[c] += (1 - RelaxU) * u[c] * Cap[c];
    }
    TimeTerm(false);
    if (HorizontalMomentumMBHook) HorizontalMomentumMBHook(e);
    if (e == 1) {
      for (int c = first; c <= last; ++c)
        if (!(Cap[c] >= 1e-30)) {
          CapErrorReport(c, 4);
          return false;
        }
      for (int c = first; c <= last; ++c) CinvAp[c] = 1.0 / Cap[c];
    }
    Cf.alias(u);
    MaxResidual[e] = 0.0;
    ComputeResidual(first, last);
    solver();
    NearestCells();
  }
  return true;
}

}  // namespace telvo
