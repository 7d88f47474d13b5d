#include "model/stop_signals.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include "model/boogie.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// The signal whose stop ends the process; 0 while none does.
std::atomic<int> Interrupting{0};

// Every signal whose default action ends the process and that a program may
// take, but those of a fault in the program itself (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGTRAP, SIGABRT, SIGSYS): those come from the faulting thread,
// cannot wait for another thread, and keep the system's action (and the
// sanitizers' reports).  SIGXFSZ is ignored instead (stop_signals.h).  The
// real-time signals follow, by number.
struct Named {
  int sig;
  const char* name;
};
constexpr Named kStopSignals[] = {
    {SIGHUP, "SIGHUP"},       {SIGINT, "SIGINT"},       {SIGQUIT, "SIGQUIT"}, {SIGUSR1, "SIGUSR1"},
    {SIGUSR2, "SIGUSR2"},     {SIGPIPE, "SIGPIPE"},     {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"},
    {SIGSTKFLT, "SIGSTKFLT"}, {SIGXCPU, "SIGXCPU"},     {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"},
    {SIGIO, "SIGIO"},         {SIGPWR, "SIGPWR"},
};

// The stop signals this process takes: those whose action was the default
// one when it started.  One it was started with ignored (`nohup` ignores
// SIGHUP, a shell's background job SIGINT) stays ignored, and one that a
// library loaded before main took (a profiler's SIGPROF handler with its
// interval timer) stays with that library.  Written before the thread
// starts.
sigset_t Taken;

// The name of a signal in the stop's line ("SIGTERM", "SIGRTMIN+3").
std::string SignalName(int sig) {
  for (const Named& n : kStopSignals)
    if (n.sig == sig) return n.name;
  if (sig >= SIGRTMIN && sig <= SIGRTMAX) return sig == SIGRTMIN ? "SIGRTMIN" : "SIGRTMIN+" + std::to_string(sig - SIGRTMIN);
  return "signal";
}

void WaitForStopSignal() {
  int sig = 0;
  while (sigwait(&Taken, &sig) != 0) {
  }
  // A stop under way (a failure's, or the end of a finished run) stands.
  if (!ClaimStop()) WaitForStop();
  Interrupting.store(sig);
  const std::string name = SignalName(sig);
  SetMessageText("interrupted by signal %d (%s)", sig, name.c_str());
  FatalStop(128 + sig, "interrupted by signal %d (%s)\n", sig, name.c_str());
}

void EndedByALibrary() {
  FatalStop(1, "the computation was ended by the OpenMP runtime or another library; its reason is on standard error\n");
}

bool TakenByDefault(int sig) {
  struct sigaction now {};
  return sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_DFL;
}

void TakeIfDefault(int sig) {
  if (TakenByDefault(sig)) sigaddset(&Taken, sig);
}

// The signals taken whose default action also writes a core file.
bool DumpsCore(int sig) { return sig == SIGQUIT || sig == SIGXCPU; }

}  // namespace

int HandleStopSignals() {
  // A handler a library set keeps it: the write beyond the limit fails all
  // the same once the handler has returned.
  if (TakenByDefault(SIGXFSZ)) std::signal(SIGXFSZ, SIG_IGN);
  sigemptyset(&Taken);
  for (const Named& n : kStopSignals) TakeIfDefault(n.sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) TakeIfDefault(sig);
  pthread_sigmask(SIG_BLOCK, &Taken, nullptr);
  try {
    std::thread(WaitForStopSignal).detach();
  } catch (const std::system_error& e) {
    // Without the thread the signals keep their default: the process ends
    // at once, as it did before.
    pthread_sigmask(SIG_UNBLOCK, &Taken, nullptr);
    return e.code().value() != 0 ? e.code().value() : EAGAIN;
  }
  return 0;
}

void EndProcess(int code) {
  const int sig = Interrupting.load();
  if (sig > 0 && StopHeldHere() && code == 128 + sig) {
    // The caller (a shell's loop, xargs, make) sees a death by the signal
    // and stops as for any program that Ctrl-C ends; the status a shell
    // shows stays 128 + the number.  The signal has its action of the start
    // again, the default one.  No core file for SIGQUIT or SIGXCPU: the run
    // was ended on purpose and cleaned up, and a core of a large run would
    // fill the case folder, where it is written.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    if (sigaction(sig, &dfl, nullptr) == 0) {
      if (DumpsCore(sig)) {
        const struct rlimit none {0, 0};
        setrlimit(RLIMIT_CORE, &none);
        prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
      }
      // Blocked on this thread as on every other: pending here first, then
      // let through.
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, sig);
      pthread_kill(pthread_self(), sig);
      pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    }
  }
  std::_Exit(code);
}

void StopOnLibraryExit() { std::atexit(EndedByALibrary); }

int InterruptingSignal() { return Interrupting.load(); }

void ClaimNormalEnd() {
  if (!ClaimStop()) WaitForStop();
}

void WaitIfInterrupted() {
  if (Interrupting.load() > 0 && !StopHeldHere()) WaitForStop();
}

}  // namespace telvo
