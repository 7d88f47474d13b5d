/*
 * Keeps the two status texts behind one mutex: both setters write through Format, and the getters
 * copy out under the same lock, so no reader sees a half-written text.
 */
#include "model/runstate.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace telvo {

namespace {
std::mutex TextLock;
char MessageText[MessageTextSize] = {};
char ModeText[ModeTextSize] = {};

void Format(char* dst, int size, const char* fmt, va_list ap) {
  char tmp[1024];
  // Formatted before the lock is taken, so readers wait only for the copy.
  std::vsnprintf(tmp, sizeof tmp, fmt, ap);
  // Cut to the text's room, then copied whole under the lock.
  const size_t n = strnlen(tmp, (size_t)size - 1);
  std::lock_guard<std::mutex> g(TextLock);
  std::memcpy(dst, tmp, n);
  // n is at most size - 1, so the terminator fits: 300 characters sent to MessageText keep their
  // first 199.
  dst[n] = '\0';
}
}  // namespace

void SetMessageText(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Format(MessageText, MessageTextSize, fmt, ap);
  va_end(ap);
}

void SetModeText(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Format(ModeText, ModeTextSize, fmt, ap);
  va_end(ap);
}

std::string GetMessageText() {
  std::lock_guard<std::mutex> g(TextLock);
  return std::string(MessageText);
}

std::string GetModeText() {
  std::lock_guard<std::mutex> g(TextLock);
  return std::string(ModeText);
}

}  // namespace telvo
