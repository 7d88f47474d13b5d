#include "flow/appended_blocks.h"

#include <vector>

#include "flow/column_walk.h"
#include "flow/water_solve_multilevel.h"
#include "model/model.h"

namespace telvo {

namespace {

bool Record(int b) { return b >= 1 && b < MaxBlockRecords; }

// The cells and faces of the records from..to follow each other and the
// grid's without a gap, up to the live counts.
bool Contiguous(int from, int to) {
  int cell = NoCellsSaved, face = NoSurfacesGrid;
  for (int b = from; b <= to; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.FirstCell != cell + 1 || r.FirstSurface != face + 1 || r.LastCell < cell || r.LastSurface < face)
      return false;
    cell = r.LastCell;
    face = r.LastSurface;
  }
  return cell == NoCells && face == NoSurfaces;
}

bool DepthAveragedOnly() {
  return NoBlocks == NoBlocksGrid + 1 && Blocks[NoBlocks].Type == 1 && DepthAveragedBlockMatches();
}

bool LevelsOnly() {
  if (NoGridLevels < 2 || NoBlocks - NoBlocksGrid != NoGridLevels - 1 || Cchildren.empty()) return false;
  for (int L = 2; L <= NoGridLevels; ++L) {
    const BlockRecord& r = Blocks[NoBlocksGrid + L - 1];
    if (r.GridLevel != L || r.Type != 0) return false;
  }
  return true;
}

bool IsCell(int c) { return c >= 1 && c <= NoCells; }

// The face of coarse cell a towards coarse cell b, with the sign that turns
// a flux from a to b into the face's own (from its first cell to its
// second); 0 when the two have no face in common.
int FaceBetween(int a, int b, double& sign) {
  for (const int f : {Csurfe[a], Csurfw[a], Csurfn[a], Csurfs[a]}) {
    if (f < 1 || f > NoSurfaces) continue;
    if (Fcell1[f] == a && Fcell2[f] == b) {
      sign = 1.0;
      return f;
    }
    if (Fcell1[f] == b && Fcell2[f] == a) {
      sign = -1.0;
      return f;
    }
  }
  return 0;
}

// The faces of record b: 0, then, for every finer face first..last between
// cells that stand in two different cells of b (`coarse`), its flux added
// to the face between those two.
void SumFaces(int b, const std::vector<int>& coarse, int first, int last) {
  const BlockRecord& r = Blocks[b];
  for (int f = r.FirstSurface; f <= r.LastSurface; ++f) Fflux[f] = 0.0;
  for (int g = first; g <= last; ++g) {
    const int c1 = Fcell1[g], c2 = Fcell2[g];
    if (!IsCell(c1) || !IsCell(c2)) continue;
    const int a = coarse[(size_t)c1], z = coarse[(size_t)c2];
    if (a == 0 || z == 0 || a == z) continue;
    double sign = 0.0;
    if (const int f = FaceBetween(a, z, sign)) Fflux[f] += sign * Fflux[g];
  }
}

Array1<double>* const kFields[6] = {&Cvelx, &Cvely, &Cvelz, &Ckinen, &Cepsilon, &Pres};

void RebuildDepthAveraged() {
  std::vector<int> coarse((size_t)NoCells + 1, 0);
  ForDepthAveragedColumns(ColumnBlocks::Every, [&](int top, int da) {
    double volume = 0.0, sums[6] = {};
    int cells = 0;
    ForColumnDown(top, [&](int c) {
      coarse[(size_t)c] = da;
      volume += Volume[c];
      ++cells;
      for (int v = 0; v < 6; ++v) sums[v] += Volume[c] * (*kFields[v])[c];
    });
    // A column without volume (no geometry yet) takes the plain mean.
    if (!(volume > 0.0)) {
      volume = cells;
      for (double& s : sums) s = 0.0;
      ForColumnDown(top, [&](int c) {
        for (int v = 0; v < 6; ++v) sums[v] += (*kFields[v])[c];
      });
    }
    if (cells > 0)
      for (int v = 0; v < 6; ++v) (*kFields[v])[da] = sums[v] / volume;
  });
  SumFaces(NoBlocks, coarse, 1, NoSurfacesGrid);
}

void RebuildLevels() {
  for (int L = 2; L <= NoGridLevels; ++L) RestrictLevel(L);
  // The cells of each level stand in their parents on the level above.
  int fineFirst = 1, fineLast = NoCellsSaved, faceFirst = 1, faceLast = NoSurfacesGrid;
  for (int L = 2; L <= NoGridLevels; ++L) {
    const int b = NoBlocksGrid + L - 1;
    const BlockRecord& r = Blocks[b];
    std::vector<int> coarse((size_t)NoCells + 1, 0);
    for (int c = fineFirst; c <= fineLast; ++c) {
      const int parent = Cchildren[c][0];
      if (parent >= r.FirstCell && parent <= r.LastCell) coarse[(size_t)c] = parent;
    }
    SumFaces(b, coarse, faceFirst, faceLast);
    fineFirst = r.FirstCell;
    fineLast = r.LastCell;
    faceFirst = r.FirstSurface;
    faceLast = r.LastSurface;
  }
}

}  // namespace

bool AppendedBlocksRebuildable() {
  if (NoBlocksGrid < 1 || NoBlocks <= NoBlocksGrid || !Record(NoBlocks) || NoConnections != NoConnectionsGrid)
    return false;
  if (NoCellsSaved < 1 || NoCellsSaved > NoCells || NoSurfacesGrid > NoSurfaces) return false;
  return (DepthAveragedOnly() || LevelsOnly()) && Contiguous(NoBlocksGrid + 1, NoBlocks);
}

void RebuildAppendedBlocks() {
  if (!AppendedBlocksRebuildable()) return;
  if (DepthAveragedOnly())
    RebuildDepthAveraged();
  else
    RebuildLevels();
}

}  // namespace telvo
