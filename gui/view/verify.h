// The measured points and vectors of the file `verify`, read once when the
// view is made; the Map draws the first two values of each record's first
// point as a vector at (x, y).
#pragma once

namespace telvo {

constexpr int MaxVerifyRecords = 2000;
constexpr int MaxVerifyPoints = 31;

struct VerifyRecord {
  double x, y;
  int pointCount;  // 1..31 for a P record, 0 for a Q record
  double points[MaxVerifyPoints][3];
};
inline VerifyRecord VerifyRecords[MaxVerifyRecords] = {};
inline int NoVerifyRecords = 0;

// Reads `verify` from the working folder.  No file: no records, nothing
// reported.  A record that does not parse or holds a value that is no finite
// number, a P record with a point count outside 1..31, the 2000th record
// read or the 5999th character passed one by one ends the reading; the
// records before it stay.  A file that is there but cannot be read (a FIFO
// or a device in its place, one larger than the memory left, one that may
// not be read) is a fatal refusal, as for every input of the engine: the
// desktop takes it back and tells it (gui/shell/reader_command.h).
void ReadVerifyFile();

}  // namespace telvo
