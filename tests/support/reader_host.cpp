#include "support/reader_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "control/control_new.h"
#include "flow/initialize_flow.h"
#include "support/bounded_wait.h"
#include "support/engine_globals.h"
#include "support/engine_stage.h"

extern char** environ;

namespace telvo::test {

namespace {

// A request: the job's three letters and the folder, on one line.  A reply:
// the status and the length of the failures, on one line, then the
// failures.
std::string Letters(const ReaderJob& job) {
  return std::string(1, job.wholeRead ? 'W' : 'C') + (job.snapshot ? 'S' : '-') + (job.startFlow ? 'R' : '-') +
         (job.writeBack ? 'N' : '-');
}

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return true;
}

// Reads from `fd` until `done(text)` holds, the end of the data, or the
// limit; whether `done` came.
template <class Done>
bool ReadUntil(int fd, std::string& text, Done done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  char buf[4096];
  while (!done(text)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, (int)std::min<long long>(left.count(), 1000));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done(text);
    text.append(buf, (size_t)n);
  }
  return true;
}

}  // namespace

ReaderHost::ReaderHost(const std::string& program) : program_(program) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  // Started without a fork of this process (posix_spawn shares its memory
  // until the exec): the helper's standard input and output are the pipes.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  // The sanitizer keeps no stack of each allocation in the helper: a child
  // would copy a page of its table for nearly every one (half of what a
  // reading cost).  A fault in a reading is still found and named where it
  // happens; its allocation's stack shows when the engine reads the file.
  std::vector<std::string> settings;
  std::string asan = "ASAN_OPTIONS=malloc_context_size=0";
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
      asan = std::string(*e) + ":malloc_context_size=0";
    else
      settings.push_back(*e);
  }
  settings.push_back(asan);
  std::vector<char*> env;
  for (std::string& v : settings) env.push_back(v.data());
  env.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (failed != 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  pid_ = pid;
  to_ = in[1];
  from_ = out[0];
}

ReaderHost::~ReaderHost() {
  if (to_ >= 0) close(to_);
  if (pid_ > 0) {
    std::string why;
    WaitForProcess(pid_, from_, nullptr, "the reading helper " + program_, &why, ThreadWaitLimit);
    if (!why.empty()) ADD_FAILURE() << why;
  } else if (from_ >= 0) {
    close(from_);
  }
}

ChildResult ReaderHost::Read(const std::string& dir, const ReaderJob& job) {
  ChildResult r;
  if (pid_ <= 0) {
    r.failures = "the reading helper " + program_ + " could not be started";
    return r;
  }
  if (!WriteAll(to_, Letters(job) + " " + dir + "\n")) {
    r.failures = "the reading helper " + program_ + " takes no request";
    return r;
  }
  // The status line, then as many bytes of failures as it says, within the
  // test's time (a table of many readings).
  const bool cut = CutByTheTest(ThreadWaitLimit);
  std::string reply;
  size_t want = std::string::npos;
  const bool whole = ReadUntil(
      from_, reply,
      [&](const std::string& t) {
        const size_t eol = t.find('\n');
        if (eol == std::string::npos) return false;
        if (want == std::string::npos && std::sscanf(t.c_str(), "%d %zu", &r.status, &want) != 2) return true;
        return t.size() >= eol + 1 + want;
      },
      WithinTheTest(ThreadWaitLimit));
  const size_t eol = reply.find('\n');
  if (!whole || eol == std::string::npos || want == std::string::npos || reply.size() < eol + 1 + want) {
    r.status = -1;
    r.failures = "the reading helper " + program_ + " gave no whole reply " +
                 (cut ? "before the test's " + std::to_string(ThisTestTime().timeout.count()) +
                            " s (TELVO_TEST_TIMEOUT) were nearly over"
                      : "within " + std::to_string(ThreadWaitLimit.count()) + " s") +
                 ": '" + reply.substr(0, 200) + "'";
    return r;
  }
  r.failures = reply.substr(eol + 1, want);
  return r;
}

int ServeReadings() {
  // The requests and replies keep pipes of their own: what a reading prints
  // on the terminal goes to standard error, and no reading reads a request.
  const int requests = fcntl(0, F_DUPFD_CLOEXEC, 3), replies = fcntl(1, F_DUPFD_CLOEXEC, 3);
  const int nothing = open("/dev/null", O_RDONLY);
  if (requests < 0 || replies < 0 || nothing < 0 || dup2(nothing, 0) < 0 || dup2(2, 1) < 0) return 1;
  close(nothing);
  FILE* in = fdopen(requests, "r");
  if (!in) return 1;
  // The symbol table is read once, here: each child has it.  The variables
  // are not read: a page read here would be the zero page, and a child's
  // first write to it a copy (with a flush of every core's TLB) instead of a
  // fresh page.
  FindEngineGlobals();
  char* text = nullptr;
  size_t size = 0;
  for (ssize_t n; (n = getline(&text, &size, in)) > 0;) {
    std::string line(text, (size_t)n);
    if (line.back() == '\n') line.pop_back();
    ChildResult r;
    if (line.size() > 5 && line[4] == ' ') {
      const bool whole = line[0] == 'W', snapshot = line[1] == 'S', start = line[2] == 'R', writeBack = line[3] == 'N';
      r = RunInChild(line.substr(5), [&] {
        const std::string control = ReadFile("control");
        if (whole)
          ReadControl(control);
        else
          ReadControlUpToChecks(control);
        if (snapshot) SaveEngineGlobals("settings.snap");
        if (start) telvo::SetCellRoughness(true);
        if (writeBack) CHILD_EXPECT(telvo::WriteControlNew());
      });
    } else {
      r.failures = "the reading helper cannot read the request '" + line + "'";
    }
    if (!WriteAll(replies, std::to_string(r.status) + " " + std::to_string(r.failures.size()) + "\n" + r.failures))
      break;
  }
  std::free(text);
  std::fclose(in);
  return 0;
}

}  // namespace telvo::test
