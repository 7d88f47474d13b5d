// Time-series tables of `timei` (MaxTimeiRows + 1 rows, only in transient
// runs) and the monitor groups of `timeo`.
#pragma once

#include "model/array.h"

namespace telvo {

inline Array1<double> TimeiTimes, TimeiStep, TimeiLevel, TimeiLevel2, TimeiWq, TimeiWq2;
inline Array2<double> TimeiWind;       // [row][3]
inline Array2<double> TimeiSedRows;    // [row][10]
inline Array2<double> TimeiSedGroups;  // [row][width]
inline int TimeiStepFlag = 0;
inline int TimeiSedFlag = 0;

struct TimeoGroup {
  double Time;
  int NoPoints;
  char Letter[25];
  int Cell[25];
  int I[25];
  int J[25];
  int Level[25];
  int Index[25];
  // Where the set and each of its items stand in `timei` (0 when not read
  // from it): the notes on what the rows leave out name them.
  int Line;
  int PointLine[25];
};
constexpr int MaxTimeoGroups = 20;
inline TimeoGroup TimeoGroups[MaxTimeoGroups] = {};
inline int NoTimeoGroups = 0;

}  // namespace telvo
