#include "grid/build_log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

void GridLogLine(const char* fmt, ...) {
  if (!BoogieOpenAppend()) {
    SetMessageText("cannot open file 'boogie' ");
    return;
  }
  // Fixed texts with a few numbers: they fit.
  char line[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  BoogiePrintf("%s", line);
  BoogieClose();
}

int CapacityStop(int cells, const char* how, const char* tabs) {
  GridLogLine(
      "Error: Unstructured arrays are too small. Increase %s the F 65 data set.\n %sNoPoints, NoSurfaces, NoCells = "
      "%d %d %d\n",
      how, tabs, NoPoints, NoSurfaces, cells);
  return -std::max({cells, NoSurfaces, NoPoints});
}

}  // namespace telvo
