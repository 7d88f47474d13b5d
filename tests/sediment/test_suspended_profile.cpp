// The equilibrium suspension of a level flume does not hang on the number of
// layers: 0.39 m of water at 0.51 m/s over sand of 0.16 mm (fall velocity
// 0.013 m/s) on a bed of roughness 0.025 m, 100 m long in 25 x 2 columns,
// its inflow profile taken from its own outflow end ("F 174" 1), and 15
// minutes of sediment from clear water ("F 37" 2, van Rijn's reference value
// carried from its level to the bottom cell, "F 60" 1).  At x = 82 m the
// suspension has settled to its equilibrium, and its load is somewhat below
// what the Rouse profile through the bottom cell's value carries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

namespace {

constexpr int Columns = 25, Across = 2;
constexpr double kProfileLength = 100.0, kProfileWidth = 0.5, kProfileDepth = 0.39, kProfileFall = 0.013;

// `unstruc` with the block and the two groups but no cells, and
// `koordina`: letter Y builds the cells.
void WriteLevelFlume(const TempDir& d, int layers) {
  std::string koordina, unstruc = "1 0 0 1 0 0 0 0\n";
  char line[200];
  for (int i = 1; i <= Columns + 1; ++i)
    for (int j = 1; j <= Across + 1; ++j) {
      std::snprintf(line, sizeof line, "%d %d %f %f 0.0 %f\n", i, j, (i - 1) * kProfileLength / Columns,
                    (j - 1) * kProfileWidth / Across, kProfileDepth);
      koordina += line;
    }
  std::snprintf(line, sizeof line, "2 %d 2 %d 0 1 %d 1 0 1 1 0 1 0 1 0 0 0.0 0.0\n", Columns + 1, Across + 1,
                layers + 1);
  unstruc += line;
  for (int inflow : {1, 0}) {
    std::snprintf(line, sizeof line, "%d 0 0 1 151 0 %d 99.5 0.0\n\n", inflow, Across);
    unstruc += line;
    for (int j = 0; j < Across; ++j) {
      std::snprintf(line, sizeof line, "%f %f\n", inflow ? 0.0 : kProfileLength, (j + 0.5) * kProfileWidth / Across);
      unstruc += line;
    }
  }
  for (int g = 3; g <= 9; ++g) unstruc += "1 0 0 1 151 0 0 0.0 0.0\n\n";
  for (int r = 0; r < 10; ++r) unstruc += "0 0 0.0 \n";
  for (int i = 0; i < Columns + 3; ++i) {
    for (int j = 0; j < Across + 3; ++j) unstruc += " 0";
    unstruc += "\n";
  }
  WriteFile(d.file("koordina"), koordina);
  WriteFile(d.file("unstruc"), unstruc);
}

std::string Control(int layers, const std::string& stage) {
  return "T level flume\n" + stage + "G 1 " + std::to_string(Columns + 2) + " " + std::to_string(Across + 2) + " " +
         std::to_string(layers + 1) +
         " 1\nW 1 50.0 1.0 0.39\nF 16 0.025\nF 64 11\nF 192 4.0\nF 70 1\nF 174 1\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\n"
         "K 5 0 0 0 1 0 0\nF 41 1.0\n";
}

const char* const SedimentStage =
    "F 2 URS\nK 1 15 50000\nF 33 60 5\nS 1 0.00016 0.013\nN 0 1 1.0\nF 26 0.6\nF 37 2\nF 106 0.05\nF 10 R\n"
    "F 60 1 0\nF 90 4\nF 103 4\nF 255 2\n";

// One column's layers from the bed up: u, k and the concentration.
struct ProfileLayer {
  double u, k, c;
};

// The mean of the columns across at grid column i of the computed flume.
std::vector<ProfileLayer> ComputedColumn(int layers) {
  TempDir d;
  WriteLevelFlume(d, layers);
  WriteFile(d.file("control"), Control(layers, "F 2 UYHWM\nK 1 5000 50000\n"));
  EXPECT_EQ(RunEngine(d.path).status, 0) << ReadFile(d.file("boogie"));
  WriteFile(d.file("control"), Control(layers, SedimentStage));
  EXPECT_EQ(RunEngine(d.path).status, 0) << ReadFile(d.file("boogie"));
  const ResultFile r = ReadResultFile(d.file("result"));
  const std::vector<std::string> conc = Lines(ReadFile(d.file("con2res")));
  std::vector<ProfileLayer> column(layers, ProfileLayer{0, 0, 0});
  const int cells = Columns * Across * layers;
  if (!r.ok || (int)r.cells.size() != cells + 1 || (int)conc.size() != cells + 1) {
    ADD_FAILURE() << "no result of " << layers << " layers";
    return column;
  }
  const int i = 22;
  for (int j = 0; j < Across; ++j)
    for (int m = 0; m < layers; ++m) {
      // The cells are numbered column by column from the bed up, j outer.
      const int c = (j * Columns + i - 2) * layers + m + 1;
      column[m].u += r.cells[c][0] / Across;
      column[m].k += r.cells[c][3] / Across;
      column[m].c += NumbersIn(conc[c])[1] / Across;
    }
  return column;
}

// The suspended load, m2/s of sediment volume.
double Load(const std::vector<ProfileLayer>& column) {
  double q = 0.0;
  for (const ProfileLayer& l : column) q += l.u * l.c * kProfileDepth / column.size();
  return q;
}

// The Rouse profile through the bottom cell's value at the height z of
// layer m; u* = sqrt(0.3 k) of the bottom cell, as the reference value is
// carried.
double Rouse(const std::vector<ProfileLayer>& column, int m) {
  const double dz = kProfileDepth / column.size(), zb = 0.5 * dz, z = (m + 0.5) * dz;
  const double Z = 2.5 * kProfileFall / std::sqrt(0.3 * column[0].k);
  return column[0].c * std::pow((kProfileDepth - z) / z * zb / (kProfileDepth - zb), Z);
}

double RouseRatio(const std::vector<ProfileLayer>& column, int m) { return column[m].c / Rouse(column, m); }

// The load the Rouse profile carries with the computed velocities.
double RouseLoad(const std::vector<ProfileLayer>& column) {
  double q = 0.0;
  for (size_t m = 0; m < column.size(); ++m) q += column[m].u * Rouse(column, (int)m) * kProfileDepth / column.size();
  return q;
}

TEST(SuspendedProfile, TheLoadConvergesWithTheLayers) {
  const std::vector<ProfileLayer> eight = ComputedColumn(8), sixteen = ComputedColumn(16);
  const double q8 = Load(eight), q16 = Load(sixteen);
  const double r8 = q8 / RouseLoad(eight), r16 = q16 / RouseLoad(sixteen);
  std::printf("suspended load: 8 layers %.4e, 16 layers %.4e m2/s; %.3f and %.3f of the Rouse profile's\n", q8, q16,
              r8, r16);
  // Rouse's parabolic diffusivity carries somewhat more: the k-epsilon
  // viscosity lies below it at mid-depth.  The flow's diffusivity taken as
  // the epsilon equation leaves it, 1/1.3 of the eddy viscosity, carried
  // 0.73 and 0.65 of it, and less with more layers.
  for (double r : {r8, r16}) {
    EXPECT_GT(r, 0.85);
    EXPECT_LT(r, 1.0);
  }
  EXPECT_LT(std::fabs(q8 / q16 - 1.0), 0.05);
  // A quarter and a half of the depth up: the k-epsilon diffusivity stays
  // somewhat below the parabolic one there.
  for (int m : {4, 8}) {
    SCOPED_TRACE(m);
    EXPECT_GT(RouseRatio(sixteen, m), 0.6);
    EXPECT_LT(RouseRatio(sixteen, m), 1.05);
  }
}

}  // namespace
