// Letter G after letter U: the water levels of `wlinit` on a grid read from
// the grid file.
#include <gtest/gtest.h>

#include <string>

#include "files/unstruc.h"
#include "grid/horizontal_areas.h"
#include "grid/metric.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Block 1 of 3 x 1 columns of 1 m2; column (2,2) holds two cells from 0 to 1.0 m.
void WriteGridFiles(TempDir& dir) {
  // The grid is built in a child, so only the files left in dir carry over to the later engine
  // run.
  auto r = RunInChild(dir.path, [] {
    StartUpToAllocation("\n");
    SetBlock(1, 2, 4, 2, 2);
    // Levels k = 1, 2 and 3 come out at 0, 0.5 and 1.0 m, the faces of the two stacked cells.
    auto corner = [](int i, int j, int k) { return Corner3{i - 1.0, j - 1.0, (k - 1) * 0.5}; };
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 2; ++j) {
        GridX[i][j] = i - 1.0, GridY[i][j] = j - 1.0;
        for (int k = 1; k <= NoGridLinesK + 1; ++k) GridZ[i][j][k] = k <= 2 ? 0.0 : 1.0;
      }
    // Only i = 2 passes the test, so columns 3 and 4 of the block have no cells in the grid file.
    BuildCellBox(1, 2, corner, [](int i, int) { return i == 2; });
    // Copied once the box is built, because before that the counts don't include its cells.
    NoCellsSaved = NoCells, NoSurfacesGrid = NoSurfaces, NoBlocksGrid = NoBlocks;
    ComputeHorizontalAreas();
    metric();
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
  // A failed ASSERT leaves this helper only; the calling test still goes on to run the engine.
  ASSERT_EQ(r.status, 0);
  ASSERT_TRUE(r.ok()) << r.failures;
}

TEST(WlinitAfterGridFile, LevelsOfTheFileAndTheFill) {
  TempDir dir;
  WriteGridFiles(dir);
  WriteFile(dir.file("control"), "F 2 UG\nF 262 1 0.01\n");
  // Two lines, but the log must count one point: the line starting with 0 is not taken as a level.
  WriteFile(dir.file("wlinit"), "2 2 1.0\n0 2 5.0\n");
  EngineRun run = RunEngine(dir.path);
  EXPECT_EQ(run.out, " Initial run finished       \n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(ReadFile(dir.file("boogie")).find("Have read 1 water level points from wlinit file\n"), std::string::npos);
}

TEST(WlinitAfterGridFile, NoRoomForTheFill) {
  TempDir dir;
  WriteGridFiles(dir);
  // The grid's own two cells must still fit these sizes, since the error expected below comes from
  // the fill.
  WriteFile(dir.file("control"), "F 2 UG\nF 262 1 0.01\nF 65 5 80000 50000 10000 1000\n");
  WriteFile(dir.file("wlinit"), "2 2 1.0\n");
  EngineRun run = RunEngine(dir.path);
  EXPECT_EQ(run.out, " Error in wlinit fill       \n");
  // An initial run that ends early exits 1.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(EndsWith(ReadFile(dir.file("boogie")),
                       "Error: Unstructured arrays are too small for the wlinit fill. Increase with the F 65 data "
                       "set.\nError in wlinit fill\n"));
}

}  // namespace
