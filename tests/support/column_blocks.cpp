/*
 * Sets up engine state by hand: array sizes first, then block records, cell numbers and neighbour
 * links written straight into the globals. AllocateForColumns must run before MakeColumnBlock,
 * which fills the arrays; each further block numbers its cells on from NoCells.
 */
#include "support/column_blocks.h"

#include "control/kread.h"
#include "model/alloc.h"
#include "model/model.h"
#include "support/engine_stage.h"

namespace telvo::test {

void AllocateForColumns(int ni, int nj, int nk, void (*set)()) {
  ReadControlUpToChecks("no values given\n");
  telvo::NoGridLinesI = ni;
  telvo::NoGridLinesJ = nj;
  telvo::NoGridLinesK = nk;
  telvo::MaxCeller = 20000;
  telvo::MaxFlater = 40000;
  telvo::MaxPoints = 20000;
  // Called after the sizes are set, so it can override them, and before the allocation that uses
  // them.
  if (set) set();
  telvo::KreadAfterPass();
  telvo::AllocateUnstructuredArrays();
}

void MakeColumnBlock(int b, int i0, int j0, int nx, int ny, const std::function<int(int, int)>& cells) {
  using namespace telvo;
  BlockRecord& r = Blocks[b];
  r = BlockRecord{};
  r.IFirst = i0;
  r.ILast = i0 + nx - 1;
  r.JFirst = j0;
  r.JLast = j0 + ny - 1;
  r.Active = 1;
  r.Visible = 1;
  r.FixedLevels = 1;
  r.FirstCell = NoCells + 1;
  if (NoBlocks < b) NoBlocks = b;
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j) {
      const int n = cells(i, j);
      GridZ[i][j][0] = n > 0 ? NoCells + 1 : 0;
      for (int k = 1; k <= n; ++k) {
        const int c = ++NoCells;
        GridCell[i][j][k] = c;
        Ccellb[c] = k > 1 ? c - 1 : 0;
        Ccellt[c] = k < n ? c + 1 : 0;
      }
      // Slots above the column's top are cleared, so the neighbour pass finds 0 there.
      for (int k = n + 1; k < GridCell.dim(2); ++k) GridCell[i][j][k] = 0;
    }
  // A second pass, since east and north cells are numbered later: in a first block of 2 x 2
  // columns of three, cell 1 has 7 east and 4 north.
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int k = 1; k < GridCell.dim(2); ++k) {
        const int c = GridCell[i][j][k];
        if (c == 0) continue;
        Ccelle[c] = i < r.ILast ? GridCell[i + 1][j][k] : 0;
        Ccellw[c] = i > r.IFirst ? GridCell[i - 1][j][k] : 0;
        Ccelln[c] = j < r.JLast ? GridCell[i][j + 1][k] : 0;
        Ccells[c] = j > r.JFirst ? GridCell[i][j - 1][k] : 0;
      }
  r.LastCell = NoCells;
  CellFirst = 1;
  CellLast = NoCells;
}

void ThreeCellBlock(int nx, int ny, void (*set)()) {
  AllocateForColumns(14, 10, 11, set);
  MakeColumnBlock(1, 2, 2, nx, ny, ThreeCells);
}

}  // namespace telvo::test
