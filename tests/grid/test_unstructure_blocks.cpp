// Unstructure's steps after the cells: hydrostatic block, joined blocks,
// block-boundary list, and their refusals when a table is full.
#include <gtest/gtest.h>

#include <string>

#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The state a refused build must leave, called inside the child process. CellFirst 1 with CellLast
// 0 is an empty range, so a loop from one to the other runs no step. GridBuildBusy has to be 0
// again, because Unstructure refuses with -2 while it is set.
void ExpectEmptyList() {
  CHILD_EXPECT(NoCells == 0 && NoSurfaces == 0 && NoPoints == 0);
  CHILD_EXPECT(NoNestEntries == 0 && NoConnSurfaces == 0);
  CHILD_EXPECT(NoCellsSaved == 0 && NoSurfacesGrid == 0 && NoConnSurfacesGrid == 0);
  CHILD_EXPECT(CellFirst == 1 && CellLast == 0);
  CHILD_EXPECT(GridBuildBusy == 0);
}

}  // namespace

// The second pass starts with the hydrostatic record of the first still in Blocks[2]. Equal
// numbers in both passes show that the record is replaced and not counted as a grid block or
// followed by a third one.
TEST(UnstructureBlocks, HydrostaticBlockTwice) {
  const std::string log = ExpectCleanChild([] {
    StartGridCase("F 68 1\n");
    FillB10();
    for (int build = 0; build < 2; ++build) {
      CHILD_EXPECT(Unstructure() == 1);
      // One hydrostatic cell for each of the 10 x 10 columns: 700 + 100 cells. Their single layer
      // has 220 side faces and 200 bottom and top faces, 2340 + 420 = 2760, and two planes of 11 x
      // 11 points, 968 + 242 = 1210.
      CHILD_EXPECT(NoCells == 800 && NoSurfaces == 2760 && NoPoints == 1210);
      // The saved counts stop at the grid blocks, without the hydrostatic cells.
      CHILD_EXPECT(NoCellsSaved == 700 && NoSurfacesGrid == 2340 && NoBlocksGrid == 1);
      CHILD_EXPECT(NoBlocks == 2);
      const BlockRecord& h = Blocks[2];
      CHILD_EXPECT(h.Type == 1 && h.NestLevel == 0);
      CHILD_EXPECT(h.FirstCell == 701 && h.LastCell == 800);
      CHILD_EXPECT(h.FirstSurface == 2341 && h.LastSurface == 2760);
      CHILD_EXPECT(h.FirstPoint == 968 && h.LastPoint == 1210);
      // With a hydrostatic block the active cell range covers that block alone, not the grid cells
      // 1 to 700.
      CHILD_EXPECT(CellFirst == 701 && CellLast == 800);
      // Cell 701 spans column (2, 2) from its bed to its surface.
      CHILD_EXPECT(Ctype[701] == 1 && Ctype[700] == 0);
      // Level 1 of a column holds its hydrostatic cell, below the grid cells at levels 5 to 11.
      // Numbering runs i first, so the next i is one on and the next j ten on.
      CHILD_EXPECT(GridCell[2][2][1] == 701 && GridCell[3][2][1] == 702 && GridCell[2][3][1] == 711);
      CHILD_EXPECT(Pointz[Cpoint1[701]] == 3.0 && Pointz[Cpoint5[701]] == 10.0);
      CHILD_EXPECT(Pointx[Cpoint3[701]] == 2.0 && Pointy[Cpoint3[701]] == 2.0);
      CHILD_EXPECT(Ccelle[701] == 702 && Ccelln[701] == 711 && Ccellt[701] == 0 && Ccellb[701] == 0);
      // Neighbours share one face number; two faces per contact would break the total of 2760.
      CHILD_EXPECT(Csurfw[702] == Csurfe[701]);
      int closed = 0;
      for (int c = 1; c <= NoCells; ++c) closed += Cclosed[c];
      CHILD_EXPECT(closed == 0);
      CHILD_EXPECT(EndsWith(ReadFile("boogie"), "End of Unstructure, Iter = 0, NoCells = 800\n"));
    }
    // Without "F 68" the old hydrostatic record is dropped, and never counted.
    Hydrostatic = 0;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 1 && NoBlocksGrid == 1 && NoCells == 700);
    CHILD_EXPECT(CellFirst == 1 && CellLast == 700);
  });
  EXPECT_TRUE(EndsWith(log, "End of Unstructure, Iter = 0, NoCells = 700\n"));
}

