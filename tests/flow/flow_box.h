// Test support for the pressure-correction steps: a block of uniform cells
// with its geometry, the ranges of a computation set to the whole block, and
// the bookkeeping of what a step changed.
#pragma once

#include <string>
#include <vector>

#include "model/array.h"
#include "support/cell_box.h"

namespace telvo::test {

// Block 1 over columns 2..ni+1 by 2..nj+1 of dx x dy, `layers` cells of dz
// from z = 0, `metric`, and the cell, face and column ranges of the block.
void BuildFlowBox(int ni, int nj, int layers, double dx = 1.0, double dy = 1.0, double dz = 1.0);
// The same with corners of the caller's (layers of unequal height and the like).
void BuildFlowBox(int ni, int nj, int layers, const CornerFn& corner);

// Cell of layer k (1 = bottom) in column (i, j) of the box, i and j from 1.
int FlowCell(int i, int j, int k = 1);

// The relaxation a driver would set: RelaxU, its inverse, RelaxP.
void SetRelaxation(double relaxU, double relaxP = 0.2);

// Entries 1..n of an array.
std::vector<double> Entries(const Array1<double>& a, int n);
std::vector<double> CellValues(const Array1<double>& a);
std::vector<double> FaceValues(const Array1<double>& a);
// Cells 1..NoCells of `a` from `v`.
void SetCellValues(Array1<double>& a, const std::vector<double>& v);

// In a child: `got` within `tol` of `want`, else a failure naming `what`.
void ExpectNear(const std::string& what, double got, double want, double tol);
// In a child: equal bit for bit, else a failure naming `what` and the first entry that differs.
void ExpectSame(const std::string& what, const std::vector<double>& got, const std::vector<double>& want);

}  // namespace telvo::test
