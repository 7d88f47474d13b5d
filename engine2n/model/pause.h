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

// True while an engine worker waits at a pause point: the computation's
// arrays hold still, so the interface may read or write them.
bool WorkerHeldAtPausePoint();

}  // namespace telvo
