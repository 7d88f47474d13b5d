// Equilibrium bed concentrations from the classical transport formulas of
// "F 10": A Ackers and White, E Engelund and Hansen, I Einstein and Brown,
// M Meyer-Peter and Müller, S Shen and Hung, Y Yang.  The transport rate is
// divided by the water flux that would carry it.  Also stores the d90, the
// bed-form height and, for "F 90" 2 to 5 with "F 103" 0 or 1, the roughness.
#pragma once

namespace telvo {

// Over the bed columns ColumnStart..ColumnEnd.  Returns at once without the
// bed-column arrays, and without computing when `boogie` will not open.
// Letter I with a bottom cell without flow ends the process with code 1.
void TransportFormula();

}  // namespace telvo
