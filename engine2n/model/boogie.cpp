#include "model/boogie.h"

#include <omp.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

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
std::atomic<bool> LogKept{true};
}  // namespace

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
  LogKind = stat(name, &st) == 0 && !S_ISDIR(st.st_mode) ? NotRegularFile(st) : nullptr;
  if (LogKind.load()) return Log = nullptr;
  Log = std::fopen(name, mode);
  if (!Log) LogError = errno;
  return Log;
}

bool BoogieCreate() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (Log) std::fclose(Log);
  return OpenLog("w") != nullptr;
}

bool BoogieOpenAppend() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (Log) return true;
  return OpenLog("a") != nullptr;
}

void SetBoogieUnopenedText() {
  if (const char* kind = LogKind.load())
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
    closed = CloseLog();
    if (!closed) LogNotWritten();
  }
  if (!closed) FatalExit(-3);
}

bool BoogieIsOpen() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  return Log != nullptr;
}

// False when the file cannot be opened or written (the status text then says
// so); the caller ends the process after it has let go of the lock, so that a
// stop notice that waits for another thread never waits on a thread that
// wants to write to the log.  A log held open is checked as far as its buffer
// has gone out, and again when it is closed.
static bool VWrite(const char* fmt, va_list ap) {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  bool mine = false;
  if (!Log) {
    if (!OpenLog("a")) {
      SetBoogieUnopenedText();
      return false;
    }
    mine = true;
  }
  errno = 0;
  bool written = std::vfprintf(Log, fmt, ap) >= 0 && std::ferror(Log) == 0;
  if (!written) LogError = errno != 0 ? errno : EIO;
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

namespace {
thread_local bool Unwinding = false;
}  // namespace

UnwindFatalStops::UnwindFatalStops() : outer_(Unwinding) { Unwinding = true; }
UnwindFatalStops::~UnwindFatalStops() { Unwinding = outer_; }

void FatalExit(int code) {
  WaitIfInterrupted();
  // Taken back by the caller: the process goes on, so its files stay.  An
  // exception cannot leave a parallel region: there the process ends.
  if (Unwinding && !omp_in_parallel()) throw FatalStopUnwind{code};
  // The files are complete before the user is told, and while the notice
  // waits; a file that was still being written keeps its old contents.
  RemoveUnfinishedOutputs();
  std::fflush(nullptr);
  if (StopNotice notice = Notice.load()) notice(code);
#ifdef TELVO_FUZZ
  throw FatalStopUnwind{code};
#endif
  std::_Exit(code);
}

std::string LastStopText() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  return StopText;
}

static bool Write(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const bool written = VWrite(fmt, ap);
  va_end(ap);
  return written;
}

void FatalStop(int code, const char* fmt, ...) {
  WaitIfInterrupted();
  bool written = true;
  {
    std::lock_guard<std::recursive_mutex> g(LogLock);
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
      written = Write("%s%s", text.c_str(), ended ? "" : "\n");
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
