// surface_tfs reads as its list of steps, each in a file of its own.
#include "surface/surface_tfs.h"

#include "flow/water_solve_call.h"
#include "model/model.h"
#include "surface/rebuild_after_level_change.h"
#include "surface/tfs_boundary_levels.h"
#include "surface/tfs_column_pass.h"
#include "surface/tfs_limiters.h"
#include "surface/tfs_point_smoothing.h"
#include "surface/tfs_stacked_blocks.h"

namespace telvo {

void TfsMoveSurface(int b) {
  // "F 178" 1 caps against the level before this call.
  if (F178Flag == 1) TfsSaveLevels(b);
  TfsColumnPass(b);
  // The pressure formula holds only the columns' mean levels.
  if (SurfaceAlgorithm == 1) TfsSmoothPointLevels(b);
  TfsFrictionEdgeLevels();
  TfsTimeiLevels();
  if (!Bfroude.empty()) Bfroude[0] = 0.0;
  TfsLimiters(b);
}

void TfsRebuild() {
  LevelChangeRebuild how{};
  how.when = RebuildWhen::WaterFlowOrF166;
  how.keep = KeepOldFields::AllCells;
  how.keepOld2 = false;
  // A sediment run rebuilds the coarse levels with its bed change.
  how.levels = SedimentMode == 0 ? RebuildLevels::Multigrid : RebuildLevels::None;
  how.cinvAp = CinvApAfter::ZeroAllCells;
  how.titleBefore = nullptr;
  how.titleAfter = "Written from surface, after grid update";
  RebuildAfterLevelChange(how);
}

void surface_tfs(int /*mode*/, int b) {
  if (b < 1 || b >= MaxBlockRecords) return;
  TfsMoveSurface(b);
  if (DebugDumpDue()) WriteFlowResult("Written from surface_tfs, before grid update");
  TfsOutflowMinDepth();
  TfsStackedBlockCopy(b);
  TfsRebuild();
}

}  // namespace telvo
