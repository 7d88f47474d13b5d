/*
 * Hands the surface of a marked block down as the bed of the block numbered one lower, matching
 * lines by their distance from each block's last j line.
 */
#include "surface/tfs_stacked_blocks.h"

#include "model/model.h"

namespace telvo {

void TfsStackedBlockCopy(int b) {
  if (b < 2 || b >= MaxBlockRecords || Blocks[b].WetDryBlock <= 0 || CellActivityMode < 2) return;
  const BlockRecord& r = Blocks[b];
  const BlockRecord& below = Blocks[b - 1];
  const int nk = NoGridLinesK, s = r.JLast - below.JLast;
  for (int i = r.IFirst - 1; i <= r.ILast; ++i)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
      const int t = j - s;
      if (i < 0 || j < 0 || i < below.IFirst - 1 || i > below.ILast || t < below.JFirst - 1 || t > below.JLast)
        continue;
      GridZ[i][t][1] = GridZ[i][j][nk];
    }
}

}  // namespace telvo
