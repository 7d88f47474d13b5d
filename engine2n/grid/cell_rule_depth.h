// What the depth-following cell rules share: the depth of a grid point, its
// level count from a power of the relative depth, the clamping of a layer
// fraction, and the lateral link between two top-aligned columns of
// different cell counts.
#pragma once

#include "grid/cell_loop.h"

namespace telvo {

// Water depth of grid point (i, j): GridZ level nk minus level 1 (negative
// where the bed lies above the surface).
double PointDepth(int i, int j);

// trunc((nk - 2) (d / D)^e) + 2.  The power term is taken as 0 when D is not
// above 0 or the term is negative or not finite (a depth that D does not
// cover, an empty survey, a negative "F 192"), and the count is bounded to 1..nk before it becomes an int: a
// column never needs more than the nk levels of its structured column.
int PowerLevelCount(double d, double D, double e);

// One level below "F 94"'s first depth, two below its second, otherwise
// PowerLevelCount.
int ThresholdLevelCount(double d, double D, double e);

// The largest level count of the four corner points of column (i, j), less
// one: the column's cell count before any reduction.
int ColumnCountFromCorners(int i, int j);

// ColNoCells of every grid point of block r from its depth, by `count`.
template <class Count>
void SetPointLevels(const BlockRecord& r, Count&& count) {
  for (int j = r.JFirst - 1; j <= r.JLast; ++j)
    for (int i = r.IFirst - 1; i <= r.ILast; ++i) ColNoCells[i][j] = count(PointDepth(i, j));
}

// ColNoCellsUsed of every column of block r from its corners.
void SetColumnCounts(const BlockRecord& r);

// Numbers the columns of block r hung from the surface: a column of u >= 1
// cells gets slot 0 and the levels nk - u + 1..nk.  A wet column of a box
// block (only rule 7 counts them) gets the block's NoLevels cells, with
// BlockLevel - BlockDepth and BlockLevel as bed and surface of its own
// corner point.
void NumberFromTheSurface(const BlockRecord& r);

// A layer fraction below 1e-10 is 0, above 0.99999 it is 1.
double LayerFraction(double t);

// The level a fraction t of the depth of grid point (pi, pj) below its
// surface; every fraction is 0 where the bed lies above the surface.
double LevelBelowSurface(int pi, int pj, double t);

// The corner levels of the rules that keep the bottom layer for the lowest
// cell (rules 6, 10 and 12):
// boundaries counted from the surface, a corner with n levels, the surplus
// cells of a taller column squeezed one layer above the bed.
void LevelsAboveBottomLayer(const CellSpot& s, int, int pi, int pj, double& bottom, double& top);

// The lateral neighbour of the cell at `s` in the top-aligned column (ni, nj)
// across a side: none across the block's edge (`edge`) or towards a column
// without cells; the cell at the same level when `levelByLevel` or the counts
// are equal; otherwise the lowest cells meet and the cells of the taller
// column between its lowest cell and the shorter column's levels have none.
int LinkAcross(const CellSpot& s, int ni, int nj, bool edge, bool levelByLevel);

}  // namespace telvo
