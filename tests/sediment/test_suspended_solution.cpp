// The solution loops of the suspended sediment and their exchange with the
// bed.  TimeStep 10 and "F 26" 0.5 make the bed give a thickness over 20 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "sediment/bed_exchange.h"
#include "sediment/suspended_solution.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

TEST(SolveSuspendedSediment, ThePlanOfTheSettings) {
  struct Case {
    int sizes, mode, continuity, iterations;
    SuspendedLoop loop;
    ConcentrationSolver solver;
    int bedSlope;
  };
  using L = SuspendedLoop;
  using S = ConcentrationSolver;
  const Case cases[] = {
      {1, 1, 1, 50, L::BedCellOneSize, S::Shared, -1},  // never a bed-slope call
      {1, 1, 3, 50, L::BedCellOneSize, S::Shared, -1},
      {1, 2, 3, 5, L::PickUpOneSize, S::Shared, 2},
      {1, 2, 1, 5, L::PickUpOneSize, S::Shared, -1},
      {2, 1, 3, 5, L::BedCellSizes, S::PerSize, 2},
      {2, 1, 1, 5, L::BedCellSizes, S::PerSize, 1},
      {3, 2, 3, 7, L::PickUpSizes, S::PerSize, 3},
      {2, 2, 0, 7, L::PickUpSizes, S::PerSize, -1},
      {1, 3, 1, 5, L::LayerStack, S::Shared, 1},
      {2, 3, 1, 5, L::LayerStack, S::PerSize, 1},
      {2, 3, 3, 5, L::LayerStack, S::PerSize, -1},
      {2, 0, 1, 5, L::None, S::Shared, -1},
      {1, 4, 1, 5, L::None, S::Shared, -1},
      {0, 1, 1, 5, L::None, S::Shared, -1},
  };
  ExpectCleanChild([&] {
    for (const Case& k : cases) {
      NoSizes = k.sizes, SedimentMode = k.mode, ContinuityVariant = k.continuity, SedimentIterations = k.iterations;
      const SuspendedPlan p = ChooseSuspendedPlan();
      if (p.loop != k.loop || p.solver != k.solver || p.bedSlopeIteration != k.bedSlope)
        ChildFail(__FILE__, __LINE__,
                  "sizes " + std::to_string(k.sizes) + ", F 37 " + std::to_string(k.mode) + ", F 78 " +
                      std::to_string(k.continuity) + ": bed slope at " + std::to_string(p.bedSlopeIteration));
    }
  });
}

// One column of two 0.5 m cells; the bottom cell c sees 2 x 0.01 from the
// cell above (S = 0.02) and has the outflow coefficient A = 10; fall
// velocity 0.01 m/s, so c_min = 0.02 / (10 + 10) = 0.001.
struct OneColumn {
  int col, c, t;
};

OneColumn StartOneColumn() {
  StartColumnRow(1, 1, "F 33 10 1\n", 3, 1);
  SetColumnState(0.01, 0.0, 0.0);
  OneColumn k{1, Bcell[1], Ccellt[Bcell[1]]};
  TimeStep = 10.0;
  BedSolidFractionInverse = 2.0;
  FallVelocity[1] = 0.01;
  CellFirst = 1, CellLast = NoCells;
  for (auto* a : {&Cae, &Caw, &Can, &Cas, &Cat, &Cab, &Csource}) a->zero();
  for (int c = 1; c <= NoCells; ++c) Cap[c] = 1.0;
  Cat[k.c] = 2.0;
  Cconc[1][k.t] = 0.01;
  Berosion[1][k.col] = 0.0;
  BSizeWork[1][k.col] = 10.0;
  return k;
}

// The layer-stack arrays that a run with "F 37" 3 allocates.
void MakeLayerStack() {
  CHILD_EXPECT(BSolidFraction.allocate(NoBedLayers + 1, Bcell.size()) && Bnolayers.allocate(Bcell.size()));
  SedimentMode = 3;
}

