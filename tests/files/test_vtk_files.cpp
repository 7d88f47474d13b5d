// The legacy VTK files on small grids: the three layouts, both name tables,
// the point means against a brute-force scan, the plan file's values and
// velocities, the 3-D export, numbered names and files that cannot be
// opened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/extra_var_values.h"
#include "files/paraview_export.h"
#include "files/paraview_plan.h"
#include "files/paraview_u3.h"
#include "files/point_map.h"
#include "files/point_means.h"
#include "files/result_file.h"
#include "files/vtk_layout.h"
#include "files/vtk_names.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/grid_fixture.h"
#include "support/vtk_reader.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void SetVtkEntries(const std::vector<ExtraVar>& entries) {
  NoExtraVars = (int)entries.size();
  for (size_t e = 0; e < entries.size(); ++e) ExtraVars[e] = entries[e];
}

// Block 1: columns 2..3 by 2..4 of three cells, grid point (i, j) at
// x = 10 i, y = 5 j, cells 0.5 m high from the bed at 0, each column its own
// bed column; cell values tell the cells apart.
void SmallVtkBlock() {
  StartCellTest([] {
    NoBedLayers = 2;
    NoSizes = 2;
    NoWq = 2;
    StressFlag = 1;  // makes the bed columns and Cdebug
  });
  SetBlock(1, 2, 3, 2, 4);
  BuildCellBox(1, 3, [](int i, int j, int k) { return Corner3{10.0 * i, 5.0 * j, 0.5 * (k - 1)}; });
  const int nk = NoGridLinesK;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 5; ++j) {
      GridX[i][j] = 10.0 * i, GridY[i][j] = 5.0 * j;
      GridZ[i][j][1] = 0.1 * i, GridZ[i][j][nk] = 1.5 + 0.01 * j;
    }
  int col = 0;
  for (int i = 2; i <= 3; ++i)
    for (int j = 2; j <= 4; ++j) {
      ++col;
      pointbed[i][j] = col;
      Bformheight[col] = 0.1 * col;
      for (int k = 1, c = (int)GridZ[i][j][0]; k <= 3; ++k, ++c) {
        Ccolumn[c] = col;
        Cvelx[c] = 100 * i + 10 * j + k;
        Cvely[c] = -k;
        Cvelz[c] = 0.001 * c;
        Pres[c] = 1000.0 * c;
        Ckinen[c] = 0.01 * c;
        Cdebug[c] = 1000 + c;
        Cwq[1][c] = 7.0 * c;
      }
    }
  NoColumns = col;
}

int Bottom(int i, int j) { return (int)GridZ[i][j][0]; }

}  // namespace

// The title lines and the escaped names; " 0.0" below 1e-14, " %lg" from it.
TEST(VtkLayouts, HeaderNamesAndPlanValues) {
  ExpectCleanChild([] {
    StartCellTest();
    TitleText[0] = '\0';
    for (const VtkLayout layout : {VtkLayout::Unstructured, VtkLayout::Plan, VtkLayout::Section}) {
      FILE* f = std::fopen("h", "w");
      WriteVtkHeader(f, layout);
      std::fclose(f);
      const std::vector<std::string> l = Lines(ReadFile("h"));
      CHILD_EXPECT(l.size() == 3 && l[0] == "# vtk DataFile Version 2.0" && l[2] == "ASCII");
      const char* want = layout == VtkLayout::Unstructured ? "TELVO 2  " : layout == VtkLayout::Plan ? "TELVO 2 2011  "
                                                                                                      : "TELVO 1  ";
      CHILD_EXPECT(l.size() == 3 && l[1] == want);
    }
    std::snprintf(TitleText, TitleTextSize, " river");
    FILE* f = std::fopen("h", "w");
    WriteVtkHeader(f, VtkLayout::Plan);
    WriteVtkScalarHeader(f, "Residual_horizontal velocity 2");
    WriteVtkScalarHeader(f, "Water_Quality_1 ");
    for (double v : {1e-15, -9.9e-15, 1e-14, -2.5, 1234567.0, std::nan("")}) WritePlanValue(f, v);
    std::fclose(f);
    const std::string text = ReadFile("h");
    CHILD_EXPECT(text ==
                 "# vtk DataFile Version 2.0\nTELVO 2 2011 river \nASCII\n"
                 "\nSCALARS Residual_horizontal%20velocity%202 float\nLOOKUP_TABLE default\n"
                 "\nSCALARS Water_Quality_1  float\nLOOKUP_TABLE default\n"
                 " 0.0 0.0 1e-14 -2.5 1.23457e+06 nan" ||
             EndsWith(text, " 1.23457e+06 -nan"));
  });
}

