// The diagnostic texts of the main water-flow driver: the grid check of
// "F 1" A, the coefficient coverage of "F 223" 1, the bugtrap of "F 218",
// the pressure-correction dump of "F 183", the triangle-cell dump and the
// report of a bad centre coefficient of U.
#pragma once

namespace telvo {

// "F 1" A: every failed link test of the cells first..last.
void GridCheck(int first, int last);

// "F 223" 1: every neighbour coefficient still below -0.01.
void CoefficientCoverageReport(int first, int last);

// "F 218": the stencil of cell n in equation `equation`; `pressureForm`
// gives the line set of the pressure-correction and turbulence steps.
void BugtrapDump(int n, int equation, int k, bool pressureForm);

// "F 183": the lines of one pressure-correction cell.
void PressureCellDump(int n);

// The triangle-cell dump of the end of an inner iteration.
void TriangleCellDump(int n, int k);

// "Error 3, Cap(...)" (the multi-block drivers: 4, the pseudo-velocity step
// of "F 171": 1): the report of a bad U centre coefficient; the status text,
// and `ErrorFlag` 1.
void CapErrorReport(int c, int number = 3);

}  // namespace telvo
