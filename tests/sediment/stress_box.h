// Test fixture of the elastic stress tests: a row of n columns along x (or
// y), each 2 m along the row and 1 m across, with `layers` cells of 1 m over
// a bed that rises `slope` metres per metre along the row; built by hand with
// its geometry, inside a child process.
#pragma once

#include <string>

namespace telvo::test {

struct StressBox {
  int n = 3, layers = 3;
  bool alongY = false;
  double slope = 0.3;
};

// Reads `control` (with "F 248 1" the stress and bed-column arrays exist and
// the columns are numbered), then builds the box.
void StartStressBox(const StressBox& box, const std::string& control = "F 248 1\n");

// Cell of column `m` (1 = first along the row) at layer k (1 = bottom).
int StressBoxCell(int m, int k);

}  // namespace telvo::test
