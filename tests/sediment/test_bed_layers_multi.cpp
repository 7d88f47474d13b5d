// The bed update from the bottom-cell balance ("F 137") on the fixture block
// with columns of 2 m x 2 m (`Barea` 4), "F 26" 0.5, "F 11" 2.65, TimeStep
// 60: a balance of F kg/s moves the bed F x 0.03 m.  The extra-neighbour
// lists are made by hand.  With all coefficients 0 the balance is the
// pick-up `Berosion` alone, which the layer cases use to set each size's
// change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/model.h"
#include "sediment/bed_layers_multi.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kMassPerMetre = 5300.0;  // 4 m2 x 1000 x 0.5 x 2.65

int Middle() { return ColumnAt(3, 3); }

void StartMultiCase(int sizes, const std::string& extra = "") {
  StartSedimentBlock(2.0, 1.0, "F 137 1\n" + extra, 11, sizes);
  SetColumnState(0.0, 0.0, 0.0, 0.5, sizes >= 2 ? 0.5 : 0.0);
  TimeStep = 60.0;
  CHILD_EXPECT(Barea[Middle()] == 4.0);
}

void SetChanges(const std::vector<double>& dz) {
  for (size_t i = 1; i <= dz.size(); ++i) Berosion[i][Middle()] = dz[i - 1] / 0.03;
}

struct Layer {
  double T, f1, f2;
};

void SetLayer(int l, const Layer& L) {
  const int b = Middle();
  BSedDistrib[l][0][b] = L.T;
  BSedDistrib[l][1][b] = L.f1;
  BSedDistrib[l][2][b] = L.f2;
}

void ExpectLayer(int l, const Layer& L) {
  const int b = Middle();
  CHILD_EXPECT_NEAR(BSedDistrib[l][0][b], L.T, 1e-12);
  CHILD_EXPECT_NEAR(BSedDistrib[l][1][b], L.f1, 1e-12);
  CHILD_EXPECT_NEAR(BSedDistrib[l][2][b], L.f2, 1e-12);
}

// The bottom cell's neighbours, its own concentration, pick-up and
// coefficient sum, and two extra east neighbours: F = 0.095 + 0.05 kg/s.
TEST(BedLayersMulti, BottomCellBalance) {
  for (bool extra : {true, false}) {
    SCOPED_TRACE(extra);
    ExpectCleanChild([&] {
      StartMultiCase(1);
      const int b = Middle(), cell = Bcell[b];
      Can[cell] = 1, Cas[cell] = 2, Caw[cell] = 3, Cae[cell] = 4, Cat[cell] = 5;
      Cconc[1][Ccelln[cell]] = 0.001, Cconc[1][Ccells[cell]] = 0.002, Cconc[1][Ccellw[cell]] = 0.003;
      Cconc[1][Ccelle[cell]] = 0.004, Cconc[1][Ccellt[cell]] = 0.005;
      Cconc[1][cell] = 0.01;
      BSizeWork[1][b] = 6.0;
      Berosion[1][b] = 0.1;
      const int m = Bcell[ColumnAt(4, 4)];
      Cnomulte[cell] = 2;
      Cmulte[cell][0] = m;
      CaeExtra[cell][0] = 10.0, CaeExtra[cell][1] = 20.0;
      Cconc[1][m] = 0.001, Cconc[1][m + 1] = 0.002;
      if (!extra) VerticalGridVariant = 0;
      const double F = extra ? 0.145 : 0.095;
      BedLayersMulti(0.1);
      CHILD_EXPECT_NEAR(BedMove[b], F * 0.03, 1e-15);
      CHILD_EXPECT_REL(SizeBedChangeMass[1], F * 0.03 * kMassPerMetre, 1e-12);
      // One size moves the bed, not the layers.
      CHILD_EXPECT(BSedDistrib[1][0][b] == 0.1 && BSedDistrib[0][0][b] == 1.0);
      CHILD_EXPECT(BSedDistrib[1][1][b] == 0.5);
    });
  }
}

struct TwoLayerRow {
  const char* name;
  Layer active, inactive;
  double dz1, dz2;
  Layer wantActive, wantInactive;
};

