// What the bed-level routines of the structured grid share: the blocks they
// visit, the bottom cell of a column from the grid-point levels, the bed level
// of a grid point with its booked change and floor, and a column's depth.
#pragma once

namespace telvo {

// The blocks the bed-level routines visit, in order: ordinary (`Type` 0),
// top grid level, active.  Returns the last block number to try (bounded by
// the block table); use IsBedBlock on each.
int LastBedBlock();
bool IsBedBlock(int block);

int PointCell(int i, int j);

// Calls visit(block record, i, j, bottom cell) for every column with cells of
// the visited blocks: blocks in order, i outer, j inner, the sweep order the
// bed-level routines depend on.
template <typename Visit>
void ForEachBedColumn(Visit&& visit);

// The bottom cell of column (i, j): slot 0 of `GridZ` at point (i, j),
// truncated; 0 when the column has none or the value names no cell.
int PointCell(int i, int j);

// Bed level (slot 1 of `GridZ`), `BedLevelChange` (plane 1) and
// `NonErodibleLevel` (plane 3) of grid point (i, j).
double& PointBed(int i, int j);
double& PointBedChange(int i, int j);
double PointFloor(int i, int j);

// Moves the bed of point (i, j) by dz and books the move in `BedLevelChange`.
void MovePointBed(int i, int j, double dz);

// The water depth of the column of bottom cell c: twice the sum of `Ckdist`
// up the column.
double ColumnWaterDepth(int c);

// The bed column of cell c (0 for no cell).
int CellColumn(int c);

// Mass (kg) of a bed volume (m3): volume x 1000 x `SedimentDensity` x "F 26".
double BedVolumeMass(double volume);

}  // namespace telvo

#include "model/model_blocks.h"

namespace telvo {

template <typename Visit>
void ForEachBedColumn(Visit&& visit) {
  for (int block = 1; block <= LastBedBlock(); ++block) {
    if (!IsBedBlock(block)) continue;
    const BlockRecord& r = Blocks[block];
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        const int c = PointCell(i, j);
        if (c > 0) visit(r, i, j, c);
      }
  }
}

}  // namespace telvo
