// The sediment balance on the bundled channel (250 columns of 4 m2, 2500
// cells of 0.4 m3, group 2 the outflow through 50 east faces of 0.2 m2),
// one size, Cconc 0.001 in every cell, TimeStep 10, "F 26" 0.5, "F 11" 2.65,
// ten levels of cells per column.
#include <gtest/gtest.h>

#include <string>

#include "bed_channel.h"
#include "discret/inflow_terms.h"
#include "model/model.h"
#include "sediment/mass_balance.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void LoadBalanceChannel(const std::string& extra = "") {
  LoadBedChannel(extra);
  CHILD_EXPECT(NoCells == 2500 && !Cconc.empty());
  CellFirst = 1, CellLast = NoCells;
  ColumnStart = 1, ColumnEnd = NoColumns;
  TimeStep = 10.0;
  for (int c = 1; c <= NoCells; ++c) {
    Cconc[1][c] = 0.001;
    CHILD_EXPECT_NEAR(Volume[c], 0.4, 1e-12);
  }
  for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT_NEAR(Barea[b], 4.0, 1e-12);
  DischargeGroup& out = DischargeGroups[2];
  CHILD_EXPECT(out.Inflow == 0 && out.NoSurfaces == 50);
  out.Discharge = 5000.0;
  out.Area = 10.0;
}

// Level k (1 bed to 10 surface) of a channel cell: the cells of a column
// are numbered from the bed up.
int Level(int c) { return (c - 1) % 10 + 1; }

TEST(MassBalance, BeforeTheBedChange) {
  ExpectCleanChild([] {
    LoadBalanceChannel();
    BalanceBeforeBedChange();
    CHILD_EXPECT_REL(SizeSuspMass1[1], 2650.0, 1e-9);
    // The suspension is taken afresh every step.
    BalanceBeforeBedChange();
    CHILD_EXPECT_REL(SizeSuspMass1[1], 2650.0, 1e-9);
  });
}

// B2 with the slow near-bed water rich in sediment: group 2 made a
// zero-gradient group of 5500 kg/s (Area 10, faces of 0.2 m2), u = 0.1 k at
// level k and the concentration 0.002 / k.  With "F 252" 1 each face takes
// 5500 x 0.02 k / 5.5 = 20 k kg/s, and carries 0.002 x 20 x 10 s x 2.65 =
// 1.06 kg per face out, 53 kg over the 50 faces; with 0.9 a tenth goes by
// area, 11 kg/s per face (0.583 / k + 0.954 kg).  By area alone
// (`ZeroGradient` 0) the near-bed faces carry as much water as those above,
// 110 kg/s: 5 x 5.83 x (1 + 1/2 + ... + 1/10) kg.
TEST(MassBalance, OutflowOfEachFace) {
  struct Case {
    int zeroGradient;
    double weight, mass;
  };
  const double H = 7381.0 / 2520.0;  // 1 + 1/2 + ... + 1/10
  for (const Case& k : {Case{1, 1.0, 53.0}, Case{1, 0.9, 5.0 * (0.583 * H + 0.9 * 10.6)},
                        Case{0, 0.9, 5.0 * 5.83 * H}}) {
    SCOPED_TRACE(std::to_string(k.zeroGradient) + " " + std::to_string(k.weight));
    ExpectCleanChild([&] {
      LoadBalanceChannel();
      DischargeGroup& out = DischargeGroups[2];
      out.ZeroGradient = k.zeroGradient;
      out.Discharge = 5500.0;
      OutflowWeight = k.weight;
      for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.1 * Level(c), Cvely[c] = 0.0;
      for (int m = 0; m < out.NoSurfaces; ++m) Cconc[1][Fcell1[out.Surfaces[m]]] = 0.002 / Level(Fcell1[out.Surfaces[m]]);
      BalanceBeforeBedChange();
      CHILD_EXPECT_REL(OutflowMass, k.mass, 1e-9);
      CHILD_EXPECT_REL(SizeOutflowMass[1], k.mass, 1e-9);
      // The outflow adds up over the steps.
      BalanceBeforeBedChange();
      CHILD_EXPECT_REL(OutflowMass, 2.0 * k.mass, 1e-9);
    });
  }
}

