/*
 * Prepares the bed and the concentration equations of a sediment time step and prints the balance.
 * Grid heights become layer thicknesses in BSedDistrib, and these limit how much the pick-up may
 * take from a column. The time term assigns the sources and the pick-up adds to them, so the time
 * term has to come first. Turned bed velocities stay in place until the matching restore, which
 * reads the copies kept in Cvelx_old and Cvely_old.
 */
#include "sediment/morphology2_steps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "flow/face_fluxes.h"
#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

// Row 0 of Cconc holds the sum of the sizes, so the table has room for one size less than it has
// rows.
int Sizes() { return std::min<int>(NoSizes, Cconc.empty() ? 0 : (int)Cconc.dim(0) - 1); }

bool PointThere(int i, int j) {
  return i >= 0 && j >= 0 && i < (int)GridZ.dim(0) && j < (int)GridZ.dim(1) && i < (int)GridPointValues.dim(1) &&
         j < (int)GridPointValues.dim(2);
}

// The sediment depth of grid column (i, j): its corners' mean height above
// the non-erodible level.
double SedimentDepth(int i, int j) {
  double h = 0.0;
  // A corner outside the tables adds nothing, yet the sum is still divided by 4: three corners of
  // 0.4 and one absent give 0.3.
  for (const auto& [a, b] : {std::pair{i, j}, {i - 1, j}, {i - 1, j - 1}, {i, j - 1}})
    if (PointThere(a, b)) h += GridZ[a][b][1] - GridPointValues[3][a][b];
  return 0.25 * h;
}

// Calls visit(i, j, column) for every grid column of the level-0 blocks that
// has a bed column in the tables.
template <typename Visit>
void ForEachGridColumn(Visit&& visit) {
  if (pointbed.empty() || BSedDistrib.empty() || GridPointValues.empty()) return;
  for (int b = 1; b <= std::min(NoBlocks, MaxBlockRecords - 1); ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type != 0 || r.GridLevel != 0) continue;
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        if (i < 0 || j < 0 || i >= (int)pointbed.dim(0) || j >= (int)pointbed.dim(1)) continue;
        const int col = pointbed[i][j];
        if (col >= 1 && col < (int)BSedDistrib.dim(2)) visit(i, j, col);
      }
  }
}

// Splits depth h into the active layer 1 and the remainder in layer 0. With an active thickness of
// 0.1, a depth of 0.5 gives 0.1 and 0.4, a depth of 0.06 gives 0.06 and 0, and a negative depth
// gives two empty layers.
void LayersOfColumn(int col, double h) {
  const int sizes = std::min<int>(Sizes(), (int)BSedDistrib.dim(1) - 1);
  const double active = std::min(ActiveLayerThickness, std::max(h, 0.0));
  BSedDistrib[1][0][col] = active;
  BSedDistrib[0][0][col] = std::max(0.0, h - active);
  for (int s = 1; s <= sizes; ++s) BSedDistrib[1][s][col] = BSedDistrib[0][s][col] = Nfractions[0][s];
  const int n = std::min<int>(NoBedLayers, (int)BSedDistrib.dim(0));
  for (int l = 2; l < n; ++l) {
    BSedDistrib[l][0][col] = BSedDistrib[0][0][col] / (n - 1);
    for (int s = 1; s <= sizes; ++s) BSedDistrib[l][s][col] = BSedDistrib[1][s][col];
  }
}

// The deflection of the bed velocity of bottom cell c by the bed slope;
// without turbulence nothing turns.
double Deflection(int c) {
  const double k = std::max(Ckinen[c], 0.0);
  // Returning here keeps the division by the root of 300 k below from meeting a zero; the negated
  // comparison also sends a NaN out with 0.
  if (!(300.0 * k > 1e-20)) return 0.0;
  const int b = Csurfb[c];
  const double nx = Fvec_x[b], ny = Fvec_y[b], nz = Fvec_z[b];
  const double u = Cvelx[c], v = Cvely[c];
  const double critical = (SedimentDensity - 1.0) * std::fabs(F78Value) * Diameter[1] * 9810.0;
  // Rounding can put nz slightly above 1, hence the lower bound under the root. The 1e-30 keeps
  // still water or a level bed from dividing by 0.
  return 0.6 * std::sqrt(std::max(1.0 - nz * nz, 0.0)) / std::sqrt(300.0 * k / critical) * (nx * (v - u)) /
         (std::sqrt((u * u + v * v) * (nx * nx + ny * ny)) + 1e-30);
}

// Cohesive sediment stays where the bed shear is below its "F 131" value.
bool HeldByCohesion(int s, int cell) { return SizeCohesion[s] > 1e-10 && SizeCohesion[s] > 300.0 * Ckinen[cell]; }

