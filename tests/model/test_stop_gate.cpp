// The first stop to begin ends the process: its reason stays the last line
// of `boogie` and its code is the exit code, whatever other threads write, a
// signal that comes meanwhile included; and a library that ends the process
// through exit() ends it as a fatal stop.  Each case runs in a child process,
// the stop held at its notice while the other thread acts.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "model/boogie.h"
#include "model/output_file.h"
#include "model/stop_signals.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Once, at the first notice: what another thread does while a stop is under
// way.
void (*DuringTheStop)() = nullptr;

void Notice(int) {
  static std::atomic<bool> told{false};
  if (!told.exchange(true) && DuringTheStop) DuringTheStop();
}

// How many times a thread of this process has begun to wait in pause().
std::atomic<int> Pauses{0};

}  // namespace

// The gate holds a second stop in a loop of pause() (WaitForStop) until the
// first one ends the process.  This program's own pause() counts the threads
// that come to it, then waits as the system's does: a test then knows that a
// second stop has come to rest in the gate, instead of watching for a while.
extern "C" int pause() {
  ++Pauses;
  static const auto real = reinterpret_cast<int (*)()>(dlsym(RTLD_NEXT, "pause"));
  return real();
}

// A line another thread writes after the stop's reason (an iteration's
// report) is dropped: the reason stays the last line.
TEST(StopGate, OtherThreadsWriteNothingAfterTheStopsLine) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    BoogiePrintf("before the stop\n");
    DuringTheStop = [] { std::thread([] { BoogiePrintf("Iter: 1, Resid: 1.0\n"); }).join(); };
    SetStopNotice(Notice);
    FatalStop(-1, "the stop's reason\n");
  });
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(ReadFile(d.file("boogie")), "before the stop\nthe stop's reason\n");
}

// A signal that comes while another stop is under way neither appends its
// line nor changes the exit code: once the signal's thread has taken it,
// it waits for the first stop's end.  The first stop is held at its notice
// until the signal's stop waits in the gate; a gate that lets it through
// has ended the process with the signal's line and code by then.
TEST(StopGate, SignalDuringAStopLeavesTheFirstStopsLineAndCode) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    HandleStopSignals();
    DuringTheStop = [] {
      const int before = Pauses.load();
      kill(getpid(), SIGTERM);
      // A stop that neither waits nor ends the process fails here after a
      // minute instead of leaving a child behind (never a pass).
      for (int tick = 0; Pauses.load() == before; ++tick) {
        if (tick == 60000) std::_Exit(3);
        usleep(1000);
      }
    };
    SetStopNotice(Notice);
    FatalStop(-2, "the stop's reason\n");
  });
  EXPECT_EQ(r.status, 254);
  EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), "the stop's reason");
}

// exit() from a library (the OpenMP runtime that cannot start a thread)
// ends the run as a fatal stop: the temporary of the file being written is
// removed, the old file stays, and `boogie` says what ended it.
TEST(StopGate, ExitOfALibraryIsAFatalStop) {
  TempDir d;
  WriteFile(d.file("result"), "old\n");
  const ChildResult r = RunInChild(d.path, [] {
    StopOnLibraryExit();
    static OutputFile out;
    CHILD_EXPECT(OpenOutput(out, "result") != nullptr);
    std::fputs("half", out.f);
    std::exit(1);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))),
            "the computation was ended by the OpenMP runtime or another library; its reason is on standard error");
  EXPECT_EQ(ReadFile(d.file("result")), "old\n");
  EXPECT_TRUE(TemporariesIn(d.path).empty());
}
