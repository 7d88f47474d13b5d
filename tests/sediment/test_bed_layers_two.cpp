// The two-layer bed update on the fixture block with columns of 2 m x 2 m
// (`Barea` 4, bottom faces of 4 m2): "F 26" 0.5, "F 11" 2.65, fall velocity
// 0.02, TimeStep 60.  The middle column gets the change of each size from its
// bottom-cell concentration (deposition) or pick-up (erosion); every other
// column has none.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/model.h"
#include "sediment/bed_layers_two.h"
#include "sediment_case.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "two_layer_bed.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kTol = 1e-12;
// Mass of 1 m of bed over the column: 4 m2 x 1000 x 0.5 x 2.65.
constexpr double kTwoMassPerMetre = 5300.0;

using Bed = TwoLayerBed;

int TwoLayerMiddle() { return ColumnAt(3, 3); }

void StartBedCase(int sizes) {
  StartSedimentBlock(2.0, 1.0, "", 11, sizes);
  SetColumnState(0.0, 0.0, 0.0, 0.5, sizes >= 2 ? 0.5 : 0.0);
  for (int k = 1; k <= sizes; ++k) FallVelocity[k] = 0.02;
  TimeStep = 60.0;
  CHILD_EXPECT(Barea[TwoLayerMiddle()] == 4.0 && Fareaz[Csurfb[Bcell[TwoLayerMiddle()]]] == 4.0);
  CHILD_EXPECT(Bgridi[TwoLayerMiddle()] == 3 && Bgridj[TwoLayerMiddle()] == 3);
}

// A change dz (m) of size i at the middle column: 80 C - E (kg/s) over
// 60 s, / (0.5 x 4 m2 x 1000).
void SetChange(int i, double dz) {
  const int b = TwoLayerMiddle();
  if (dz >= 0.0)
    Cconc[i][Bcell[b]] = dz / 2.4;
  else
    Berosion[i][b] = -dz / 0.03;
}

void ExpectBed(const Bed& want, double tol = kTol) { ExpectTwoLayerBed(TwoLayerMiddle(), want, tol); }

void ExpectOthersAtRest() { ExpectOtherColumnsAtRest(TwoLayerMiddle()); }

struct OneSizeRow {
  const char* name;
  Bed bed;
  double dz, X;
  Bed want;
  double defect;  // ErosionDefectMass, kg
};

const OneSizeRow kOneSize[] = {
    {"deposition onto an inactive layer", {0.1, 1.0, {0, 1}, {0, 1}}, 0.0024, 0.1, {0.1, 1.0024, {0, 1}, {0, 1}}, 0},
    {"deposition fills the active layer", {0.0005, 0.0, {0, 1}, {0, 1}}, 0.0005, 0.001, {0.001, 0.0, {0, 1}, {0, 1}}, 0},
    {"deposition overflows into the inactive layer", {0.0005, 0.0, {0, 1}, {0, 1}}, 0.002, 0.001,
     {0.001, 0.0015, {0, 1}, {0, 1}}, 0},
    {"erosion thins only the inactive layer", {0.001, 0.01, {0, 1}, {0, 1}}, -0.005, 0.001,
     {0.001, 0.005, {0, 1}, {0, 1}}, 0},
    {"erosion through the inactive layer", {0.001, 0.01, {0, 1}, {0, 1}}, -0.0105, 0.001,
     {0.0005, 0.0, {0, 1}, {0, 1}}, 0},
    {"erosion deeper than both layers", {0.001, 0.01, {0, 1}, {0, 1}}, -0.012, 0.001, {0.0, 0.0, {0, 1}, {0, 1}},
     -0.001 * kTwoMassPerMetre},
    {"erosion without an inactive layer stops at 0", {0.001, 0.0, {0, 1}, {0, 1}}, -0.003, 0.001,
     {0.0, 0.0, {0, 1}, {0, 1}}, -0.002 * kTwoMassPerMetre},
    {"a change within 1e-9 moves no layer", {0.001, 0.01, {0, 1}, {0, 1}}, 5e-10, 0.001,
     {0.001, 0.01, {0, 1}, {0, 1}}, 0},
};

