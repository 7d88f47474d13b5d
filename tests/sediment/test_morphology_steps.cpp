// morphology_tsc on a loaded sediment channel, in a child: the mass balance
// and the bed roughness of a run on a fixed flow, the start-up's initial bed
// (also of a layer stack with solid fractions from the grading), the
// Sediments entry and the allocations of the time steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flow/flow_fields.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "runctl/compute_threads.h"
#include "runctl/startup.h"
#include "sediment/bed_layers_stack.h"
#include "sediment/conc_rijn.h"
#include "sediment/mass_balance.h"
#include "sediment/morphology_tsc.h"
#include "sediment/sediment_ranges.h"
#include "sediment/sediment_startup.h"
#include "sediment/transport_formula.h"
#include "sediment_run.h"
#include "support/allocation_count.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// An exactly divergence-free flow along the channel: 0.5 m/s, 100 kg/s
// through every x-face between two cells (0.2 m2), nothing through the others.
void SetUniformFlow() {
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.5;
    Cvely[c] = Cvelz[c] = 0.0;
    // The eddy viscosity of k and epsilon, 90 k^2 / epsilon + "F 72", is
    // the 0.01 that the sediment step takes.
    Ckinen[c] = 0.002;
    Cepsilon[c] = 0.04;
    Cgamma[c] = Cgammaz[c] = 0.01;
  }
  for (int f = 1; f <= NoSurfaces; ++f) {
    const bool inner = Fcell1[f] > 0 && Fcell2[f] > 0;
    Fflux[f] = inner && Ftype1[f] == 2 ? 100.0 : inner && Ftype1[f] == 4 ? -100.0 : 0.0;
  }
}

// The test's own sums: suspended mass and bed mass of size 1 (kg).
double OwnSuspendedMass() {
  double m = 0.0;
  for (int c = 1; c <= NoCells; ++c) m += Cconc[1][c] * Volume[c] * 1000.0 * 2.65;
  return m;
}

double OwnBedMass() {
  double m = 0.0;
  for (int col = 1; col <= NoColumns; ++col) {
    if (SedimentMode == 3) {
      for (int l = 0; l <= NoBedLayers - 1; ++l)
        m += BSedDistrib[l][0][col] * Barea[col] * 1000.0 * BSedDistrib[l][1][col] * BSolidFraction[l][col] * 2.65;
    } else {
      m += (BSedDistrib[1][0][col] * BSedDistrib[1][1][col] + BSedDistrib[0][0][col] * BSedDistrib[0][1][col]) *
           Barea[col] * 0.5 * 1000.0 * 2.65;
    }
  }
  return m;
}

// A layer stack of four layers ("F 37" 3, "F 134" 4) of two sizes in equal
// shares, 2 mm and 0.2 mm: from the grading ("F 264" -1) every layer's solid
// fraction is 0.64 + 0.06 x 0.25 x log2(10)^2, about 0.8055.
const std::string kGradedStack =
    "G 1 52 7 11 2\nS 1 0.002 0.1\nS 2 0.0002 0.025\nN 0 1 0.5\nN 0 2 0.5\nF 37 3\nF 134 4\n";

double GradedFraction() {
  const double spread = std::log2(10.0);
  return 0.64 + 0.06 * 0.25 * spread * spread;
}

// The volume of the bed's last change (m3).
double BedVolumeChange() {
  double v = 0.0;
  for (int col = 1; col <= NoColumns; ++col) v += BedMove[col] * Barea[col];
  return v;
}

}  // namespace

TEST(MorphologySteps, TheBalanceClosesOnAFixedFlow) {
  for (int mode : {1, 3}) {
    SCOPED_TRACE(mode);
    ExpectCleanChild([mode] {
      LoadSedimentChannel("F 68 2\nM 1 1 0.001\nK 1 20\nF 33 10 1\nF 1 E\nF 37 " + std::to_string(mode) + "\n");
      SetUniformFlow();
      static double initial = 0.0;
      MorphologyStepHook = [] {
        if (Iter == 1) initial = SizeInitialBedMass[1];
      };
      morphology_tsc();
      CHILD_EXPECT(Iter == 21 && SedimentBusyFlag == 0 && ErrorFlag == 0);
      const double I = SizeInflowMass[1], O = SizeOutflowMass[1], S = SizeSuspMass2[1], B = SizeBedLayerChange[1];
      // 20 steps of 10 s, 5000 kg/s of water at 0.001 by volume of sand of 2.65.
      CHILD_EXPECT_NEAR(I, 2650.0, 1e-9);
      CHILD_EXPECT(std::fabs(I - O - S - B) <= 1e-6 * (std::fabs(I) + std::fabs(O) + std::fabs(S) + std::fabs(B)));
      CHILD_EXPECT(std::fabs(100.0 * (I - O - S - B) / (std::fabs(I) + std::fabs(O) + std::fabs(S) + std::fabs(B) + 1e-10)) <= 1e-4);
      CHILD_EXPECT_NEAR(S, OwnSuspendedMass(), 1e-9 * std::fabs(S) + 1e-12);
      CHILD_EXPECT_NEAR(B, OwnBedMass() - initial, 1e-9 * OwnBedMass());
      CHILD_EXPECT(S > 0.0 && O > 0.0);
    });
  }
}

