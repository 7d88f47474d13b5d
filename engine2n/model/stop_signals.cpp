#include "model/stop_signals.h"

#include <pthread.h>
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

// The stop signals this process takes: those it was not started with
// ignored (`nohup` ignores SIGHUP, a shell's background job SIGINT), which
// stay ignored.  Written before the thread starts.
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

bool Ignored(int sig) {
  struct sigaction now {};
  return sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN;
}

void TakeUnlessIgnored(int sig) {
  if (!Ignored(sig)) sigaddset(&Taken, sig);
}

}  // namespace

int HandleStopSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  sigemptyset(&Taken);
  for (const Named& n : kStopSignals) TakeUnlessIgnored(n.sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) TakeUnlessIgnored(sig);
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

void StopOnLibraryExit() { std::atexit(EndedByALibrary); }

int InterruptingSignal() { return Interrupting.load(); }

void ClaimNormalEnd() {
  if (!ClaimStop()) WaitForStop();
}

void WaitIfInterrupted() {
  if (Interrupting.load() > 0 && !StopHeldHere()) WaitForStop();
}

}  // namespace telvo
