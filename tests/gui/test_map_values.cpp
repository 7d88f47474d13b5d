// The Map's numbers on block B10 (columns 2..11 x 2..11, grid point (i, j) at
// x = i, y = j, unit top faces) built by the cell-list builder: the grid-point
// values at the view level and from the surface, their weights, the
// grid-point letters, the automatic contour values, the drawn blocks, and the
// copy onto the border of a refined nested block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "grid/metric.h"
#include "grid/unstructure.h"
#include "gui/plots/map_values.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

ViewSelectors MapLetter(char letter) {
  ViewSelectors s;
  s.letter = letter;
  return s;
}

// B10 built, with u = the cell's x centre (so the mean of two columns is the
// grid line between them) and v = 0.
void B10Flow() {
  StartGridCase();
  FillB10();
  CHILD_EXPECT(Unstructure() == 1);
  metric();
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = Cxcenter[c];
    Cvely[c] = 0.0;
  }
}

// The cells of column (i, j) from the bottom up.
std::vector<int> Column(int i, int j) {
  std::vector<int> cells;
  for (int c = (int)GridZ[i][j][0]; c != 0; c = Ccellt[c]) cells.push_back(c);
  return cells;
}

// u = the cell's place in its column, 1 at the bottom.
void NumberCellsFromTheBed() {
  for (int i = 2; i <= 11; ++i)
    for (int j = 2; j <= 11; ++j) {
      const std::vector<int> cells = Column(i, j);
      for (size_t k = 0; k < cells.size(); ++k) Cvelx[cells[k]] = k + 1.0;
    }
}

void FillValueGrid(double value) {
  for (int i = 0; i < ContourGrid.dim(0); ++i)
    for (int j = 0; j < ContourGrid.dim(1); ++j) ContourGrid[i][j] = value;
}

void ExpectPoint(int i, int j, double want, double tol) {
  const double got = ContourGrid[i][j];
  if (!(std::fabs(got - want) <= tol)) {
    char text[200];
    std::snprintf(text, sizeof text, "ContourGrid[%d][%d] = %.17g, expected %.17g", i, j, got, want);
    ChildFail(__FILE__, __LINE__, text);
  }
}

}  // namespace

TEST(MapGridPoints, HorizontalVelocityAtTheViewLevel) {
  ExpectCleanChild([] {
    B10Flow();
    LevelFromTop = 0;
    ViewLevel = 5;
    FillValueGrid(-7.0);
    MapGridPointValues(1, MapLetter('u'));
    // Four equal weights inside; on the border the inner corners alone.
    for (int i = 2; i <= 10; ++i)
      for (int j = 2; j <= 10; ++j) ExpectPoint(i, j, i, 1e-9);
    for (int j = 1; j <= 11; ++j) {
      ExpectPoint(11, j, 10.5, 1e-8);
      ExpectPoint(1, j, 1.5, 1e-8);
    }
    for (int i = 2; i <= 10; ++i) {
      ExpectPoint(i, 1, i, 1e-8);
      ExpectPoint(i, 11, i, 1e-8);
    }
    // The missing outer corners do not pull the border off the inner value.
    CHILD_EXPECT(ContourGrid[11][5] == 10.5 && ContourGrid[1][5] == 1.5);
    // Nothing outside the block's grid points is written.
    for (int k = 0; k <= 12; ++k) {
      ExpectPoint(12, k, -7.0, 0.0);
      ExpectPoint(k, 12, -7.0, 0.0);
      ExpectPoint(0, k, -7.0, 0.0);
      ExpectPoint(k, 0, -7.0, 0.0);
    }
    CHILD_EXPECT(ViewLevel == 5);
  });
}