// Both name tables, letter by letter (level 3, size 2, bed layer 0): every
// letter that carries a value is named by its field, the others "Error".
TEST(VtkNames, BothTables) {
  struct Row {
    char letter;
    const char* unstructured;
    const char* plan;
  };
  const Row rows[] = {
      {'A', "Reynolds_number", "Reynolds_number"},
      {'B', "Secondary current angle", "Secondary_current_angle"},
      {'C', "Secondary current angle", "Secondary_current_angle"},
      {'D', "Depth-averaged_velocity", "Depth-averaged_velocity"},
      {'E', "Residual_epsilon", "Residual_epsilon_3"},
      {'F', "Froude_number", "Froude_number"},
      {'G', "Debug_information", "Debug_information_3"},
      {'H', "Residual_horizontal velocity", "Residual_horizontal velocity 3"},
      {'I', "Eddy-viscosity-vert", "Eddy-viscosity-vert_3"},
      {'J', "Max_kinetic_energy", "Max_kinetic_energy"},
      {'K', "Residual_k", "Residual_k_3"},
      {'L', "Top_sediment_layer_thickness", "Sediment_layer_thickness_level_1"},
      {'M', "Error", "Error"},
      // The layer an N entry writes, as its writer hands it over.
      {'N', "Bed_solid_fraction_layer_0", "Bed_solid_fraction_layer_0"},
      {'O', "Potential bed concentration", "Potential_sediment_concentration_2"},
      {'P', "Porosity", "Porosity_3"},
      {'Q', "Error", "Error"},
      {'R', "Residual_pressure", "Residual_pressure 3"},
      {'S', "Error", "Error"},
      {'T', "Stress_Sxx", "Stress_Sxx_3"},
      {'U', "Error", "Error"},
      {'V', "Horiz_velocity", "Horiz_velocity"},
      {'W', "Residual_vertical velocity", "Residual_vertical velocity 3"},
      {'X', "Error", "Error"},
      {'Y', "Error", "Error"},
      {'Z', "Error", "Error"},
      {'[', "Error", "Error"},
      {'`', "Error", "Error"},
      {'a', "D50_level1", "D50_level_1"},
      {'b', "Bed_form_height", "Bed_form_height"},
      {'c', "Sediment_conc_size_2", "Sediment_conc_lev_3 size 2"},
      {'d', "Eddy-viscosity", "Eddy-viscosity_3"},
      {'e', "Epsilon", "Epsilon"},
      {'f', "Bed_sediment_fraction_size_2", "Bed_sediment_fraction_size_2"},
      {'g', "Error", "Error"},
      {'h', "Roughness/Depth", "Roughness/Depth"},
      {'i', "No_cells_vertical_direction", "No_cells_vertical_direction"},
      {'j', "Error", "Error"},
      {'k', "Turbulent_k", "Turbulent_k_3"},
      {'l', "Bed_sediment_thickness", "Bed_sediment_thickness"},
      {'m', "Bed_shear", "Bed_shear"},
      {'n', "Error", "Error"},
      {'o', "Error", "Error"},
      {'p', "Pressure", "Pressure_3"},
      {'q', "Water_Quality_2 ", "Water_Quality_3 "},
      {'r', "Roughness", "Roughness"},
      {'s', "Bed_movement", "Bed_movement"},
      {'t', "Sediment_thickness", "Sediment_thickness"},
      {'u', "Horiz_velocity", "Horiz_velocity"},
      {'v', "Water_level", "Water_level"},
      {'w', "Uz", "Uz_3"},
      {'x', "Temperature_gradient", "Temperature_gradient"},
      {'y', "Depth", "Depth"},
      {'z', "Bed_level", "Bed_level"},
      {'{', "Error", "Error"},
      {'0', "Error", "Error"},
  };
  char name[96];
  for (const Row& r : rows) {
    VtkExtraVarName(name, sizeof name, VtkNames::Unstructured, r.letter, 3, 2, 0, 0.5);
    EXPECT_STREQ(name, r.unstructured) << r.letter;
    VtkExtraVarName(name, sizeof name, VtkNames::Plan, r.letter, 3, 2, 0, 0.5);
    EXPECT_STREQ(name, r.plan) << r.letter;
  }
  // A layer other than the top one is named by its number; T by the view's
  // stress component.
  VtkExtraVarName(name, sizeof name, VtkNames::Unstructured, 'L', 3, 2, 1, 0.5);
  EXPECT_STREQ(name, "Sediment_layer_thickness_level_2");
  VtkExtraVarName(name, sizeof name, VtkNames::Unstructured, 'N', 3, 2, 1, 0.5);
  EXPECT_STREQ(name, "Bed_solid_fraction_layer_1");
  ViewStressComponent = 3;
  VtkExtraVarName(name, sizeof name, VtkNames::Plan, 'T', 3, 2, 1, 0.5);
  EXPECT_STREQ(name, "Stress_Txy_3");
  ViewStressComponent = 0;
  VtkExtraVarName(name, sizeof name, VtkNames::Unstructured, 'a', 0, 0, 0, 0.05);
  EXPECT_STREQ(name, "D 5_level1");
  VtkExtraVarName(name, sizeof name, VtkNames::Plan, 'a', 0, 0, 1, 0.05);
  EXPECT_STREQ(name, "D 5_level_2");
}

