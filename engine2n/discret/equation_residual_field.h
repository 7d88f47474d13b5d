// The residual field of the equation being solved, for the residual plots.
#pragma once

namespace telvo {

// Cells first..last: for the pressure correction (`Equation` 4) the
// continuity defect `Csource` into `Cpres_res`; for the other equations the
// residual over the four lateral neighbours divided by `Cap` into the field's
// residual array when `KeepResiduals` is 1 ("F 153").  An array that was not
// made is skipped; a fixed value (`Cap` 1e15 or more), a `Cap` that is not a
// number and a `Cap` of 0 give 0.
void EquationResidualField(int first, int last);

}  // namespace telvo
