// The lateral coefficients of the sediment equation on a row of three 1 m
// cubes with 25 kg/s through both inner faces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "sediment/sediment_face_coefficients.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The row's cells from west to east (or south to north): 1, 2, 3.
constexpr int First = 1, Middle = 2, Last = 3;

// Every coefficient a value the routine must overwrite, and `flux` through
// each inner face from the lower-numbered cell to the higher one.
void PrepareRow(double flux, double gamma) {
  for (auto* a : {&Cae, &Caw, &Can, &Cas}) a->zero();
  for (int c = 1; c <= NoCells; ++c) {
    Cgamma[c] = gamma;
    for (auto* a : {&Cae, &Caw, &Can, &Cas}) (*a)[c] = 99.0;
  }
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = Fcell1[f] && Fcell2[f] ? flux : 0.0;
  Equation = 7;
}

struct Diffusion {
  const char* control;
  double gamma;
  double D;
};
// D = Fareas Γ max("F 76", "F 72" / Γ): the floor 0.001 below Γ = 0.001, the
// constant "F 77" value under model 6.
const Diffusion Diffusions[] = {
    {"", 0.01, 0.01}, {"", 1e-4, 0.001}, {"F 24 6\nF 77 0.2 0.2\n", 0.01, 0.2}};

TEST(SedimentFaceCoefficients, UpwindPlusDiffusion) {
  for (const Diffusion& k : Diffusions) {
    SCOPED_TRACE(k.control);
    ExpectCleanChild([&] {
      StartColumnRow(3, 1, k.control);
      PrepareRow(25.0, k.gamma);
      // A boundary face with flux: its cell gets the convection alone.
      const int west = Csurfw[First];
      Fflux[west] = 7.0;
      SedimentFaceCoefficients(1, NoSurfaces);
      CHILD_EXPECT_NEAR(Caw[Middle], 25.0 + k.D, 1e-12);
      CHILD_EXPECT_NEAR(Cae[Middle], k.D, 1e-12);
      CHILD_EXPECT_NEAR(Cae[First], k.D, 1e-12);
      CHILD_EXPECT_NEAR(Caw[Last], 25.0 + k.D, 1e-12);
      CHILD_EXPECT(Caw[First] == (Fcell1[west] == First ? 0.0 : 7.0));
      CHILD_EXPECT(Cae[Last] == 0.0);
      for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(Can[c] == 0.0 && Cas[c] == 0.0);
      // The vertical coefficients are not touched.
      CHILD_EXPECT(Cat[Middle] == 0.0 && Cab[Middle] == 0.0);
    });
  }
}

// Second order with equal cells: w = 1.5, so the cell two downstream of the
// first gets 1.5 |F| and a second neighbour -0.5 |F|, and the cell between
// them the correction 0.5 |F| toward the upstream end; the first inner face
// has no cell beyond its upstream cell (w = 1).
TEST(SedimentFaceCoefficients, SecondOrderUpwind) {
  struct Flow {
    int ni, nj;
    double flux;
  };
  const Flow flows[] = {{3, 1, 25.0}, {3, 1, -25.0}, {1, 3, 25.0}, {1, 3, -25.0}};
  for (const Flow& flow : flows) {
    SCOPED_TRACE(std::to_string(flow.ni) + " " + std::to_string(flow.flux));
    ExpectCleanChild([&] {
      StartColumnRow(flow.ni, flow.nj, "", 2, 1, [] { SOUFlag[7] = 1; });
      PrepareRow(flow.flux, 0.01);
      const double D = 0.01;
      SedimentFaceCoefficients(1, NoSurfaces);
      const bool alongI = flow.ni == 3, forward = flow.flux > 0.0;
      // Coefficient rows toward the upstream end, and the second-neighbour row.
      Array1<double>& up = alongI ? (forward ? Caw : Cae) : (forward ? Cas : Can);
      Array1<double>& down = alongI ? (forward ? Cae : Caw) : (forward ? Can : Cas);
      Array1<double>& second = alongI ? (forward ? Caww : Caee) : (forward ? Cass : Cann);
      const int far = forward ? Last : First, near = forward ? First : Last;
      CHILD_EXPECT_NEAR(up[far], D + 37.5, 1e-12);
      CHILD_EXPECT_NEAR(second[far], -12.5, 1e-12);
      CHILD_EXPECT_NEAR(up[Middle], D + 25.0 + 12.5, 1e-12);
      CHILD_EXPECT(second[Middle] == 0.0);
      CHILD_EXPECT_NEAR(down[Middle], D, 1e-12);
      CHILD_EXPECT_NEAR(down[near], D, 1e-12);
      for (Array1<double>* s : {&Caee, &Caww, &Cann, &Cass})
        if (s != &second)
          for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT((*s)[c] == 0.0);
    });
  }
}

}  // namespace