TEST(BedCellRule, TheBedFixesTheBottomCell) {
  struct Case {
    const char* what;
    double thickness, bconc, cohesion, kinen;
    double value;
  };
  const Case cases[] = {
      {"c_min", 1.0, 0.0005, 0.0, 0.01, 0.001},
      {"c_avail", 0.0001, 0.01, 0.0, 0.01, (0.1 / 20.0 + 0.02) / 10.0},
      {"c_pot", 1.0, 0.004, 0.0, 0.01, 0.004},
      // Covered by the fixed bed: only what reaches the cell, S / A.
      {"no layer", 0.0, 1.0, 0.0, 0.01, 0.002},
      {"cohesion", 1.0, 1.0, 5.0, 4.0 / 300.0, 0.002},
      {"cohesion below tau", 0.0001, 1.0, 5.0, 6.0 / 300.0, (0.1 / 20.0 + 0.02) / 10.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ExpectCleanChild([&] {
      const OneColumn o = StartOneColumn();
      SedimentMode = 1;
      BSedDistrib[1][0][o.col] = k.thickness;
      Bconc[1][o.col] = k.bconc;
      SizeCohesion[1] = k.cohesion;
      Ckinen[o.c] = k.kinen;
      BedCellRule(1);
      CHILD_EXPECT_NEAR(Cconc[1][o.c], k.value, 1e-15);
      CHILD_EXPECT(Cap[o.c] == 1e30 && Csource[o.c] == 1e30 * Cconc[1][o.c]);
      CHILD_EXPECT(Cap[o.t] == 1.0 && Csource[o.t] == 0.0);
    });
  }
}

// "F 4" 0: nothing is solved, the pick-up still reaches the sources.
// E = min(1 m x 1 m2 x 1000 / 20 s, Bconc 0.001 x 0.01 m/s x 1000) = 0.01;
// none under cohesion.
TEST(SolveSuspendedSediment, WithoutIterationsOnlyThePickUp) {
  struct Case {
    int mode;
    double cohesion;
    double pickUp;
  };
  for (const Case& k : {Case{1, 0.0, 0.0}, Case{2, 0.0, 0.01}, Case{2, 5.0, 0.0}, Case{3, 0.0, 0.01}, Case{3, 5.0, 0.0}}) {
    SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.cohesion));
    ExpectCleanChild([&] {
      const OneColumn o = StartOneColumn();
      MakeLayerStack();
      SedimentMode = k.mode;
      SedimentIterations = 0;
      SizeCohesion[1] = k.cohesion;
      Ckinen[o.c] = 4.0 / 300.0;
      Bconc[1][o.col] = 0.001;
      Bnolayers[o.col] = 1;
      BSolidFraction[1][o.col] = 0.5;
      Berosion[1][o.col] = -1.0;
      Cconc[1][o.c] = 0.1;
      CHILD_EXPECT(SolveSuspendedSediment());
      CHILD_EXPECT(Cconc[1][o.c] == 0.1 && Cconc[1][o.t] == 0.01);
      CHILD_EXPECT_NEAR(Csource[o.c], k.pickUp, 1e-15);
      CHILD_EXPECT(Cap[o.c] == 1.0);
      CHILD_EXPECT(Berosion[1][o.col] == (k.mode == 1 ? -1.0 : Csource[o.c]));
    });
  }
}

