#include "support/child.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sysexits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <omp.h>

#include "support/bounded_wait.h"
#include "support/shell_run.h"

namespace telvo::test {

namespace {
int FailurePipe = -1;

// The threads of this process.  A fork copies only the calling thread: a
// lock another thread holds at that moment (the allocator's, a stream's)
// stays held in the child for ever.
int ThreadsOfThisProcess() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) n += e.is_directory() ? 1 : 0;
  return n;
}

// The results the running test has recorded.
int TestParts() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return test ? test->result()->total_part_count() : 0;
}

// In a child: the failures its body recorded through GoogleTest (an EXPECT_
// or ASSERT_), which only the parent's record would show, go to the parent
// as CHILD_EXPECT's do.
void ReportTestPartsSince(int before) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return;
  for (int k = before; k < test->result()->total_part_count(); ++k) {
    const testing::TestPartResult& part = test->result()->GetTestPartResult(k);
    if (part.failed())
      ChildFail(part.file_name() ? part.file_name() : "unknown file", part.line_number(), part.message());
  }
}

// The threads an earlier test's parallel regions left: the OpenMP runtime
// keeps its team asleep for the next region.  Released (their runtime
// state freed, as the runtime offers before a fork), they end, and the
// child starts a team of its own when it needs one.  What stays is a
// thread of another kind, which a fork cannot leave safely.
int ThreadsAfterReleasingTheOpenMPTeam() {
  if (ThreadsOfThisProcess() == 1) return 1;
  omp_pause_resource_all(omp_pause_hard);
  int threads = ThreadsOfThisProcess();
  // Each released thread is on its way out; one that stays is not OpenMP's.
  WaitUntil("the released OpenMP threads to end", [&] { return (threads = ThreadsOfThisProcess()) == 1; }, nullptr,
            std::chrono::seconds(60));
  return threads;
}
}

TempDir::TempDir() {
  char tmpl[] = "/tmp/telvo2-test-XXXXXX";
  char* p = mkdtemp(tmpl);
  path = p ? p : "/tmp";
}

TempDir::~TempDir() {
  std::error_code ec;
  if (path != "/tmp") std::filesystem::remove_all(path, ec);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> TemporariesIn(const std::string& dir) {
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) left.push_back(e.path().filename());
  return left;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const size_t at = t.rfind('\n');
  return at == std::string::npos ? t : t.substr(at + 1);
}

namespace {
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : text) {
    if (ch == '\n') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}
}  // namespace

std::string ReplaceLine(const std::string& text, int line, const std::string& with) {
  std::vector<std::string> l = TextLines(text);
  if (line < 1 || line > (int)l.size()) {
    ADD_FAILURE() << "no line " << line << " among the " << l.size() << " to replace";
    return text;
  }
  l[line - 1] = with;
  std::string out;
  for (const auto& s : l) out += s + "\n";
  return out;
}

// A line the text does not have (the empty log of an engine that never
// started) is "", for the test to fail on, not to read past the end.
std::string LineOf(const std::string& text, int line) {
  const std::vector<std::string> l = TextLines(text);
  return line >= 1 && line <= (int)l.size() ? l[line - 1] : "";
}

