// Settings of the water-quality constituents: the Q process records and the
// constituent names.
#pragma once

namespace telvo {

struct QRecord {
  int Component;
  int Code;
  int I1, I2, I3, I4, I5, I6;
  double R1, R2, R3, R4, R5, R6, R7, R8, R9, R10;
};
constexpr int MaxQRecords = 200;
inline QRecord QRecords[MaxQRecords] = {};
inline int NoQ = 0;

// A name of up to 39 characters and its terminating zero, per constituent.
constexpr int WqNameSize = 40;
inline char WqNames[10][WqNameSize] = {};

}  // namespace telvo
