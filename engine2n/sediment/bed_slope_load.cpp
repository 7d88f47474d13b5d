#include "sediment/bed_slope_load.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

bool Refused(int s) {
  if (Bcell.empty() || BSedDistrib.empty() || Cconc.empty() || s < 1 || s > NoSizes) return true;
  if (s >= BSedDistrib.dim(1) || s >= Cconc.dim(0)) return true;
  if (NoSizes > 1) return CsourceSize.empty() || s >= CsourceSize.dim(0);
  return false;
}

double* SourceRow(int s) { return NoSizes <= 1 ? Csource.data() : &CsourceSize[s][0]; }

// More than one grain of the size in layer 0.
bool Available(int s, int col) { return BSedDistrib[0][s][col] * BSedDistrib[0][0][col] > Diameter[s]; }

// The lateral mass-flux vector (per unit face area, x 1000 on use) of
// bottom cell c for size s.
struct Lateral {
  double x, y;
};

Lateral LateralOf(int s, int c) {
  const double tau = std::max(300.0 * Ckinen[c], 0.0);
  const double r = std::sqrt(tau / (Diameter[s] * std::fabs(CriticalShields) * (SedimentDensity - 1.0) * 9810.0 + 1e-30));
  const int b = Csurfb[c];
  const double nx = Fvec_x[b], ny = Fvec_y[b], nz = Fvec_z[b];
  const double g = (0.6 / r) * std::sqrt(std::max(1.0 - nz * nz, 0.0));
  const double u = Cvelx[c], v = Cvely[c];
  const double d = (nx * v - ny * u) / (std::sqrt((u * u + v * v) * (nx * nx + ny * ny)) + 1e-30);
  const double f = d >= 0.0 ? g : -g;
  return {f * v, -f * u};
}

void Shift(double* source, int c, int n, double amount) {
  source[c] -= amount;
  source[n] += amount;
}

}  // namespace

void BedSlopeLoad(int s) {
  if (Refused(s)) return;
  double* source = SourceRow(s);
  ForEachBottomCell([&](int c, int col) {
    // Without turbulence there is no bed shear to weigh the slope against.
    if (!Available(s, col) || !(300.0 * Ckinen[c] > 1e-20)) return;
    const Lateral L = LateralOf(s, c);
    const double C = Cconc[s][c];
    // East and north faces pass on what goes along their area vector, west
    // and south faces what goes against it.
    auto flux = [&](int face) { return (L.x * Fareax[face] + L.y * Fareay[face]) * 1000.0; };
    if (IsCell(Ccelle[c]) && flux(Csurfe[c]) > 0.0) Shift(source, c, Ccelle[c], flux(Csurfe[c]) * C);
    if (IsCell(Ccelln[c]) && flux(Csurfn[c]) > 0.0) Shift(source, c, Ccelln[c], flux(Csurfn[c]) * C);
    if (IsCell(Ccellw[c]) && flux(Csurfw[c]) < 0.0) Shift(source, c, Ccellw[c], -flux(Csurfw[c]) * C);
    if (IsCell(Ccells[c]) && flux(Csurfs[c]) < 0.0) Shift(source, c, Ccells[c], -flux(Csurfs[c]) * C);
  });
}

}  // namespace telvo
