#include "sediment/bed_exchange.h"

#include <algorithm>
#include <cmath>

#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

// A fixed critical bed shear per metre of grain diameter; it does not
// follow "F 11".
constexpr double ArmourShearPerDiameter = 485.595;

bool Refused(int s) {
  if (!BedColumnArraysReady() || Barea.empty() || Berosion.empty() || BSizeWork.empty() || Cconc.empty()) return true;
  if (s < 1 || s > NoSizes || s > BedLayerSizes() || s >= BSizeWork.dim(0)) return true;
  if (NoSizes > 1) return CapSize.empty() || CsourceSize.empty() || CatSize.empty() || s >= CsourceSize.dim(0);
  return false;
}

double BedShear(int c) { return 300.0 * Ckinen[c]; }

// The size holds back while the bed shear is below its cohesion ("F 131").
bool Cohesive(int s, double tau) { return SizeCohesion[s] > 1e-10 && tau < SizeCohesion[s]; }

double Thickness(int l, int col) { return BSedDistrib[l][0][col]; }
double Fraction(int l, int s, int col) { return BSedDistrib[l][s][col]; }

// The layer whose fractions the bed offers: the active layer of a one-size
// or two-layer bed, the column's top layer otherwise.
int SurfaceLayer(int col) { return NoSizes == 1 ? 1 : TopBedLayer(col, false); }

// The time over which the bed gives its sediment: TimeStep / "F 26".
double ReleaseTime() { return TimeStep * BedSolidFractionInverse; }

int LastLayer() { return std::min<int>(NoBedLayers, (int)BSedDistrib.dim(0) - 1); }

// Layers 2 and on join while neither of the two coarsest sizes armours them.
double DeeperLayers(int s, int col, double tau) {
  double M = 0.0;
  for (int l = 2; l <= LastLayer(); ++l) {
    if (tau < ArmourShearPerDiameter * Diameter[1] && Fraction(l, 1, col) > 0.01) break;
    if (tau < ArmourShearPerDiameter * Diameter[2] && Fraction(l, 2, col) > 0.01) break;
    M += Barea[col] * Fraction(l, s, col) * Thickness(l, col) * 1000.0;
  }
  return M;
}

double OwnBedSediment(int s, int col) {
  if (NoSizes == 1) return Barea[col] * Thickness(1, col) * 1000.0;
  double M = Barea[col] * Fraction(1, s, col) * Thickness(1, col) * 1000.0;
  if (NoBedLayers > 2) M += DeeperLayers(s, col, BedShear(Bcell[col]));
  return M;
}

// The column at grid point (i, j) when it is one with a bottom cell.
int NeighbourColumn(int i, int j) {
  if (pointbed.empty() || i < 0 || j < 0 || i >= pointbed.dim(0) || j >= pointbed.dim(1)) return 0;
  const int b = pointbed[i][j];
  if (b < 1 || b >= Bcell.size() || b >= BSedDistrib.dim(2) || !IsCell(Bcell[b])) return 0;
  return b;
}

// Weight 4 for the column, 2 for each side neighbour, 1 for each diagonal
// one, over the neighbours there are.
double AveragedBedSediment(int s, int col) {
  const int i = Bgridi[col], j = Bgridj[col];
  double sum = 4.0 * OwnBedSediment(s, col), weights = 4.0;
  for (int di = -1; di <= 1; ++di)
    for (int dj = -1; dj <= 1; ++dj) {
      if (di == 0 && dj == 0) continue;
      const int b = NeighbourColumn(i + di, j + dj);
      if (!b) continue;
      const double w = (di == 0 || dj == 0) ? 2.0 : 1.0;
      sum += w * OwnBedSediment(s, b);
      weights += w;
    }
  return sum / weights;
}

double Concentration(int s, int c) { return IsCell(c) ? Cconc[s][c] : 0.0; }

// One side's extra neighbours ("F 137"): consecutive cells from the first.
double ExtraSide(int s, int c, const Array1<int>& count, const Array2<int>& firstCell, const Array2<double>& a) {
  double sum = 0.0;
  const int n = std::min<int>(count[c], (int)a.dim(1));
  for (int k = 0; k < n; ++k) sum += a[c][k] * Concentration(s, firstCell[c][0] + k);
  return sum;
}

