#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "flow/face_fluxes.h"
#include "flow_box.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A row of four one-metre cubes: U = 1 m/s, `CinvAp` 0.001, `RelaxU` 0.5,
// P = 0, 0, 1000, 1000 Pa.
void BuildCubeRow() {
  BuildFlowBox(4, 1, 1);
  SetRelaxation(0.5);
  const double p[4] = {0, 0, 1000, 1000};
  for (int i = 1; i <= 4; ++i) {
    const int c = FlowCell(i, 1);
    Cvelx[c] = 1.0;
    CinvAp[c] = 0.001;
    Pres[c] = p[i - 1];
  }
}

// Face between cube i and cube i + 1.
int InnerFace(int i) { return Csurfe[FlowCell(i, 1)]; }

TEST(FaceFluxes, CubeRowBySetting) {
  struct Row {
    const char* name;
    const char* control;
    std::function<void()> setup;
    double flux[3];
  };
  const Row rows[] = {
      {"defaults", "", nullptr, {1000, 0, 1000}},
      {"F 21 -1", "F 21 -1\n", nullptr, {1000, 0, 1000}},
      {"F 113 3", "F 113 3\n", nullptr, {1500, 0, 1500}},
      {"F 113 4", "F 113 4\n", nullptr, {1200, 800, 1200}},
      {"F 113 5", "F 113 5\n", nullptr, {1000, 0, 1000}},
      {"F 21 0", "F 21 0\n", nullptr, {1000, 1000, 1000}},
      {"linear pressure", "",
       [] {
         for (int i = 1; i <= 4; ++i) Pres[FlowCell(i, 1)] = 100.0 * (i - 1);
       },
       {1000, 1000, 1000}},
      {"baroclinic, F 40 1", "F 69 0 0 0 0 0 1 0\nF 40 1\n",
       [] {
         for (int i = 1; i <= 4; ++i) Pres[FlowCell(i, 1)] = 0.0;
         Fbaro[InnerFace(2)] = 1e-4;
       },
       {1000, 998.038, 1000}},
      {"baroclinic, F 40 0.5", "F 69 0 0 0 0 0 1 0\nF 40 0.5\n",
       [] {
         for (int i = 1; i <= 4; ++i) Pres[FlowCell(i, 1)] = 0.0;
         Fbaro[InnerFace(2)] = 1e-4;
       },
       {1000, 999.019, 1000}},
      // The edge variant overrides F 113 and doubles K beside a marked cell.
      {"F 235 13 over F 113 3", "F 235 13\nF 113 3\n", [] { Ctrekant[FlowCell(2, 1)] = 1; }, {1000, -1000, 1000}},
      // The piezometric variant overrides F 113; level side faces compare P alone.
      {"F 36 11 over F 113 4", "F 36 11\nF 113 4\n", nullptr, {1000, 0, 1000}},
      // F 61 averages with the old velocities (0) only in a transient run.
      {"F 61 0.5, transient", "F 33 10 1\nF 61 0.5\n", nullptr, {500, -500, 500}},
      {"F 61 0.5, steady", "F 61 0.5\n", nullptr, {1000, 0, 1000}},
  };
  for (const Row& row : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control);
      BuildCubeRow();
      if (row.setup) row.setup();
      FaceFluxes(1, NoSurfaces);
      for (int i = 1; i <= 3; ++i)
        ExpectNear("face " + std::to_string(i) + "-" + std::to_string(i + 1), Fflux[InnerFace(i)], row.flux[i - 1],
                   1e-9);
      // Boundary faces carry nothing.
      ExpectNear("west end", Fflux[Csurfw[FlowCell(1, 1)]], 0.0, 0.0);
      ExpectNear("top face", Fflux[Csurft[FlowCell(2, 1)]], 0.0, 0.0);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << row.name << "\n" << r.failures;
  }
}

TEST(FaceFluxes, UnknownSchemeKeepsFluxesAndBlockBoundaryFacesAreCleared) {
  ExpectCleanChild([] {
    StartCellTest("F 113 9\n");
    BuildCubeRow();
    for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 7.0;
    NoNestEntries = 2;
    NestSurf[1] = InnerFace(1);
    NestSurf[2] = InnerFace(3);
    FaceFluxes(1, NoSurfaces);
    for (int f = 1; f <= NoSurfaces; ++f)
      ExpectNear("face " + std::to_string(f), Fflux[f], f == InnerFace(1) || f == InnerFace(3) ? 0.0 : 7.0, 0.0);
    // The sixth F 69 value turns F 113 9 into the baroclinic variant.
    FaceFluxVariant = 1;
    FaceFluxes(1, NoSurfaces);
    ExpectNear("baroclinic face 2-3", Fflux[InnerFace(2)], 1000 * (1 - 0.002 * 500), 1e-9);
    // An empty range computes nothing but still clears the listed faces.
    for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 7.0;
    FaceFluxes(5, 4);
    for (int f = 1; f <= NoSurfaces; ++f)
      ExpectNear("empty range, face " + std::to_string(f), Fflux[f],
                 f == InnerFace(1) || f == InnerFace(3) ? 0.0 : 7.0, 0.0);
  });
}

// Thin cells of a column, and top faces from the cell's
// own velocity; with "F 36" 50 (without "F 226" 1) not through the free
// surface, where its pressure correction has no condition.
TEST(FaceFluxes, ThinFaceLimitAndTopFaces) {
  struct Row {
    const char* control;
    double inner, top;  // flux through the face inside the column and the top face
  };
  // Two layers of 0.01 m in 1 m columns: r = 0.005, L = 0.005 x 1 m/s x 1 m2 x 1000.
  const Row rows[] = {{"", 1000, 0}, {"F 203 4\n", 5, 0}, {"F 226 1\n", 1000, 1000},
                      {"F 226 1\nF 33 10 1\nF 61 0.5\n", 500, 500}, {"F 36 50\n", 1000, 0},
                      {"F 36 50\nF 226 1\n", 1000, 1000}};
  for (const Row& row : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control);
      BuildFlowBox(2, 1, 2, 1.0, 1.0, 0.01);
      SetRelaxation(0.5);
      for (int c = 1; c <= NoCells; ++c) {
        Cvelx[c] = 1.0;
        Cvelz[c] = 1.0;
        CinvAp[c] = 0.001;
      }
      FaceFluxes(1, NoSurfaces);
      const int bottom = FlowCell(1, 1, 1), top = FlowCell(1, 1, 2);
      ExpectNear("inner face", Fflux[Csurft[bottom]], row.inner, 1e-9);
      ExpectNear("top face", Fflux[Csurft[top]], row.top, 1e-9);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << row.control << "\n" << r.failures;
  }
}

}  // namespace
