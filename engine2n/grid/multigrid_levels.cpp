// The agglomeration multigrid levels: one coarse cell per bed column of the
// active ordinary blocks (the first level, record GridLevel 2), then groups of
// up to 2 x 2 cells per level.  Coarse cells are numbered after NoCells; each
// level has a block record after NoBlocks.
#include "grid/multigrid_levels.h"

#include <algorithm>
#include <cmath>

#include "grid/build_log.h"
#include "model/cell_list_extent.h"
#include "model/model.h"

namespace telvo {

namespace {

bool ActiveOrdinary(const BlockRecord& b) { return b.Type == 0 && b.Active == 1; }

int BottomCell(int i, int j) { return (int)GridZ[i][j][0]; }

// Neighbour array of a side code (1 south, 2 east, 3 north, 4 west).
Array1<int>* SideArray(int side) {
  switch (side) {
    case 1: return &Ccells;
    case 2: return &Ccelle;
    case 3: return &Ccelln;
    case 4: return &Ccellw;
    default: return nullptr;
  }
}

// A hierarchy cut short by the capacity is not used by the solvers; the cells
// it made are noted all the same (see below).
void CapacityFailure(int lastCell) {
  NoteCellEntriesWritten(lastCell);
  GridRefusal("Error: Number of cells in unstructured arrays are too small\nIncrease with the F 65 data set.\n");
  NoMGLevels = 0;
}

void NewCoarseCell(int h) {
  Ctype[h] = 1;
  Ccelle[h] = Ccellw[h] = Ccelln[h] = Ccells[h] = Ccellt[h] = Ccellb[h] = 0;
  for (int e = 0; e < 5; ++e) Cchildren[h][e] = 0;
}

}  // namespace

void BuildMultigridLevels() {
  // Nothing to build on: no arrays, a hydrostatic block, or the multi-level
  // driver's grid-level blocks (which use the same parent links) at the end.
  if (Cchildren.empty() || GridCell.empty() || Ccelle.empty() || NoBlocks < 1 ||
      Blocks[NoBlocks].Type != 0 || Blocks[NoBlocks].GridLevel >= 2) {
    NoMGLevels = 0;
    return;
  }
  // 1. Level count from the largest block of the computation.
  int maxdim = 0;
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (!ActiveOrdinary(r)) continue;
    maxdim = std::max({maxdim, r.ILast - r.IFirst + 2, r.JLast - r.JFirst + 2});
  }
  if (maxdim < 1) {
    NoMGLevels = 0;
    return;
  }
  NoMGLevels = (int)std::log((double)maxdim) + 3;
  if (NoBlocks + NoMGLevels - 1 > MaxBlockRecords - 1) {
    GridRefusal("Error: Too many blocks for the multigrid levels\n");
    NoMGLevels = 0;
    return;
  }
  // Cells that no level takes have no parent.
  for (int c = 1; c <= NoCells && c < MaxCeller; ++c) Cchildren[c][0] = 0;

  // 2. First-level record.
  BlockRecord& first = Blocks[NoBlocks + 1];
  first.FirstCell = NoCells + 1;
  first.Type = 2;
  first.NestLevel = 0;
  first.GridLevel = 2;
  first.Active = 0;

  // 3. Clear the level map.
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  const int depth = (int)std::min<idx_t>(GridCell.dim(2), (idx_t)std::max(NoGridLinesK, NoMGLevels) + 2);
  for (int i = 0; i <= ni + 1; ++i)
    for (int j = 0; j <= nj + 1; ++j)
      for (int k = 0; k < depth; ++k) GridCell[i][j][k] = 0;

