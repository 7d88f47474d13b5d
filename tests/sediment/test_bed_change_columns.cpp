// The column bed changes moved to the grid corners: one column of the
// channel (2 m x 2 m columns, all eight neighbours) under the move limits,
// the pass count, the depth cap, the "F 205" 4 weights, the Froude limit and
// the warning dump; and the coincident points of two touching blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bed_channel.h"
#include "model/model.h"
#include "sediment/bed_change_columns.h"
#include "sediment_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The column the cases move, its corners 1..4 and its mass factor (kg/m3).
constexpr int kI = 10, kJ = 4;
const int kCornerI[4] = {kI, kI, kI - 1, kI - 1}, kCornerJ[4] = {kJ, kJ - 1, kJ - 1, kJ};
constexpr double kColumnMass = 0.5 * 1000.0 * 2.65;

int TheColumn() { return Ccolumn[(int)GridZ[kI][kJ][0]]; }

// Cell P of the column: its top cell ("F 64" keeps the columns structured).
int TopCell() {
  int P = (int)GridZ[kI][kJ][0];
  while (Ccellt[P] > 0) P = Ccellt[P];
  return P;
}

void LoadColumnCase(const std::string& extra = "") {
  LoadBedChannel(extra);
  for (int i = 0; i < (int)GridPointValues.dim(1); ++i)
    for (int j = 0; j < (int)GridPointValues.dim(2); ++j) GridPointValues[3][i][j] = -10.0;
  BedMove.zero();
  BedMoveDefAbs = BedMoveDefMove = 0.0;
  Barea[0] = 0.0;
}

struct ColumnCase {
  const char* name;
  double dz;
  std::function<void()> set;  // settings and levels before the loop
  double move[4];             // the corners' moves
  double defect;              // BedMoveDefAbs; BedMoveDefMove is it with the sign of dz
  bool exact = true;          // the placed volume is the change less the booked rest
};

const double kRest3 = -(0.04 - 0.008) / 3.0 / 4.0;  // three corners share what corner 1 refuses

const ColumnCase kCases[] = {
    {"deposition, eight neighbours", 0.01, [] {}, {0.0025, 0.0025, 0.0025, 0.0025}, 0.0},
    {"erosion, eight neighbours", -0.01, [] {}, {-0.0025, -0.0025, -0.0025, -0.0025}, 0.0},
    {"corner 1 on its floor", -0.01, [] { GridPointValues[3][kI][kJ] = GridZ[kI][kJ][1] - 0.002; },
     {-0.002, kRest3, kRest3, kRest3}, 0.0},
    {"no corner can take it", -0.01,
     [] {
       for (int k = 0; k < 4; ++k) GridPointValues[3][kCornerI[k]][kCornerJ[k]] = GridZ[kCornerI[k]][kCornerJ[k]][1] - 0.002;
     },
     {-0.002, -0.002, -0.002, -0.002}, 0.002 * 4.0 * kColumnMass},
    {"F 242 0 books everything", -0.01, [] { F242Count = 0; }, {0, 0, 0, 0}, 0.04 * kColumnMass},
    {"F 163 1, four dry corners", 0.01,
     [] {
       F163Option = 1;
       for (int k = 0; k < 4; ++k) GridZ[kCornerI[k]][kCornerJ[k]][NoGridLinesK] = GridZ[kCornerI[k]][kCornerJ[k]][1];
     },
     {0, 0, 0, 0}, 0.04 * kColumnMass},
    {"|dz| 1e-12 is skipped", -1e-12, [] { F242Count = 0; }, {0, 0, 0, 0}, 0.0},
    {"F 205 4, four equal levels", 0.01, [] { F205Option = 4; }, {0.0025, 0.0025, 0.0025, 0.0025}, 0.0},
    // Corner 1 lowest: its weight is 0 and it takes nothing; the others
    // take the whole change in the later passes.
    {"F 205 4, corner 1 lowest", 0.01,
     [] {
       F205Option = 4;
       GridZ[kI][kJ][1] -= 0.01;
     },
     {0.0, 0.0025, 0.0025, 0.0025}, 0.0, false},
};

