#include "files/geodata_list.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "model/boogie.h"
#include "model/model.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

namespace {

constexpr long long kCountSteps = 10000000;

// First pass: the E lines up to Z or the end of the file.  An E line with
// fewer than three numbers counts and ends the pass; a line with a value
// that is not a number ends it before that line, with a note in `boogie`.
int CountPoints(FILE* f) {
  int n = 0;
  for (long long step = 0; step < kCountSteps; ++step) {
    const int c = std::getc(f);
    if (c == EOF || c == 'Z') break;
    if (c != 'E') continue;
    double x, y, z;
    NumberRead stop = NumberRead::Ok;
    const int got = StrictScanf(f, &stop, "%lf %lf %lf\n", &x, &y, &z);
    if (stop == NumberRead::Bad) {
      BoogiePrintf("Error reading geodata file, %s; the points end before it\n", BadNumberPlace(f).c_str());
      break;
    }
    ++n;
    if (got < 3) break;
  }
  return n;
}

// Second pass into the new list's arrays: points 0..n-1 scaled, the level
// range, the S window.
void ReadPoints(FILE* f, int n, double levelRange[2]) {
  double& low = levelRange[0];
  double& high = levelRange[1];
  low = 10000;
  high = -1000;
  int p = 0;
  for (long long step = 0; step < 20LL * n && p < n; ++step) {
    const int c = std::getc(f);
    if (c == EOF || c == 'Z') break;
    if (c == 'E') {
      double v[3] = {0, 0, 0};
      NumberRead stop = NumberRead::Ok;
      StrictScanf(f, &stop, " %lf %lf %lf", &v[0], &v[1], &v[2]);
      // The count ended before this point.
      if (stop == NumberRead::Bad) break;
      for (double& value : v) value = value * GeodataScale + GeodataShift;
      GeoX[p] = v[0];
      GeoY[p] = v[1];
      GeoZ[p] = v[2];
      if (v[2] > high) high = v[2];
      // Missing levels (-9999999 and the like) stay out of the range.
      if (v[2] < low && v[2] > -1e6) low = v[2];
      ++p;
    } else if (c == 'S') {
      double w[4];
      if (StrictScanf(f, nullptr, "%lf %lf %lf %lf\n", &w[0], &w[1], &w[2], &w[3]) == 4) {
        std::copy(w, w + 4, GeoWindow);
        GeoWindowFlag = 1;
      }
      if (GeoWindow[0] > GeoWindow[2] || GeoWindow[1] > GeoWindow[3]) GeoWindowFlag = 0;
    }
  }
}

}  // namespace

GeodataListRead ReadGeodataList(int room, int& bytesAsked, double levelRange[2]) {
  FILE* f = OpenTextForReading("geodata");
  if (!f) {
    // The list held stays; a file that is there but cannot be read says why.
    ReportUnopenedInput("geodata");
    return GeodataListRead::NoFile;
  }
  const int n = CountPoints(f);
  std::fclose(f);

  Array1<double> x, y, z;
  for (Array1<double>* a : {&x, &y, &z}) {
    const bool made = a->allocate((idx_t)n + room);
    const long long bytes = (long long)bytesAsked + 8LL * ((long long)n + room);
    bytesAsked = (int)std::min<long long>(bytes, INT_MAX);
    if (!made) return GeodataListRead::OutOfMemory;
  }
  GeoX.swap(x);
  GeoY.swap(y);
  GeoZ.swap(z);
  GeodataShown = 1;
  NoGeodata = n;

  f = OpenTextForReading("geodata");
  if (f) {
    ReadPoints(f, n, levelRange);
    std::fclose(f);
  }
  return GeodataListRead::Read;
}

}  // namespace telvo
