// Thread start of our own in place of the platform's: a detached thread on an
// entry that takes one untyped pointer; the handle is not kept.  And how the
// threads of the parallel loops wait.
#pragma once

namespace telvo {

using ThreadEntry = void (*)(void*);
// Returns false, with the system's reason in errno, when the thread could
// not be started (a process limit, `ulimit -u`; no memory for its stack).
bool StartDetachedThread(ThreadEntry entry, void* argument = nullptr);

// Whether the threads of the parallel loops ("F 206") can start: as many
// threads as the runtime's thread count lacks are started and joined again.
// 0, or the system's error (a process limit, `ulimit -u`): the OpenMP
// runtime itself would end the process at its first loop, saying nothing in
// `boogie`.
int TryComputingThreads();

// Waiting threads of the OpenMP runtime spin before they sleep, by default
// for some 300,000 rounds at every barrier and at the end of every parallel
// loop.  On a machine with other work those rounds take the cores from the
// threads that compute, and a run with as many threads as cores becomes a
// hundred times slower.  So the threads spin briefly and then sleep
// (kShortWaits), unless the user has chosen a wait policy: OMP_WAIT_POLICY,
// GOMP_SPINCOUNT or KMP_BLOCKTIME set in the environment.
//
// libgomp reads its settings when it is loaded, before main() and before
// the program's own initialisers; the C library replaces, just before
// that, any environment a pre-initialiser of the program has made.  So the
// program answers libgomp itself: this family defines `getenv`, which reads
// the environment as the C library's does and, for GOMP_SPINCOUNT alone,
// gives the short spin when the user has chosen none.  Every program linked
// with the engine has it; the process is never started again.
//
// SettleThreadWaits, first thing in main(), also puts the short waits into
// the environment: LLVM's runtime (the ThreadSanitizer build) reads it at
// its first parallel loop, and a program started from this one inherits it.
void SettleThreadWaits();

// The short waits: a variable of each runtime and its value.
struct WaitSetting {
  const char* name;
  const char* value;
};
inline constexpr WaitSetting kShortWaits[2] = {{"GOMP_SPINCOUNT", "1000"}, {"KMP_BLOCKTIME", "1"}};

// Whether the short waits apply, given how `get` (getenv) reads the
// environment: not when the user has set any of the three variables.
bool ShortWaitsApply(const char* (*get)(const char*));

// The team of a parallel region over P chunks (P = "F 206", or the
// partitions of a solver): as many threads as the cells of the range in
// force give work for, CellsPerThread at least each, at most P, "F 206" and
// the runtime's thread count.  Every meeting of the threads waits for the last of them, and on a
// machine with other work that one may have lost its core for a time
// slice: a region of a few thousand cells, done in a tenth of a
// millisecond, then waited milliseconds, and the bundled channel ran four
// times slower on eight threads than on one.  The chunks, and the order of
// every sum over them, stay P's: a smaller team takes several chunks per
// thread, each in a run of increasing chunk numbers, and gives the same
// bits.  The team is the same for every region of a grid, so the runtime
// keeps it from one region to the next.
inline constexpr int kCellsPerThread = 10000;
// kCellsPerThread, or a positive TELVO_CELLS_PER_THREAD of the environment
// at start: 1 gives every region all the threads of "F 206" on any grid, as
// the tests do to run the teams on small ones.
extern int CellsPerThread;
int TeamThreads(int P);

// body(t) for t = 1..P, on the team of P (a static share: each thread takes
// a run of consecutive t), or in order on the calling thread, without a
// parallel region, when the team is one thread.
template <class Body>
void OnTeam(int P, Body&& body) {
  const int T = TeamThreads(P);
  if (T <= 1) {
    for (int t = 1; t <= P; ++t) body(t);
    return;
  }
#pragma omp parallel for schedule(static) num_threads(T)
  for (int t = 1; t <= P; ++t) body(t);
}

// body(i) for i = first..last, each independent of the others, on the team.
template <class Body>
void OnTeamRange(int first, int last, Body&& body) {
  const int T = TeamThreads(last - first + 1);
  if (T <= 1) {
    for (int i = first; i <= last; ++i) body(i);
    return;
  }
#pragma omp parallel for schedule(static) num_threads(T)
  for (int i = first; i <= last; ++i) body(i);
}

}  // namespace telvo
