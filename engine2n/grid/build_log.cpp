#include "grid/build_log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

std::mutex RefusalLock;
std::string Refusal;

// Writes the lines to `boogie` and gives them back in `text`.  Fixed texts
// with a few numbers: they fit.  No string is made: the surface update's
// rebuilds write their log line and allocate nothing.
void WriteLines(char (&text)[512], const char* fmt, va_list ap) {
  std::vsnprintf(text, sizeof text, fmt, ap);
  if (!BoogieOpenAppend()) {
    SetBoogieUnopenedText();
    return;
  }
  BoogiePrintf("%s", text);
  BoogieClose();
}

}  // namespace

void GridLogLine(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char text[512];
  WriteLines(text, fmt, ap);
  va_end(ap);
}

void GridRefusal(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char text[512];
  WriteLines(text, fmt, ap);
  va_end(ap);
  const char* first = text;
  for (const char* prefix : {"Error: ", "Error, "})
    if (std::strncmp(first, prefix, std::strlen(prefix)) == 0) first += std::strlen(prefix);
  std::lock_guard<std::mutex> g(RefusalLock);
  Refusal.assign(first, std::strcspn(first, "\n"));
}

std::string LastGridRefusal() {
  std::lock_guard<std::mutex> g(RefusalLock);
  return Refusal;
}

void ClearGridRefusal() {
  std::lock_guard<std::mutex> g(RefusalLock);
  Refusal.clear();
}

int CapacityStop(int cells, const char* how, const char* tabs) {
  GridRefusal(
      "Error: Unstructured arrays are too small. Increase %s the F 65 data set.\n %sNoPoints, NoSurfaces, NoCells = "
      "%d %d %d\n",
      how, tabs, NoPoints, NoSurfaces, cells);
  return -std::max({cells, NoSurfaces, NoPoints});
}

}  // namespace telvo
