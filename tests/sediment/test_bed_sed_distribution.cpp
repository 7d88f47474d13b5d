// The two-layer bed update of "F 37" 1 on the fixture block with columns of
// 2 m x 2 m (`Barea` 4): "F 26" 0.5, "F 11" 2.65, TimeStep 10, active-layer
// thickness T 0.002.  The change of each size at the middle column comes
// from its bottom-cell balance, here the pick-up term alone (every
// concentration 0): dz = N x 0.001 x 10 / (0.5 x 4) = N / 200.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "sediment/bed_sed_distribution.h"
#include "sediment_case.h"
#include "support/child.h"
#include "two_layer_bed.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double T = 0.002;
// Mass of 1 m of bed over the column: 4 m2 x 1000 x 0.5 x 2.65.
constexpr double kSedMassPerMetre = 5300.0;

using BedSedDistributionBed = TwoLayerBed;

int SedMiddle() { return ColumnAt(3, 3); }

void StartSedBedCase(int sizes) {
  StartSedimentBlockInMode(2.0, 1.0, 1, "", 11, sizes);
  SetColumnState(0.0, 0.0, 0.0, 1.0, 0.0);
  TimeStep = 10.0;
  CHILD_EXPECT(BedSolidFraction == 0.5 && SedimentDensity == 2.65);
  CHILD_EXPECT(Barea[SedMiddle()] == 4.0 && Bgridi[SedMiddle()] == 3 && Bgridj[SedMiddle()] == 3);
}

// The balance term that gives exactly the change dz of size i at the middle
// column (the thresholds are met to the last bit).
void SetSedChange(int i, double dz) {
  auto change = [](double N) { return N * 0.001 * TimeStep / (BedSolidFraction * (4.0 + 1e-20)); };
  double N = dz * 200.0;
  for (int k = 0; k < 16 && change(N) != dz; ++k) N = std::nextafter(N, change(N) < dz ? 1e300 : -1e300);
  CHILD_EXPECT(change(N) == dz);
  Berosion[i][SedMiddle()] = N;
}

void ExpectSedBed(const BedSedDistributionBed& want, double tol = 1e-15) { ExpectTwoLayerBed(SedMiddle(), want, tol); }

void ExpectOtherSizesAtRest() { ExpectOtherColumnsAtRest(SedMiddle()); }

struct BedSedDistributionOneSizeRow {
  const char* name;
  BedSedDistributionBed bed;
  double dz;
  BedSedDistributionBed want;
  double defect;  // ErosionDefectMass, kg
};

const BedSedDistributionOneSizeRow kBedSedDistributionOneSize[] = {
    {"deposition fills the active layer to T, the rest goes below", {0.001, 0.0, {0, 1}, {0, 1}}, 0.003,
     {0.002, 0.002, {0, 1}, {0, 1}}, 0},
    {"deposition on an inactive layer goes wholly into it", {0.002, 0.002, {0, 1}, {0, 1}}, 0.001,
     {0.002, 0.003, {0, 1}, {0, 1}}, 0},
    {"erosion empties the inactive layer, then thins the active one", {0.002, 0.002, {0, 1}, {0, 1}}, -0.003,
     {0.001, 0.0, {0, 1}, {0, 1}}, 0},
    // Clamped at 0; the 0.001 m not found is booked (change booked minus
    // change made).
    {"erosion past both layers", {0.002, 0.002, {0, 1}, {0, 1}}, -0.005, {0.0, 0.0, {0, 1}, {0, 1}},
     -0.001 * kSedMassPerMetre},
    {"erosion past an active layer alone", {0.002, 0.0, {0, 1}, {0, 1}}, -0.005, {0.0, 0.0, {0, 1}, {0, 1}},
     -0.003 * kSedMassPerMetre},
    {"deposition of exactly 1e-9 changes nothing", {0.002, 0.002, {0, 1}, {0, 1}}, 1e-9,
     {0.002, 0.002, {0, 1}, {0, 1}}, 0},
    {"erosion of exactly 1e-9 changes nothing", {0.002, 0.002, {0, 1}, {0, 1}}, -1e-9,
     {0.002, 0.002, {0, 1}, {0, 1}}, 0},
};

