#include "support/bounded_wait.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "support/child.h"
#include "support/test_time.h"

namespace telvo::test {

namespace {

using Clock = std::chrono::steady_clock;

// When the program started (its static initialisation): CTest's clock for
// the test runs from about then.
const Clock::time_point ProgramStart = Clock::now();

std::string Duration(std::chrono::milliseconds limit) {
  if (limit < std::chrono::seconds(1)) return std::to_string(limit.count()) + " ms";
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) + " s";
}

// Why a wait cut by the test's time ended.
std::string TestTimeOver() {
  return "the test's " + std::to_string(ThisTestTime().timeout.count()) +
         " s (TELVO_TEST_TIMEOUT, CTest's TIMEOUT) were nearly over";
}

// The parent of each process of the system, read from /proc/N/stat (after
// the last ')': a program's name may hold blanks and brackets).
std::vector<std::pair<pid_t, pid_t>> ProcessParents() {
  std::vector<std::pair<pid_t, pid_t>> parents;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    std::ifstream in(e.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &parent) == 2)
      parents.push_back({(pid_t)std::stol(name), (pid_t)parent});
  }
  return parents;
}

// Stops `pid` and every process it started (each stopped before its own
// children are looked for, so that none starts another unseen), then kills
// them all.
void KillProcessTree(pid_t pid) {
  std::vector<pid_t> tree{pid};
  kill(pid, SIGSTOP);
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [p, parent] : ProcessParents())
      if (std::find(tree.begin(), tree.end(), parent) != tree.end() &&
          std::find(tree.begin(), tree.end(), p) == tree.end()) {
        kill(p, SIGSTOP);
        tree.push_back(p);
        grew = true;
      }
  }
  for (pid_t p : tree) kill(p, SIGKILL);
}

}  // namespace

Clock::time_point TestTime::Deadline() const {
  return timeout.count() == 0 ? Clock::time_point::max() : TestDeadline(start, childLevel);
}

TestTime& ThisTestTime() {
  static TestTime time = [] {
    TestTime t;
    // Asked for before this file's initialisation: the start is now.
    t.start = ProgramStart.time_since_epoch().count() != 0 ? ProgramStart : Clock::now();
    t.timeout = TestTimeout();
    return t;
  }();
  return time;
}

std::chrono::milliseconds WithinTheTest(std::chrono::milliseconds limit) {
  const Clock::time_point deadline = ThisTestTime().Deadline();
  if (deadline == Clock::time_point::max()) return limit;
  const Clock::time_point now = Clock::now();
  if (now >= deadline) return std::chrono::milliseconds(0);
  return std::min(limit, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
}

bool CutByTheTest(std::chrono::milliseconds limit) { return WithinTheTest(limit) < limit; }

void EnterChild() { ++ThisTestTime().childLevel; }

WaitEnd WaitUntil(const std::string& what, const std::function<bool()>& done,
                  const std::function<std::string()>& endedBecause, std::chrono::milliseconds limit) {
  const bool cut = CutByTheTest(limit);
  const Clock::time_point until = Clock::now() + WithinTheTest(limit);
  for (;;) {
    if (done()) return {true, ""};
    if (endedBecause)
      if (std::string why = endedBecause(); !why.empty())
        // The event may have come just before the end.
        return done() ? WaitEnd{true, ""} : WaitEnd{false, "waited for " + what + ": " + why};
    if (Clock::now() > until) {
      if (cut) return {false, "waited for " + what + " in vain until " + TestTimeOver()};
      return {false, "waited for " + what + " for " + Duration(limit) + " in vain"};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool ExpectWaitUntil(const char* file, int line, const std::string& what, const std::function<bool()>& done,
                     const std::function<std::string()>& endedBecause, std::chrono::milliseconds limit) {
  const WaitEnd w = WaitUntil(what, done, endedBecause, limit);
  if (!w) FailHere(file, line, w.why);
  return w.done;
}

int WaitForProcess(pid_t pid, int fd, std::string* out, const std::string& what, std::string* why,
                   std::chrono::milliseconds limit) {
  if (pid <= 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  const bool cut = CutByTheTest(limit);
  const Clock::time_point until = Clock::now() + WithinTheTest(limit);
  int status = -1;
  bool ended = false;
  int looks = 0;
  char buf[4096];
  while (fd >= 0 || !ended) {
    if (fd >= 0) {
      // Once the process has ended, only what it wrote is read: a process
      // it started may hold the pipe open.
      pollfd p{fd, POLLIN, 0};
      const int ready = poll(&p, 1, ended ? 0 : 10);
      if (ready > 0) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0 && out) out->append(buf, (size_t)n);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
          close(fd);
          fd = -1;
        }
        continue;
      }
      if (ready == 0 && ended) {
        close(fd);
        fd = -1;
      }
    } else {
      // A process that closed its pipe is ending: looked at again soon.
      std::this_thread::sleep_for(std::chrono::milliseconds(++looks < 100 ? 1 : 10));
    }
    if (!ended) {
      const pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid || (r < 0 && errno == ECHILD)) ended = true;
    }
    if (!ended && Clock::now() > until) {
      KillProcessTree(pid);
      if (why)
        *why = what + (cut ? " had not ended when " + TestTimeOver() : " did not end within " + Duration(limit)) +
               ": killed with every process it started";
      if (fd >= 0) close(fd);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return status;
    }
  }
  return status;
}

}  // namespace telvo::test
