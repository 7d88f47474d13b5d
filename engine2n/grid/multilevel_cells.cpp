// Coarser copies of the grid for the multi-level flow driver: level 2 has one
// cell per water column, each level above one cell per 2 x 2 group of the
// level below.  Each level is a block of its own after the grid's blocks; the
// level cells reuse the grid's corner points and get faces of their own.
#include "grid/multilevel_cells.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "grid/build_log.h"
#include "grid/conn_surfaces.h"
#include "model/cell_list_extent.h"
#include "model/model.h"

namespace telvo {

namespace {

// Never 0 (which is no failure), even while every count is 0.
int Failure(const char* tabs, const char* how) { return std::min(CapacityStop(NoCells, how, tabs), -1); }

// Corner q (1..8) of level cell n is corner q of cell from[q - 1].
void TakeCorners(int n, const int (&from)[8]) {
  Cpoint1[n] = Cpoint1[from[0]];
  Cpoint2[n] = Cpoint2[from[1]];
  Cpoint3[n] = Cpoint3[from[2]];
  Cpoint4[n] = Cpoint4[from[3]];
  Cpoint5[n] = Cpoint5[from[4]];
  Cpoint6[n] = Cpoint6[from[5]];
  Cpoint7[n] = Cpoint7[from[6]];
  Cpoint8[n] = Cpoint8[from[7]];
}

int NewFace(int cell1, int cell2, int p1, int p2, int p3, int p4) {
  const int f = ++NoSurfaces;
  Fcell1[f] = cell1;
  Fcell2[f] = cell2;
  Fpoint1[f] = p1;
  Fpoint2[f] = p2;
  Fpoint3[f] = p3;
  Fpoint4[f] = p4;
  return f;
}

// A lateral face of cell n towards neighbour nb, unless the neighbour made
// it already; `high` when n lies on the face's low side (east, north).
void SideFace(int n, Array1<int>& own, Array1<int>& opposite, int nb, bool high, int p1, int p2, int p3, int p4) {
  if (own[n] != 0) return;
  own[n] = high ? NewFace(n, nb, p1, p2, p3, p4) : NewFace(nb, n, p1, p2, p3, p4);
  if (nb > 0) opposite[nb] = own[n];
}

// The six faces of level cell n, in the order east, west, south, north,
// bottom, top; a lateral face already made by the neighbour is shared.
void MakeLevelFaces(int n) {
  const int C1 = Cpoint1[n], C2 = Cpoint2[n], C3 = Cpoint3[n], C4 = Cpoint4[n];
  const int C5 = Cpoint5[n], C6 = Cpoint6[n], C7 = Cpoint7[n], C8 = Cpoint8[n];
  SideFace(n, Csurfe, Csurfw, Ccelle[n], true, C2, C7, C3, C6);
  SideFace(n, Csurfw, Csurfe, Ccellw[n], false, C1, C8, C4, C5);
  SideFace(n, Csurfs, Csurfn, Ccells[n], false, C2, C5, C1, C6);
  SideFace(n, Csurfn, Csurfs, Ccelln[n], true, C3, C8, C4, C7);
  Csurfb[n] = NewFace(0, n, C1, C3, C2, C4);
  Csurft[n] = NewFace(n, 0, C5, C7, C6, C8);
}

void ClearLevelCell(int n) {
  Ccelle[n] = Ccellw[n] = Ccelln[n] = Ccells[n] = Ccellt[n] = Ccellb[n] = 0;
  Csurfe[n] = Csurfw[n] = Csurfn[n] = Csurfs[n] = Csurft[n] = Csurfb[n] = 0;
  for (int e = 0; e < Cchildren.dim(1); ++e) Cchildren[n][e] = 0;
  Ctype[n] = 0;
}

// The record of a level; it counts in NoBlocks from the start of the level,
// except the first level's, which counts once all its cells are made.
void PrepareLevelRecord(int record, int level) {
  BlockRecord& r = Blocks[record];
  r.GridLevel = level;
  r.Type = 0;
  r.WetDryBlock = 0;
  r.NestLevel = 0;
  r.FirstCell = NoCells + 1;
  r.FirstSurface = NoSurfaces + 1;
  r.FirstPoint = NoPoints;
}

void EndLevelRecord() {
  BlockRecord& r = Blocks[NoBlocks];
  r.LastCell = NoCells;
  r.LastSurface = NoSurfaces;
  r.LastPoint = NoPoints;
  CellFirst = r.FirstCell;
  CellLast = NoCells;
  // Level cells of different blocks are joined only with each other.
  if (NoConnections > 0) JoinOpenSides(r.FirstCell, NoCells);
}

bool FaceRoom() { return NoSurfaces + 6 < MaxFlater - 1; }

}  // namespace

int BuildMultiLevelCells() {
  if (NoGridLevels < 1 || Cchildren.empty() || GridCell.empty()) return 1;
  // The counts go back to the grid's own; what the levels wrote stays noted.
  NoteCellListExtent();
  // A hydrostatic block built after the grid gives its cells, faces and
  // points back: the level faces take the numbers after NoSurfacesGrid.
  if (NoBlocks >= 1 && NoBlocks < MaxBlockRecords && Blocks[NoBlocks].Type == 1) {
    NoCells = Blocks[NoBlocks].FirstCell - 1;
    NoPoints = Blocks[NoBlocks].FirstPoint;
  }
  NoSurfaces = NoSurfacesGrid;
  NoBlocks = NoBlocksGrid;
  NoConnections = NoConnectionsGrid;
  NoConnSurfaces = NoConnSurfacesGrid;
  const int gridBlocks = NoBlocks;
  if (gridBlocks + NoGridLevels - 1 > MaxBlockRecords - 1) {
    GridRefusal("Error: Too many blocks for the grid levels\n");
    return -1;
  }

  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  // The whole map: the level slots may lie above nk + 1 on shallow grids,
  // and an earlier build's cells there must not be taken for this one's.
  const int depth = (int)GridCell.dim(2);
  for (int i = 0; i <= ni + 1; ++i)
    for (int j = 0; j <= nj + 1; ++j)
      for (int k = 0; k < depth; ++k) GridCell[i][j][k] = 0;

  auto gridBlock = [](int b) { return Blocks[b].GridLevel == 0; };
  auto bottomCell = [](int i, int j) { return (int)GridZ[i][j][0]; };

  // Room for every level-2 cell before any is numbered.
  int columns = 0;
  for (int b = 1; b <= gridBlocks; ++b) {
    if (!gridBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i)
        if (bottomCell(i, j) >= 1) ++columns;
  }
  if (NoCells + columns > MaxCeller - 3) return Failure("\t\t\t\t", "cell numbers in");

  // Level 2: one cell per column.
  PrepareLevelRecord(gridBlocks + 1, 2);
  for (int b = 1; b <= gridBlocks; ++b) {
    if (!gridBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i) {
        const int bottom = bottomCell(i, j);
        if (bottom < 1 || bottom > MaxCeller - 1) continue;
        const int n = ++NoCells;
        ClearLevelCell(n);
        GridCell[i][j][1] = n;
        Cchildren[n][1] = bottom;
        int top = bottom, steps = 0;
        for (int c = bottom; c > 0 && steps++ < MaxCeller; c = Ccellt[c]) {
          Cchildren[c][0] = n;
          top = c;
        }
        if (NoGridLevels >= 3) Cchildren[n][4] = top;
      }
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i) {
        const int n = GridCell[i][j][1];
        if (n < 1) continue;
        const int bottom = Cchildren[n][1];
        int top = bottom, steps = 0;
        while (Ccellt[top] > 0 && steps++ < MaxCeller) top = Ccellt[top];
        TakeCorners(n, {bottom, bottom, bottom, bottom, top, top, top, top});
        Ccells[n] = GridCell[i][j - 1][1];
        Ccelln[n] = GridCell[i][j + 1][1];
        Ccelle[n] = GridCell[i + 1][j][1];
        Ccellw[n] = GridCell[i - 1][j][1];
        Ccellt[n] = Ccellb[n] = 0;
        if (!FaceRoom()) return Failure("\t\t\t\t\t", "NoSurfaces with");
        MakeLevelFaces(n);
      }
  }
  ++NoBlocks;
  EndLevelRecord();

