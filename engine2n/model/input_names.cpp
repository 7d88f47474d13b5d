#include "model/input_names.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace telvo {

namespace {

constexpr const char* kInputNames[] = {
    // The control file and the companions kread reads with it.
    "control", "geodata", "cyclic", "inflow",
    // The grid, its grid-point files and the bed files.
    "unstruc", "koordina", "koomin", "bedrough", "interpol",
    // The series, the start levels and the vegetation.
    "timei", "wlinit", "vegdata", "bootimeo",
    // Earlier results read back.
    "result", "resultb", "bedres", "fracres", "compres", "con2res",
    // The desktop's block imports and its measured points.
    "koosurf", "koosurf.nes", "koosurf.ne2", "verify",
};

}  // namespace

bool IsInputName(const std::string& name) {
  for (const char* n : kInputNames)
    if (name == n) return true;
  return false;
}

const char* InputNameAt(int n) {
  return n >= 0 && n < (int)(sizeof kInputNames / sizeof kInputNames[0]) ? kInputNames[n] : nullptr;
}

void StopOnNameOutsideTable(const char* kind, const char* name, const char* table) {
  std::fprintf(stderr, "%s '%s' is missing from the table of %s names (%s)\n", kind, name, kind, table);
  std::fflush(stderr);
  std::abort();
}

void CheckInputName(const char* name) {
#ifdef TELVO_INDEX_CHECKS
  if (!name || std::strchr(name, '/') || IsInputName(name)) return;
  StopOnNameOutsideTable("input", name, "model/input_names.cpp");
#else
  (void)name;
#endif
}

}  // namespace telvo
