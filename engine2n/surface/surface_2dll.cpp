// surface2DLL reads as its list of steps.
#include "surface/surface_2dll.h"

#include "files/timei.h"
#include "flow/cell_links.h"
#include "model/boogie.h"
#include "model/model.h"
#include "solvers/solvers.h"
#include "surface/corner_cells.h"
#include "surface/corner_levels.h"
#include "surface/edge_copy.h"
#include "surface/level_equation_ties.h"

namespace telvo {

const LevelChangeRebuild Surface2DLLRebuild = {RebuildWhen::WaterFlowOnly,
                                               KeepOldFields::AllCells,
                                               false,
                                               RebuildLevels::Multigrid,
                                               CinvApAfter::Carried,
                                               "Written from surface2DLL, before grid update",
                                               "Written from surface2DLL, after grid update"};

namespace {

// The reference level; false when there is none (a dry reference
// column and no time rows).  t is the reference column's top cell, 0 dry.
bool ReferenceLevel(int& t) {
  t = ColumnTopCell(StoredBottomCell(iPres, jPres));
  // Cell 0 is no reference: reported, and its level is not taken.
  if (t == 0) BoogiePrintf("Error 1 in Surface update, reference cell %d %d is dry\n", iPres, jPres);
  else ZRef = Czcenter[t] + Ckdist[t];
  if (NoTimeiRows >= 1) ZRef = TimeiInterpolate(stime, TimeiLevel);
  return t != 0 || NoTimeiRows >= 1;
}

// The diagonal of every stored column from its (zero) neighbour
// coefficients, in every block.
void Diagonals() {
  for (int b = 1; b <= SurfaceBlockCount(); ++b) {
    const BlockRecord& r = Blocks[b];
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
        const int c = StoredBottomCell(i, j);
        if (c < 1) continue;
        const double s = Caw[c] + 1e-20 + Cae[c] + Cas[c] + Can[c];
        Cap[c] = SurfaceDLLMode == 3 ? 2.0 * s : s;
        if (SurfaceDLLMode == 2 || SurfaceDLLMode == 4) Caw[c] = Cas[c] = Can[c] = Cae[c] = 0.0;
      }
  }
}

// The second-order terms of the current equation, when it has them, read
// these: left from the last momentum solve, they would couple the columns.
void ClearSecondNeighbours() {
  if (Caee.empty() || Caww.empty() || Cann.empty() || Cass.empty() || Catt.empty() || Cabb.empty()) return;
  for (int c = 0; c <= NoCells; ++c) Caee[c] = Caww[c] = Cann[c] = Cass[c] = Catt[c] = Cabb[c] = 0.0;
}

// The level correction of "F 36" 4.
void LevelCorrection(int t) {
  ClearLevelEquation(0, NoCells, false);
  ClearSecondNeighbours();
  ReferencePointCopyAtZRef();
  Diagonals();
  if (t != 0) TieColumn(ColumnBottom(t), ZRef);
  TieGroupColumns(RefDischargeGroup, ZRef);
  for (int c = 0; c <= NoCells; ++c) Cf[c] = 2.0 * Csource[c] / (Cap[c] + 1e-30);
  // No cell is coupled: one sweep of the current equation is exact.
  solver();
  // Every block, without the filter of the active blocks.
  CornerLevelsFromCorrectionsInEveryBlock();
}

}  // namespace

void surface2DLL() {
  // No clock step of its own, as in `surface`: the calling driver has
  // already advanced `stime` for this outer iteration.
  int t = 0;
  const bool reference = ReferenceLevel(t);
  if (SurfaceAlgorithm == 4 && reference) LevelCorrection(t);
  if (SurfaceF187 == 1) EdgeCopy();
  if (SurfaceSmoothFlag == 1) SmoothCornerLevels();
  RebuildAfterLevelChange(Surface2DLLRebuild);
}

}  // namespace telvo
