/*
 * Links grid points, bottom cells and bed columns for the bed-level routines, with 0 standing for
 * no cell or no column.
 */
#include "sediment/bed_grid_points.h"

#include "model/model.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

int LastBedBlock() { return NoBlocks < MaxBlockRecords - 1 ? NoBlocks : MaxBlockRecords - 1; }

bool IsBedBlock(int block) {
  const BlockRecord& r = Blocks[block];
  return r.Type == 0 && r.GridLevel == 0 && r.Active == 1;
}

int PointCell(int i, int j) {
  const int c = (int)GridZ[i][j][0];
  return IsCell(c) ? c : 0;
}

// Writing through this reference books nothing; `MovePointBed` changes the level and the booked
// change together.
double& PointBed(int i, int j) { return GridZ[i][j][1]; }
double& PointBedChange(int i, int j) { return GridPointValues[1][i][j]; }
double PointFloor(int i, int j) { return GridPointValues[3][i][j]; }

void MovePointBed(int i, int j, double dz) {
  GridZ[i][j][1] += dz;
  GridPointValues[1][i][j] += dz;
}

double ColumnWaterDepth(int c) {
  double h = 0.0;
  // Bounded by the cell count so that a damaged top link cannot loop.
  for (int n = 0; IsCell(c) && n < NoCells; ++n) {
    h += Ckdist[c];
    c = Ccellt[c];
  }
  // `Ckdist` values of 0.1 and 0.2 give a depth of 0.6; no cell gives 0.
  return 2.0 * h;
}

int CellColumn(int c) {
  if (!IsCell(c)) return 0;
  const int b = Ccolumn[c];
  // A column number outside 1..`NoColumns` counts as none.
  return b >= 1 && b <= NoColumns ? b : 0;
}

double BedVolumeMass(double volume) { return volume * 1000.0 * SedimentDensity * BedSolidFraction; }

}  // namespace telvo