// Layout A of a cell list without points or cells is complete; one with
// cells writes them as 0-based hexahedra; VTK reads the escaped names back.
TEST(VtkLayouts, UnstructuredFile) {
  ExpectCleanChild([] {
    StartCellTest();
    TitleText[0] = '\0';
    SetVtkEntries({{0, 0, 'p'}});
    CHILD_EXPECT(WriteParaViewU3() == 0);
    CHILD_EXPECT(ReadFile("ParaViewU3.vtk") ==
                 "# vtk DataFile Version 2.0\nTELVO 2  \nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 0 float\n\n"
                 "CELLS 0 0\nCELL_TYPES 0\nPOINT_DATA 0\nVECTORS Velocity float\n"
                 "\nSCALARS Pressure float\nLOOKUP_TABLE default\n");
  });
  TempDir d;
  ExpectCleanChild(d.path, [] {
    SmallVtkBlock();
    SieveFraction = 0.05;
    ViewBedLayer = 0;
    ViewSedimentSize = 0;
    SetVtkEntries({{0, 0, 'a'}, {0, 1, 'q'}, {0, 0, 'H'}, {0, 0, 'M'}, {0, 0, 'z'}, {0, 2, 'G'}});
    CHILD_EXPECT(WriteParaViewU3() == 0);
    CHILD_EXPECT(ViewSedimentSize == 2);
    const std::vector<std::string> l = Lines(ReadFile("ParaViewU3.vtk"));
    const int n = NoPoints, m = NoCells;
    CHILD_EXPECT(l.size() == (size_t)(10 + 2 * n + 2 * m + 6 * (3 + n)));
    if (l.size() != (size_t)(10 + 2 * n + 2 * m + 6 * (3 + n))) return;
    CHILD_EXPECT(l[4] == "POINTS " + std::to_string(n) + " float");
    const int c = 5;
    char line[128];
    std::snprintf(line, sizeof line, "8 %d %d %d %d %d %d %d %d", Cpoint1[c] - 1, Cpoint2[c] - 1, Cpoint3[c] - 1,
                  Cpoint4[c] - 1, Cpoint5[c] - 1, Cpoint6[c] - 1, Cpoint7[c] - 1, Cpoint8[c] - 1);
    CHILD_EXPECT(l[6 + n] == "CELLS " + std::to_string(m) + " " + std::to_string(9 * m));
    CHILD_EXPECT(l[6 + n + c] == line);
    CHILD_EXPECT(l[7 + n + m] == "CELL_TYPES " + std::to_string(m) && l[8 + n + m] == "12");
    // Block e starts with its empty line.
    auto block = [&](int e) { return (size_t)(10 + 2 * n + 2 * m + e * (3 + n)); };
    CHILD_EXPECT(l[block(0)] == "" && l[block(0) + 1] == "SCALARS D%205_level1 float");
    CHILD_EXPECT(l[block(1) + 1] == "SCALARS Water_Quality_1  float");
    // M has no value; G carries the mean of Cdebug over every cell at the
    // point, under its name: the bed point of grid node (1, 1) has the bottom
    // cell of column (2, 2) alone; z is the bed level of the point's own node.
    const size_t gBlock = block(5), zBlock = block(4);
    CHILD_EXPECT(l[block(3) + 1] == "SCALARS Error float" && l[gBlock + 1] == "SCALARS Debug_information float");
    CHILD_EXPECT(l[block(3) + 3] == "0.000000" && l[block(4) - 1] == "0.000000");
    const int p = Cpoint1[Bottom(2, 2)];
    CHILD_EXPECT_NEAR(NumbersIn(l[gBlock + 2 + p])[0], Cdebug[Bottom(2, 2)], 5e-7);
    CHILD_EXPECT_NEAR(NumbersIn(l[zBlock + 2 + p])[0], GridZ[1][1][1], 5e-7);
  });
  const VtkReport r = ReadWithVtk("vtkUnstructuredGridReader", d.file("ParaViewU3.vtk"));
  ASSERT_TRUE(r.ok) << r.output;
  ASSERT_EQ(r.datasets.size(), 1u) << r.output;
  EXPECT_EQ(r.datasets[0].points, 3 * 4 * 4);
  EXPECT_EQ(r.datasets[0].cellTypes, (std::map<int, long>{{12, 18}}));
  for (const char* name : {"Velocity", "D 5_level1", "Water_Quality_1", "Residual_horizontal velocity", "Bed_level"})
    EXPECT_NE(r.array(name), nullptr) << name << "\n" << r.output;
  ASSERT_NE(r.array("Water_Quality_1"), nullptr);
  EXPECT_GT(r.array("Water_Quality_1")->max, 0.0);
}

