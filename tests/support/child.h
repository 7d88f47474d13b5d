// Test support: the engine's state is once per process, so tests that start
// it run in a child process inside a temporary working folder.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace telvo::test {

// A fresh temporary folder, removed when the object goes.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
  std::string file(const std::string& name) const { return path + "/" + name; }
};

void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
bool EndsWith(const std::string& text, const std::string& tail);
// The last line of a text, without the line ends after it.
std::string LastLine(const std::string& text);
// Lines of a text, numbered from 1, without their line ends; a line the
// text does not have is "" (a failure of the test where it was to be
// replaced).
std::string ReplaceLine(const std::string& text, int line, const std::string& with);
std::string LineOf(const std::string& text, int line);
int LineCount(const std::string& text);
// How often `what` stands in `text` (overlapping places counted).
int Count(const std::string& text, const std::string& what);
// The first n lines of a text, each with its line end.
std::string FirstLines(const std::string& text, int n);

// A process number that no process has (the system's pid_max, which it
// never gives), for the name of a killed run's temporary: a temporary of a
// running process is still being written and stays.
std::string NumberOfNoProcess();

// The names in a folder that the engine's writer gives its temporaries
// (NAME.tmp-<process>-<n>.telvo2): a write that stopped half way left them.
std::vector<std::string> TemporariesIn(const std::string& dir);

struct ChildResult {
  int status = -1;       // exit code as a shell sees it (0..255); -1 killed
  std::string failures;  // CHILD_EXPECT failures reported by the child
  bool ok() const { return failures.empty(); }
};

// Runs `body` in a forked child whose working folder is `dir`.  A body that
// returns exits 0; a fatal stop inside it exits with the engine's code; an
// exception out of it ends the child with EX_SOFTWARE (70) and a failure.
// What its body records through GoogleTest comes back as a failure too.  The
// threads that earlier parallel regions left are released first; a child
// still running after ProcessWaitLimit, or near the end of the test's time,
// is killed, with a failure saying so.
ChildResult RunInChild(const std::string& dir, const std::function<void()>& body);

// Inside a child: report a failed expectation to the parent.
void ChildFail(const char* file, int line, const std::string& what);

// Inside a child: ends it with status 124 and a failure that names `what`
// when it has not ended within `seconds`, or earlier, when the test's time
// (TELVO_TEST_TIMEOUT, support/bounded_wait.h) would end first.  For a body
// that may hang where no wait of its own looks (a read of a FIFO, a walk
// without end).
void ChildAlarm(unsigned seconds, const std::string& what = "the child");
// A failure of the running test with its place: in a child, reported to the
// parent as ChildFail reports it; else a failure of this process's test.
void FailHere(const char* file, int line, const std::string& what);

// Runs `body` in a child in the folder `dir` and expects it to end with
// status 0 and no failed CHILD_EXPECT; returns the folder's `boogie`.
std::string ExpectCleanChild(const std::string& dir, const std::function<void()>& body);
// The same in a fresh folder.
std::string ExpectCleanChild(const std::function<void()>& body);

// A setting by name, the value it holds and the value expected; in a child,
// every one that differs is reported with its name.
template <class T>
struct NamedValue {
  const char* name;
  T got, want;
};

template <class T, size_t N>
void ChildExpectNamed(const NamedValue<T> (&values)[N]) {
  for (const auto& v : values)
    if (v.got != v.want) {
      std::ostringstream s;
      s << v.name << " = " << v.got << ", expected " << v.want;
      ChildFail(__FILE__, __LINE__, s.str());
    }
}

struct EngineRun {
  int status = -1;  // the exit status as a shell shows it: 128 + N after a death by signal N
  int signal = 0;   // the signal that ended the engine, 0 when it exited (or unknown)
  std::string out;
};
// The engine the runs below start: the build's, or the one the variable
// TELVO2_TEST_ENGINE names (to see a test fail on an older engine).
std::string EnginePath();
// The same, quoted for a shell's command line.
std::string QuotedEnginePath();
// Runs telvo2-engine in `dir` (optionally with extra environment settings such
// as "OMP_NUM_THREADS=4"), returning its exit status and standard output.
EngineRun RunEngine(const std::string& dir, const std::string& env = "");
// The same under a file-size limit of `bytes` (a multiple of 512), set as a
// shell user sets it (`ulimit -f`) in the shell that starts the engine; the
// engine itself must see to it that a write beyond it fails as on a full
// disk instead of the signal ending it.
EngineRun RunEngineWithFileLimit(const std::string& dir, long bytes);
// The same as a user without root's rights, so that the permission bits of
// files and folders hold: run by root, `dir` and what it holds are handed to
// "nobody" first and the engine runs as that user.  False in `started` when
// root cannot change to another user here.
EngineRun RunEngineAsUser(const std::string& dir, bool* started = nullptr);

// The settings that preload the io-probe (tests/probes/io_probe.cpp) into
// the engine, to put before it in a shell command: the probe's own
// TELVO_IO_PROBE_... settings follow in `settings`.
std::string WithIoProbe(const std::string& settings);

// Another process that holds the lock of the case folder `dir`, as a
// computation there does (flock on the folder), until the object goes.  It
// may be made in a process with threads: the holder does nothing but system
// calls.
class FolderHolder {
 public:
  explicit FolderHolder(const std::string& dir);
  ~FolderHolder();
  FolderHolder(const FolderHolder&) = delete;
  FolderHolder& operator=(const FolderHolder&) = delete;
  // False when the holder could not take the lock.
  bool holds() const { return holds_; }

 private:
  int pid_ = -1;
  int go_ = -1;
  bool holds_ = false;
};

// telvo2-engine started in `dir` from a shell, as a user starts it in a
// terminal (`settings` before it, as for RunEngine), and not waited for; its
// standard output goes to a file beside the folder.  A run still going when
// the object goes is killed.
class BackgroundEngine {
 public:
  BackgroundEngine(const std::string& dir, const std::string& settings = "");
  ~BackgroundEngine();
  BackgroundEngine(const BackgroundEngine&) = delete;
  BackgroundEngine& operator=(const BackgroundEngine&) = delete;

  // Waits until the file `path` exists; false (at once) when the engine ends
  // first or after `seconds`.
  bool WaitForFile(const std::string& path, int seconds = 240);
  void Signal(int sig);
  // Waits for the end: the exit status (128 + N and the signal when signal
  // N ended it) and what it printed.
  EngineRun Wait();

 private:
  int pid_ = -1;
  std::string out_;
  bool ended_ = false;
  EngineRun run_;
};

}  // namespace telvo::test

#define CHILD_EXPECT(cond)                                                      \
  do {                                                                          \
    if (!(cond)) ::telvo::test::ChildFail(__FILE__, __LINE__, #cond);           \
  } while (0)
#define CHILD_EXPECT_NEAR(a, b, tol)                                                              \
  do {                                                                                            \
    double _a = (a), _b = (b);                                                                    \
    if (!(std::fabs(_a - _b) <= (tol)))                                                          \
      ::telvo::test::ChildFail(__FILE__, __LINE__,                                                \
                               std::string(#a " = ") + std::to_string(_a) + ", expected " +      \
                                   std::to_string(_b));                                          \
  } while (0)
// Two texts that must be equal; a failure shows both.
#define CHILD_EXPECT_TEXT(got, want)                                                                   \
  do {                                                                                                \
    const std::string _g = (got), _w = (want);                                                        \
    if (_g != _w) ::telvo::test::ChildFail(__FILE__, __LINE__, #got " = \"" + _g + "\", expected \"" + _w + "\""); \
  } while (0)
