// The bed change of a column moved to its four corner grid points.  Each
// corner takes a share in proportion to the column's area over the areas of
// the columns around it, optionally reweighted ("F 205"); erosion stops at
// the corner's `NonErodibleLevel`, deposition optionally at the water depth
// ("F 163").  What a capped corner refuses goes to the others in further
// passes ("F 242"), and what is left is booked in `BedMoveDefAbs` and
// `BedMoveDefMove`.  "F 132" then keeps the corners' water depth above the
// one of its Froude number.
#pragma once

namespace telvo {

struct BlockRecord;

// The column loop of the default bed change: every column with cells and a
// change above 1e-12 m of the bed blocks, blocks in order, i outer, j inner;
// a column's corner on the edge of its block moves the coincident point of
// the touching block too.  Works in place: a column sees the levels the
// columns before it left.
void BedChangeColumns();

// One column (i, j) of bed column c in a block with the given index ranges,
// as the default loop moves it but with the differences of the first
// variant: no test of the change or the bottom cell, only the "F 205"
// weightings 1 to 6 (with the cosine of its own form), and no move of the
// coincident points of other blocks.
void BedChangeCell(int i, int j, int c, int iFirst, int iLast, int jFirst, int jLast);

}  // namespace telvo