// The velocity block's column means and the all-cells means of an entry,
// against a brute-force scan over all cells, on two blocks joined along a
// grid line: a redirected point shows its partner's values.
TEST(VtkPointMeans, JoinedBlocksAgainstBruteForce) {
  ExpectCleanChild([] {
    StartGridCase();
    FillJoinedB10();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 2 && NoConnSurfaces > 0);
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = c, Cvely[c] = std::sqrt((double)c), Pres[c] = 1.0 / c;
    std::lock_guard<std::mutex> lock(PointArraysLock);
    FillPointIndices();
    BuildPointMap();
    std::map<int, std::vector<int>> around;
    for (int c = 1; c <= NoCells; ++c) {
      std::vector<int> corners;
      for (const Array1<int>* a : {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8})
        if (std::find(corners.begin(), corners.end(), (*a)[c]) == corners.end()) corners.push_back((*a)[c]);
      for (int q : corners) around[q].push_back(c);
    }
    SumOverAllCells(1, [](int c, double* v) { v[0] = Pres[c]; });
    int redirected = 0;
    for (int p = 1; p <= NoPoints; ++p) {
      const int m = PointMap[p];
      redirected += m != p;
      double u = 0, v = 0, pr = 0;
      for (int c : around[m]) u += Cvelx[c], v += Cvely[c], pr += Pres[c];
      const double n = around[m].size() + 1e-20;
      double mean[2];
      ColumnMean(p, {&Cvelx, &Cvely}, mean);
      // The column search adds in its own order.
      CHILD_EXPECT_NEAR(mean[0], u / n, 1e-12 * std::fabs(u / n));
      CHILD_EXPECT_NEAR(mean[1], v / n, 1e-12 * std::fabs(v / n));
      CHILD_EXPECT(AllCellsMean(p, 0) == pr / n);
    }
    CHILD_EXPECT(redirected > 0);
  });
}

