#include "files/timeo.h"

#include <cmath>
#include <cstdio>

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

bool IsCell(int c) { return c >= 1 && c <= NoCells; }

double CellValue(const Array1<double>& a, int c) { return IsCell(c) && c < a.size() ? a[c] : 0.0; }

// The level of grid point (i, j) on grid line k (1 the bed, nk the surface).
double GridLevel(int i, int j, int k) {
  if (GridZ.empty() || i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1) || k >= GridZ.dim(2)) return 0.0;
  return GridZ[i][j][k];
}

bool IsConstituent(int q) { return q >= 0 && q < NoWq && !Cwq.empty() && q < Cwq.dim(0); }

// Item m: the column with the largest depth-averaged concentration of q,
// and its distance from the reference point of the row.
void LargestColumnMean(int q, int reference, double& distance, double& mean) {
  int best = 0;
  mean = 0.0;
  if (IsConstituent(q))
    for (int t = 1; t <= NoCells; ++t) {
      if (Ccellt[t] != 0) continue;
      double s = 0.0;
      int n = 0;
      for (int c = t; IsCell(c) && n <= NoCells; c = Ccellb[c], ++n) s += Cwq[q][c];
      const double m = n > 0 ? s / n : 0.0;
      if (m > mean) {
        mean = m;
        best = t;
      }
    }
  const double dx = CellValue(Cxcenter, best) - CellValue(Cxcenter, reference);
  const double dy = CellValue(Cycenter, best) - CellValue(Cycenter, reference);
  distance = std::sqrt(dx * dx + dy * dy);
}

// The surface source of constituent q that comes last among sources 1 to 7
// gives the reference cell of the m items of a row.
int MReferenceCell(int q) {
  int cell = 0;
  for (int s = 1; s <= 7 && s < NoSurfSourceRecords; ++s)
    if (SurfSources[s].Component == q) cell = SurfSources[s].Cells[1];
  return cell;
}

const TimeoGroup& GroupInForce() {
  int g = 0;
  for (int n = 0; n < NoTimeoGroups && n < MaxTimeoGroups; ++n)
    if (TimeoGroups[n].Time <= stime) g = n;
  return TimeoGroups[g];
}

}  // namespace

void CreateTimeo() {
  FILE* f = std::fopen("timeo", "w");
  if (!f) FatalExit(-3);
  std::fclose(f);
}

void WriteTimeo() {
  FILE* f = std::fopen("timeo", "a");
  if (!f) FatalExit(-3);
  const TimeoGroup& g = GroupInForce();
  std::fprintf(f, "%10.4e ", stime);
  int reference = -1;
  const int nk = NoGridLinesK;
  for (int p = 0; p < g.NoPoints && p < 25; ++p) {
    const int n = g.Cell[p];
    switch (g.Letter[p]) {
      case 'd': std::fprintf(f, "%10.6e ", CellValue(Cgamma, n)); break;
      case 'e': std::fprintf(f, "%10.6e ", CellValue(Cepsilon, n)); break;
      case 'h': std::fprintf(f, "%10.6e ", GridLevel(g.I[p], g.J[p], nk)); break;
      case 'k': std::fprintf(f, "%10.6e ", CellValue(Ckinen, n)); break;
      case 'p': std::fprintf(f, "%10.6e ", CellValue(Pres, n)); break;
      case 'q': {
        const int q = g.Index[p];
        std::fprintf(f, "%10.6e ", IsConstituent(q) && IsCell(n) ? Cwq[q][n] : 0.0);
        break;
      }
      case 'u': std::fprintf(f, "%10.6e ", CellValue(Cvelx, n)); break;
      case 'v': std::fprintf(f, "%10.6e ", CellValue(Cvely, n)); break;
      case 'w': std::fprintf(f, "%10.6e ", CellValue(Cvelz, n)); break;
      case 'z': std::fprintf(f, "%10.6e ", GridLevel(g.I[p], g.J[p], 1)); break;
      case 'm': {
        if (reference < 0) reference = MReferenceCell(n);
        double distance, mean;
        LargestColumnMean(n, reference, distance, mean);
        std::fprintf(f, "%10.6e %10.6e", distance, mean);
        break;
      }
      default: break;
    }
  }
  std::fprintf(f, "\n");
  std::fclose(f);
}

}  // namespace telvo
