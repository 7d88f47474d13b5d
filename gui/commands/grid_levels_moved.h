// The bed and water levels of the grid points around a command that may
// move them: 3D Grid builds the cells by its cell rule ("F 64", "F 137"),
// which puts the levels of the grid points on its own (a fixed-level rule
// sets the bed and the water level of each point to its levels), so a bed
// level given with Give coordinates, Generate > Bed levels or a water level
// of Surface may be moved back by it.  The status of the command says so.
#pragma once

#include <string>
#include <vector>

namespace telvo {

class GridLevelsBefore {
 public:
  // Takes the levels as they are.
  GridLevelsBefore();
  // What moved since, as the status appends it: "" when nothing did, else
  // "; its cell rule (F 64 0) moved the levels of 2 grid points (the bed of
  // 1, the water level of 1), the first (5,3): bed 0.3 m to 0 m".
  std::string Moved() const;

 private:
  int ni_ = 0, nj_ = 0, nk_ = 0;
  std::vector<double> bed_, water_;
};

}  // namespace telvo
