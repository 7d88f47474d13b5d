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
// hundred times slower.  The runtime reads its wait settings once, when the
// program is loaded, before main() runs: so a program that finds none of
// them set (OMP_WAIT_POLICY, GOMP_SPINCOUNT, KMP_BLOCKTIME) sets a short
// spin and starts itself again, in the same process with the same
// arguments.  Called first thing in main(); returns when the settings are
// in force (or when the program cannot start itself again, which leaves
// the runtime's own).
void SettleThreadWaits(char** argv);

// The variable and value SettleThreadWaits sets, given how `get` (getenv)
// reads the environment; nullptr when the user has chosen a wait policy.
struct WaitSetting {
  const char* name;
  const char* value;
};
const WaitSetting* WaitSettingToAdd(const char* (*get)(const char*));
// The spin rounds of a waiting thread before it sleeps (GOMP_SPINCOUNT).
inline constexpr const char* kWaitSpinRounds = "1000";

}  // namespace telvo
