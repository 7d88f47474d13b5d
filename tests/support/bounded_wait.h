// Test support: waits that end.  A test waits for an event (a pause point
// reached, a status text shown, a thread or a process ended) and, where it
// can, also for the end of what was to bring it, so that a run that ended
// early fails at once with its reason.  A limit of minutes stands behind
// each wait: it never decides a pass, it only turns a hang into a failure
// that says what was awaited.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

namespace telvo::test {

// Far beyond any sound wait of a thread in these tests (a worker reaching a
// pause point on a loaded machine), and below CTest's 300 s for a test, so
// that a hang fails there with its reason instead of its timeout.
inline constexpr std::chrono::seconds ThreadWaitLimit{180};
// For a child process or a command (a whole engine run under the sanitizers
// on a loaded machine): only a hang of a program run directly comes to it.
inline constexpr std::chrono::seconds ProcessWaitLimit{1800};

// Each wait ends before the test's time is over (support/test_time.h):
// a limit longer than the test, or limits of a table's rows that add up
// past it, end there, saying what was awaited.
struct TestTime {
  std::chrono::seconds timeout{0};  // TELVO_TEST_TIMEOUT; 0: none
  std::chrono::steady_clock::time_point start;
  int childLevel = 0;  // forks below the test's own process
  std::chrono::steady_clock::time_point Deadline() const;
};
TestTime& ThisTestTime();
// `limit`, cut to what is left of the test's time (0 when it is over).
std::chrono::milliseconds WithinTheTest(std::chrono::milliseconds limit);
// Whether a wait of `limit` started now is cut by the test's time.
bool CutByTheTest(std::chrono::milliseconds limit);
// In a child just forked: one level further down, its bounds end sooner.
void EnterChild();

// Why a wait ended: `done` when the event came; else `why` names what was
// awaited and why waiting stopped.
struct WaitEnd {
  bool done = false;
  std::string why;
  explicit operator bool() const { return done; }
};

// Waits until `done()` holds.  `endedBecause()`, looked at after `done()`,
// names why the event can no longer come ("" while it still can: the
// awaited thread still runs); the wait then ends at once with that reason.
WaitEnd WaitUntil(const std::string& what, const std::function<bool()>& done,
                  const std::function<std::string()>& endedBecause = nullptr,
                  std::chrono::milliseconds limit = ThreadWaitLimit);

// The same, a wait that ends without its event failing the test (in a
// child, through its report to the parent) with the place and the reason;
// whether the event came.
bool ExpectWaitUntil(const char* file, int line, const std::string& what, const std::function<bool()>& done,
                     const std::function<std::string()>& endedBecause = nullptr,
                     std::chrono::milliseconds limit = ThreadWaitLimit);

// Waits for the end of the child process `pid`, reading what it writes to
// `fd` (its standard output or its failure pipe; -1 for none) into `out`
// until the end of the data and closing it.  At `limit` the process and
// every process it started are killed, waited for, and `why` says so.
// Returns the status as waitpid gives it (-1 when there is none to wait
// for).
int WaitForProcess(pid_t pid, int fd, std::string* out, const std::string& what, std::string* why,
                   std::chrono::milliseconds limit = ProcessWaitLimit);

}  // namespace telvo::test

// Inside a child or a test: waits as WaitUntil; a wait that ended without
// its event fails with its reason.  True when the event came.
#define EXPECT_WAIT_UNTIL(...) ::telvo::test::ExpectWaitUntil(__FILE__, __LINE__, __VA_ARGS__)
