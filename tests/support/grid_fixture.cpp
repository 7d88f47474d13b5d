/*
 * Fills the engine's global block records and grid arrays directly, so that a cell-list build
 * starts from a known grid. StartGridCase comes first, as it reads the control text and allocates;
 * the fill functions then write the blocks. MakeBoxBlock must follow the fill of block 1, because
 * a fill resets the whole record. CellListSnapshot flattens the finished list into numbers.
 */
#include "support/grid_fixture.h"

#include "model/model.h"

namespace telvo::test {

void FillFixtureBlock(const FixtureBlock& b, const FixturePointFn& point) {
  using namespace telvo;
  BlockRecord& r = Blocks[b.block];
  r = BlockRecord{};
  r.IFirst = b.iFirst;
  r.ILast = b.iLast;
  r.JFirst = b.jFirst;
  r.JLast = b.jLast;
  r.NestLevel = b.nestLevel;
  r.FixedLevels = 1;
  r.Type = 0;
  r.Visible = 1;
  r.Mark1 = 1;
  r.Mark2 = 0;
  r.Mark3 = 1;
  r.NoLevels = NoGridLinesK;
  if (NoBlocks < b.block) NoBlocks = b.block;
  const int nk = NoGridLinesK;
  // Columns 2..11 need the points 1..11, hence the start one below the first column.
  for (int i = b.iFirst - 1; i <= b.iLast; ++i)
    for (int j = b.jFirst - 1; j <= b.jLast; ++j) {
      FixturePoint p = point(i, j);
      GridX[i][j] = p.x;
      GridY[i][j] = p.y;
      // With nk = 11, bed 3.5 and surface 10.0, level 1 is 3.5, level 2 is 4.15 and level 11 is
      // 10.0. nk must be above 1, since nk - 1 divides.
      for (int k = 1; k <= nk; ++k) GridZ[i][j][k] = p.bed + (p.surface - p.bed) * (k - 1) / (nk - 1);
      GridZ[i][j][nk + 1] = GridZ[i][j][nk];
      GridPointValues[0][i][j] = p.bed;
    }
}

}  // namespace telvo::test

#include "control/kread.h"
#include "model/alloc.h"
#include "support/engine_stage.h"

namespace telvo::test {

void StartGridCase(const std::string& extraControl, const std::function<void()>& settings) {
  ReadControlUpToChecks("G 1 12 24 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 1 Q\n" + extraControl);
  if (settings) settings();
  telvo::KreadAfterPass();
  telvo::InitDoneFlag = 1;
  telvo::AllocateUnstructuredArrays();
}

void FillB10(int block, int nestLevel) {
  FixtureBlock b;
  b.block = block;
  b.nestLevel = nestLevel;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 3.5, 10.0}; });
}

void FillJoinedB10() {
  FillB10();
  FixtureBlock b;
  b.block = 2;
  b.jFirst = 13;
  b.jLast = 22;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)(j - 1), 3.5, 10.0}; });
  telvo::NoConnections = 1;
  telvo::Connections[0] = telvo::Connection{2, 11, 11, 12};
}

void MakeBoxBlock(int noLevels, double level, double depth) {
  BlockRecord& box = Blocks[1];
  box.FixedLevels = 0;
  box.NoLevels = noLevels;
  box.BlockLevel = level;
  box.BlockDepth = depth;
}

std::vector<double> CellListSnapshot() {
  // The counts lead, so builds of different size already differ in the first three entries. Each
  // cell then adds 22 values, each face 6 and each point 3: one cell with 6 faces and 8 points
  // gives 3 + 22 + 36 + 24 = 85.
  std::vector<double> v = {(double)NoCells, (double)NoSurfaces, (double)NoPoints};
  for (int c = 1; c <= NoCells; ++c)
    for (auto* a : {&Ccells, &Ccelle, &Ccelln, &Ccellw, &Ccellb, &Ccellt, &Csurfs, &Csurfe, &Csurfn, &Csurfw, &Csurfb,
                    &Csurft, &Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8, &Ctype,
                    &Cclosed})
      v.push_back((*a)[c]);
  for (int f = 1; f <= NoSurfaces; ++f)
    for (auto* a : {&Fcell1, &Fcell2, &Fpoint1, &Fpoint2, &Fpoint3, &Fpoint4}) v.push_back((*a)[f]);
  for (int p = 1; p <= NoPoints; ++p)
    for (auto* a : {&Pointx, &Pointy, &Pointz}) v.push_back((*a)[p]);
  return v;
}

}  // namespace telvo::test