// The hydrostatic cells are counted before they are numbered: a block that
// would not fit is refused with the count it would reach.
TEST(UnstructureBlocks, HydrostaticBlockTooLarge) {
  // The result is minus the face count at the stop, the second number of the logged line. In row 1
  // the 800 cells already reach the limit, so faces stay at 2340. In row 2 the cells fit and the
  // faces run to 2502, past 2500.
  struct Case {
    int cells, faces, points, result;
    const char* line;
  };
  const Case cases[] = {
      {800, 80000, 50000, -2340, "NoPoints, NoSurfaces, NoCells = 968 2340 800\n"},
      {50000, 2500, 50000, -2502, "NoPoints, NoSurfaces, NoCells = 1072 2502 800\n"},
  };
  for (const Case& c : cases) {
    TempDir d;
    ExpectCleanChild(d.path, [&c] {
      StartGridCase("", [&c] {
        Hydrostatic = 1;
        MaxCeller = c.cells;
        MaxFlater = c.faces;
        MaxPoints = c.points;
      });
      FillB10();
      CHILD_EXPECT(Unstructure() == c.result);
      ExpectEmptyList();
      // The refused hydrostatic block must not stay behind as block 2.
      CHILD_EXPECT(NoBlocks == 1);
    });
    std::string log = ReadFile(d.file("boogie"));
    EXPECT_TRUE(EndsWith(log, std::string("Error: Unstructured arrays are too small. Increase with the F 65 data "
                                          "set.\n \t\t\t\t") +
                                  c.line))
        << log;
  }
}

TEST(UnstructureBlocks, JoinedBlocks) {
  ExpectCleanChild([] {
    StartGridCase();
    FillJoinedB10();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 1400);
    // The blocks meet along 10 columns of 7 cells, which gives 70 face pairs.
    CHILD_EXPECT(NoConnSurfaces == 70 && NoConnSurfacesGrid == 70);
    bool linked = true;
    // Climbs each column of the low side's last row from its bottom cell, kept as a double in slot
    // 0 of GridZ, until Ccellt gives 0.
    for (int i = 2; i <= 11; ++i)
      for (int c = (int)GridZ[i][11][0]; c > 0; c = Ccellt[c]) {
        const int n = Ccelln[c];
        linked = linked && n > 700 && Ccells[n] == c;
        const int f = Csurfn[c];
        // The faces of both sides must name the same two cells in the same order, low side first.
        linked = linked && Fcell1[f] == c && Fcell2[f] == n;
        linked = linked && Fcell1[Csurfs[n]] == c && Fcell2[Csurfs[n]] == n;
      }
    CHILD_EXPECT(linked);
    // Pair 1: the top cells of column 2 (face of the low side first).
    const int top = (int)GridZ[2][11][0] + 6;
    // Seven cells are numbered upwards in a column, so the top one is the bottom number + 6.
    CHILD_EXPECT(ConnSurfaces[1][0] == Csurfn[top] && ConnSurfaces[1][1] == Csurfs[Ccelln[top]]);
    CHILD_EXPECT(NoConnectionsGrid == 1);

    // The hydrostatic cells of the two blocks are joined among themselves.
    Hydrostatic = 1;
    CHILD_EXPECT(Unstructure() == 1);
    // Each block adds 100 hydrostatic cells, and the 10 columns at the join add one pair each. The
    // grid's own pair count stays at 70.
    CHILD_EXPECT(NoCells == 1600 && NoConnSurfaces == 80 && NoConnSurfacesGrid == 70);
    const int h = GridCell[5][11][1], hn = GridCell[5][13][1];
    CHILD_EXPECT(h > 1400 && hn > 1400 && Ccelln[h] == hn && Ccells[hn] == h);
    CHILD_EXPECT(ConnSurfaces[80][0] == Csurfn[GridCell[11][11][1]]);
  });
}

// The join comes after the cells are numbered, so its refusal has to drop a list of 1400 cells as
// well.
TEST(UnstructureBlocks, JoinThatDoesNotFitFailsTheBuild) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartGridCase("F 65 50000 80000 50000 10000 50\n");
    FillJoinedB10();
    CHILD_EXPECT(Unstructure() == -47);
    ExpectEmptyList();
  });
  std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Error, increase 5th integer on F 65 data set, now at: 50\n"), std::string::npos);
  EXPECT_EQ(log.find("End of Unstructure"), std::string::npos);
}

