// The value of a view letter at a cell, on hand-made columns with the fields
// set by hand: the column letters, the per-cell and bed letters, the bed
// grain diameter, the surface stencil, and the letters whose arrays or
// selectors this run lacks, which must give 0 without reading past an array.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/plots/cell_value.h"
#include "model/model.h"
#include "support/child.h"
#include "support/column_blocks.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// One column of n cells (1..n from the bottom) at grid column (2, 2).
void OneColumn(int n, int nk = 11) {
  AllocateForColumns(4, 4, nk);
  MakeColumnBlock(1, 2, 2, 1, 1, [n](int, int) { return n; });
}

ViewSelectors Letter(char letter) {
  ViewSelectors s;
  s.letter = letter;
  return s;
}

void ExpectValue(const ViewSelectors& s, int c, double want, double tol) {
  const double got = ViewCellValue(c, s);
  if (!(std::fabs(got - want) <= tol)) {
    char text[200];
    std::snprintf(text, sizeof text, "letter %c at cell %d: %.17g, expected %.17g", s.letter, c, got, want);
    ChildFail(__FILE__, __LINE__, text);
  }
}

void ExpectValue(char letter, int c, double want, double tol) { ExpectValue(Letter(letter), c, want, tol); }

// Relative 1e-12, or exactly 0.
double Rel(double want) { return 1e-12 * std::fabs(want); }

}  // namespace

TEST(ViewCellValue, ColumnOfOneCell) {
  ExpectCleanChild([] {
    OneColumn(1);
    Cvelx[1] = 0.3;
    Cvely[1] = -0.4;
    Ckdist[1] = 0.35;
    Croughness[1] = 0.07;
    const double speed = 0.5, height = 0.7;
    const struct {
      char letter;
      double want;
    } cases[] = {{'A', speed * height * 1e6},
                 {'B', 0.0},
                 {'C', 0.0},
                 {'D', speed},
                 {'F', speed / std::sqrt(9.81 * height)},
                 {'i', 1.0},
                 {'h', 0.07 / height},
                 {'u', speed},
                 {'V', speed}};
    for (const auto& k : cases) ExpectValue(k.letter, 1, k.want, Rel(k.want));
  });
}

TEST(ViewCellValue, ColumnOfThreeCells) {
  ExpectCleanChild([] {
    OneColumn(3);
    const double kinen[] = {5.0, 1.0, 3.0};
    for (int c = 1; c <= 3; ++c) {
      Cvelx[c] = c;
      Ckdist[c] = 0.5;
      Ckinen[c] = kinen[c - 1];
      Croughness[c] = 0.1 * c;
    }
    // The column letters give one value for every cell of the column.
    for (int c = 1; c <= 3; ++c) {
      ExpectValue('A', c, 6e6, Rel(6e6));
      ExpectValue('D', c, 2.0, Rel(2.0));
      ExpectValue('F', c, 0.368667509, 1e-9);
    }
    // i, J and h look from the cell up.
    const struct {
      int cell;
      double i, J, h;
    } up[] = {{1, 3, 5.0, 0.1 / 3.0}, {2, 2, 3.0, 0.2 / 2.0}, {3, 1, 3.0, 0.3 / 1.0}};
    for (const auto& k : up) {
      ExpectValue('i', k.cell, k.i, 0.0);
      ExpectValue('J', k.cell, k.J, 0.0);
      ExpectValue('h', k.cell, k.h, Rel(k.h));
    }
    // J is not below 0.
    for (int c = 1; c <= 3; ++c) Ckinen[c] = -1.0;
    ExpectValue('J', 1, 0.0, 0.0);
  });
}

TEST(ViewCellValue, AngleBetweenBedAndSurfaceVelocity) {
  ExpectCleanChild([] {
    OneColumn(3);
    const struct {
      double ub, vb, ut, vt, want;
    } cases[] = {
        {1, 0, 0, 1, 90.00265440811121},   // surface turned anticlockwise
        {1, 0, 0, -1, -90.00265440811121},
        {1, 0, 2, 0, 0.0},                 // equal directions
        {0, 0, 1, 0, 0.0},                 // a still bed cell
    };
    for (const auto& k : cases) {
      Cvelx[1] = k.ub;
      Cvely[1] = k.vb;
      Cvelx[2] = 7.0;
      Cvely[2] = -3.0;
      Cvelx[3] = k.ut;
      Cvely[3] = k.vt;
      for (int c = 1; c <= 3; ++c)
        for (char letter : {'B', 'C'}) ExpectValue(letter, c, k.want, 1e-9);
    }
  });
}

