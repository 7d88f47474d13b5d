/*
 * Estimates the secondary flow from a bottom cell and its neighbours and turns it into corrections
 * for the bed concentration. One pass over the cells gathers velocity sums, the turn between
 * bottom and top, and the offset from the neighbours' centres. The signs of turn and offset then
 * decide whether anything applies, and only after that do the switches build the factors. Shared
 * grid and flow arrays are read, not written.
 */
#include "sediment/bend_correction.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

constexpr double DegreesToRadians = 3.141592652 / 180.0;

// A neighbour that is not in the cell list counts as none.
int Cell(int c) { return IsCell(c) ? c : 0; }

// A missing cell 0 stays 0, so lookups can be chained.
int Next(const Array1<int>& side, int c) { return c > 0 ? Cell(side[c]) : 0; }

int TopOfColumn(int c) {
  // The step limit ends the climb even if the upward links form a loop.
  for (int steps = 0; IsCell(Ccellt[c]) && steps < NoCells; ++steps) c = Ccellt[c];
  return c;
}

// c0 and its eight neighbours, each corner taken round one side or, where
// that cell is missing, round the other.
void NineCells(int c0, int cells[9]) {
  const int s = Next(Ccells, c0), e = Next(Ccelle, c0), n = Next(Ccelln, c0), w = Next(Ccellw, c0);
  auto either = [](int a, int b) { return a > 0 ? a : b; };
  cells[0] = c0;
  cells[1] = s;
  cells[2] = either(Next(Ccelle, s), Next(Ccells, e));
  cells[3] = e;
  cells[4] = either(Next(Ccelln, e), Next(Ccelle, n));
  cells[5] = n;
  cells[6] = either(Next(Ccellw, n), Next(Ccelln, w));
  cells[7] = w;
  cells[8] = either(Next(Ccells, w), Next(Ccellw, s));
}

}  // namespace

bool BendCorrectionAsked() { return F214Switch >= 1 || F215Switch >= 1 || F216Switch >= 1 || F217Switch >= 1; }

BendFactors BendCorrection(int c0, int Nd, double h) {
  BendFactors r;
  if (Nd == 0) return r;
  int cells[9];
  NineCells(c0, cells);
  double Dx = 0.0, Dy = 0.0, Su = 0.0, Sv = 0.0, Sp = 0.0, Sgamma = 0.0, S0 = 0.0;
  int N8 = 0, Nt = 0;
  for (int q = 0; q < 9; ++q) {
    const int m = cells[q];
    if (m == 0) continue;
    if (q > 0) ++N8;
    // The summed offset points away from the cells that exist: three neighbours one metre off on
    // the +x side and none opposite give Dx = -3.
    Dx += Cxcenter[c0] - Cxcenter[m];
    Dy += Cycenter[c0] - Cycenter[m];
    double speed = HorizontalSpeed(m);
    if (!IsCell(Ccellt[m])) {
      Su += Cvelx[m];
      Sv += Cvely[m];
    } else {
      // The turn of the velocity between the bottom and the top of the
      // column shows the secondary flow.
      const int t = TopOfColumn(m);
      const double um = Cvelx[m], vm = Cvely[m], ut = Cvelx[t], vt = Cvely[t];
      const double st = HorizontalSpeed(t);
      Su += 0.5 * (um + ut);
      Sv += 0.5 * (vm + vt);
      // The small term avoids dividing by zero in still water, and the clamp below keeps rounding
      // from pushing asin out of its range.
      const double sine = (um * vt - ut * vm) / std::sqrt(speed * speed * st * st + 1e-20);
      Sgamma += std::asin(std::clamp(sine, -1.0, 1.0));
      ++Nt;
      speed = 0.5 * (speed + st);
    }
    Sp += speed;
    if (q == 0) S0 = speed;
  }
  const double gamma = Nt > 0 ? Sgamma / Nt : 0.0;
  const double sigma = (Su * Dy - Sv * Dx) / (std::sqrt((Su * Su + Sv * Sv) * (Dx * Dx + Dy * Dy)) + 1e-30);
  // Without neighbours the offset, and so sigma, is 0; this return therefore also protects the
  // division by N8.
  if (gamma * sigma <= 0.0) return r;

  const double Sm = Sp / N8;
  const int face = Csurfb[c0];
  const double Ab = face >= 1 && face < Fareas.size() ? Fareas[face] : 0.0;
  const double nz = face >= 1 && face < Fvec_z.size() ? Fvec_z[face] : 1.0;
  // Tangent of the bed slope beyond a threshold angle, 0 for flatter beds: nz = 0.866 is about 30
  // degrees, so a threshold of 20 leaves tan 10, about 0.176.
  auto tanPsi = [&](double degrees) {
    return std::tan(std::max(std::acos(std::clamp(nz, -1.0, 1.0)) - degrees * DegreesToRadians, 0.0));
  };
  const double weight = std::fabs(gamma) / 30.0 * std::fabs(sigma);

  if (F214Switch >= 1) {
    double g = (h + tanPsi(F214Angle) * std::sqrt(Ab)) / (h + 1e-30);
    double q = Sm / (S0 + 1e-30);
    if (F214Switch == 2) {
      g *= weight;
      q *= weight;
    }
    r.shear = (1.0 + F214Coef1 * g) * (1.0 + F214Coef2 * q * q);
    r.conc = 1.0 + F214Coef3 * q;
  }
  if (F215Switch == 1) r.shear *= std::fabs(std::sin(gamma)) * F215Coef + 1.0;
  if (F215Switch == 2) r.shear *= std::fabs(std::cos(sigma)) * F215Coef + 1.0;
  if (F216Switch >= 1) {
    double a = Ab * std::sqrt(Ab) * tanPsi(F216Angle) * 0.5 / BedSolidFraction;
    if (F216Switch == 2) a *= weight;
    // This assigns, so the F 217 term has to be added after it.
    r.added = a / Volume[c0];
  }
  if (F217Switch >= 1) {
    double a = tanPsi(F217Angle) * F217Coef * TimeStep * Ab / BedSolidFraction / Volume[c0];
    if (F216Switch == 5) a *= weight;
    r.added += a;
  }
  return r;
}

}  // namespace telvo