TEST(MorphologySteps, StartupSetsTheInitialBed) {
  struct Case {
    const char* extra;
    double layer[3];  // thickness of layers 0, 1 and 2 of every column
  };
  // The channel's bed lies 10 m above its non-erodible level (no koomin);
  // the active layer is the grain diameter, 0.2 mm.
  const Case cases[] = {
      {"", {9.9998, 0.0002, 0.0}},
      // The two-layer updates keep the split of the deeper layers as it is,
      // over layer 1 too.
      {"F 134 3\n", {4.9999, 4.9999, 0.0}},
      // A layer stack keeps its active layer on top.
      {"F 134 3\nF 37 3\n", {4.9999, 4.9999, 0.0002}},
      {"F 30 2 0 0 0 0 0\n", {9.9998, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    ExpectCleanChild([&c] {
      LoadSedimentChannel(std::string("K 1 0\n") + c.extra);
      SedimentStartup();
      CHILD_EXPECT(Iter == 1 && stime == 0.0 && CellFirst == 1 && CellLast == NoCells && ColumnEnd == NoColumns);
      CHILD_EXPECT(NoColumns == 250);
      CHILD_EXPECT_NEAR(ActiveLayerThickness, 0.0002, 1e-15);
      for (int col = 1; col <= NoColumns; ++col)
        for (int l = 0; l < NoBedLayers && l < 3; ++l) CHILD_EXPECT_NEAR(BSedDistrib[l][0][col], c.layer[l], 1e-9);
      // The initial bed mass of the balance is the layers' own sum, taken
      // before "F 30" 2 empties the top layer.
      if (BedConcFlags[0] != 2) CHILD_EXPECT_NEAR(SizeInitialBedMass[1], OwnBedMass(), 1e-9 * OwnBedMass());
    });
  }
}

// A run on a fixed flow ("F 68" 2) and letter I have no flow start-up to set
// the cells' roughness, yet the bed shear's grain share of "F 90" 4 and 5
// divides by it: they take the roughness the case gives, as a flow start-up
// sets it ("F 16", Strickler's (26 / 50)^6 without it, the column roughness
// of `bedres` once the arrays hold a flow).  The bed concentrations are those
// of the same state with that roughness put in by hand; with the 0 of an
// unset roughness the grain share was 1 and they came out 4 to 17 times higher.
TEST(MorphologySteps, AFixedFlowTakesTheRoughnessTheCaseGives) {
  struct Case {
    const char* extra;
    bool letterI;
    double column;  // every column's roughness as `bedres` gives it, 0 none
    double ks;
  };
  const Case cases[] = {
      {"F 10 R\nF 90 4\n", false, 0.0, std::pow(26.0 / 50.0, 6)},
      {"F 10 E\nF 90 5\nF 16 0.03\n", false, 0.0, 0.03},
      {"F 10 R\nF 90 4\n", false, 0.05, 0.05},
      {"F 10 R\nF 90 4\nF 16 0.04\n", true, 0.0, 0.04},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.extra);
    ExpectCleanChild([&k] {
      LoadSedimentChannel(std::string("F 68 2\nK 1 1\nF 33 10 1\n") + k.extra);
      // As after letter R: the arrays hold a flow and its previous-step copy,
      // the columns `bedres`'s roughness.
      SetUniformFlow();
      KeepFlowFields(1, NoCells, true);
      ArraysReady = 1;
      InterpolateVariables();
      if (k.column > 0.0)
        for (int b = 1; b <= NoColumns; ++b) Broughness[b] = k.column;
      if (k.letterI) {
        // The bed layers as a run's start-up leaves them.
        for (int b = 1; b <= NoColumns; ++b) {
          BSedDistrib[1][0][b] = 0.0002;
          BSedDistrib[0][0][b] = 10.0;
          BSedDistrib[1][1][b] = BSedDistrib[0][1][b] = 1.0;
        }
        std::memset(RunChoice, ' ', sizeof RunChoice);
        RunChoice[1] = 'I';
        CHILD_EXPECT(RunLetters());
      } else {
        morphology_tsc();
        CHILD_EXPECT(Iter == 2 && ErrorFlag == 0);
      }
      int wrong = 0;
      for (int c = 1; c <= NoCells; ++c) wrong += Croughness[c] != k.ks;
      CHILD_EXPECT(wrong == 0);
      std::vector<double> got(NoColumns + 1), unset(NoColumns + 1);
      for (int b = 1; b <= NoColumns; ++b) got[b] = Bconc[1][b];
      // The same step's formula again, from the bed forms it started with.
      auto formula = [&k](double ks, std::vector<double>& into) {
        for (int b = 1; b <= NoColumns; ++b) Bformheight[b] = 0.0;
        for (int c = 1; c <= NoCells; ++c) Croughness[c] = ks;
        if (std::strstr(k.extra, "F 10 R")) concRijn();
        else TransportFormula();
        for (int b = 1; b <= NoColumns; ++b) into[b] = Bconc[1][b];
      };
      std::vector<double> want(NoColumns + 1);
      formula(k.ks, want);
      formula(0.0, unset);
      int off = 0, weak = 0;
      for (int b = 1; b <= NoColumns; ++b) {
        off += !(std::fabs(got[b] - want[b]) <= 1e-12 * want[b]);
        // The fixture shows the fault: the grain share matters here.
        weak += !(want[b] > 0.0 && unset[b] > 2.0 * want[b]);
      }
      CHILD_EXPECT(off == 0 && weak == 0);
    });
  }
}

// The start-up gives the deeper layers their grading before their solid
// fractions, so a step that settles and picks up nothing keeps the bed.
TEST(MorphologySteps, GradedLayerStackStartsWithoutMovingTheBed) {
  ExpectCleanChild([] {
    LoadSedimentChannel(kGradedStack + "F 264 -1\nK 1 0\n");
    SedimentStartup();
    int off = 0;
    for (int col = 1; col <= NoColumns; ++col)
      for (int l = 0; l <= 3; ++l) off += std::fabs(BSolidFraction[l][col] - GradedFraction()) > 1e-12;
    CHILD_EXPECT(off == 0);
    Cconc.zero();
    Berosion.zero();
    BedLayersStack();
    double largest = 0.0;
    for (int col = 1; col <= NoColumns; ++col) largest = std::max(largest, std::fabs(BedMove[col]));
    CHILD_EXPECT(largest <= 1e-15);
  });
}

// One step of deposition from the inflow on a fixed flow: with the solid
// fractions from the grading the bed rises as with the fixed "F 26" 0.5, by
// the same mass packed at the graded fraction instead: about 0.5 / 0.8055 of
// the volume, the deposit shifting the top layer's grading a little.
TEST(MorphologySteps, GradedLayerStackDepositsLikeTheFixedFraction) {
  double volume[2] = {0.0, 0.0}, mass[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    const std::string option = k == 0 ? "0" : "-1";
    SCOPED_TRACE("F 264 " + option);
    TempDir d;
    ExpectCleanChild(d.path, [&option] {
      LoadSedimentChannel(kGradedStack + "F 68 2\nM 1 1 0.001\nM 1 2 0.001\nK 1 1\nF 264 " + option + "\n");
      SetUniformFlow();
      morphology_tsc();
      CHILD_EXPECT(Iter == 2 && ErrorFlag == 0);
      char line[64];
      const double mass = SizeBedLayerChange[1] + SizeBedLayerChange[2];
      std::snprintf(line, sizeof line, "%.17g %.17g\n", BedVolumeChange(), mass);
      WriteFile("bed", line);
    });
    std::sscanf(ReadFile(d.file("bed")).c_str(), "%lf %lf", &volume[k], &mass[k]);
  }
  EXPECT_GT(mass[0], 0.0);
  EXPECT_NEAR(mass[1], mass[0], 1e-6 * mass[0]);
  EXPECT_GT(volume[0], 0.0);
  EXPECT_NEAR(volume[1] / volume[0], 0.5 / GradedFraction(), 0.02);
}

TEST(MorphologySteps, StartupRunConstants) {
  ExpectCleanChild([] {
    // The largest diameter when "F 106" is not given; a bed below its
    // non-erodible level gets empty layers and no error.
    LoadSedimentChannel("G 1 52 7 11 2\nS 1 0.002 0.1\nS 2 0.0002 0.025\nN 0 1 0.5\nN 0 2 0.5\nK 1 0\n");
    for (int i : {9, 10})
      for (int j : {2, 3}) GridPointValues[3][i][j] = 20.0;
    SedimentStartup();
    CHILD_EXPECT_NEAR(ActiveLayerThickness, 0.002, 1e-15);
    const int col = pointbed[10][3];
    CHILD_EXPECT(col >= 1);
    CHILD_EXPECT(BSedDistrib[1][0][col] == 0.0 && BSedDistrib[0][0][col] == 0.0);
    CHILD_EXPECT_NEAR(BSedDistrib[1][0][pointbed[20][3]], 0.002, 1e-15);
    NoG25Blocks = 3;
    G25BlockFlags[1] = 0;
    G25BlockFlags[2] = 2;
    G25BlockFlags[3] = 1;
    CHILD_EXPECT(G25PassCount() == 2);
    NoG25Blocks = 0;
    CHILD_EXPECT(G25PassCount() == 1);
  });
}

// "F 1" P over a step with the default bed change and its grid update: the
// rebuild stamps its cell list (42), levels (43), geometry (44 to 48) and
// fields (51); slots 49 and 50 belong to the first variant and print 0; no
// slot counts back in time.
TEST(MorphologySteps, TimingProfileOfABedChangeStep) {
  const std::string log = ExpectCleanChild([] {
    LoadSedimentChannel("F 1 P\nF 255 0\nK 1 1\nM 1 1 0.001\n");
    morphology_tsc();
    CHILD_EXPECT(Iter == 2 && ErrorFlag == 0);
  });
  int set = 0;
  for (int i = 34; i <= 52; ++i) {
    const std::string head = "BCH: OpenMP " + std::to_string(i) + " = ";
    const size_t at = log.find(head);
    ASSERT_NE(at, std::string::npos) << head << log;
    double sinceStart = -1.0, sincePrevious = -1.0;
    ASSERT_EQ(std::sscanf(log.c_str() + at + head.size(), "%lf, %lf", &sinceStart, &sincePrevious), 2);
    const bool unset = i == 49 || i == 50;
    EXPECT_EQ(sinceStart == 0.0 && sincePrevious == 0.0, unset) << head;
    EXPECT_GE(sincePrevious, 0.0) << head;
    set += sinceStart > 0.0;
  }
  EXPECT_EQ(set, 17) << log;
}

TEST(MorphologySteps, TheSedimentsEntryRunsAgain) {
  ExpectCleanChild([] {
    LoadSedimentChannel("F 68 2\nK 1 2\nM 1 1 0.001\n");
    SetUniformFlow();
    SedimentThread(nullptr);
    CHILD_EXPECT(SedimentBusyFlag == 0 && ComputationRunning == 0 && Iter == 3);
    const double first = SizeInflowMass[1];
    SedimentThread(nullptr);
    CHILD_EXPECT(SedimentBusyFlag == 0 && ComputationRunning == 0 && Iter == 3);
    // A second run starts afresh: its balance is not added to the first.
    CHILD_EXPECT_NEAR(SizeInflowMass[1], first, 1e-12);
    CHILD_EXPECT(first > 0.0);
  });
}

TEST(MorphologySteps, TimeStepsAllocateNothing) {
  ExpectCleanChild([] {
    // The coupled flow of one inner iteration per step.
    LoadSedimentChannel("K 1 11\nM 1 1 0.001\nF 33 10 1\nF 1 E\n");
    static long long atFirst = -1, atLast = -1;
    MorphologyStepHook = [] {
      if (Iter == 1) atFirst = AllocationCount();
      if (Iter == 11) atLast = AllocationCount();
    };
    morphology_tsc();
    MorphologyStepHook = nullptr;
    CHILD_EXPECT(atFirst >= 0 && atLast == atFirst);
    CHILD_EXPECT_NEAR(stime, 110.0, 1e-9);
  });
}
