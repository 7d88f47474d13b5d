// Test support: the time of a test.  CTest kills a test at its TIMEOUT
// without a word; the build tells every test those seconds in
// TELVO_TEST_TIMEOUT as well, and the test's own bounds (its waits, its
// children's alarms, a table's rows) end before them, saying what they
// waited for.  Header only: the fuzz replays and the desktop's memory loop
// use it without the rest of the support library.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace telvo::test {

// The seconds of TELVO_TEST_TIMEOUT; 0 without it (a program run outside
// CTest), when nothing ends sooner than its own limit.
inline std::chrono::seconds TestTimeout() {
  const char* s = std::getenv("TELVO_TEST_TIMEOUT");
  if (!s) return std::chrono::seconds(0);
  char* end = nullptr;
  const long seconds = std::strtol(s, &end, 10);
  return end != s && *end == 0 && seconds > 0 && seconds < 1000000 ? std::chrono::seconds(seconds)
                                                                    : std::chrono::seconds(0);
}

// When a bound of a process that started at `start` ends at the latest,
// `level` forks below the test's own process: a tenth of the timeout (at
// most 30 s) before its end, time to report and to kill what the test
// started, and a twentieth more (at most 5 s) for each level, so that a
// child's bound ends before its parent's wait for the child.
// time_point::max() without a timeout.
inline std::chrono::steady_clock::time_point TestDeadline(std::chrono::steady_clock::time_point start,
                                                         int level = 0) {
  const std::chrono::milliseconds t = TestTimeout();
  if (t.count() == 0) return std::chrono::steady_clock::time_point::max();
  const std::chrono::milliseconds margin = std::min<std::chrono::milliseconds>(t / 10, std::chrono::seconds(30));
  const std::chrono::milliseconds step = std::min<std::chrono::milliseconds>(t / 20, std::chrono::seconds(5));
  return start + t - margin - step * level;
}

}  // namespace telvo::test
