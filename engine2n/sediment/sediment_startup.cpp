// The start-up reads as its list of steps; the initial bed of a column is a
// routine of its own.
#include "sediment/sediment_startup.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "files/bootime.h"
#include "files/timeo.h"
#include "flow/initialize_flow.h"
#include "grid/interpolate_variables.h"
#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"
#include "sediment/mass_balance.h"
#include "sediment/sediment_flow_step.h"
#include "sediment/sediment_ranges.h"
#include "sediment/slide_transfer.h"

namespace telvo {

namespace {

// The layers, sizes and columns the start-up may write: the bed tables'
// extents.
int Sizes() { return std::min(NoSizes, BSedDistrib.empty() ? 0 : (int)BSedDistrib.dim(1) - 1); }
bool ColumnInTables(int col) { return col >= 1 && !BSedDistrib.empty() && col < (int)BSedDistrib.dim(2); }

bool PointOnGrid(int i, int j) {
  return i >= 0 && j >= 0 && i < (int)GridZ.dim(0) && j < (int)GridZ.dim(1) && !GridPointValues.empty() &&
         i < (int)GridPointValues.dim(1) && j < (int)GridPointValues.dim(2);
}

double CornerBedSum(int i, int j) {
  double s = 0.0;
  for (const auto& [a, b] : {std::pair{i, j}, {i - 1, j}, {i - 1, j - 1}, {i, j - 1}})
    if (PointOnGrid(a, b)) s += GridZ[a][b][1];
  return s;
}


double SuspendedVolume(int s, int first, int last) {
  double v = 0.0;
  if (Cconc.empty() || s >= (int)Cconc.dim(0)) return v;
  for (int c = std::max(first, 1); c <= last && c <= NoCells; ++c) v += Cconc[s][c] * Volume[c];
  return v;
}

// The solid fraction of each layer from its grading.
void SolidFractionFromGrading(int col) {
  const int top = std::min(Bnolayers[col], (int)BSolidFraction.dim(0) - 1);
  for (int l = top; l >= 0; --l) {
    double m = 0.0, v = 0.0;
    for (int s = 1; s <= Sizes(); ++s) m += BSedDistrib[l][s][col] * (std::log(Diameter[s]) / std::log(2.0));
    for (int s = 1; s <= Sizes(); ++s) {
      const double d = std::log(Diameter[s]) / std::log(2.0) - m;
      v += BSedDistrib[l][s][col] * d * d;
    }
    BSolidFraction[l][col] = std::clamp(0.64 + 0.06 * v, 0.05, 0.99);
  }
}

// The sediment below the active layer spread over the deeper
// layers.  A layer stack ("F 37" 3) has its active layer on top, so the top
// layer takes what layer 1 was given before the others share the rest; the
// two-layer updates keep the split as it is, layer 1 included.
void SpreadDeepLayers(int col) {
  const int n = NoBedLayers;
  const int sizes = Sizes();
  const double share = BSedDistrib[0][0][col] / (n - 1);
  const int from = SedimentMode == 3 ? n - 1 : 1;
  if (SedimentMode == 3)
    for (int s = 0; s <= sizes; ++s) BSedDistrib[n - 1][s][col] = BSedDistrib[1][s][col];
  for (int l = 0; l <= n - 2; ++l) {
    BSedDistrib[l][0][col] = share;
    for (int s = 1; s <= sizes; ++s) BSedDistrib[l][s][col] = BSedDistrib[from][s][col];
  }
}

// The checks of the initial layers of the column of grid point (i, j), its
// top layer `top` and its active layer `active` thick, against the active
// layer thickness `limit`: a top layer thicker than that may be after
// `fracres` only.
BedLayerRefusal LayerRefusal(int i, int j, bool fracres, double top, double active, double limit) {
  char text[160];
  if (fracres && top > limit) {
    std::snprintf(text, sizeof text,
                  "Error in reading fracres file. Top layer larger then coarsest\n"
                  "grain size at i,j=%d %d\n",
                  i, j);
    return {-45, text};
  }
  if (active < 0.0) {
    std::snprintf(text, sizeof text, "Error, startup, negative bed layer at i,j=%d %d\n", i, j);
    return {-44, text};
  }
  return {};
}

// The initial bed layers of the column of grid point (i, j).
void InitialColumn(int i, int j, int col) {
  const int sizes = Sizes();
  if (!BedMove.empty() && col < (int)BedMove.dim(0)) BedMove[col] = 0.0;
  if (SedimentMode == 3 && !Bnolayers.empty()) Bnolayers[col] = NoBedLayers - 1;
  double d = 0.0;
  for (const auto& [a, b] : {std::pair{i, j}, {i - 1, j}, {i - 1, j - 1}, {i, j - 1}})
    if (PointOnGrid(a, b)) d += GridZ[a][b][1] - GridPointValues[3][a][b];
  d *= 0.25;
  if (FracresRead == 0) {
    const double t1 = std::min(std::max(d, 0.0), ActiveLayerThickness);
    BSedDistrib[1][0][col] = t1;
    BSedDistrib[0][0][col] = std::max(d - t1, 0.0);
    for (int s = 1; s <= sizes; ++s) BSedDistrib[1][s][col] = BSedDistrib[0][s][col] = Nfractions[0][s];
  }
  const bool stack = SedimentMode == 3 && !BSolidFraction.empty();
  if (stack)
    for (int l = 0; l <= NoBedLayers - 1 && l < (int)BSolidFraction.dim(0); ++l)
      BSolidFraction[l][col] = BedSolidFraction;
  if ((BedChangeVariant == 3 || SedimentMode == 3) && !Bzcenter.empty()) Bzcenter[col] = 0.25 * CornerBedSum(i, j);
  if (NoBedLayers > 2 && FracresRead == 0) SpreadDeepLayers(col);
  // The gradings are complete only now that the deeper layers have theirs:
  // from the empty gradings they had before, those layers would get 0.64, and
  // the first step's renewal would shrink them by the ratio to their true
  // fraction, lowering the bed by itself.
  if (stack && F264Option == -1 && !Bnolayers.empty()) SolidFractionFromGrading(col);
  const BedLayerRefusal r = LayerRefusal(i, j, FracresRead == 1, BSedDistrib[NoBedLayers - 1][0][col],
                                         BSedDistrib[1][0][col], ActiveLayerThickness);
  if (r.code != 0) FatalStop(r.code, "%s", r.text.c_str());
}

void InitialBed() { ForEachGridBedColumn(InitialColumn); }

// Without a flow driver in the steps ("F 68" 2, and the values that run
// none) no flow start sets the cells' roughness; the grain share of the bed
// shear ("F 90" 4 and 5) would divide by an unset 0 and take the whole shear.
// The given flow was computed with the case's roughness, so it is set once,
// as a flow start sets it.
void RoughnessOfAGivenFlow() {
  if (!RunsFlowDriver(ChooseSedimentFlow())) SetCellRoughness(ArraysReady == 0);
}

void Header() {
  BoogiePrintf("Relaxation: %lf %lf %lf %lf\n", Relax[1], Relax[4], Relax[5], Relax[6]);
  for (int k = 1; k <= 9; ++k) {
    const DischargeGroup& g = DischargeGroups[k];
    if (g.Discharge > 1e-20)
      BoogiePrintf("Discharge group %d: Discharge = %lf, Area = %lf\n", k, g.Discharge, g.Area);
  }
}

void Checks() {
  const SedimentStartRefusal r = SedimentSettingsRefusal();
  if (r.code != 0) FatalStop(r.code, "%s", r.text);
}

}  // namespace

SedimentStartRefusal SedimentSettingsRefusal() {
  const SedimentStartRefusal r = SedimentControlRefusal();
  return r.code != 0 ? r : SedimentBlockRefusal();
}

SedimentStartRefusal SedimentControlRefusal() {
  if (TimeStep < 1e-8)
    return {-7,
            "Error in control file. To do a transient sediment computation you have\n"
            "to include a time step in the control file, for example by using the \n"
            "F 33 data set\n\n"};
  if (NoSizes >= 20) return {1, "Error- Increase nsm in utsc and recompile\n"};
  // Without the bed-column arrays there is no bed to set up or move; with
  // "F 37" 0 the flow drivers would run whole computations inside each step.
  if (SedimentMode == 0 || !BedColumnArraysReady() || Cconc_old.empty() || Bcell.empty())
    return {-7, "Error in control file: a sediment computation needs the F 37 data set\n"};
  return {};
}

BedLayerRefusal InitialLayersRefusal(const std::function<double(int layer, int col)>& thickness) {
  if (pointbed.empty() || BSedDistrib.empty()) return {};
  const double limit = SlideTopThickness();
  const std::vector<int> at = PointColumnsAfterInterpolation();
  const std::size_t nj = pointbed.dim(1);
  // The first column refused, as the start-up comes to it.
  BedLayerRefusal r;
  ForEachGridBedColumn(
      [&](int i, int j, int col) {
        if (r.code == 0) r = LayerRefusal(i, j, true, thickness(NoBedLayers - 1, col), thickness(1, col), limit);
      },
      [&](int i, int j) { return at[(std::size_t)i * nj + j]; });
  return r;
}

SedimentStartRefusal SedimentBlockRefusal() {
  if (!F188SelectsBlock()) return {-7, "Error in control file: the F 188 data set selects no block\n"};
  return {};
}

void ResetSedimentBalance() {
  BedMoveDefAbs = BedMoveDefMove = BedChangeMass = InflowMass = OutflowMass = SuspChangeDefect = 0.0;
  // A second run starts its balance afresh: nothing of the first may stay.
  BedOutflowDefect = ErosionDefectMass = 0.0;
  for (int s = 0; s < BalanceSizes; ++s)
    SizeInflowMass[s] = SizeOutflowMass[s] = SizeBedChangeMass[s] = SizeSuspMass1[s] = SizeSuspMass2[s] =
        SizeBedLayerChange[s] = SizeInitialBedMass[s] = 0.0;
}

void SedimentStartup() {
  // A flag left by an earlier computation must not end the first step.
  ErrorFlag = 0;
  SedimentWholeGrid();
  stime = 0.0;
  ResetSedimentBalance();
  if (SedimentMode != 0) OmpTime[0] = omp_get_wtime();
  if (PrintLetter == 'H') StartBootime();
  ActiveLayerThickness = SlideTopThickness();
  SedimentPassCount = G25PassCount();
  for (int s = 1; s <= NoSizes && s <= 10; ++s) SuspVolume[s] = 1e-30 + SuspendedVolume(s, 1, NoCells);
  InterpolateVariables();
  ColumnEnd = NoColumns;
  if (NoTimeoGroups >= 1) CreateTimeo();
  Checks();
  Header();
  RoughnessOfAGivenFlow();
  InitialBed();
  for (int s = 1; s <= NoSizes && s < BalanceSizes; ++s) SizeInitialBedMass[s] = BedSizeMass(s);
  double volume = 0.0;
  for (int c = std::max(CellFirst, 1); c <= CellLast && c <= NoCells; ++c) volume += Volume[c];
  BoogiePrintf("\n ***** In morphology_tsc **********\n\n");
  BoogiePrintf("FlagTSC = %d, Hydrostatic = %d, NoBlocks = %d, iterGlobalMax = %d\n", SedimentMode, Hydrostatic,
               NoBlocks, iterGlobalMax);
  BoogiePrintf("Volume of geometry: %20.14e qubic meters\n", volume);
  BoogiePrintf("Bed concentration flags: %d %d %d %d %d %d\n", BedConcFlags[0], BedConcFlags[1], BedConcFlags[2],
               BedConcFlags[3], BedConcFlags[4], BedConcFlags[5]);
  if (BedConcFlags[0] == 2)
    for (int col = std::max(ColumnStart, 1); col <= ColumnEnd && ColumnInTables(col); ++col)
      for (int s = 0; s <= Sizes(); ++s) BSedDistrib[1][s][col] = 0.0;
  const int c0 = std::max(CellFirst, 1), c1 = std::min(CellLast, (int)Cconc_old.dim(1) - 1);
  const int r0 = NoSizes == 1 ? 1 : 0, r1 = std::min(NoSizes, (int)Cconc_old.dim(0) - 1);
  for (int s = r0; s <= r1; ++s)
    for (int c = c0; c <= c1; ++c) Cconc_old[s][c] = 0.0;
  Iter = 1;
}

}  // namespace telvo