// The bed volume of size s that column col can give: its top layer's share
// and, on a layer stack ("F 37" 3), the deeper layers' while the bed shear
// stays below 485.595 times the diameter of size 1 or 2.
double AvailableVolume(int s, int col, int top) {
  double v = BSedDistrib[top][0][col] * BSedDistrib[top][s][col] * Barea[col];
  if (SedimentMode != 3) return v;
  const double shear = 300.0 * Ckinen[Bcell[col]];
  // The larger of the two diameters decides, and the test is the same for whichever size s is
  // asked: with 0.001 and 0.004 the limits are about 0.49 and 1.94, so a shear of 1 still gathers.
  const bool gathers = shear < 485.595 * Diameter[1] || (NoSizes >= 2 && shear < 485.595 * Diameter[2]);
  for (int l = top - 1; l >= 0 && gathers; --l) v += BSedDistrib[l][0][col] * BSedDistrib[l][s][col] * Barea[col];
  return v;
}

// The smaller of two rates: what the bed can supply within one time step, and what Bconc and the
// fall velocity ask for. An area of 10, a layer of 0.1, a solid fraction of 0.5 and a step of 100
// supply at most 5. With several sizes, both rates are weighted by the size's share of the bed.
double PickUpOf(int s, int col) {
  const int cell = Bcell[col];
  if (NoSizes <= 1) {
    const int top = TopBedLayer(col, SedimentMode == 3);
    const double supply =
        HeldByCohesion(1, cell) ? 0.0 : 1000.0 * Barea[col] * BSedDistrib[top][0][col] * BedSolidFraction / TimeStep;
    return std::min(supply, 1000.0 * Barea[col] * Bconc[1][col] * FallVelocity[1]);
  }
  const int top = SedimentMode == 2 ? 1 : TopBedLayer(col, true);
  const double supply =
      HeldByCohesion(s, cell) ? 0.0 : 1000.0 * AvailableVolume(s, col, top) * BedSolidFraction / TimeStep;
  const double e =
      std::min(supply, 1000.0 * Barea[col] * Bconc[s][col] * BSedDistrib[top][s][col] * FallVelocity[s]);
  return e < 1e-30 ? 0.0 : e;
}

// "F 160": the pick-up of a column averaged with its neighbours', 4 for
// itself, 2 for each side neighbour and 1 for each corner neighbour that
// has a bottom cell.
double AveragedPickUp(const std::vector<double>& e, int col) {
  const int i = Bgridi[col], j = Bgridj[col];
  double sum = 4.0 * e[col], weight = 4.0;
  for (int di = -1; di <= 1; ++di)
    for (int dj = -1; dj <= 1; ++dj) {
      if (di == 0 && dj == 0) continue;
      const int a = i + di, b = j + dj;
      if (a < 0 || b < 0 || a >= (int)pointbed.dim(0) || b >= (int)pointbed.dim(1)) continue;
      const int n = pointbed[a][b];
      if (n < 1 || n >= (int)e.size() || !IsCell(Bcell[n])) continue;
      const double w = di == 0 || dj == 0 ? 2.0 : 1.0;
      // Only neighbours that count add to the weight, so a uniform pick-up stays uniform at the
      // edges. A column of 1 with a single side neighbour of 4 gives (4 + 8) / 6 = 2.
      sum += w * e[n];
      weight += w;
    }
  return sum / weight;
}

}  // namespace

// Runs at the start and, with SandSlide on, again after each bed change. When FracresRead is not 0
// the layers stay as they are, and only BedMove and the bottom cells' concentrations are cleared.
void Morphology2BedFromGrid() {
  ForEachGridColumn([](int i, int j, int col) {
    if (!BedMove.empty() && col < (int)BedMove.dim(0)) BedMove[col] = 0.0;
    if (FracresRead == 0) LayersOfColumn(col, SedimentDepth(i, j));
    const int cell = Bcell[col];
    if (IsCell(cell))
      for (int s = 0; s < (int)Cconc.dim(0); ++s) Cconc[s][cell] = 0.0;
    // LayersOfColumn bounds the depth at 0, so after it only a negative ActiveLayerThickness can
    // lead here.
    if (BSedDistrib[1][0][col] < 0.0) FatalStop(-44, "Error, startup, negative bed layer at i,j=%d %d\n", i, j);
  });
}

void TurnBedVelocities() {
  if (Cvelx_old.empty() || Cvely_old.empty()) return;
  ForEachBottomCell([](int c, int) {
    const double u = Cvelx[c], v = Cvely[c];
    Cvelx_old[c] = u;
    Cvely_old[c] = v;
    // Has to come before the two assignments below, since Deflection reads the cell's unturned
    // velocity from the same arrays. With u 1, v 0 and d 0.1 the velocity becomes 1 and -0.1.
    const double d = Deflection(c);
    Cvelx[c] = u + d * v;
    Cvely[c] = v - d * u;
  });
  // The fluxes are renewed so that the coefficients built next see the turned velocities.
  FaceFluxes(SurfStart, SurfEnd);
}

// Skips on the same empty tables as TurnBedVelocities, so the two stay a pair. It puts back the
// velocities alone and does not recompute the face fluxes.
void RestoreBedVelocities() {
  if (Cvelx_old.empty() || Cvely_old.empty()) return;
  ForEachBottomCell([](int c, int) {
    Cvelx[c] = Cvelx_old[c];
    Cvely[c] = Cvely_old[c];
  });
}

