// The cell and face maker: turns one numbered cell into its faces and corner
// points, from a work record that every cell builder fills first.
#pragma once

namespace telvo {

// Work record, indexed from 1 (corners 1..8, side codes 1..6: 1 south,
// 2 east, 3 north, 4 west, 5 below, 6 above).  Entry 0 is not used.
inline double CellCornerX[9] = {}, CellCornerY[9] = {}, CellCornerZ[9] = {};
inline int CellNeighbours[7] = {};
inline int CellReuseSurfaces[7] = {};  // existing face for this side, 0 = make one

// Makes the faces and points of `cell` that the reused faces do not supply
// and records its faces, corners and neighbours.  Checks no capacity: the
// caller tests the counts after each cell.  Always 0.
int MakeCellSurfacesPoints(int cell);

}  // namespace telvo
