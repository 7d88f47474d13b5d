/*
 * Formats a refusal once, into a buffer as large as the status text, so that `boogie` and the
 * status text get the same words.
 */
#include "model/refusal.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/boogie.h"
#include "model/runstate.h"
#include "model/trim.h"

namespace telvo {

void Refuse(const char* fmt, ...) {
  char text[MessageTextSize];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  BoogiePrintf("%s\n", text);
  // Passed through "%s" because the finished text may itself hold a percent sign.
  SetMessageText("%s", text);
}

void RefuseThreadStart(int error) { Refuse("cannot start the computing threads: %s", std::strerror(error)); }

void LogRefusalReason() {
  const std::string reason = Trim(GetMessageText());
  if (reason.empty() || Trim(LastLogLine()) == reason) return;
  BoogiePrintf("%s\n", reason.c_str());
}

}  // namespace telvo
