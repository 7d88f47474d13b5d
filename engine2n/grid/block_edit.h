// What the block generators share: the block they work on, with its
// refusal, and the marks of the grid points they must not move.
#pragma once

#include <vector>

#include "model/model_blocks.h"

namespace telvo {

// The generators' block: `CurrentBlock`, 0 taken as 1.  Refuses a block that
// does not exist or reaches outside the structured arrays with the cell-list
// builder's text in the status text and returns 0 (`CurrentBlock` then stays
// as it was); otherwise sets `CurrentBlock` and returns the block.
int GeneratorBlock();

// Marks over a block's grid points (i = IFirst-1..ILast, j = JFirst-1..JLast):
// the fixed points of "W 6" and, when asked, the ends of block connections.
// Only the equality of the indexes counts, whichever block a point was meant
// for.  Built once, so a sweep need not search the lists at every point.
class PointMarks {
 public:
  PointMarks(const BlockRecord& r, bool connectionEnds);
  bool operator()(int i, int j) const {
    return i >= i0_ && i <= i1_ && j >= j0_ && j <= j1_ && marks_[(size_t)(i - i0_) * rowLength_ + (j - j0_)];
  }

 private:
  void mark(int i, int j);
  int i0_, i1_, j0_, j1_;
  size_t rowLength_;
  std::vector<unsigned char> marks_;
};

}  // namespace telvo
