// Pieces that the driver's equations share once the sources are in `Cap` and
// `Csource`: the time term, the sum of the neighbour coefficients into the
// centre coefficient, the under-relaxation and the solver preparation of
// "K 5".
#pragma once

#include "model/array.h"

namespace telvo {

// The time term over cells first..last: a = 1000 V / TimeStep onto `Cap`,
// a x `Cf_old` onto `Csource`; with "F 61" w above 1e-8 also w / (1 - w) x
// the neighbours' old values times their coefficients.
void AddTimeTerm(int first, int last, bool timeWeighted);

// `Cap` += every neighbour coefficient that the solver reads for cell c:
// the six sides, the six second neighbours of a second-order equation, and
// on the multi-connection sides of "F 137" the extra rows in place of the
// side's own coefficient.
double NeighbourCoefficientSum(int c, bool secondOrder);
void AddNeighbourSums(int first, int last, bool secondOrder);

// `Cap` /= r, `Csource` += `Cap` (1 - r) x value.
void UnderRelax(int first, int last, double r, const Array1<double>& value);

enum class SolverPreparation { None, Multigrid, BlockCorrection };
// "K 5" value m of the equation at inner iteration k; k and epsilon use only
// the rows 10, 1, 2 and 3.
SolverPreparation ChooseSolverPreparation(int m, int k, bool turbulence);
void PrepareSolver(int m, int k, bool turbulence);

}  // namespace telvo
