// The clear before a build covers what earlier grids wrote, also when their
// counts are gone: after a grid file that failed half-way, a smaller grid
// built from the same block leaves none of the old cells or faces behind; the
// multigrid's coarse cells, written behind the cell count, are cleared by a
// later build of a larger cell list.
#include <gtest/gtest.h>

#include <string>

#include "files/unstruc.h"
#include "grid/interpolate_boundary.h"
#include "grid/metric.h"
#include "grid/multigrid_levels.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

TEST(ClearExtent, SmallerGridAfterAFailedReadLeavesNothingBehind) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    const int oldCells = NoCells, oldFaces = NoSurfaces;
    const BlockRecord block = Blocks[1];
    // The same header, a cell that names point 0: the read fills the
    // points and then fails with every count at 0.
    std::string file = ReadFile(ChannelCaseDir() + "unstruc");
    std::size_t at = file.find('\n');
    for (int p = 0; p < 3366; ++p) at = file.find('\n', at + 1);
    CHILD_EXPECT(file.compare(at + 1, 2, "1 ") == 0);
    file[at + 1] = '0';
    WriteFile("unstruc", file);
    CHILD_EXPECT(ReadUnstrucFile() == -5);
    CHILD_EXPECT(NoCells == 0 && NoSurfaces == 0);
    Blocks[1] = block;
    Blocks[1].ILast = 11;
    NoBlocks = 1;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 500);
    int stale = 0;
    for (int c = NoCells + 1; c <= oldCells; ++c)
      stale += Ccellt[c] != 0 || Ccellb[c] != 0 || Ccelle[c] != 0 || Ccellw[c] != 0 || Csurft[c] != 0 ||
               Csurfe[c] != 0 || Ctype[c] != 0;
    for (int s = NoSurfaces + 1; s <= oldFaces; ++s) stale += Fcell1[s] != 0 || Fcell2[s] != 0;
    CHILD_EXPECT(stale == 0);
  });
}

namespace {

// The channel's grid (x = 2 (i - 1), y = 2 (j - 1), surface 1 m, columns
// 2 .. 51 by 2 .. 6) over a bed at `bed` m.
void FillChannelBlock(double bed) {
  FixtureBlock b;
  b.iFirst = 2;
  b.iLast = 51;
  b.jFirst = 2;
  b.jLast = 6;
  FillFixtureBlock(b, [bed](int i, int j) { return FixturePoint{2.0 * (i - 1), 2.0 * (j - 1), bed, 1.0}; });
}

// The channel's groups: in at x = 0, out at x = 100, one point a column.
void SetChannelGroups() {
  for (int g : {1, 2}) {
    DischargeGroup& d = DischargeGroups[g];
    d.Inflow = g == 1 ? 1 : 0;
    d.LevelFrom = 1;
    d.LevelTo = 151;
    d.Discharge = 5000.0;
    d.NoSurfaces = 0;
    d.NoPoints = 5;
    for (int p = 0; p < 5; ++p) {
      d.X[p] = g == 1 ? 0.0 : 100.0;
      d.Y[p] = 1.0 + 2.0 * p;
    }
  }
}

}  // namespace

TEST(ClearExtent, LargerGridAfterMultigridLevelsKeepsEveryGroupFace) {
  ExpectCleanChild([] {
    StartUpToAllocation(ChannelControl("UYH") + "F 168 1\n");
    // Half the depth first: 1250 cells, the coarse cells numbered after them.
    FillChannelBlock(0.5);
    CHILD_EXPECT(Unstructure() == 1 && NoCells == 1250);
    Blocks[1].Active = 1;  // as the flow's block selection leaves it
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels >= 2);
    const int coarseLast = Blocks[NoBlocks + 1].LastCell;
    CHILD_EXPECT(Blocks[NoBlocks + 1].FirstCell == 1251 && coarseLast == 1250 + 250);
    // The whole depth: 2500 cells over the old coarse cells' numbers, among
    // them the top cells of a column of each group.
    FillChannelBlock(0.0);
    CHILD_EXPECT(Unstructure() == 1 && NoCells == 2500);
    int marked = 0;
    for (int c = 1; c <= NoCells; ++c) marked += Ctype[c] != 0;
    CHILD_EXPECT(marked == 0);
    SetChannelGroups();
    metric();
    InterpolateBoundary();
    CHILD_EXPECT(DischargeGroups[1].NoSurfaces == 50 && DischargeGroups[2].NoSurfaces == 50);
  });
}
