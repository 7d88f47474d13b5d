/*
 * Checks how InterpolateVariables carries cell fields and sediment from an old grid to a rebuilt
 * one, using a few hand-made columns with known answers. The usual path is StartRemap, SetGrid for
 * the old columns, a first call that records them, old field values, SetGrid for the new columns,
 * GridRebuiltFlag = 1 and a second call whose results are compared. Everything passes through the
 * model's global arrays, so the cases run in child processes and the order of these steps matters.
 * Other tests cover the warnings in the log, the refusal of a bad mode and the activity flags of
 * wet and dry cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// One column at (i, j). A dry column still has to be listed, with half empty, so that it gets
// GridZ 0 and counts towards the block limits in Remap.
struct ColumnLayout {
  int i, j;
  std::vector<double> half;    // Ckdist per cell, bottom up; empty = dry
  std::vector<double> centre;  // Czcenter per cell; empty = stacked from 0
};

// Lays one grid's columns out as consecutive cells, 1 m2 each.
void SetGrid(const std::vector<ColumnLayout>& cols) {
  // Links left by a previous, possibly larger grid are wiped here. Vertical links are rebuilt
  // below but horizontal ones are not, so a test that needs neighbours must set Ccelle and Ccellw
  // after this call.
  for (int c = 0; c < MaxCeller; ++c) Ccellt[c] = Ccellb[c] = Ccelle[c] = Ccellw[c] = Ccelln[c] = Ccells[c] = 0;
  int n = 0;
  for (const ColumnLayout& s : cols) {
    // The number of the column's bottom cell, taken before the loop raises n; 0 marks a dry
    // column.
    GridZ[s.i][s.j][0] = s.half.empty() ? 0.0 : n + 1;
    double z = 0.0;
    for (size_t q = 0; q < s.half.size(); ++q) {
      const int c = ++n;
      Ckdist[c] = s.half[q];
      Czcenter[c] = s.centre.empty() ? z + s.half[q] : s.centre[q];
      z += 2.0 * s.half[q];
      // With half widths of 0.5 in both directions the plan area is 1 m2, so the volume equals the
      // cell height.
      Volume[c] = 2.0 * s.half[q];
      Cidist[c] = Cjdist[c] = 0.5;
      Ccellb[c] = q > 0 ? c - 1 : 0;
      Ccellt[c] = q + 1 < s.half.size() ? c + 1 : 0;
    }
  }
  NoCells = n;
}

// Old position q (1-based) of a column holds the value q in every field and 10 q as concentration.
void SetOldFields(const std::vector<ColumnLayout>& cols) {
  // Numbers the cells in the same order as SetGrid, so it must be given the same list as the old
  // grid.
  int n = 0;
  for (const ColumnLayout& s : cols)
    for (size_t q = 1; q <= s.half.size(); ++q) {
      const int c = ++n;
      for (auto* a : {&Cvelx_old, &Cvely_old, &Cvelz_old, &Pres_old, &Ckinen_old, &Cepsilon_old, &CinvAp_old})
        (*a)[c] = (double)q;
      Cconc_old[1][c] = 10.0 * q;
    }
}

void StartRemap(int mode) {
  StartCellTest([mode] {
    BedDataMode = 1;
    TimeStep = 1.0;
    RegridMode = mode;
  });
}

// First call on the old grid, then the rebuild to the new one.
void Remap(int mode, const std::vector<ColumnLayout>& before, const std::vector<ColumnLayout>& after, double susp) {
  // The limits start inside out, so the first column sets them. They come from the old list alone:
  // a column that becomes wet must already appear there as dry.
  int ilo = 100, ihi = 0, jlo = 100, jhi = 0;
  for (const ColumnLayout& s : before) {
    ilo = std::min(ilo, s.i), ihi = std::max(ihi, s.i), jlo = std::min(jlo, s.j), jhi = std::max(jhi, s.j);
  }
  SetBlock(1, ilo, ihi, jlo, jhi);
  RegridMode = mode;
  SetGrid(before);
  // Records the old columns. The old values are written after this call and before the second,
  // which looks them up by old cell number.
  InterpolateVariables();
  SetOldFields(before);
  SetGrid(after);
  SuspVolume[1] = susp;
  GridRebuiltFlag = 1;
  InterpolateVariables();
}

// Sediment of size 1 in the whole grid: the quantity that the rescaling has to bring to
// SuspVolume[1].
double Mass() {
  double m = 0.0;
  for (int c = 1; c <= NoCells; ++c) m += Cconc[1][c] * Volume[c];
  return m;
}

std::vector<double> Same(int n, double v) { return std::vector<double>(n, v); }

// Input and expected result for a single column. An empty newCentre stacks the cells from 0; an
// empty conc leaves the concentrations unchecked.
struct Case {
  const char* name;
  int mode;
  std::vector<double> oldHalf, newHalf, newCentre;
  std::vector<double> velx;  // expected Cvelx, bottom up
  std::vector<double> conc;  // expected Cconc before the rescaling
};

// In mode 2 the values fit a line between cell centres over the relative depth: the third of 6
// cells lies at 2.5 / 6 * 4 = 1.667 old cells and gets 1.667 + 0.5 = 2.167, while the ends stay at
// 1 and 4. Mode 0 goes by elevation: 0.5 lies midway between the old centres 0.375 and 0.625 and
// gets 2.5. Halving the depth in mode 2 doubles the concentrations, 10 to 20, but leaves the
// velocities alone.
TEST(RemapColumnFields, CasesOfOneColumn) {
  const double t = 1.0 / 3.0;
  const Case cases[] = {
      {"3 to 3, depth halved", 2, Same(3, 0.5), Same(3, 0.25), {}, {1, 2, 3}, {20, 40, 60}},
      {"1 to 4", 2, Same(1, 0.5), Same(4, 0.125), {}, {1, 1, 1, 1}, {10, 10, 10, 10}},
      {"4 to 1", 2, Same(4, 0.125), Same(1, 0.5), {}, {2.5}, {25}},
      {"mode 1, 4 to 6", 1, Same(4, 0.125), Same(6, 0.1), {}, {1, 1 + t, 2, 2 + 2 * t, 3, 4}, {}},
      {"mode 2, 4 to 6", 2, Same(4, 0.125), Same(6, 0.1), {}, {1, 1.5, 2 + 1.0 / 6, 3 - 1.0 / 6, 3.5, 4}, {}},
      {"mode 0 below, at, between, above", 0, Same(4, 0.125), Same(6, 0.1), {0.1, 0.05, 0.375, 0.5, 0.95, 1.1},
       {1, 1, 2, 2.5, 4, 4}, {10, 10, 20, 25, 40, 40}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      StartRemap(k.mode);
      std::vector<ColumnLayout> after{{2, 2, k.newHalf, k.newCentre}};
      // With SuspVolume equal to the mass the columns give, the rescaling changes nothing.
      double mass = 0.0;
      for (size_t q = 0; q < k.conc.size(); ++q) mass += k.conc[q] * 2.0 * k.newHalf[q];
      // Without expected concentrations the total is an arbitrary 1.0, which the velocity checks
      // do not depend on.
      Remap(k.mode, {{2, 2, k.oldHalf, {}}}, after, k.conc.empty() ? 1.0 : mass);
      for (size_t q = 0; q < k.velx.size(); ++q) {
        CHILD_EXPECT_NEAR(Cvelx[1 + q], k.velx[q], 1e-12);
        CHILD_EXPECT_NEAR(CinvAp[1 + q], k.velx[q], 1e-12);
        // The new values must also be in the old arrays, and the column records below must
        // describe the new grid, so that a later rebuild can start from here.
        CHILD_EXPECT(Cvelx_old[1 + q] == Cvelx[1 + q] && Pres_old[1 + q] == Pres[1 + q]);
      }
      for (size_t q = 0; q < k.conc.size(); ++q) CHILD_EXPECT_NEAR(Cconc[1][1 + q], k.conc[q], 1e-9);
      CHILD_EXPECT(Bcellt_old[1] == 1 && Bnocells_old[1] == (int)k.newHalf.size());
    });
  }
}

// 1 m2 column of 4 cells of 0.25 m with 1, 2, 3, 4 becomes 6 cells of 0.2 m.
TEST(RemapColumnFields, ModeTwoKeepsTheColumnsSediment) {
  ExpectCleanChild([] {
    StartRemap(2);
    std::vector<ColumnLayout> before{{2, 2, Same(4, 0.125), {}}};
    RegridMode = 2;
    SetBlock(1, 2, 2, 2, 2);
    SetGrid(before);
    InterpolateVariables();
    for (int c = 1; c <= 4; ++c) Cconc_old[1][c] = c;
    SetGrid({{2, 2, Same(6, 0.1), {}}});
    SuspVolume[1] = 2.5;
    GridRebuiltFlag = 1;
    InterpolateVariables();
    // The old mass is (1 + 2 + 3 + 4) * 0.25 = 2.5. Interpolation gives 1, 1.5, 2.167, 2.833, 3.5
    // and 4, which in cells of 0.2 m would hold 3.0, so the values are those divided by 1.2.
    const double expect[] = {0.833333, 1.250000, 1.805556, 2.361111, 2.916667, 3.333333};
    for (int q = 0; q < 6; ++q) CHILD_EXPECT_NEAR(Cconc[1][1 + q], expect[q], 1e-6);
    CHILD_EXPECT_NEAR(Mass(), 2.5, 1e-12);
    CHILD_EXPECT(Cconc_old[1][3] == Cconc[1][3]);
  });
}

// A recorded total of 0 empties that size.
TEST(RemapColumnFields, TotalsHoldInEveryMode) {
  for (int mode : {0, 1, 2})
    for (double susp : {3.7, 0.0}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", total " << susp);
      ExpectCleanChild([mode, susp] {
        StartRemap(mode);
        // The old columns hold 25 and 18, together 43, so a total of 3.7 needs a real rescaling.
        // Column (4,2) turns wet at the same time.
        Remap(mode, {{2, 2, Same(4, 0.125), {}}, {3, 2, Same(2, 0.3), {}}, {4, 2, {}, {}}},
              {{2, 2, Same(6, 0.1), {}}, {3, 2, Same(3, 0.2), {}}, {4, 2, Same(2, 0.1), {}}}, susp);
        CHILD_EXPECT(std::fabs(Mass() - susp) <= 3.7e-12);
        if (susp == 0.0)
          for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(Cconc[1][c] == 0.0);
      });
    }
}

// Columns (2,2) and (4,2) were wet with u = 1.0; (3,2) between them becomes wet.
TEST(RemapColumnFields, NewlyWetColumnIsFilledFromItsNeighbours) {
  struct Case {
    int passes;
    double velx, pres, kinen;
  };
  // The velocity is 0.2 times the sum of the neighbours, 0.2 * (1 + 1) = 0.4, while pressure and
  // Ckinen are plain means, (2 + 4) / 2 = 3. With no passes the cell stays at 0, except Ckinen,
  // which ends at 1e-20.
  for (const Case& k : {Case{20, 0.4, 3.0, 3.0}, Case{0, 0.0, 0.0, 1e-20}}) {
    SCOPED_TRACE(testing::Message() << "passes " << k.passes);
    ExpectCleanChild([&] {
      StartRemap(2);
      RegridValue1 = k.passes;
      SetBlock(1, 2, 4, 2, 2);
      std::vector<ColumnLayout> before{{2, 2, {0.5}, {}}, {3, 2, {}, {}}, {4, 2, {0.5}, {}}};
      SetGrid(before);
      InterpolateVariables();
      Cvelx_old[1] = Cvelx_old[2] = 1.0;
      Pres_old[1] = 2.0, Pres_old[2] = 4.0;
      Ckinen_old[1] = 2.0, Ckinen_old[2] = 4.0;
      // The new wet column shifts the numbering: old cell 2 in column (4,2) becomes new cell 3,
      // and cell 2 now belongs to (3,2).
      SetGrid({{2, 2, {0.5}, {}}, {3, 2, {0.5}, {}}, {4, 2, {0.5}, {}}});
      Ccelle[1] = 2, Ccellw[2] = 1, Ccelle[2] = 3, Ccellw[3] = 2;
      // Leftovers in the new cell that must not survive, even when no pass fills it.
      Cvelx[2] = 9.0, Ckinen[2] = 9.0;
      GridRebuiltFlag = 1;
      InterpolateVariables();
      CHILD_EXPECT_NEAR(Cvelx[2], k.velx, 1e-15);
      CHILD_EXPECT_NEAR(Pres[2], k.pres, 1e-15);
      CHILD_EXPECT_NEAR(Ckinen[2], k.kinen, 1e-30);
      CHILD_EXPECT(Cvelx[1] == 1.0 && Cvelx[3] == 1.0);
    });
  }
}

// A strip along i: (2,2) was wet with u = 1.0 and pressure 2.0; (3,2), (4,2)
// and (5,2) become wet.  A column filled in a pass serves its neighbours
// only from the second pass on, and only with "F 147" third value 1.
TEST(RemapColumnFields, StripOfNewlyWetColumnsFilledPassByPass) {
  struct Case {
    int passes, value3;
    double pres[3], velx[3];
  };
  // The velocity shrinks by 0.2 per column: 0.2, 0.04, 0.008, while the pressure is passed on
  // unchanged. The second pass reaches both remaining columns, because (5,2) can already use
  // (4,2). With a third value of 0, even 20 passes stop after the first column.
  const Case cases[] = {
      {1, 1, {2.0, 0.0, 0.0}, {0.2, 0.0, 0.0}},
      {2, 1, {2.0, 2.0, 2.0}, {0.2, 0.04, 0.008}},
      {20, 0, {2.0, 0.0, 0.0}, {0.2, 0.0, 0.0}},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartRemap(2);
      RegridValue1 = k.passes;
      RegridValue3 = k.value3;
      SetBlock(1, 2, 5, 2, 2);
      SetGrid({{2, 2, {0.5}, {}}, {3, 2, {}, {}}, {4, 2, {}, {}}, {5, 2, {}, {}}});
      InterpolateVariables();
      Cvelx_old[1] = 1.0, Pres_old[1] = 2.0;
      SetGrid({{2, 2, {0.5}, {}}, {3, 2, {0.5}, {}}, {4, 2, {0.5}, {}}, {5, 2, {0.5}, {}}});
      for (int c = 1; c <= 3; ++c) Ccelle[c] = c + 1, Ccellw[c + 1] = c;
      GridRebuiltFlag = 1;
      InterpolateVariables();
      for (int q = 0; q < 3; ++q) {
        CHILD_EXPECT_NEAR(Pres[2 + q], k.pres[q], 1e-15);
        CHILD_EXPECT_NEAR(Cvelx[2 + q], k.velx[q], 1e-15);
      }
    });
    EXPECT_EQ(r.status, 0) << k.passes << " passes";
    EXPECT_TRUE(r.ok()) << k.passes << " passes, third value " << k.value3 << "\n" << r.failures;
  }
}

// The newly wet column (3,2) takes the mean 5000 of its neighbours' pressures
// 0 and 10000: too steep towards both; reported east, then west.
TEST(RemapColumnFields, PressureGradientReport) {
  TempDir dir;
  auto r = RunInChild(dir.path, [] {
    StartRemap(2);
    PrintLetter = 'D';
    SetBlock(1, 2, 4, 2, 2);
    SetGrid({{2, 2, {0.5}, {}}, {3, 2, {}, {}}, {4, 2, {0.5}, {}}});
    InterpolateVariables();
    Pres_old[1] = 0.0, Pres_old[2] = 10000.0;
    SetGrid({{2, 2, {0.5}, {}}, {3, 2, {0.5}, {}}, {4, 2, {0.5}, {}}});
    Ccelle[1] = 2, Ccellw[2] = 1, Ccelle[2] = 3, Ccellw[3] = 2;
    GridRebuiltFlag = 1;
    InterpolateVariables();
  });
  EXPECT_EQ(r.status, 0);
  // Builds the expected text for one side. The gradient has no sign: it is 0.5 both towards 10000
  // and towards 0. Sides without a neighbour appear as cell 0 with pressure 0, whereas the west
  // side is a real cell 1 whose pressure happens to be 0.
  auto report = [](const char* side, char s, double grad, double pres) {
    char text[1024];
    std::snprintf(text, sizeof text,
                  "Warning in extrapolation, too high pressure gradients-%s\n"
                  "BCell = 2, pointbed = 2, Cellno = 2, grad = %lf\n"
                  "Pres = 5000.000000, Pres_old = 0.000000, Pres_%c = %lf\n"
                  "Iter 0, Grid no. [3,2]\n"
                  "Bcellt_old(2) = 0, Bnocells_old = 0, Bnocells = 1\n"
                  "Bcellt_old, Pres_old, n = 0, 0.000000\n"
                  "Bcellt_old, Pres_old, s = 0, 0.000000\n"
                  "Bcellt_old, Pres_old, e = 2, 10000.000000\n"
                  "Bcellt_old, Pres_old, w = 1, 0.000000\n"
                  "\n",
                  side, grad, s, pres);
    return std::string(text);
  };
  const std::string log = ReadFile(dir.file("boogie"));
  const size_t from = log.find("Warning");
  ASSERT_NE(from, std::string::npos) << log;
  // Compares everything from the first warning to the end of the log, so a third report or a
  // different order fails too.
  EXPECT_EQ(log.substr(from), report("east", 'e', 0.5, 10000.0) + report("west", 'w', 0.5, 0.0));
}

TEST(RemapColumnFields, ModeOutsideZeroToTwoIsRefused) {
  TempDir dir;
  // The second number is the mode, here 3. The reader must end the process with status 1, not
  // carry on with a bad mode.
  auto r = RunInChild(dir.path, [] { ReadControl("F 147 20 3 1 0.2 1 1\n"); });
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(EndsWith(ReadFile(dir.file("boogie")),
                       "Error for F 147 in control, line 1: value 2 from 0 to 2 expected, found 3\n"));
}

}  // namespace

namespace {

TEST(RemapColumnFields, CellsOfWetDryBlocksFlaggedByTheColumnLevel) {
  ExpectCleanChild([] {
    StartCellTest([] {
      BedDataMode = 1;
      TimeStep = 1.0;
      CellActivityMode = 1;
    });
    SetBlock(1, 2, 2, 2, 2);
    Blocks[1].WetDryBlock = 1;
    SetGrid({{2, 2, {0.25, 0.25}, {}}});
    InterpolateVariables();
    // The column has two cells of 0.5 m, so this level falls exactly on the face between them and
    // the two must get different flags. The test raises no GridRebuiltFlag: the flags are also set
    // without a rebuild.
    Bwaterlevel_rel[1] = 0.5;
    Iter = 1;
    InterpolateVariables();
    CHILD_EXPECT(Cactive[1] == -2 && Cactive[2] == 4);
  });
}

// A newly wet column that nothing fills keeps pressure 0: reported with print letter D only.
TEST(RemapColumnFields, NonInterpolatedPressureReport) {
  for (char letter : {'D', 'Q'}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [letter] {
      StartRemap(2);
      PrintLetter = letter;
      SetBlock(1, 2, 2, 2, 2);
      // A lone column has no neighbour to take values from, so its pressure is still 0 after the
      // second call, whatever the number of passes.
      SetGrid({{2, 2, {}, {}}});
      InterpolateVariables();
      SetGrid({{2, 2, {0.5}, {}}});
      GridRebuiltFlag = 1;
      InterpolateVariables();
    });
    EXPECT_EQ(r.status, 0);
    const std::string log = ReadFile(dir.file("boogie"));
    const std::string report =
        "Error in extrapolation, non-interpolated pressure\n"
        "BCell = 1, pointbed = 1, Cellno = 1, grad = 0.000000\n"
        "Pres = 0.000000, Pres_old = 0.000000\n"
        "Iter 0, Grid no. [2,2]\n"
        "Bcellt_old(1) = 0, Bnocells_old = 0, Bnocells = 1\n";
    // Tests both directions at once: the text must be present with D and absent with Q.
    EXPECT_EQ(log.find(report) != std::string::npos, letter == 'D') << log;
  }
}

}  // namespace
