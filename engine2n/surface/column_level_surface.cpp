#include "surface/column_level_surface.h"

#include <cmath>

#include "model/model.h"
#include "surface/column_depth_froude.h"
#include "surface/corner_cells.h"
#include "surface/corner_levels.h"
#include "surface/rebuild_after_level_change.h"

namespace telvo {

namespace {

// The rebuild of this method: the fields of the cell range kept, the
// multigrid levels, and only the debug file after the rebuild.
const LevelChangeRebuild ColumnLevelRebuild{.when = RebuildWhen::WaterFlowOrF166,
                                            .keep = KeepOldFields::CellRange,
                                            .keepOld2 = false,
                                            .levels = RebuildLevels::Multigrid,
                                            .cinvAp = CinvApAfter::ZeroAllCells,
                                            .titleBefore = nullptr,
                                            .titleAfter = "Written from surface, after grid update"};

double ColumnChange(int c) { return Bwaterlevel[Ccolumn[c]]; }

// The change of grid point (i, j) from the columns of the cells around it;
// false when the point keeps its level.
bool PointChange(int i, int j, bool weighted, double& change) {
  CornerCells cc;
  if (!CornerCellsAroundPoint(i, j, 1, CornerTop::Bottom, cc)) return false;
  double sum = 0.0, weights = 0.0;
  for (int k = 0; k < 4; ++k) {
    const int c = cc.cell[k];
    if (c < 1) continue;
    const double w = weighted ? UpstreamWeight(c, i, j) : 1.0;
    sum += w * ColumnChange(c);
    weights += w;
  }
  // The weighted mean, so that equal changes c move the point by c; a
  // point whose cells all weigh 0 has no mean and stays.
  if (!(weights > 0.0)) return false;
  change = sum / weights;
  return true;
}

void MovePoints(bool weighted) {
  const int nk = NoGridLinesK;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.GridLevel != 0) continue;
    if (weighted) ColumnDepthFroude(r.FirstColumn, r.LastColumn);
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
        double change = 0.0;
        if (!PointChange(i, j, weighted, change)) continue;
        GridZ[i][j][nk] += change;
        GridZ[i][j][nk + 1] = GridZ[i][j][nk];
      }
  }
}

}  // namespace

double UpstreamWeight(int c, int i, int j) {
  const double Fr = Bfroude[Ccolumn[c]];
  const double u = Cvelx[c], v = Cvely[c];
  const double dx = GridX[i][j] - Cxcenter[c], dy = GridY[i][j] - Cycenter[c];
  const double cosine = (dx * u + dy * v) / (std::sqrt(u * u + 1e-20 + v * v) * std::sqrt(dx * dx + dy * dy));
  const double h = 0.5 * (1.0 - cosine);
  if (Fr > 1.5) return 1.0 - h;
  if (Fr < 0.5) return h;
  return h + (Fr - 0.5) * (1.0 - 2.0 * h);
}

void SurfaceFromColumnLevels() {
  if (SurfaceF227 < 2) MovePoints(false);
  if (SurfaceF227 == 2) MovePoints(true);
  // Applied once: without a rebuild the same changes would be applied again
  // at the next call, and a rebuild in between would lose them.
  for (int w = 0; w <= NoColumns; ++w) Bwaterlevel[w] = 0.0;
  if (SurfaceSmoothFlag == 1) SmoothCornerLevels();
  RebuildAfterLevelChange(ColumnLevelRebuild);
}

}  // namespace telvo
