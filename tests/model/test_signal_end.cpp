// How a run meets the signals of its caller, with the engine started as a
// shell starts it: Ctrl-C in a shell's loop over cases ends the loop, not
// only the running case; a signal handler that a library set before main (a
// profiler's) stays that library's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <csignal>
#include <chrono>
#include <string>

#include "support/bounded_wait.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

// Whether `path` exists within `seconds`, while the process `pid` runs.
bool Appears(const std::string& path, pid_t pid, int seconds) {
  for (int tick = 0; tick < seconds * 100; ++tick) {
    if (FileExists(path)) return true;
    siginfo_t ended{};
    if (waitid(P_PID, (id_t)pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid) return false;
    usleep(10000);
  }
  return false;
}

}  // namespace

// `for c in a b; do (cd "$c" && telvo2-engine); done` in bash, with Ctrl-C
// (SIGINT to the terminal's process group) while case a replaces its grid:
// a's run is interrupted and cleaned up as ever, and then the loop ends
// there, since the engine ended by the signal; case b is never started.
// Before, the engine exited 130 and the shell went on with b.  The case
// waits in the rename of its grid through the io-probe; b would not wait.
TEST(SignalEnd, CtrlCEndsAShellLoopOverCases) {
  TempDir top;
  for (const char* c : {"a", "b"}) {
    std::filesystem::create_directory(top.file(c));
    CopyChannel(top.file(c), "UYH");
  }
  WriteFile(top.file("b.go"), "");
  const std::string hold = WithIoProbe(
      "TELVO_IO_PROBE_HOLD=unstruc TELVO_IO_PROBE_HELD=\"$PWD.held\" TELVO_IO_PROBE_RELEASE=\"$PWD.go\"");
  const std::string loop = "cd '" + top.path + "' && for c in a b; do (cd \"$c\" && " + hold + " '" + EnginePath() +
                           "' >/dev/null 2>&1); done; echo looped >'" + top.file("looped") + "'";
  std::fflush(nullptr);
  const pid_t shell = fork();
  if (shell == 0) {
    // As in a terminal: a process group of its own (the foreground job),
    // every signal with its default action and none blocked.
    setpgid(0, 0);
    for (int sig = 1; sig < NSIG; ++sig) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl("/bin/bash", "bash", "-c", loop.c_str(), (char*)nullptr);
    _exit(127);
  }
  ASSERT_GT(shell, 0);
  setpgid(shell, shell);
  // Four minutes, or what is left of the test's time.
  const std::chrono::seconds limit =
      std::chrono::duration_cast<std::chrono::seconds>(WithinTheTest(std::chrono::seconds(240)));
  const bool held = Appears(top.file("a.held"), shell, (int)limit.count());
  kill(-shell, held ? SIGINT : SIGKILL);
  std::string hung;
  const int status = WaitForProcess(shell, -1, nullptr, "the shell's loop", &hung);
  EXPECT_EQ(hung, "");
  ASSERT_TRUE(held) << "case a never came to replace its grid within " << limit.count() << " s";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
      << (WIFEXITED(status) ? "the loop exited " + std::to_string(WEXITSTATUS(status)) : "");
  EXPECT_EQ(LastLine(ReadFile(top.file("a/boogie"))), "interrupted by signal 2 (SIGINT)");
  EXPECT_TRUE(TemporariesIn(top.file("a")).empty());
  EXPECT_FALSE(FileExists(top.file("b/boogie")));
  EXPECT_FALSE(FileExists(top.file("looped")));
}

// A SIGPROF handler with its timer set before main, as a profiler's runtime
// sets it (here a preloaded library's constructor): the run ends as without
// it, and the handler took the ticks.  Before, the engine took SIGPROF as a
// stop: exit 155, "interrupted by signal 27 (SIGPROF)".
TEST(SignalEnd, ProfilersHandlerStaysAndTheRunEnds) {
  TempDir d, aside;
  CopyChannel(d.path, "UYH");
  const std::string settings = "LD_PRELOAD='" TELVO2_PROFILER_PROBE_PATH
                               "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" "
                               "TELVO_PROFILER_PROBE_TICKS='" +
                               aside.file("ticks") + "'";
  const EngineRun r = RunEngine(d.path, settings);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(LastLine(r.out), " Initial run finished       ") << r.out;
  EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), "End of Unstructure, Iter = 0, NoCells = 2500");
  EXPECT_FALSE(ReadFile(aside.file("ticks")).empty());
}
