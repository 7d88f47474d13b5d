#include "model/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>

#include "model/boogie.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// 0 while the process runs; the signal whose stop ends it; -1 once main has
// claimed the end of a finished run.
std::atomic<int> Interrupting{0};
std::atomic<pthread_t> StoppingThread{};

const char* SignalName(int sig) {
  switch (sig) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
  }
  return "signal";
}

// The stop signals this process takes: those it was not started with
// ignored (`nohup` ignores SIGHUP, a shell's background job SIGINT), which
// stay ignored.  Written before the thread starts.
sigset_t Taken;

void WaitForStopSignal() {
  int sig = 0;
  while (sigwait(&Taken, &sig) != 0) {
  }
  StoppingThread.store(pthread_self());
  int none = 0;
  // A run that has finished ends with its own code.
  if (!Interrupting.compare_exchange_strong(none, sig))
    for (;;) pause();
  SetMessageText("interrupted by signal %d (%s)", sig, SignalName(sig));
  FatalStop(128 + sig, "interrupted by signal %d (%s)\n", sig, SignalName(sig));
}

}  // namespace

void HandleStopSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  sigemptyset(&Taken);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaddset(&Taken, sig);
  }
  pthread_sigmask(SIG_BLOCK, &Taken, nullptr);
  try {
    std::thread(WaitForStopSignal).detach();
  } catch (const std::system_error&) {
    // Without the thread the signals keep their default: the process ends
    // at once, as it did before.
    pthread_sigmask(SIG_UNBLOCK, &Taken, nullptr);
  }
}

int InterruptingSignal() { return std::max(Interrupting.load(), 0); }

void ClaimNormalEnd() {
  int none = 0;
  if (!Interrupting.compare_exchange_strong(none, -1) && none > 0) WaitIfInterrupted();
}

void WaitIfInterrupted() {
  if (Interrupting.load() <= 0 || pthread_equal(StoppingThread.load(), pthread_self())) return;
  for (;;) pause();
}

}  // namespace telvo
