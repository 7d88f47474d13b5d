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
#include "sediment/bed_slope_load.h"
#include "sediment/sediment_face_coefficients.h"
#include "sediment/side_discharge_outflow.h"
#include "sediment/suspended_assembly.h"
#include "sediment/suspended_solution.h"
#include "sediment/suspinit.h"
#include "flow/face_fluxes.h"
#include "sediment_case.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Each routine gets a prepared state and is handed to the allocation check under its own label, so
// a failure names the routine. Work arrays may be created in a first call, but a repeat with the
// same sizes and settings must reuse them. The tests run in children, so arrays and switches set
// up in one do not reach another. Within a child the order matters, because later checks run on
// the state that earlier ones left.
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
    // Set only after the plain coefficients were checked: the switch for equation 7 sends the same
    // routine down its second-order path, which needs a check of its own.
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
    // The zero-gradient rule and an outflowing entry on a bottom cell are both set before the
    // check, so the measured calls pass through both branches.
    DischargeGroups[2].ZeroGradient = 1;
    NoNestEntries = 1;
    NestCell[1] = Bcell[100], NestFlux[1] = -0.05;
    ExpectSecondCallAllocatesNothing("SideDischargeOutflow", [] { SideDischargeOutflow(1); });
  });
}

// The suspended-sediment step of every "F 37" with one and two sizes: the
// assembly, the solution loops, and the routines they call.
TEST(SedimentStep, TheSuspendedStepAllocatesNothing) {
  for (int sizes : {1, 2}) {
    SCOPED_TRACE(sizes);
    // One and two sizes each start in a fresh child, so the second round cannot profit from arrays
    // made in the first.
    ExpectCleanChild([&] {
      StartSedimentColumns("F 33 10 1\n", 3, sizes, [] { SOUFlag[7] = 1; });
      SetColumnState(0.01, 0.2, 0.05, 0.5, 0.5);
      // Must come before the loop that fills layer 1 of both arrays. Layers count from 1, hence
      // the extra row.
      CHILD_EXPECT(BSolidFraction.allocate(NoBedLayers + 1, Bcell.size()) && Bnolayers.allocate(Bcell.size()));
      // The assembly and the solution take no arguments; their ranges come from these globals.
      CellFirst = 1, CellLast = NoCells;
      SurfStart = 1, SurfEnd = NoSurfaces;
      SedimentIterations = 4;
      ContinuityVariant = 3;
      PrintLetter = 'Q';
      for (int s = 1; s <= sizes; ++s) Diameter[s] = 0.0002 * s, FallVelocity[s] = 0.01 / s;
      for (int c = 1; c <= NoCells; ++c) {
        Cgamma[c] = Cgammaz[c] = 0.01;
        for (int s = 1; s <= sizes; ++s) Cconc[s][c] = 0.001;
      }
      for (int b = 1; b <= NoColumns; ++b) Bnolayers[b] = 1, BSolidFraction[1][b] = 0.6;
      // The face coefficients read the fluxes through the faces, so these are computed first.
      FaceFluxes(1, NoSurfaces);
      Equation = 7;
      ExpectSecondCallAllocatesNothing("SedimentFaceCoefficients", [] { SedimentFaceCoefficients(1, NoSurfaces); });
      ExpectSecondCallAllocatesNothing("BedSlopeLoad", [] { BedSlopeLoad(1); });
      ExpectSecondCallAllocatesNothing("suspinit", [] { suspinit(); });
      for (int mode : {1, 2, 3}) {
        SedimentMode = mode;
        // One size runs with variant 1 and two sizes with variant 3, in all three modes.
        ContinuityVariant = sizes == 1 ? 1 : 3;
        ExpectSecondCallAllocatesNothing("AssembleSuspendedSediment", [] { AssembleSuspendedSediment(); });
        // Runs after the assembly of the same mode, so that it solves the equation just assembled.
        ExpectSecondCallAllocatesNothing("SolveSuspendedSediment", [] { SolveSuspendedSediment(); });
      }
    });
  }
}

}  // namespace
