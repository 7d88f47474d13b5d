#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "discret/baroclinic.h"
#include "discret/water_density.h"
#include "model/model.h"
#include "source_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double Untouched = 7.25;  // stored terms before a call

// A box of columns 1 m x 1 m with four layers; `corner` may shape it.  Every
// stored term and the W equation's `Cap` start at `Untouched`.
void BuildBox(const std::string& control, int ni, const CornerFn& corner, int layers = 4) {
  StartCellTest(control);
  BuildSourceBox(ni, 1, layers, corner);
  CellFirst = 1;
  CellLast = NoCells;
  for (int c = 0; c <= NoCells; ++c) Cbaro1[c] = Cbaro2[c] = Cap[c] = Untouched;
  for (int f = 0; f <= NoSurfaces; ++f) Fbaro[f] = Untouched;
}

Corner3 Flat(int i, int j, int k) { return Corner3{(double)i, (double)j, 0.25 * (k - 1)}; }
Corner3 HalfMetreLayers(int i, int j, int k) { return Corner3{(double)i, (double)j, 0.5 * (k - 1)}; }

// Column i of the box (i = 2 is the westmost), layer k from the bed.
int Cell(int i, int k) { return BoxCell(i, 2, k); }

void SetColumnTemperature(int i, const std::vector<double>& topDown) {
  for (int k = 1; k <= 4; ++k) Cwq[0][Cell(i, k)] = topDown[(size_t)(4 - k)];
}

// Change of `Csource` of every cell by one call for `eq`.
std::vector<double> Change(int eq) {
  Equation = eq;
  SeedSource();
  const std::vector<double> before = CellsOf(Csource);
  BaroclinicSource();
  std::vector<double> d = CellsOf(Csource);
  for (size_t n = 0; n < d.size(); ++n) d[n] -= before[n];
  return d;
}

double ChangeAt(const std::vector<double>& d, int c) { return d[(size_t)c - 1]; }

std::string At(const char* what, int c) { return std::string(what) + " cell " + std::to_string(c); }

void ExpectAllZero(const char* what, const std::vector<double>& d, double tol) {
  for (size_t n = 0; n < d.size(); ++n) ExpectWithin(At(what, (int)n + 1), d[n], 0.0, tol);
}

void ExpectStoredUntouched() {
  for (int c = 1; c <= NoCells; ++c) {
    ExpectWithin(At("Cbaro1", c), Cbaro1[c], Untouched, 0.0);
    ExpectWithin(At("Cbaro2", c), Cbaro2[c], Untouched, 0.0);
  }
  for (int f = 1; f <= NoSurfaces; ++f) ExpectWithin("Fbaro face " + std::to_string(f), Fbaro[f], Untouched, 0.0);
}

// 2 x 1 columns, the west one at 10 degrees, the east one at 20.
TEST(BaroclinicSource, ThreeFormsOneAnswer) {
  struct Case {
    const char* control;
    bool layer;  // writes the stored terms
  };
  const Case cases[] = {
      {"F 64 0\n", true},
      {"F 69 0 3 0 0 0 0 0\n", false},
      {"F 69 2 0 0 0 0 0 0\n", false},
      {"F 69 3 0 0 0 0 0 0\n", false},
  };
  const double topDown[4] = {-1.376923, -0.458974, 0.458974, 1.376923};
  const double stored[4] = {5.614365e-4, 1.871455e-4, -1.871455e-4, -5.614365e-4};
  for (const Case& k : cases)
    for (const char* f40 : {"F 40 1\n", "F 40 0.5\n"}) {
      TempDir dir;
      auto r = RunInChild(dir.path, [&] {
        BuildBox(std::string("F 67 1\n") + f40 + k.control, 2, Flat);
        SetColumnTemperature(2, {10, 10, 10, 10});
        SetColumnTemperature(3, {20, 20, 20, 20});
        const std::vector<double> u = Change(1);
        for (int i : {2, 3}) {
          double sum = 0.0;
          for (int n = 0; n < 4; ++n) {
            const int c = Cell(i, 4 - n);
            ExpectWithin(At("U", c), ChangeAt(u, c), topDown[n] * DensityFlag, 1e-6);
            sum += ChangeAt(u, c);
          }
          ExpectWithin("U column sum", sum, 0.0, 1e-12);
        }
        if (k.layer) {
          for (int n = 0; n < 4; ++n) {
            const int w = Cell(2, 4 - n), e = Cell(3, 4 - n);
            ExpectWithin(At("Cbaro2", w), Cbaro2[w], stored[n], 1e-10);
            ExpectWithin(At("Cbaro2", e), Cbaro2[e], stored[n], 1e-10);
            ExpectWithin(At("Cbaro1", w), Cbaro1[w], 0.0, 0.0);
            ExpectWithin(At("Fbaro east of", w), Fbaro[Csurfe[w]], stored[n], 1e-10);
            ExpectWithin(At("Fbaro east of", e), Fbaro[Csurfe[e]], Untouched, 0.0);
            ExpectWithin(At("Fbaro north of", w), Fbaro[Csurfn[w]], Untouched, 0.0);
          }
        } else {
          ExpectStoredUntouched();
        }
        ExpectAllZero("V", Change(2), 1e-12);
      });
      EXPECT_TRUE(r.ok() && r.status == 0) << k.control << f40 << r.failures;
    }
}

