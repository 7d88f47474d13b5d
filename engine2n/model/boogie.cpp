#include "model/boogie.h"

#include <omp.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "model/input_files.h"
#include "model/output_file.h"
#include "model/runstate.h"
#include "model/special_file.h"
#include "model/stop_signals.h"

namespace telvo {

namespace {
std::recursive_mutex LogLock;
FILE* Log = nullptr;
std::atomic<StopNotice> Notice{nullptr};
std::string StopText;  // under LogLock
// Why the log could last not be opened or written: the system's error, or
// what stands in its place when that is not a regular file.
std::atomic<int> LogError{0};
std::atomic<const char*> LogKind{nullptr};
// The input the log would have been ("the same file as 'control', an input
// of this case"), under LogLock.
std::string LogInput;
std::atomic<bool> LogKept{true};

// The stop gate: set by the first stop to begin; the thread that set it
// holds the stop.
std::atomic<bool> Stopping{false};
thread_local bool StopHere = false;

// Lines told before this process started its log (under LogLock), and
// whether the log was made afresh in this process and has taken no line yet.
std::vector<std::string> Held;
bool Created = false;
bool FreshAndEmpty = false;

// Another thread's stop has begun: this thread leaves the log alone.
bool StoppedElsewhere() { return Stopping.load() && !StopHere; }
}  // namespace

bool ClaimStop() {
  if (StopHere) return true;
  bool none = false;
  if (!Stopping.compare_exchange_strong(none, true)) return false;
  StopHere = true;
  return true;
}

bool StopHeldHere() { return StopHere; }

void WaitForStop() {
  for (;;) pause();
}

void SetStopNotice(StopNotice notice) { Notice.store(notice); }

std::string LastLogLine(const char* name) {
  FILE* f = std::fopen(name, "r");
  if (!f) return {};
  std::string line, last;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    // CR LF reads as LF.
    if (c == '\r') continue;
    if (c != '\n') {
      line.push_back((char)c);
    } else {
      if (!line.empty()) last = line;
      line.clear();
    }
  }
  std::fclose(f);
  return line.empty() ? last : line;
}

// Under LogLock.  The log, or the null device for a program that keeps none.
static FILE* OpenLog(const char* mode) {
  const char* name = LogKept.load() ? "boogie" : "/dev/null";
  // A FIFO in its place would hang the run (a folder is refused by the open).
  struct stat st;
  const bool exists = stat(name, &st) == 0;
  LogKind = exists && !S_ISDIR(st.st_mode) ? NotRegularFile(st) : nullptr;
  if (LogKind.load()) return Log = nullptr;
  // A link to an input (`control`, `unstruc`) would be emptied by the log
  // made afresh before the run has read it, or take its lines: the input
  // stays as it was.  A log this process made is its own file.
  LogInput.clear();
  if (exists && (!Created || mode[0] == 'w')) LogInput = OutputOverInput(name, OutputWrite::InPlace);
  if (!LogInput.empty()) return Log = nullptr;
  Log = std::fopen(name, mode);
  if (!Log) LogError = errno;
  return Log;
}

bool BoogieCreate() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  // The log of a stop that has begun is not made afresh under it.
  if (StoppedElsewhere()) return true;
  if (Log) std::fclose(Log);
  if (!OpenLog("w")) return false;
  Created = FreshAndEmpty = true;
  return true;
}

bool BoogieOpenAppend() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (Log || StoppedElsewhere()) return true;
  return OpenLog("a") != nullptr;
}

void SetBoogieUnopenedText() {
  std::string input;
  {
    std::lock_guard<std::recursive_mutex> g(LogLock);
    input = LogInput;
  }
  if (!input.empty())
    SetMessageText("cannot open file 'boogie' (%s)", input.c_str());
  else if (const char* kind = LogKind.load())
    SetMessageText("cannot open file 'boogie' (%s, not a regular file)", kind);
  else
    SetMessageText("cannot open file 'boogie' (%s)", std::strerror(LogError.load()));
}

void KeepNoLog() { LogKept.store(false); }

// False when what was held for the log could not be written.
static bool CloseLog() {
  if (!Log) return true;
  // The write that failed kept its reason (VWrite).
  bool written = std::ferror(Log) == 0;
  if (std::fflush(Log) != 0 && written) {
    LogError = errno;
    written = false;
  }
  if (std::fclose(Log) != 0 && written) {
    LogError = errno;
    written = false;
  }
  Log = nullptr;
  return written;
}

static void LogNotWritten() { SetMessageText("cannot write file 'boogie': %s", std::strerror(LogError.load())); }

void BoogieClose() {
  bool closed;
  {
    std::lock_guard<std::recursive_mutex> g(LogLock);
    if (StoppedElsewhere()) return;
    closed = CloseLog();
    if (!closed) LogNotWritten();
  }
  if (!closed) FatalExit(-3);
}

bool BoogieIsOpen() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  return Log != nullptr;
}

