// The value of every variable letter at a cell and at a grid point, in the
// result writer's form and the desktop exporters' form, and the column names
// of the two Tecplot files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/extra_var_names.h"
#include "files/extra_var_values.h"
#include "model/model.h"
#include "support/child.h"
#include "support/column_blocks.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Four columns in one row of block 1 (cells i outer): (2,2) cells 1..3,
// (3,2) cells 4..6, (4,2) cell 7, (5,2) cells 8..15.  Bed column n is the
// n-th of them.
void FourColumns(void (*set)() = nullptr) {
  AllocateForColumns(14, 10, 11, set);
  const int counts[] = {3, 3, 1, 8};
  MakeColumnBlock(1, 2, 2, 4, 1, [&](int i, int) { return counts[i - 2]; });
}

int ColumnOfCell(int c) { return c <= 3 ? 1 : c <= 6 ? 2 : c == 7 ? 3 : 4; }

// The optional arrays that only some settings make, made here by hand.
void MakeOptionalArrays() {
  const idx_t C = MaxCeller + 1, B = 8;
  NoBedLayers = 2;
  NoSizes = 3;
  for (Array1<double>* a : {&Cvelx_res, &Cvely_res, &Cvelz_res, &Cpres_res, &Ckinen_res, &Cepsilon_res, &Cdebug,
                            &Cporosity})
    a->allocate(C);
  Cwq.allocate(2, C);
  CStress.allocate(13, C);
  Cconc.allocate(NoSizes + 1, C);
  Ccolumn.allocate(C);
  for (Array1<double>* a : {&Broughness, &Bformheight}) a->allocate(B);
  BSedDistrib.allocate(NoBedLayers + 1, NoSizes + 1, B);
  BSolidFraction.allocate(NoBedLayers + 1, B);
  Bconc.allocate(NoSizes + 1, B);
  for (int c = 1; c <= NoCells; ++c) Ccolumn[c] = ColumnOfCell(c);
}

}  // namespace

