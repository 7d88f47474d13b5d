#include "model/boogie.h"

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <mutex>
#include <string>

#include "model/output_file.h"
#include "model/runstate.h"

namespace telvo {

namespace {
std::recursive_mutex LogLock;
FILE* Log = nullptr;
std::atomic<StopNotice> Notice{nullptr};
std::string StopText;  // under LogLock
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

// The log, or the null device for a program that keeps none.
static FILE* OpenLog(const char* mode) { return std::fopen(LogKept.load() ? "boogie" : "/dev/null", mode); }

bool BoogieCreate() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (Log) std::fclose(Log);
  Log = OpenLog("w");
  return Log != nullptr;
}

bool BoogieOpenAppend() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (Log) return true;
  Log = OpenLog("a");
  return Log != nullptr;
}

void KeepNoLog() { LogKept.store(false); }

// False when what was held for the log could not be written.
static bool CloseLog() {
  if (!Log) return true;
  const bool written = std::ferror(Log) == 0 && std::fflush(Log) == 0;
  const bool closed = std::fclose(Log) == 0;
  Log = nullptr;
  return written && closed;
}

static void LogNotWritten() { SetMessageText("cannot write file 'boogie' "); }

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
    Log = OpenLog("a");
    if (!Log) {
      SetMessageText("cannot open file 'boogie' ");
      return false;
    }
    mine = true;
  }
  bool written = std::vfprintf(Log, fmt, ap) >= 0 && std::ferror(Log) == 0;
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

void FatalExit(int code) {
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
  FatalExit(written ? code : -3);
}

}  // namespace telvo
