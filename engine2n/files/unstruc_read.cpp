// Reader of the cell-list grid file `unstruc`, current and older layout.
//
// Every count is tested against its table before a record is read and every
// number that names a point, cell, face or block is tested against the counts
// of the file, so that nothing read can index past an array.  A file that
// fails after its header leaves an empty cell list behind.
#include <cstdio>

#include "control/control_scan.h"
#include "files/unstruc.h"
#include "model/cell_list_extent.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr int MaxFileBlocks = 99;
constexpr int MaxFileConnections = 200;

struct FileCounts {
  int points = 0, cells = 0, faces = 0, blocks = 0, connections = 0, pairs = 0, nested = 0;
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

void EmptyCellList() {
  NoteCellListExtent();
  NoPoints = NoCells = NoSurfaces = NoBlocks = NoConnections = NoConnSurfaces = NoNestEntries = 0;
  NoCellsSaved = NoSurfacesGrid = NoBlocksGrid = NoConnectionsGrid = NoConnSurfacesGrid = 0;
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) GridZ[i][j][0] = 0.0;
}

// Grid points of column (i, j) from its bottom cell c and the top cell of its
// column.
void RebuildColumnCorners(int i, int j, int c, const FileCounts& n) {
  const int nk = NoGridLinesK;
  const int ci[4] = {i - 1, i, i, i - 1};
  const int cj[4] = {j - 1, j - 1, j, j};
  const int bottom[4] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c]};
  for (int q = 0; q < 4; ++q) {
    GridX[ci[q]][cj[q]] = Pointx[bottom[q]];
    GridY[ci[q]][cj[q]] = Pointy[bottom[q]];
  }
  GridPointExtent& e = UnstrucExtent;
  if (GridX[i][j] > e.xmax) e.xmax = GridX[i][j];
  if (GridX[i][j] < e.xmin) e.xmin = GridX[i][j];
  if (GridY[i][j] > e.ymax) e.ymax = GridY[i][j];
  if (GridY[i][j] < e.ymin) e.ymin = GridY[i][j];
  for (int q = 0; q < 4; ++q) {
    GridZ[ci[q]][cj[q]][1] = Pointz[bottom[q]];
    GridPointValues[0][ci[q]][cj[q]] = Pointz[bottom[q]];
  }
  // A column of the file may link its cells in a ring; the walk stops after
  // as many steps as there are cells.
  int top = c;
  for (int steps = 0; Ccellt[top] > 0 && steps < n.cells; ++steps) top = Ccellt[top];
  const int upper[4] = {Cpoint5[top], Cpoint6[top], Cpoint7[top], Cpoint8[top]};
  for (int q = 0; q < 4; ++q) {
    GridZ[ci[q]][cj[q]][nk] = Pointz[upper[q]];
    GridZ[ci[q]][cj[q]][nk + 1] = Pointz[upper[q]];
  }
}

