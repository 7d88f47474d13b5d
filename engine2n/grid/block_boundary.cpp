/*
 * Rebuilds from scratch the list of cell faces where nested blocks end, walking each column upward
 * through Ccellt.
 */
#include "grid/block_boundary.h"

#include "model/model.h"

namespace telvo {

namespace {

bool Append(int cell, int face, int block) {
  // Entries start at 1: with MaxNested 10 the ninth is stored and the tenth refused.
  if (NoNestEntries + 1 > MaxNested - 1) return false;
  ++NoNestEntries;
  NestCell[NoNestEntries] = cell;
  NestSurf[NoNestEntries] = face;
  NestBlock[NoNestEntries] = block;
  return true;
}

}  // namespace

int BuildBlockBoundaryList() {
  NoNestEntries = 0;
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.NestLevel < 1) continue;
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        for (int c = (int)GridZ[i][j][0]; c > 0; c = Ccellt[c]) {
          Ctype[c] = 2;
          // A missing neighbour counts only in the block's edge column, so a corner cell can give
          // several entries. On -46 the earlier entries and Ctype marks remain.
          if (Ccelle[c] == 0 && i == r.ILast && !Append(c, Csurfe[c], b)) return -46;
          if (Ccells[c] == 0 && j == r.JFirst && !Append(c, Csurfs[c], b)) return -46;
          if (Ccellw[c] == 0 && i == r.IFirst && !Append(c, Csurfw[c], b)) return -46;
          if (Ccelln[c] == 0 && j == r.JLast && !Append(c, Csurfn[c], b)) return -46;
          if (Ccellt[c] == 0 && NestTopSurfaces == 1 && !Append(c, Csurft[c], b)) return -46;
        }
      }
  }
  return 0;
}

}  // namespace telvo
