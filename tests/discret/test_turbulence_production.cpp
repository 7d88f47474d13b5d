// TurbulenceProduction on a box of 3 x 3 columns of 1 m2 with 10 layers of
// 0.1 m: the production of a shear flow in both forms, the k and epsilon
// terms of the models, and the balance in a logarithmic layer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "discret/eddy_viscosity.h"
#include "discret/turbulence_case.h"
#include "discret/turbulence_production.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kCaller = 7.5;  // what the caller left in Cap and Csource

void PresetSources() {
  for (int c = 1; c <= NoCells; ++c) Cap[c] = Csource[c] = kCaller;
}

// u = 0.5 z, k = 1e-3, epsilon = 1e-4; the eddy viscosity of `equation`.
void ProductionShearFlow(int equation) {
  turb::SetUniformFlow(1e-3, 1e-4, 0.0);
  for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.5 * Czcenter[c];
  Equation = equation;
  EddyViscosity(1, NoCells);
  PresetSources();
}

}  // namespace

TEST(TurbulenceProduction, ShearFlowInBothForms) {
  ExpectCleanChild([] {
    turb::LoadBox();
    const int bed = turb::BoxCell(2, 2, 1), top = turb::BoxCell(2, 2, 10);
    const double V = Volume[bed];
    CHILD_EXPECT(std::fabs(V - 0.1) < 1e-12 && std::fabs(Ckdist[bed] - 0.05) < 1e-12);
    CHILD_EXPECT(Fwall[Csurfb[bed]] == -1 && Fwall[Csurft[top]] != -1);
    for (int form : {0, 1}) {
      SCOPED_TRACE(form);
      F272Mode = form;
      ProductionShearFlow(5);
      TurbulenceProduction(1, NoCells);
      turb::ChildExpectAll("Csource", Csource, bed + 1, top - 1, 0.901 * 0.25 * V);
      turb::ChildExpectAll("Cap", Cap, bed, top, 100.0 * V);
      // The bed cell has a wall face; the top cell, whose upper neighbour is
      // missing, differences over half the distance.
      CHILD_EXPECT(Csource[bed] == 0.0);
      CHILD_EXPECT_NEAR(Csource[top], 0.901 * 0.0625 * V, 1e-12 * V);
      // Every cell of the side columns touches a side wall.
      turb::ChildExpectAll("side wall", Csource, turb::BoxCell(1, 2, 1), turb::BoxCell(1, 2, 10), 0.0);
    }
    // A production form other than 0 and 1 gives no production.
    F272Mode = 2;
    ProductionShearFlow(5);
    TurbulenceProduction(1, NoCells);
    turb::ChildExpectAll("F 272 2: Csource", Csource, 1, NoCells, 0.0);
    turb::ChildExpectAll("F 272 2: Cap", Cap, bed, top, 100.0 * V);
  });
}

// u = 0.3 x + 0.2 y: plane strain and shear in the horizontal.
TEST(TurbulenceProduction, HorizontalGradientsOfAnInteriorCell) {
  ExpectCleanChild([] {
    turb::LoadBox("F 70 5\n");  // side faces are no walls
    const int c = turb::BoxCell(2, 2, 5);
    CHILD_EXPECT(Fwall[Csurfe[turb::BoxCell(3, 2, 5)]] != -1);
    turb::SetUniformFlow(1e-3, 1e-4, 0.0);
    for (int x = 1; x <= NoCells; ++x) Cvelx[x] = 0.3 * Cxcenter[x] + 0.2 * Cycenter[x];
    Equation = 5;
    EddyViscosity(1, NoCells);
    const double V = Volume[c], mu = Cgamma[c];
    for (int form : {0, 1}) {
      F272Mode = form;
      TurbulenceProduction(1, NoCells);
      // Form 0: mu (2 ux^2 + uy^2) V; form 1: mu sqrt(|N^2 - M^2|) V.
      const double want = form == 0 ? mu * (2 * 0.09 + 0.04) * V : mu * std::sqrt(0.18 * 0.18 - 0.04 * 0.04) * V;
      CHILD_EXPECT_NEAR(Csource[c], want, 1e-12);
      // An east-edge cell sees its own value beyond its missing neighbour.
      const int e = turb::BoxCell(3, 2, 5);
      const double half = mu * (2 * 0.0225 + 0.04) * V;
      if (form == 0) CHILD_EXPECT_NEAR(Csource[e], half, 1e-12);
    }
  });
}