TEST(BedLayersTwo, OneSize) {
  for (const OneSizeRow& row : kOneSize) {
    SCOPED_TRACE(row.name);
    ExpectCleanChild([&] {
      StartBedCase(1);
      SetTwoLayerBed(TwoLayerMiddle(), row.bed);
      SetChange(1, row.dz);
      BedLayersTwo(row.X);
      CHILD_EXPECT_NEAR(BedMove[TwoLayerMiddle()], row.dz, 1e-15);
      CHILD_EXPECT_REL(SizeBedChangeMass[1], row.dz * kTwoMassPerMetre, 1e-9);
      ExpectBed(row.want);
      CHILD_EXPECT_NEAR(ErosionDefectMass, row.defect, 1e-9);
      ExpectOthersAtRest();
    });
  }
}

// Cconc 0.001 settling at 0.02 m/s onto 4 m2 for 60 s: 0.0024 m of bed,
// 12.72 kg.
TEST(BedLayersTwo, SettledMass) {
  ExpectCleanChild([] {
    StartBedCase(1);
    Cconc[1][Bcell[TwoLayerMiddle()]] = 0.001;
    BedLayersTwo(0.1);
    CHILD_EXPECT_NEAR(BedMove[TwoLayerMiddle()], 0.0024, 1e-15);
    CHILD_EXPECT_REL(SizeBedChangeMass[1], 12.72, 1e-12);
  });
}

// A column without a bottom cell, or without area, moves 0 and keeps its layers.
TEST(BedLayersTwo, ColumnsWithoutCellOrArea) {
  for (int sizes : {1, 2}) {
    SCOPED_TRACE(sizes);
    ExpectCleanChild([&] {
      StartBedCase(sizes);
      const int b = TwoLayerMiddle(), corner = ColumnAt(2, 2);
      for (int i = 1; i <= sizes; ++i) SetChange(i, 0.01);
      Cconc[1][Bcell[corner]] = 0.01;
      BedMove[b] = BedMove[corner] = 7.0;
      Bcell[b] = 0;
      Barea[corner] = 0.0;
      BedLayersTwo(0.1);
      CHILD_EXPECT(BedMove[b] == 0.0 && BedMove[corner] == 0.0);
      CHILD_EXPECT(BSedDistrib[1][0][b] == 0.1 && BSedDistrib[0][0][b] == 1.0);
      CHILD_EXPECT(BSedDistrib[0][0][corner] == 1.0);
      CHILD_EXPECT(SizeBedChangeMass[1] == 0.0 && ErosionDefectMass == 0.0);
    });
  }
}

struct SeveralRow {
  const char* name;
  Bed bed;
  double dz1, dz2, X;
  Bed want;
  double defect;           // ErosionDefectMass, kg
  const char* logHas;      // a text the log must hold (or null)
  const char* logLacks;    // a text it must not hold (or null)
};

