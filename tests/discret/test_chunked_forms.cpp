// The three-part forms of the coefficient assembly and the wall laws, with
// the range split into chunks on OpenMP threads, equal one call bit for bit
// (on examples/channel with fields that differ from cell to cell).
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "discret/power_law_coefficients.h"
#include "discret/power_law_variants.h"
#include "discret/wall_laws.h"
#include "discret_cases.h"
#include "model/model.h"
#include "solvers/solvers.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The range in P chunks as the driver's parallel regions cut it, one per thread.
template <typename Part>
void OnThreads(int first, int last, int P, Part part) {
#pragma omp parallel for num_threads(P) schedule(static, 1)
  for (int t = 1; t <= P; ++t) {
    int a, b;
    SolverChunk(first, last, P, t, a, b);
    part(a, b);
  }
}

// After `start` (the state both forms begin from), one call and the
// three-part form with P = 1, 3 and 7 chunks must leave `arrays` bit for bit
// alike.
void ExpectChunksEqualOneCall(const std::vector<const Array1<double>*>& arrays, const std::function<void()>& start,
                              const std::function<void()>& oneCall, const std::function<void(int)>& chunked,
                              const std::string& what) {
  start();
  oneCall();
  const auto one = Snapshot(arrays);
  for (int P : {1, 3, 7}) {
    start();
    chunked(P);
    if (!SameBits(Snapshot(arrays), one)) ChildFail(__FILE__, __LINE__, what + " differs with P = " + std::to_string(P));
  }
}

void VaryingFields() {
  for (int c = 1; c <= NoCells; ++c) {
    Cgamma[c] = 0.5 + 0.3 * std::sin(0.7 * c);
    Cgammaz[c] = 0.05 + 0.04 * std::cos(0.3 * c);
    Cvelx[c] = 0.4 + 0.3 * std::cos(0.11 * c);
    Cvely[c] = 0.1 * std::sin(0.05 * c);
    Cvelz[c] = 0.01 * std::sin(0.9 * c);
    Ckinen[c] = 0.002 + 0.0015 * std::sin(0.21 * c);
    Pres[c] = 100.0 * std::cos(0.017 * c);
    Croughness[c] = 0.01 + 0.005 * std::sin(0.4 * c);
  }
  // Peclet numbers from 0 to far above 10 on every kind of face.
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 30.0 * std::sin(0.37 * f) * std::sin(0.0013 * f);
}

TEST(ChunkedForms, CoefficientsEqualOneCall) {
  ExpectCleanChild([] {
    StartChannelCase("F 17 1\nF 61 0.5\nF 176 2 0.01\n");
    VaryingFields();
    const std::vector<const Array1<double>*> six = {&Cae, &Caw, &Can, &Cas, &Cat, &Cab};
    auto clear = [] {
      for (Array1<double>* a : {&Cae, &Caw, &Can, &Cas, &Cat, &Cab})
        for (int c = 0; c < a->size(); ++c) (*a)[c] = -7.0;
    };
    ExpectChunksEqualOneCall(
        six, clear, [] { PowerLawCoefficientsActive(1, NoSurfaces); },
        [](int P) {
          PowerLawCoefficientsActiveBegin();
          OnThreads(1, NoSurfaces, P, PowerLawCoefficientsActiveFaces);
          PowerLawCoefficientsActiveFinish(1, NoSurfaces);
        },
        "the coefficients");
  });
}

// The second-order branch (diffusion pass per chunk, convection pass in
// Finish), the fixed-weight variant after its Begin and the lean first-order
// variant, with every equation's flag set so that the second-neighbour
// arrays exist.
TEST(ChunkedForms, SecondOrderAndVariantsEqualOneCall) {
  ExpectCleanChild([] {
    StartChannelCase("K 6 1 1 1 1 1 1\nF 176 2 0.01\n");
    VaryingFields();
    const std::vector<const Array1<double>*> twelve = {&Cae,  &Caw,  &Can,  &Cas,  &Cat,  &Cab,
                                                       &Caee, &Caww, &Cann, &Cass, &Catt, &Cabb};
    auto clear = [] {
      for (Array1<double>* a : {&Cae, &Caw, &Can, &Cas, &Cat, &Cab, &Caee, &Caww, &Cann, &Cass, &Catt, &Cabb})
        for (int c = 0; c < a->size(); ++c) (*a)[c] = -7.0;
    };
    ExpectChunksEqualOneCall(
        twelve, clear, [] { PowerLawCoefficientsActive(1, NoSurfaces); },
        [](int P) {
          PowerLawCoefficientsActiveBegin();
          OnThreads(1, NoSurfaces, P, PowerLawCoefficientsActiveFaces);
          PowerLawCoefficientsActiveFinish(1, NoSurfaces);
        },
        "the second-order coefficients");
    ExpectChunksEqualOneCall(
        twelve, clear, [] { PowerLawCoefficientsSOU(1, NoSurfaces); },
        [](int P) {
          PowerLawCoefficientsSOUBegin();
          OnThreads(1, NoSurfaces, P, PowerLawCoefficientsSOUFaces);
        },
        "the fixed-weight coefficients");
    ExpectChunksEqualOneCall(
        twelve, clear, [] { PowerLawCoefficients(1, NoSurfaces); },
        [](int P) { OnThreads(1, NoSurfaces, P, PowerLawCoefficients); }, "the k-variant coefficients");
  });
}

TEST(ChunkedForms, WallLawsEqualOneCall) {
  // Every column shallow (chunk borders cut through columns), and the
  // surface epsilon of model 16.
  for (const char* control : {"F 92 1\nF 86 0.6\n", "F 24 16\nF 185 1 0.43\n"}) {
    SCOPED_TRACE(control);
    ExpectCleanChild([control] {
      StartChannelCase(control);
      VaryingFields();
      Roughness = 0.02;
      // The caller's sources, which the clearing must treat alike.
      auto sources = [] {
        for (int c = 1; c <= NoCells; ++c) {
          Cap[c] = 0.1 + 1e-3 * c;
          Csource[c] = -0.2 + 1e-4 * c;
        }
      };
      for (int equation : {1, 5, 6}) {
        Equation = equation;
        ExpectChunksEqualOneCall(
            {&Cap, &Csource}, sources, [] { WallLaws(1, NoCells); },
            [](int P) {
              WallLawsBegin();
              OnThreads(1, NoCells, P, WallLawsCells);
              WallLawsColumns(1, NoCells);
            },
            "equation " + std::to_string(equation));
      }
    });
  }
}

}  // namespace