TEST(TurbulenceProduction, SourceTermsOfTheModels) {
  struct Case {
    int model, equation;
    // Cap and Csource from P, V, k, epsilon and r = epsilon / k.
    std::function<double(double, double, double, double, double)> cap, source;
  };
  const Case cases[] = {
      {0, 5, [](double, double V, double, double, double r) { return 1000 * V * r; },
       [](double P, double, double, double, double) { return P; }},
      {0, 6, [](double, double V, double, double, double r) { return 1920 * V * r; },
       [](double P, double, double, double, double r) { return 1.44 * 1.3 * P * r; }},
      {1, 5, [](double, double V, double, double, double r) { return 1000 * V * r; },
       [](double P, double, double, double, double) { return P; }},
      {15, 6, [](double, double V, double, double e, double) { return 72 * e * V; },
       [](double P, double, double, double, double r) { return 0.52 * P * r; }},
      {16, 5, [](double, double V, double, double e, double) { return 90 * e * V; },
       [](double P, double, double, double, double) { return P; }},
      {16, 6, [](double, double V, double, double e, double) { return 72 * e * V; },
       [](double P, double, double, double, double r) { return 0.52 * P * r; }},
      {12, 6, [](double, double V, double, double, double r) { return 1920 * V * r; },
       [](double P, double, double, double, double r) { return 1.44 * 1.3 * P * r; }},
  };
  ExpectCleanChild([&] {
    turb::LoadBox();
    const int c = turb::BoxCell(2, 2, 5);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.model);
      TurbulenceModel = k.model;
      ProductionShearFlow(k.equation);
      const double V = Volume[c], P = Cgamma[c] * 0.025;  // (0.05 m/s across the cell)^2 / V
      TurbulenceProduction(1, NoCells);
      CHILD_EXPECT_NEAR(Cap[c], k.cap(P, V, 1e-3, 1e-4, 0.1), 1e-12 * Cap[c]);
      CHILD_EXPECT_NEAR(Csource[c], k.source(P, V, 1e-3, 1e-4, 0.1), 1e-12 * Csource[c]);
    }
    // Model 1 in the epsilon equation: the shear parameter from P.
    TurbulenceModel = 1;
    ProductionShearFlow(6);
    TurbulenceProduction(1, NoCells);
    {
      const double V = Volume[c], P = Cgamma[c] * 0.025;
      const double eta = std::sqrt(P / (Cgamma[c] * V)) * 1e-3 / 1e-4;
      const double R = 0.0845 * std::pow(eta, 3) * (1 - eta / 4.38) / (1 + 0.012 * std::pow(eta, 3));
      CHILD_EXPECT_NEAR(Cap[c], 1000 * 1e-4 * V * (1.68 + R) / 1e-3, 1e-12 * Cap[c]);
      CHILD_EXPECT_NEAR(Csource[c], 1.42 * P * 0.1, 1e-12 * Csource[c]);
      // No production (a wall cell): R = 0.
      const int bed = turb::BoxCell(2, 2, 1);
      CHILD_EXPECT(Csource[bed] == 0.0);
      CHILD_EXPECT_NEAR(Cap[bed], 1000 * 1.68 * 1e-4 * V / 1e-3, 1e-12 * Cap[bed]);
    }
    // Model 1 with "F 72" 0 and k = 0 in some cells stays finite.
    MinGamma = 0.0;
    ProductionShearFlow(6);
    for (int x = 1; x <= NoCells; x += 2) Ckinen[x] = 0.0;
    EddyViscosity(1, NoCells);
    TurbulenceProduction(1, NoCells);
    bool finite = true;
    for (int x = 1; x <= NoCells; ++x) finite = finite && std::isfinite(Cap[x]) && std::isfinite(Csource[x]);
    CHILD_EXPECT(finite);
  });
}

TEST(TurbulenceProduction, ModelsWithoutKEpsilonAndTheFrozenViscosity) {
  ExpectCleanChild([] {
    turb::LoadBox();
    const int c = turb::BoxCell(2, 2, 5);
    for (int m = 2; m <= 7; ++m) {
      TurbulenceModel = m;
      for (int e : {5, 6}) {
        ProductionShearFlow(e);
        TurbulenceProduction(1, NoCells);
        turb::ChildExpectAll(("model " + std::to_string(m) + ": Cap").c_str(), Cap, 1, NoCells, kCaller);
        turb::ChildExpectAll(("model " + std::to_string(m) + ": Csource").c_str(), Csource, 1, NoCells, kCaller);
      }
    }
    // "F 121": the bare production, the caller's Cap.
    TurbulenceModel = 0;
    ProductionShearFlow(5);
    FreezeEddyVisc = 1;
    TurbulenceProduction(1, NoCells);
    CHILD_EXPECT_NEAR(Csource[c], 0.901 * 0.025, 1e-12);
    turb::ChildExpectAll("F 121: Cap", Cap, 1, NoCells, kCaller);
    // Another equation gets the production alone.
    FreezeEddyVisc = 0;
    PresetSources();
    Equation = 1;
    TurbulenceProduction(1, NoCells);
    CHILD_EXPECT_NEAR(Csource[c], 0.901 * 0.025, 1e-12);
    turb::ChildExpectAll("equation 1: Cap", Cap, 1, NoCells, kCaller);
  });
}

// The logarithmic layer, u = u*/0.4 ln(30 z / ks), k = u*^2 / 0.3 and
// epsilon = u*^3 / (0.4 z): production and dissipation balance.
TEST(TurbulenceProduction, LogLayerBalance) {
  ExpectCleanChild([] {
    turb::LoadBox();
    const double ustar = 0.05, ks = 0.05;
    for (int c = 1; c <= NoCells; ++c) {
      const double z = Czcenter[c];
      Cvelx[c] = ustar / 0.4 * std::log(30.0 * z / ks);
      Cvely[c] = Cvelz[c] = 0.0;
      Ckinen[c] = ustar * ustar / 0.3;
      Cepsilon[c] = ustar * ustar * ustar / (0.4 * z);
    }
    Equation = 5;
    EddyViscosity(1, NoCells);
    TurbulenceProduction(1, NoCells);
    for (int k = 5; k <= 9; ++k) {
      const int c = turb::BoxCell(2, 2, k);
      const double ratio = Csource[c] / (Cap[c] * Ckinen[c]);
      if (!(ratio >= 1.0 && ratio <= 1.04))
        ChildFail(__FILE__, __LINE__, "ratio " + std::to_string(ratio) + " at z = " + std::to_string(Czcenter[c]));
    }
  });
}