TEST(ViewCellValue, CellFieldLetters) {
  ExpectCleanChild([] {
    OneColumn(3);
    const int C = (int)Cvelx.size();
    NoWq = 3;
    NoSizes = 2;
    CHILD_EXPECT(Cwq.allocate(3, C) && Cporosity.allocate(C) && Cdebug.allocate(C) && CStress.allocate(13, C));
    CHILD_EXPECT(Cconc.allocate(3, C));
    for (auto* a : {&Cvelx_res, &Cvely_res, &Cvelz_res, &Cpres_res, &Ckinen_res, &Cepsilon_res})
      CHILD_EXPECT(a->allocate(C));
    const int c = 2;
    Cepsilon_res[c] = 1.5;
    Cdebug[c] = 2.5;
    Cvelx_res[c] = 3.0;
    Cvely_res[c] = 4.0;
    Cgammaz[c] = 6.5;
    Ckinen_res[c] = 7.5;
    Cporosity[c] = 8.5;
    Cpres_res[c] = 9.5;
    CStress[4][c] = 10.5;
    Cvelz_res[c] = 11.5;
    Cconc[2][c] = 12.5;
    Cgamma[c] = 13.5;
    Cepsilon[c] = 14.5;
    Ckinen[c] = 15.5;
    Pres[c] = 16.5;
    Cwq[1][c] = 17.5;
    Croughness[c] = 18.5;
    Cvelz[c] = 19.5;
    Cvelx[c] = 0.6;
    Cvely[c] = 0.8;
    ViewSelectors s;
    s.sedimentSize = 2;
    s.wqComponent = 1;
    s.stressComponent = 4;
    // The diffusivities are the momentum equations' eddy viscosity from k
    // and epsilon, whatever the engine's arrays hold (after a flow iteration
    // those of the epsilon equation, 1/1.3 of it).
    MinGamma = 0.001;
    ArtEddyVisc = 0.25;
    MaxGamma = 1e5;
    const double eddy = 90 * 15.5 * 15.5 / (14.5 + 1e-20) + 0.001 + 0.25;
    const struct {
      char letter;
      double want;
    } cases[] = {{'E', 1.5},  {'G', 2.5},   {'H', 5.0},   {'I', eddy},  {'K', 7.5},         {'P', 8.5},
                 {'R', 9.5},  {'T', 10.5},  {'W', 11.5},  {'c', 12.5},  {'d', eddy},        {'e', 14.5},
                 {'k', 15.5}, {'m', 4650.0}, {'p', 16.5}, {'q', 17.5},  {'r', 18.5},        {'w', 19.5},
                 {'u', 1.0},  {'V', 1.0},   {'M', 0.0},   {'Z', 0.0},   {'Q', 0.0},         {'n', 0.0}};
    for (const auto& k : cases) {
      s.letter = k.letter;
      ExpectValue(s, c, k.want, Rel(k.want));
    }
    // At most F 88.
    MaxGamma = 100;
    for (const char letter : {'d', 'I'}) ExpectValue(letter, c, 100, 0);
    // A kept residual of 0 is a cell whose equation is not solved: no value.
    for (const char letter : {'E', 'H', 'K', 'R', 'W'})
      if (HasCellValue(ViewCellValue(1, Letter(letter))))
        ChildFail(__FILE__, __LINE__, std::string("residual ") + letter + " of 0 has a value");
  });
}

TEST(ViewCellValue, BedColumnLetters) {
  ExpectCleanChild([] {
    OneColumn(2);
    const int B = 20, col = 7;
    NoBedLayers = 2;
    NoSizes = 3;
    Diameter[1] = 4e-3;
    Diameter[2] = 2e-3;
    Diameter[3] = 1e-3;
    CHILD_EXPECT(Ccolumn.allocate(Cvelx.size()) && BSedDistrib.allocate(3, 4, B) && BSolidFraction.allocate(3, B) &&
                 Bconc.allocate(4, B) && Bformheight.allocate(B));
    Ccolumn[1] = Ccolumn[2] = col;
    BSedDistrib[0][0][col] = 0.5;
    BSedDistrib[1][0][col] = 0.2;
    BSedDistrib[2][0][col] = 9.0;  // beyond NoBedLayers: not in 'l'
    BSedDistrib[1][1][col] = 0.3;
    BSedDistrib[1][2][col] = 0.3;
    BSedDistrib[1][3][col] = 0.4;
    BSolidFraction[1][col] = 0.6;
    Bconc[2][col] = 0.01;
    Bformheight[col] = 0.05;
    ViewSelectors s;
    s.bedLayer = 1;
    s.sedimentSize = 2;
    s.sieveFraction = 0.5;
    const struct {
      char letter;
      int size;
      double want;
    } cases[] = {{'L', 2, 0.2},  {'N', 2, 0.6},  {'O', 2, 0.01},           {'b', 2, 0.05}, {'f', 2, 0.3},
                 {'f', 0, 0.2},  // "Sum": the layer's thickness
                 {'l', 2, 0.7},  {'a', 2, 1.857142857142857e-3}};
    for (const auto& k : cases) {
      s.letter = k.letter;
      s.sedimentSize = k.size;
      for (int c = 1; c <= 2; ++c) ExpectValue(s, c, k.want, k.letter == 'a' ? 1e-15 : Rel(k.want));
    }
    NoBedLayers = 0;
    s.letter = 'l';
    ExpectValue(s, 1, 0.0, 0.0);
  });
}