  // Levels 3 and up: complete 2 x 2 groups of the level below, i outer.
  for (int L = 3; L <= NoGridLevels; ++L) {
    ++NoBlocks;
    PrepareLevelRecord(NoBlocks, L);
    const int s = (int)std::pow(2.0, L - 2), h = (int)std::pow(2.0, L - 3);
    for (int b = 1; b <= gridBlocks; ++b) {
      if (!gridBlock(b)) continue;
      const BlockRecord& r = Blocks[b];
      for (int i = r.IFirst; i <= r.ILast; i += s)
        for (int j = r.JFirst; j <= r.JLast; j += s) {
          if (i + h > ni + 1 || j + h > nj + 1) continue;
          const int a = GridCell[i][j][L - 2], bb = GridCell[i][j + h][L - 2];
          const int c = GridCell[i + h][j + h][L - 2], d = GridCell[i + h][j][L - 2];
          if (a < 1 || bb < 1 || c < 1 || d < 1) continue;
          if (NoCells + 1 > MaxCeller - 3) {
            ++NoCells;
            return Failure("\t\t\t\t", "cell numbers in");
          }
          const int n = ++NoCells;
          ClearLevelCell(n);
          GridCell[i][j][L - 1] = n;
          const int ch[4] = {a, bb, c, d};
          for (int e = 0; e < 4; ++e) {
            Cchildren[ch[e]][0] = n;
            if (e + 1 < Cchildren.dim(1)) Cchildren[n][e + 1] = ch[e];
          }
        }
      auto levelCell = [&](int ii, int jj) {
        if (ii < 0 || jj < 0 || ii > ni + 1 || jj > nj + 1) return 0;
        return GridCell[ii][jj][L - 1];
      };
      for (int i = r.IFirst; i <= r.ILast; i += s)
        for (int j = r.JFirst; j <= r.JLast; j += s) {
          const int n = levelCell(i, j);
          if (n < 1) continue;
          const int a = Cchildren[n][1], bb = Cchildren[n][2], c = Cchildren[n][3], d = Cchildren[n][4];
          TakeCorners(n, {a, d, c, bb, a, d, c, bb});
          Ccells[n] = levelCell(i, j - s);
          Ccelln[n] = levelCell(i, j + s);
          Ccellw[n] = levelCell(i - s, j);
          Ccelle[n] = levelCell(i + s, j);
          Ccellt[n] = Ccellb[n] = 0;
          if (!FaceRoom()) return Failure("\t\t\t\t\t\t", "NoSurfaces with");
          MakeLevelFaces(n);
        }
    }
    EndLevelRecord();
  }
  return 1;
}

