// The wind: its drag laws, its value at the current time from `timei`, and
// the surface terms of WindStressSource on the channel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "discret/eddy_viscosity.h"
#include "discret/turbulence_case.h"
#include "discret/wind.h"
#include "files/timei.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

TEST(Wind, DragLaws) {
  struct Case {
    int mode;
    double W, D;
  };
  const Case cases[] = {
      {0, 5.6, 31.36},   {0, 10.0, 136.784}, {0, 2.0, 4.0},          {1, 10.0, 110.0},  {2, 0.5, 0.4419417},
      {2, 1.0, 0.5},     {2, 15.0, 585.0},   {2, 4.0, 16.0},         {3, 7.5, 7.5},     {100, 0.25, 0.25},
  };
  for (const Case& k : cases) {
    WindDragMode = k.mode;
    const double tol = k.D == 0.4419417 ? 1e-7 : 1e-12 * k.D;
    EXPECT_NEAR(WindDrag(k.W), k.D, tol) << "mode " << k.mode << ", W " << k.W;
  }
  // Just above 5.6 m/s the two branches of mode 0 meet.
  WindDragMode = 0;
  EXPECT_NEAR(WindDrag(5.6 + 1e-9), 31.36, 1e-7);
  WindDragMode = 0;
}

// "F 52 10 1 0" with the default drag: D = 136.784.
TEST(Wind, SurfaceTermsOnTheChannel) {
  ExpectCleanChild([] {
    turb::LoadChannel("F 52 10 1 0\n");
    CHILD_EXPECT(WindSpeed == 10.0 && WindDirection == 1.0 && WindF52c == 0.0);
    int surface = 0;
    for (int c = 1; c <= NoCells; ++c) surface += Ccellt[c] == 0;
    CHILD_EXPECT(surface == 250);
    auto sums = [] {
      double s = 0.0, a = 0.0;
      for (int c = 1; c <= NoCells; ++c) s += Csource[c], a += Cap[c];
      return std::pair<double, double>{s, a};
    };
    for (int c = 1; c <= NoCells; ++c) Csource[c] = 0.25 * c, Cap[c] = 3.0;
    const auto before = sums();
    WindStressSource(1);
    const auto u = sums();
    double raised = 0.0;
    for (int c = 1; c <= NoCells; ++c) raised += Csource[c] - 0.25 * c;
    CHILD_EXPECT_NEAR(raised, 164.1408, 1e-12 * 164.1408);
    CHILD_EXPECT(u.second == before.second);
    // Interior cells are untouched.
    CHILD_EXPECT(Csource[9] == 0.25 * 9 && Cap[10] == 3.0);
    // The y component is 0; equations 3 and 4 and others get nothing.
    for (int e : {2, 3, 4, 7, 8}) {
      WindStressSource(e);
      const auto after = sums();
      CHILD_EXPECT(after.first == u.first && after.second == u.second);
    }
    // k and epsilon of the surface cells held at their wind values.
    const double ks = 2.735653e-4, es = 3.717440e-5;
    for (int e : {5, 6}) {
      for (int c = 1; c <= NoCells; ++c) Csource[c] = Cap[c] = 0.0;
      WindStressSource(e);
      const double want = e == 5 ? ks : es;
      for (int c = 1; c <= NoCells; ++c) {
        if (Ccellt[c] != 0) {
          if (Cap[c] != 0.0 || Csource[c] != 0.0) ChildFail(__FILE__, __LINE__, "interior cell " + std::to_string(c));
          continue;
        }
        CHILD_EXPECT(Cap[c] == 1e30);
        CHILD_EXPECT_NEAR(Csource[c] / Cap[c], want, 1e-6 * want);
      }
    }
    // A direction of (0, 0) adds nothing to U; k is still held.
    WindDirection = 0.0;
    for (int c = 1; c <= NoCells; ++c) Csource[c] = Cap[c] = 0.0;
    WindStressSource(1);
    WindStressSource(5);
    CHILD_EXPECT(Csource[9] == 0.0 && Csource[10] / Cap[10] > 2.7e-4);
  });
}

// Rows (5, 1, 0) at 0 s and (15, 0, 1) at 100 s.
TEST(Wind, WindAtTheCurrentTime) {
  TempDir d;
  WriteFile(d.file("timei"), "M 0 1 5 1 0\nM 100 1 15 0 1\n");
  WriteFile(d.file("one"), "M 20 1 7 0.5 0.25\n");
  ExpectCleanChild(d.path, [] {
    turb::LoadChannel("F 52 10 1 0\nF 33 1 1\n");
    CHILD_EXPECT(TimeStep == 1.0);
    CHILD_EXPECT(ReadTimei() == 0 && NoTimeiRows == 2);
    struct Case {
      double t, W, ex, ey;
    };
    // Before row 0 the line through rows 0 and 1 goes on.
    const Case cases[] = {{50, 10, 0.5, 0.5}, {100, 15, 0, 1}, {250, 15, 0, 1}, {0, 5, 1, 0}, {-50, 0, 1.5, -0.5}};
    for (const Case& k : cases) {
      stime = k.t;
      const Wind w = WindAtTime();
      CHILD_EXPECT_NEAR(w.W, k.W, 1e-12);
      CHILD_EXPECT_NEAR(w.ex, k.ex, 1e-12);
      CHILD_EXPECT_NEAR(w.ey, k.ey, 1e-12);
    }
    // At 50 s the wind is that of "F 52 10 1 0" in speed: the eddy viscosity
    // of model 5 follows the rows.
    stime = 50.0;
    TurbulenceModel = 5;
    turb::SetUniformFlow(1e-3, 1e-4, 0.5);
    EddyViscosity(1, NoCells);
    turb::ChildExpectAll("model 5 at 50 s", Cgamma, 1, NoCells, 0.1413399, 1e-7 / 0.1413399);
    // The stress of U takes the interpolated x component 0.5.
    for (int c = 1; c <= NoCells; ++c) Csource[c] = 0.0;
    WindStressSource(1);
    CHILD_EXPECT_NEAR(Csource[10], 0.0012 * 136.784 * 0.5 * 4.0, 1e-12);
    // A single row gives its own values at any time.
    std::rename("one", "timei");
    CHILD_EXPECT(ReadTimei() == 0 && NoTimeiRows == 1);
    for (double t : {0.0, 20.0, 500.0}) {
      stime = t;
      const Wind w = WindAtTime();
      CHILD_EXPECT(w.W == 7.0 && w.ex == 0.5 && w.ey == 0.25);
    }
  });
}
