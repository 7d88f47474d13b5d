// WriteSectionVtk: for every point of `interpol` a vertical line of nk + 1
// levels from the water surface down, through the four columns around the
// point, with the horizontal speed, as layout C of the VTK files.  The levels
// keep all four weights and place the nearest column's share at its bottom
// face once that column has ended; the speeds drop a column once it has
// ended.  A point without a top cell within 10,000 m gets levels and speeds
// 0.0.
#include <cmath>
#include <cstdio>
#include <vector>

#include "files/numbered_names.h"
#include "files/point_list.h"
#include "files/point_results.h"
#include "files/vtk_layout.h"
#include "model/model.h"

namespace telvo {

namespace {

// The levels of one point, from the water surface down.
void SectionLevels(PointCells p, double* level) {
  const int lines = NoGridLinesK + 1;
  const double W = p.WeightSum();
  if (!(W > 0.0)) {
    for (int k = 0; k < lines; ++k) level[k] = 0.0;
    return;
  }
  bool bottom = false;
  for (int k = 0; k < lines; ++k) {
    if (k >= 2) {
      bottom = bottom || ListCell(Ccellb[p.cell[0]]) == 0;
      for (int n = 0; n < 4; ++n)
        if (p.cell[n] != 0 && ListCell(Ccellb[p.cell[n]]) != 0) p.cell[n] = Ccellb[p.cell[n]];
    }
    double sum = 0.0;
    for (int n = 0; n < 4; ++n)
      if (p.cell[n] != 0) sum += p.weight[n] * (Czcenter[p.cell[n]] + (k == 0 ? Ckdist[p.cell[n]] : 0.0));
    if (bottom) sum -= p.weight[0] * Ckdist[p.cell[0]];
    level[k] = sum / W;
  }
}

// The horizontal speeds of one point, from the top cells down.
void SectionSpeeds(PointCells p, double* speed) {
  for (int k = 0; k <= NoGridLinesK; ++k) {
    if (k >= 2) StepDownToBottom(p);
    double sum = 0.0;
    for (int n = 0; n < 4; ++n) {
      const int c = p.cell[n];
      if (c != 0) sum += p.weight[n] * std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]);
    }
    speed[k] = sum / p.WeightSumFloored();
  }
}

}  // namespace

int WriteSectionVtk() {
  const PointListLimits limits = PointListLimitsOf(12);
  const int np = ReadPointList(limits.chars, limits.points);
  if (np < 0) return 0;
  OutputFile out;
  FILE* f = OpenResultSideFile(out, Pav2Series, "ParaView2.vtk");
  if (!f) return UnopenedOutput("ParaView2.vtk");
  const int lines = NoGridLinesK + 1;
  std::vector<double> distance(np), level((size_t)np * lines), speed((size_t)np * lines);
  double S = 0.0;
  for (int m = 0; m < np; ++m) {
    const double x = PointListX[m], y = PointListY[m];
    if (m >= 1) {
      const double dx = x - PointListX[m - 1], dy = y - PointListY[m - 1];
      S += std::sqrt(dx * dx + dy * dy);
    }
    distance[m] = S;
    int corner = 1;
    NearestCell[m] = NearestTopCell(x, y, &corner);
    const PointCells p = CellsAroundTop(NearestCell[m], x, y, corner);
    SectionLevels(p, &level[(size_t)m * lines]);
    SectionSpeeds(p, &speed[(size_t)m * lines]);
  }
  WriteVtkHeader(f, VtkLayout::Section);
  WriteSectionGrid(f, VtkSection{np, NoGridLinesK, distance.data(), level.data(), speed.data()});
  return CloseOutput(out) ? 0 : -3;
}

}  // namespace telvo
