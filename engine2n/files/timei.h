// The time series `timei`: its reader and the one row interpolation that every
// consumer of the tables uses.
#pragma once

#include <cstddef>

#include "model/array.h"
#include "model/model_timei.h"

namespace telvo {

// Reads `timei` afresh into the time-series tables and the monitor sets of
// `timeo`.  0 when the file was read without error or does not exist;
// otherwise the error code (1 to 17, or TimeiUnreadable for a file that is
// there but cannot be read), with the status text already written.
constexpr int TimeiUnreadable = 18;
int ReadTimei();
// The monitor sets of `timei` as the next computation's read will find
// them, into `sets` (`count` of them), read ahead: every table, count and
// flag and the status text stay as they were.  False, with no set, in a
// steady run and where the computation's own read would refuse the file or
// not read it (missing, not a regular file, too large, a code): its refusal
// is left to that read.
bool ReadTimeiMonitorSetsAhead(TimeoGroup (&sets)[MaxTimeoGroups], int& count);
// A steady computation does not read `timei`: the line of its first monitor
// set (the first O), which no row will write; 0 when there is none, or the
// file is missing or would be refused.
int TimeiMonitorSetLineUnread();
// Forgets what the last read gave: no rows, no monitor sets, both flags 0.
void ClearTimei();

// The value at time t of a series over rows 0 .. n-1 with times T and values
// V (V[k * stride]).  One row, or t at or after the last time: the last row's
// value.  Otherwise j is the first row from 1 with T[j] > t and the value is
// R V[j-1] + (1 - R) V[j], R = (T[j] - t) / (T[j] + 1e-20 - T[j-1]); before
// T[0] this extrapolates.  Without rows: 0.
double TimeiInterpolate(double t, const double* T, const double* V, int n, std::ptrdiff_t stride = 1);
// The same over the rows read (`TimeiTimes`, `NoTimeiRows`), for a one-value
// table such as `TimeiLevel` and for one column of a table such as
// `TimeiSedRows`.
double TimeiInterpolate(double t, const Array1<double>& V);
double TimeiInterpolate(double t, const Array2<double>& table, int column);

}  // namespace telvo
