// A VTK file names the point it writes k-th as k - 1; the cell list's
// corners are written in their own order, which is the VTK hexahedron's.
#include "files/vtk_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/point_map.h"

namespace telvo {

namespace {

// An empty title is tested first, because TitleText + 1 would then point past the terminating
// null.
const char* Title() { return TitleText[0] != '\0' ? TitleText + 1 : ""; }

// A node outside the array, or an array without storage, counts as 0.0. PlanNodeMean still takes a
// quarter of each of its four nodes, so such a node pulls the mean towards zero.
double GridAt(const Array2<double>& g, int i, int j) {
  return !g.empty() && i >= 0 && j >= 0 && i < g.dim(0) && j < g.dim(1) ? g[i][j] : 0.0;
}

// Index 1 of the third dimension is the bed level; index 0 holds the number of the bottom cell, so
// a grid with only that entry gives 0.0.
double BedAt(int i, int j) {
  return !GridZ.empty() && i >= 0 && j >= 0 && i < GridZ.dim(0) && j < GridZ.dim(1) && GridZ.dim(2) > 1
             ? GridZ[i][j][1]
             : 0.0;
}

// One direction of the plan point rule: the node indices and the column of
// index n in the block's columns first..last.
void PlanIndices(int n, int first, int last, int& lo, int& hi, int& column) {
  // Column n lies between nodes n - 1 and n, so columns first..last have nodes first - 1..last.
  // With first = 2 and last = 5, n = 1 gives nodes 1, 1 and column 2; n = 3 gives nodes 2, 3 and
  // column 3; n = 6 gives nodes 5, 5 and column 5. The doubled node puts the outermost points on
  // the block's edge.
  if (n <= first - 1) {
    lo = hi = first - 1;
    column = first;
  } else if (n >= last + 1) {
    lo = hi = last;
    column = last;
  } else {
    lo = n - 1;
    hi = n;
    column = n;
  }
}

}  // namespace

void WriteVtkHeader(FILE* f, VtkLayout layout) {
  std::fputs("# vtk DataFile Version 2.0\n", f);
  switch (layout) {
    case VtkLayout::Unstructured:
      std::fprintf(f, "TELVO 2 %s \n", Title());
      break;
    case VtkLayout::Plan:
      std::fprintf(f, "TELVO 2 2011 %s \n", Title());
      break;
    case VtkLayout::Section:
      std::fprintf(f, "TELVO 1 %s \n", Title());
      break;
  }
  std::fputs("ASCII\n", f);
}

void WriteVtkName(FILE* f, const char* name) {
  // Only blanks before this end are encoded: "Water_Quality_3 " keeps its last blank, while
  // "Secondary current angle" becomes "Secondary%20current%20angle".
  std::size_t end = std::strlen(name);
  while (end > 0 && name[end - 1] == ' ') --end;
  for (std::size_t k = 0; k < end; ++k) {
    if (name[k] == ' ')
      std::fputs("%20", f);
    else
      std::fputc(name[k], f);
  }
  std::fputs(name + end, f);
}

void WriteVtkScalarHeader(FILE* f, const char* name) {
  std::fputs("\nSCALARS ", f);
  WriteVtkName(f, name);
  std::fputs(" float\nLOOKUP_TABLE default\n", f);
}

int VtkPointCount() {
  // Points are numbered from 1 and element 0 is not written, hence the 1 taken off the size. Empty
  // arrays give room = -1, which the next line raises to 0.
  const idx_t room = std::min({Pointx.size(), Pointy.size(), Pointz.size()}) - 1;
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoPoints, room));
}

int VtkCellCount() {
  const idx_t room = std::min({Cpoint1.size(), Cpoint2.size(), Cpoint3.size(), Cpoint4.size(), Cpoint5.size(),
                               Cpoint6.size(), Cpoint7.size(), Cpoint8.size()}) -
                     1;
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoCells, room));
}

void WriteUnstructuredMesh(FILE* f) {
  const int n = VtkPointCount(), m = VtkCellCount();
  std::fputs("DATASET UNSTRUCTURED_GRID\n", f);
  std::fprintf(f, "POINTS %d float\n", n);
  for (int p = 1; p <= n; ++p) std::fprintf(f, "%lf %lf %lf\n", Pointx[p], Pointy[p], Pointz[p]);
  std::fputs("\n", f);
  // The second number is the count of integers that follow: 8 and eight corners for each cell, so
  // 2 cells announce 18.
  std::fprintf(f, "CELLS %d %d\n", m, 9 * m);
  for (int c = 1; c <= m; ++c)
    std::fprintf(f, "8 %d %d %d %d %d %d %d %d\n", Cpoint1[c] - 1, Cpoint2[c] - 1, Cpoint3[c] - 1, Cpoint4[c] - 1,
                 Cpoint5[c] - 1, Cpoint6[c] - 1, Cpoint7[c] - 1, Cpoint8[c] - 1);
  std::fprintf(f, "CELL_TYPES %d\n", m);
  // Type 12 is the hexahedron of the VTK format.
  for (int c = 1; c <= m; ++c) std::fputs("12\n", f);
}

