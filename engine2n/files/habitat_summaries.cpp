// Column walks go up through `Ccellt` and down through `Ccellb`, each bounded
// by the cell count, so a broken link cannot hold a write.
#include "files/habitat_summaries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/numbered_names.h"
#include "files/point_list.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

namespace {

// The bed cells of the current computation's range; before any computation
// has set one (after letters U, R and M) those of the whole cell list.
template <class Visit>
void ForBedCells(Visit visit) {
  const bool ranged = CellLast >= 1;
  const int first = ranged ? std::max(CellFirst, 1) : 1, last = ranged ? std::min(CellLast, NoCells) : NoCells;
  for (int c = first; c <= last && ListCell(c) != 0; ++c)
    if (Ccellb[c] == 0) visit(c);
}

int TopOf(int c) {
  for (int n = 0; n < NoCells && ListCell(Ccellt[c]) != 0; ++n) c = Ccellt[c];
  return c;
}

// Half the depth of the column of bed cell c, and its depth-averaged speed.
void ColumnDepthSpeed(int c, double& depth, double& speed) {
  double H = 0.0, sum = 0.0;
  for (int n = 0; n < NoCells && c != 0; ++n, c = ListCell(Ccellt[c])) {
    H += Ckdist[c];
    sum += Ckdist[c] * std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]);
  }
  depth = 2.0 * H;
  speed = H > 0.0 ? sum / H : 0.0;
}

// The class rule with its 0.01; still water (largest value 0) is class 0.
int ClassOf(double value, double largest) {
  if (!(largest > 0.0)) return 0;
  const int k = (int)(20.0 * value / largest - 0.01);
  return std::clamp(k, 0, 19);
}

double BottomArea(int c) {
  const int f = Csurfb[c];
  return f >= 1 && f < Fareas.size() ? Fareas[f] : 0.0;
}

int FaceOf(int f) { return f >= 1 && f < Fareas.size() ? f : 0; }

double SlopingFraction() {
  double sloping = 0.0, other = 0.0;
  ForBedCells([&](int c) {
    const int t = TopOf(c), f = FaceOf(Csurfb[c]);
    const double u = Cvelx[t], v = Cvely[t];
    const double nx = Fvec_x[f], ny = Fvec_y[f], nz = std::clamp(Fvec_z[f], -1.0, 1.0);
    const double cosine = (u * nx + v * ny) / std::sqrt((nx * nx + ny * ny) * (u * u + v * v) + 1e-20);
    (cosine * std::acos(nz) > 0.2967 ? sloping : other) += Fareas[f];
  });
  return sloping / (1e-20 + sloping + other);
}

// From the middle of block 1 to the south edge of its row, then north
// column by column through the east faces.
void CrossSection(double& flux, double& velocityArea) {
  flux = velocityArea = 0.0;
  if (NoBlocks < 1) return;
  const int i0 = Blocks[1].ILast / 2, j0 = Blocks[1].JLast / 2;
  if (i0 < 1 || j0 < 1 || i0 - 1 > NoGridLinesI + 1 || j0 - 1 > NoGridLinesJ + 1) return;
  const double stored = GridZ[i0 - 1][j0 - 1][0];
  int c = stored >= 1.0 && stored <= NoCells ? ListCell((int)stored) : 0;
  if (c == 0) return;
  c = TopOf(c);
  for (int n = 0; n < NoCells && ListCell(Ccells[c]) != 0; ++n) c = Ccells[c];
  for (int columns = 0; columns < NoCells && c != 0; ++columns, c = ListCell(Ccelln[c])) {
    for (int x = c, n = 0; x != 0 && n < NoCells; x = ListCell(Ccellb[x]), ++n) {
      const int f = FaceOf(Csurfe[x]);
      flux += Fflux[f];
      velocityArea += Cvelx[x] * Fareas[f];
    }
  }
}

}  // namespace

int WriteHabitat() {
  double largestDepth = 0.0, largestSpeed = 0.0;
  ForBedCells([&](int c) {
    double depth, speed;
    ColumnDepthSpeed(c, depth, speed);
    largestDepth = std::max(largestDepth, depth);
    largestSpeed = std::max(largestSpeed, speed);
  });
  double depthArea[20] = {}, speedArea[20] = {};
  ForBedCells([&](int c) {
    double depth, speed;
    ColumnDepthSpeed(c, depth, speed);
    depthArea[ClassOf(depth, largestDepth)] += BottomArea(c);
    speedArea[ClassOf(speed, largestSpeed)] += BottomArea(c);
  });
  OutputFile out;
  FILE* f = OpenOutput(out, "habitat");
  if (!f) {
    SkippedOutput("habitat");
    return 0;
  }
  std::fputs("Depth (m), area (m2), velocity (m/s), area(m2)\n", f);
  for (int k = 1; k <= 20; ++k)
    std::fprintf(f, "%lf %lf %lf %lf\n", largestDepth * k / 20, depthArea[k - 1], largestSpeed * k / 20,
                 speedArea[k - 1]);
  return CloseOutput(out) ? 0 : -3;
}

bool SpecialOutputChoosesOutput(int f212) { return f212 == 8 || f212 == 9 || f212 == 12; }

int WriteSpecialOutput() {
  if (SpecialOutput != 8 && SpecialOutput != 9) return 0;
  OutputFile out;
  FILE* f = OpenOutput(out, "boogie.spe");
  if (!f) {
    SkippedOutput("boogie.spe");
    return 0;
  }
  if (SpecialOutput == 8) {
    std::fprintf(f, "Fraction of sloping area: %lf\n", SlopingFraction());
  } else {
    double flux, velocityArea;
    CrossSection(flux, velocityArea);
    std::fprintf(f, "Discharge (l/s): flux: %lf, velocity*area: %lf\n", flux, 1000.0 * velocityArea);
  }
  return CloseOutput(out) ? 0 : -3;
}

}  // namespace telvo
