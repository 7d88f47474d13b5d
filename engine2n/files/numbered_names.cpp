#include "files/numbered_names.h"

#include <sys/stat.h>

#include <cstdio>

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

void SeriesName(const NameSeries& series, int n, char* name, std::size_t size) {
  std::snprintf(name, size, "%s%0*d%s", series.stem, series.digits, n, series.extension);
}

bool NameIsTaken(const char* name) {
  // Looked at, never opened: opening a FIFO of the name would wait for a
  // writer that never comes.
  struct stat st;
  return stat(name, &st) == 0;
}

void FirstFreeName(const NameSeries& series, char* name, std::size_t size) {
  for (int n = 0;; ++n) {
    SeriesName(series, n, name, size);
    if (!NameIsTaken(name)) return;
    if (n + 1 >= 999999) return;
  }
}

FILE* OpenResultSideFile(OutputFile& out, const NameSeries& series, const char* fixedName) {
  char name[64];
  if (NumberedResults != 0 || DebugDumpIter != 0)
    FirstFreeName(series, name, sizeof name);
  else
    std::snprintf(name, sizeof name, "%s", fixedName);
  return OpenOutput(out, name);
}

void SkippedOutput(const char* name) {
  const char* reason = OutputOpenFailure();
  SetMessageText("cannot open file '%s' (%s)", name, reason);
  BoogiePrintf("cannot open file '%s' (%s)\n", name, reason);
}

int UnopenedOutput(const char* family) {
  SkippedOutput(family);
  return -3;
}

}  // namespace telvo
