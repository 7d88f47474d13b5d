#include "files/numbered_names.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/boogie.h"
#include "model/input_files.h"
#include "model/model.h"

namespace telvo {

namespace {

namespace fs = std::filesystem;

// True when `name` is a name of the series: its stem, at least its digits,
// its extension.
bool InSeries(const NameSeries& series, const std::string& name) {
  const std::string stem = series.stem, extension = series.extension;
  if (name.size() < stem.size() + series.digits + extension.size()) return false;
  if (name.compare(0, stem.size(), stem) != 0) return false;
  if (name.compare(name.size() - extension.size(), extension.size(), extension) != 0) return false;
  for (std::size_t k = stem.size(); k < name.size() - extension.size(); ++k)
    if (name[k] < '0' || name[k] > '9') return false;
  return true;
}

}  // namespace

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

void NameOfWrite(const WrittenName& w, char* name, std::size_t size) {
  if (w.fixed)
    std::snprintf(name, size, "%s", w.fixed);
  else
    FirstFreeName(*w.series, name, size);
}

bool WriteMayReach(const WrittenName& w, const char* input) {
  if (w.fixed) return PlaceOfName(w.fixed) == PlaceOfName(input);
  if (NameIsTaken(input)) return false;
  const std::string place = PlaceOfName(input);
  // A name of the series in the working folder whose place is the input's:
  // the input's own file (`result` a link to `result.004`, not made yet), or
  // a link of the series that leads to it.
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (ec) return true;
  if (fs::path(place).parent_path() == here && InSeries(*w.series, fs::path(place).filename().string())) return true;
  fs::directory_iterator e(here, ec);
  // A folder that cannot be listed may hold such a link.
  if (ec) return true;
  for (; e != fs::directory_iterator(); e.increment(ec)) {
    if (ec) return true;
    const std::string name = e->path().filename().string();
    std::error_code linkError;
    if (InSeries(*w.series, name) && e->is_symlink(linkError) && PlaceOfName(name.c_str()) == place) return true;
  }
  return ec.value() != 0;
}

WrittenName ResultSideName(const NameSeries& series, const char* fixedName) {
  if (NumberedResults != 0 || DebugDumpIter != 0) return {nullptr, &series};
  return {fixedName, nullptr};
}

FILE* OpenResultSideFile(OutputFile& out, const NameSeries& series, const char* fixedName) {
  char name[64];
  NameOfWrite(ResultSideName(series, fixedName), name, sizeof name);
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
