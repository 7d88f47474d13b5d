// Test support for the momentum sources: boxes of cells with their geometry,
// and the bookkeeping of what a source routine changed.
#pragma once

#include <string>
#include <vector>

#include "model/array.h"
#include "support/cell_box.h"

namespace telvo::test {

// Block 1 over columns 2..ni+1 by 2..nj+1, `layers` cells per column, then
// `metric`.  Corner (i, j, k) as `corner` gives it.
void BuildSourceBox(int ni, int nj, int layers, const CornerFn& corner);

// Cell of layer k (1 = bottom) in column (i, j) of the box.
int BoxCell(int i, int j, int k);

// Cells 1..NoCells of an array (index 0 left out).
std::vector<double> CellsOf(const Array1<double>& a);

// Gives every cell's `Csource` its own value, so that a change shows.
void SeedSource();

// In a child: `got` within `tol` of `want`, else a failure naming `what`.
void ExpectWithin(const std::string& what, double got, double want, double tol);

}  // namespace telvo::test
