// InterpolateBedLevels: read the points of `geodata` (its own reader, which
// scales them and ends at Z), find the nearest point of each quadrant around
// every grid point and take its level, or weight the quadrant points.
#include "grid/bed_level_search.h"
#include "grid/bed_levels.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/runstate.h"
#include "model/strict_number.h"
#include "model/text_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <vector>


namespace telvo {

namespace {

constexpr long long PassTurns = 96000000;  // a point record counts as one turn

// One pass over `geodata`: any capital E starts a point read as three
// numbers; Z, the end of the file, a byte 0xFF or a point that does not give
// three numbers ends it, and so does the `limit`-th point.  -1 when a value
// is not a number (the status text and `boogie` say where).
template <class Store>
int GeodataPass(FILE* f, int limit, Store store) {
  int n = 0;
  for (long long turn = 0; turn < PassTurns && n < limit; ++turn) {
    const int c = std::getc(f);
    if (c == EOF || c == 'Z' || c == 0xFF) break;
    if (c != 'E') continue;
    double x, y, z;
    NumberRead stop = NumberRead::Ok;
    const int got = StrictScanf(f, &stop, " %lf %lf %lf", &x, &y, &z);
    if (stop == NumberRead::Bad) {
      ReportRefusal("Error reading geodata file, " + BadNumberPlace(f));
      return -1;
    }
    if (got != 3) break;
    store(++n, x, y, z);
  }
  return n;
}

struct MeasuredPoints {
  int n = 0;
  Array1<double> x, y, z;  // 1..n; entry 0 is 0 (the level of "no point")
};

// Both passes, with their "NoGeo" lines; false when the interpolation must
// stop (the reason is in the log and the status text).  `bad`: a value of the
// file is not a number.
bool ReadMeasuredPoints(FILE* log, MeasuredPoints& p, bool& bad) {
  FILE* f = OpenTextForReading("geodata");
  // A file that is there but cannot be read stops the letters as a bad value
  // does; only a missing one lets them go on.
  bad = !f && !InputAbsent();
  if (bad) ReportRefusal(UnopenedInputText("geodata"));
  if (!f) {
    std::fprintf(log, bad ? "Could not open file geodata (%s)\n" : "Could not open file geodata\n", InputOpenFailure());
    return false;
  }
  const int n = GeodataPass(f, (int)PassTurns, [](int, double, double, double) {});
  std::fclose(f);
  bad = n < 0;
  if (bad) {
    std::fprintf(log, "%s\n", GetMessageText().c_str());
    return false;
  }
  std::fprintf(log, "NoGeo: %d\n", n);
  // Without points every bed would become 0: a file of no use changes
  // nothing.
  if (n == 0) {
    SetMessageText("no points in file geodata ");
    return false;
  }
  if (!p.x.allocate(n + 2) || !p.y.allocate(n + 2) || !p.z.allocate(n + 2)) {
    std::fprintf(log, "Allocated %lf Mbyte when out of memory\n", (double)(p.x.bytes() + p.y.bytes()) / 1000000.0);
    return false;
  }
  f = OpenTextForReading("geodata");
  if (!f) {
    std::fprintf(log, "Could not open file geodata (%s)\n", InputOpenFailure());
    SetMessageText("could not open file geodata (%s)", InputOpenFailure());
    bad = true;
    return false;
  }
  const double scale = GeodataScale, offset = GeodataShift;
  GeodataPass(f, n, [&](int k, double x, double y, double z) {
    p.x[k] = x * scale + offset;
    p.y[k] = y * scale + offset;
    p.z[k] = z * scale + offset;
    if (std::fabs(p.x[k]) > 1e12) std::fprintf(log, "xg = %le\n", p.x[k]);
  });
  std::fclose(f);
  std::fprintf(log, "NoGeo: %d\n", n);
  // The search covers the n points counted; any the second reading missed
  // stay at 0.
  p.n = n;
  return true;
}

// The level of grid point (i, j) from its quadrant points, logged.  The
// weights live for the whole call: a grid point that computes none prints
// those of the last one that did.
void SetBedLevel(FILE* log, int i, int j, const QuadrantHits& h, const MeasuredPoints& p, double weights[4]) {
  const double radius = F47Value;
  for (int q : {SouthEast, SouthWest, NorthWest, NorthEast})
    if (h.d[q] < radius) {
      GridZ[i][j][1] = p.z[h.k[q]];
      std::fprintf(log, "Using exact value for %d %d: %lf\n", i, j, GridZ[i][j][1]);
      return;
    }
  const int *k = h.k;
  const double* d = h.d;
  double z[4];
  for (int q = 0; q < 4; ++q) z[q] = p.z[k[q]];
  std::fprintf(log, "Interpolation: %6d %6d %6d %6d %6d %6d", i, j, k[NorthEast], k[NorthWest], k[SouthWest],
               k[SouthEast]);
  const bool ne = k[NorthEast] > 0, nw = k[NorthWest] > 0, sw = k[SouthWest] > 0, se = k[SouthEast] > 0;
  double level = 0.0;
  if (ne && nw && sw && se) {
    double* w = weights;
    if (F129Option == 1) {
      // The diagonal pairs share the weight by their distance sums.
      const double t = (d[NorthEast] + d[SouthWest]) / (d[NorthEast] + d[NorthWest] + d[SouthWest] + d[SouthEast]);
      w[NorthEast] = (1 - t) * d[SouthWest] / (d[NorthEast] + d[SouthWest]);
      w[SouthWest] = (1 - t) * d[NorthEast] / (d[NorthEast] + d[SouthWest]);
      w[NorthWest] = t * d[SouthEast] / (d[SouthEast] + d[NorthWest]);
      w[SouthEast] = t * d[NorthWest] / (d[SouthEast] + d[NorthWest]);
    } else {
      // Inverse distances, also for the options that define no weighting.
      double inverse[4], sum = 0.0;
      for (int q = 0; q < 4; ++q) {
        inverse[q] = 1 / (d[q] + 1e-20);
        sum += inverse[q];
      }
      for (int q = 0; q < 4; ++q) w[q] = inverse[q] / sum;
    }
    level = w[NorthEast] * z[NorthEast] + w[NorthWest] * z[NorthWest] + w[SouthWest] * z[SouthWest] +
            w[SouthEast] * z[SouthEast];
  } else if (ne && sw) {
    const double u = d[SouthWest] / (d[NorthEast] + d[SouthWest]);
    level = u * z[NorthEast] + (1 - u) * z[SouthWest];
  } else if (nw && se) {
    const double v = d[SouthEast] / (d[SouthEast] + d[NorthWest]);
    level = v * z[NorthWest] + (1 - v) * z[SouthEast];
  } else {
    int found = 0;
    for (int q = 0; q < 4; ++q)
      if (k[q] > 0) {
        level += z[q];
        ++found;
      }
    if (found > 0) {
      level /= found;
      std::fprintf(log, "\nWarning, using approximate value for i,j=%d %d\n", i, j);
    } else {
      std::fprintf(log, "\nWarning, null value first loop for i,j=%d %d\n", i, j);
    }
  }
  GridZ[i][j][1] = level;
  std::fprintf(log, " %lf\n", level);
  std::fprintf(log, "d: %lf %lf %lf %lf, w: %lf %lf %lf %lf, zg: %lf %lf %lf %lf\n", d[NorthEast], d[NorthWest],
               d[SouthWest], d[SouthEast], weights[NorthEast], weights[NorthWest], weights[SouthWest],
               weights[SouthEast], z[NorthEast], z[NorthWest], z[SouthWest], z[SouthEast]);
  if (!(ne && sw) && !(nw && se)) std::fprintf(log, "Warning, scewed value for i,j=%d %d\n", i, j);
}

// True when the log the interpolation opens first can surely be opened: an
// interpolation without it returns before it reads `geodata`.
bool LogOpens() {
  struct stat st;
  if (stat("boogie.bed", &st) == 0) return S_ISREG(st.st_mode) && access("boogie.bed", W_OK) == 0;
  return errno == ENOENT && access(".", W_OK | X_OK) == 0;
}

bool Treated(const BlockRecord& r) { return r.FixedLevels == 1 && r.Type != 1 && r.GridLevel == 0; }

}  // namespace

int InterpolateBedLevels() {
  OutputFile logFile;
  FILE* log = OpenAppended(logFile, "boogie.bed", true);
  if (!log) return 0;
  MeasuredPoints p;
  bool bad = false;
  if (!ReadMeasuredPoints(log, p, bad)) {
    CloseOutput(logFile);
    return bad ? -1 : 0;
  }
  QuadrantIndex index;
  index.build(p.x, p.y, p.n);
  const double window = F47Value2;
  double weights[4] = {0.0, 0.0, 0.0, 0.0};
  std::vector<QuadrantHits> hits;
  const int blocks = std::min(NoBlocks, MaxBlockRecords - 1);
  for (int b = 1; b <= blocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (!Treated(r)) continue;
    // A block record from a file or the editor may reach outside the arrays.
    if (GridX.empty() || r.IFirst < 1 || r.JFirst < 1 || r.ILast > NoGridLinesI + 1 || r.JLast > NoGridLinesJ + 1) {
      std::fprintf(log, "Error: block %d lies outside the G 1 grid\n", b);
      continue;
    }
    SetMessageText(" Interpolating block %d ", b);
    const int i0 = r.IFirst - 1, j0 = r.JFirst - 1;
    const int rows = r.ILast - i0 + 1, columns = r.JLast - j0 + 1;
    if (rows < 1 || columns < 1) continue;
    // The searches read only x and y, which nothing here changes: they run
    // side by side; the levels and the log follow in the grid's order.
    hits.resize((size_t)rows * columns);
#pragma omp parallel for schedule(static)
    for (int a = 0; a < rows; ++a)
      for (int c = 0; c < columns; ++c)
        index.search(GridX[i0 + a][j0 + c], GridY[i0 + a][j0 + c], window, hits[(size_t)a * columns + c]);
    for (int a = 0; a < rows; ++a)
      for (int c = 0; c < columns; ++c) SetBedLevel(log, i0 + a, j0 + c, hits[(size_t)a * columns + c], p, weights);
  }
  SetMessageText("Finished bed interpolation");
  CloseOutput(logFile);
  return 0;
}

int CheckBedLevelsInput() {
  if (!LogOpens()) return 0;
  FILE* f = OpenTextForReading("geodata");
  if (!f) {
    if (InputAbsent()) return 0;
    ReportRefusal(UnopenedInputText("geodata"));
    return -1;
  }
  const int n = GeodataPass(f, (int)PassTurns, [](int, double, double, double) {});
  std::fclose(f);
  return n < 0 ? -1 : 0;
}

}  // namespace telvo