// B2 on the ebb of a tide, both groups at -5500 kg/s: the inflow group
// (west) takes the water out by area, 110 kg/s per face, with the
// concentration of the cell behind each face, 0.002 / k: 5 x 5.83 x (1 +
// 1/2 + ... + 1/10) kg as the by-area case above.  The flooding outflow
// group (east, cells at 0.001) brings its water in and books nothing here.
TEST(MassBalance, TheEbbingInflowGroupCarriesOut) {
  ExpectCleanChild([] {
    LoadBalanceChannel();
    DischargeGroup& in = DischargeGroups[1];
    CHILD_EXPECT(in.Inflow == 1 && in.NoSurfaces == 50);
    in.Area = 10.0;
    in.ZeroGradient = 1;
    in.Discharge = DischargeGroups[2].Discharge = -5500.0;
    for (int m = 0; m < in.NoSurfaces; ++m) {
      const int c = GroupFaceCell(in.Surfaces[m]);
      Cconc[1][c] = 0.002 / Level(c);
    }
    BalanceBeforeBedChange();
    const double H = 7381.0 / 2520.0;
    CHILD_EXPECT_REL(OutflowMass, 5.0 * 5.83 * H, 1e-9);
    CHILD_EXPECT_REL(SizeOutflowMass[1], 5.0 * 5.83 * H, 1e-9);
  });
}

// B3 only while "F 36" is below 3 and not under the layer stack of "F 37" 3.
TEST(MassBalance, BedChangeOfTheColumns) {
  struct Row {
    int surface, mode;
    double grows;
  };
  for (const Row& row : {Row{0, 1, 1325.0}, Row{3, 1, 0.0}, Row{0, 3, 0.0}}) {
    SCOPED_TRACE(std::to_string(row.surface) + " " + std::to_string(row.mode));
    ExpectCleanChild([&] {
      LoadBalanceChannel();
      SurfaceAlgorithm = row.surface;
      SedimentMode = row.mode;
      BedChangeMass = 5.0;
      for (int b = 1; b <= NoColumns; ++b) BedMove[b] = 0.001;
      BalanceAfterBedChange();
      CHILD_EXPECT_NEAR(BedChangeMass - 5.0, row.grows, 1e-9 * 1325.0);
      CHILD_EXPECT_REL(SizeSuspMass2[1], 2650.0, 1e-9);
    });
  }
}

// B4: the bed mass of layers 1 and 0 against the one at the start.
TEST(MassBalance, BedLayerChange) {
  ExpectCleanChild([] {
    LoadBalanceChannel();
    SedimentMode = 1;
    for (int b = 1; b <= NoColumns; ++b) {
      BSedDistrib[1][0][b] = 0.002, BSedDistrib[1][1][b] = 1.0;
      BSedDistrib[0][0][b] = 0.01, BSedDistrib[0][1][b] = 0.5;
    }
    // 250 x (0.002 + 0.005) m x 4 m2 x 1000 x 0.5 x 2.65
    CHILD_EXPECT_REL(BedSizeMass(1), 9275.0, 1e-12);
    SizeInitialBedMass[1] = 9000.0;
    BalanceAfterBedChange();
    CHILD_EXPECT_REL(SizeBedLayerChange[1], 275.0, 1e-9);
  });
}

TEST(MassBalance, VolumeOfBedChange) {
  ExpectCleanChild([] {
    LoadBalanceChannel();
    for (int i = 0; i < (int)GridPointValues.dim(1); ++i)
      for (int j = 0; j < (int)GridPointValues.dim(2); ++j) GridPointValues[1][i][j] = 0.001;
    CHILD_EXPECT_REL(BedChangeVolume(), 1.0, 1e-9);
  });
}

}  // namespace
