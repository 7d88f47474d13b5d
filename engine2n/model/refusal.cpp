#include "model/refusal.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/boogie.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// A status text may end with its line end.
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

void Refuse(const char* fmt, ...) {
  char text[MessageTextSize];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  BoogiePrintf("%s\n", text);
  SetMessageText("%s", text);
}

void RefuseThreadStart(int error) { Refuse("cannot start the computing threads: %s", std::strerror(error)); }

void LogRefusalReason() {
  const std::string reason = Trimmed(GetMessageText());
  if (reason.empty() || Trimmed(LastLogLine()) == reason) return;
  BoogiePrintf("%s\n", reason.c_str());
}

}  // namespace telvo