TEST(BedSedDistribution, OneSize) {
  for (const BedSedDistributionOneSizeRow& row : kBedSedDistributionOneSize) {
    SCOPED_TRACE(row.name);
    const std::string log = ExpectCleanChild([&] {
      StartSedBedCase(1);
      SetTwoLayerBed(SedMiddle(), row.bed);
      SetSedChange(1, row.dz);
      BedSedDistribution(T);
      CHILD_EXPECT(BedMove[SedMiddle()] == row.dz);
      // The Bedchange column at the sediment density, as every balance mass.
      CHILD_EXPECT_REL(SizeBedChangeMass[1], row.dz * kSedMassPerMetre, 1e-12);
      ExpectSedBed(row.want);
      CHILD_EXPECT_NEAR(ErosionDefectMass, row.defect, 1e-9);
      ExpectOtherSizesAtRest();
    });
    EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  }
}

// dz 0.003 then a further 0.001: the active layer stays at T.
TEST(BedSedDistribution, OneSizeSecondDepositionGoesBelow) {
  ExpectCleanChild([] {
    StartSedBedCase(1);
    SetTwoLayerBed(SedMiddle(), {0.001, 0.0, {0, 1}, {0, 1}});
    SetSedChange(1, 0.003);
    BedSedDistribution(T);
    SetSedChange(1, 0.001);
    BedSedDistribution(T);
    ExpectSedBed({0.002, 0.003, {0, 1}, {0, 1}});
    CHILD_EXPECT_REL(SizeBedChangeMass[1], 0.004 * kSedMassPerMetre, 1e-12);
  });
}

// The balance reads the neighbours' concentrations through the
// coefficients, the pick-up, and the bottom cell's own draw.
TEST(BedSedDistribution, BottomCellBalance) {
  ExpectCleanChild([] {
    StartSedBedCase(1);
    const int b = SedMiddle(), cell = Bcell[b];
    SetTwoLayerBed(SedMiddle(), {0.002, 0.002, {0, 1}, {0, 1}});
    Cconc[1][Ccelle[cell]] = 1.0;
    Cconc[1][Ccellw[cell]] = 2.0;
    Cconc[1][Ccelln[cell]] = 3.0;
    Cconc[1][Ccells[cell]] = 4.0;
    Cconc[1][Ccellt[cell]] = 5.0;
    Cconc[1][cell] = 0.5;
    Cae[cell] = 0.1, Caw[cell] = 0.01, Can[cell] = 0.001, Cas[cell] = 0.0001, Cat[cell] = 0.00001;
    Berosion[1][b] = 0.2;
    BSizeWork[1][b] = 0.6;
    const double N = 0.1 * 1.0 + 0.01 * 2.0 + 0.001 * 3.0 + 0.0001 * 4.0 + 0.00001 * 5.0 + 0.2 - 0.5 * 0.6;
    BedSedDistribution(T);
    CHILD_EXPECT_REL(BedMove[b], N / 200.0, 1e-12);
  });
}

// A column without a bottom cell, or without area, moves 0 and keeps its
// layers, with one size and with two.
TEST(BedSedDistribution, ColumnsWithoutCellOrArea) {
  for (int sizes : {1, 2}) {
    SCOPED_TRACE(sizes);
    ExpectCleanChild([&] {
      StartSedBedCase(sizes);
      const int b = SedMiddle(), corner = ColumnAt(2, 2);
      for (int i = 1; i <= sizes; ++i) {
        SetSedChange(i, 0.01);
        Berosion[i][corner] = 2.0;
      }
      BedMove[b] = BedMove[corner] = 7.0;
      Bcell[b] = 0;
      Barea[corner] = 0.0;
      BedSedDistribution(T);
      CHILD_EXPECT(BedMove[b] == 0.0 && BedMove[corner] == 0.0);
      CHILD_EXPECT(BSedDistrib[1][0][b] == 0.1 && BSedDistrib[0][0][b] == 1.0);
      CHILD_EXPECT(BSedDistrib[1][0][corner] == 0.1 && BSedDistrib[0][0][corner] == 1.0);
      CHILD_EXPECT(SizeBedChangeMass[1] == 0.0 && ErosionDefectMass == 0.0);
    });
  }
}

struct BedSedDistributionSeveralRow {
  const char* name;
  BedSedDistributionBed bed;
  double dz1, dz2;
  BedSedDistributionBed want;
  double defect;         // ErosionDefectMass, kg
  const char* logHas;    // a text the log must hold (or null)
};

