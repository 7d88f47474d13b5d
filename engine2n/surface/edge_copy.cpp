/*
 * Evens out the surface at the edge of the wet area by overwriting two corner levels of an edge
 * column with the two opposite ones. Column (i, j) has its corners at i - 1 and i, j - 1 and j.
 * The work is done in place, so a level copied for one column can be the source for a later one.
 */
#include "surface/edge_copy.h"

#include "model/model.h"
#include "surface/corner_cells.h"

namespace telvo {

namespace {

// A neighbour column exists when the cell stored at its point maps to one.
bool ColumnAtPoint(int i, int j) {
  const int c = StoredBottomCell(i, j);
  return c > 0 && Ccolumn[c] >= 1;
}

bool InGrid(int i, int j) { return i >= 0 && j >= 0 && i < GridZ.dim(0) && j < GridZ.dim(1); }

void CopyLevel(int ti, int tj, int fi, int fj) {
  // With either end outside the array the target keeps its level.
  if (!InGrid(ti, tj) || !InGrid(fi, fj)) return;
  const int nk = NoGridLinesK;
  // Both target levels take the source's surface level, not its copy level.
  GridZ[ti][tj][nk] = GridZ[ti][tj][nk + 1] = GridZ[fi][fj][nk];
}

}  // namespace

void EdgeCopy() {
  if (Ccolumn.empty()) return;
  ForActiveBlockPoints(true, [](int i, int j, const BlockRecord&) {
    if (!ColumnAtPoint(i, j)) return;
    const bool north = ColumnAtPoint(i, j + 1), south = ColumnAtPoint(i, j - 1);
    const bool east = ColumnAtPoint(i + 1, j), west = ColumnAtPoint(i - 1, j);
    if (!north && south) {
      CopyLevel(i, j, i, j - 1);
      CopyLevel(i - 1, j, i - 1, j - 1);
    } else if (north && !south) {
      CopyLevel(i, j - 1, i, j);
      CopyLevel(i - 1, j - 1, i - 1, j);
    } else if (!east && west) {
      CopyLevel(i, j, i - 1, j);
      CopyLevel(i, j - 1, i - 1, j - 1);
    } else if (east && !west) {
      CopyLevel(i - 1, j, i, j);
      CopyLevel(i - 1, j - 1, i, j - 1);
    }
  });
}

}  // namespace telvo