// Column letters on hand-made columns: a uniform column of 3 cells at 1 m/s
// and 1 m depth, a turning one, a column of one cell, and one of 8 cells for
// the surface stencils.
TEST(ExtraVarValues, LettersAtCells) {
  ExpectCleanChild([] {
    FourColumns();
    MakeOptionalArrays();
    for (int c = 1; c <= 3; ++c) Cvelx[c] = 1.0, Ckdist[c] = 1.0 / 6;
    Ckinen[1] = 0.01, Ckinen[2] = 0.03, Ckinen[3] = 0.02;
    const double kd[] = {0.1, 0.2, 0.3};
    for (int c = 4; c <= 6; ++c) Ckdist[c] = kd[c - 4];
    Cvelx[4] = 1, Cvely[4] = 0;
    Cvelx[5] = 2, Cvely[5] = 0;
    Cvelx[6] = 0.5 * std::sqrt(3.0), Cvely[6] = 0.5;
    Cvelx[7] = 2, Ckdist[7] = 0.25, Croughness[7] = 0.07;
    Broughness[1] = 0.1, Broughness[2] = 1e-15, Broughness[3] = 0.5e-15;
    Croughness[5] = 0.9;
    for (int c = 8; c <= 15; ++c) Cwq[0][c] = c * c, Cwq[1][c] = -1;
    Cconc[2][2] = 0.25, Cwq[1][2] = 7, CStress[4][2] = 3.5, Cdebug[2] = -2;
    BSedDistrib[1][0][1] = 0.3, BSedDistrib[0][0][1] = 0.2, BSedDistrib[1][2][1] = 0.6;
    BSolidFraction[1][1] = 0.55, Bconc[2][1] = 0.04, Bformheight[1] = 0.12;

    const double deg = 57.29746936176985;
    const double turn = std::asin(0.5 / std::sqrt(1.0 * 1.0 + 1e-20)) * deg;
    const double q[16] = {0, 0, 0, 0, 0, 0, 0, 0, 64, 81, 100, 121, 144, 169, 196, 225};
    ExtraVarSelections w = WriterSelections(0, 2);
    w.bedLayer = 1;
    w.stressComponent = 4;
    struct Case {
      char letter;
      int cell, nk;
      double want;
    };
    const Case cases[] = {
        {'A', 2, 11, 1000000.0},
        {'F', 1, 11, 3.0 / (3 * std::sqrt(9.81 * 1.0) + 1e-20)},
        {'F', 7, 11, 2.0 / (std::sqrt(9.81 * 0.5) + 1e-20)},
        {'B', 5, 11, turn},
        {'C', 5, 11, turn},
        {'B', 7, 11, 0.0},
        {'D', 6, 11, (0.1 * 1 + 0.2 * 2 + 0.3 * 1) / (0.6 + 1e-20)},
        {'i', 1, 11, 3},
        {'i', 3, 11, 1},
        {'i', 7, 11, 1},
        {'J', 1, 11, 0.03},
        {'J', 3, 11, 0.02},
        {'m', 2, 11, 9.0},
        {'h', 2, 11, 0.1 / (4.0 / 6 + 1e-20)},
        {'r', 2, 11, 0.1},
        {'r', 5, 11, 1e-15},  // equal to the limit: still the column's
        {'r', 7, 11, 0.07},   // below it: the cell's
        {'x', 8, 12, -0.222 * q[15] - 0.639 * q[14] + 0.444 * q[13] + 0.417 * q[12]},
        {'x', 3, 12, 0.0},  // a column shorter than the stencil
        {'x', 12, 20,
         -0.1667 * q[14] - 0.5 * q[13] - 0.3333 * q[12] + 0.4167 * q[11] + 0.0833 * q[10] + 0.4167 * q[9] +
             0.0833 * q[8]},
        {'x', 8, 11, 0.0},
        {'c', 2, 11, 0.25},
        {'q', 2, 11, 0.0},  // the writer's q is the first constituent
        {'T', 2, 11, 3.5},
        {'G', 2, 11, -2},
        {'L', 2, 11, 0.3},
        {'l', 2, 11, 0.5},
        {'N', 2, 11, 0.55},
        {'O', 2, 11, 0.04},
        {'f', 2, 11, 0.6},
        {'b', 2, 11, 0.12},
        {'V', 6, 11, 1.0},
        {'u', 5, 11, 2.0},
        {'M', 2, 11, 0.0},
        {'s', 2, 11, 0.0},
    };
    for (const Case& k : cases) {
      NoGridLinesK = k.nk;
      const double got = ExtraVarCellValue(k.letter, k.cell, w);
      if (!(std::fabs(got - k.want) <= 1e-12 * std::max(1.0, std::fabs(k.want))))
        ChildFail(__FILE__, __LINE__,
                  std::string(1, k.letter) + " at cell " + std::to_string(k.cell) + ": " + std::to_string(got));
    }
    CHILD_EXPECT_NEAR(ExtraVarCellValue('F', 2, w), 0.319275, 5e-7);
    // The exporters' form: the view's constituent, the cell's roughness.
    ExtraVarSelections v = w;
    v.wqComponent = 1;
    v.columnRoughness = false;
    CHILD_EXPECT(ExtraVarCellValue('q', 2, v) == 7);
    CHILD_EXPECT(ExtraVarCellValue('r', 5, v) == 0.9);
    CHILD_EXPECT_NEAR(ExtraVarCellValue('h', 5, v), 0.9 / (2 * (0.2 + 0.3) + 1e-20), 1e-12);
    // No cell, and selections beyond their arrays.
    for (int c : {0, -3, NoCells + 1, 1 << 30}) CHILD_EXPECT(ExtraVarCellValue('u', c, w) == 0);
    ExtraVarSelections far = w;
    far.size = 4, far.bedLayer = 3, far.stressComponent = 13, far.wqComponent = 2;
    for (char letter : {'c', 'O', 'f', 'L', 'N', 'a', 'T'}) CHILD_EXPECT(ExtraVarCellValue(letter, 2, far) == 0);
    far.wqComponent = -1, far.stressComponent = -1, far.size = -1;
    for (char letter : {'q', 'T', 'c'}) CHILD_EXPECT(ExtraVarCellValue(letter, 2, far) == 0);
  });
}

