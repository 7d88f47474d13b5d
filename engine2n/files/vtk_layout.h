// The three layouts of the legacy VTK files (ASCII, version 2.0) that the
// result writer and the desktop exports write: A, the whole cell list as
// hexahedra with values at its points; B, the plan of one block on the bed
// with one value per column; C, a vertical section two points thick.  The
// writers stream through stdio and say which values go into the data blocks.
#pragma once

#include <cstdio>

#include "model/model.h"

namespace telvo {

enum class VtkLayout { Unstructured, Plan, Section };

// The three common lines with the layout's title line ("TELVO 2 %s \n",
// "TELVO 2 2011 %s \n", "TELVO 1 %s \n"; the title of "T" without its
// leading blank).
void WriteVtkHeader(FILE* f, VtkLayout layout);

// A data-block name as the legacy readers read it back: every blank inside
// the name as "%20"; trailing blanks stay, they read as separators.
void WriteVtkName(FILE* f, const char* name);

// The result writer's scalar header: "\nSCALARS ", the name, " float\n",
// "LOOKUP_TABLE default\n".
void WriteVtkScalarHeader(FILE* f, const char* name);

// Layout A: the points and cells written (the live counts, bounded by the
// arrays that hold them).
int VtkPointCount();
int VtkCellCount();
// Layout A, lines 4 to 11: points, the empty line, cells and cell types.
void WriteUnstructuredMesh(FILE* f);

// Layout A up to its data blocks: the header, FillPointIndices, the mesh,
// BuildPointMap and "POINT_DATA"; returns the points written.  The caller
// holds PointArraysLock until its last data block.
int WriteUnstructuredStart(FILE* f);

// Layout B: plan point (i, j) of a block, i from IFirst - 1 to ILast + 1, j
// from JFirst - 1 to JLast + 1: the two node indices a, b of i and c, d of j
// whose four nodes it is the mean of, and the column (ci, cj) clamped into
// the block that gives its value.
struct PlanPoint {
  int i, j, a, b, c, d, ci, cj;
};
PlanPoint PlanPointAt(const BlockRecord& block, int i, int j);
// The mean of value(i, j) over the plan point's four nodes.
template <class Value>
double PlanNodeMean(const PlanPoint& p, Value value) {
  return 0.25 * (value(p.a, p.c) + value(p.b, p.c) + value(p.b, p.d) + value(p.a, p.d));
}
int PlanPointsI(const BlockRecord& block);  // NI
int PlanPointsJ(const BlockRecord& block);  // NJ
// Layout B, lines 4 to 9: dimensions, the points on the bed, the empty line,
// "POINT_DATA".
void WritePlanGrid(FILE* f, const BlockRecord& block);
// One value of a plan scalar block: " 0.0" below 1e-14 in magnitude, else
// " %lg"; the caller ends each row of NI values with "\n".
void WritePlanValue(FILE* f, double value);
// Calls visit(PlanPoint) for every plan point in file order; `rowEnd()`
// after each row.
template <class Visit, class RowEnd>
void ForPlanPoints(const BlockRecord& block, Visit visit, RowEnd rowEnd) {
  for (int j = block.JFirst - 1; j <= block.JLast + 1; ++j) {
    for (int i = block.IFirst - 1; i <= block.ILast + 1; ++i) visit(PlanPointAt(block, i, j));
    rowEnd();
  }
}

// Layout C, lines 4 to 13, from the caller's section: np points, each with
// its distance along the section and nk + 1 levels and velocities from the
// water surface downwards (level[m * (nk + 1) + k], the same for velocity).
struct VtkSection {
  int np = 0, nk = 0;
  const double* distance = nullptr;
  const double* level = nullptr;
  const double* velocity = nullptr;
};
void WriteSectionGrid(FILE* f, const VtkSection& s);

}  // namespace telvo
