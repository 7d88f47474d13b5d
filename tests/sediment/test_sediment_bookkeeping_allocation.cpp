// The bed-layer updates, the balance, its reports and the monitoring files
// run in every time step: a second call allocates nothing.
#include <gtest/gtest.h>

#include "files/bootime.h"
#include "files/sediment_timeo.h"
#include "files/timeo.h"
#include "model/model.h"
#include "sediment/balance_reports.h"
#include "sediment/bed_layers_stack.h"
#include "sediment/bed_sed_distribution.h"
#include "sediment/mass_balance.h"
#include "sediment_case.h"
#include "support/allocation_count.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The calls share one model state in one child process, so each routine starts from what the ones
// before it left behind. Output routines come after the set-up of their file: CreateTimeo before
// the sediment rows, StartBootime before the record and CloseBootimeo at the end.
TEST(SedimentBookkeeping, SecondCallsAllocateNothing) {
  ExpectCleanChild([] {
    StartSedimentBlockInMode(2.0, 1.0, 3, "F 134 4\nF 264 -1\n", 11, 2);
    SetColumnState(0.0, 0.1, 0.0, 0.5, 0.5);
    TimeStep = 10.0;
    Diameter[1] = 0.002, Diameter[2] = 0.0005;
    FallVelocity[1] = 0.02, FallVelocity[2] = 0.01;
    for (int c = 1; c <= NoCells; ++c) Cconc[1][c] = Cconc[2][c] = 0.001;
    // Two bed layers with a solid fraction in rows 0 to 2 and an erosion value for size 2, so that
    // the bed routines have material of both sizes to work on instead of an empty bed.
    for (int b = 1; b <= NoColumns; ++b) {
      Bnolayers[b] = 2;
      Berosion[2][b] = 0.1;
      for (int l = 0; l <= 2; ++l) BSolidFraction[l][b] = 0.5;
    }
    CellFirst = 1, CellLast = NoCells;
    ExpectSecondCallAllocatesNothing("BedSedDistribution", [] { BedSedDistribution(0.002); });
    ExpectSecondCallAllocatesNothing("BedLayersStack", [] { BedLayersStack(); });
    ExpectSecondCallAllocatesNothing("BalanceBeforeBedChange", [] { BalanceBeforeBedChange(); });
    ExpectSecondCallAllocatesNothing("BalanceAfterBedChange", [] { BalanceAfterBedChange(); });
    ExpectSecondCallAllocatesNothing("WriteContinuityReport", [] { WriteContinuityReport(); });
    ExpectSecondCallAllocatesNothing("WriteTimingProfile", [] { WriteTimingProfile(); });
    NoTimeoGroups = 1;
    TimeoGroups[0] = {};
    // Two points, counted from 0: 'f' keeps I = J = 0 from the clearing above, while 'z' is given
    // the grid point (3, 3). The group must be complete before CreateTimeo runs.
    TimeoGroups[0].NoPoints = 2;
    TimeoGroups[0].Letter[0] = 'f', TimeoGroups[0].Letter[1] = 'z';
    TimeoGroups[0].I[1] = TimeoGroups[0].J[1] = 3;
    Iter = 2;
    CreateTimeo();
    ExpectSecondCallAllocatesNothing("WriteSedimentTimeoRows", [] { WriteSedimentTimeoRows(); });
    StartBootime();
    ExpectSecondCallAllocatesNothing("WriteBootimeRecord", [] { WriteBootimeRecord(); });
    CloseBootimeo();
  });
}

}  // namespace
