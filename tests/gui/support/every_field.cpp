/*
 * Loads the channel case and gives its optional cell, bed and grid-point arrays known values. The
 * loader sets the counts first, allocates arrays by them, and only then runs the three fill
 * functions, which write to the model's globals without checking that they were allocated. Values
 * are simple formulas of position, so a plot of a field has a gradient to show and an expected
 * value can be worked out by hand.
 */
#include "support/every_field.h"

#include <algorithm>
#include <cstring>

#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "support/channel_case.h"

namespace telvo::test {

namespace {

// Each cell's position: along the channel (0 to 100 m), across it and up.
struct Place {
  double x, y, z;
};
Place PlaceOf(int c) { return {Cxcenter[c], Cycenter[c], Czcenter[c]}; }

void FillCells() {
  for (int c = 1; c <= NoCells; ++c) {
    const auto [x, y, z] = PlaceOf(c);
    Cvelx[c] = 0.3 + 0.004 * x + 0.2 * z + 0.002 * y;
    Cvely[c] = 0.01 * z;
    // Changes sign halfway along: at z = 1 it is -0.005 for x = 0 and 0.005 for x = 100.
    Cvelz[c] = 1e-4 * (x - 50) * z;
    Pres[c] = 1000 * (1 - z) + x;
    // Stays positive only below z = 1.2, and the dissipation formula below z = 1.5.
    Ckinen[c] = 1e-3 * (1 + 0.01 * x) * (1.2 - z);
    Cepsilon[c] = 1e-4 * (1 + 0.02 * x) * (1.5 - z);
    // The bed's roughness, the same up a column.
    Croughness[c] = 0.01977 + 1e-4 * x;
    for (Array1<double>* r : {&Cvelx_res, &Cvely_res, &Cvelz_res, &Cpres_res, &Ckinen_res, &Cepsilon_res})
      (*r)[c] = 1e-4 * (1 + x + 10 * z);
    Cporosity[c] = 0.5 + 0.004 * x + 0.1 * z;
    // The factor k + 1 keeps the components apart, so a mix-up of planes shows.
    for (int k = 0; k < CStress.dim(0); ++k) CStress[k][c] = (k + 1) * (1 + 0.01 * x + z);
    Cdebug[c] = x + z;
    Cwq[0][c] = 1 + 0.1 * x + z;
    Cconc[0][c] = 0;
    // Plane 0 gathers the sum over the sizes, so it must be zeroed first. At x = 0, z = 0 the
    // sizes give 0.001 and 0.002, and the total is 0.003.
    for (int s = 1; s <= NoSizes; ++s) Cconc[0][c] += Cconc[s][c] = s * (1e-3 + 1e-5 * x) * (1 - 0.5 * z);
  }
}

void FillBedColumns() {
  for (int c = 1; c <= NoCells; ++c) {
    const int b = Ccolumn[c];
    // Cells without a valid bed column are skipped; cells sharing one write it in turn, and the
    // last stays.
    if (b < 1 || b > NoColumns) continue;
    const double x = Cxcenter[c];
    for (int layer = 0; layer < NoBedLayers; ++layer) {
      BSedDistrib[layer][0][b] = 0.1 + 0.001 * x + 0.05 * layer;
      BSedDistrib[layer][1][b] = 0.2 + 0.006 * x;
      // The two size fractions sum to 1: 0.2 and 0.8 at x = 0, 0.8 and 0.2 at x = 100.
      BSedDistrib[layer][2][b] = 1 - BSedDistrib[layer][1][b];
      BSolidFraction[layer][b] = 0.6 + 0.001 * x + 0.01 * layer;
    }
    for (int s = 1; s <= NoSizes; ++s) Bconc[s][b] = s * (0.01 + 1e-4 * x);
    Bformheight[b] = 0.045 + 0.0002 * x;
  }
}

// Bed changes (plane 1) and the non-erodible level (plane 3) of each grid
// point.
void FillGridPoints() {
  for (int i = 0; i < GridPointValues.dim(1); ++i)
    for (int j = 0; j < GridPointValues.dim(2); ++j) {
      GridPointValues[1][i][j] = 0.001 * i;
      const int k = std::min<int>(1, GridZ.dim(2) - 1);
      // GridPointValues may reach past GridZ; there the bed counts as 0, so i = 3 gives -0.53.
      const bool held = i < GridZ.dim(0) && j < GridZ.dim(1);
      GridPointValues[3][i][j] = (held ? GridZ[i][j][k] : 0.0) - 0.5 - 0.01 * i;
    }
}

}  // namespace

bool LoadChannelWithEveryField() {
  if (!LoadChannel("F 90 1\n") || Ccolumn.empty()) return false;
  InterpolateVariables();
  NoSizes = 2;
  Diameter[1] = 0.002;
  Diameter[2] = 0.0002;
  NoBedLayers = 2;
  NoWq = 1;
  std::strcpy(WqNames[0], "Oxygen");
  // One extra each, because cells, columns and sizes are numbered from 1.
  const int cells = NoCells + 1, columns = NoColumns + 1, sizes = NoSizes + 1;
  bool made = true;
  for (Array1<double>* r : {&Cvelx_res, &Cvely_res, &Cvelz_res, &Cpres_res, &Ckinen_res, &Cepsilon_res})
    made = made && r->allocate(cells);
  made = made && Cporosity.allocate(cells) && CStress.allocate(13, cells) && Cdebug.allocate(cells) &&
         Cwq.allocate(NoWq, cells) && Cconc.allocate(sizes, cells);
  // An existing Bformheight is kept, and plane 3 must exist for FillGridPoints. After one failure,
  // no further allocation is tried.
  made = made && BSedDistrib.allocate(NoBedLayers + 1, sizes, columns) &&
         BSolidFraction.allocate(NoBedLayers + 1, columns) && Bconc.allocate(sizes, columns) &&
         (!Bformheight.empty() || Bformheight.allocate(columns)) && GridPointValues.dim(0) > 3;
  if (!made) return false;
  FillCells();
  FillBedColumns();
  FillGridPoints();
  return true;
}

}  // namespace telvo::test