TEST(MapGridPoints, AutomaticContourValues) {
  ExpectCleanChild([] {
    B10Flow();
    MapContourValues(MapLetter('u'));
    // The range is that of every grid point the columns are drawn from,
    // 1 .. 11 both ways: 1.5 .. 10.5.  It was taken from point 2 on, so that
    // the first row's 1.5 lay below the lowest class.
    CHILD_EXPECT_NEAR(ContourValues[0], 1.95, 1e-12);
    CHILD_EXPECT_NEAR(ContourValues[6], 10.05, 1e-12);
    CHILD_EXPECT(ViewModes.noContourClasses == 7);
    double low, high;
    MapContourRange(low, high);
    double least = 1e300, most = -1e300;
    for (int i = 1; i <= 11; ++i)
      for (int j = 1; j <= 11; ++j) least = std::min(least, ContourGrid[i][j]), most = std::max(most, ContourGrid[i][j]);
    CHILD_EXPECT(low == least && high == most);
    CHILD_EXPECT_NEAR(low, 1.5, 1e-8);
    CHILD_EXPECT_NEAR(high, 10.5, 1e-8);

    // The "P 16" window: values written one column around it, the range
    // taken inside it.
    PlotIfirst = 3;
    PlotIlast = 5;
    PlotJfirst = 4;
    PlotJlast = 6;
    FillValueGrid(-7.0);
    MapContourValues(MapLetter('u'));
    ExpectPoint(1, 2, 1.5, 1e-8);
    ExpectPoint(6, 7, 6.0, 1e-9);
    ExpectPoint(7, 5, -7.0, 0.0);
    ExpectPoint(5, 8, -7.0, 0.0);
    ExpectPoint(5, 1, -7.0, 0.0);
    // Columns 3 .. 5 are drawn from the points 2 .. 5: u from 2 to 5.
    CHILD_EXPECT_NEAR(ContourValues[0], 2.15, 1e-9);
    CHILD_EXPECT_NEAR(ContourValues[6], 4.85, 1e-9);
    PlotIfirst = PlotIlast = PlotJfirst = PlotJlast = 0;

    // No drawn block: the range keeps its start values.
    for (const auto& hide : {+[] { Blocks[1].Visible = 0; }, +[] { CurrentBlock = 2; }, +[] { Blocks[1].Type = 1; }}) {
      Blocks[1].Visible = 1;
      Blocks[1].Type = 0;
      CurrentBlock = 0;
      hide();
      MapContourValues(MapLetter('u'));
      CHILD_EXPECT_NEAR(ContourValues[0], 9e7, 1e-6);
      CHILD_EXPECT_NEAR(ContourValues[6], -9e7, 1e-6);
    }
  });
}

TEST(MapGridPoints, DrawnBlocks) {
  ExpectCleanChild([] {
    NoBlocks = 3;
    const struct {
      int type, visible, current, block;
      bool drawn;
    } cases[] = {
        {0, 1, 0, 2, true},  {0, 1, 2, 2, true},  {0, 1, 3, 2, false}, {1, 1, 0, 2, false},
        {2, 1, 0, 2, false}, {0, 0, 0, 2, false}, {0, 2, 0, 2, false}, {0, 1, 0, 4, false},
        {0, 1, 0, 0, false}, {0, 1, 0, -1, false}, {0, 1, 0, MaxBlockRecords, false},
    };
    for (const auto& k : cases) {
      for (BlockRecord& r : Blocks) r = BlockRecord{};
      if (k.block >= 0 && k.block < MaxBlockRecords) {
        Blocks[k.block].Type = k.type;
        Blocks[k.block].Visible = k.visible;
      }
      CurrentBlock = k.current;
      CHILD_EXPECT(IsDrawnBlock(k.block) == k.drawn);
    }
  });
}

