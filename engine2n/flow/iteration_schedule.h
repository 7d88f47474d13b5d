// The schedule of the iterations that the water-flow drivers share: the
// interval test, the ranges, the print decision, the `timeo` rows, the
// consumption of a grid change and the regression sums of the surface
// pressure.
#pragma once

#include <cmath>

#include "model/model.h"

namespace telvo {

// A count is a multiple of n when the remainder is below 0.001; 0 never
// divides.
inline bool MultipleOf(double count, double n) { return n != 0 && std::fabs(std::fmod(count, n)) < 0.001; }

inline bool TransientRun() { return TimeStep > 1e-8; }

// The cell and face ranges of a computation over the whole cell list.
inline void WholeGridRanges() {
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

// `PrintSkip` of this outer iteration: the residual lines are written every
// iteration below 10, every tenth below 100, at the last one and every
// "F 53" one, and always with "F 1" E or D.
void PrintDecision();

// A `timeo` row is due: a monitoring group has begun, the driver runs on
// its own and `Iter` is a multiple of the "F 53" interval, or 2.
bool TimeoDue();

// When a free-surface routine has rebuilt the grid (`GridChanged` 1): the
// flag consumed, the geometry, start values, inflow marks and face fluxes
// of the new cell list.
void AfterGridChange();

// "F 143": the regression sums of the surface pressure of every column of
// the base grid.
void TrendSums();

}  // namespace telvo