const SeveralRow kSeveral[] = {
    // a(1) = 0.05 - 0.08 is cut at 0: 0.03 m booked in BedMove but not taken.
    {"a cut size", {0.1, 1.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, -0.08, 0.01, 0.1,
     {0.1, 0.96, {0, 0.2, 0.8}, {0, 0.5, 0.5}}, -0.03 * kTwoMassPerMetre, nullptr, "Warning"},
    {"a change within 1e-9 leaves the layers", {0.1, 1.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 5e-10, 0.0, 0.1,
     {0.1, 1.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 0, nullptr, nullptr},
    {"erosion through the inactive layer", {0.1, 0.01, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, -0.02, -0.02, 0.1,
     {0.07, 0.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 0, nullptr, nullptr},
    {"erosion without an inactive layer", {0.1, 0.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, -0.02, 0.0, 0.1,
     {0.08, 0.0, {0, 0.375, 0.625}, {0, 0.5, 0.5}}, 0, nullptr, nullptr},
    {"deposition within X: old active material moves down", {0.1, 1.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 0.02, 0.0,
     0.1, {0.1, 1.02, {0, 0.6, 0.4}, {0, 0.5, 0.5}}, 0, nullptr, nullptr},
    {"deposition beyond X: the active layer takes the new composition", {0.1, 1.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}},
     0.15, 0.0, 0.1, {0.1, 1.15, {0, 0.8, 0.2}, {0, 0.62 / 1.15, 0.53 / 1.15}}, 0, nullptr, nullptr},
    {"deposition without an inactive layer overflows", {0.1, 0.0, {0, 0.5, 0.5}, {0, 0.5, 0.5}}, 0.03, 0.0, 0.1,
     {0.1, 0.03, {0, 0.08 / 0.13, 0.05 / 0.13}, {0, 0.08 / 0.13, 0.05 / 0.13}}, 0, nullptr, nullptr},
    // The 0.02 m that fractions summing to 0.8 lack count as a defect too.
    {"fractions summing to 0.8, |BedMove| not above 1e-8: no warning", {0.1, 1.0, {0, 0.5, 0.3}, {0, 0.5, 0.3}},
     -5e-9, 0.0, 0.1, {0.1, 0.979999995, {0, 0.599999975, 0.360000015}, {0, 0.5, 0.3}}, 0.02 * kTwoMassPerMetre, nullptr,
     "Warning"},
    {"fractions summing to 0.8, |BedMove| above 1e-8: the warning", {0.1, 1.0, {0, 0.5, 0.3}, {0, 0.5, 0.3}},
     -0.001, 0.0, 0.1, {0.1, 0.979, {0, 0.595, 0.363}, {0, 0.5, 0.3}}, 0.02 * kTwoMassPerMetre,
     "Warning, SumG = 0.958000 at i,j=3 3\nBedmove = -0.001000, bedmove = -0.021000, InactiveThickness = "
     "0.979000\n",
     nullptr},
    {"fractions out of bounds are reported", {0.1, 1.0, {0, 0.5, 0.5}, {0, 3.0, -2.0}}, -0.04, 0.0, 0.1,
     {0.1, 0.96, {0, 1.3, -0.3}, {0, 3.0, -2.0}}, 0,
     "BSedDistrib[l=2,b=5] = -0.300000 0.100000 -2.000000 0.960000\n"
     "bedmove = -0.04, thick2=0.04, SumG=1, midA[2]=0.05\n",
     "Warning"},
};

TEST(BedLayersTwo, SeveralSizes) {
  for (const SeveralRow& row : kSeveral) {
    SCOPED_TRACE(row.name);
    TempDir d;
    const std::string log = ExpectCleanChild(d.path, [&] {
      StartBedCase(2);
      CHILD_EXPECT(TwoLayerMiddle() == 5);
      SetTwoLayerBed(TwoLayerMiddle(), row.bed);
      SetChange(1, row.dz1);
      SetChange(2, row.dz2);
      BedLayersTwo(row.X);
      // BedMove keeps the full change of both sizes.
      CHILD_EXPECT_NEAR(BedMove[TwoLayerMiddle()], row.dz1 + row.dz2, 1e-15);
      CHILD_EXPECT_REL(SizeBedChangeMass[1], row.dz1 * kTwoMassPerMetre, 1e-9);
      ExpectBed(row.want, 1e-12);
      CHILD_EXPECT_NEAR(ErosionDefectMass, row.defect, 1e-9);
      ExpectOthersAtRest();
    });
    if (row.logHas) {
      EXPECT_NE(log.find(row.logHas), std::string::npos) << log;
    }
    if (row.logLacks) {
      EXPECT_EQ(log.find(row.logLacks), std::string::npos) << log;
    }
  }
}

// A negative active layer ends the process with -44 after its line.
TEST(BedLayersTwo, NegativeActiveLayerStops) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    StartBedCase(2);
    SetTwoLayerBed(TwoLayerMiddle(), {-0.001, 0.01, {0, 0.5, 0.5}, {0, 0.5, 0.5}});
    BedLayersTwo(0.1);
  });
  EXPECT_EQ(r.status, 212) << r.failures;
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error, negative bed layer at i,j=3 3\n"));
}

// "F 26" 0 would divide every bed change by 0: refused by the reader.
TEST(BedSolidFraction, ZeroIsRefused) {
  TempDir d;
  for (const char* f : {"unstruc", "koordina"}) WriteFile(d.file(f), ReadFile(ChannelCaseDir() + f));
  WriteFile(d.file("control"), ReadFile(ChannelCaseDir() + "control") + "F 26 0\n");
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Error for F 26 in control, line 21: a value above 0 and not above 15 expected, found 0\n"))
      << ReadFile(d.file("boogie"));
}

}  // namespace