bool MultiLevelCellsPending() {
  return NoGridLevels >= 2 && !Cchildren.empty() && !GridCell.empty() && NoBlocks >= 1 && NoBlocks < MaxBlockRecords &&
         Blocks[NoBlocks].GridLevel == 0;
}

bool MultiLevelCounts(int& cells, int& faces) {
  // What the build changes besides the entries after the counts, which no
  // one reads: the counts and ranges, the block records, the map, the
  // parents of the cells.
  const int kept[8] = {NoCells, NoPoints, NoSurfaces, NoBlocks, NoConnections, NoConnSurfaces, CellFirst, CellLast};
  std::vector<BlockRecord> records(Blocks, Blocks + MaxBlockRecords);
  std::vector<int> map(GridCell.data(), GridCell.data() + GridCell.size());
  std::vector<int> parents((size_t)NoCells + 1);
  for (int c = 0; c <= NoCells; ++c) parents[(size_t)c] = Cchildren[c][0];
  const bool built = BuildMultiLevelCells() >= 0;
  cells = NoCells;
  faces = NoSurfaces;
  std::copy(records.begin(), records.end(), Blocks);
  std::copy(map.begin(), map.end(), GridCell.data());
  NoCells = kept[0];
  for (int c = 0; c <= NoCells; ++c) Cchildren[c][0] = parents[(size_t)c];
  NoPoints = kept[1];
  NoSurfaces = kept[2];
  NoBlocks = kept[3];
  NoConnections = kept[4];
  NoConnSurfaces = kept[5];
  CellFirst = kept[6];
  CellLast = kept[7];
  return built;
}

int CellsWithPendingLevels() {
  int cells = 0, faces = 0;
  return MultiLevelCellsPending() && MultiLevelCounts(cells, faces) ? cells : 0;
}

}  // namespace telvo