TEST(ViewCellValue, BedGrainDiameter) {
  ExpectCleanChild([] {
    OneColumn(1);
    const int col = 3;
    CHILD_EXPECT(Ccolumn.allocate(Cvelx.size()) && BSedDistrib.allocate(3, 4, 10));
    Ccolumn[1] = col;
    const struct {
      int sizes;
      double f1, f2, f3, p, want;
    } cases[] = {
        {3, 0.3, 0.3, 0.4, 0.5, 1.857142857142857e-3},  // between sizes 2 and 3
        {3, 0.3, 0.3, 0.4, 0.8, 3.666666666666667e-3},  // between sizes 1 and 2
        {3, 0.3, 0.3, 0.4, 0.95, 4e-3},                 // above every middle: the coarsest
        {3, 0.1, 0.1, 0.8, 0.3, 1e-3},                  // the finest alone above p
        {1, 1.0, 0.0, 0.0, 0.5, 4e-3},                  // one size
    };
    for (const auto& k : cases) {
      NoSizes = k.sizes;
      Diameter[1] = 4e-3;
      Diameter[2] = 2e-3;
      Diameter[3] = 1e-3;
      BSedDistrib[2][1][col] = k.f1;
      BSedDistrib[2][2][col] = k.f2;
      BSedDistrib[2][3][col] = k.f3;
      ViewSelectors s = Letter('a');
      s.bedLayer = 2;
      s.sieveFraction = k.p;
      ExpectValue(s, 1, k.want, 1e-15);
    }
  });
}

TEST(ViewCellValue, SurfaceStencilOfTheFirstConstituent) {
  ExpectCleanChild([] {
    // Columns of 8, 3 and 7 cells; Cwq[0] counts 1, 2, 3, ... from each top down.
    AllocateForColumns(6, 4, 11);
    const int heights[] = {8, 3, 7};
    MakeColumnBlock(1, 2, 2, 3, 1, [&heights](int i, int) { return heights[i - 2]; });
    NoWq = 1;
    CHILD_EXPECT(Cwq.allocate(1, Cvelx.size()));
    int first = 1;
    for (int h : heights) {
      for (int k = 0; k < h; ++k) Cwq[0][first + k] = h - k;
      first += h;
    }
    const struct {
      int nk;
      double tall, three, seven;
    } cases[] = {{12, 1.5, 0.0, 1.5}, {20, 3.0, 0.0, 0.0}, {11, 0.0, 0.0, 0.0}};
    for (const auto& k : cases) {
      NoGridLinesK = k.nk;
      for (int c = 1; c <= 8; ++c) ExpectValue('x', c, k.tall, 1e-12);
      for (int c = 9; c <= 11; ++c) ExpectValue('x', c, k.three, 0.0);
      for (int c = 12; c <= 18; ++c) ExpectValue('x', c, k.seven, 1e-12);
    }
    for (int c = 1; c <= 18; ++c) {
      ExpectValue('M', c, 0.0, 0.0);
      ExpectValue('Z', c, 0.0, 0.0);
    }
  });
}

