#include "sediment/bed_change0.h"

#include <omp.h>

#include "model/model.h"
#include "sediment/bed_change_columns.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_grid_update.h"
#include "sediment/boundary_bed_correction.h"
#include "sediment/sand_slide.h"
#include "sediment/slope_failure.h"
#include "sediment/smooth_bed_levels.h"

namespace telvo {

namespace {

// Every grid point of a nested block takes the bed of its parent's point.
// The filter is the nesting level alone: inactive blocks and blocks of any
// type get the copy too.
void CopyBedFromParents() {
  if (NestedParentIJ.empty() || NoNestEntries <= 1) return;
  for (int b = 1; b <= LastBedBlock(); ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.NestLevel >= 2) continue;
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
        const int pi = NestedParentIJ[i][j][0], pj = NestedParentIJ[i][j][1];
        if (pi <= 0) continue;
        PointBed(i, j) = PointBed(pi, pj);
        PointBedChange(i, j) = PointBedChange(pi, pj);
      }
  }
}

}  // namespace

bool BedChange0() {
  if (PrintLetter == 'P') OmpTime[37] = omp_get_wtime();
  if (!Barea.empty()) Barea[0] = 0.0;
  if (BedViscMode == 5) SmoothBedLevels();
  BedChangeColumns();
  if (PrintLetter == 'P') OmpTime[38] = omp_get_wtime();
  if (BedViscMode == 1 || BedViscMode == 3 || BedViscMode == 6) SmoothBedLevels();
  if (SlideSwitch > 0) SlopeFailure();
  CopyBedFromParents();
  if (BedCorrection != 0) BoundaryBedCorrection();
  if (SandSlide > 0 || SlideAlways > 0) SandSlideLimit();
  return BedGridUpdate(51);
}

}  // namespace telvo
