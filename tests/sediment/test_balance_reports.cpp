// The reports of a sediment run in `boogie`, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bed_channel.h"
#include "flow/flow_clock.h"
#include "model/boogie.h"
#include "model/model.h"
#include "sediment/balance_reports.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// SizeSuspMass1 is printed but has no part in the expected defect; the 188 of the percentage is
// 100 + 20 + 28 + 40. With one size the totals equal that size's own masses.
void SetSizeOne() {
  NoSizes = 1;
  SizeInflowMass[1] = 100, SizeOutflowMass[1] = 20, SizeSuspMass1[1] = 30, SizeSuspMass2[1] = 28;
  SizeBedLayerChange[1] = 40, SizeBedChangeMass[1] = 40;
  BedChangeMass = 40, InflowMass = 100, OutflowMass = 20;
}

// Defect 100 - 20 - 28 - 40 = 12 kg, 1200 / 188 per cent.
TEST(BalanceReports, Continuity) {
  const std::string head =
      "Continuity: Bedchange 40.000000 kg, Inflow 100.000000 kg, Outflow 20.000000 kg, Volume bed change 0.000000 m3\n"
      "Defect from erosion under non-movable bed: -1.500000 kg\n"
      "Bed outflow move defect: 2.250000 kg\n"
      "Susp. volume change defect: 0.125 kg\n"
      "Size     Inflow   Outflow  Suspension1 Suspension2 BedLayerCh  Bedchange   Defect    Def,PST\n"
      "   1        100         20         30         28         40         40         12    6.38298\n";
  const std::string advice = "Possible cause of continuity error: F 78 1. Try F 78 3 instead\n";
  for (int variant : {1, 3}) {
    SCOPED_TRACE(variant);
    // Each variant gets a child of its own, so the globals set inside do not carry over to the
    // next round.
    const std::string log = ExpectCleanChild([&] {
      SetSizeOne();
      ErosionDefectMass = -1.5, BedOutflowDefect = 2.25, SuspChangeDefect = 0.125;
      ContinuityVariant = variant;
      WriteContinuityReport();
    });
    EXPECT_EQ(log, variant == 1 ? head + advice : head);
  }
}

TEST(BalanceReports, EndReport) {
  struct Row {
    int failures;
    bool advice;
  };
  // With 100 surface updates, 11 failures bring the advice and 10 do not, which pins the limit
  // between the two.
  for (const Row& row : {Row{11, true}, Row{10, false}}) {
    SCOPED_TRACE(row.failures);
    const std::string log = ExpectCleanChild([&] {
      SetSizeOne();
      stime = 100.0;
      BedMoveDefAbs = 3.0, BedMoveDefMove = -4.0, BedOutflowDefect = 0.5, SuspChangeDefect = 0.25;
      NoSurfaceUpdates = 100;
      NoSurfaceUpdateFailures = row.failures;
      NoErrorsTrekant[3] = 2;
      NoCells = 7, NoSurfaces = 8, NoPoints = 9;
      WriteEndReport();
    });
    std::string want =
        "Time: 100.000000 seconds\n"
        "Continuity: Bedchange 40 kg, Inflow 100 kg, Outflow 20 kg\n"
        "BedMoveDefAbs+Move: 3 -4 (kg)\n"
        "Bed outflow move defect: 0.500000 (kg)\n"
        "Susp. volume change defect: 0.25 (kg)\n"
        "Surface updated 100 times\n"
        "Surface update failed " + std::to_string(row.failures) + " times\n";
    if (row.advice)
      want +=
          "Advice for solving problem of too few surface updates: \n"
          "1. Increase the number of inner iterations for each time step: F 33 data set\n"
          "2. Decrease relaxation coefficients: K 3 data set\n"
          "3. Use multi-grid method: F 168 / K 5 data sets\n"
          "4. Increase the residual criteria for updates: F 224 data set\n"
          "5. Increase scaling parameters for k and epsilon: F 200 data set\n";
    want += "NoErrorsTrekant[3]=2\nGrid size: Cells: 7, Surfaces: 8, Points: 9\n";
    EXPECT_EQ(log, want);
  }
}