const TwoLayerRow kTwoLayers[] = {
    {"erosion deeper than the inactive layer", {0.1, 0.5, 0.5}, {0.01, 0.5, 0.5}, -0.03, -0.02,
     {0.06, 0.025 / 0.06, 0.035 / 0.06}, {0.0, 0.5, 0.5}},
    {"erosion that the inactive layer refills", {0.1, 0.5, 0.5}, {1.0, 0.5, 0.5}, -0.01, 0.0, {0.1, 0.45, 0.55},
     {0.99, 0.5, 0.5}},
    {"deposition up to X, the excess mixed into the inactive layer", {0.08, 0.5, 0.5}, {1.0, 0.5, 0.5}, 0.03, 0.01,
     {0.1, 0.7 / 1.2, 0.5 / 1.2}, {1.02, (0.7 / 1.2 * 0.02 + 0.5) / 1.02, (0.5 / 1.2 * 0.02 + 0.5) / 1.02}},
    {"deposition within X", {0.05, 0.5, 0.5}, {1.0, 0.5, 0.5}, 0.01, 0.01, {0.07, 0.5, 0.5}, {1.0, 0.5, 0.5}},
};

TEST(BedLayersMulti, TwoLayers) {
  for (const TwoLayerRow& row : kTwoLayers) {
    SCOPED_TRACE(row.name);
    ExpectCleanChild([&] {
      StartMultiCase(2);
      SetLayer(1, row.active);
      SetLayer(0, row.inactive);
      SetChanges({row.dz1, row.dz2});
      BedLayersMulti(0.1);
      CHILD_EXPECT_NEAR(BedMove[Middle()], row.dz1 + row.dz2, 1e-15);
      ExpectLayer(1, row.wantActive);
      ExpectLayer(0, row.wantInactive);
      for (int i = 1; i <= 2; ++i) CHILD_EXPECT(BSedDistrib[1][i][Middle()] <= 1.0);
    });
  }
}

struct StackRow {
  const char* name;
  int top;
  Layer layers[5];
  double dz1, dz2;
  int wantTop;
  Layer want[5];
  double defect;
};

const StackRow kStack[] = {
    {"a free place: the deposit opens a layer",
     3,
     {{1.0, 0.5, 0.5}, {0.1, 0.2, 0.8}, {0.1, 0.3, 0.7}, {0.1, 0.4, 0.6}},
     0.01,
     0.02,
     4,
     {{1.0, 0.5, 0.5}, {0.1, 0.2, 0.8}, {0.1, 0.3, 0.7}, {0.1, 0.4, 0.6}, {0.03, 1.0 / 3, 2.0 / 3}},
     0},
    {"a full stack: the most alike pair merges, the deposit takes the top",
     4,
     {{1.0, 0.5, 0.5}, {0.1, 0.2, 0.8}, {0.1, 0.2, 0.8}, {0.1, 0.8, 0.2}, {0.1, 0.4, 0.6}},
     0.01,
     0.02,
     4,
     {{1.0, 0.5, 0.5}, {0.2, 0.2, 0.8}, {0.1, 0.8, 0.2}, {0.1, 0.4, 0.6}, {0.03, 1.0 / 3, 2.0 / 3}},
     0},
    {"a full stack: a deposit like the top joins it",
     4,
     {{1.0, 0.5, 0.5}, {0.1, 0.2, 0.8}, {0.1, 0.25, 0.75}, {0.1, 0.8, 0.2}, {0.1, 0.4, 0.6}},
     0.012,
     0.018,
     4,
     {{1.0, 0.5, 0.5}, {0.1, 0.2, 0.8}, {0.1, 0.25, 0.75}, {0.1, 0.8, 0.2}, {0.13, 0.4, 0.6}},
     0},
    {"an eroded size is taken from the top down; what no layer holds is a defect",
     2,
     {{0.02, 0.5, 0.5}, {0.01, 0.5, 0.5}, {0.01, 0.5, 0.5}},
     -0.03,
     0.05,
     3,
     {{0.01, 0.0, 1.0}, {0.005, 0.0, 1.0}, {0.005, 0.0, 1.0}, {0.05, 0.0, 1.0}},
     -0.01 * kMassPerMetre},
    {"a net erosion keeps every layer",
     2,
     {{0.02, 0.5, 0.5}, {0.01, 0.5, 0.5}, {0.01, 0.5, 0.5}},
     -0.004,
     0.002,
     2,
     {{0.02, 0.5, 0.5}, {0.01, 0.5, 0.5}, {0.01, 0.5, 0.5}},
     0},
};

