// Wall-law cases, one child each: the stores and the clearing, the smooth-wall
// test of "F 70" 3, the fixed k of variant 11, the surface epsilon of model
// 16, the transitional law of variants 8 and 9, the model-3 mode and the
// shallow-water terms of "F 92" 1.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "discret/wall_laws.h"
#include "discret_cases.h"
#include "model/model.h"
#include "support/child.h"
#include "support/column_blocks.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const double kS = 1000.0 * std::sqrt(0.09);
const double kR75 = 1000.0 * std::pow(0.09, 0.75);

double Yplus(double y, double k) { return 1e6 * y * std::sqrt(0.001 * kS * k); }

void Uniform(double k, double u) {
  for (int c = 1; c <= NoCells; ++c) {
    Ckinen[c] = k;
    Cvelx[c] = u;
    Cvely[c] = Cvelz[c] = 0.0;
    Croughness[c] = 0.01;
  }
}

void FillSources(double v) {
  for (int c = 0; c <= NoCells; ++c) Cap[c] = Csource[c] = v;
}

// The wall factor F of the k form, from Cap = R75 sqrt(kc) F / y V.
double KFactor(int c, double y) { return Cap[c] * y / (kR75 * std::sqrt(std::fmax(Ckinen[c], MinK)) * Volume[c]); }

// The transitional wall factor by its formula, kappa 0.4.
double Transition(double yf, double ksplus) {
  const double lk = std::log(ksplus);
  return std::log(yf) / 0.4 + 5.5 + (3.0 - lk / 0.4) * std::sin(0.4258 * (lk - 0.811));
}

// A roughness that gives ks+ = 1e6 u* ks exactly `target`.
double ExactRoughness(double us, double target) {
  double ks = target / (1e6 * us);
  for (int i = 0; i < 8 && 1e6 * us * ks != target; ++i)
    ks = std::nextafter(ks, 1e6 * us * ks < target ? 1.0 : 0.0);
  return ks;
}

// Hand-made columns ("column_blocks"): no faces, so no walls; each cell's
// bottom face is a face of its own number, 1 m2, normal down.
void Columns(const std::function<int(int, int)>& cells, int nx, const std::vector<std::vector<double>>& half) {
  AllocateForColumns(14, 10, 11);
  MakeColumnBlock(1, 2, 2, nx, 1, cells);
  for (int i = 0; i < nx; ++i) {
    int c = (int)GridZ[2 + i][2][0];
    for (double h : half[i]) {
      Ckdist[c] = h;
      Volume[c] = 2.0 * h;
      Csurfb[c] = c;
      Fareas[c] = 1.0;
      Fvec_z[c] = -1.0;
      ++c;
    }
  }
  Fwall[0] = 0;
  Uniform(0.001, 0.5);
}

struct WallLawCase {
  const char* name;
  std::function<void()> body;
};