// Each case must give 0; under index checks and AddressSanitizer a read
// past an array would end the child instead.
TEST(ViewCellValue, NoValueWithoutTheArraysOrBeyondTheSelectors) {
  ExpectCleanChild([] {
    OneColumn(3);
    // A run that keeps none of these arrays (the residuals are kept unless
    // "F 2" says otherwise).
    for (auto* a : {&Cvelx_res, &Cvely_res, &Cvelz_res, &Cpres_res, &Ckinen_res, &Cepsilon_res}) a->release();
    CHILD_EXPECT(Cporosity.empty() && Cdebug.empty());
    CHILD_EXPECT(Cwq.empty() && CStress.empty() && Ccolumn.empty() && BSedDistrib.empty() && Bconc.empty() &&
                 Bformheight.empty() && BSolidFraction.empty() && NoWq == 0);
    for (int c = 1; c <= 3; ++c) {
      Cvelx[c] = 1.0;
      Ckdist[c] = 0.5;
    }
    ViewSelectors s;
    s.sedimentSize = 1;
    s.bedLayer = 1;
    s.sieveFraction = 0.5;
    for (const char letter : std::string("EHKRWqTGPLNOabfl")) {
      s.letter = letter;
      for (int c = 1; c <= 3; ++c) ExpectValue(s, c, 0.0, 0.0);
    }

    // The arrays, with selectors beyond them.
    const int C = (int)Cvelx.size(), B = 10;
    NoWq = 2;
    NoSizes = 2;
    NoBedLayers = 1;
    Diameter[1] = 2e-3;
    Diameter[2] = 1e-3;
    CHILD_EXPECT(Cwq.allocate(2, C) && CStress.allocate(13, C) && Ccolumn.allocate(C) &&
                 BSedDistrib.allocate(2, 3, B) && BSolidFraction.allocate(2, B) && Bconc.allocate(3, B) &&
                 Bformheight.allocate(B));
    for (int c = 1; c <= 3; ++c) Ccolumn[c] = 4;
    const struct {
      char letter;
      int size, layer, wq, stress;
    } beyond[] = {
        {'q', 0, 0, 2, 0},  {'q', 0, 0, -1, 0},  {'T', 0, 0, 0, 13}, {'T', 0, 0, 0, -1}, {'c', 3, 0, 0, 0},
        {'c', -1, 0, 0, 0}, {'O', 3, 0, 0, 0},   {'f', 3, 1, 0, 0},  {'f', 1, 2, 0, 0},  {'L', 0, 2, 0, 0},
        {'L', 0, -1, 0, 0}, {'N', 0, 2, 0, 0},   {'a', 0, 2, 0, 0},
    };
    for (const auto& k : beyond) {
      ViewSelectors b;
      b.letter = k.letter;
      b.sedimentSize = k.size;
      b.bedLayer = k.layer;
      b.wqComponent = k.wq;
      b.stressComponent = k.stress;
      b.sieveFraction = 0.5;
      ExpectValue(b, 2, 0.0, 0.0);
    }
    // A column number beyond the bed arrays, and more bed layers than kept.
    for (const int col : {B, -3, 1000000}) {
      for (int c = 1; c <= 3; ++c) Ccolumn[c] = col;
      for (const char letter : std::string("LNOabfl")) ExpectValue(letter, 2, 0.0, 0.0);
    }
    for (int c = 1; c <= 3; ++c) Ccolumn[c] = 4;
    NoBedLayers = 5;
    BSedDistrib[0][0][4] = 0.25;
    BSedDistrib[1][0][4] = 0.5;
    ExpectValue('l', 1, 0.75, 0.0);
    // More sizes than the bed table holds.
    NoSizes = 3;
    ExpectValue('a', 1, 0.0, 0.0);

    // A number that is no cell of the list.
    for (const int c : {0, -1, NoCells + 1, 1 << 30})
      for (char letter = 'A'; letter <= 'z'; ++letter) ExpectValue(letter, c, 0.0, 0.0);
  });
}

TEST(ViewCellValue, ColumnWalksEndOnLoopsAndBadNumbers) {
  ExpectCleanChild([] {
    // A walk that never ended would hang the test: the alarm ends the child.
    ChildAlarm(60);
    OneColumn(4, 12);
    NoWq = 1;
    CHILD_EXPECT(Cwq.allocate(1, Cvelx.size()));
    for (int c = 1; c <= 4; ++c) {
      Cvelx[c] = 1.0;
      Ckdist[c] = 0.5;
      Ckinen[c] = c;
      Croughness[c] = 0.1;
      Cwq[0][c] = c;
    }
    // Cells 1 and 2 point at each other both ways.
    Ccellt[1] = 2;
    Ccellb[1] = 2;
    Ccellt[2] = 1;
    Ccellb[2] = 1;
    for (const char letter : std::string("ABDFJihx")) {
      for (int c = 1; c <= 2; ++c) CHILD_EXPECT(std::isfinite(ViewCellValue(c, Letter(letter))));
    }
    CHILD_EXPECT(ViewCellValue(1, Letter('i')) <= 1000.0);

    // Above NoCells, or negative: no neighbour, so cell 3 stands alone.
    for (const int bad : {NoCells + 1, 1 << 30, -1, -100}) {
      Ccellt[3] = bad;
      Ccellb[3] = bad;
      ExpectValue('i', 3, 1.0, 0.0);
      ExpectValue('A', 3, 1e6, 1e-6);
      ExpectValue('D', 3, 1.0, 1e-12);
      ExpectValue('F', 3, 1.0 / std::sqrt(9.81), 1e-12);
      ExpectValue('J', 3, 3.0, 0.0);
      ExpectValue('h', 3, 0.1, 1e-12);
      ExpectValue('x', 3, 0.0, 0.0);
    }
  });
}
