// The clear before a build covers what earlier grids wrote, also when their
// counts are gone: after a grid file that failed half-way, a smaller grid
// built from the same block leaves none of the old cells or faces behind.
#include <gtest/gtest.h>

#include <string>

#include "files/unstruc.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"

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
    file.replace(at + 1, 1, "0");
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