TEST(UnstructureBlocks, NestedBlockList) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10(1, 1);
    CHILD_EXPECT(Unstructure() == 1);
    // Four sides of 10 columns with 7 cells each: 280 faces.
    CHILD_EXPECT(NoNestEntries == 280);
    bool nested = true;
    for (int c = 1; c <= 700; ++c) nested = nested && Ctype[c] == 2;
    CHILD_EXPECT(nested);
    // Column (2, 2), bottom cell 1: south then west; i outer, j inner.
    CHILD_EXPECT(NestCell[1] == 1 && NestSurf[1] == Csurfs[1] && NestBlock[1] == 1);
    CHILD_EXPECT(NestCell[2] == 1 && NestSurf[2] == Csurfw[1]);
    CHILD_EXPECT(NestCell[3] == 2 && NestSurf[3] == Csurfs[2]);
    // The corner column (2, 2) has two outer faces per cell and takes entries 1 to 14. Entry 15 is
    // the bottom cell of column (2, 3), which has only a west face outside.
    CHILD_EXPECT(NestCell[15] == 71 && NestSurf[15] == Csurfw[71]);
    // Top faces only with "F 241" 1.
    NestTopSurfaces = 1;
    CHILD_EXPECT(Unstructure() == 1);
    // One top face for each of the 100 columns is added to the 280 side faces.
    CHILD_EXPECT(NoNestEntries == 380);
    NestTopSurfaces = 2;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoNestEntries == 280);
  });
}

// The last entry that fits: MaxNested - 1 list entries, MaxEdges - 1 pairs,
// hydrostatic cells while the count stays below MaxCeller - 1.
TEST(UnstructureBlocks, TablesFilledToTheLastEntry) {
  struct Case {
    const char* f65;
    int nest, hydrostatic;
    bool joined;
    int result;
  };
  // Entries count from 1, so 281 rows hold 280 entries and 71 rows hold 70 pairs. For the cells,
  // 800 is below 802 - 1 but not below 801 - 1.
  const Case cases[] = {
      {"F 65 50000 80000 50000 281 1000\n", 1, 0, false, 1},
      {"F 65 50000 80000 50000 10000 71\n", 0, 0, true, 1},
      {"F 65 50000 80000 50000 10000 70\n", 0, 0, true, -47},
      {"F 65 802 80000 50000 10000 1000\n", 0, 1, false, 1},
      {"F 65 801 80000 50000 10000 1000\n", 0, 1, false, -2340},
      // The hydrostatic cells' joins share the pair list.
      {"F 65 50000 80000 50000 10000 81\n", 0, 1, true, 1},
      {"F 65 50000 80000 50000 10000 80\n", 0, 1, true, -47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f65);
    ExpectCleanChild([&c] {
      StartGridCase(std::string(c.f65) + (c.hydrostatic ? "F 68 1\n" : ""));
      if (c.joined)
        FillJoinedB10();
      else
        FillB10(1, c.nest);
      CHILD_EXPECT(Unstructure() == c.result);
      if (c.result == 1) {
        CHILD_EXPECT(NoNestEntries == (c.nest ? 280 : 0));
        CHILD_EXPECT(NoConnSurfaces == (c.joined ? (c.hydrostatic ? 80 : 70) : 0));
        // A column has 7 grid cells, or 8 with the hydrostatic one: 700 * 8 / 7 = 800. The product
        // must come first, since 8 / 7 alone is 1 in integers.
        CHILD_EXPECT(NoCells == (c.joined ? 1400 : 700) * (c.hydrostatic ? 8 : 7) / 7);
      } else {
        ExpectEmptyList();
      }
    });
  }
}

TEST(UnstructureBlocks, NestedListFull) {
  ExpectCleanChild([] {
    StartGridCase("F 65 50000 80000 50000 280 1000\n");
    FillB10(1, 1);
    CHILD_EXPECT(Unstructure() == -46);
    ExpectEmptyList();
    // Without nesting nothing is listed, and 280 rows are plenty.
    Blocks[1].NestLevel = 0;
    // Rebuilding in the same process also shows that the refusal left nothing that blocks the next
    // build.
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoNestEntries == 0 && Ctype[1] == 0);
  });
}
