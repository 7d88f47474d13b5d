/*
 * Starts the `timeo` file and adds one line to it for each call of WriteTimeo, which takes its
 * items from the monitor group that TimeoGroupInForce picks by `stime`. Each row opens the file,
 * writes and closes it again, so no handle is held between rows. An item's letter chooses the
 * array or grid level to read; an m item instead searches the columns for the largest mean.
 */
#include "files/timeo.h"

#include <cmath>
#include <cstdio>

#include "discret/momentum_diffusivities.h"
#include "files/timeo_items.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

namespace {

// Item m: the column with the largest depth-averaged concentration of q,
// and its distance from the reference point of the row.
void LargestColumnMean(int q, int reference, double& distance, double& mean) {
  // Stays 0 when no mean is above 0; TimeoCellValue then gives 0 for both its coordinates.
  int best = 0;
  mean = 0.0;
  if (TimeoIsConstituent(q))
    for (int t = 1; t <= NoCells; ++t) {
      if (Ccellt[t] != 0) continue;
      double s = 0.0;
      int n = 0;
      // Goes down through Ccellb until the link leaves 1 to NoCells; the count n ends a chain that
      // loops. Cells weigh the same whatever their height: 2 and 4 give a mean of 3.
      for (int c = t; TimeoIsCell(c) && n <= NoCells; c = Ccellb[c], ++n) s += Cwq[q][c];
      const double m = n > 0 ? s / n : 0.0;
      if (m > mean) {
        mean = m;
        best = t;
      }
    }
  const double dx = TimeoCellValue(Cxcenter, best) - TimeoCellValue(Cxcenter, reference);
  const double dy = TimeoCellValue(Cycenter, best) - TimeoCellValue(Cycenter, reference);
  distance = std::sqrt(dx * dx + dy * dy);
}

// The surface source of constituent q that comes last among sources 1 to 7
// gives the reference cell of the m items of a row.
int MReferenceCell(int q) {
  int cell = 0;
  // A later match overwrites an earlier one: with q in sources 2 and 5, the cell of source 5 is
  // returned.
  for (int s = 1; s <= 7 && s < NoSurfSourceRecords; ++s)
    if (SurfSources[s].Component == q) cell = SurfSources[s].Cells[1];
  return cell;
}

}  // namespace

void CreateTimeo() {
  OutputFile out;
  if (!OpenOutput(out, "timeo")) {
    SetMessageText("cannot open file 'timeo' (%s)", OutputOpenFailure());
    FatalStop(-3, "cannot open file 'timeo' (%s)\n", OutputOpenFailure());
  }
  CloseOutput(out);
}

FILE* AppendToTimeo(OutputFile& out) {
  FILE* f = OpenAppended(out, "timeo");
  if (!f) {
    SetMessageText("cannot open file 'timeo' (%s)", OutputOpenFailure());
    FatalStop(-3, "cannot open file 'timeo' (%s)\n", OutputOpenFailure());
  }
  return f;
}

void WriteTimeo() {
  OutputFile out;
  FILE* f = AppendToTimeo(out);
  const TimeoGroup& g = TimeoGroupInForce();
  std::fprintf(f, "%10.4e ", stime);
  int reference = -1;
  const int nk = NoGridLinesK;
  for (int p = 0; p < g.NoPoints && p < 25; ++p) {
    const int n = g.Cell[p];
    switch (g.Letter[p]) {
      case 'd': std::fprintf(f, "%10.6e ", MomentumDiffusivitiesAt(n).horizontal); break;
      case 'e': std::fprintf(f, "%10.6e ", TimeoCellValue(Cepsilon, n)); break;
      case 'h': std::fprintf(f, "%10.6e ", TimeoGridLevel(g.I[p], g.J[p], nk)); break;
      case 'k': std::fprintf(f, "%10.6e ", TimeoCellValue(Ckinen, n)); break;
      case 'p': std::fprintf(f, "%10.6e ", TimeoCellValue(Pres, n)); break;
      case 'q': {
        const int q = g.Index[p];
        std::fprintf(f, "%10.6e ", TimeoConstituent(q, n));
        break;
      }
      case 'u': std::fprintf(f, "%10.6e ", TimeoCellValue(Cvelx, n)); break;
      case 'v': std::fprintf(f, "%10.6e ", TimeoCellValue(Cvely, n)); break;
      case 'w': std::fprintf(f, "%10.6e ", TimeoCellValue(Cvelz, n)); break;
      case 'z': std::fprintf(f, "%10.6e ", TimeoGridLevel(g.I[p], g.J[p], 1)); break;
      case 'm': {
        // Here n is a constituent, not a cell. The reference is looked up for the row's first m
        // item and kept for later ones, whatever their constituent; a result of 0 counts as found.
        if (reference < 0) reference = MReferenceCell(n);
        double distance, mean;
        LargestColumnMean(n, reference, distance, mean);
        std::fprintf(f, "%10.6e %10.6e", distance, mean);
        break;
      }
      // Other letters write nothing, not even a blank, so the values after them move one column to
      // the left.
      default: break;
    }
  }
  std::fprintf(f, "\n");
  CloseOutput(out);
}

}  // namespace telvo
