/*
 * Builds small box grids directly in the engine's global arrays. StartCellTest comes first, as it
 * sizes and allocates them; SetBlock then gives a block its index range, and BuildCellBox fills
 * that range with cells, corner points and faces. Numbers continue from the global counters, so
 * blocks built one after another get ranges of their own.
 */
#include "support/cell_box.h"

#include <map>
#include <tuple>

#include "control/kread.h"
#include "model/alloc.h"
#include "model/model.h"
#include "support/engine_stage.h"

namespace telvo::test {

void StartCellTest(const std::function<void()>& settings) { StartCellTest("\n", settings); }

void StartCellTest(const std::string& control, const std::function<void()>& settings) {
  ReadControlUpToChecks(control);
  NoGridLinesI = 30;
  NoGridLinesJ = 20;
  NoGridLinesK = 12;
  MaxCeller = 5000;
  MaxFlater = 20000;
  MaxPoints = 5000;
  // Runs after the defaults and before the allocation, so a test can still change the sizes here.
  if (settings) settings();
  KreadAfterPass();
  InitDoneFlag = 1;
  AllocateUnstructuredArrays();
}

void SetBlock(int block, int iFirst, int iLast, int jFirst, int jLast, int nestLevel) {
  BlockRecord& r = Blocks[block];
  r = BlockRecord{};
  r.IFirst = iFirst;
  r.ILast = iLast;
  r.JFirst = jFirst;
  r.JLast = jLast;
  r.NestLevel = nestLevel;
  r.Visible = 1;
  // Only ever raised, so blocks may be set in any order.
  if (NoBlocks < block) NoBlocks = block;
}

void BuildCellBox(int block, int layers, const CornerFn& corner, const WetFn& wet) {
  BlockRecord& r = Blocks[block];
  // Without a wet function the whole range is wet; indices outside it are dry.
  auto isWet = [&](int i, int j) {
    return i >= r.IFirst && i <= r.ILast && j >= r.JFirst && j <= r.JLast && (!wet || wet(i, j));
  };
  // Cells.
  std::map<std::tuple<int, int, int>, int> cellAt;
  r.FirstCell = NoCells + 1;
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j) {
      GridZ[i][j][0] = 0.0;
      if (!isWet(i, j)) continue;
      for (int k = 1; k <= layers; ++k) {
        // A column is numbered upwards without gaps, so the cells below and above are c - 1 and c
        // + 1, with 0 at the ends. With 3 layers in an empty grid the first wet column gets 1 to
        // 3, the next starts at 4.
        const int c = ++NoCells;
        cellAt[{i, j, k}] = c;
        if (k == 1) GridZ[i][j][0] = c;
        Ccellb[c] = k > 1 ? c - 1 : 0;
        Ccellt[c] = k < layers ? c + 1 : 0;
      }
    }
  r.LastCell = NoCells;
  // 0 stands for a dry or outside cell; the face loops rely on it.
  auto cell = [&](int i, int j, int k) {
    auto it = cellAt.find({i, j, k});
    return it == cellAt.end() ? 0 : it->second;
  };
  // Points.
  std::map<std::tuple<int, int, int>, int> pointAt;
  r.FirstPoint = NoPoints + 1;
  // A point is made when first asked for and reused afterwards, so adjoining cells of the block
  // share their corners.
  auto point = [&](int i, int j, int k) {
    auto key = std::make_tuple(i, j, k);
    auto it = pointAt.find(key);
    if (it != pointAt.end()) return it->second;
    const int p = ++NoPoints;
    Corner3 q = corner(i, j, k);
    Pointx[p] = q.x;
    Pointy[p] = q.y;
    Pointz[p] = q.z;
    pointAt[key] = p;
    return p;
  };
  for (auto& [key, c] : cellAt) {
    auto [i, j, k] = key;
    Cpoint1[c] = point(i - 1, j - 1, k);
    Cpoint2[c] = point(i, j - 1, k);
    Cpoint3[c] = point(i, j, k);
    Cpoint4[c] = point(i - 1, j, k);
    Cpoint5[c] = point(i - 1, j - 1, k + 1);
    Cpoint6[c] = point(i, j - 1, k + 1);
    Cpoint7[c] = point(i, j, k + 1);
    Cpoint8[c] = point(i - 1, j, k + 1);
  }
  // Already final: each face below uses only corners of a cell it touches, so it adds no points.
  r.LastPoint = NoPoints;
  // Faces, each oriented from its low-side cell into its high-side cell.
  r.FirstSurface = NoSurfaces + 1;
  auto face = [&](int c1, int c2, int p1, int p2, int p3, int p4) {
    const int f = ++NoSurfaces;
    Fcell1[f] = c1;
    Fcell2[f] = c2;
    Fpoint1[f] = p1;
    Fpoint2[f] = p2;
    Fpoint3[f] = p3;
    Fpoint4[f] = p4;
    return f;
  };
  // Starts one line before the block to catch its low boundary: i from 2 to 4 gives up to four
  // faces in a row of three cells.
  for (int i = r.IFirst - 1; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int k = 1; k <= layers; ++k) {
        const int lo = cell(i, j, k), hi = cell(i + 1, j, k);
        if (!lo && !hi) continue;
        // Points 1 and 2 are one diagonal, 3 and 4 the other. Where coordinates grow with the
        // indices, (p2 - p1) x (p4 - p3) points from the low to the high cell; the other two loops
        // keep this order too.
        const int f = face(lo, hi, point(i, j, k + 1), point(i, j - 1, k), point(i, j - 1, k + 1), point(i, j, k));
        if (lo) Csurfe[lo] = f, Ccelle[lo] = hi;
        if (hi) Csurfw[hi] = f, Ccellw[hi] = lo;
      }
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j)
      for (int k = 1; k <= layers; ++k) {
        const int lo = cell(i, j, k), hi = cell(i, j + 1, k);
        if (!lo && !hi) continue;
        const int f = face(lo, hi, point(i, j, k + 1), point(i - 1, j, k), point(i, j, k), point(i - 1, j, k + 1));
        if (lo) Csurfn[lo] = f, Ccelln[lo] = hi;
        if (hi) Csurfs[hi] = f, Ccells[hi] = lo;
      }
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int k = 1; k <= layers + 1; ++k) {
        // One level more than layers, for the top face. The vertical neighbours were linked with
        // the numbering, so only the face numbers are stored.
        const int lo = cell(i, j, k - 1), hi = cell(i, j, k);
        if (!lo && !hi) continue;
        const int f = face(lo, hi, point(i, j, k), point(i - 1, j - 1, k), point(i - 1, j, k), point(i, j - 1, k));
        if (lo) Csurft[lo] = f;
        if (hi) Csurfb[hi] = f;
      }
  r.LastSurface = NoSurfaces;
}

}  // namespace telvo::test