TEST(MapGridPoints, ViewLevelFromTheBed) {
  ExpectCleanChild([] {
    B10Flow();
    const int n = (int)Column(5, 5).size();
    // The builder puts the bed on the 3 m level: seven cells of 1 m.
    CHILD_EXPECT(n == 7 && NoGridLinesK == 11);
    NumberCellsFromTheBed();
    LevelFromTop = 0;
    // From the top cell down nk - ViewLevel times, stopping at the bottom;
    // a count below 0 takes no step.
    const struct {
      int level;
      double place;
    } cases[] = {{12, 7}, {11, 7}, {9, 5}, {6, 2}, {5, 1}, {1, 1}, {0, 1}, {-50, 1}, {-2000000000, 1}};
    for (const auto& k : cases) {
      ViewLevel = k.level;
      MapGridPointValues(1, MapLetter('u'));
      ExpectPoint(5, 5, k.place, 1e-9);
      ExpectPoint(11, 3, k.place, 1e-8);
      CHILD_EXPECT(CellAtViewLevel(Column(5, 5)[3], k.level) == Column(5, 5)[(int)k.place - 1]);
    }
    // The bed and column letters are read at the bottom cell (here each
    // cell's roughness is its place in its column) and leave the chosen
    // level alone, so a later u still shows that level.
    for (int c = 1; c <= NoCells; ++c) Croughness[c] = Cvelx[c];
    ViewLevel = 9;
    MapGridPointValues(1, MapLetter('r'));
    ExpectPoint(5, 5, 1.0, 1e-9);
    for (const char letter : std::string("ABCDFLNOabfhilmrx")) {
      MapGridPointValues(1, MapLetter(letter));
      CHILD_EXPECT(ViewLevel == 9 && MapLevelOf(letter) == 1);
    }
    for (const char letter : std::string("uwpdkecqIPEHWRKTGJ")) CHILD_EXPECT(MapLevelOf(letter) == 9);
    MapGridPointValues(1, MapLetter('u'));
    ExpectPoint(5, 5, 5.0, 1e-9);
    for (const char letter : std::string("uckABDszqx")) {
      ViewLevel = 5;
      MapGridPointValues(1, MapLetter(letter));
      CHILD_EXPECT(ViewLevel == 5);
    }
    // Counted from the surface the level stays as chosen.
    LevelFromTop = 1;
    MapGridPointValues(1, MapLetter('m'));
    CHILD_EXPECT(ViewLevel == 5);
  });
}

TEST(MapGridPoints, AveragedFromTheSurface) {
  ExpectCleanChild([] {
    B10Flow();
    NumberCellsFromTheBed();
    LevelFromTop = 1;
    const struct {
      int level;
      double mean;
    } cases[] = {{1, 4.0}, {10, 6.5}, {11, 7.0}, {12, 7.0}, {-3, 4.0}};
    for (const auto& k : cases) {
      ViewLevel = k.level;
      MapGridPointValues(1, MapLetter('u'));
      for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 11; ++j) ExpectPoint(i, j, k.mean, 1e-12);
    }
  });
}

TEST(MapGridPoints, CornerWeights) {
  ExpectCleanChild([] {
    B10Flow();
    ViewLevel = NoGridLinesK;  // the top cells
    // From the surface a missing corner does not count at all.
    LevelFromTop = 1;
    MapGridPointValues(1, MapLetter('u'));
    ExpectPoint(11, 5, 10.5, 1e-12);
    ExpectPoint(1, 1, 1.5, 1e-12);

    // A top face of area 4 weighs 1/2, at both kinds of level.
    const int top = Column(3, 3).back();
    Fareas[Csurft[top]] = 4.0;
    const double weighted = (2.5 * 0.5 + 2.5 + 3.5 + 3.5) / 3.5;
    for (const int fromTop : {0, 1}) {
      LevelFromTop = fromTop;
      MapGridPointValues(1, MapLetter('u'));
      ExpectPoint(3, 3, weighted, 1e-9);
    }

    // A top face number outside the face list: the corner weighs as a
    // missing one.
    for (const int face : {0, -4, NoSurfaces + 1, 1 << 30}) {
      Csurft[top] = face;
      LevelFromTop = 1;
      MapGridPointValues(1, MapLetter('u'));
      ExpectPoint(3, 3, (2.5 + 3.5 + 3.5) / 3.0, 1e-12);
      LevelFromTop = 0;
      MapGridPointValues(1, MapLetter('u'));
      ExpectPoint(3, 3, (2.5 * 1e-10 + 2.5 + 3.5 + 3.5) / (3.0 + 1e-10), 1e-12);
    }
  });
}

