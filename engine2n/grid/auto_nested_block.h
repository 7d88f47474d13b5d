// The automatic nested block of "F 130": the parent columns I1..I2 by J1..J2,
// grown by one column on every side, refined three times in both directions
// as a new block after the last one in j.  Its points are interpolated from
// the parent's, the parent columns under it get no cells, a ring of
// transition columns meets the parent's faces, and twelve connections tie
// its corner points to the parent's.  Appended once: a later build finds it.
#pragma once

namespace telvo {

// Where the block goes: columns IF..IL by JF..JL of the structured grid.
struct NestedBlockPlan {
  int IF, IL, JF, JL;
};

// Whether this build appends the block ("F 130" set, fewer than nine grid
// blocks, none of this area yet), and where.  Changes nothing.
bool NestedBlockDue(NestedBlockPlan& plan);

// The build's step before the cells: with "F 130" set, a hydrostatic record
// left last goes, then the block is appended when due; a block appended
// earlier (or read from a grid file) gets its column marks again.
void AppendNestedBlock();

}  // namespace telvo
