/*
 * Moves the grid corners by the column bed moves, block by block in three passes that InPass
 * sorts, then applies the optional corrections and updates the grid. Each step works on the bed
 * the previous one left, so the order matters: BedViscMode 5 smooths before the moves, 1, 3 and 6
 * after them.
 */
#include "sediment/bed_change1.h"

#include <omp.h>

#include "model/model.h"
#include "sediment/bed_change_columns.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_grid_update.h"
#include "sediment/boundary_bed_correction.h"
#include "sediment/sand_slide.h"
#include "sediment/smooth_bed_levels.h"

namespace telvo {

namespace {

enum class Pass { Deposition, DeepErosion, Erosion };

bool InPass(Pass pass, int c) {
  const double d = BedMove[c];
  if (pass == Pass::Deposition) return d > 1e-12;
  if (!(d < -1e-12)) return false;
  // A move of -0.095 over layers of 0.06 and 0.04 gives 0.95, a deep column; -0.05 gives 0.5 and
  // waits for the last pass. The 1e-20 lets a column with both layers empty count as deep instead
  // of dividing by zero.
  const bool deep = -d / (BSedDistrib[1][0][c] + 1e-20 + BSedDistrib[0][0][c]) > 0.9;
  return deep == (pass == Pass::DeepErosion);
}

// The three passes of one block; every column sees the corners the columns
// before it left.
void BlockPasses(const BlockRecord& r) {
  for (Pass pass : {Pass::Deposition, Pass::DeepErosion, Pass::Erosion})
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        const int c = CellColumn(PointCell(i, j));
        if (c > 0 && InPass(pass, c)) BedChangeCell(i, j, c, r.IFirst, r.ILast, r.JFirst, r.JLast);
      }
}

}  // namespace

bool BedChange1() {
  OmpTime[38] = omp_get_wtime();
  if (!Barea.empty()) Barea[0] = 0.0;
  if (BedViscMode == 5) SmoothBedLevels();
  if (!BedMove.empty() && !m_armap.empty() && !GridPointValues.empty())
    for (int b = 1; b <= LastBedBlock(); ++b)
      if (IsBedBlock(b)) BlockPasses(Blocks[b]);
  if (BedViscMode == 1 || BedViscMode == 3 || BedViscMode == 6) SmoothBedLevels();
  CopyBedToNestLinks();
  if (BedCorrection != 0) BoundaryBedCorrection();
  if (SandSlide > 0 || SlideAlways > 0) SandSlideLimit();
  return BedGridUpdate(49);
}

}  // namespace telvo