// One child for the table: every case starts from the loaded levels and the
// default settings.
TEST(BedChangeColumns, OneColumnOfTheChannel) {
  ExpectCleanChild([] {
    LoadColumnCase();
    const int ni = (int)m_armap.dim(0) - 1, nj = (int)m_armap.dim(1) - 1, top = NoGridLinesK;
    std::vector<std::vector<double>> start(ni, std::vector<double>(nj)), surface = start, floor = start;
    for (int i = 0; i < ni; ++i)
      for (int j = 0; j < nj; ++j) start[i][j] = GridZ[i][j][1], surface[i][j] = GridZ[i][j][top], floor[i][j] = GridPointValues[3][i][j];
    for (const ColumnCase& k : kCases) {
      for (int i = 0; i < ni; ++i)
        for (int j = 0; j < nj; ++j)
          GridZ[i][j][1] = start[i][j], GridZ[i][j][top] = surface[i][j], GridPointValues[3][i][j] = floor[i][j];
      F242Count = 100, F163Option = 0, F205Option = 0;
      BedMove.zero();
      BedMoveDefAbs = BedMoveDefMove = 0.0;
      k.set();
      std::vector<std::vector<double>> bed(ni, std::vector<double>(nj)), change = bed;
      for (int i = 0; i < ni; ++i)
        for (int j = 0; j < nj; ++j) bed[i][j] = GridZ[i][j][1], change[i][j] = GridPointValues[1][i][j];
      auto near = [&k](double got, double want, double tol, const char* what) {
        // NaN fails too.
        if (!(std::fabs(got - want) <= tol))
          ChildFail(__FILE__, __LINE__, std::string(k.name) + ": " + what + " " + std::to_string(got) + ", expected " +
                                            std::to_string(want));
      };
      BedMove[TheColumn()] = k.dz;
      BedChangeColumns();
      double placed = 0.0;
      for (int i = 0; i < ni; ++i)
        for (int j = 0; j < nj; ++j) {
          double want = 0.0;
          for (int c = 0; c < 4; ++c)
            if (i == kCornerI[c] && j == kCornerJ[c]) want = k.move[c];
          const double moved = GridZ[i][j][1] - bed[i][j];
          near(GridPointValues[1][i][j] - change[i][j], moved, 1e-15, "booked change");
          near(moved, want, 1e-9, "move");
          if (i >= 1 && j >= 1)
            placed += moved * (m_armap[i][j] + m_armap[i + 1][j] + m_armap[i][j + 1] + m_armap[i + 1][j + 1]) / 4.0;
        }
      // A rest below the passes' threshold (1e-9 m) is booked too.
      near(BedMoveDefAbs, k.defect, 1e-5, "BedMoveDefAbs");
      near(BedMoveDefMove, k.dz < 0 ? -k.defect : k.defect, 1e-5, "BedMoveDefMove");
      // What is placed plus what is booked is the column's change.
      if (k.exact) near(placed * kColumnMass + BedMoveDefMove, std::fabs(k.dz) > 1e-12 ? k.dz * 4.0 * kColumnMass : 0.0, 1e-6, "mass");
    }
  });
}

TEST(BedChangeColumns, FroudeLimitRaisesTheSurface) {
  ExpectCleanChild([] {
    LoadColumnCase("F 132 1\n");
    const int P = TopCell();
    Cvelx[P] = 2.0;
    Cvely[P] = 0.0;
    const double bed = (Pointz[Cpoint1[P]] + Pointz[Cpoint2[P]] + Pointz[Cpoint3[P]] + Pointz[Cpoint4[P]]) / 4.0;
    for (int k = 0; k < 4; ++k) GridZ[kCornerI[k]][kCornerJ[k]][NoGridLinesK] = bed + 0.3;
    const double elsewhere = GridZ[kI + 1][kJ][NoGridLinesK];
    BedMove[TheColumn()] = 1e-6;
    BedChangeColumns();
    for (int k = 0; k < 4; ++k) CHILD_EXPECT_NEAR(GridZ[kCornerI[k]][kCornerJ[k]][NoGridLinesK], bed + 0.3 + 0.107747, 1e-6);
    CHILD_EXPECT(GridZ[kI + 1][kJ][NoGridLinesK] == elsewhere);
  });
}

TEST(BedChangeColumns, WarningDumpWithARest) {
  const std::string log = ExpectCleanChild([] {
    LoadColumnCase("F 1 S\n");
    for (int k = 0; k < 4; ++k) GridPointValues[3][kCornerI[k]][kCornerJ[k]] = GridZ[kCornerI[k]][kCornerJ[k]][1] - 0.002;
    Iter = 7;
    BedMove[TheColumn()] = -0.01;
    BedChangeColumns();
    const int P = TopCell();
    char first[160];
    std::snprintf(first, sizeof first, "Warning in bed change, i,j,ii,l,rest,dz,area = 10 4 %d 100 0.002 -0.01 4\n",
                  P % 2 == 1 ? 3 : 5);
    CHILD_EXPECT(ReadFile("boogie").find(first) != std::string::npos);
  });
  EXPECT_TRUE(InOrder(log, {"Warning in bed change", "Iter: 7, Thickness top:", "Volume available: 0.032, eroded: 0.032, supp_eroded: -0.04",
                             "Fluxes through cell (tenws):", "Neighbour cell indexes (tenws):", "Distances: i: 1.000000 j: 1.000000",
                             "Barea: 4.000000, m_armap: 4.000000", "Distances: av_minmove: 0.002, av_move: 0.002",
                             "Corner 1, move, factor, minmove = 0.002 16 0.002", "Corner 2,", "Corner 3,", "Corner 4,",
                             "Cell P: Size 1, Conc:"}));
}

TEST(BedChangeColumns, TouchingBlocksMoveTheirCoincidentPointsAlike) {
  struct Case {
    int i, j;         // the column that moves
    int pj, twinJ;    // its edge points' j and the touching block's
  };
  for (Case k : {Case{5, 11, 11, 12}, Case{5, 13, 12, 11}}) {
    SCOPED_TRACE(k.j);
    ExpectCleanChild([k] {
      LoadJoinedBlocks("");
      const double bed = GridZ[k.i][k.pj][1], far = GridZ[k.i + 1][k.twinJ][1];
      BedMove[Ccolumn[(int)GridZ[k.i][k.j][0]]] = 0.01;
      BedChangeColumns();
      for (int i : {k.i - 1, k.i}) {
        CHILD_EXPECT_NEAR(GridZ[i][k.pj][1] - bed, 0.0025, 1e-12);
        CHILD_EXPECT_NEAR(GridZ[i][k.twinJ][1], GridZ[i][k.pj][1], 1e-15);
        CHILD_EXPECT_NEAR(GridPointValues[1][i][k.twinJ], 0.0025, 1e-12);
      }
      CHILD_EXPECT(GridZ[k.i + 1][k.twinJ][1] == far);
    });
  }
}

}  // namespace