// The bed-move lines: every column with "F 1" D, otherwise only those
// moved more than 1e-5 m.
TEST(BalanceReports, BedMoveLines) {
  for (char letter : {'D', 'E'}) {
    SCOPED_TRACE(letter);
    const std::string log = ExpectCleanChild([&] {
      LoadBedChannel("");
      ColumnStart = 1, ColumnEnd = NoColumns;
      PrintLetter = letter;
      // The limit applies to the size of the move: 2e-5 and -1.5e-5 pass it, while -1e-5 lies on
      // it and gets no line under letter E.
      BedMove[3] = 2e-5;
      BedMove[4] = -1e-5;
      BedMove[5] = -1.5e-5;
      Ckdist[Bcell[3]] = 0.05;
      Ckinen[Bcell[3]] = 0.002;
      // Drops what was logged before, since the E case compares the log from its first character.
      // Closing comes first, so that the report starts a new file instead of writing on to the
      // removed one.
      BoogieClose();
      std::remove("boogie");
      WriteEndReport();
    });
    if (letter == 'D') {
      // One line per column, moved or not: 1000 m2 of channel in columns of 2 m x 2 m gives 250.
      EXPECT_EQ(Count(log, "BedMove("), 250) << log;
      EXPECT_NE(log.find("BedMove(3)=2e-05, Ckdist["), std::string::npos) << log;
      // The match runs over a line end, so column 4 must directly follow column 3; the cell number
      // in the brackets is left unchecked.
      EXPECT_NE(log.find("]=0.050000,Ckinen=0.002\nBedMove(4)=-1e-05, Ckdist["), std::string::npos) << log;
    } else {
      // Everything ahead of the time line is compared, so a line for any further column would
      // fail.
      EXPECT_EQ(log.substr(0, log.find("Time:")), "BedMove(3) = 2e-05 meters\nBedMove(5) = -1.5e-05 meters\n");
    }
  }
}

// Every bed level 0.01 m above its initial level over the 1000 m2 channel.
TEST(BalanceReports, TotalChangeInBedLevels) {
  const std::string log = ExpectCleanChild([] {
    LoadBedChannel("");
    // Lowers the stored initial levels instead of raising the bed; 0.01 m over 1000 m2 gives the
    // expected 10 m3.
    for (int i = 0; i < (int)GridZ.dim(0); ++i)
      for (int j = 0; j < (int)GridZ.dim(1); ++j) GridPointValues[0][i][j] = GridZ[i][j][1] - 0.01;
    BoogieClose();
    std::remove("boogie");
    WriteTotalBedChange();
  });
  EXPECT_EQ(log, "Total change in bed levels: 1.000000e+01 qubic meters\n");
}

TEST(BalanceReports, TimingProfile) {
  const std::string log = ExpectCleanChild([] {
    // Each slot is 1 later than the one before, so an undisturbed line shows the time since slot 0
    // and a step of 1: slot 35 gives 45 - 10 = 35 and 45 - 44 = 1.
    for (int i = 0; i < 53; ++i) OmpTime[i] = 10.0 + i;
    OmpTime[25] = 5.0;
    WriteTimingProfile();
    // The report itself copies slot 25 into slot 33, which makes the step of slot 34 come out as
    // 44 - 5 = 39.
    CHILD_EXPECT(OmpTime[33] == 5.0 && OmpTime[52] > 1.0);
  });
  EXPECT_EQ(Count(log, "BCH: OpenMP "), 19) << log;
  EXPECT_EQ(log.rfind("BCH: OpenMP 33 ", 0), std::string::npos);
  // Slot 34 against slot 0 (10) and against slot 33, which took slot 25.
  EXPECT_EQ(log.rfind("BCH: OpenMP 34 = 34,        39.000000\nBCH: OpenMP 35 = 35,         1.000000\n", 0), 0u)
      << log;
  // Slot 52 is matched by its label alone; its value is left open.
  EXPECT_NE(log.find("BCH: OpenMP 51 = 51,         1.000000\nBCH: OpenMP 52 = "), std::string::npos) << log;
}

// Slots the step did not set (cleared at its start) print 0; the next slot
// counts from the last one set.  Without a flow slot 34 counts from slot 0.
TEST(BalanceReports, TimingProfileOfUnsetSlots) {
  const std::string log = ExpectCleanChild([] {
    OmpTime[0] = 10.0;
    OmpTime[25] = 0.0;
    ClearClockSlots(34, 52);
    // Steps reach back over the cleared slots: 41 gives 51 - 44 = 7, 44 gives 54 - 51 = 3 and 51
    // gives 61 - 54 = 7.
    for (int i : {34, 41, 44, 51}) OmpTime[i] = 10.0 + i;
    WriteTimingProfile();
  });
  EXPECT_EQ(Count(log, "BCH: OpenMP "), 19) << log;
  EXPECT_EQ(log.rfind("BCH: OpenMP 34 = 34,        34.000000\nBCH: OpenMP 35 = 0,         0.000000\n", 0), 0u)
      << log;
  for (const char* line : {"BCH: OpenMP 41 = 41,         7.000000\n", "BCH: OpenMP 42 = 0,         0.000000\n",
                           "BCH: OpenMP 44 = 44,         3.000000\n", "BCH: OpenMP 50 = 0,         0.000000\n",
                           "BCH: OpenMP 51 = 51,         7.000000\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
}

}  // namespace
