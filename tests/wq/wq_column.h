// Test support for the water-quality processes: one column of three cells of
// 0.1 m under a 2 m x 2 m top face (volume 0.4 m3, top and bottom faces
// 4 m2), five constituents, a time step of 100 s with two inner iterations,
// and one `timei` row (surface light 100, air temperature 10, wind
// function 2).
#pragma once

#include <initializer_list>
#include <string>

#include "model/model.h"

namespace telvo::test {

// Cells from the bed up.
constexpr int BedCell = 1, MiddleCell = 2, TopCell = 3;

// In a child: reads `control` (with "F 50 5" and "F 79 3 1" before it),
// builds the column and sets the values above.
void BuildWqColumn(const std::string& control = "");

// The start values of every row of the process table: constituent 0 at 2.0,
// 1 at 0.5, 2 at 0.25, 3 at 4.0, 4 at 0; k 0.01; eddy viscosity 0.2;
// `Cap` 1 and `Csource` 0; no record; `Equation` 8.
void ResetWqColumn();

// A process record of component F.
QRecord Record(int code, std::initializer_list<int> ints, std::initializer_list<double> reals, int F = 0);

// In a child: |got - want| within rel x |want| + 1e-12, else a failure naming `what`.
void ExpectClose(const std::string& what, double got, double want, double rel = 1e-9);

}  // namespace telvo::test