TEST(MapGridPoints, ColumnWithoutItsBottomCell) {
  ExpectCleanChild([] {
    B10Flow();
    ViewLevel = 1;
    const double slot = GridZ[3][3][0];
    // Slot 0 empty or damaged: at the view level the corner is found through
    // the neighbours' links; from the surface it is missing.
    for (const double bad : {0.0, -3.0, (double)NoCells + 1, 1e30, std::numeric_limits<double>::quiet_NaN()}) {
      GridZ[3][3][0] = bad;
      LevelFromTop = 0;
      MapGridPointValues(1, MapLetter('u'));
      ExpectPoint(3, 3, 3.0, 1e-9);
      ExpectPoint(2, 2, 2.0, 1e-9);
      ExpectPoint(3, 2, 3.0, 1e-9);
      ExpectPoint(2, 3, 2.0, 1e-9);
      LevelFromTop = 1;
      MapGridPointValues(1, MapLetter('u'));
      ExpectPoint(3, 3, (2.5 + 3.5 + 3.5) / 3.0, 1e-12);
      ExpectPoint(2, 2, (1.5 + 1.5 + 2.5) / 3.0, 1e-12);
    }
    GridZ[3][3][0] = slot;
    // Neither is it counted in the range of the contour values: with only
    // the columns i = 11 left, the range is that of the grid points they are
    // drawn from, 10 (between the cells at 9.5 and 10.5) to 10.5.
    for (int i = 2; i <= 11; ++i)
      for (int j = 2; j <= 11; ++j)
        if (i != 11) GridZ[i][j][0] = 0.0;
    LevelFromTop = 0;
    MapContourValues(MapLetter('u'));
    CHILD_EXPECT_NEAR(ContourValues[0], 10.025, 1e-8);
    CHILD_EXPECT_NEAR(ContourValues[6], 10.475, 1e-8);
  });
}

TEST(MapGridPoints, GridPointLetters) {
  ExpectCleanChild([] {
    // The block grid's own levels: no cells needed.
    StartGridCase();
    FillB10();
    GridPointValues[1][5][5] = 0.75;
    GridPointValues[3][5][5] = 1.25;
    const struct {
      char letter;
      double want;
    } cases[] = {{'z', 3.5}, {'v', 10.0}, {'y', 6.5}, {'t', 3.5 - 1.25}, {'s', 0.75}};
    for (const auto& k : cases) {
      CHILD_EXPECT(IsGridPointLetter(k.letter));
      CHILD_EXPECT_NEAR(GridPointLetterValue(k.letter, 5, 5), k.want, 1e-12);
      MapGridPointValues(1, MapLetter(k.letter));
      ExpectPoint(5, 5, k.want, 1e-12);
      // Outside the grid: no value.
      for (const auto& [i, j] : {std::pair{-1, 5}, {5, -1}, {(int)GridZ.dim(0), 5}, {5, (int)GridZ.dim(1)}})
        CHILD_EXPECT(GridPointLetterValue(k.letter, i, j) == 0.0);
    }
    CHILD_EXPECT(!IsGridPointLetter('u') && GridPointLetterValue('u', 5, 5) == 0.0);
  });
}

namespace {

struct Copy {
  int ti, tj, si, sj;
};

// ContourGrid filled with i * 100 + j; after the copy every target holds its
// source's number and every other point its own.
void ExpectNestedCopies(const std::vector<Copy>& copies) {
  for (int i = 0; i < ContourGrid.dim(0); ++i)
    for (int j = 0; j < ContourGrid.dim(1); ++j) ContourGrid[i][j] = i * 100 + j;
  MapNestedBorderValues();
  for (int i = 0; i < ContourGrid.dim(0); ++i)
    for (int j = 0; j < ContourGrid.dim(1); ++j) {
      double want = i * 100 + j;
      for (const Copy& c : copies)
        if (c.ti == i && c.tj == j) want = c.si * 100 + c.sj;
      ExpectPoint(i, j, want, 0.0);
    }
}

void SetNested(int i1, int i2, int j1, int j2, int IF, int IL, int JF, int JL) {
  NestI1 = i1;
  NestI2 = i2;
  NestJ1 = j1;
  NestJ2 = j2;
  NoBlocks = 2;
  BlockRecord& r = Blocks[2];
  r.IFirst = IF;
  r.ILast = IL;
  r.JFirst = JF;
  r.JLast = JL;
}

}  // namespace

