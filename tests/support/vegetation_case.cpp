/*
 * Prepares the channel for vegetation tests: the control lines go in before the load, and the
 * vegetation file is written to the working directory only after that load has succeeded.
 */
#include "support/vegetation_case.h"

#include <cstdio>

#include "support/channel_case.h"
#include "support/child.h"

namespace telvo::test {

bool LoadVegetatedChannel(int mode, const std::string& extraControl, const char* vegdata) {
  if (!LoadChannel("F 115 " + std::to_string(mode) + "\n" + extraControl)) return false;
  if (vegdata) WriteFile("vegdata", vegdata);
  return true;
}

std::string UniformProfile(char letter, int i, int j, double value) {
  char line[128];
  std::snprintf(line, sizeof line, "%c %d %d 0.0 0.5 1.0 2.0 %g %g %g %g\n", letter, i, j, value, value, value, value);
  return line;
}

}  // namespace telvo::test
