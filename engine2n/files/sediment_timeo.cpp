/*
 * Appends the monitor rows of a time step to `timeo`. The group in force lists points with a
 * letter each, and the letter decides which quantity is looked up and printed. The flow row and
 * the sediment row walk the same list but know different letters, and a letter that a row does not
 * know leaves no column in it.
 */
#include "files/sediment_timeo.h"

#include <cstdio>

#include "discret/momentum_diffusivities.h"
#include "files/timeo.h"
#include "files/timeo_items.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

namespace {

// Concentration of size s (0 the total) in cell c.
double SizeConcentration(int s, int c) {
  // Size 0 is a valid index, the total. The array's own extent is tested besides NoSizes, so an
  // array that is empty or shorter than the current sizes gives 0.0.
  if (s < 0 || s > NoSizes || Cconc.empty() || s >= (int)Cconc.dim(0)) return 0.0;
  return TimeoIsCell(c) && c < (int)Cconc.dim(1) ? Cconc[s][c] : 0.0;
}

// Bottom (sign -1) or top (+1) face level of cell c.
double FaceLevel(int c, double sign) {
  // Ckdist acts as half the cell's height: centre 2.0 and Ckdist 0.5 give 1.5 for the bottom and
  // 2.5 for the top.
  return TimeoCellValue(Czcenter, c) + sign * TimeoCellValue(Ckdist, c);
}

// The value of one flow-row item; false for a letter the row skips.
bool FlowItem(const TimeoGroup& g, int p, double& v) {
  const int n = g.Cell[p];
  switch (g.Letter[p]) {
    case 'b': v = FaceLevel(n, -1.0); return true;
    case 'c': v = SizeConcentration(g.Index[p], n); return true;
    case 'd': v = MomentumDiffusivitiesAt(n).horizontal; return true;
    case 'e': v = TimeoCellValue(Cepsilon, n); return true;
    case 'h': v = TimeoGridLevel(g.I[p], g.J[p], NoGridLinesK); return true;
    case 'k': v = TimeoCellValue(Ckinen, n); return true;
    case 'p': v = TimeoCellValue(Pres, n); return true;
    case 'q': v = TimeoConstituent(g.Index[p], n); return true;
    case 's': v = FaceLevel(n, 1.0); return true;
    case 'u': v = TimeoCellValue(Cvelx, n); return true;
    case 'v': v = TimeoCellValue(Cvely, n); return true;
    case 'w': v = TimeoCellValue(Cvelz, n); return true;
    case 'z': v = TimeoGridLevel(g.I[p], g.J[p], 1); return true;
    default: return false;
  }
}

void FlowRow(const TimeoGroup& g) {
  OutputFile out;
  FILE* f = AppendToTimeo(out);
  std::fprintf(f, "%10.4e ", stime);
  // Items after the 25th are left out.
  for (int p = 0; p < g.NoPoints && p < 25; ++p) {
    double v = 0.0;
    if (FlowItem(g, p, v)) std::fprintf(f, "%10.6e ", v);
  }
  std::fprintf(f, "\n");
  CloseOutput(out);
}

void SedimentRow(const TimeoGroup& g) {
  OutputFile out;
  FILE* f = AppendToTimeo(out);
  std::fprintf(f, "%10.4e ", stime);
  for (int p = 0; p < g.NoPoints && p < 25; ++p) {
    switch (g.Letter[p]) {
      // The continuity sums end the line; later items start a new one.
      case 'f':
        // Items z, f, h give the time, the z level and the sums on one line, then the h level
        // alone on the next, without a time.
        std::fprintf(f, "Cont: B I O R %10.6e %10.6e %10.6e %10.6e\n", BedChangeMass, InflowMass, OutflowMass,
                     MaxResidual[4]);
        break;
      case 'h': std::fprintf(f, "%10.6e ", TimeoGridLevel(g.I[p], g.J[p], NoGridLinesK)); break;
      case 'z': std::fprintf(f, "%10.6e ", TimeoGridLevel(g.I[p], g.J[p], 1)); break;
      default: break;
    }
  }
  std::fprintf(f, "\n");
  CloseOutput(out);
}

}  // namespace

void WriteSedimentTimeoRows() {
  if (!TimeoRowDue()) return;
  const TimeoGroup& g = TimeoGroupInForce();
  // FlowRow closes the file before SedimentRow opens it again, which keeps the two rows in order.
  if (SedimentMode == 0) FlowRow(g);
  SedimentRow(g);
}

}  // namespace telvo