// Implicit time step: a is the cell's water mass over the time step, 200 for a volume of 2 and a
// step of 10. It goes into the centre coefficient and, times the old concentration, into the
// source. It needs finished neighbour coefficients, and it overwrites sources added earlier.
void Morphology2TimeTerm() {
  if (NoSizes <= 1) {
    for (int c = CellFirst; c <= CellLast; ++c) {
      const double a = 1000.0 * Volume[c] / TimeStep;
      Cap[c] = a + Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c];
      Csource[c] = a * Cconc_old[1][c];
    }
    return;
  }
  for (int s = 1; s <= Sizes(); ++s)
    for (int c = CellFirst; c <= CellLast; ++c) {
      const double a = 1000.0 * Volume[c] / TimeStep;
      // The vertical coefficients differ from size to size; the four horizontal ones are shared.
      CapSize[s][c] = a + Cae[c] + Caw[c] + Can[c] + Cas[c] + CatSize[s][c] + CabSize[s][c];
      CsourceSize[s][c] = a * Cconc_old[s][c];
    }
}

void Morphology2LimitConcentrations() {
  for (int s = 1; s <= Sizes(); ++s)
    for (int c = CellFirst; c <= CellLast; ++c)
      if (Cconc[s][c] > 0.5) {
        BoogiePrintf("Warning for unstability in TSC method: conc(%d,%d)=%e\n", s, c, Cconc[s][c]);
        // Cconc_old, from which the time term has built its source, is left as it was.
        Cconc[s][c] = 0.5;
      }
}

void Morphology2PickUp() {
  if (Berosion.empty() || Bconc.empty()) return;
  const ColumnRange r = BedLayerColumns();
  // The raw values of one size, for the "F 160" mean; made once.
  static std::vector<double> raw;
  // The buffer only grows, and it is kept between calls to spare an allocation in each time step.
  if (F160Option != 0 && (int)raw.size() < r.last + 1) raw.assign(r.last + 1, 0.0);
  for (int s = 1; s <= std::max(Sizes(), 1); ++s) {
    for (int col = r.first; col <= r.last; ++col)
      if (IsCell(Bcell[col])) Berosion[s][col] = PickUpOf(s, col);
    if (F160Option != 0) {
      // The whole range is copied before the averaging starts; otherwise later columns would take
      // in neighbours that are already averaged.
      for (int col = r.first; col <= r.last; ++col) raw[col] = IsCell(Bcell[col]) ? Berosion[s][col] : 0.0;
      for (int col = r.first; col <= r.last; ++col)
        if (IsCell(Bcell[col])) Berosion[s][col] = AveragedPickUp(raw, col);
    }
    for (int col = r.first; col <= r.last; ++col) {
      const int cell = Bcell[col];
      if (!IsCell(cell)) continue;
      if (NoSizes <= 1)
        Csource[cell] += Berosion[1][col];
      else
        CsourceSize[s][cell] += Berosion[s][col];
    }
  }
}

// The whole depth goes into layer 1, without the cap by ActiveLayerThickness that LayersOfColumn
// applies, and layer 0 is not touched.
void ActiveLayerFromGrid() {
  ForEachGridColumn([](int i, int j, int col) { BSedDistrib[1][0][col] = std::max(0.0, SedimentDepth(i, j)); });
}

void Morphology2ContinuityReport() {
  double bedchange = 0.0;
  for (int s = 1; s <= NoSizes && s < BalanceSizes; ++s) bedchange += SizeBedChangeMass[s];
  BoogiePrintf("Continuity (kg): Bedchange %lf, Inflow %lf, Outflow %lf\n", bedchange, InflowMass, OutflowMass);
  BoogiePrintf("Defect from erosion under non-movable bed: %lf kg\n", ErosionDefectMass);
  BoogiePrintf("Bed outflow move defect: %lf kg\n", BedOutflowDefect);
  BoogiePrintf("Susp. volume change defect: %lg kg\n", SuspChangeDefect);
  BoogiePrintf("Size   Inflow     Outflow  Suspension1 Suspension2 BedLayerCh  Bedchange   Defect    Def,PST\n");
  for (int s = 1; s <= NoSizes && s < BalanceSizes; ++s) {
    const double in = SizeInflowMass[s], out = SizeOutflowMass[s], s2 = SizeSuspMass2[s], blc = SizeBedLayerChange[s];
    const double defect = in - out - s2 - blc;
    // The defect in percent of the summed magnitudes: inflow 10, outflow 4, suspension 5 and bed
    // layer change 0.5 leave 0.5 of 19.5, about 2.6. The 1e-15 lets a size without any mass print
    // 0.
    const double pst = defect * 100.0 / (std::fabs(in) + std::fabs(out) + std::fabs(s2) + std::fabs(blc) + 1e-15);
    BoogiePrintf("  %2d %10lg %10lg %10lg %10lg %10lg %10lg %10lg %10lg\n", s, in, out, SizeSuspMass1[s], s2, blc,
                 SizeBedChangeMass[s], defect, pst);
  }
}

}  // namespace telvo
