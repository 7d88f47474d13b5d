/*
 * Puts the engine's global arrays into a small known state for tests that write and read a grid.
 * The order of calls is start, which allocates the arrays, then the cell list, then the
 * companions, which refer to faces of that list. Clearing afterwards empties the same globals but
 * keeps the allocation and the grid sizes, so a read has to bring the data back. Cell, face and
 * point numbers start at 1, and 0 stands for no cell.
 */
#include "files/small_grid.h"

#include <sstream>
#include <vector>

#include "control/kread.h"
#include "model/alloc.h"
#include "model/model.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test {

void StartEngineForGrid(const SmallGrid& g, const std::string& control, const std::function<void()>& settings) {
  // The control text is read first, so the sizes and start values assigned below replace whatever
  // it set.
  ReadControlUpToChecks(control);
  NoGridLinesI = g.ni;
  NoGridLinesJ = g.nj;
  NoGridLinesK = g.nk;
  MaxCeller = 2000;
  MaxFlater = 8000;
  MaxPoints = 12000;
  MaxNested = 100;
  MaxEdges = 50;
  // Start values of the control file's readers.
  Strickler = 50.0;
  Roughness = -2.0;
  for (int k = 0; k < 10; ++k) {
    GroupDischarge[k] = -1.0;
    GroupZeroGradient[k] = -1;
  }
  OutputInterval[0] = 1000000;
  // Runs last before the allocation, so a test can still override any value set above; an empty
  // function is skipped.
  if (settings) settings();
  KreadAfterPass();
  InitDoneFlag = 1;
  AllocateUnstructuredArrays();
}

int SmallCell(const SmallGrid& g, int i, int j, int k) {
  const int nJ = g.jLast - g.jFirst + 1;
  // Counts levels fastest, then j, then i, the same order in which BuildSmallCellList creates
  // cells. With the default grid, column (3, 2) at level 1 gives (1 * 3 + 0) * 2 + 1 = 7. The
  // range is not checked, so callers test the column first.
  return ((i - g.iFirst) * nJ + (j - g.jFirst)) * g.cellsPerColumn + k;
}

namespace {

int AddPoint(int i, int j, int k) {
  // Each call makes a new point, even where a neighbouring cell already has one at the same place.
  const int p = ++NoPoints;
  Pointx[p] = GridX[i][j];
  Pointy[p] = GridY[i][j];
  Pointz[p] = GridZ[i][j][k];
  return p;
}

int AddFace(int a, int b, int c, int d, int cell1, int cell2) {
  const int f = ++NoSurfaces;
  // The callers pass the corners in order around the face; a and c, which are opposite corners, go
  // to Fpoint1 and Fpoint2, the other diagonal to Fpoint3 and Fpoint4.
  Fpoint1[f] = a;
  Fpoint3[f] = b;
  Fpoint2[f] = c;
  Fpoint4[f] = d;
  Fcell1[f] = cell1;
  Fcell2[f] = cell2;
  return f;
}

}  // namespace

void BuildSmallCellList(const SmallGrid& g) {
  FixtureBlock b;
  b.iFirst = g.iFirst;
  b.iLast = g.iLast;
  b.jFirst = g.jFirst;
  b.jLast = g.jLast;
  // The block comes first because AddPoint copies its coordinates from the grid arrays.
  FillFixtureBlock(b, [](int i, int j) {
    return FixturePoint{3.0 * i + 0.25 * j, 2.0 * j + 0.125 * i, -0.5 + 0.01 * i, 1.5};
  });
  // Restarting at 0 makes the running cell number agree with SmallCell. The default grid ends with
  // 24 cells, 144 faces and 192 points.
  NoCells = NoSurfaces = NoPoints = 0;
  const int m = g.cellsPerColumn;
  BlockRecord& r = Blocks[1];
  r.FirstCell = 1;
  r.FirstSurface = 1;
  r.FirstPoint = 1;
  r.BlockDepth = 1.25;
  r.BlockLevel = -0.75;
  auto exists = [&](int i, int j) { return i >= g.iFirst && i <= g.iLast && j >= g.jFirst && j <= g.jLast; };
  for (int i = g.iFirst; i <= g.iLast; ++i)
    for (int j = g.jFirst; j <= g.jLast; ++j) {
      for (int k = 1; k <= m; ++k) {
        const int c = ++NoCells;
        // Column (i, j) lies between grid lines i - 1 and i, and j - 1 and j. These are its four
        // corners in order around it, used for p[0..3] at the bottom and p[4..7] at the top.
        const int ci[4] = {i - 1, i, i, i - 1};
        const int cj[4] = {j - 1, j - 1, j, j};
        int p[8];
        // Levels k and k + 1 of the grid lines, the top cell reaching the surface.
        const int lo = k, hi = (k == m) ? NoGridLinesK : k + 1;
        for (int q = 0; q < 4; ++q) p[q] = AddPoint(ci[q], cj[q], lo);
        for (int q = 0; q < 4; ++q) p[q + 4] = AddPoint(ci[q], cj[q], hi);
        Cpoint1[c] = p[0]; Cpoint2[c] = p[1]; Cpoint3[c] = p[2]; Cpoint4[c] = p[3];
        Cpoint5[c] = p[4]; Cpoint6[c] = p[5]; Cpoint7[c] = p[6]; Cpoint8[c] = p[7];
        // The cell is second on its s, w and b faces and first on e, n and t, so a face points
        // towards rising i, j or k. The other side stays 0 even inside the block, because faces
        // are not shared.
        Csurfs[c] = AddFace(p[0], p[4], p[5], p[1], 0, c);
        Csurfe[c] = AddFace(p[1], p[2], p[6], p[5], c, 0);
        Csurfn[c] = AddFace(p[3], p[7], p[6], p[2], c, 0);
        Csurfw[c] = AddFace(p[0], p[3], p[7], p[4], 0, c);
        Csurfb[c] = AddFace(p[0], p[1], p[2], p[3], 0, c);
        Csurft[c] = AddFace(p[4], p[5], p[6], p[7], c, 0);
        // Neighbours are linked by number alone, which also works for cells not created yet: cell
        // 1 of the default grid gets 7 in Ccelle and 3 in Ccelln.
        Ccells[c] = exists(i, j - 1) ? SmallCell(g, i, j - 1, k) : 0;
        Ccelle[c] = exists(i + 1, j) ? SmallCell(g, i + 1, j, k) : 0;
        Ccelln[c] = exists(i, j + 1) ? SmallCell(g, i, j + 1, k) : 0;
        Ccellw[c] = exists(i - 1, j) ? SmallCell(g, i - 1, j, k) : 0;
        Ccellb[c] = k > 1 ? c - 1 : 0;
        Ccellt[c] = k < m ? c + 1 : 0;
      }
      // Index 0 of GridZ holds the number of the column's bottom cell, not a height.
      GridZ[i][j][0] = SmallCell(g, i, j, 1);
    }
  r.LastCell = NoCells;
  r.LastSurface = NoSurfaces;
  r.LastPoint = NoPoints;
  NoCellsSaved = NoCells;
  NoSurfacesGrid = NoSurfaces;
  NoBlocksGrid = NoBlocks;
  NoConnectionsGrid = NoConnections;
  NoConnSurfacesGrid = NoConnSurfaces;
}

