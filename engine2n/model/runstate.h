// Run state shared by the interface thread, the initial-run thread and the
// compute threads: flags, pause number, status texts, counters.
#pragma once

#include <atomic>
#include <string>

namespace telvo {

// Flags are read by other threads while an engine thread writes them.
inline std::atomic<int> InitDoneFlag{0};
inline std::atomic<int> ReadBusyFlag{0};
inline std::atomic<int> SedimentBusyFlag{0};
inline std::atomic<int> WqBusyFlag{0};
inline std::atomic<int> WriterBusyFlag{0};
inline std::atomic<int> WaterflowBusy{0};
inline std::atomic<int> PauseFlag{0};
inline std::atomic<int> GridChanged{0};
inline std::atomic<int> ArraysReady{0};
inline std::atomic<int> ErrorFlag{0};
inline std::atomic<int> GridRebuiltFlag{0};
// 1 while a build of the cell list clears and refills it; the view does not
// draw the cell list meanwhile, and a second build is refused.
inline std::atomic<int> GridBuildBusy{0};
// One computation at a time: taken by exchange, released on every way out.
inline std::atomic<int> ComputationRunning{0};
// 1 when the initial run ended before " Initial run finished       ".
inline std::atomic<int> InitialRunEndedEarly{0};
// The number of the run going on, raised each time the start guard is taken
// (TakeComputationGuard): by the initial run, by each computation of the
// Compute menu and by each command of the desktop that reads or changes the
// grid.  A warning told once a run keeps the number of the run that told
// it: a rebuild within the run does not tell it again, the next run does.
inline std::atomic<int> RunNumber{0};

// Counters and ranges of the running computation.
inline double stime = 0.0;
inline int Iter = 0;
inline int iterGlobalMax = 0;
inline int CellFirst = 0, CellLast = 0;
inline int SurfStart = 0, SurfEnd = 0;
inline int ColumnStart = 0, ColumnEnd = 0;
inline int Equation = 0;
inline double MaxResidual[50] = {};
inline char ResultTitle[224] = {};
// Wall-clock stamps of the timing profile.
inline double OmpTime[53] = {};

// The two status texts are written whole under a small lock; readers get a copy.
constexpr int MessageTextSize = 200;
constexpr int ModeTextSize = 224;
void SetMessageText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void SetModeText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string GetMessageText();
std::string GetModeText();

}  // namespace telvo
