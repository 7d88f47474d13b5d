#include "sediment/suspended_assembly.h"

#include <algorithm>
#include <cmath>

#include "discret/eddy_viscosity.h"
#include "flow/face_fluxes.h"
#include "flow/interface_fluxes.h"
#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"
#include "sediment/conc_rijn.h"
#include "sediment/sediment_coefficients.h"
#include "sediment/sediment_face_coefficients.h"
#include "sediment/sediment_inflow_sources.h"
#include "sediment/side_discharge_outflow.h"
#include "sediment/transport_formula.h"

namespace telvo {

namespace {

bool OneSize() { return NoSizes <= 1; }

int Sizes() { return std::min<int>(NoSizes, (int)Cconc.dim(0) - 1); }

void KeepOldConcentrations() {
  if (Cconc_old.empty()) return;
  const int n = std::min<int>(Sizes(), (int)Cconc_old.dim(0) - 1);
  for (int s = 1; s <= n; ++s)
    for (int c = CellFirst; c <= CellLast; ++c) Cconc_old[s][c] = Cconc[s][c];
}

// The deflection factor of the bed velocity of bottom cell c: the bed
// load turns toward the downslope side.  Without turbulence the bed shear
// has nothing to weigh the slope against, and nothing turns.
double DeflectionFactor(int c) {
  const double k = std::max(Ckinen[c], 0.0);
  if (!(300.0 * k > 1e-20)) return 0.0;
  const int b = Csurfb[c];
  const double nx = Fvec_x[b], ny = Fvec_y[b], nz = Fvec_z[b];
  const double u = Cvelx[c], v = Cvely[c];
  const double critical = std::fabs(CriticalShields) * Diameter[1] * (SedimentDensity - 1.0) * 9810.0;
  return 0.6 * std::sqrt(std::max(1.0 - nz * nz, 0.0)) * (nx * (v - u)) /
         (std::sqrt((nx * nx + ny * ny) * (u * u + v * v)) + 1e-30) / std::sqrt(300.0 * k / critical);
}

// One size with "F 78" 1: the face fluxes and the lateral coefficients come
// from the bed velocities turned by the bed slope; the velocities are put
// back afterwards, the fluxes keep the turn.
void DeflectBedVelocities() {
  if (Cvelx_old.empty() || Cvely_old.empty()) return;
  ForEachBottomCell([](int c, int) {
    const double u = Cvelx[c], v = Cvely[c];
    Cvelx_old[c] = u;
    Cvely_old[c] = v;
    const double f = DeflectionFactor(c);
    Cvelx[c] = u + f * v;
    Cvely[c] = v - f * u;
  });
  FaceFluxes(SurfStart, SurfEnd);
  SedimentFaceCoefficients(SurfStart, SurfEnd);
  ForEachBottomCell([](int c, int) {
    Cvelx[c] = Cvelx_old[c];
    Cvely[c] = Cvely_old[c];
  });
}

// The diffusivities of the sediment equation: the eddy viscosity of the
// flow as it stands.  The flow leaves `Cgamma` and `Cgammaz` as its last
// equation, epsilon, took them, divided by that equation's Prandtl number
// 1.3: the suspension then fell off with height faster than the profile
// along which the reference value is carried to the bottom cell, and its
// load shrank as the layers got thinner.  The constituents of the
// water-quality step take theirs afresh the same way.
void SedimentDiffusivity() { EddyViscosity(CellFirst, CellLast); }

double TimeCoefficient(int c) { return 1000.0 * Volume[c] / TimeStep; }

void TimeTerm() {
  if (OneSize()) {
    for (int c = CellFirst; c <= CellLast; ++c) {
      const double a = TimeCoefficient(c);
      Cap[c] = a;
      Csource[c] = a * Cconc_old[1][c];
      Cap[c] += Cae[c] + Caw[c] + Cab[c] + Cat[c] + Can[c] + Cas[c];
    }
    return;
  }
  for (int s = 1; s <= Sizes(); ++s)
    for (int c = CellFirst; c <= CellLast; ++c) {
      const double a = TimeCoefficient(c);
      CapSize[s][c] = a;
      CsourceSize[s][c] = a * Cconc_old[s][c];
      CapSize[s][c] += Cae[c] + Caw[c] + Can[c] + Cas[c] + CabSize[s][c] + CatSize[s][c];
    }
}

void ClearColumnDischarge() {
  if (Bdischarge.empty()) return;
  const int first = std::max(ColumnStart, 1), last = std::min<int>(ColumnEnd, (int)Bdischarge.size() - 1);
  for (int col = first; col <= last; ++col) Bdischarge[col] = 0.0;
}

// Coefficient a of neighbour n toward the cell; 0 without a neighbour.
double Toward(const double* a, int n) { return IsCell(n) ? a[n] : 0.0; }

// "F 37" 1: the groups' source of each bottom cell, and its outflow
// coefficient: the time term and what the neighbours draw from it.
void BedCellCoefficients(int s) {
  const double* source = OneSize() ? Csource.data() : &CsourceSize[s][0];
  const double* below = OneSize() ? Cab.data() : &CabSize[s][0];
  ForEachBottomCell([&](int c, int col) {
    Berosion[s][col] = source[c];
    BSizeWork[s][col] = TimeCoefficient(c) + Toward(Can.data(), Ccells[c]) + Toward(Cas.data(), Ccelln[c]) +
                        Toward(Cae.data(), Ccellw[c]) + Toward(Caw.data(), Ccelle[c]) + Toward(below, Ccellt[c]);
  });
  SideDischargeOutflow(s);
}

void GroupSources(int s) {
  if (OneSize())
    SedimentInflowSourcesOneSize();
  else
    SedimentInflowSources(s);
  if (NoNestEntries >= 1) {
    Equation = 6 + s;
    InterfaceFluxes(s);
  }
  if (SedimentMode == 1) {
    if (!Berosion.empty() && !BSizeWork.empty() && s < BSizeWork.dim(0)) BedCellCoefficients(s);
  } else if (s == 1) {
    // The pick-up runs have no outflow coefficient, but their outflow
    // columns hand their water out all the same.
    OutflowWaterBalance();
  }
}

// The bottom cell of a column with several neighbours on a side hands the
// first of them's column its first extra coefficient.
void ExtraNeighbourSide(int c, const Array1<int>& count, const Array2<int>& firstCell, const Array2<double>& a) {
  if (count[c] < 1) return;
  const int n = firstCell[c][0];
  const int col = IsCell(n) ? Ccolumn[n] : 0;
  if (col <= 0 || col >= BSizeWork.dim(1)) return;
  for (int s = 1; s <= Sizes() && s < BSizeWork.dim(0); ++s) BSizeWork[s][col] += a[c][0];
}

void ExtraNeighbours() {
  if (Cnomulte.empty() || CaeExtra.empty() || BSizeWork.empty()) return;
  ForEachBottomCell([](int c, int) {
    ExtraNeighbourSide(c, Cnomulte, Cmulte, CaeExtra);
    ExtraNeighbourSide(c, Cnomultw, Cmultw, CawExtra);
    ExtraNeighbourSide(c, Cnomultn, Cmultn, CanExtra);
    ExtraNeighbourSide(c, Cnomults, Cmults, CasExtra);
  });
}

enum class BedFormula { VanRijn, Classical, None };

BedFormula ChooseBedFormula() {
  if (F111Option != 0) return BedFormula::None;
  switch (SedimentFormula) {
    case 'R': return BedFormula::VanRijn;
    case 'A': case 'E': case 'I': case 'M': case 'S': case 'Y': return BedFormula::Classical;
    default: return BedFormula::None;
  }
}

void EquilibriumConcentrations() {
  switch (ChooseBedFormula()) {
    case BedFormula::VanRijn: concRijn(); return;
    case BedFormula::Classical: TransportFormula(); return;
    case BedFormula::None: return;
  }
}

// Concentrations above 0.5 make the scheme unstable; they are reported and
// cut.
void LimitConcentrations() {
  for (int s = 1; s <= Sizes(); ++s)
    for (int c = CellFirst; c <= CellLast; ++c)
      if (Cconc[s][c] > 0.5) {
        BoogiePrintf("Warning for unstability in TSC method: \n High sediment concentrationsconc(%d,%d)=%e\n", s, c,
                     Cconc[s][c]);
        Cconc[s][c] = 0.5;
      }
}

// A run without the concentration arrays or the per-size rows cannot
// assemble anything: the step ends as after a failed allocation.
bool Refused() {
  bool missing = Cconc.empty() || Cconc_old.empty() || NoSizes < 1;
  if (!OneSize()) missing = missing || CapSize.empty() || CsourceSize.empty() || CabSize.empty() || CatSize.empty();
  if (!missing) return false;
  ErrorFlag = 1;
  SetMessageText(" Error in array allocation       ");
  return true;
}

}  // namespace

bool AssembleSuspendedSediment() {
  if (Refused()) return false;
  BedSolidFractionInverse = 1.0 / BedSolidFraction;
  KeepOldConcentrations();
  Equation = 7;
  SedimentDiffusivity();
  if (OneSize())
    SedimentCoefficientsOneSize(SurfStart, SurfEnd);
  else
    SedimentCoefficients(SurfStart, SurfEnd);
  if (ErrorFlag == 1) return false;
  if (ContinuityVariant == 1 && OneSize()) DeflectBedVelocities();
  TimeTerm();
  ClearColumnDischarge();
  for (int s = 1; s <= Sizes(); ++s) GroupSources(s);
  if (VerticalGridVariant >= 1 && SedimentMode == 1) ExtraNeighbours();
  EquilibriumConcentrations();
  LimitConcentrations();
  return true;
}

}  // namespace telvo
