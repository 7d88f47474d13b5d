// The grid points of "F 36" 1 drawn towards their neighbours along the grid
// lines after the column pass of the structured-grid update.
#pragma once

namespace telvo {

// The pressure of a top cell sees its column's level only as the mean of its
// four corners, so a pattern of corners that leaves every column's mean as
// it was (the points of a grid line alternately high and low, or the wall
// lines against the middle one) moves no pressure and nothing holds it: the
// flow-following corner shares of the column pass (a rising column moves
// its downstream corners, a falling one its upstream ones) set it growing,
// and on a 4 km reach it grew to a metre from point to point, passed water
// through the surface and never converged.  Every wet point of block b with wet neighbours on both sides
// along a grid line (each step along the edge of a column with cells) moves
// towards their mean, z -= f (2 z - z- - z+) / 4, first along i, then along
// j, each pass from the levels before it; f is the factor of the pressure
// formula ("F 175", taken between 0 and 1), so the pattern fades as fast as
// a column follows its pressure.  Inside the grid f = 1 gives a point the
// mean level of the four columns around it; a plane stays as it is.  No
// point is lowered below the least depth by it.
void TfsSmoothPointLevels(int b);

}  // namespace telvo
