#include "surface/column_level_equation.h"

#include <algorithm>
#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"

namespace telvo {

namespace {

// A cell's face that is missing (0) carries no flux and no area.
double FaceFlux(int s) { return s > 0 ? Fflux[s] : 0.0; }
double FaceArea(int s) { return s > 0 ? Fareas[s] : 0.0; }

// What the stencil and the level change read of one column.
struct ColumnSums {
  double inflow = 0.0, depth = 0.0;
  double qw = 0.0, qe = 0.0, qs = 0.0, qn = 0.0;
  double aw = 0.0, ae = 0.0, as = 0.0, an = 0.0;
};

ColumnSums SumColumn(int bottom) {
  ColumnSums s;
  double half = 0.0;
  ForCellsUp(bottom, [&](int c) {
    half += Ckdist[c];
    s.qw += FaceFlux(Csurfw[c]);
    s.qe += FaceFlux(Csurfe[c]);
    s.qs += FaceFlux(Csurfs[c]);
    s.qn += FaceFlux(Csurfn[c]);
    s.aw += FaceArea(Csurfw[c]);
    s.ae += FaceArea(Csurfe[c]);
    s.as += FaceArea(Csurfs[c]);
    s.an += FaceArea(Csurfn[c]);
    // The net inflow of the cell, the discharges of the groups included,
    // as the pressure step's continuity source holds it.
    s.inflow += Csource[c];
  });
  s.depth = 2.0 * half;
  return s;
}

}  // namespace

double SurfaceFluxBlend(double x, double Fr) {
  const double upwind = Fr > 1.0 ? 0.95 * std::max(x, 0.0) : 0.95 * std::max(-x, 0.0);
  // Exactly 1 falls to neither ramp and keeps the whole upwind part.
  double g = 1.0;
  if (Fr > 0.5 && Fr < 1.0) g = 2.0 - 2.0 * Fr;
  if (Fr > 1.0 && Fr < 1.5) g = 2.0 * Fr - 2.0;
  return 0.05 * std::fabs(x) + g * upwind;
}

void ColumnLevelEquation() {
  Bwaterlevel[0] = 0.0;
  if (NoBlocks < 1) return;
  const int first = std::max(Blocks[1].FirstCell, 1), last = std::min(Blocks[1].LastCell, NoCells);
  for (int b = first; b <= last; ++b) {
    if (IsCellLink(Ccellb[b])) continue;
    const int w = Ccolumn[b];
    if (w < 1 || w > NoColumns) continue;
    const ColumnSums s = SumColumn(Bcell[w]);
    // The net inflow in each direction: in uniform flow U, V and Fr are
    // about 0, and the subcritical weights apply.
    const double U = 0.001 * (s.qw - s.qe) / (s.aw + s.ae + 1e-20);
    const double V = 0.001 * (s.qs - s.qn) / (s.as + s.an + 1e-20);
    const double Fr = std::sqrt((U * U + V * V) / (9.81 * s.depth + 1e-20));
    Caw[b] = SurfaceFluxBlend(s.qw, Fr);
    Cae[b] = SurfaceFluxBlend(-s.qe, Fr);
    Cas[b] = SurfaceFluxBlend(s.qs, Fr);
    Can[b] = SurfaceFluxBlend(-s.qn, Fr);
    Cap[b] = Caw[b] + 1e-80 + Cae[b] + Cas[b] + Can[b] + Barea[w] * s.depth * 1000.0 / (TimeStep + 1e-30);
    // The water the column gains in the time step raises its level: all of
    // it, so that the volume follows the discharges (the flux from the cell
    // below into the top cell alone lacks the top cell's own side flow, and
    // under the closed surface it is a circulation, not a gain).  A
    // collapsed column has no area to spread the volume over.
    if (Barea[w] > 0.0) Bwaterlevel[w] += 0.001 * s.inflow * TimeStep / Barea[w];
  }
}

}  // namespace telvo