// "F 37" 2 on 4 x 4 columns, TimeStep 10 and "F 26" 0.5: an active
// layer of 1e-7 m gives 1e-7 x 1 m2 x 1000 / 20 s = 5e-6, below the
// transport's Bconc 0.001 x 0.01 m/s x 1000 = 0.01, so the layer sets the
// pick-up.  A line in `boogie` once more than a tenth of the columns are
// so limited; a cohesive column is held back by its cohesion instead.
TEST(SolveSuspendedSediment, AThinActiveLayerIsReported) {
  struct Case {
    int sizes, thin, cohesive;
    const char* line;
  };
  const Case cases[] = {
      {1, 1, 0, ""},
      {1, 2, 0, "Warning, F 106 limits pick-up of size 1 in 2 of 16 columns, Iter=7\n"},
      {1, 2, 1, ""},
      {2, 2, 0, "Warning, F 106 limits pick-up of size 2 in 2 of 16 columns, Iter=7\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.sizes) + " sizes, " + std::to_string(k.thin) + " thin");
    const std::string log = ExpectCleanChild([&] {
      StartColumnRow(4, 4, "F 33 10 1\n", 3, k.sizes);
      SetColumnState(0.01, 0.0, 0.0, 1.0, 0.0);
      SedimentMode = 2, SedimentIterations = 0, Iter = 7;
      TimeStep = 10.0;
      BedSolidFractionInverse = 2.0;
      CellFirst = 1, CellLast = NoCells;
      ColumnStart = 1, ColumnEnd = NoColumns;
      for (int s = 1; s <= k.sizes; ++s) {
        FallVelocity[s] = 0.01, Diameter[s] = 0.0002;
        // The last size is the whole bed; the others have none to give.
        for (int b = 1; b <= NoColumns; ++b) Bconc[s][b] = s == k.sizes ? 0.001 : 0.0;
      }
      for (int b = 1; b <= NoColumns; ++b) BSedDistrib[1][k.sizes][b] = 1.0, BSedDistrib[1][1][b] = k.sizes == 1 ? 1.0 : 0.0;
      for (int b = 1; b <= k.thin; ++b) BSedDistrib[1][0][b] = 1e-7;
      if (k.cohesive) {
        SizeCohesion[1] = 5.0;
        for (int b = 2; b <= NoColumns; ++b) Ckinen[Bcell[b]] = 6.0 / 300.0;
        Ckinen[Bcell[1]] = 4.0 / 300.0;
      }
      CHILD_EXPECT(SolveSuspendedSediment());
      CHILD_EXPECT(Berosion[k.sizes][3] > 0.0099);
    });
    const size_t at = log.find("Warning");
    EXPECT_EQ(at == std::string::npos ? "" : log.substr(at), k.line);
  }
}

// One size with "F 37" 3: the stack's pick-up goes into the one-size rows
// and `solver` solves them; values below 1e-30 become 0.
TEST(SolveSuspendedSediment, AOneSizeStackSolvesTheSharedRows) {
  ExpectCleanChild([] {
    const OneColumn o = StartOneColumn();
      MakeLayerStack();
    SedimentIterations = 1;
    Cat[o.c] = 0.0;
    Cconc[1][o.c] = 0.3;
    Bconc[1][o.col] = 0.001;
    Bnolayers[o.col] = 1;
    BSolidFraction[1][o.col] = 0.5;
    Csource[o.t] = 1e-31;
    Cf[5] = 42.0;
    const double* own = Cf.data();
    CHILD_EXPECT(SolveSuspendedSediment());
    CHILD_EXPECT_NEAR(Cconc[1][o.c], 0.01, 1e-15);
    CHILD_EXPECT(Cconc[1][o.t] == 0.0);
    CHILD_EXPECT(Berosion[1][o.col] == Csource[o.c]);
    // `Cf` owns its array again.
    CHILD_EXPECT(Cf.data() == own && Cf.owns() && Cf[5] == 42.0);
  });
}

TEST(SolveSuspendedSediment, SeveralSizesFixEveryBottomCell) {
  ExpectCleanChild([] {
    StartSedimentColumns("F 33 10 1\n", 3, 2);
    SetColumnState(0.01, 0.2, 0.0, 0.5, 0.5);
    SedimentMode = 1, ContinuityVariant = 3, SedimentIterations = 5;
    BedSolidFractionInverse = 2.0;
    CellFirst = 1, CellLast = NoCells;
    ColumnStart = 1, ColumnEnd = NoColumns;
    for (int s = 1; s <= 2; ++s) {
      FallVelocity[s] = 0.01 / s, Diameter[s] = 0.0002 * s;
      for (int c = 1; c <= NoCells; ++c) CapSize[s][c] = 1.0, CsourceSize[s][c] = 0.001;
      for (int b = 1; b <= NoColumns; ++b) BSizeWork[s][b] = 10.0, Bconc[s][b] = 0.002;
    }
    Csource[3] = 5.0;
    CHILD_EXPECT(SolveSuspendedSediment());
    for (int s = 1; s <= 2; ++s)
      for (int c = 1; c <= NoCells; ++c) {
        const bool bottom = Ccellb[c] == 0;
        CHILD_EXPECT((CapSize[s][c] == 1e30) == bottom);
        if (!bottom) CHILD_EXPECT_NEAR(Cconc[s][c], 0.001, 1e-15);
      }
    CHILD_EXPECT(Csource[3] == 0.0);
    CHILD_EXPECT(GetMessageText() == "Iter, 4   ");
  });
}

TEST(SolveSuspendedSediment, AMissingConcentrationEndsTheStep) {
  ExpectCleanChild([] {
    StartOneColumn();
    SedimentMode = 1;
    Cconc.release();
    CHILD_EXPECT(!SolveSuspendedSediment());
    CHILD_EXPECT(ErrorFlag == 1 && GetMessageText() == " Error in array allocation       ");
  });
}

// Three layers, two sizes (d 2 mm and 0.5 mm): layer 2 holds 2 % of size 1,
// which armours it while tau is below 485.595 x 0.002.
TEST(AvailableBedSediment, ArmouringStopsAtTheFirstArmouredLayer) {
  struct Case {
    double kinen;
    bool deeper;
  };
  for (const Case& k : {Case{0.3 / 300.0, false}, Case{300.0 / 300.0, true}}) {
    ExpectCleanChild([&] {
      StartSedimentColumns("F 134 3\n", 3, 2);
      SetColumnState(k.kinen, 0.0, 0.0, 0.5, 0.5);
      Diameter[1] = 0.002, Diameter[2] = 0.0005;
      const int col = ColumnAt(3, 3);
      BSedDistrib[2][0][col] = 0.2, BSedDistrib[2][1][col] = 0.02, BSedDistrib[2][2][col] = 0.98;
      BSedDistrib[3][0][col] = 0.3, BSedDistrib[3][1][col] = 0.5, BSedDistrib[3][2][col] = 0.5;
      const double layer1 = 0.5 * 0.1 * 1000.0;
      CHILD_EXPECT_NEAR(AvailableBedSediment(1, col), layer1 + (k.deeper ? 0.02 * 200.0 + 0.5 * 300.0 : 0.0), 1e-9);
      CHILD_EXPECT_NEAR(AvailableBedSediment(2, col), 0.5 * 100.0 + (k.deeper ? 0.98 * 200.0 + 0.5 * 300.0 : 0.0), 1e-9);
    });
  }
}

// "F 160": weight 4 for the column, 2 for side and 1 for diagonal
// neighbours, over those there are.
TEST(AvailableBedSediment, TheNeighbourAverage) {
  ExpectCleanChild([] {
    StartSedimentColumns("", 3, 2);
    SetColumnState(0.01, 0.0, 0.0, 0.5, 0.5);
    F160Option = 1;
    auto own = [](int i, int j) { return 0.5 * (0.01 * (i + 10 * j)) * 1000.0; };
    for (int i = 2; i <= 4; ++i)
      for (int j = 2; j <= 4; ++j) BSedDistrib[1][0][ColumnAt(i, j)] = 0.01 * (i + 10 * j);
    double centre = 4 * own(3, 3), weights = 4;
    for (int i = 2; i <= 4; ++i)
      for (int j = 2; j <= 4; ++j)
        if (i != 3 || j != 3) {
          const double w = (i == 3 || j == 3) ? 2.0 : 1.0;
          centre += w * own(i, j), weights += w;
        }
    CHILD_EXPECT_NEAR(AvailableBedSediment(1, ColumnAt(3, 3)), centre / weights, 1e-9);
    const double corner = (4 * own(2, 2) + 2 * own(3, 2) + 2 * own(2, 3) + own(3, 3)) / 9.0;
    CHILD_EXPECT_NEAR(AvailableBedSediment(2, ColumnAt(2, 2)), corner, 1e-9);
  });
}

}  // namespace