void AddCompanions() {
  DischargeGroup& d = DischargeGroups[1];
  d.Inflow = 1;
  d.ZeroGradient = 0;
  d.Component = 2;
  d.LevelFrom = 1;
  d.LevelTo = 151;
  d.NoSurfaces = 3;
  // Needs the cell list with at least three cells; in the default grid these are faces on the
  // block's side at iFirst.
  d.Surfaces[0] = Csurfw[1];
  d.Surfaces[1] = Csurfw[2];
  d.Surfaces[2] = Csurfw[3];
  d.NoPoints = 2;
  d.X[0] = 3.5;
  d.Y[0] = 4.25;
  d.X[1] = 3.5;
  d.Y[1] = 8.125;
  d.Discharge = 1234.5;
  d.Concentration = 0.75;
  DischargeGroups[4].Inflow = 0;
  DischargeGroups[4].Discharge = -2.5;
  // The live and the saved count are set together, so they stay equal as BuildSmallCellList left
  // them.
  NoConnections = NoConnectionsGrid = 1;
  Connections[0] = Connection{2, 3, 4, 5};
  NoConnSurfaces = NoConnSurfacesGrid = 2;
  ConnSurfaces[1][0] = 7;
  ConnSurfaces[1][1] = 9;
  ConnSurfaces[2][0] = 11;
  ConnSurfaces[2][1] = 13;
  SurfSources[3].Component = 1;
  SurfSources[3].NoCells = 2;
  SurfSources[3].Discharge = 0.5;
  // These cells are stored from index 1, unlike the group's surfaces and points, which start at 0.
  SurfSources[3].Cells[1] = 2;
  SurfSources[3].Cells[2] = 4;
  NoNestEntries = 2;
  for (int e = 1; e <= 2; ++e) {
    NestTag[e] = 10 + e;
    NestSurf[e] = 20 + e;
    NestCell[e] = e;
    NestBlock[e] = 1;
    // The nested values are exact binary fractions, so they can be compared without a tolerance;
    // for example q = 3 and x = 1 give a NestDir of -2.5.
    NestFlux[e] = 0.125 * e;
    for (int q = 0; q < 4; ++q) {
      NestDonor[e][q] = q;
      NestWeights[e][q] = 0.25 * q;
      for (int x = 0; x < 3; ++x) NestDir[e][q][x] = 0.5 * x - q;
    }
  }
}

void ClearGridFileState() {
  for (auto* a : {&Pointx, &Pointy, &Pointz}) a->zero();
  for (auto* a : {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8, &Csurfs, &Csurfe,
                  &Csurfn, &Csurfw, &Csurfb, &Csurft, &Ccells, &Ccelle, &Ccelln, &Ccellw, &Ccellb, &Ccellt, &Fpoint1,
                  &Fpoint2, &Fpoint3, &Fpoint4, &Fcell1, &Fcell2})
    a->zero();
  for (int b = 1; b < MaxBlockRecords; ++b) Blocks[b] = BlockRecord{};
  for (auto& c : Connections) c = Connection{};
  ConnSurfaces.zero();
  for (auto& d : DischargeGroups) {
    // The surface and point lists keep their old entries here; only their counts go to 0.
    d.Inflow = d.ZeroGradient = d.Component = d.LevelFrom = d.LevelTo = d.NoSurfaces = d.NoPoints = 0;
    d.Discharge = d.Concentration = 0.0;
  }
  for (auto& s : SurfSources) s = SurfSource{};
  for (auto* a : {&NestTag, &NestSurf, &NestCell, &NestBlock}) a->zero();
  NestFlux.zero();
  NestDonor.zero();
  NestWeights.zero();
  NestDir.zero();
  // Only the bottom cell numbers are cleared, including those on the rim; the grid heights from
  // index 1 up stay.
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) GridZ[i][j][0] = 0.0;
  NoPoints = NoCells = NoSurfaces = NoBlocks = NoConnections = NoConnSurfaces = NoNestEntries = 0;
  NoCellsSaved = NoSurfacesGrid = NoBlocksGrid = NoConnectionsGrid = NoConnSurfacesGrid = 0;
}

namespace {
}  // namespace

}  // namespace telvo::test
