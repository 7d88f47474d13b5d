/*
 * Brings cells, geometry, fields and fluxes back in step after grid levels have moved. The old
 * state is saved first, then the cell list, the geometry, the fields and the face fluxes are
 * renewed in that order, with coarse levels where asked for. Callers choose the variations through
 * one parameter struct and must look at the result, since a failed rebuild leaves the later steps
 * undone.
 */
#include "surface/rebuild_after_level_change.h"

#include <omp.h>

#include "flow/face_fluxes.h"
#include "flow/flow_fields.h"
#include "flow/water_solve_call.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/multigrid_levels.h"
#include "grid/multilevel_cells.h"
#include "grid/unstructure.h"
#include "model/model.h"

namespace telvo {

namespace {

bool RebuildDue(RebuildWhen when) {
  switch (when) {
    case RebuildWhen::Always: return true;
    case RebuildWhen::WaterFlowOnly: return SedimentMode == 0;
    case RebuildWhen::WaterFlowOrF166: return SedimentMode == 0 || F166Mode == 1;
  }
  return true;
}

void KeepPreviousState(const LevelChangeRebuild& how) {
  int first = CellFirst, last = CellLast;
  if (how.keep == KeepOldFields::AllCells) first = 1, last = NoCells;
  // Runs before KeepFlowFields, so that the second-old velocities take the old ones before these
  // are replaced.
  if (how.keepOld2 && !CUold2.empty() && !Cvelx_old.empty())
    for (int c = first; c <= last; ++c) {
      CUold2[c] = Cvelx_old[c];
      CVold2[c] = Cvely_old[c];
      CWold2[c] = Cvelz_old[c];
    }
  if (how.keep == KeepOldFields::None || Cvelx_old.empty()) return;
  // Saved only when carried over; in the other modes CinvAp is zeroed after the rebuild.
  if (how.cinvAp == CinvApAfter::Carried && !CinvAp_old.empty())
    for (int c = first; c <= last; ++c) CinvAp_old[c] = CinvAp[c];
  KeepFlowFields(first, last, true);
}

void Stamp(const LevelChangeRebuild& how, int slot) {
  if (how.fieldsStamp > 0) OmpTime[slot] = omp_get_wtime();
}

RebuildResult Failed() {
  SetMessageText(" Error in grid generation, see boogie ");
  ErrorFlag = 1;
  return RebuildResult::Failed;
}

}  // namespace

// With DebugDumpIter = 10 the first dump is due at Iter = 11.
bool DebugDumpDue() { return DebugDumpIter != 0 && DebugDumpIter < Iter; }

RebuildResult RebuildAfterLevelChange(const LevelChangeRebuild& how) {
  // Set before any early return, so it also holds for a skipped or failed rebuild.
  GridChanged = 1;
  if (how.titleBefore && DebugDumpDue()) WriteFlowResult(how.titleBefore);
  if (!RebuildDue(how.when)) return RebuildResult::Skipped;
  KeepPreviousState(how);
  // A half-built cell list is never computed on.
  if (Unstructure() < 0) return Failed();
  Stamp(how, 42);
  if (how.levels == RebuildLevels::MultiLevelCells && NoGridLevels > 0 && BuildMultiLevelCells() < 0) return Failed();
  Stamp(how, 43);
  metric();
  Stamp(how, 48);
  InterpolateVariables();
  Stamp(how, how.fieldsStamp);
  if (how.cinvAp != CinvApAfter::Carried) {
    const bool all = how.cinvAp == CinvApAfter::ZeroAllCells;
    // Must come before FaceFluxes, whose first fluxes on the new grid are to carry no
    // pressure-weighted part.
    for (int c = all ? 1 : CellFirst; c <= (all ? NoCells : CellLast); ++c) CinvAp[c] = 0.0;
  }
  // The ranges may still name the faces of the cell list before the rebuild.
  FaceFluxes(SurfStart, SurfEnd < NoSurfaces ? SurfEnd : NoSurfaces);
  if (how.levels == RebuildLevels::Multigrid && SurfaceMultigrid >= 1 && NoBlocks >= 1 && NoBlocks < MaxBlockRecords &&
      Blocks[NoBlocks].Type == 0)
    BuildMultigridLevels();
  if (how.titleAfter && DebugDumpDue()) WriteFlowResult(how.titleAfter);
  return RebuildResult::Rebuilt;
}

}  // namespace telvo
