// Pause points: an engine loop at pause point p waits while PauseFlag is p.
#pragma once

namespace telvo {

// Only engine worker threads (the initial run and the compute threads) wait:
// a pause on the interface thread could never be released.
void MarkEngineWorker();
bool IsEngineWorker();

// Waits while PauseFlag equals p; writes `text` into MessageText when the
// wait starts and again every 100,000 turns.
void PausePoint(int p, const char* text);

// Pause point p that the engine sets itself, where it cannot go on without
// the user (point 11: the water-level reference cell is dry): PauseFlag
// becomes p unless a request of the user stands (PauseFlag not 0), which is
// kept and holds at its own point; then it waits as PausePoint does,
// counted among the workers held.
void HoldForTheUser(int p, const char* text);

// Pause point 3, before the corrections of inner iteration `innerIteration`
// (1 is the first of an outer iteration), with the two requests of one loop:
// 100 (one inner iteration) becomes 3, which holds at the next pass; 101
// (one outer iteration) becomes 1, which holds before the next grid
// generation (point 1).  An outer iteration that ends without one (a steady
// run, a fixed surface) holds instead here, at the first inner iteration of
// the next outer iteration, as 3.
void PausePointBeforeCorrections(int innerIteration);

// A request of the user (the Compute menu's pause points, one inner or one
// outer loop, Go): PauseFlag = value, and a hold that one outer loop left is
// no longer the engine's to place.
void RequestPause(int value);

// At the start of a computation: a hold that one outer loop of an earlier
// computation left armed (that computation ended first) is dropped, so that
// the new one does not stop at its first grid generation for it.
void DropOuterLoopHold();

// True while an engine worker waits at a pause point: the computation's
// arrays hold still, so the interface may read or write them.
bool WorkerHeldAtPausePoint();

}  // namespace telvo
