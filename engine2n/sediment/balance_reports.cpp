/*
 * Prints what a sediment run has left in shared state (mass sums per size, bed moves, counters,
 * clock slots) as text appended to the log. Each public report opens the log through OpenLog,
 * writes its lines and closes it before returning, so no report relies on another having run. The
 * helpers check their indexes against the array sizes, so short or empty tables give zeros or
 * leave lines out. The code here itself alters nothing but two slots of OmpTime.
 */
#include "sediment/balance_reports.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "flow/flow_clock.h"
#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/mass_balance.h"

namespace telvo {

namespace {

// Returns only with the log open, which is why the callers print without a test.
void OpenLog() {
  if (BoogieOpenAppend()) return;
  SetBoogieUnopenedText();
  FatalExit(-3);
}

// Rows start at size 1 and the tables end at BalanceSizes - 1: a larger NoSizes is cut there, and
// a negative one gives no rows.
int ReportSizes() { return std::clamp(NoSizes, 0, BalanceSizes - 1); }

void SizeLine(int s, double& defect) {
  const double in = SizeInflowMass[s], out = SizeOutflowMass[s];
  const double susp2 = SizeSuspMass2[s], layer = SizeBedLayerChange[s];
  // The run is taken to have started without suspended sediment.
  defect = in - out - susp2 - layer;
  // Dividing by the sum of the magnitudes keeps the result between -100 and 100, and the 1e-10
  // avoids 0/0 for a size without mass. With 100 kg in, 60 out, 10 suspended and 20 in the layer,
  // the defect is 10 kg and the percentage 100 * 10 / 190, about 5.3.
  const double percent = 100.0 * defect / (std::fabs(layer) + std::fabs(susp2) + std::fabs(out) + std::fabs(in) + 1e-10);
  BoogiePrintf("  %2d %10lg %10lg %10lg %10lg %10lg %10lg %10lg %10lg\n", s, in, out, SizeSuspMass1[s], susp2, layer,
               SizeBedChangeMass[s], defect, percent);
}

double CellValue(const Array1<double>& a, int c) { return c >= 0 && c <= NoCells && c < a.size() ? a[c] : 0.0; }

void BedMoveLines() {
  if (BedMove.empty()) return;
  const int first = std::max(ColumnStart, 1);
  const int last = std::min(ColumnEnd, (int)BedMove.size() - 1);
  for (int c = first; c <= last; ++c) {
    if (PrintLetter == 'D') {
      const int b = c < Bcell.size() ? Bcell[c] : 0;
      BoogiePrintf("BedMove(%d)=%lg, Ckdist[%d]=%lf,Ckinen=%lg\n", c, BedMove[c], b, CellValue(Ckdist, b),
                   CellValue(Ckinen, b));
    } else if (std::fabs(BedMove[c]) > 1e-5) {
      BoogiePrintf("BedMove(%d) = %lg meters\n", c, BedMove[c]);
    }
  }
}

void SurfaceUpdateLines() {
  if (NoSurfaceUpdates > 0) BoogiePrintf("Surface updated %d times\n", NoSurfaceUpdates);
  if (NoSurfaceUpdateFailures <= 0) return;
  BoogiePrintf("Surface update failed %d times\n", NoSurfaceUpdateFailures);
  // Integer division: 25 updates tolerate 2 failures and the third brings the advice; below 10
  // updates a single failure is enough.
  if (NoSurfaceUpdateFailures <= NoSurfaceUpdates / 10) return;
  BoogiePrintf("Advice for solving problem of too few surface updates: \n");
  BoogiePrintf("1. Increase the number of inner iterations for each time step: F 33 data set\n");
  BoogiePrintf("2. Decrease relaxation coefficients: K 3 data set\n");
  BoogiePrintf("3. Use multi-grid method: F 168 / K 5 data sets\n");
  BoogiePrintf("4. Increase the residual criteria for updates: F 224 data set\n");
  BoogiePrintf("5. Increase scaling parameters for k and epsilon: F 200 data set\n");
}

// The four corners of grid column (i, j) inside the level tables.
bool CornersThere(int i, int j) {
  // CornerSum reads i - 1 and j - 1, hence the lower bound of 1; the bed is level 1 of GridZ,
  // hence a third dimension above 1.
  return i >= 1 && j >= 1 && i < (int)GridZ.dim(0) && j < (int)GridZ.dim(1) && GridZ.dim(2) > 1 &&
         GridPointValues.dim(0) > 0 && i < (int)GridPointValues.dim(1) && j < (int)GridPointValues.dim(2) &&
         i < (int)m_armap.dim(0) && j < (int)m_armap.dim(1);
}

double CornerSum(int i, int j, auto level) { return level(i, j) + level(i - 1, j) + level(i, j - 1) + level(i - 1, j - 1); }

}  // namespace

void WriteTimingProfile() {
  OmpTime[52] = omp_get_wtime();
  OmpTime[33] = OmpTime[25];
  OpenLog();
  WriteClockLines("BCH: ", 34, 52);
  BoogieClose();
}

void WriteContinuityReport() {
  const double V = BedChangeVolume();
  OpenLog();
  BoogiePrintf("Continuity: Bedchange %lf kg, Inflow %lf kg, Outflow %lf kg, Volume bed change %lf m3\n",
               BedChangeMass, InflowMass, OutflowMass, V);
  BoogiePrintf("Defect from erosion under non-movable bed: %lf kg\n", ErosionDefectMass);
  BoogiePrintf("Bed outflow move defect: %lf kg\n", BedOutflowDefect);
  BoogiePrintf("Susp. volume change defect: %lg kg\n", SuspChangeDefect);
  BoogiePrintf("Size     Inflow   Outflow  Suspension1 Suspension2 BedLayerCh  Bedchange   Defect    Def,PST\n");
  double defect = 0.0;
  const int n = ReportSizes();
  for (int s = 1; s <= n; ++s) SizeLine(s, defect);
  // SizeLine overwrites defect for each size, so it speaks for the whole run only because NoSizes
  // is 1 here. The test is signed: more outflow than inflow gives a negative defect and no hint.
  if (defect > 10.0 && NoSizes == 1 && ContinuityVariant == 1)
    BoogiePrintf("Possible cause of continuity error: F 78 1. Try F 78 3 instead\n");
  BoogieClose();
}

void WriteEndReport() {
  OpenLog();
  BedMoveLines();
  BoogiePrintf("Time: %lf seconds\n", stime);
  BoogiePrintf("Continuity: Bedchange %lg kg, Inflow %lg kg, Outflow %lg kg\n", BedChangeMass, InflowMass,
               OutflowMass);
  BoogiePrintf("BedMoveDefAbs+Move: %lg %lg (kg)\n", BedMoveDefAbs, BedMoveDefMove);
  BoogiePrintf("Bed outflow move defect: %lf (kg)\n", BedOutflowDefect);
  BoogiePrintf("Susp. volume change defect: %lg (kg)\n", SuspChangeDefect);
  SurfaceUpdateLines();
  for (int i = 0; i < NoTrekantKinds; ++i)
    if (NoErrorsTrekant[i] > 0) BoogiePrintf("NoErrorsTrekant[%d]=%d\n", i, NoErrorsTrekant[i]);
  BoogiePrintf("Grid size: Cells: %d, Surfaces: %d, Points: %d\n", NoCells, NoSurfaces, NoPoints);
  BoogieClose();
}

void WriteTotalBedChange() {
  double total = 0.0;
  auto bed = [](int i, int j) { return GridZ[i][j][1]; };
  auto initial = [](int i, int j) { return GridPointValues[0][i][j]; };
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.GridLevel != 0) continue;
    // Adds the mean rise of the four corners times the column's area: rises of 0.1, 0.1, 0.2 and 0
    // m over 50 m2 give 0.25 * 0.4 * 50 = 5 m3.
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j)
        if (CornersThere(i, j)) total += 0.25 * (CornerSum(i, j, bed) - CornerSum(i, j, initial)) * m_armap[i][j];
  }
  OpenLog();
  BoogiePrintf("Total change in bed levels: %e qubic meters\n", total);
  BoogieClose();
}

}  // namespace telvo