// The records after the header; 0, or the failure code.
int ReadRecords(FILE* f, int flag, const FileCounts& n) {
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  for (int p = 1; p <= n.points; ++p) std::fscanf(f, "%lf %lf %lf\n", &Pointx[p], &Pointy[p], &Pointz[p]);

  for (int c = 1; c <= n.cells; ++c) {
    int* const v[20] = {&Cpoint1[c], &Cpoint2[c], &Cpoint3[c], &Cpoint4[c], &Cpoint5[c], &Cpoint6[c], &Cpoint7[c],
                        &Cpoint8[c], &Csurfs[c],  &Csurfe[c],  &Csurfn[c],  &Csurfw[c],  &Csurfb[c],  &Csurft[c],
                        &Ccells[c],  &Ccelle[c],  &Ccelln[c],  &Ccellw[c],  &Ccellb[c],  &Ccellt[c]};
    for (int k = 0; k < 20; ++k) std::fscanf(f, "%d ", v[k]);
    std::fscanf(f, "\n");
    for (int k = 0; k < 8; ++k)
      if (!InRange(*v[k], 1, n.points)) return -5;
    for (int k = 8; k < 14; ++k)
      if (!InRange(*v[k], 0, n.faces)) return -5;
    for (int k = 14; k < 20; ++k)
      if (!InRange(*v[k], 0, n.cells)) return -5;
  }

  for (int s = 1; s <= n.faces; ++s) {
    int* const v[6] = {&Fpoint1[s], &Fpoint3[s], &Fpoint2[s], &Fpoint4[s], &Fcell1[s], &Fcell2[s]};
    for (int k = 0; k < 6; ++k) std::fscanf(f, "%d ", v[k]);
    std::fscanf(f, "\n");
    for (int k = 0; k < 4; ++k)
      if (!InRange(*v[k], 1, n.points)) return -5;
    if (!InRange(Fcell1[s], 0, n.cells) || !InRange(Fcell2[s], 0, n.cells)) return -5;
  }

  int got = 19;
  for (int b = 1; b <= n.blocks; ++b) {
    BlockRecord& r = Blocks[b];
    got = std::fscanf(f, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %lf %lf\n", &r.IFirst, &r.ILast,
                      &r.JFirst, &r.JLast, &r.NestLevel, &r.FixedLevels, &r.NoLevels, &r.Mark1, &r.Mark2, &r.Mark3,
                      &r.FirstCell, &r.LastCell, &r.FirstSurface, &r.LastSurface, &r.FirstPoint, &r.LastPoint,
                      &r.Type, &r.BlockDepth, &r.BlockLevel);
    if (r.ILast > 2) r.Active = 1;
    if (r.JLast >= nj) return -54;
    if (r.ILast >= ni) return -55;
  }
  if (got != 19) return -6;
  // Only once every line is in: a short line leaves fields of the record as
  // they were, and a file cut short inside its last line is -6.
  for (int b = 1; b <= n.blocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.IFirst < 1 || r.JFirst < 1) return -5;
    // The ranges are used as loop bounds over the cell, face and point tables.
    if (!InRange(r.FirstCell, 0, MaxCeller - 1) || !InRange(r.LastCell, 0, MaxCeller - 1) ||
        !InRange(r.FirstSurface, 0, MaxFlater - 1) || !InRange(r.LastSurface, 0, MaxFlater - 1) ||
        !InRange(r.FirstPoint, 0, MaxPoints - 1) || !InRange(r.LastPoint, 0, MaxPoints - 1))
      return -5;
  }

  for (int c = 0; c < n.connections; ++c) {
    Connection& k = Connections[c];
    std::fscanf(f, "%d %d %d %d\n", &k.i1, &k.i2, &k.j1, &k.j2);
    if (!InRange(k.i1, 0, ni + 1) || !InRange(k.i2, 0, ni + 1) || !InRange(k.j1, 0, nj + 1) ||
        !InRange(k.j2, 0, nj + 1))
      return -5;
  }
  for (int e = 1; e <= n.pairs; ++e) {
    std::fscanf(f, "%d %d\n", &ConnSurfaces[e][0], &ConnSurfaces[e][1]);
    if (!InRange(ConnSurfaces[e][0], 0, n.faces) || !InRange(ConnSurfaces[e][1], 0, n.faces)) return -5;
  }

  if (flag == 0 || flag == 1) {
    for (int k = 1; k <= 9; ++k) {
      DischargeGroup& g = DischargeGroups[k];
      int faces = 0, points = g.NoPoints;
      if (flag == 1) {
        std::fscanf(f, "%d %d %d %d %d %d %d %lf %lf\n", &g.Inflow, &g.ZeroGradient, &g.Component, &g.LevelFrom,
                    &g.LevelTo, &faces, &points, &g.Discharge, &g.Concentration);
      } else {
        std::fscanf(f, "%d %d %d %d %d %d %lf %lf\n", &g.Inflow, &g.ZeroGradient, &g.Component, &g.LevelFrom,
                    &g.LevelTo, &faces, &g.Discharge, &g.Concentration);
      }
      if (!InRange(faces, 0, MaxGroupSurfaces) || !InRange(points, 0, MaxGroupPoints)) return -5;
      g.NoSurfaces = faces;
      g.NoPoints = points;
      if (g.LevelTo <= NoGridLinesK && g.Discharge > 1e-20) {
        BoogiePrintf("Warning, low value on TO integer in dialog box for discharge group %d\n", k);
        if (flag == 1) {
          BoogiePrintf("Advice: if you are not sure what you are doing: increase number to at least %d \n",
                       NoGridLinesK + 2);
        } else {
          BoogiePrintf("Advice: if you are not sure what you are doing: increase number to at least %d,\n",
                       NoGridLinesK + 2);
          BoogiePrintf("Regenerate the discharge groups and make a new unstruc file\n\n");
        }
      }
      for (int s = 0; s < faces; ++s) {
        std::fscanf(f, "%d ", &g.Surfaces[s]);
        if (!InRange(g.Surfaces[s], 0, n.faces)) return -5;
      }
      std::fscanf(f, "\n");
      if (flag == 1)
        for (int q = 0; q < points; ++q) std::fscanf(f, "%lf %lf\n", &g.X[q], &g.Y[q]);
    }
  }

  for (int r = 0; r < NoSurfSourceRecords; ++r) {
    SurfSource& s = SurfSources[r];
    int cells = s.NoCells;
    std::fscanf(f, "%d %d %lf ", &s.Component, &cells, &s.Discharge);
    if (!InRange(cells, 0, MaxSurfSourceCells)) return -5;
    s.NoCells = cells;
    for (int c = 1; c <= cells; ++c) {
      std::fscanf(f, "%d ", &s.Cells[c]);
      if (!InRange(s.Cells[c], 0, n.cells)) return -5;
    }
    std::fscanf(f, "\n");
  }

  UnstrucExtent = GridPointExtent{};
  bool ended = false;
  for (int i = 1; i <= ni + 1; ++i) {
    for (int j = 1; j <= nj + 1; ++j) {
      if (ended) {
        GridZ[i][j][0] = 0.0;
        continue;
      }
      int cell = 0;
      char after = 0;
      if (std::fscanf(f, "%d%c", &cell, &after) < 2) {
        // The grid ends here: this entry, the rest of its row and the later
        // rows have no cells.
        ended = true;
        GridZ[i][j][0] = 0.0;
        continue;
      }
      if (!InRange(cell, 0, n.cells)) return -5;
      GridZ[i][j][0] = (double)cell;
      if (cell > 0) RebuildColumnCorners(i, j, cell, n);
      bool lineEnd = after == '\n';
      if (after == '\r') {
        int next = std::fgetc(f);
        if (next == '\n')
          lineEnd = true;
        else if (next != EOF)
          std::ungetc(next, f);
      }
      if (lineEnd) {
        for (int jj = j + 1; jj <= nj + 1; ++jj) GridZ[i][jj][0] = 0.0;
        break;
      }
    }
  }

  for (int e = 1; e <= n.nested; ++e) {
    std::fscanf(f, "%d %d %d %d %lf\n", &NestTag[e], &NestSurf[e], &NestCell[e], &NestBlock[e], &NestFlux[e]);
    if (!InRange(NestSurf[e], 0, n.faces) || !InRange(NestCell[e], 0, n.cells) || !InRange(NestBlock[e], 0, n.blocks))
      return -5;
    for (int q = 0; q < 4; ++q) {
      std::fscanf(f, "%d %lf %lf %lf %lf\n", &NestDonor[e][q], &NestWeights[e][q], &NestDir[e][q][0],
                  &NestDir[e][q][1], &NestDir[e][q][2]);
      if (!InRange(NestDonor[e][q], 0, n.cells)) return -5;
    }
  }
  return 0;
}

}  // namespace