TEST(BaroclinicSource, NothingWithoutADensityField) {
  struct Case {
    const char* control;
    double east;  // temperature of the east column
  };
  const Case cases[] = {
      {"F 67 1\nF 40 1\n", 10.0},                                      // uniform
      {"F 67 1\nF 40 1\nF 69 0 3 0 0 0 0 0\n", 10.0},                  // uniform, surface-referenced
      {"F 67 1\nF 40 1\nF 69 3 0 0 0 0 0 0\n", 10.0},                  // uniform, depth-mean
      {"F 67 0\nF 50 1\nF 40 1\n", 20.0},                              // constituent 0 is no temperature
      {"F 67 1\nF 40 0\n", 20.0},                                      // no force asked for
      {"F 67 1\nF 50 0\nF 40 1\nF 69 1 0 0 0 0 0 0\nG 40 1 0.0 10.0\n", 20.0},  // no temperature row
      {"F 67 1\nF 40 1\nF 64 5\n", 20.0},                              // no layers to compare
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      BuildBox(k.control, 2, Flat);
      TimeStep = 10.0;
      if (!Cwq.empty()) {
        SetColumnTemperature(2, {10, 10, 10, 10});
        SetColumnTemperature(3, {k.east, k.east, k.east, k.east});
      }
      for (int c = 1; c <= NoCells; ++c) Cvelz[c] = 0.01;
      for (int eq : {1, 2, 3, 5}) ExpectAllZero("Csource", Change(eq), eq == 1 ? 1e-12 : 0.0);
      for (int c = 1; c <= NoCells; ++c) ExpectWithin(At("Cap", c), Cap[c], Untouched, 0.0);
      // Only the layer form writes the stored terms, and they are zero here.
      if (!Cwq.empty() && k.east == 10.0 && GridAlgorithm == 0 && DensityGradMode == 0 && DensityFaceMode == 0)
        for (int c = 1; c <= NoCells; ++c) ExpectWithin(At("Cbaro2", c), Cbaro2[c], 0.0, 1e-15);
      else
        ExpectStoredUntouched();
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.control << r.failures;
  }
}

// The east column's top cell lies 1e-6 m above its west neighbour: its top
// corners on the far side are raised by 4e-6 m.
Corner3 RaisedTop(int i, int j, int k) {
  Corner3 p = Flat(i, j, k);
  if (i == 3 && k == 5) p.z += 4e-6;
  return p;
}

// Both columns flat-bedded, the east one's surface rising to 1.4 m on its
// far side: equal depths lie at other elevations and in thicker cells.
Corner3 HigherSurface(int i, int j, int k) {
  Corner3 p = Flat(i, j, k);
  if (i == 3) p.z = 1.4 * (k - 1) / 4;
  return p;
}

// Three columns under a level surface at 0 m: west and middle on a bed at
// -2 m, the east one rising to -0.5 m on its far side, so that the middle
// column's lower cells lie below the east column's bottom centre.
Corner3 ShallowEast(int i, int j, int k) {
  const double bed = i == 4 ? -0.5 : -2.0;
  return Corner3{(double)i, (double)j, bed * (1.0 - (k - 1) / 4.0)};
}

