// The k and epsilon equations of the multi-block drivers on the bundled
// channel: the wind's surface value, the floors, and equations that nothing
// assigns starting from zero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "discret/k_epsilon_mb.h"
#include "flow/face_fluxes.h"
#include "flow/initialize_flow.h"
#include "grid/metric.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The channel with its start values and face fluxes, the whole grid as range.
void Channel(const std::string& extra) {
  CHILD_EXPECT(LoadChannel(extra));
  metric();
  InitializeFlow();
  CellFirst = SurfStart = 1;
  CellLast = NoCells;
  SurfEnd = NoSurfaces;
  FaceFluxes(SurfStart, SurfEnd);
}

}  // namespace

// "F 52 5 1 0" without time rows, drag mode 0: D = 25, so every top cell's
// k goes to 1.99998e-6 x 25, whatever the flow.
TEST(KEpsilonMB, WindHoldsTheSurfaceK) {
  ExpectCleanChild([] {
    Channel("F 52 5 1 0\n");
    for (int n = 0; n < 60; ++n) KEpsilonMB();
    int top = 0;
    bool held = true;
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellt[c] == 0) {
        ++top;
        held = held && std::fabs(Ckinen[c] - 4.99995e-5) <= 1e-12;
      }
    CHILD_EXPECT(top == 250 && held);
  });
}

// Values far below the floors are raised to `MinK` and 1e-14.
TEST(KEpsilonMB, Floors) {
  ExpectCleanChild([] {
    Channel("F 138 1e-6\nF 24 2\nF 120 1\n");
    for (int c = 1; c <= NoCells; ++c) Ckinen[c] = Cepsilon[c] = -1.0;
    KEpsilonMB();
    bool floored = true;
    for (int c = 1; c <= NoCells; ++c) floored = floored && Ckinen[c] == 1e-6 && Cepsilon[c] == 1e-14;
    CHILD_EXPECT(floored);
  });
}

// Models 2 and 3 with "F 120": no production and no wall laws assign the
// equation, and whatever an earlier equation left in Cap and Csource does
// not enter it.
TEST(KEpsilonMB, LeftoverCoefficientsChangeNothing) {
  for (const char* model : {"F 24 2\n", "F 24 3\n"})
    ExpectCleanChild([&] {
      Channel(std::string(model) + "F 120 1\n");
      for (int c = 1; c <= NoCells; ++c) {
        Ckinen[c] = 1e-3 * (1 + 0.5 * std::sin(0.3 * c));
        Cepsilon[c] = 1e-4 * (1 + 0.5 * std::cos(0.2 * c));
      }
      const std::vector<double> k0(&Ckinen[0], &Ckinen[0] + NoCells + 1);
      const std::vector<double> e0(&Cepsilon[0], &Cepsilon[0] + NoCells + 1);
      for (int c = 0; c <= NoCells; ++c) Cap[c] = Csource[c] = 0.0;
      KEpsilonMB();
      const std::vector<double> k1(&Ckinen[0], &Ckinen[0] + NoCells + 1);
      const std::vector<double> e1(&Cepsilon[0], &Cepsilon[0] + NoCells + 1);
      for (int c = 0; c <= NoCells; ++c) {
        Ckinen[c] = k0[c];
        Cepsilon[c] = e0[c];
        Cap[c] = 1e5 + c;
        Csource[c] = -7.0 * c;
      }
      KEpsilonMB();
      bool same = true;
      for (int c = 1; c <= NoCells; ++c) same = same && Ckinen[c] == k1[c] && Cepsilon[c] == e1[c];
      CHILD_EXPECT(same);
    });
}
