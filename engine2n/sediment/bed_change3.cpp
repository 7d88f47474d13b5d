#include "sediment/bed_change3.h"

#include <algorithm>

#include "model/model.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_grid_update.h"
#include "sediment/boundary_bed_correction.h"
#include "sediment/sand_slide.h"
#include "sediment/smooth_bed_levels.h"

namespace telvo {

namespace {

// The columns around point (i, j) are those of the cells stored at (i, j),
// (i+1, j), (i, j+1) and (i+1, j+1), whatever their block.
void MovePoint(int i, int j) {
  double sum = 0.0;
  int n = 0;
  for (const auto& [a, b] : {std::pair{i, j}, {i + 1, j}, {i, j + 1}, {i + 1, j + 1}}) {
    if (a >= (int)GridZ.dim(0) || b >= (int)GridZ.dim(1)) continue;
    const int col = CellColumn(PointCell(a, b));
    if (col <= 0) continue;
    sum += BedMove[col];
    ++n;
  }
  if (n == 0) return;
  double& z = PointBed(i, j);
  const double moved = std::max(PointFloor(i, j), z + sum / n);
  PointBedChange(i, j) += moved - z;
  z = moved;
}

}  // namespace

bool BedChange3() {
  if (!Barea.empty()) Barea[0] = 0.0;
  if (BedViscMode == 5) SmoothBedLevels();
  if (!BedMove.empty() && !GridPointValues.empty())
    for (int b = 1; b <= LastBedBlock(); ++b) {
      if (!IsBedBlock(b)) continue;
      const BlockRecord& r = Blocks[b];
      for (int i = r.IFirst - 1; i <= r.ILast; ++i)
        for (int j = r.JFirst - 1; j <= r.JLast; ++j) MovePoint(i, j);
    }
  // Mode 6 is not one of this variant's.
  if (BedViscMode == 1 || BedViscMode == 3) SmoothBedLevels();
  CopyBedToNestLinks();
  if (BedCorrection != 0) BoundaryBedCorrection();
  if (SandSlide > 0 || SlideAlways > 0) SandSlideLimit();
  return BedGridUpdate(51);
}

}  // namespace telvo
