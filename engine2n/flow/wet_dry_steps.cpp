/*
 * Picks block 1 or block 2 by CellActivityMode, to hold dry cells still, refresh the activity
 * flags in inner iterations and move the surface between outer ones.
 */
#include "flow/wet_dry_steps.h"

#include <algorithm>

#include "model/model.h"
#include "surface/cell_activity.h"
#include "surface/surface_tfs.h"
#include "surface/tfs_stable_step.h"

namespace telvo {

HeldCells ActivityHeldCells() {
  HeldCells h;
  const int b = CellActivityMode >= 2 ? 2 : CellActivityMode == 1 ? 1 : 0;
  // The default range 1..0 makes Holds stop at its range test, so an empty Cactive is never
  // indexed.
  if (b == 0 || b > NoBlocks || b >= MaxBlockRecords || Cactive.empty()) return h;
  h.first = std::max(Blocks[b].FirstCell, 1);
  h.last = std::min(Blocks[b].LastCell, NoCells);
  return h;
}

void CellActivityStep(int k) {
  if (CellActivityMode < 1 || Cactive.empty() || !(k >= 2 || Iter == 1)) return;
  if (CellActivityMode == 1) {
    if (NoBlocks >= 1) SetCellActivity(Blocks[1].FirstCell, Blocks[1].LastCell);
  } else if (NoBlocks >= 2 && Blocks[2].WetDryBlock >= 1) {
    SetCellActivity(Blocks[2].FirstCell, Blocks[2].LastCell);
  }
}

bool StructuredSurfaceAfterOuterIteration() {
  if (Iter == 0) return false;
  const int s = SurfaceAlgorithm;
  const bool method = (s == 1 || (s >= 11 && s <= 39)) && SurfaceAfterConvergence == 1;
  // Mode 2 or more runs the update on block 2 whatever SurfaceAlgorithm is.
  if (!method && CellActivityMode < 2) return false;
  if (Iter == 1) WarnTfsStepBeyondStable();
  surface_tfs(0, CellActivityMode >= 2 ? 2 : 1);
  return ErrorFlag == 1;
}

}  // namespace telvo
