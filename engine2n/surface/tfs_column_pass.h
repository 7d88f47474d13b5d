// The column pass of the structured-grid surface update: every water column
// of a block moves its four corner levels by the change its flow asks for
// ("F 36" 1 and 11 to 17), shared by flow-following weights ("F 179") and
// limited by the corners' depths.
#pragma once

namespace telvo {

// The level change of the column whose top cell is h, by the formula of
// "F 36"; 0 for a value without a formula.  The balances of 11, 12 and 15
// to 17 count, besides the face fluxes, the water the discharge groups bring
// into h or take out of it, which `Csource`[h] holds (GroupInflowOfCells).
double TfsLevelChange(int h);

// The corner shares of one column, named by the corner points (i, j),
// (i, j-1), (i-1, j) and (i-1, j-1) of column (i, j).
struct TfsCornerWeights {
  double ij, ijm, imj, imjm;
};

// The weights of column (i, j) with bottom cell h0 and top cell h, and the
// change dz, which the Froude bound of "F 179" 1 may raise; writes the
// column's Froude number into `Bfroude`.  The boundary adjustment by the top
// cell's missing neighbours is included.
TfsCornerWeights TfsColumnWeights(int h0, int h, double& dz);

// The change of one corner whose depth is surface - bed: at most 10 % of
// the depth either way, and on wet ground (depth >= 0) never below the least
// depth, which it then holds exactly.  Returns the new surface level.
double TfsCornerLevel(double surface, double bed, double change);

// For block b: the columns of its point range (the first line in
// each direction takes the columns just outside the block), i outer, j
// inner, each seeing the corners the earlier ones moved.  Leaves the groups'
// water of every cell in `Csource`.
void TfsColumnPass(int b);

}  // namespace telvo
