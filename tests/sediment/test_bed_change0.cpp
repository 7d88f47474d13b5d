// The default bed change on the channel: the bed keeps the mass the bed
// layers booked, the cell list follows at the "F 99" interval, the debug
// results of "P 15", a rebuild the builder refuses, and no allocation in the
// later steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bed_channel.h"
#include "model/model.h"
#include "sediment/bed_change0.h"
#include "sediment/bed_change1.h"
#include "sediment/bed_change3.h"
#include "sediment/bed_layers_two.h"
#include "sediment_case.h"
#include "support/allocation_count.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kMass = 0.5 * 1000.0 * 2.65;

// The channel with one sand size, 60 s steps and a two-layer bed of
// 0.01 m over 0.5 m.  The upstream half (columns i <= 26) settles a
// concentration of 0.001 at 0.02 m/s; the downstream half loses 0.0006 m a
// step by pick-up.
void LoadMovingBed(const std::string& extra) {
  LoadBedChannel("F 222 0\n" + extra);
  FallVelocity[1] = 0.02;
  TimeStep = 60.0;
  ColumnStart = 1;
  ColumnEnd = NoColumns;
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
  for (int i = 0; i < (int)GridPointValues.dim(1); ++i)
    for (int j = 0; j < (int)GridPointValues.dim(2); ++j) GridPointValues[3][i][j] = -10.0;
  for (int c = 1; c <= NoColumns; ++c) {
    BSedDistrib[1][0][c] = 0.01;
    BSedDistrib[0][0][c] = 0.5;
    BSedDistrib[1][1][c] = BSedDistrib[0][1][c] = 1.0;
    const bool upstream = Bgridi[c] <= 26;
    Cconc[1][Bcell[c]] = upstream ? 0.001 : 0.0;
    Berosion[1][c] = upstream ? 0.0 : 0.02;
  }
  SuspChangeDefect = BedMoveDefAbs = BedMoveDefMove = 0.0;
  SizeBedChangeMass[1] = 0.0;
}

void BedStep() {
  BedLayersTwo(0.01);
  CHILD_EXPECT(BedChange0());
}

// Σ over the columns of the area times the mean of the corners' booked change.
double BookedBedVolume() {
  double v = 0.0;
  for (int c = 1; c <= NoColumns; ++c) {
    const int i = Bgridi[c], j = Bgridj[c];
    const double mean =
        (GridPointValues[1][i][j] + GridPointValues[1][i][j - 1] + GridPointValues[1][i - 1][j - 1] + GridPointValues[1][i - 1][j]) / 4.0;
    v += m_armap[i][j] * mean;
  }
  return v;
}

TEST(BedChange0, TheBedKeepsItsMass) {
  ExpectCleanChild([] {
    LoadMovingBed("F 99 1000\n");
    // The downstream bed may sink 0.002 m; the rest is booked.
    for (int i = 27; i <= 51; ++i)
      for (int j = 1; j <= 6; ++j) GridPointValues[3][i][j] = GridZ[i][j][1] - 0.002;
    for (Iter = 2; Iter <= 21; ++Iter) BedStep();
    CHILD_EXPECT(std::fabs(BedMoveDefMove) > 1.0);
    CHILD_EXPECT_REL(BookedBedVolume() * kMass, SizeBedChangeMass[1] - BedMoveDefMove, 1e-9);
    CHILD_EXPECT(SuspChangeDefect == 0.0);
  });
}

TEST(BedChange0, RebuildsAtTheF99Interval) {
  ExpectCleanChild([] {
    LoadMovingBed("F 99 3\n");
    double booked = BookedBedVolume();
    for (Iter = 1; Iter <= 7; ++Iter) {
      GridChanged = 0;
      const double defect = SuspChangeDefect;
      // Fresh suspension each step, so that a rebuild has some to move.
      for (int c = 1; c <= NoColumns; ++c) Cconc[1][Bcell[c]] = Bgridi[c] <= 26 ? 0.001 : 0.0;
      BedStep();
      const bool rebuilt = Iter == 1 || Iter == 4 || Iter == 7;
      CHILD_EXPECT((GridChanged == 1) == rebuilt);
      if (!rebuilt) CHILD_EXPECT(SuspChangeDefect == defect);
      CHILD_EXPECT(BookedBedVolume() != booked);
      booked = BookedBedVolume();
    }
  });
}

// With "P 15" the results are numbered: result.000, result.001, ...
TEST(BedChange0, DebugResultsOfP15) {
  struct Case {
    const char* interval;
    int iter;
    std::vector<std::string> titles;  // of the files written, in order (the last one is kept)
  };
  const Case cases[] = {
      {"F 99 1\n", 6, {"Written from bedchange, before grid update", "Written from bedchange, after grid update"}},
      {"F 99 3\n", 6, {"Written from bedchange, before grid update"}},
      {"F 99 1\n", 5, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.interval) + std::to_string(k.iter));
    ExpectCleanChild([&] {
      LoadMovingBed(std::string("P 15 5\n") + k.interval);
      Iter = k.iter;
      BedStep();
      char name[32];
      for (size_t n = 0; n <= k.titles.size(); ++n) {
        std::snprintf(name, sizeof name, "result.%03zu", n);
        CHILD_EXPECT(FileExists(name) == (n < k.titles.size()));
      }
      if (!k.titles.empty()) CHILD_EXPECT(ResultTitle == k.titles.back());
    });
  }
}

TEST(BedChange0, RefusedRebuildStopsEveryVariantBeforeTheGeometry) {
  for (auto variant : {BedChange0, BedChange1, BedChange3}) {
    ExpectCleanChild([variant] {
      LoadMovingBed("F 99 1\n");
      MaxCeller = NoCells / 2;
      OmpTime[44] = -1.0;  // stamped by the geometry
      Iter = 1;
      BedLayersTwo(0.01);
      CHILD_EXPECT(!variant());
      CHILD_EXPECT(GetMessageText() == " Error in grid generation, see boogie ");
      CHILD_EXPECT(ErrorFlag == 1);
      CHILD_EXPECT(OmpTime[44] == -1.0);
    });
  }
}

TEST(BedChange0, LaterStepsAllocateNothing) {
  for (const char* interval : {"F 99 1000\n", "F 99 1\n"}) {
    SCOPED_TRACE(interval);
    ExpectCleanChild([&] {
      LoadMovingBed(interval);
      Iter = 1;
      BedStep();
      ExpectSecondCallAllocatesNothing("BedChange0", [] {
        ++Iter;
        BedStep();
      });
    });
  }
}

}  // namespace