// The middle column's two lower cells see no east column at their depth:
// west-side differences there, centred ones above.
void OneSidedBelowTheNeighbour() {
  BuildBox("F 67 1\nF 40 1\nF 69 0 3 0 0 0 0 0\n", 3, ShallowEast);
  SetColumnTemperature(2, {10, 10, 10, 10});
  SetColumnTemperature(3, {20, 20, 20, 20});
  SetColumnTemperature(4, {20, 20, 20, 20});
  const std::vector<double> u = Change(1);
  const double dr = RelativeWaterDensity(20.0) - RelativeWaterDensity(10.0);
  const int top = Cell(3, 4), eastTop = Cell(4, 4), eastBottom = Cell(4, 1);
  const double dz = (Czcenter[top] + Ckdist[top]) - (Czcenter[eastTop] + Ckdist[eastTop]);
  double depth = 0.0, h = 0.0, s = 0.0, f[5] = {};
  int oneSided = 0;
  for (int k = 4; k >= 1; --k) {
    const int c = Cell(3, k);
    depth += Ckdist[c];
    const bool east = Czcenter[eastBottom] < Czcenter[c] - dz;
    oneSided += !east;
    f[k] = 9810 * 0.5 * (Fareax[Csurfw[c]] + Fareax[Csurfe[c]]) * dr * depth * (east ? 0.5 : 1.0);
    depth += Ckdist[c];
    h += Ckdist[c];
    s += f[k];
  }
  CHILD_EXPECT(oneSided == 2);
  for (int k = 1; k <= 4; ++k) {
    const int c = Cell(3, k);
    ExpectWithin(At("U", c), ChangeAt(u, c), -(f[k] - s * Ckdist[c] / h), 1e-9);
  }
}

// "F 69" 3: the east column is heavier at the top and much lighter at the
// bed, so the layered force of the west column points against its
// depth-mean force and keeps a tenth of itself.
void LayeredAgainstDepthMean() {
  BuildBox("F 67 1\nF 40 1\nF 69 2 0 0 0 0 0 0\n", 2, Flat);
  SetColumnTemperature(2, {10, 10, 10, 10});
  SetColumnTemperature(3, {4, 10, 10, 20});
  const std::vector<double> whole = Change(1);
  DensityGradMode = 3;
  const std::vector<double> scaled = Change(1);
  double h = 0.0, me = 0.0, sum = 0.0;
  for (int k = 1; k <= 4; ++k) {
    h += Ckdist[Cell(2, k)];
    me += RelativeWaterDensity(Cwq[0][Cell(3, k)]) * Ckdist[Cell(3, k)];
    sum += ChangeAt(whole, Cell(2, k));
  }
  const int bt = Cell(2, 1);
  const double fm = 9810 * h * 0.5 * h * (Fareax[Csurfw[bt]] + Fareax[Csurfe[bt]]) *
                    (me / h - RelativeWaterDensity(10.0)) / Ckdist[bt];
  // The whole form's column sum is Fm - L.
  CHILD_EXPECT(fm < 0 && fm - sum > 0);
  for (int k = 1; k <= 4; ++k) {
    const int c = Cell(2, k);
    ExpectWithin(At("r = 0.1", c), ChangeAt(scaled, c) - 0.1 * ChangeAt(whole, c), 0.9 * fm * Ckdist[c] / h, 1e-9);
  }
}

