// Test helper: a monitor set of `timeo` as the `timei` reader stores it.
#pragma once

#include <vector>

#include "model/model_timei.h"

namespace telvo::test {

// One item: its letter, its number (a cell, or i of h and z), the grid
// point of h and z, the size or constituent of c and q, and its line.
struct MonitorItem {
  char letter;
  int cell, i, j, index;
  int line = 0;
};

// A set from `time` on, read from `line` of `timei`.
telvo::TimeoGroup MonitorSet(double time, const std::vector<MonitorItem>& items, int line = 0);

}  // namespace telvo::test
