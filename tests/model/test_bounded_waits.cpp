// The tests' waits end: a wait for an event ends when it comes, at once when
// what was to bring it has ended (with the reason), and at its limit
// otherwise; a process still running at its limit is killed with every
// process it started, and the wait says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/bounded_wait.h"
#include "support/child.h"
#include "support/shell_run.h"

using namespace telvo::test;
using namespace std::chrono_literals;

TEST(BoundedWaits, EndWithTheEventTheEndOfItsSourceOrTheLimit) {
  struct Case {
    const char* name;
    bool done, ended;
    const char* why;
  };
  const Case cases[] = {
      {"the event came", true, false, ""},
      {"it came as its source ended", true, true, ""},
      {"its source ended first", false, true, "waited for the flag: the worker ended"},
      {"nothing came", false, false, "waited for the flag for 50 ms in vain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaitEnd w = WaitUntil(
        "the flag", [&] { return c.done; },
        [&]() -> std::string { return c.ended ? "the worker ended" : ""; }, 50ms);
    EXPECT_EQ(w.done, c.done);
    EXPECT_EQ(w.why, c.why);
  }
}

// A thread that sets the flag later: the wait sees it, whatever the order.
TEST(BoundedWaits, SeeAnEventOfAnotherThread) {
  std::atomic<bool> flag{false};
  std::thread setter([&] { flag = true; });
  EXPECT_TRUE(WaitUntil("the flag", [&] { return flag.load(); }).done);
  setter.join();
}

// A child that never ends, and a grandchild holding its output open: both
// are gone after the wait, which gives the child's death by SIGKILL and the
// reason; what the child wrote before is kept.
TEST(BoundedWaits, ProcessStillRunningAtTheLimitIsKilledWithWhatItStarted) {
  int out[2], told[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(told), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    close(told[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      for (;;) pause();
    }
    const std::string said = "started " + std::to_string(grandchild) + "\n";
    if (write(out[1], said.data(), said.size()) < 0 || write(told[1], &grandchild, sizeof grandchild) < 0) _exit(1);
    for (;;) pause();
  }
  close(out[1]);
  close(told[1]);
  pid_t grandchild = 0;
  ASSERT_EQ(read(told[0], &grandchild, sizeof grandchild), (ssize_t)sizeof grandchild);
  close(told[0]);
  std::string text, why;
  const int status = WaitForProcess(child, out[0], &text, "the sleeper", &why, 1s);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(why, "the sleeper did not end within 1 s: killed with every process it started");
  EXPECT_EQ(text, "started " + std::to_string(grandchild) + "\n");
  // Killed: gone, or a zombie until the system reaps it.
  EXPECT_WAIT_UNTIL("the end of the grandchild", [&] {
    const std::string stat = ReadFile("/proc/" + std::to_string(grandchild) + "/stat");
    const size_t close = stat.rfind(')');
    return close == std::string::npos || stat.compare(close, 3, ") Z") == 0 || stat.compare(close, 3, ") X") == 0;
  });
}

// A process that ends in time: its status and all it wrote, no reason.
TEST(BoundedWaits, ProcessThatEndsGivesItsStatusAndOutput) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    const std::string big(100000, 'x');
    if (write(out[1], big.data(), big.size()) < 0) _exit(1);
    _exit(3);
  }
  close(out[1]);
  std::string text, why;
  const int status = WaitForProcess(child, out[0], &text, "the writer", &why);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  EXPECT_EQ(text, std::string(100000, 'x'));
  EXPECT_EQ(why, "");
}

// The bounds of a test as CTest runs it, with a timeout of 12 s
// (TELVO_TEST_TIMEOUT): each ends before the test's time is over and says
// what it waited for, however long its own limit, and the rows of a table
// whose limits add up past the test's time end too.  Run only by the test
// below, in a program of their own (the disabled tests).  The child's
// alarm comes first: a child's bounds end before its parent's wait for it.
TEST(TestTimeProbe, DISABLED_AChildAlarmLongerThanTheTest) {
  const ChildResult r = RunInChild("/tmp", [] {
    ChildAlarm(240, "the reading");
    for (;;) pause();
  });
  std::printf("[probe] child alarm: status %d, %s", r.status, r.failures.c_str());
}

TEST(TestTimeProbe, DISABLED_AThreadWaitLongerThanTheTest) {
  const WaitEnd w = WaitUntil("a flag nobody sets", [] { return false; }, nullptr, ThreadWaitLimit);
  std::printf("[probe] thread wait: %s\n", w.why.c_str());
}

TEST(TestTimeProbe, DISABLED_AProcessWaitLongerThanTheTest) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    for (;;) pause();
  }
  std::string why;
  WaitForProcess(child, -1, nullptr, "the sleeper", &why, ProcessWaitLimit);
  std::printf("[probe] process wait: %s\n", why.c_str());
}

TEST(TestTimeProbe, DISABLED_RowsWhoseLimitsAddUpPastTheTest) {
  for (int row = 1; row <= 3; ++row) {
    const WaitEnd w = WaitUntil("row " + std::to_string(row), [] { return false; }, nullptr, 5s);
    std::printf("[probe] row %d: %s\n", row, w.why.c_str());
  }
}

TEST(BoundedWaits, EndBeforeTheTestsTimeSayingWhatTheyAwaited) {
  // The probes one after another in one program, as CTest runs one test:
  // the first two wait until the test's time is nearly over, the others
  // find it over at once.  `timeout` ends the probes where a bound does not.
  const EngineRun run = RunShellCommand(
      "TELVO_TEST_TIMEOUT=12 timeout -k 5 60 /proc/" + std::to_string(getpid()) +
      "/exe --gtest_also_run_disabled_tests --gtest_filter='TestTimeProbe.*' 2>&1");
  const std::string over = "the test's 12 s (TELVO_TEST_TIMEOUT, CTest's TIMEOUT) were nearly over";
  const std::string lines[] = {
      "[probe] thread wait: waited for a flag nobody sets in vain until " + over,
      "[probe] process wait: the sleeper had not ended when " + over + ": killed with every process it started",
      "[probe] row 1: waited for row 1 in vain until " + over,
      "[probe] row 3: waited for row 3 in vain until " + over,
      "[probe] child alarm: status 124, ",
      "the reading had not ended when the test's 12 s (TELVO_TEST_TIMEOUT) were nearly over",
  };
  EXPECT_NE(run.status, 124) << "the probes outlived their test's time:\n" << run.out;
  for (const std::string& line : lines) EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}
