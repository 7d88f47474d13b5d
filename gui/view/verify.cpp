#include "gui/view/verify.h"

#include <cstdio>

namespace telvo {

namespace {

// A P record: position, point count, then the points.  False when it does
// not parse (the record is then not counted).
bool ReadProfileRecord(FILE* f, VerifyRecord& r) {
  if (std::fscanf(f, "%lf %lf %d", &r.x, &r.y, &r.pointCount) < 3) return false;
  if (r.pointCount < 1 || r.pointCount > MaxVerifyPoints) return false;
  for (int n = 0; n < r.pointCount; ++n)
    if (std::fscanf(f, "%lf %lf %lf", &r.points[n][0], &r.points[n][1], &r.points[n][2]) < 3) return false;
  return true;
}

// A Q record: position and the two values of a vector, kept as the first two
// values of the first point.
bool ReadVectorRecord(FILE* f, VerifyRecord& r) {
  if (std::fscanf(f, "%lf %lf %lf %lf\n", &r.x, &r.y, &r.points[0][0], &r.points[0][1]) < 4) return false;
  r.pointCount = 0;
  return true;
}

}  // namespace

void ReadVerifyFile() {
  NoVerifyRecords = 0;
  FILE* f = std::fopen("verify", "r");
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
