// The water-quality computation: the "F 50" constituents carried by the flow
// already in memory (computed, or read by letter R), each a transported
// scalar with its own sources, all on one set of convection-diffusion
// coefficients.  Steady (one pass of "F 33" inner iterations) or transient
// (a pass per time step, from zero concentrations).
#pragma once

namespace telvo {

// The whole computation on the calling thread: the set-up, the passes, and
// a check that every constituent of every cell came out finite.  A value
// that did not writes "Error: water-quality constituent %d is not finite in
// cell %d\n" to `boogie` and the status text and sets `ErrorFlag`; the
// values stay for inspection.  The callers hold `WqBusyFlag`; nothing here
// reads it.  Writes no result file.
void WaterQualitySolve();

// The pieces, for the benchmark and the tests:
// the set-up ("Started components", geometry, flow start, the shared
// coefficients of equation 8, the zero start of a transient run, `timeo`
// emptied), returning the number of passes (0 or less: none);
int WaterQualitySetUp();
// pass p: in a transient run the previous values kept and the clock
// advanced, then per inner iteration and constituent its sources and two
// solves, and in a transient run with monitor groups a `timeo` row.
// Allocates nothing but the `timeo` row's file handle.
void WaterQualityPass(int p);
// The check of the end: true when every value is finite.
bool WaterQualityFinite();

}  // namespace telvo