int LineCount(const std::string& text) { return (int)TextLines(text).size(); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string FirstLines(const std::string& text, int n) {
  size_t end = 0;
  for (int l = 0; l < n && end < text.size(); ++l) {
    const size_t at = text.find('\n', end);
    end = at == std::string::npos ? text.size() : at + 1;
  }
  return text.substr(0, end);
}

void ChildFail(const char* file, int line, const std::string& what) {
  std::string msg = std::string(file) + ":" + std::to_string(line) + ": " + what + "\n";
  if (FailurePipe >= 0) {
    ssize_t r = write(FailurePipe, msg.data(), msg.size());
    (void)r;
  } else {
    std::fputs(msg.c_str(), stderr);
  }
}

namespace {
// What the child's alarm says, written at its arming: a signal handler
// writes what is there.
char AlarmText[512];
size_t AlarmTextSize = 0;

void AlarmEndsTheChild(int) {
  const int fd = FailurePipe >= 0 ? FailurePipe : 2;
  (void)!write(fd, AlarmText, AlarmTextSize);
  _exit(124);
}
}  // namespace

void ChildAlarm(unsigned seconds, const std::string& what) {
  const std::chrono::milliseconds left = WithinTheTest(std::chrono::seconds(seconds));
  const bool cut = left < std::chrono::seconds(seconds);
  const std::string text =
      std::string(__FILE__) + ":" + std::to_string(__LINE__) + ": " + what +
      (cut ? " had not ended when the test's " + std::to_string(ThisTestTime().timeout.count()) +
                 " s (TELVO_TEST_TIMEOUT) were nearly over"
           : " did not end within " + std::to_string(seconds) + " s") +
      "\n";
  AlarmTextSize = std::min(text.size(), sizeof AlarmText);
  std::memcpy(AlarmText, text.data(), AlarmTextSize);
  std::signal(SIGALRM, AlarmEndsTheChild);
  // At least a second: alarm(0) would cancel it.
  alarm(std::max<unsigned>(1, (unsigned)std::chrono::duration_cast<std::chrono::seconds>(left).count()));
}

void FailHere(const char* file, int line, const std::string& what) {
  if (FailurePipe >= 0)
    ChildFail(file, line, what);
  else
    ADD_FAILURE_AT(file, line) << what;
}

ChildResult RunInChild(const std::string& dir, const std::function<void()>& body) {
  int fds[2];
  ChildResult result;
  if (const int threads = ThreadsAfterReleasingTheOpenMPTeam(); threads > 1) {
    result.failures = "a child forked from a process with " + std::to_string(threads) +
                      " threads can wait for ever for a lock one of them held";
    return result;
  }
  // Not passed on to the programs a child starts: only the child's own end
  // ends the report.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    result.failures = "pipe failed";
    return result;
  }
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    FailurePipe = fds[1];
    EnterChild();
    if (chdir(dir.c_str()) != 0) _exit(125);
    const int before = TestParts();
    // The child never returns into the test runner: after an exception it
    // would run the tests after this one as a second runner, in a folder
    // that goes, while its parent waits for it.
    int status = 0;
    try {
      body();
    } catch (const std::exception& e) {
      ChildFail(__FILE__, __LINE__, std::string("the child ended by an exception: ") + e.what());
      status = EX_SOFTWARE;
    } catch (...) {
      ChildFail(__FILE__, __LINE__, "the child ended by an exception");
      status = EX_SOFTWARE;
    }
    ReportTestPartsSince(before);
    std::fflush(nullptr);
    _exit(status);
  }
  close(fds[1]);
  std::string failures, hung;
  const int status = WaitForProcess(pid, fds[0], &failures, "the child", &hung);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.failures = failures + hung;
  return result;
}

std::string ExpectCleanChild(const std::string& dir, const std::function<void()>& body) {
  ChildResult r = RunInChild(dir, body);
  std::string log = ReadFile(dir + "/boogie");
  EXPECT_EQ(r.status, 0) << log;
  EXPECT_TRUE(r.ok()) << r.failures;
  return log;
}

std::string ExpectCleanChild(const std::function<void()>& body) {
  TempDir d;
  return ExpectCleanChild(d.path, body);
}

std::string NumberOfNoProcess() {
  // Linux gives the numbers 1 to pid_max - 1 and pid_max is at most
  // 4194304 (PID_MAX_LIMIT): pid_max itself is nobody's, and a number the
  // sweep takes for a process's on any machine.
  long limit = 4194304;
  if (FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r")) {
    if (std::fscanf(f, "%ld", &limit) != 1) limit = 4194304;
    std::fclose(f);
  }
  return std::to_string(limit);
}

std::string EnginePath() {
  const char* other = std::getenv("TELVO2_TEST_ENGINE");
  return other && *other ? other : TELVO2_ENGINE_PATH;
}