TEST(MapGridPoints, NestedBorderCopy) {
  ExpectCleanChild([] {
    StartGridCase();
    CHILD_EXPECT(ContourGrid.dim(0) == 26 && ContourGrid.dim(1) == 26);
    LevelFromTop = 0;
    // Parent columns 4..5 by 4..5, refined block 2..13 by 12..23.
    SetNested(4, 5, 4, 5, 2, 13, 12, 23);
    ExpectNestedCopies({
        // corners
        {3, 12, 2, 2}, {2, 13, 2, 2}, {11, 22, 6, 6}, {12, 21, 6, 6},
        {3, 22, 2, 6}, {2, 21, 2, 6}, {12, 13, 6, 2}, {11, 12, 6, 2},
        // along i: p = 4 with q = 6, p = 5 with q = 9
        {5, 11, 3, 2}, {4, 12, 3, 2}, {6, 11, 4, 2}, {7, 12, 4, 2},
        {5, 23, 3, 6}, {4, 22, 3, 6}, {6, 23, 4, 6}, {7, 22, 4, 6},
        {8, 11, 4, 2}, {7, 12, 4, 2}, {9, 11, 5, 2}, {10, 12, 5, 2},
        {8, 23, 4, 6}, {7, 22, 4, 6}, {9, 23, 5, 6}, {10, 22, 5, 6},
        // along j: p = 4 with q = 16, p = 5 with q = 19
        {1, 15, 2, 3}, {2, 14, 2, 3}, {1, 16, 2, 4}, {2, 17, 2, 4},
        {13, 15, 6, 3}, {12, 14, 6, 3}, {13, 16, 6, 4}, {12, 17, 6, 4},
        {1, 18, 2, 4}, {2, 17, 2, 4}, {1, 19, 2, 5}, {2, 20, 2, 5},
        {13, 18, 6, 4}, {12, 17, 6, 4}, {13, 19, 6, 5}, {12, 20, 6, 5},
    });

    // NestI1 1 and a block from i = 0: the copies whose source or target
    // falls outside ContourGrid are skipped.
    SetNested(1, 1, 1, 1, 0, 9, 12, 21);
    ExpectNestedCopies({
        {7, 20, 2, 2}, {8, 19, 2, 2}, {3, 21, 0, 2}, {2, 20, 0, 2}, {4, 21, 1, 2}, {5, 20, 1, 2},
        {9, 15, 2, 0}, {8, 14, 2, 0}, {9, 16, 2, 1}, {8, 17, 2, 1},
    });
    // A target outside (i = -1) with its source inside.
    SetNested(3, 3, 1, 1, 0, 9, 12, 21);
    ExpectNestedCopies({
        {7, 20, 4, 2}, {8, 19, 4, 2}, {1, 20, 1, 2}, {0, 19, 1, 2},
        {3, 21, 2, 2}, {2, 20, 2, 2}, {4, 21, 3, 2}, {5, 20, 3, 2},
        {0, 14, 1, 0}, {0, 17, 1, 1}, {9, 15, 4, 0}, {8, 14, 4, 0}, {9, 16, 4, 1}, {8, 17, 4, 1},
    });
    // Only with levels from the bed, and only with "F 130".
    SetNested(4, 5, 4, 5, 2, 13, 12, 23);
    LevelFromTop = 1;
    ExpectNestedCopies({});
    LevelFromTop = 0;
    NestI1 = 0;
    ExpectNestedCopies({});
  });
}