TEST(BedLayersMulti, LayerStack) {
  for (const StackRow& row : kStack) {
    SCOPED_TRACE(row.name);
    ExpectCleanChild([&] {
      StartMultiCase(2, "F 134 5\n");
      for (int l = 0; l <= row.top; ++l) SetLayer(l, row.layers[l]);
      Bnolayers[Middle()] = row.top;
      SetChanges({row.dz1, row.dz2});
      BedLayersMulti(0.1);
      CHILD_EXPECT(Bnolayers[Middle()] == row.wantTop);
      for (int l = 0; l <= row.wantTop; ++l) ExpectLayer(l, row.want[l]);
      CHILD_EXPECT_NEAR(ErosionDefectMass, row.defect, 1e-9);
    });
  }
}

// A top-layer fraction outside 0..1 is reported in three lines; the
// computation goes on.
TEST(BedLayersMulti, FractionReport) {
  TempDir d;
  const std::string log = ExpectCleanChild(d.path, [] {
    StartMultiCase(2);
    CHILD_EXPECT(Middle() == 5);
    SetLayer(1, {0.1, 0.5, 0.5});
    SetLayer(0, {1.0, 3.0, -2.0});
    SetChanges({-0.04, 0.0});
    BedLayersMulti(0.1);
    ExpectLayer(1, {0.1, 1.0, -0.3});
  });
  EXPECT_NE(log.find("Error in TSC1: Iter=0, b=5, c="), std::string::npos) << log;
  EXPECT_NE(log.find(", l=2, i=3, j=3\nBSedDistrib[2,5] = -0.300000 0.100000 -2.000000 0.960000\n"
                     "dummy = -0.04, thick2=0.04, SumG=0.7, midA[2]=0.05\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("l=1,"), std::string::npos) << log;
}

// Mixed erosion and deposition, step after step, on a stack of at most five
// layers: the thickness follows the changes, every layer's fractions add up
// to 1 and the top index stays below "F 134".
TEST(BedLayersMulti, LayerStackKeepsItsSums) {
  ExpectCleanChild([] {
    StartMultiCase(2, "F 134 5\n");
    const int b = Middle();
    SetLayer(0, {1.0, 0.5, 0.5});
    SetLayer(1, {0.1, 0.3, 0.7});
    SetLayer(2, {0.1, 0.6, 0.4});
    Bnolayers[b] = 2;
    const double steps[][2] = {{-0.02, 0.05}, {0.03, -0.01}, {-0.005, -0.005}, {0.04, 0.0},  {0.0, 0.03},
                               {-0.3, 0.35},  {0.01, 0.01},  {0.05, -0.02},   {-0.01, 0.06}, {0.02, 0.02}};
    int deposits = 0;
    for (const auto& dz : steps) {
      const int top = Bnolayers[b];
      double total = 0.0, S = 0.0;
      for (int l = 0; l <= top; ++l) total += BSedDistrib[l][0][b];
      for (int i = 1; i <= 2; ++i) S += std::max(0.0, BSedDistrib[top][0][b] * BSedDistrib[top][i][b] + dz[i - 1]);
      const bool deposit = S - BSedDistrib[top][0][b] > 1e-9;
      deposits += deposit;
      SetChanges({dz[0], dz[1]});
      BedLayersMulti(0.1);
      CHILD_EXPECT(Bnolayers[b] >= top && Bnolayers[b] <= 4);
      double after = 0.0;
      for (int l = 0; l <= Bnolayers[b]; ++l) {
        after += BSedDistrib[l][0][b];
        CHILD_EXPECT_NEAR(BSedDistrib[l][1][b] + BSedDistrib[l][2][b], 1.0, 1e-12);
        CHILD_EXPECT(BSedDistrib[l][0][b] >= 0.0);
      }
      CHILD_EXPECT_NEAR(after, deposit ? total + dz[0] + dz[1] : total, 1e-12);
    }
    CHILD_EXPECT(ErosionDefectMass == 0.0);
    // Two steps opened layers 3 and 4, the others merged.
    CHILD_EXPECT(deposits >= 4 && Bnolayers[b] == 4);
  });
}

// A negative layer 1 ends the process with -44 after its line (here from a
// negative inactive layer that the erosion draws on).
TEST(BedLayersMulti, NegativeLayerStops) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    StartMultiCase(2);
    SetLayer(1, {0.01, 0.5, 0.5});
    SetLayer(0, {-0.02, 0.5, 0.5});
    SetChanges({-0.01, 0.0});
    BedLayersMulti(0.1);
  });
  EXPECT_EQ(r.status, 212) << r.failures;
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error, negative bed layer at i,j=3 3\n"));
}

}  // namespace
