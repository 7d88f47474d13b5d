#include "files/geodata.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "model/exact_real.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

namespace {

__attribute__((format(printf, 2, 3))) void Log(FILE* log, const char* fmt, ...) {
  if (!log) return;
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(log, fmt, ap);
  va_end(ap);
}

}  // namespace

// A scale of 0 lost the original at reading; the held value is all there is.
// Otherwise the quotient, or where the reading (v * scale + shift) does not
// take that back to the held value, the nearest of its neighbours that it
// does: the quotient of a value read may lie a bit or two off the file's.
double GeodataFileValue(double held) {
  if (GeodataScale == 0.0) return held;
  const double v = (held - GeodataShift) / GeodataScale;
  const auto readsBack = [held](double w) { return w * GeodataScale + GeodataShift == held; };
  double above = v, below = v;
  for (int step = 0; step < 4; ++step) {
    if (readsBack(above)) return above;
    if (readsBack(below)) return below;
    above = std::nextafter(above, HUGE_VAL);
    below = std::nextafter(below, -HUGE_VAL);
  }
  return v;
}

int WriteGeodataFile() {
  if (GeodataShown != 1) {
    SetMessageText("Have not read 'geodata' file");
    return -1;
  }
  OutputFile out;
  FILE* f = OpenOutput(out, "geodata");
  if (!f) {
    SetMessageText("Could not open 'geodata' file (%s)", OutputOpenFailure());
    return -1;
  }
  // Each value as it reads back: a point added at a press keeps its place.
  if (GeoWindowFlag == 1) {
    std::fprintf(f, "S ");
    PrintExactReals(f, {GeoWindow[0], GeoWindow[1], GeoWindow[2], GeoWindow[3]}, "\n");
  }
  const long long held = std::min<long long>({NoGeodata, GeoX.size(), GeoY.size(), GeoZ.size()});
  for (long long n = 0; n < held; ++n) {
    std::fprintf(f, "E ");
    PrintExactReals(f, {GeodataFileValue(GeoX[n]), GeodataFileValue(GeoY[n]), GeodataFileValue(GeoZ[n])}, "\n");
  }
  std::fprintf(f, "Z 0 0 0 \n");
  return CloseOutput(out) ? 0 : -1;
}

int GeodataUnopened(FILE* log) {
  if (InputAbsent()) {
    Log(log, "Could not open file geodata\n");
  } else {
    Log(log, "Could not open file geodata (%s)\n", InputOpenFailure());
    ReportRefusal(UnopenedInputText("geodata"));
  }
  return -1;
}

int ReadGeodataPoints(Array1<double>& x, Array1<double>& y, Array1<double>& z, FILE* log) {
  FILE* f = OpenTextForReading("geodata");
  if (!f) return GeodataUnopened(log);
  long long n = 0;
  for (long long turn = 0; turn < 80000000LL; ++turn) {
    const int c = std::getc(f);
    if (c == EOF || c == 'N') break;
    if (c == 'E') ++n;
  }
  std::fclose(f);
  Log(log, "NoGeo: %d\n", (int)n);
  Array1<double>* arrays[3] = {&x, &y, &z};
  for (int a = 0; a < 3; ++a)
    if (!arrays[a]->allocate(n + 2)) {
      Log(log, "Allocated %lf Mbyte when out of memory\n", a * (double)(n + 2) * 8 / 1000000.0);
      for (Array1<double>* b : arrays) b->release();
      return -1;
    }
  f = OpenTextForReading("geodata");
  if (!f) return GeodataUnopened(log);
  // The limit counts only the characters this scan takes, not those of the
  // numbers.
  long long read = 0;
  for (long long turn = 0; turn < 50 * n && read < n; ++turn) {
    const int c = std::getc(f);
    if (c == EOF || c == 'N') break;
    if (c != 'E') continue;
    ++read;
    NumberRead stop = NumberRead::Ok;
    const int got = StrictScanf(f, &stop, " %lf %lf %lf", &x[read], &y[read], &z[read]);
    // A point that is not one ends the reading: nothing is computed from it.
    if (stop == NumberRead::Bad) {
      Log(log, "Error reading geodata file, %s\n", BadNumberPlace(f).c_str());
      std::fclose(f);
      return -1;
    }
    if (got >= 1 && std::fabs(x[read]) > 1000000.0) Log(log, "xg = %le\n", x[read]);
  }
  std::fclose(f);
  Log(log, "NoGeo: %d\n", (int)n);
  return (int)n;
}

}  // namespace telvo