// Letter a: the diameter that the sieve fraction of the bed layer is finer
// than (sizes coarsest first).
TEST(ExtraVarValues, SieveDiameter) {
  ExpectCleanChild([] {
    FourColumns();
    MakeOptionalArrays();
    Diameter[1] = 0.004, Diameter[2] = 0.002, Diameter[3] = 0.001;
    struct Case {
      const char* name;
      int sizes;
      double f1, f2, f3, sieve, want;
    };
    const double t = 2 * (0.625 - 0.375) / (0.25 + 1e-20 + 0.5);
    const Case cases[] = {
        {"one size", 1, 0.3, 0, 0, 0.5, 0.004},
        {"finest half above the fraction", 3, 0.1, 0.1, 0.8, 0.3, 0.001},
        {"never above the fraction", 3, 0.1, 0.1, 0.1, 0.5, 0.004},
        {"equal at the coarsest", 3, 0.25, 0.25, 0.25, 0.625, 0.004},
        {"between two sizes", 3, 0.25, 0.25, 0.5, 0.375, (1 - t) * 0.002 + t * 0.001},
    };
    for (const Case& k : cases) {
      NoSizes = k.sizes;
      BSedDistrib[1][1][1] = k.f1, BSedDistrib[1][2][1] = k.f2, BSedDistrib[1][3][1] = k.f3;
      ExtraVarSelections s = WriterSelections(0, 0);
      s.bedLayer = 1;
      s.sieveFraction = k.sieve;
      const double got = ExtraVarCellValue('a', 2, s);
      if (std::fabs(got - k.want) > 1e-15) ChildFail(__FILE__, __LINE__, std::string(k.name) + ": " + std::to_string(got));
    }
  });
}

// The grid-point letters, and 0 outside the grid.
TEST(ExtraVarValues, LettersAtGridPoints) {
  ExpectCleanChild([] {
    FourColumns();
    const int nk = NoGridLinesK;
    GridZ[3][4][1] = 2.5, GridZ[3][4][nk] = 4.0;
    GridPointValues[1][3][4] = -0.2, GridPointValues[3][3][4] = 1.75;
    struct Case {
      char letter;
      double want;
    };
    for (const Case& k : {Case{'s', -0.2}, Case{'t', 0.75}, Case{'v', 4.0}, Case{'y', 1.5}, Case{'z', 2.5},
                          Case{'u', 0.0}}) {
      CHILD_EXPECT(ExtraVarGridValue(k.letter, 3, 4) == k.want);
      CHILD_EXPECT(IsGridLetter(k.letter) == (k.letter != 'u'));
    }
    for (const auto& [i, j] : {std::pair{-1, 4}, std::pair{3, -1}, std::pair{NoGridLinesI + 2, 4},
                               std::pair{3, NoGridLinesJ + 2}})
      for (char letter : {'s', 't', 'v', 'y', 'z'}) CHILD_EXPECT(ExtraVarGridValue(letter, i, j) == 0);
  });
}

// Without "F 50", "F 153", the bed columns, stresses, porosity or the debug
// field the letters that read them give 0, and r the cell's roughness.
TEST(ExtraVarValues, ArraysThatDoNotExist) {
  ExpectCleanChild([] {
    FourColumns([] { KeepResiduals = 0; });
    CHILD_EXPECT(Cvelx_res.empty() && Cwq.empty() && CStress.empty() && Cdebug.empty() && Cporosity.empty());
    CHILD_EXPECT(Ccolumn.empty() && Broughness.empty() && BSedDistrib.empty() && BSolidFraction.empty());
    for (int c = 1; c <= NoCells; ++c) Croughness[c] = 0.01 * c, Ckdist[c] = 0.05, Ckinen[c] = 0.001;
    NoGridLinesK = 12;
    const ExtraVarSelections w = WriterSelections(3, 1);
    for (char letter : {'E', 'G', 'H', 'K', 'R', 'W', 'P', 'T', 'q', 'x', 'L', 'N', 'O', 'a', 'b', 'f', 'l', 'h'})
      for (int c = 1; c <= NoCells; ++c)
        if (ExtraVarCellValue(letter, c, w) != 0) ChildFail(__FILE__, __LINE__, std::string(1, letter));
    CHILD_EXPECT(ExtraVarCellValue('r', 9, w) == Croughness[9]);
    for (int letter = 0; letter < 128; ++letter) CHILD_EXPECT(std::isfinite(ExtraVarCellValue((char)letter, 9, w)));
  });
}