// Under LogLock, on an open log: the held lines; false when they could not
// be written (LogError kept).
static bool WriteHeld() {
  for (const std::string& line : Held) {
    errno = 0;
    if (std::fputs(line.c_str(), Log) < 0 || std::ferror(Log) != 0) {
      LogError = errno != 0 ? errno : EIO;
      return false;
    }
  }
  Held.clear();
  return true;
}

// False when the file cannot be opened or written (the status text then says
// so); the caller ends the process after it has let go of the lock, so that a
// stop notice that waits for another thread never waits on a thread that
// wants to write to the log.  A log held open is checked as far as its buffer
// has gone out, and again when it is closed.  Once another thread's stop has
// begun the line is dropped: the stop's line stays the last.  Held lines come
// before the line in a log this process did not make afresh, after it in one
// it did (kread's heading stays the first line).
static bool VWrite(const char* fmt, va_list ap) {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (StoppedElsewhere()) return true;
  bool mine = false;
  if (!Log) {
    if (!OpenLog("a")) {
      SetBoogieUnopenedText();
      return false;
    }
    mine = true;
  }
  const bool heldAfter = FreshAndEmpty;
  FreshAndEmpty = false;
  bool written = heldAfter || WriteHeld();
  if (written) {
    errno = 0;
    written = std::vfprintf(Log, fmt, ap) >= 0 && std::ferror(Log) == 0;
    if (!written) LogError = errno != 0 ? errno : EIO;
  }
  if (written && heldAfter) written = WriteHeld();
  if (mine) written = CloseLog() && written;
  if (!written) LogNotWritten();
  return written;
}

void BoogiePrintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const bool written = VWrite(fmt, ap);
  va_end(ap);
  if (!written) FatalExit(-3);
}

bool BoogieTryPrintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const bool written = VWrite(fmt, ap);
  va_end(ap);
  return written;
}

void BoogieAndTerminal(const std::string& line) {
  BoogiePrintf("%s\n", line.c_str());
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void BoogieTellAtStart(const std::string& line) {
  {
    std::lock_guard<std::recursive_mutex> g(LogLock);
    Held.push_back(line);
    // Kread's heading, or the first line of the run, takes them.
    if (!Created || FreshAndEmpty) return;
  }
  // The log of this process is under way: at once.
  BoogiePrintf("%s", "");
}

namespace {
thread_local bool Unwinding = false;

// A stop that its caller takes back: the process goes on.  An exception
// cannot leave a parallel region: there the process ends.
bool TakenBack() { return Unwinding && !omp_in_parallel(); }
}  // namespace

UnwindFatalStops::UnwindFatalStops() : outer_(Unwinding) { Unwinding = true; }
UnwindFatalStops::~UnwindFatalStops() { Unwinding = outer_; }

void FatalExit(int code) {
  // Taken back by the caller: its files stay, and the stop gate stays open
  // for a stop that ends the process; one that has begun ends it first.
  if (TakenBack()) {
    if (StoppedElsewhere()) WaitForStop();
    throw FatalStopUnwind{code};
  }
  // The first stop stands: its code is the exit code.
  if (!ClaimStop()) WaitForStop();
  // The files are complete before the user is told, and while the notice
  // waits; a file that was still being written keeps its old contents.
  RemoveUnfinishedOutputs();
  std::fflush(nullptr);
  if (StopNotice notice = Notice.load()) notice(code);
#ifdef TELVO_FUZZ
  // The target goes on after the stop: the next one is a stop of its own.
  Stopping = false;
  StopHere = false;
  throw FatalStopUnwind{code};
#endif
  EndProcess(code);
}

std::string LastStopText() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  return StopText;
}

void FatalStop(int code, const char* fmt, ...) {
  // A second stop (another thread's failure, a signal) waits for the first;
  // one that its caller takes back claims nothing.
  if (TakenBack() ? StoppedElsewhere() : !ClaimStop()) WaitForStop();
  bool written = true;
  {
    std::lock_guard<std::recursive_mutex> g(LogLock);
    // What was held for the log comes before the stop's reason.
    if (!Held.empty()) written = BoogieTryPrintf("%s", "");
    if (fmt) {
      va_list ap, again;
      va_start(ap, fmt);
      va_copy(again, ap);
      const int size = std::vsnprintf(nullptr, 0, fmt, ap);
      va_end(ap);
      std::string text(size > 0 ? (size_t)size : 0, '\0');
      if (size > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, again);
      va_end(again);
      // Many reasons are quoted without a line end; the log still ends with
      // one, so that whatever is appended later starts a line of its own.
      const bool ended = text.empty() || text.back() == '\n';
      written = BoogieTryPrintf("%s%s", text.c_str(), ended ? "" : "\n") && written;
      // A reason often spans several lines; the notice shows them all.
      StopText = text.substr(0, 1023);
    }
    if (!CloseLog() && written) {
      LogNotWritten();
      written = false;
    }
  }
  // An interruption keeps its code even where the log cannot take its line.
  FatalExit(written || InterruptingSignal() > 0 ? code : -3);
}

}  // namespace telvo