  // 4. First-level cells, one per column.
  int next = NoCells;
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (!ActiveOrdinary(r)) continue;
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i) {
        int o = BottomCell(i, j);
        if (o < 1 || o > NoCells) continue;
        if (next + 1 >= MaxCeller) return CapacityFailure(next);
        if (CellActivityMode >= 6 && !Cactive.empty() && Cactive[o] < 2) {
          int steps = 0;
          while (o > 0 && Cactive[o] < 2 && steps++ < NoCells) o = Ccellt[o];
          if (o <= 0 || Cactive[o] < 2) continue;
        }
        const int h = ++next;
        NewCoarseCell(h);
        GridCell[i][j][1] = h;
        Cchildren[h][1] = o;
        int top = o, steps = 0;
        for (int c = o; c > 0 && steps++ < NoCells; c = Ccellt[c]) {
          Cchildren[c][0] = h;
          top = c;
        }
        Cchildren[h][2] = top;
      }
  }
  // 5. First-level links inside the blocks.
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (!ActiveOrdinary(r)) continue;
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i) {
        const int h = GridCell[i][j][1];
        if (h < 1) continue;
        Ccellt[h] = Ccellb[h] = 0;
        Ccelle[h] = GridCell[i + 1][j][1];
        Ccellw[h] = GridCell[i - 1][j][1];
        Ccells[h] = GridCell[i][j - 1][1];
        Ccelln[h] = GridCell[i][j + 1][1];
      }
  }
  // 6. First-level links across block joints, through the bed columns.
  if (NoBlocks >= 2 && !Ccolumn.empty() && !Bgridi.empty() && !Bgridj.empty()) {
    for (int b = 1; b <= NoBlocks; ++b) {
      const BlockRecord& r = Blocks[b];
      if (!ActiveOrdinary(r)) continue;
      for (int j = r.JFirst; j <= r.JLast; ++j)
        for (int i = r.IFirst; i <= r.ILast; ++i) {
          const int h = GridCell[i][j][1];
          if (h < 1) continue;
          const int o = BottomCell(i, j);
          for (int side = 1; side <= 4; ++side) {
            Array1<int>& nb = *SideArray(side);
            const int n = nb[o];
            if (nb[h] != 0 || n < 1 || n > NoCells) continue;
            const int c = Ccolumn[n];
            if (c < 1 || c >= Bgridi.size()) continue;
            const int gi = Bgridi[c], gj = Bgridj[c];
            if (gi < 0 || gi > ni + 1 || gj < 0 || gj > nj + 1) continue;
            nb[h] = GridCell[gi][gj][1];
          }
        }
    }
  }
  // 7. The first level's cell range.
  first.LastCell = next;
  first.GridLevel = 2;

  // 8. Coarser levels: groups of 2 x 2 cells of the level below.
  int lastBuilt = 1;
  for (int L = 2; L <= NoMGLevels - 1; ++L) {
    const int s = (int)std::pow(2.0, L - 1), half = s / 2;
    BlockRecord& rec = Blocks[NoBlocks + L];
    rec.FirstCell = next + 1;
    for (int b = 1; b <= NoBlocks; ++b) {
      const BlockRecord& r = Blocks[b];
      if (!ActiveOrdinary(r)) continue;
      for (int j = r.JFirst; j <= r.JLast; j += s)
        for (int i = r.IFirst; i <= r.ILast; i += s) {
          const bool jIn = j + half <= r.JLast, iIn = i + half <= r.ILast;
          const int c1 = GridCell[i][j][L - 1];
          const int c2 = jIn ? GridCell[i][j + half][L - 1] : 0;
          const int c3 = (jIn && iIn) ? GridCell[i + half][j + half][L - 1] : 0;
          const int c4 = iIn ? GridCell[i + half][j][L - 1] : 0;
          if (c1 < 1 && c2 < 1 && c3 < 1 && c4 < 1) continue;
          if (next + 1 >= MaxCeller) return CapacityFailure(next);
          const int u = ++next;
          NewCoarseCell(u);
          GridCell[i][j][L] = u;
          const int ch[4] = {c1, c2, c3, c4};
          for (int e = 0; e < 4; ++e) {
            Cchildren[u][e + 1] = ch[e];
            if (ch[e] > 0) Cchildren[ch[e]][0] = u;
          }
          if (i - s >= 1) {
            const int w = GridCell[i - s][j][L];
            if (w > 0 && ((c1 > 0 && Cchildren[w][4] > 0) || (c2 > 0 && Cchildren[w][3] > 0))) {
              Ccellw[u] = w;
              Ccelle[w] = u;
            }
          }
          if (j - s >= 1) {
            const int v = GridCell[i][j - s][L];
            if (v > 0 && ((c1 > 0 && Cchildren[v][2] > 0) || (c4 > 0 && Cchildren[v][3] > 0))) {
              Ccells[u] = v;
              Ccelln[v] = u;
            }
          }
          Ccellb[u] = Ccellt[u] = 0;
        }
    }
    rec.LastCell = next;
    rec.Type = 2;
    rec.GridLevel = L + 1;
    lastBuilt = L;
  }
  // The coarse cells lie behind NoCells, which stays the grid's count: without
  // this note a later build of a larger cell list would keep their Ctype 1
  // and links on its own cells, and the discharge search would skip them.
  NoteCellEntriesWritten(next);
  // 9. A coarsest level of one cell is dropped.
  BlockRecord& coarsest = Blocks[NoBlocks + lastBuilt];
  if (coarsest.LastCell == coarsest.FirstCell) {
    coarsest.Type = 0;
    coarsest.GridLevel = 0;
    --NoMGLevels;
  }
  // 10. Links across joined faces on every level.
  if (NoMGLevels > 0 && !ConnSurfaces.empty()) {
    for (int p = 1; p <= NoConnSurfaces && p < ConnSurfaces.dim(0); ++p) {
      const int t = ConnSurfaces[p][0];
      if (t < 1 || t >= Fcell1.size()) continue;
      int c1 = Fcell1[t], c2 = Fcell2[t];
      if (!((c1 > 0 && Ccellb[c1] == 0) || (c2 > 0 && Ccellb[c2] == 0))) continue;
      Array1<int>* side1 = SideArray(Ftype1[t]);
      Array1<int>* side2 = SideArray(Ftype2[t]);
      for (int L = 1; L <= NoMGLevels - 1; ++L) {
        c1 = c1 > 0 ? Cchildren[c1][0] : 0;
        c2 = c2 > 0 ? Cchildren[c2][0] : 0;
        // Entry 0 belongs to no cell and stays 0.
        if (side1 && c1 > 0) (*side1)[c1] = c2;
        if (side2 && c2 > 0) (*side2)[c2] = c1;
        if (c1 == 0 && c2 == 0) break;
      }
    }
  }
}

}  // namespace telvo
