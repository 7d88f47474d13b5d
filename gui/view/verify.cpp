#include "gui/view/verify.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "model/boogie.h"
#include "model/text_input.h"

namespace telvo {

namespace {

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A P record: position, point count, then the points.  False when it does
// not parse or holds a value that is no finite number (the record is then
// not counted).
bool ReadProfileRecord(FILE* f, VerifyRecord& r) {
  if (std::fscanf(f, "%lf %lf %d", &r.x, &r.y, &r.pointCount) < 3 || !Finite({r.x, r.y})) return false;
  if (r.pointCount < 1 || r.pointCount > MaxVerifyPoints) return false;
  for (int n = 0; n < r.pointCount; ++n) {
    double* p = r.points[n];
    if (std::fscanf(f, "%lf %lf %lf", &p[0], &p[1], &p[2]) < 3 || !Finite({p[0], p[1], p[2]})) return false;
  }
  return true;
}

// A Q record: position and the two values of a vector, kept as the first two
// values of the first point.
bool ReadVectorRecord(FILE* f, VerifyRecord& r) {
  if (std::fscanf(f, "%lf %lf %lf %lf\n", &r.x, &r.y, &r.points[0][0], &r.points[0][1]) < 4 ||
      !Finite({r.x, r.y, r.points[0][0], r.points[0][1]}))
    return false;
  r.pointCount = 0;
  return true;
}

}  // namespace

void ReadVerifyFile() {
  NoVerifyRecords = 0;
  // A FIFO, a device or a file larger than the memory left is refused by the
  // opening as every input is, and so is a file that is there but cannot be
  // read; only a missing one is no failure.
  FILE* f = OpenInputIfThere("verify");
  if (!f) return;
  constexpr int kCharacterCap = 6000;
  for (int count = 1; count < kCharacterCap; ++count) {
    int c = std::getc(f);
    // A CRLF file reads as with LF: the carriage return is not a character here.
    while (c == '\r') c = std::getc(f);
    if (c == EOF) break;
    if (c == 'P' || c == 'Q') {
      // The table is full: the reading stops short of it.
      if (NoVerifyRecords >= MaxVerifyRecords) break;
      VerifyRecord& r = VerifyRecords[NoVerifyRecords];
      if (!(c == 'P' ? ReadProfileRecord(f, r) : ReadVectorRecord(f, r))) break;
      ++NoVerifyRecords;
    }
  }
  std::fclose(f);
}

}  // namespace telvo
