/*
 * Checks metric(), which turns corner points and cell links into volumes, face area vectors,
 * distances, wall classes and a cell order, held in global arrays. A test sets its options,
 * describes a block with SetBlock, makes the cells with BuildCellBox and then calls metric(),
 * which works on what those calls left in the globals. The runs take place in child processes, so
 * changed globals do not reach the next case, and a run that metric() ends shows up as an exit
 * status and a log. The expected numbers come from boxes simple enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "grid/metric.h"
#include "model/boogie.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// 10 x 6 columns of 2 m (i) x 0.5 m (j), 4 layers of 0.25 m; every value is exact in binary.
CornerFn BoxCorner(double slope = 0.0) {
  return [slope](int i, int j, int k) {
    const double x = (i - 1) * 2.0;
    return Corner3{x, (j - 1) * 0.5, slope * x + (k - 1) * 0.25};
  };
}

// Columns i = 2..11 and j = 2..7 lie between corner points 1..11 and 1..7, so a layer has 10 x 6 =
// 60 cells and the flat box is 20 m x 3 m x 1 m.
void BuildBox(const CornerFn& corner, int layers = 4) {
  SetBlock(1, 2, 11, 2, 7);
  BuildCellBox(1, layers, corner);
}

// Sum over each cell's faces of the outward area vectors.
double WorstClosure() {
  // The outward area vectors of a closed cell add up to zero, so a remainder points to a wrong
  // area, direction or face link. The largest component is kept rather than a total over the
  // cells, in which errors could cancel.
  double worst = 0.0;
  for (int c = 1; c <= NoCells; ++c) {
    double s[3] = {};
    for (int f : {Csurfe[c], Csurfw[c], Csurfn[c], Csurfs[c], Csurft[c], Csurfb[c]}) {
      // A face's area vector points from Fcell1 to Fcell2: outward for the first cell, inward for
      // the second.
      const double sign = Fcell1[f] == c ? 1.0 : -1.0;
      s[0] += sign * Fareax[f];
      s[1] += sign * Fareay[f];
      s[2] += sign * Fareaz[f];
    }
    for (double v : s) worst = std::fmax(worst, std::fabs(v));
  }
  return worst;
}

TEST(Metric, BoxCellsAndFaces) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildBox(BoxCorner());
    metric();
    CHILD_EXPECT(NoCells == 240);
    double total = 0.0;
    bool exact = true;
    for (int c = 1; c <= NoCells; ++c) {
      total += Volume[c];
      // A cell is 2 x 0.5 x 0.25 m, so the areas are 0.5 x 0.25 = 0.125, 2 x 0.25 = 0.5 and 2 x
      // 0.5 = 1, and the distances are half the cell's size in each direction.
      exact = exact && Volume[c] == 0.25 && Careax[c] == 0.125 && Careay[c] == 0.5 && Careaz[c] == 1.0 &&
              Cidist[c] == 1.0 && Cjdist[c] == 0.25 && Ckdist[c] == 0.125;
    }
    CHILD_EXPECT(exact);
    CHILD_EXPECT(total == 60.0);
    CHILD_EXPECT(WorstClosure() <= 1e-12);
    // Face sides and far cells of an interior cell (column (3,3), layer 2).
    const int c = (int)GridZ[3][3][0] + 1;
    // Side numbers are 1 south, 2 east, 3 north, 4 west, 5 bottom, 6 top. Ftype1 is the side the
    // face forms on Fcell1, Ftype2 the side it forms on Fcell2.
    CHILD_EXPECT(Ftype1[Csurfe[c]] == 2 && Ftype2[Csurfw[c]] == 4 && Ftype1[Csurfn[c]] == 3);
    CHILD_EXPECT(Ftype2[Csurfs[c]] == 1 && Ftype1[Csurft[c]] == 6 && Ftype2[Csurfb[c]] == 5);
    // Fnbb1 is the cell behind Fcell1, away from the face: seen through the east face of c, that
    // is its west neighbour.
    CHILD_EXPECT(Fnbb1[Csurfe[c]] == Ccellw[c] && Fdist1[Csurfe[c]] == 1.0 && Fdist2[Csurft[c]] == 0.125);
    // Fsign: +1 when the face is the south, west or bottom face of its second cell.
    CHILD_EXPECT(Fsign[Csurfw[c]] == 1 && Fsign[Csurfe[c]] == 1 && Fsign[Csurft[c + 2]] == -1);
  });
}

// Wall classes of a bed, a side boundary, the surface and an interior face.
TEST(Metric, WallClassesByF70) {
  struct Case {
    int f70;
    int bed, side, surface, interior;
  };
  // F 70 = 0 gives class -1 to bed and sides, 1 to the bed alone, 4 to the surface as well, and 5
  // to the surface alone. An interior face is 1 in all four cases.
  for (const Case& k : {Case{0, -1, -1, 0, 1}, Case{5, 0, 0, -1, 1}, Case{4, -1, -1, -1, 1}, Case{1, -1, 0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "F 70 " << k.f70);
    ExpectCleanChild([&] {
      StartCellTest([&] { WallLawSides = k.f70; });
      BuildBox(BoxCorner());
      metric();
      // Column (2,2) is the low corner of the block: its west and south faces are boundaries, its
      // east face is shared with column (3,2).
      const int bottom = (int)GridZ[2][2][0], top = bottom + 3;
      CHILD_EXPECT(Fwall[Csurfb[bottom]] == k.bed);
      CHILD_EXPECT(Fwall[Csurfw[bottom]] == k.side);
      CHILD_EXPECT(Fwall[Csurfs[top]] == k.side);
      CHILD_EXPECT(Fwall[Csurft[top]] == k.surface);
      CHILD_EXPECT(Fwall[Csurfe[bottom]] == k.interior);
    });
  }
}

TEST(Metric, SlopingBed) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildBox(BoxCorner(0.1));
    metric();
    double total = 0.0;
    for (int c = 1; c <= NoCells; ++c) total += Volume[c];
    // Bed and surface slope alike, so the depth stays 1 m and the volume 20 x 3 x 1 = 60. The
    // tolerance is needed because 0.1 has no exact binary form.
    CHILD_EXPECT_NEAR(total, 60.0, 1e-10);
    CHILD_EXPECT(WorstClosure() <= 1e-12);
    int beds = 0;
    for (int f = 1; f <= NoSurfaces; ++f) {
      // A bed face has no cell below it and is side 5 of the cell above.
      if (!(Fcell1[f] == 0 && Ftype2[f] == 5)) continue;
      ++beds;
      // With 1 m2 in plan and a slope of 0.1 the area vector is (-0.1, 0, 1). Its length is
      // sqrt(1.01) = 1.0049876, and dividing by that gives the unit normal.
      CHILD_EXPECT_NEAR(Fareax[f], -0.1, 1e-7);
      CHILD_EXPECT_NEAR(Fareay[f], 0.0, 1e-7);
      CHILD_EXPECT_NEAR(Fareaz[f], 1.0, 1e-7);
      CHILD_EXPECT_NEAR(Fvec_x[f], -0.0995037, 1e-7);
      CHILD_EXPECT_NEAR(Fvec_z[f], 0.9950372, 1e-7);
      CHILD_EXPECT_NEAR(Fareas[f], 1.0049876, 1e-7);
    }
    CHILD_EXPECT(beds == 60);
  });
}

TEST(Metric, RefusesCellsThatCannotBeComputedOn) {
  struct Case {
    const char* name;
    CornerFn corner;
    int status;
    std::string log;
    // The reason, after the dump, as the last line: the desktop's stop box
    // shows it.
    std::string last;
  };
  // Moves only the top corner level sideways, so layer 4 alone is skewed and the first bad cell is
  // number 4, the top of column (2,2). The two shifts used lie on either side of the limit: 2e-7
  // stops the run, 0.5e-7 passes.
  auto shifted = [](double dx) {
    return [dx](int i, int j, int k) {
      Corner3 p = BoxCorner()(i, j, k);
      if (k == 5) p.x += dx;
      return p;
    };
  };
  // Mirroring x makes the volume -0.25, which is logged as zero volume. Turning z over reverses
  // the volume's sign too, but there the vertical direction is what gets reported.
  const Case cases[] = {
      {"skew", shifted(2e-7), 255,
       "In metric, Error for cell 4, skewed in horizontal direction\nIter = 0\nCdxdk,Cdydk = 0.000000 0.000000\n"
       "Both these numbers should have very small values\n",
       "In metric, Error for cell 4, skewed in horizontal direction, in column (2,2): check the grid points around it "
       "in koordina or unstruc"},
      {"small shift", shifted(0.5e-7), 0, "", ""},
      {"mirrored", [](int i, int j, int k) { Corner3 p = BoxCorner()(i, j, k); p.x = -p.x; return p; }, 255,
       "In metric, Error for cell 1, zero volume: -0.250000\n Iter = 0\n",
       "In metric, Error for cell 1, zero volume, in column (2,2): check the grid points around it in koordina or "
       "unstruc"},
      {"upside down", [](int i, int j, int k) { Corner3 p = BoxCorner()(i, j, k); p.z = -p.z; return p; }, 255,
       "In metric, Error for cell 1, negative vertical direction\nIter = 0\nCdzdk = -2.500000e-01\nCcellb = 0\n",
       "In metric, Error for cell 1, negative vertical direction, in column (2,2): check the grid points around it in "
       "koordina or unstruc"},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest();
      BuildBox(k.corner);
      metric();
    });
    EXPECT_EQ(r.status, k.status) << k.name;
    const std::string log = ReadFile(dir.file("boogie"));
    // The dump may stand anywhere in the log, but the reason has to be its last line. The accepted
    // case has no text to compare.
    if (!k.log.empty()) {
      EXPECT_NE(log.find(k.log), std::string::npos) << k.name << "\n" << log;
      EXPECT_EQ(LastLogLine(dir.file("boogie").c_str()), k.last) << k.name;
    }
  }
}

TEST(Metric, CellvolHistogram) {
  // A table has 101 rows, k * 0.0095 for k = 0..100. The 60 columns of ten 0.1 m layers hold 60
  // m3, all of it in row 0.
  std::string first = "0.000000 60.000000\n";
  for (int k = 1; k <= 100; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "%lf 0.000000\n", k * 0.0095);
    first += line;
  }
  auto run = [](TempDir& dir) {
    return RunInChild(dir.path, [] {
      StartCellTest([] { SpecialOutput = 12; });
      SetBlock(1, 2, 11, 2, 7);
      BuildCellBox(1, 10, [](int i, int j, int k) { return Corner3{(i - 1) * 1.0, (j - 1) * 1.0, (k - 1) * 0.1}; });
      metric();
    });
  };
  {
    TempDir dir;
    auto r = run(dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(ReadFile(dir.file("cellvol")), first);
  }
  {
    TempDir dir;
    // With geodata present a second table follows the first, filled only in row 52 (52 * 0.0095 =
    // 0.494).
    WriteFile(dir.file("geodata"), "E 0 0 0.5\nE 1 1 2.0\n");
    auto r = run(dir);
    EXPECT_EQ(r.status, 0);
    std::string second = "No. points used in geodata file: 2\n";
    for (int k = 0; k <= 100; ++k) {
      char line[64];
      std::snprintf(line, sizeof line, "%lf %lf\n", k * 0.0095, k == 52 ? 1.0 : 0.0);
      second += line;
    }
    EXPECT_EQ(ReadFile(dir.file("cellvol")), first + second);
  }
  {
    TempDir dir;
    // A folder of that name keeps cellvol from being opened as a file, which ends the run with
    // status 253.
    std::string mk = "mkdir '" + dir.file("cellvol") + "'";
    ASSERT_EQ(std::system(mk.c_str()), 0);
    auto r = run(dir);
    EXPECT_EQ(r.status, 253);
  }
}

TEST(Metric, ColumnOrderSkipsDryColumnsAndOtherBlocks) {
  ExpectCleanChild([] {
    StartCellTest();
    SetBlock(1, 2, 3, 2, 3);
    BuildCellBox(1, 2, BoxCorner(), [](int i, int j) { return !(i == 2 && j == 3); });
    SetBlock(2, 5, 5, 2, 2);
    BuildCellBox(2, 1, BoxCorner());
    Blocks[2].Type = 1;
    // A level copy of block 1 shares its cells: listing them twice would run
    // past the end of the list.
    SetBlock(3, 2, 3, 2, 3);
    Blocks[3].GridLevel = 2;
    metric();
    // Columns (2,2), (3,2), (3,3) in i-outer order; the dry column and blocks 2 and 3 add nothing.
    const int expect[] = {0, 1, 2, 3, 4, 5, 6, 0, 0};
    // Slot 0 is unused. Three wet columns of two cells fill slots 1 to 6, and the zeros in 7 and 8
    // show that nothing was added after them.
    for (int n = 0; n < 9; ++n) CHILD_EXPECT(Ccellorder[n] == expect[n]);
  });
}

}  // namespace