int ReadUnstrucFile() {
  if (!EnsureUnstructuredArrays()) return -1;
  FILE* f = OpenTextForReading("unstruc");
  if (!f) {
    SetMessageText("cannot open file 'unstruc' ");
    BoogiePrintf("Error: can not open unstruc file\n");
    return -4;
  }
  FileCounts n;
  int first = 0;
  const int header = std::fscanf(f, "%d %d %d %d %d %d %d", &first, &n.cells, &n.faces, &n.blocks, &n.connections,
                                 &n.pairs, &n.nested);
  if (header == 7 && n.blocks < NoG25Blocks)
    FatalStop(1, "Error on first integer on G 25 data set in control file\n");
  // The first value is the point count of the older layout, or the layout
  // flag of the current one, followed by the point count.
  int flag = first;
  n.points = first;
  bool ok = header == 7;
  if (ok) {
    if (first >= 11 || first == 0) {
      flag = 0;
      std::fscanf(f, "\n");
    } else {
      ok = std::fscanf(f, " %d\n", &n.points) == 1;
    }
  }
  ok = ok && InRange(n.points, 0, MaxPoints - 1) && InRange(n.cells, 0, MaxCeller - 1) &&
       InRange(n.faces, 0, MaxFlater - 1) && InRange(n.pairs, 0, MaxEdges - 1) && InRange(n.blocks, 0, MaxFileBlocks) &&
       InRange(n.connections, 0, MaxFileConnections) &&
       (n.nested == 0 || (!NestTag.empty() && InRange(n.nested, 0, MaxNested - 1)));
  if (!ok) {
    std::fclose(f);
    EmptyCellList();
    SetMessageText(" Error reading unstruc file - arrays ");
    return -5;
  }
  // The file's grid may be smaller than the one it replaces.
  NoteCellListExtent();
  NoPoints = n.points;
  NoCells = NoCellsSaved = n.cells;
  NoSurfaces = NoSurfacesGrid = n.faces;
  NoBlocks = NoBlocksGrid = n.blocks;
  NoConnections = NoConnectionsGrid = n.connections;
  NoConnSurfaces = NoConnSurfacesGrid = n.pairs;
  NoNestEntries = n.nested;
  const int r = ReadRecords(f, flag, n);
  std::fclose(f);
  if (r < 0) {
    EmptyCellList();
    if (r == -5) SetMessageText(" Error reading unstruc file - arrays ");
    return r;
  }
  return SetUpAfterUnstrucRead();
}

}  // namespace telvo