// Both name tables letter by letter, with level 3, size 2, the bed layer 1
// (printed 2, and 1 where N's layer counts from 0), the stress component 4
// (Txz) and the sieve fraction 0.5 (D50): every letter that carries a value
// is named by its field, the others "Error".
TEST(ExtraVarNames, BothTables) {
  struct Row {
    char letter;
    const char* plan;
    const char* fe;
  };
  const Row rows[] = {
      {'A', "Reynolds number", "Reynolds number"},
      {'B', "Secondary current angle ", "Secondary current angle "},
      {'C', "Secondary current angle ", "Secondary current angle "},
      {'D', "Depth-averaged velocity", "Depth-averaged velocity"},
      {'E', "Residual epsilon 3 ", "Residual epsilon 3 "},
      {'F', "Froude number", "Froude number"},
      {'G', "Debug information 3 ", "Debug information 3 "},
      {'H', "Residual horizontal velocity 3 ", "Residual horizontal velocity 3 "},
      {'I', "Eddy-viscosity-vert3 ", "Eddy-viscosity-vert 3 "},
      {'J', "Max kinetic energy", "Max kinetic energy"},
      {'K', "Residual k 3 ", "Residual k 3 "},
      {'L', "Sediment layer 2 thickness", "Sediment layer 2 thickness"},
      // The layer an N entry writes (EntrySelections gives it as bedLayer).
      {'N', "Bed solid fraction layer 1 ", "Bed solid fraction layer 1 "},
      {'O', "Potential bed concentration ", "Potential bed concentration "},
      {'P', "Porosity 3 ", "Porosity 3 "},
      {'R', "Residual pressure 3 ", "Residual pressure 3 "},
      {'T', "Stress Txz 3 ", "Stress Txz 3 "},
      {'V', "Horiz. velocity", "Horiz. velocity"},
      {'u', "Horiz. velocity", "Horiz. velocity"},
      {'W', "Residual vertical velocity 3 ", "Residual vertical velocity 3 "},
      {'a', "D50 level 2", "D50 layer 2"},
      {'b', "Bed form height", "Bed form height"},
      {'c', "Sediment conc. lev 3 size 2", "Sediment conc. lev 3 size 2"},
      {'d', "Eddy-viscosity-horiz 3 ", "Eddy-viscosity-horiz 3 "},
      {'e', "Epsilon", "Epsilon"},
      {'f', "Bed sediment fraction, size 2, level 2", "Bed sediment fraction, size 2"},
      {'h', "Roughness/Depth", "Roughness/Depth"},
      {'i', "No. cells vertical direction", "No_cells vertical direction"},
      {'k', "Turbulent k 3 ", "Turbulent k 3 "},
      {'l', "Bed sediment thickness", "Bed sediment thickness"},
      {'m', "Bed shear", "Bed_shear"},
      {'p', "Pressure 3 ", "Pressure_3 "},
      {'q', "Water Quality 3 ", "Water Quality 3 "},
      {'r', "Roughness", "Roughness"},
      {'s', "Bed movement", "Bed movement"},
      {'t', "Sediment thickness", "Sediment thickness"},
      {'v', "Water level", "Water level"},
      {'w', "Uz 3 ", "Uz 3 "},
      {'x', "Temperature gradient", "Temperature gradient"},
      {'y', "Depth", "Depth"},
      {'z', "Bed level", "Bed level"},
  };
  ExtraVarSelections s;
  s.level = 3, s.size = 2, s.bedLayer = 1, s.sieveFraction = 0.5, s.stressComponent = 4;
  auto name = [&](TecplotNames form, char letter) {
    char out[160];
    ExtraVarName(out, sizeof out, form, letter, s);
    return std::string(out);
  };
  for (const Row& r : rows) {
    EXPECT_EQ(name(TecplotNames::Plan, r.letter), std::string(",\"") + r.plan + "\"") << r.letter;
    EXPECT_EQ(name(TecplotNames::FiniteElement, r.letter), std::string(",\"") + r.fe + "\"") << r.letter;
  }
  for (char letter : std::string("MQSUXYZgjno[\\]^_`~ 0\n")) {
    EXPECT_EQ(name(TecplotNames::Plan, letter), ",\"Error\"") << letter;
    EXPECT_EQ(name(TecplotNames::FiniteElement, letter), ",\"Error\"") << letter;
  }
  // The top layer keeps the finite-element file's name of L.
  s.bedLayer = 0;
  EXPECT_EQ(name(TecplotNames::FiniteElement, 'L'), ",\"Top sediment layer thickness\"");
  s.bedLayer = 1;
  // The sieve's percentage is truncated and printed in two places.
  s.sieveFraction = 0.099999;
  EXPECT_EQ(name(TecplotNames::Plan, 'a'), ",\"D 9 level 2\"");
}

