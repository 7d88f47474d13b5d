#include "sediment/bed_grid_update.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "flow/water_solve_call.h"
#include "model/model.h"
#include "sediment/bed_grid_points.h"
#include "surface/rebuild_after_level_change.h"

namespace telvo {

namespace {

// Σ over the sizes (outer) and the cells of the range (inner) of the
// suspended volume, in one running sum.
double SuspendedVolumeOfRange() {
  if (Cconc.empty() || Volume.empty()) return 0.0;
  const int sizes = std::min(NoSizes, (int)Cconc.dim(0) - 1);
  const int last = std::min({CellLast, NoCells, (int)Cconc.dim(1) - 1});
  double s = 0.0;
  for (int k = 1; k <= sizes; ++k)
    for (int c = std::max(CellFirst, 1); c <= last; ++c) s += Volume[c] * Cconc[k][c];
  return s;
}

// The bed routines' rebuild: no previous-state copies (the driver keeps
// them), the grid-level cells after the cell list, 1/ap cleared over the
// cell range.
constexpr LevelChangeRebuild BedRebuild{RebuildWhen::Always,
                                        KeepOldFields::None,
                                        false,
                                        RebuildLevels::MultiLevelCells,
                                        CinvApAfter::ZeroCellRange,
                                        nullptr,
                                        "Written from bedchange, after grid update"};

}  // namespace

bool BedRebuildDue() {
  if (BedUpdateInterval == 0) return false;
  return std::fabs(std::fmod((double)(Iter - 1), (double)BedUpdateInterval)) < 0.001;
}

bool BedGridUpdate(int lastStamp) {
  if (DebugDumpDue()) WriteFlowResult("Written from bedchange, before grid update");
  const double before = SuspendedVolumeOfRange();
  OmpTime[39] = omp_get_wtime();
  OmpTime[40] = omp_get_wtime();
  if (!BedRebuildDue()) return true;
  OmpTime[41] = omp_get_wtime();
  LevelChangeRebuild how = BedRebuild;
  how.fieldsStamp = lastStamp;
  if (RebuildAfterLevelChange(how) == RebuildResult::Failed) return false;
  if (NoSizes > 0) SuspChangeDefect += (before - SuspendedVolumeOfRange()) * 1000.0 * SedimentDensity;
  return true;
}

void CopyBedToNestLinks() {
  if (BnestLink.empty() || NoNestEntries <= 1 || NoColumns < 1) return;
  for (int b = 1; b <= NoColumns; ++b) {
    const int l = BnestLink[b];
    if (l < 1 || l > NoColumns) continue;
    PointBed(Bgridi[l], Bgridj[l]) = PointBed(Bgridi[b], Bgridj[b]);
    PointBedChange(Bgridi[l], Bgridj[l]) = PointBedChange(Bgridi[b], Bgridj[b]);
  }
}

}  // namespace telvo