// One column: DIMENSIONS 3 3 1 and the block's corner nodes, edge midpoints
// and column centre; "P 15" alone does not number the plan file.
TEST(VtkPlan, OneColumnBlock) {
  ExpectCleanChild([] {
    StartCellTest();
    SetBlock(1, 2, 2, 2, 2);
    BuildCellBox(1, 2, [](int i, int j, int k) { return Corner3{10.0 * i, 5.0 * j, 0.5 * (k - 1)}; });
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) GridX[i][j] = 10.0 * i, GridY[i][j] = 5.0 * j, GridZ[i][j][1] = i + j;
    DebugDumpIter = 100;
    NoExtraVars = 0;
    CHILD_EXPECT(WriteParaView2() == 0);
    const std::vector<std::string> l = Lines(ReadFile("ParaView2.vtk"));
    CHILD_EXPECT(l.size() == 3 + 3 + 9 + 2 + 2 + 9);
    if (l.size() != 28) return;
    CHILD_EXPECT(l[3] == "DATASET STRUCTURED_GRID" && l[4] == "DIMENSIONS 3 3 1" && l[5] == "POINTS 9 float");
    const char* points[] = {"10.000000 5.000000 2.000000",  "15.000000 5.000000 2.500000",
                            "20.000000 5.000000 3.000000",  "10.000000 7.500000 2.500000",
                            "15.000000 7.500000 3.000000",  "20.000000 7.500000 3.500000",
                            "10.000000 10.000000 3.000000", "15.000000 10.000000 3.500000",
                            "20.000000 10.000000 4.000000"};
    for (int k = 0; k < 9; ++k) CHILD_EXPECT(l[6 + k] == points[k]);
    CHILD_EXPECT(l[15] == "" && l[16] == "POINT_DATA 9" && l[17] == "" && l[18] == "VECTORS Velocities float");
    CHILD_EXPECT(GetMessageText() == "have written ParaView 2D file  ");
  });
}

// The plan block; the values by the letter's kind; the velocities of the
// unclamped columns, with element 0 of the velocity arrays left alone.
TEST(VtkPlan, BlockValuesAndVelocities) {
  ExpectCleanChild([] {
    SmallVtkBlock();
    SetBlock(2, 2, 2, 2, 2, 1);
    SetBlock(3, 3, 3, 3, 3, 1);
    SetBlock(1, 2, 3, 2, 4);
    NestedBlockView = 1;
    CHILD_EXPECT(ParaViewPlanBlock() == 3);
    Blocks[3].NestLevel = 0;
    Blocks[2].NestLevel = 0;
    CHILD_EXPECT(ParaViewPlanBlock() == 1);
    NestedBlockView = 0;
    ViewLevel = 2;
    Cvelx[0] = 7.0;
    SetVtkEntries({{0, 0, 'b'}, {0, 0, 'v'}, {3, 0, 'p'}, {9, 0, 'p'}, {0, 5, 'q'}, {0, 1, 'q'}, {0, 0, 'M'}});
    CHILD_EXPECT(WriteParaView2() == 0);
    CHILD_EXPECT(Cvelx[0] == 7.0);
    const std::vector<std::string> l = Lines(ReadFile("ParaView2.vtk"));
    const int ni = 4, nj = 5;
    CHILD_EXPECT(l.size() == 3 + 5 + ni * nj + 7 * (3 + nj) + 2 + ni * nj);
    if (l.size() != 3 + 5 + 20 + 7 * 8 + 2 + 20) return;
    CHILD_EXPECT(l[4] == "DIMENSIONS 4 5 1");
    const int clamp[] = {2, 2, 3, 3}, clampJ[] = {2, 2, 3, 4, 4};
    auto block = [&](int e) { return 3 + 5 + 20 + e * 8; };
    CHILD_EXPECT(l[block(0) + 1] == "SCALARS Bed_form_height float");
    CHILD_EXPECT(l[block(2) + 1] == "SCALARS Pressure_3 float");
    for (int j = 0; j < nj; ++j) {
      const std::vector<double> b = NumbersIn(l[block(0) + 3 + j]), v = NumbersIn(l[block(1) + 3 + j]),
                                p3 = NumbersIn(l[block(2) + 3 + j]), p9 = NumbersIn(l[block(3) + 3 + j]),
                                q5 = NumbersIn(l[block(4) + 3 + j]), q1 = NumbersIn(l[block(5) + 3 + j]),
                                mm = NumbersIn(l[block(6) + 3 + j]);
      CHILD_EXPECT(b.size() == 4 && v.size() == 4 && p3.size() == 4 && q5.size() == 4 && q1.size() == 4);
      if (b.size() != 4 || v.size() != 4 || p3.size() != 4 || p9.size() != 4 || q1.size() != 4) continue;
      CHILD_EXPECT(l[block(6) + 3 + j] == " 0.0 0.0 0.0 0.0");
      for (int i = 0; i < ni; ++i) {
        const int ci = clamp[i], cj = clampJ[j], bottom = Bottom(ci, cj);
        const int pi = i + 1, pj = j + 1;  // the plan point's own indices
        CHILD_EXPECT_NEAR(b[i], Bformheight[pointbed[ci][cj]], 1e-6);
        const double water = 0.25 * (4 * 1.5 + 0.01 * (pj + pj + (pj - 1) + (pj - 1)));
        CHILD_EXPECT_NEAR(v[i], water, 1e-6);
        CHILD_EXPECT_NEAR(p3[i], Pres[bottom + 2], 1e-3);
        CHILD_EXPECT_NEAR(p9[i], Pres[bottom + 2], 1e-3);
        CHILD_EXPECT(q5[i] == 0.0);
        CHILD_EXPECT_NEAR(q1[i], Cwq[1][bottom], 1e-3);
        (void)pi;
      }
    }
    // Velocities at level 2 of the unclamped columns: (0, 0, 0) on the ring.
    const size_t vel = block(7) + 2;
    CHILD_EXPECT(l[vel - 1] == "VECTORS Velocities float");
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const std::vector<double> u = NumbersIn(l[vel + (j - 1) * ni + (i - 1)]);
        CHILD_EXPECT(u.size() == 3);
        if (u.size() != 3) continue;
        const bool inside = i >= 2 && i <= 3 && j >= 2 && j <= 4;
        const int c = inside ? Bottom(i, j) + 1 : 0;
        CHILD_EXPECT(u[0] == (inside ? Cvelx[c] : 0.0) && u[1] == (inside ? Cvely[c] : 0.0));
      }
  });
}