const BedSedDistributionSeveralRow kBedSedDistributionSeveral[] = {
    // a(1) = 0.001 - 0.003 is cut at 0: 0.002 m booked in BedMove but not taken.
    {"an eroded size clipped at 0", {T, 0.01, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, -0.003, 0.0005,
     {T, 0.0095, {0, 0.125, 0.875}, {0, 0.5, 0.5}}, -0.002 * kSedMassPerMetre, nullptr},
    {"a net change of 5e-10 leaves the layers", {T, 0.01, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 5e-10, 0.0,
     {T, 0.01, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 0, nullptr},
    {"erosion past a thin inactive layer merges both", {T, 0.0005, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, -0.0006, -0.0004,
     {0.0015, 0.0, {0, 0.65 / 1.5, 0.85 / 1.5}, {0, 0.5, 0.5}}, 0, nullptr},
    // Nothing left: size 1 is given the emptied layer.
    {"everything eroded without an inactive layer", {T, 0.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, -0.002, -0.002,
     {0.0, 0.0, {0, 1.0, 0.0}, {0, 0.5, 0.5}}, -0.002 * kSedMassPerMetre, nullptr},
    {"deposition without an inactive layer overflows", {0.001, 0.0, {0, 1.0, 0.0}, {0, 0.0, 0.0}}, 0.0, 0.002,
     {T, 0.001, {0, 1.0 / 3.0, 2.0 / 3.0}, {0, 1.0 / 3.0, 2.0 / 3.0}}, 0, nullptr},
    {"deposition within T passes old active material down", {T, 0.01, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 0.001, 0.0,
     {T, 0.011, {0, 0.75, 0.25}, {0, 0.5, 0.5}}, 0, nullptr},
    // An active layer of 0.001 under T 0.002: its fractions come out at 2.
    {"a fraction sum of 2 is warned about and the run goes on", {0.001, 0.01, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 0.0005,
     0.0, {0.001, 0.0105, {0, 1.25, 0.75}, {0, 0.5, 0.5}}, 0,
     "Warning, SumG = 2.000000 at i,j=3 3\nBedmove = 0.000500, bedmove = 0.000500, InactiveThickness = 0.010500\n"
     "TSC error, fractions: Iter="},
};

TEST(BedSedDistribution, SeveralSizes) {
  for (const BedSedDistributionSeveralRow& row : kBedSedDistributionSeveral) {
    SCOPED_TRACE(row.name);
    const std::string log = ExpectCleanChild([&] {
      StartSedBedCase(2);
      CHILD_EXPECT(SedMiddle() == 5);
      SetTwoLayerBed(SedMiddle(), row.bed);
      SetSedChange(1, row.dz1);
      SetSedChange(2, row.dz2);
      BedSedDistribution(T);
      CHILD_EXPECT_NEAR(BedMove[SedMiddle()], row.dz1 + row.dz2, 1e-17);
      CHILD_EXPECT_REL(SizeBedChangeMass[2], row.dz2 * kSedMassPerMetre, 1e-9);
      // The rule's + 1e-15 in a divisor shows at 1e-12.
      ExpectSedBed(row.want, 1e-11);
      CHILD_EXPECT_NEAR(ErosionDefectMass, row.defect, 1e-9);
      ExpectOtherSizesAtRest();
    });
    if (row.logHas) {
      EXPECT_NE(log.find(row.logHas), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
    }
  }
}

// The update's own hn cannot fall below 0 from a sound column; the check
// itself warns and lets the run go on.
TEST(BedSedDistribution, ErosionBelowFixedBedWarns) {
  const std::string log = ExpectCleanChild([] {
    StartSedBedCase(2);
    TwoLayerColumn k{};
    k.c = SedMiddle();
    k.diff = -0.004;
    k.T0 = 0.0;
    BedMove[k.c] = -0.004;
    WarnErosionBelowFixedBed(k, 0.001);
    WarnErosionBelowFixedBed(k, -0.002);
  });
  EXPECT_TRUE(EndsWith(log, "Warning, erosion -0.002000 below fixed bed at i,j=3 3\n"
                            "Bedmove = -0.004000, bedmove = -0.004000, InactiveThickness = 0.000000\n"))
      << log;
  EXPECT_EQ(log.find("Warning, erosion 0.001"), std::string::npos) << log;
}

// A negative active layer ends the process with -44 after its line.
TEST(BedSedDistribution, NegativeActiveLayerStops) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    StartSedBedCase(2);
    SetTwoLayerBed(SedMiddle(), {-0.001, 0.01, {0, 0.5, 0.5}, {0, 0.5, 0.5}});
    BedSedDistribution(T);
  });
  EXPECT_EQ(r.status, 212) << r.failures;
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error, negative bed layer at i,j=3 3\n"));
}

}  // namespace