int WriteUnstructuredStart(FILE* f) {
  FillPointIndices();
  WriteVtkHeader(f, VtkLayout::Unstructured);
  WriteUnstructuredMesh(f);
  BuildPointMap();
  // The same count as in the POINTS line, which the format requires of POINT_DATA; NoPoints and
  // the point arrays must not change between the two.
  const int points = VtkPointCount();
  std::fprintf(f, "POINT_DATA %d\n", points);
  return points;
}

PlanPoint PlanPointAt(const BlockRecord& block, int i, int j) {
  PlanPoint p{i, j, 0, 0, 0, 0, 0, 0};
  PlanIndices(i, block.IFirst, block.ILast, p.a, p.b, p.ci);
  PlanIndices(j, block.JFirst, block.JLast, p.c, p.d, p.cj);
  return p;
}

// One point for each column and one more at either end: IFirst = 2 and ILast = 5 give points 1 to
// 6, and 5 - 2 + 3 = 6. ForPlanPoints must visit exactly this many.
int PlanPointsI(const BlockRecord& block) { return std::max(0, block.ILast - block.IFirst + 3); }
int PlanPointsJ(const BlockRecord& block) { return std::max(0, block.JLast - block.JFirst + 3); }

void WritePlanGrid(FILE* f, const BlockRecord& block) {
  const int ni = PlanPointsI(block), nj = PlanPointsJ(block);
  std::fputs("DATASET STRUCTURED_GRID\n", f);
  std::fprintf(f, "DIMENSIONS %d %d %d\n", ni, nj, 1);
  std::fprintf(f, "POINTS %d float\n", ni * nj);
  // The inner loop runs over i, the first of the DIMENSIONS, as a structured grid expects its
  // points. Each point ends its own line, so nothing is left to do at the end of a row.
  ForPlanPoints(
      block,
      [f](const PlanPoint& p) {
        const double x = PlanNodeMean(p, [](int i, int j) { return GridAt(GridX, i, j); });
        const double y = PlanNodeMean(p, [](int i, int j) { return GridAt(GridY, i, j); });
        const double z = PlanNodeMean(p, BedAt);
        std::fprintf(f, "%lf %lf %lf\n", x, y, z);
      },
      [] {});
  std::fputs("\n", f);
  std::fprintf(f, "POINT_DATA %d\n", ni * nj);
}

void WritePlanValue(FILE* f, double value) {
  if (std::fabs(value) < 1e-14)
    std::fputs(" 0.0", f);
  else
    std::fprintf(f, " %lg", value);
}

void WriteSectionGrid(FILE* f, const VtkSection& s) {
  // With no points or no levels the loops below do not run, and the section's pointers, null by
  // default, are not read.
  const int np = std::max(0, s.np), levels = std::max(0, s.nk + 1);
  std::fputs("DATASET STRUCTURED_GRID\n", f);
  // The first dimension varies fastest, so the loops nest as k inside m inside the layer. With nk
  // = 3, level k = 1 of point m = 2 is element 2 * 4 + 1 = 9.
  std::fprintf(f, "DIMENSIONS %d %d %d\n", s.nk + 1, np, 2);
  std::fprintf(f, "POINTS %d float\n", 2 * np * levels);
  // The second layer lies 0.01 m beside the first, with the same values.
  for (const double y : {0.0, 0.01})
    for (int m = 0; m < np; ++m)
      for (int k = 0; k < levels; ++k) std::fprintf(f, "%lf %lf %lf\n", s.distance[m], y, s.level[m * levels + k]);
  std::fprintf(f, "\nPOINT_DATA %d\n", 2 * np * levels);
  std::fputs("SCALARS Velocities float\n", f);
  std::fputs("LOOKUP_TABLE default\n", f);
  // Both layers get the same velocities, in the order of the points above; another order would
  // attach values to the wrong points.
  for (int layer = 0; layer < 2; ++layer)
    for (int m = 0; m < np; ++m) {
      for (int k = 0; k < levels; ++k) std::fprintf(f, "%lf ", s.velocity[m * levels + k]);
      std::fputs("\n", f);
    }
}

}  // namespace telvo