// The 3-D export: the block rule for pressure and velocity, column means
// for the turbulence, the same bytes twice, and a folder in its place.
TEST(ParaViewExport, BlockRuleRepeatAndFailure) {
  ExpectCleanChild([] {
    SmallVtkBlock();
    for (int c = 1; c <= NoCells; ++c) Cgamma[c] = 0.5 * c, Cepsilon[c] = 0.25 * c;
    CHILD_EXPECT(ExportParaView3D());
    const std::string once = ReadFile("ParaView.vtk");
    CHILD_EXPECT(ExportParaView3D() && ReadFile("ParaView.vtk") == once);
    const std::vector<std::string> l = Lines(once);
    const int n = NoPoints, m = NoCells;
    const size_t data = 8 + n + 2 * m;
    CHILD_EXPECT(l.size() == data + 1 + 4 * (2 + n) + 1 + n);
    if (l.size() != data + 1 + 4 * (2 + n) + 1 + n) return;
    CHILD_EXPECT(l[data] == "POINT_DATA " + std::to_string(n) && l[data + 1] == "SCALARS Pressure float");
    CHILD_EXPECT(l[data + 2 + n + 1] == "SCALARS turb_viscosity float");
    CHILD_EXPECT(l[data + 1 + 3 * (2 + n)] == "SCALARS epsilon float");
    CHILD_EXPECT(l[data + 1 + 4 * (2 + n)] == "VECTORS Velocity float");
    // The top point over grid node (2, 2) touches the top cells of four
    // columns.
    const int p = Cpoint7[Bottom(2, 2) + 2];
    const int tops[] = {Bottom(2, 2) + 2, Bottom(3, 3) + 2, Bottom(2, 3) + 2, Bottom(3, 2) + 2};
    double pr = 0, k = 0, u = 0;
    for (int c : tops) pr += Pres[c], k += Ckinen[c], u += Cvelx[c];
    CHILD_EXPECT_NEAR(NumbersIn(l[data + 2 + p])[0], pr / 4, 1e-6);
    CHILD_EXPECT_NEAR(NumbersIn(l[data + 2 * (2 + n) + 2 + p])[0], k / 4, 1e-6);
    CHILD_EXPECT_NEAR(NumbersIn(l[data + 1 + 4 * (2 + n) + p])[0], u / 4, 1e-6);
    // No block: pressure and velocity 0, the turbulence still column means.
    NoBlocks = 0;
    CHILD_EXPECT(ExportParaView3D());
    const std::vector<std::string> z = Lines(ReadFile("ParaView.vtk"));
    CHILD_EXPECT(z.size() == l.size());
    if (z.size() != l.size()) return;
    for (int q = 1; q <= n; ++q) {
      CHILD_EXPECT(z[data + 2 + q] == "0.000000");
      CHILD_EXPECT(z[data + 1 + 4 * (2 + n) + q] == "0.000000 0.000000 0.000000");
      CHILD_EXPECT(z[data + 2 * (2 + n) + 2 + q] == l[data + 2 * (2 + n) + 2 + q]);
    }
    // A folder in place of the file: false, the text, and the process goes on.
    std::remove("ParaView.vtk");
    CHILD_EXPECT(mkdir("ParaView.vtk", 0755) == 0);
    CHILD_EXPECT(!ExportParaView3D());
    CHILD_EXPECT(GetMessageText() == "cannot open file 'ParaView.vtk' (Is a directory)");
    const std::vector<std::string> log = Lines(ReadFile("boogie"));
    CHILD_EXPECT(!log.empty() && log.back() == "cannot open file 'ParaView.vtk' (Is a directory)");
  });
}

