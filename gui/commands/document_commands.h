// The document's commands that steer a computation (pause points and Go),
// run the grid generators and the cell-list builder on the current block,
// read result and grid files back, drop or rotate a block, switch the two
// geodata modes and choose the side-discharge group.  The routines below
// are the parts a test calls without a window.
#pragma once

namespace telvo {

// True when grid point (i, j) lies inside the structured arrays.
bool GridPointInArrays(int i, int j);

// Turns the current block (block 1 when CurrentBlock is 0 or below) by
// `delta` radians, counter-clockwise for a positive angle, about grid point
// (ILast / 2 + 1, JLast / 2 + 1), also when that point lies outside the
// block.  Levels stay.  False, with nothing moved, when the block does not
// exist or a point it names lies outside the arrays.
bool RotateBlock(double delta);

}  // namespace telvo