// What reaches the bottom cell c of column col from its neighbours and the
// discharge groups.
double InflowToBedCell(int s, int c, int col) {
  const double top = NoSizes > 1 ? CatSize[s][c] : Cat[c];
  double S = top * Concentration(s, Ccellt[c]) + Cae[c] * Concentration(s, Ccelle[c]) +
             Caw[c] * Concentration(s, Ccellw[c]) + Cas[c] * Concentration(s, Ccells[c]) +
             Can[c] * Concentration(s, Ccelln[c]) + Berosion[s][col];
  if (VerticalGridVariant >= 1 && !Cnomulte.empty() && !CaeExtra.empty()) {
    if (Cnomulte[c] >= 1) S += ExtraSide(s, c, Cnomulte, Cmulte, CaeExtra);
    if (Cnomultw[c] >= 1) S += ExtraSide(s, c, Cnomultw, Cmultw, CawExtra);
    if (Cnomultn[c] >= 1) S += ExtraSide(s, c, Cnomultn, Cmultn, CanExtra);
    if (Cnomults[c] >= 1) S += ExtraSide(s, c, Cnomults, Cmults, CasExtra);
  }
  return S;
}

double BedCellConcentration(int s, int c, int col) {
  const double S = InflowToBedCell(s, c, col);
  const double A = BSizeWork[s][col];
  const double cMin = S / (FallVelocity[s] * Fareaz[Csurfb[c]] * 1000.0 + A);
  const double cAvail = Cohesive(s, BedShear(c)) ? S / (A + 1e-20) : (AvailableBedSediment(s, col) / ReleaseTime() + S) / A;
  const double cPot = Bconc[s][col] * Fraction(SurfaceLayer(col), s, col);
  const double value = std::max(cMin, std::min(cAvail, cPot));
  return value < 1e-30 ? 0.0 : value;
}

double* SourceRow(int s) { return NoSizes > 1 ? &CsourceSize[s][0] : Csource.data(); }

}  // namespace

double AvailableBedSediment(int s, int col) {
  if (F160Option != 0 && NoSizes > 1) return AveragedBedSediment(s, col);
  return OwnBedSediment(s, col);
}

void BedCellRule(int s) {
  if (Refused(s)) return;
  double* centre = NoSizes > 1 ? &CapSize[s][0] : Cap.data();
  double* source = SourceRow(s);
  ForEachBottomCell([&](int c, int col) {
    const double value = BedCellConcentration(s, c, col);
    Cconc[s][c] = value;
    centre[c] = 1e30;
    source[c] = 1e30 * value;
  });
}

PickUpCount PickUpOneSize() {
  PickUpCount n;
  if (Refused(1)) return n;
  ForEachBottomCell([&n](int c, int col) {
    const bool cohesive = Cohesive(1, BedShear(c));
    const double avail = cohesive ? 0.0 : Thickness(1, col) * Barea[col] * 1000.0 / ReleaseTime();
    const double pot = Bconc[1][col] * FallVelocity[1] * Barea[col] * 1000.0;
    const double E = std::min(avail, pot);
    Csource[c] += E;
    Berosion[1][col] = E;
    n.Count(!cohesive && avail < pot);
  });
  return n;
}

PickUpCount PickUpSizes(int s) {
  PickUpCount n;
  if (Refused(s)) return n;
  double* source = SourceRow(s);
  ForEachBottomCell([&](int c, int col) {
    const bool cohesive = Cohesive(s, BedShear(c));
    const double avail = cohesive ? 0.0 : AvailableBedSediment(s, col) / ReleaseTime();
    const double pot = Bconc[s][col] * Fraction(SurfaceLayer(col), s, col) * FallVelocity[s] * Barea[col] * 1000.0;
    double E = std::min(avail, pot);
    if (E < 1e-30) E = 0.0;
    source[c] += E;
    Berosion[s][col] = E;
    n.Count(!cohesive && avail < pot);
  });
  return n;
}

void ReportLimitedPickUp(int s, const PickUpCount& n) {
  if (10 * n.limited > n.columns)
    BoogiePrintf("Warning, F 106 limits pick-up of size %d in %d of %d columns, Iter=%d\n", s, n.limited, n.columns,
                 Iter);
}

void PickUpStack(int s) {
  if (Refused(s) || BSolidFraction.empty()) return;
  double* source = SourceRow(s);
  ForEachBottomCell([&](int c, int col) {
    const int L = TopBedLayer(col, true);
    const double f = Fraction(L, s, col);
    const double avail = Cohesive(s, BedShear(c))
                             ? 0.0
                             : Barea[col] * f * Thickness(L, col) * 1000.0 * BSolidFraction[L][col] / TimeStep;
    const double pot = Bconc[s][col] * f * FallVelocity[s] * Barea[col] * 1000.0;
    double E = std::min(avail, pot);
    if (E < 1e-30) E = 0.0;
    source[c] += E;
    Berosion[s][col] = E;
  });
}

}  // namespace telvo
