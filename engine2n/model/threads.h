// Thread start of our own in place of the platform's: a detached thread on an
// entry that takes one untyped pointer; the handle is not kept.  And how the
// threads of the parallel loops wait.
#pragma once

namespace telvo {

using ThreadEntry = void (*)(void*);
// Returns false when the thread could not be started.
bool StartDetachedThread(ThreadEntry entry, void* argument = nullptr);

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

}  // namespace telvo
