// Test support of the turbulence tests: the bundled channel loaded as run
// letter U does, and a small box built by the cell-list builder.  Both run
// inside a child process (see support/child.h) in its working folder.
#pragma once

#include <string>

#include "model/array.h"

namespace telvo::test::turb {

// examples/channel: 50 x 5 columns of 2 m x 2 m, 10 cells of 0.1 m each
// (2500 cells, Ckdist 0.05, top faces of 4 m2), loaded as run letter U
// loads it with `extraControl` added to its control file; then
// InterpolateVariables where the column arrays exist, and CellFirst..CellLast
// the whole list.
void LoadChannel(const std::string& extraControl = "");

// A box of 3 x 3 columns of 1 m x 1 m, 10 layers of 0.1 m (bed at 0, surface
// at 1 m), built by Unstructure and metric; CellFirst..CellLast = 1..90.
void LoadBox(const std::string& extraControl = "");
// Cell of column (i, j) (1..3 each) and layer k (1 at the bed) of the box.
int BoxCell(int i, int j, int k);

// The settings of the eddy viscosity, the production and the wind back at
// their defaults, `Equation` 1, no block constant.
void ResetTurbulenceSettings();

// k, epsilon and the velocity (u, 0, 0) in every cell.
void SetUniformFlow(double k, double eps, double u);

// Reports (inside the child) the first cell of first..last whose value is
// not within `rel` (relative) of `want`.
void ChildExpectAll(const char* what, const Array1<double>& a, int first, int last, double want, double rel = 1e-12);

// The first cell where two arrays differ in any bit over first..last, 0 when none.
int FirstBitDifference(const Array1<double>& a, const double* b, int first, int last);

}  // namespace telvo::test::turb