TEST(BaroclinicSource, FormEdgeCases) {
  struct Case {
    const char* name;
    void (*run)();
  };
  const Case cases[] = {
      {"level check leaves a column at other levels alone",
       [] {
         BuildBox("F 67 1\nF 40 1\n", 2, RaisedTop);
         ExpectWithin("top level difference", Czcenter[Cell(3, 4)] - Czcenter[Cell(2, 4)], 1e-6, 1e-8);
         SetColumnTemperature(2, {10, 10, 10, 10});
         SetColumnTemperature(3, {20, 20, 20, 20});
         ExpectAllZero("U", Change(1), 0.0);
         ExpectStoredUntouched();
       }},
      {"F 64 1200 treats the same column",
       [] {
         BuildBox("F 67 1\nF 40 1\n", 2, RaisedTop);
         GridAlgorithm = 1200;
         SetColumnTemperature(2, {10, 10, 10, 10});
         SetColumnTemperature(3, {20, 20, 20, 20});
         // Close to the level columns' answer: the raised cell is a few
         // micrometres thicker.
         const std::vector<double> u = Change(1);
         ExpectWithin("U top west", ChangeAt(u, Cell(2, 4)), -1.376923, 0.01);
         ExpectWithin("U top east", ChangeAt(u, Cell(3, 4)), -1.376923, 0.01);
         ExpectWithin("Cbaro2 top west", Cbaro2[Cell(2, 4)], 5.614365e-4, 5e-6);
         ExpectWithin("Fbaro top west", Fbaro[Csurfe[Cell(2, 4)]], 5.614365e-4, 5e-6);
       }},
      {"surface-referenced: one temperature under surfaces at different heights",
       [] {
         BuildBox("F 67 1\nF 40 1\nF 69 0 3 0 0 0 0 0\n", 2, HigherSurface);
         SetColumnTemperature(2, {15, 15, 15, 15});
         SetColumnTemperature(3, {15, 15, 15, 15});
         ExpectAllZero("U", Change(1), 1e-9);
         // The layer form compares level by level and sees the thicker cells.
         GridAlgorithm = 1200;
         DensityFaceMode = 0;
         const std::vector<double> u = Change(1);
         CHILD_EXPECT(std::fabs(ChangeAt(u, Cell(2, 4))) > 1.0);
       }},
      {"surface-referenced: below the neighbour's bottom one-sided", OneSidedBelowTheNeighbour},
      {"depth-mean: layered force against the depth-mean one", LayeredAgainstDepthMean},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, k.run);
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

// The damping B of cell c by the stratification across it.
double DampingOf(int c) {
  auto rho = [](int x) { return RelativeWaterDensity(Cwq[0][x]); };
  const int t = Ccellt[c], b = Ccellb[c];
  double g = 0.0;
  if (t > 0 && b > 0) g = (rho(b) - rho(t)) / (Czcenter[t] - Czcenter[b]);
  else if (b > 0) g = (rho(b) - rho(c)) / (Ckdist[c] + Ckdist[b]);
  else if (t > 0) g = (rho(c) - rho(t)) / (Ckdist[c] + Ckdist[t]);
  const double damping = TimeStep * Volume[c] * g * 1000 * 9.81;
  return damping > 0 ? damping : 0.0;
}

// One column of cells 0.5 m high, W equation, a time step of 10 s.
TEST(BaroclinicSource, VerticalDamping) {
  enum Expect { Explicit, Split, Implicit, Nothing };
  struct Case {
    const char* name;
    const char* control;
    int layers;
    double bottomUp[3];  // temperatures
    double w;
    double source;  // times B W of the cell (W above 0), else as given
    Expect expect;
  };
  const char* damped = "F 67 1\nF 40 1\nF 69 1 0 0 0 0 0 0\nG 40 1 0.0 10.0\n";
  const Case cases[] = {
      {"stable, source above B W: all explicit", damped, 3, {5, 10, 15}, 0.01, 2.0, Explicit},
      {"stable, source below B W: source to zero, rest implicit", damped, 3, {5, 10, 15}, 0.01, 0.5, Split},
      {"stable, W below 0: all implicit", damped, 3, {5, 10, 15}, -0.01, 3.0, Implicit},
      {"unstable", damped, 3, {15, 10, 5}, 0.01, 0.5, Nothing},
      {"single cell", damped, 1, {5, 5, 5}, 0.01, 0.5, Nothing},
      {"without G 40", "F 67 1\nF 40 1\nF 69 1 0 0 0 0 0 0\n", 3, {5, 10, 15}, 0.01, 0.5, Nothing},
      {"F 69 first value 0", "F 67 1\nF 40 1\nG 40 1 0.0 10.0\n", 3, {5, 10, 15}, 0.01, 0.5, Nothing},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      BuildBox(k.control, 1, HalfMetreLayers, k.layers);
      TimeStep = 10.0;
      Equation = 3;
      std::vector<double> b((size_t)NoCells + 1), s0((size_t)NoCells + 1);
      for (int c = 1; c <= NoCells; ++c) {
        Cwq[0][c] = k.bottomUp[c - 1];
        Cvelz[c] = k.w;
      }
      for (int c = 1; c <= NoCells; ++c) {
        b[(size_t)c] = DampingOf(c);
        s0[(size_t)c] = k.w > 0 && k.expect != Nothing ? k.source * b[(size_t)c] * k.w : k.source;
        Csource[c] = s0[(size_t)c];
      }
      BaroclinicSource();
      for (int c = 1; c <= NoCells; ++c) {
        const double bc = b[(size_t)c], s = s0[(size_t)c];
        if (k.expect != Nothing) CHILD_EXPECT(bc > 1.0);
        double source = s, ap = Untouched;
        if (k.expect == Explicit) source = s - bc * k.w;
        if (k.expect == Split) source = 0.0, ap = Untouched + bc * (1 - s / (bc * k.w + 1e-10));
        if (k.expect == Implicit) ap = Untouched + bc;
        ExpectWithin(At("Csource", c), Csource[c], source, 1e-9);
        ExpectWithin(At("Cap", c), Cap[c], ap, 1e-9 * (1 + ap));
      }
      ExpectStoredUntouched();
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

}  // namespace