// The result writer's series: "P 15" numbers the 3-D file but not the plan
// file; a folder in place of either file gives -3 and the text.
TEST(VtkResultFiles, NamesAndFailures) {
  ExpectCleanChild([] {
    SmallVtkBlock();
    NoExtraVars = 0;
    DebugDumpIter = 100;
    for (int f48 : {10, 11}) {
      ResultFormat = f48;
      CHILD_EXPECT(WriteResultFile() == 0);
    }
    CHILD_EXPECT(FileExists("paru3_00000.vtk") && FileExists("ParaView2.vtk") && !FileExists("ParaViewU3.vtk"));
    DebugDumpIter = 0;
    NumberedResults = 1;
    for (int f48 : {10, 11, 11}) {
      ResultFormat = f48;
      CHILD_EXPECT(WriteResultFile() == 0);
    }
    CHILD_EXPECT(FileExists("paru3_00001.vtk") && FileExists("pav2_00000.vtk") && FileExists("pav2_00001.vtk"));
    NumberedResults = 0;
    for (const char* folder : {"ParaViewU3.vtk", "ParaView2.vtk"}) {
      std::remove(folder);
      CHILD_EXPECT(mkdir(folder, 0755) == 0);
      ResultFormat = std::string(folder) == "ParaView2.vtk" ? 11 : 10;
      CHILD_EXPECT(WriteResultFile() == -3);
      CHILD_EXPECT(GetMessageText() == std::string("cannot open file '") + folder + "' (Is a directory)");
      const std::vector<std::string> log = Lines(ReadFile("boogie"));
      CHILD_EXPECT(!log.empty() && log.back() == std::string("cannot open file '") + folder + "' (Is a directory)");
    }
  });
}

// The 3-D export on two joined blocks: a redirected point's pressure and
// velocity lines are its partner's.
TEST(ParaViewExport, JoinedBlocks) {
  ExpectCleanChild([] {
    StartGridCase();
    FillJoinedB10();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 2 && NoConnSurfaces > 0);
    for (int c = 1; c <= NoCells; ++c) Pres[c] = 1.0 / c, Cvelx[c] = c, Cvely[c] = -0.5 * c, Cvelz[c] = 0.25;
    CHILD_EXPECT(ExportParaView3D());
    const std::vector<std::string> l = Lines(ReadFile("ParaView.vtk"));
    const int n = NoPoints, m = NoCells;
    const size_t data = 8 + n + 2 * m, velocity = data + 1 + 4 * (2 + n);
    CHILD_EXPECT(l.size() == velocity + 1 + n);
    if (l.size() != velocity + 1 + n) return;
    int redirected = 0;
    for (int p = 1; p <= n; ++p) {
      const int q = PointMap[p];
      if (q == p) continue;
      ++redirected;
      CHILD_EXPECT(l[data + 2 + p] == l[data + 2 + q]);
      CHILD_EXPECT(l[velocity + p] == l[velocity + q]);
      CHILD_EXPECT(l[velocity + p] != "0.000000 0.000000 0.000000");
    }
    CHILD_EXPECT(redirected > 0);
  });
}
