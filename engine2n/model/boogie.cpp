#include "model/boogie.h"

#include <cstdarg>
#include <cstdlib>
#include <mutex>

#include "model/runstate.h"

namespace telvo {

namespace {
std::recursive_mutex LogLock;
FILE* Log = nullptr;
}  // namespace

bool BoogieCreate() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (Log) std::fclose(Log);
  Log = std::fopen("boogie", "w");
  return Log != nullptr;
}

bool BoogieOpenAppend() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (Log) return true;
  Log = std::fopen("boogie", "a");
  return Log != nullptr;
}

void BoogieClose() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  if (Log) std::fclose(Log);
  Log = nullptr;
}

bool BoogieIsOpen() {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  return Log != nullptr;
}

static void VWrite(const char* fmt, va_list ap) {
  std::lock_guard<std::recursive_mutex> g(LogLock);
  bool mine = false;
  if (!Log) {
    Log = std::fopen("boogie", "a");
    if (!Log) {
      SetMessageText("cannot open file 'boogie' ");
      FatalExit(-3);
    }
    mine = true;
  }
  std::vfprintf(Log, fmt, ap);
  if (mine) {
    std::fclose(Log);
    Log = nullptr;
  }
}

void BoogiePrintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  VWrite(fmt, ap);
  va_end(ap);
}

void FatalExit(int code) {
  std::fflush(nullptr);
#ifdef TELVO_FUZZ
  throw FatalStopUnwind{code};
#endif
  std::_Exit(code);
}

void FatalStop(int code, const char* fmt, ...) {
  {
    std::lock_guard<std::recursive_mutex> g(LogLock);
    if (fmt) {
      va_list ap;
      va_start(ap, fmt);
      VWrite(fmt, ap);
      va_end(ap);
    }
    if (Log) {
      std::fclose(Log);
      Log = nullptr;
    }
  }
  FatalExit(code);
}

}  // namespace telvo
