// profiler-probe: a library preloaded into telvo2-engine (LD_PRELOAD) that
// does what a profiler's runtime does before main: it installs a SIGPROF
// handler and starts an interval timer of the process's CPU time, so that
// the signal comes again and again while the run computes.  Set in the
// engine's environment:
//   TELVO_PROFILER_PROBE_TICKS=FILE  the handler appends a byte to FILE at
//                                    each of the first 200 ticks (without the
//                                    setting the probe does nothing)
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

int TicksFile = -1;
volatile sig_atomic_t Ticks = 0;

void Tick(int) {
  const int saved = errno;
  if (Ticks < 200) {
    Ticks = Ticks + 1;
    if (write(TicksFile, "t", 1) < 0) {
    }
  }
  errno = saved;
}

__attribute__((constructor)) void StartProfiling() {
  const char* file = getenv("TELVO_PROFILER_PROBE_TICKS");
  if (!file) return;
  TicksFile = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (TicksFile < 0) return;
  struct sigaction act;
  memset(&act, 0, sizeof act);
  act.sa_handler = Tick;
  sigemptyset(&act.sa_mask);
  act.sa_flags = SA_RESTART;
  if (sigaction(SIGPROF, &act, nullptr) != 0) return;
  // Every millisecond of CPU time, as a sampling profiler asks.
  struct itimerval every;
  every.it_interval.tv_sec = 0;
  every.it_interval.tv_usec = 1000;
  every.it_value = every.it_interval;
  setitimer(ITIMER_PROF, &every, nullptr);
}

}  // namespace
