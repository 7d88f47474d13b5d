// The routines around the concentration solve run in every time step: a
// second call finds everything in place and allocates nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/allocation_count.h"
#include "files/unstruc.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "sediment/bed_layers_multi.h"
#include "sediment/bed_layers_two.h"
#include "sediment/sediment_coefficients.h"
#include "sediment/sediment_inflow_sources.h"
#include "sediment_case.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

TEST(SedimentStep, SecondCallsAllocateNothing) {
  ExpectCleanChild([] {
    StartSedimentBlock(2.0, 1.0, "F 137 1\nF 134 5\n", 11, 2, [] { SOUFlag[1] = 1; });
    SetColumnState(0.0, 0.1, 0.0, 0.5, 0.5);
    TimeStep = 60.0;
    TimeWeight = 0.5;
    FallVelocity[1] = 0.02, FallVelocity[2] = 0.01;
    for (int c = 1; c <= NoCells; ++c) Cconc[1][c] = Cconc[2][c] = 0.001;
    for (int b = 1; b <= NoColumns; ++b) Bnolayers[b] = 1;
    Equation = 7;
    ExpectSecondCallAllocatesNothing("SedimentCoefficients", [] { SedimentCoefficients(1, NoSurfaces); });
    ExpectSecondCallAllocatesNothing("SedimentCoefficientsOneSize", [] { SedimentCoefficientsOneSize(1, NoSurfaces); });
    SOUFlag[7] = 1;
    ExpectSecondCallAllocatesNothing("SedimentCoefficients, second order", [] { SedimentCoefficients(1, NoSurfaces); });
    ExpectSecondCallAllocatesNothing("BedLayersTwo", [] { BedLayersTwo(0.1); });
    // The deposits open and merge layers of the stack.
    ExpectSecondCallAllocatesNothing("BedLayersMulti", [] { BedLayersMulti(0.1); });
  });
}

TEST(SedimentStep, InflowSourcesAllocateNothing) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("M 1 1 0.001\nF 90 1\nF 202 1 0.05\n"));
    InterpolateVariables();
    DischargeGroups[1].Area = 10.0;
    TimeStep = 60.0;
    ExpectSecondCallAllocatesNothing("SedimentInflowSourcesOneSize", [] { SedimentInflowSourcesOneSize(); });
  });
}

}  // namespace
