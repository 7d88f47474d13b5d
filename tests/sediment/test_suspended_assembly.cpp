// Assembly of the suspended-sediment equations on the 3 x 3 columns of 1 m
// with two cells of 0.5 m (cell volume 0.5 m3), TimeStep 10: the time term
// is 1000 x 0.5 / 10 = 50 in every cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/face_fluxes.h"
#include "model/model.h"
#include "sediment/suspended_assembly.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double TimeTerm = 50.0;

// A flow of 0.2 m/s along x with its face fluxes, some turbulence, a
// concentration in every cell and the bed-column rows marked with 7.
void StartAssembly(int sizes, int mode) {
  StartSedimentColumns("F 33 10 1\n", 3, sizes);
  SetColumnState(0.01, 0.2, 0.0, 0.5, 0.5);
  SedimentMode = mode;
  F111Option = 1;
  CellFirst = 1, CellLast = NoCells;
  SurfStart = 1, SurfEnd = NoSurfaces;
  for (int s = 1; s <= sizes; ++s) {
    Diameter[s] = 0.0002 * s;
    FallVelocity[s] = 0.01 / s;
  }
  for (int c = 1; c <= NoCells; ++c) {
    Cgamma[c] = Cgammaz[c] = 0.01;
    for (int s = 1; s <= sizes; ++s) Cconc[s][c] = 0.001 * c * s;
  }
  FaceFluxes(1, NoSurfaces);
  for (int b = 1; b <= NoColumns; ++b) {
    Bdischarge[b] = 7.0;
    for (int s = 1; s <= sizes; ++s) Berosion[s][b] = BSizeWork[s][b] = 7.0;
  }
}

double Toward(const Array1<double>& a, int n) { return n > 0 ? a[n] : 0.0; }

// The one-size rows, or those of size s of several.
void ExpectTimeTermAndBedCells(int s, int mode) {
  const bool one = NoSizes == 1;
  for (int c = 1; c <= NoCells; ++c) {
    CHILD_EXPECT(Cconc_old[s][c] == Cconc[s][c]);
    if (one) {
      // The six neighbours summed first, then added.
      CHILD_EXPECT(Cap[c] == TimeTerm + (Cae[c] + Caw[c] + Cab[c] + Cat[c] + Can[c] + Cas[c]));
      CHILD_EXPECT(Csource[c] == TimeTerm * Cconc_old[1][c]);
    } else {
      CHILD_EXPECT(CapSize[s][c] == TimeTerm + (Cae[c] + Caw[c] + Can[c] + Cas[c] + CabSize[s][c] + CatSize[s][c]));
      CHILD_EXPECT(CsourceSize[s][c] == TimeTerm * Cconc_old[s][c]);
    }
  }
  const Array1<double>& below = Cab;
  for (int b = 1; b <= NoColumns; ++b) {
    CHILD_EXPECT(Bdischarge[b] == 0.0);
    const int c = Bcell[b];
    if (mode != 1) {
      CHILD_EXPECT(Berosion[s][b] == 7.0 && BSizeWork[s][b] == 7.0);
      continue;
    }
    CHILD_EXPECT(Berosion[s][b] == (one ? Csource[c] : CsourceSize[s][c]));
    const int t = Ccellt[c];
    const double fromAbove = one ? Toward(below, t) : CabSize[s][t];
    CHILD_EXPECT_NEAR(BSizeWork[s][b],
                      TimeTerm + Toward(Can, Ccells[c]) + Toward(Cas, Ccelln[c]) + Toward(Cae, Ccellw[c]) +
                          Toward(Caw, Ccelle[c]) + fromAbove,
                      1e-12);
    CHILD_EXPECT(BSizeWork[s][b] > TimeTerm);
  }
}

