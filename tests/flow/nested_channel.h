// Test support for the nested-block coupling: a small channel with a nested
// block laid over its middle, built by the cell-list builder and measured by
// `metric`, as a grid of block records is.
#pragma once

#include <string>

namespace telvo::test {

// Parent block 1: 8 x 4 columns of 1 m over x 0-8, y 0-4; nested block 2
// (level 1): 4 x 4 columns of 0.5 m over x 3-5, y 1-3; one layer of 1 m
// (48 cells, the nested ones 33 to 48; 16 block-boundary entries).  The
// control file holds the grid's data sets and `extraControl`; the ranges of a
// computation cover the whole grid.  In a child.
void BuildNestedChannel(const std::string& extraControl = "");

// The side of its cell on which entry e's face lies: 'w', 'e', 's', 'n', or
// '?' for another face.
char EntrySide(int e);

}  // namespace telvo::test