// The letters that have a value, as the notes on "G 24" take them: with
// every field and bed array holding a value at every cell, column and grid
// point, a letter gives a value somewhere exactly when ExtraVarHasValue says
// so, every other byte 0 everywhere.
TEST(ExtraVarValues, TheLettersWithAValueAreThoseThatGiveOne) {
  ExpectCleanChild([] {
    FourColumns();
    MakeOptionalArrays();
    // 12 levels: the surface stencil of x has its four cells in column 4.
    NoGridLinesK = 12;
    for (Array1<double>* a : {&Cvelx, &Cvely, &Cvelz, &Ckinen, &Cepsilon, &Pres, &Ckdist, &Croughness, &Cgamma,
                              &Cgammaz, &Cvelx_res, &Cvely_res, &Cvelz_res, &Cpres_res, &Ckinen_res, &Cepsilon_res,
                              &Cdebug, &Cporosity})
      for (int c = 1; c <= NoCells; ++c) (*a)[c] = 0.01 * c + 0.003 * (a == &Cvely);
    for (int c = 1; c <= NoCells; ++c) {
      for (int k = 0; k < Cwq.dim(0); ++k) Cwq[k][c] = 0.1 * c * c;
      for (int k = 0; k < CStress.dim(0); ++k) CStress[k][c] = 0.2 * c;
      for (int k = 0; k < Cconc.dim(0); ++k) Cconc[k][c] = 0.3 * c;
    }
    Diameter[1] = 0.004, Diameter[2] = 0.002, Diameter[3] = 0.001;
    for (int col = 1; col < Broughness.size(); ++col) {
      Broughness[col] = 0.1, Bformheight[col] = 0.05;
      for (int layer = 0; layer < BSedDistrib.dim(0); ++layer) {
        BSolidFraction[layer][col] = 0.6;
        for (int s = 0; s < BSedDistrib.dim(1); ++s) BSedDistrib[layer][s][col] = 0.25;
      }
      for (int s = 0; s < Bconc.dim(0); ++s) Bconc[s][col] = 0.02;
    }
    if (GridPointValues.empty()) GridPointValues.allocate(4, GridZ.dim(0), GridZ.dim(1));
    for (int plane = 0; plane < GridPointValues.dim(0); ++plane)
      for (int i = 0; i < GridPointValues.dim(1); ++i)
        for (int j = 0; j < GridPointValues.dim(2); ++j) GridPointValues[plane][i][j] = 0.5 + plane;
    for (int i = 0; i < GridZ.dim(0); ++i)
      for (int j = 0; j < GridZ.dim(1); ++j)
        for (int k = 1; k < GridZ.dim(2); ++k) GridZ[i][j][k] = 0.1 * k;
    ExtraVarSelections s = WriterSelections(2, 1);
    s.bedLayer = 1, s.stressComponent = 3, s.wqComponent = 1;
    for (int b = 1; b < 256; ++b) {
      const char letter = (char)b;
      bool some = false;
      for (int c = 1; c <= NoCells; ++c) some = some || ExtraVarCellValue(letter, c, s) != 0;
      for (int i = 0; i < GridZ.dim(0); ++i)
        for (int j = 0; j < GridZ.dim(1); ++j) some = some || ExtraVarGridValue(letter, i, j) != 0;
      if (some != ExtraVarHasValue(letter))
        ChildFail(__FILE__, __LINE__, "byte " + std::to_string(b) + (some ? " gives a value" : " gives none"));
    }
  });
}