TEST(AssembleSuspendedSediment, TimeTermAndBedCells) {
  struct Case {
    int sizes, mode;
  };
  for (const Case& k : {Case{1, 1}, Case{1, 2}, Case{2, 1}, Case{2, 2}}) {
    SCOPED_TRACE(std::to_string(k.sizes) + " sizes, F 37 " + std::to_string(k.mode));
    ExpectCleanChild([&] {
      StartAssembly(k.sizes, k.mode);
      CHILD_EXPECT(AssembleSuspendedSediment());
      for (int s = 1; s <= k.sizes; ++s) ExpectTimeTermAndBedCells(s, k.mode);
      CHILD_EXPECT(BedSolidFractionInverse == 2.0);
    });
  }
}

TEST(AssembleSuspendedSediment, ConcentrationsAboveOneHalfAreCut) {
  const std::string log = ExpectCleanChild([] {
    StartAssembly(1, 2);
    Cconc[1][5] = 0.5000001;
    Cconc[1][6] = 0.5;
    CHILD_EXPECT(AssembleSuspendedSediment());
    CHILD_EXPECT(Cconc[1][5] == 0.5 && Cconc[1][6] == 0.5);
    // The time term took the value before the cut.
    CHILD_EXPECT(Csource[5] == TimeTerm * 0.5000001);
  });
  const std::string line = "Warning for unstability in TSC method: \n High sediment concentrationsconc(1,5)=5.000001e-01\n";
  EXPECT_TRUE(EndsWith(log, line)) << log;
  EXPECT_EQ(log.find("Warning"), log.rfind("Warning")) << log;
}

// One size with "F 78" 1: the bed velocities turn with a cross slope for the
// face fluxes and come back; a level bed turns nothing, so the fluxes stay
// those of the flow, bit for bit.
TEST(AssembleSuspendedSediment, BedVelocityDeflection) {
  for (bool tilted : {false, true}) {
    SCOPED_TRACE(tilted);
    ExpectCleanChild([&] {
      StartAssembly(1, 2);
      ContinuityVariant = 1;
      if (tilted)
        for (int b = 1; b <= NoColumns; ++b) {
          const int f = Csurfb[Bcell[b]];
          Fvec_x[f] = 0.1 / std::sqrt(1.01), Fvec_z[f] = 1.0 / std::sqrt(1.01);
        }
      const std::vector<double> flux(Fflux.data(), Fflux.data() + NoSurfaces + 1);
      const std::vector<double> u(Cvelx.data(), Cvelx.data() + NoCells + 1), v(Cvely.data(), Cvely.data() + NoCells + 1);
      CHILD_EXPECT(AssembleSuspendedSediment());
      CHILD_EXPECT(std::equal(u.begin(), u.end(), Cvelx.data()));
      CHILD_EXPECT(std::equal(v.begin(), v.end(), Cvely.data()));
      const bool same = std::vector<double>(Fflux.data(), Fflux.data() + NoSurfaces + 1) == flux;
      CHILD_EXPECT(same == !tilted);
    });
  }
}

TEST(AssembleSuspendedSediment, TheFormulaRunsUnlessF111) {
  for (int f111 : {0, 1}) {
    SCOPED_TRACE(f111);
    ExpectCleanChild([&] {
      StartAssembly(1, 2);
      F111Option = f111;
      SedimentFormula = 'R';
      for (int b = 1; b <= NoColumns; ++b) Bconc[1][b] = 0.123;
      CHILD_EXPECT(AssembleSuspendedSediment());
      const int col = ColumnAt(3, 3);
      CHILD_EXPECT((Bconc[1][col] == 0.123) == (f111 == 1));
    });
  }
}

// `ErrorFlag` 1 after the coefficients ends the step before the time term.
TEST(AssembleSuspendedSediment, AnErrorEndsTheStep) {
  ExpectCleanChild([] {
    StartAssembly(1, 1);
    ErrorFlag = 1;
    Cap.zero();
    CHILD_EXPECT(!AssembleSuspendedSediment());
    for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(Cap[c] == 0.0);
  });
}

}  // namespace