const WallLawCase kWallLawCases[] = {
    {"Roughness floor; an empty range changes nothing else",
     [] {
       StartSmallCase();
       FillSources(3.0);
       const double given[] = {0.0, -1.0, 1e-6, 2e-6}, kept[] = {1e-6, 1e-6, 1e-6, 2e-6};
       for (int i = 0; i < 4; ++i) {
         Roughness = given[i];
         Kappa = 0.1;
         WallLaws(5, 4);
         CHILD_EXPECT(Roughness == kept[i]);
         CHILD_EXPECT(Kappa == 0.4);
       }
       bool untouched = true;
       for (int c = 0; c <= NoCells; ++c) untouched = untouched && Cap[c] == 3.0 && Csource[c] == 3.0;
       CHILD_EXPECT(untouched);
     }},
    {"a cell whose only wall is its east face loses its sources in every equation",
     [] {
       StartChannelCase();
       Roughness = 0.01;
       Uniform(0.001, 0.5);
       const int c = CellAt(51.0, 5.0, 0.55);
       Fwall[Csurfe[c]] = -1;
       for (int variant : {0, 5})
         for (int equation : {1, 2, 3, 5, 6}) {
           WallLawType = variant;
           Equation = equation;
           FillSources(0.0);
           WallLaws(c, c);
           const double cap = Cap[c], source = Csource[c];
           FillSources(7.0);
           WallLaws(c, c);
           CHILD_EXPECT(Cap[c] == cap && Csource[c] == source);
           CHILD_EXPECT(variant == 0 ? cap > 0.0 : cap == 0.0 && source == 0.0);
         }
     }},
    {"F 70 3: the laminar side wall below y+ 11.63, the logarithmic forms from 11.63 on",
     [] {
       StartChannelCase("F 70 3\n");
       Roughness = 0.01;
       Uniform(0.0, 0.5);
       const int c = CellAt(51.0, 1.0, 0.55);  // south wall only, y = 1 m, A = 0.2 m2
       Equation = 1;
       WallLaws(c, c);
       CHILD_EXPECT_NEAR(Cap[c], 2.0e-4, 1e-16);
       Equation = 5;
       WallLaws(c, c);
       CHILD_EXPECT_NEAR(KFactor(c, 1.0), 1.0, 1e-9);  // UplusMin, not y+ = 0
       CHILD_EXPECT(std::isfinite(Csource[c]));
       // The smallest k at which y+ reaches 11.63, and the one below it.
       double k = std::pow(11.63e-6, 2) / (0.001 * kS);
       while (Yplus(1.0, k) < 11.63) k = std::nextafter(k, 1.0);
       while (Yplus(1.0, std::nextafter(k, 0.0)) >= 11.63) k = std::nextafter(k, 0.0);
       const double L = std::log(30.0 / 0.01);
       Uniform(k, 0.5);
       Equation = 1;
       WallLaws(c, c);
       CHILD_EXPECT_NEAR(Cap[c], 31.62 * std::sqrt(kS * k) * 0.4 * 0.2 / L, 1e-15);
       Equation = 5;
       WallLaws(c, c);
       CHILD_EXPECT_NEAR(KFactor(c, 1.0), 2.5 * L, 1e-9);
       Uniform(std::nextafter(k, 0.0), 0.5);
       Equation = 1;
       WallLaws(c, c);
       CHILD_EXPECT_NEAR(Cap[c], 2.0e-4, 1e-16);
       Equation = 5;
       WallLaws(c, c);
       CHILD_EXPECT_NEAR(KFactor(c, 1.0), 11.63, 1e-6);
     }},
    {"variant 11 holds k at 3.33333 (|U| / F)^2",
     [] {
       StartChannelCase("F 15 11\n");
       Roughness = 0.01;
       Uniform(0.001, 0.5);
       const int c = CellAt(51.0, 1.0, 0.55);
       Equation = 5;
       WallLaws(c, c);
       const double F = 2.5 * std::log(30.0 / 0.01);
       CHILD_EXPECT(Cap[c] == 1e20);
       CHILD_EXPECT_NEAR(Csource[c] / Cap[c] / (3.33333 * std::pow(0.5 / F, 2)), 1.0, 1e-12);
     }},
    {"F 24 16, F 185 1: the surface cell takes the depth of its column",
     [] {
       // Half-heights 0.1, 0.2 and 0.3 from the top; and a column of one cell.
       Columns([](int i, int) { return i == 2 ? 3 : 1; }, 2, {{0.3, 0.2, 0.1}, {0.25}});
       TurbulenceModel = 16;
       F185Flag = 1;
       F185Value = 0.43;
       Uniform(0.01, 0.5);
       Equation = 6;
       WallLaws(1, NoCells);
       const double k15 = std::pow(0.01, 1.5);
       const int top = (int)GridZ[2][2][0] + 2, single = (int)GridZ[3][2][0];
       CHILD_EXPECT(Cap[top] == 1e30 && Cap[top - 1] == 0.0);
       CHILD_EXPECT_NEAR(Csource[top] / Cap[top], k15 / (0.43 * 1.2), 1e-15);
       CHILD_EXPECT_NEAR(Csource[single] / Cap[single], k15 / (0.43 * 0.5), 1e-15);
     }},
    {"transitional law: the limits of the transition, the sublayer, the bed correction",
     [] {
       const double us = 0.05, yplus = 100.0;
       for (double ksplus : {2.25, 90.0}) {
         const double ks = ExactRoughness(us, ksplus);
         CHILD_EXPECT(1e6 * us * ks == ksplus);
         CHILD_EXPECT_NEAR(TransitionalWallFactor(yplus, us, ks, 0.4), Transition(yplus, ksplus), 1e-12);
       }
       const double ks90 = ExactRoughness(us, 90.0);
       const double rough = std::log(30.0 * (1e-6 * yplus / us) / ks90) / 0.4;
       CHILD_EXPECT_NEAR(rough - TransitionalWallFactor(yplus, us, ks90, 0.4), 0.0029934, 1e-6);
       CHILD_EXPECT_NEAR(TransitionalWallFactor(yplus, us, std::nextafter(ks90, 1.0), 0.4), rough, 1e-12);
       CHILD_EXPECT_NEAR(TransitionalWallFactor(yplus, us, 1e-6, 0.4), std::log(9.0 * yplus) / 0.4, 1e-12);
       // Half of 11.7: half the factor at 11.7.
       CHILD_EXPECT_NEAR(TransitionalWallFactor(5.85, us, 1e-3, 0.4), 0.5 * TransitionalWallFactor(11.7, us, 1e-3, 0.4),
                         1e-12);
       // A bed-normal velocity of 2 u*: r is bounded to 0.4, U+ grows by 0.1 U+^2.
       const double u0 = TransitionalWallFactor(yplus, us, 1e-3, 0.4);
       CHILD_EXPECT_NEAR(TransitionalWallFactor(yplus, us, 1e-3, 0.4, true, 2.0 * us), u0 + 0.1 * u0 * u0, 1e-12);
       // Without friction velocity there is no correction.
       CHILD_EXPECT(TransitionalWallFactor(0.0, 0.0, 1e-3, 0.4, true, 1.0) == 0.025);

       // Through the wall terms: variant 9 corrects the bed friction, variant 8 does not.
       StartChannelCase("F 15 8\n");
       const double k = us * us / std::sqrt(0.09);
       Uniform(k, 0.0);
       const int c = CellAt(51.0, 5.0, 0.05);
       const int bed = Csurfb[c];
       for (int i = 1; i <= NoCells; ++i) Cvelz[i] = 2.0 * us * Fvec_z[bed];
       Equation = 1;
       WallLaws(c, c);
       const double a8 = Cap[c];
       WallLawType = 9;
       WallLaws(c, c);
       const double plus8 = 31.62 * std::sqrt(kS * k) * Fareas[bed] / a8;
       CHILD_EXPECT_NEAR(Cap[c], 31.62 * std::sqrt(kS * k) * Fareas[bed] / (plus8 + 0.1 * plus8 * plus8), 1e-12);
     }},
    {"model 3 sets k and epsilon in every cell, with the fourth power of the speed",
     [] {
       StartChannelCase("F 24 3\n");
       Roughness = 0.01;
       Uniform(0.001, 2.0);
       Equation = 6;
       FillSources(7.0);
       WallLaws(1, NoCells);
       bool all = true;
       for (int c = 1; c <= NoCells; ++c) all = all && Cap[c] == 1e30;
       CHILD_EXPECT(all);
       Equation = 5;
       FillSources(7.0);
       WallLaws(1, NoCells);
       const int c = CellAt(51.0, 5.0, 0.55);  // no wall; y = 0.5 sqrt(0.4 / 0.1) = 1
       const double F = 2.5 * std::log(30.0 / 0.01);
       const double ratio = Csource[c] / Cap[c];
       CHILD_EXPECT_NEAR(ratio / (0.9999122 * 16.0 / (F * F * std::sqrt(0.09))), 1.0, 1e-6);
       // Four times the ratio of the k form, T |U|^2 / (R75 sqrt(k) F^2), at 2 m/s.
       CHILD_EXPECT_NEAR(ratio / (4.0 * 31.62 * std::sqrt(kS * 0.001) * 4.0 / (kR75 * std::sqrt(0.001) * F * F)), 1.0,
                         1e-12);
       // The velocity equations as under any other model.
       Equation = 1;
       WallLaws(1, NoCells);
       const auto model3 = Snapshot({&Cap, &Csource});
       TurbulenceModel = 0;
       WallLaws(1, NoCells);
       CHILD_EXPECT(SameBits(Snapshot({&Cap, &Csource}), model3));
     }},
    {"F 92 1: thin cells cleared, shallow columns get bed terms at their heights",
     [] {
       // Two shallow columns (half-heights 0.0002, 0.0003), a column with a
       // thin cell under a thick one, a column whose half depth is the limit.
       Columns([](int i, int) { return i == 5 ? 1 : 2; }, 4,
               {{0.0002, 0.0003}, {0.0002, 0.0003}, {0.0005, 0.01}, {0.001}});
       WallZeroFlag = 1;
       DepthLimit2 = 0.001;
       const int a = (int)GridZ[2][2][0], b = (int)GridZ[3][2][0], t = (int)GridZ[4][2][0], l = (int)GridZ[5][2][0];
       const double e1 = std::pow(0.09, 0.75) * std::pow(0.001, 1.5) / 0.4;  // epsilon times d
       Equation = 6;
       FillSources(5.0);
       WallLaws(1, NoCells);
       for (int c : {a, b}) {
         CHILD_EXPECT_NEAR(e1 / (Csource[c] / Cap[c]), 0.0002, 1e-15);
         CHILD_EXPECT_NEAR(e1 / (Csource[c + 1] / Cap[c + 1]), 0.0007, 1e-15);
       }
       CHILD_EXPECT(Cap[t] == 0.0 && Csource[t] == 0.0);
       CHILD_EXPECT(Cap[t + 1] == 5.0 && Cap[l] == 5.0);
       // The bed friction of the lower cell: ln(30 d / ks) is below kappa UplusMin1.
       Equation = 1;
       FillSources(0.0);
       WallLaws(1, NoCells);
       CHILD_EXPECT_NEAR(Cap[a], 31.62 * std::sqrt(kS * 0.001) * 0.4 * 1.0 / 0.4, 1e-12);
       // Variants 8 and 9 only clear.
       for (int variant : {8, 9}) {
         WallLawType = variant;
         Equation = 6;
         FillSources(5.0);
         WallLaws(1, NoCells);
         CHILD_EXPECT(Cap[a] == 0.0 && Cap[a + 1] == 0.0 && Cap[t] == 0.0 && Cap[t + 1] == 5.0);
       }
       // "F 92" 0: nothing of this.
       WallLawType = 0;
       WallZeroFlag = 0;
       FillSources(5.0);
       WallLaws(1, NoCells);
       CHILD_EXPECT(Cap[a] == 5.0 && Cap[t] == 5.0);
     }},
};

TEST(WallLaws, Cases) {
  for (const WallLawCase& k : kWallLawCases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild(k.body);
  }
}

}  // namespace