std::string QuotedEnginePath() {
  // Appended, not "'" + path: g++ 12 warns of a bound past the object there.
  std::string quoted = "'";
  quoted.append(EnginePath()).append("'");
  return quoted;
}

EngineRun RunEngine(const std::string& dir, const std::string& env) {
  return RunShellCommand("cd '" + dir + "' && " + env + " '" + EnginePath() + "' 2>/dev/null");
}

EngineRun RunEngineWithFileLimit(const std::string& dir, long bytes) {
  // The shell's ulimit counts blocks of 512 bytes.
  return RunShellCommand("cd '" + dir + "' && ulimit -f " + std::to_string(bytes / 512) + " && exec '" +
                         EnginePath() + "' 2>/dev/null");
}

std::string WithIoProbe(const std::string& settings) {
  // The sanitized engine wants its runtime first among the libraries; the
  // probe may come before it.
  return "LD_PRELOAD='" TELVO2_IO_PROBE_PATH "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" " + settings;
}

FolderHolder::FolderHolder(const std::string& dir) {
  int ready[2], go[2];
  if (pipe(ready) != 0) return;
  if (pipe(go) != 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    close(go[1]);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    const char held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(1);
    char c;
    while (read(go[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(go[0]);
  go_ = go[1];
  char held = 'n';
  if (pid_ > 0 && read(ready[0], &held, 1) != 1) held = 'n';
  close(ready[0]);
  holds_ = held == 'y';
}

FolderHolder::~FolderHolder() {
  if (go_ >= 0) close(go_);
  if (pid_ > 0) {
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

BackgroundEngine::BackgroundEngine(const std::string& dir, const std::string& settings) : out_(dir + ".out") {
  const std::string cmd =
      "cd '" + dir + "' && " + settings + " exec '" + EnginePath() + "' >'" + out_ + "' 2>/dev/null";
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // As from a terminal: every signal has its default action and none is
    // blocked, whatever the test runner was started with.
    for (int sig = 1; sig < NSIG; ++sig) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl("/bin/sh", "sh", "-c", cmd.c_str(), (char*)nullptr);
    _exit(127);
  }
}

BackgroundEngine::~BackgroundEngine() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    Wait();
  }
  std::remove(out_.c_str());
}

bool BackgroundEngine::WaitForFile(const std::string& path, int seconds) {
  for (int tick = 0; tick < seconds * 100; ++tick) {
    if (FileExists(path)) return true;
    int status = 0;
    if (!ended_ && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      TakeShellStatus(status, run_);
      run_.out = ReadFile(out_);
    }
    if (ended_) return FileExists(path);
    usleep(10000);
  }
  return false;
}

void BackgroundEngine::Signal(int sig) {
  if (pid_ > 0 && !ended_) kill(pid_, sig);
}

EngineRun BackgroundEngine::Wait() {
  if (pid_ > 0 && !ended_) {
    std::string hung;
    const int status = WaitForProcess(pid_, -1, nullptr, "the engine started in the background", &hung);
    if (!hung.empty()) FailHere(__FILE__, __LINE__, hung);
    ended_ = true;
    TakeShellStatus(status, run_);
    run_.out = ReadFile(out_);
  }
  return run_;
}

EngineRun RunEngineAsUser(const std::string& dir, bool* started) {
  if (started) *started = true;
  if (geteuid() != 0) return RunEngine(dir);
  const char* setpriv = "/usr/bin/setpriv";
  if (access(setpriv, X_OK) != 0) {
    if (started) *started = false;
    return {};
  }
  const uid_t nobody = 65534;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
    if (lchown(e.path().c_str(), nobody, nobody) != 0 && started) *started = false;
  if (lchown(dir.c_str(), nobody, nobody) != 0 && started) *started = false;
  return RunShellCommand("cd '" + dir + "' && " + setpriv + " --reuid=65534 --regid=65534 --clear-groups '" +
                         EnginePath() + "' 2>/dev/null");
}

}  // namespace telvo::test
