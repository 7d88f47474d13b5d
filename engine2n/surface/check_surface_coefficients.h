// A diagnostic of an assembled level equation.
#pragma once

namespace telvo {

// Every bottom cell whose correction is not negligible (|Cf| > 1e-10) and
// whose coefficients look wrong (Cap < 1e-5, a side coefficient below
// -1e-10, or |Cf| > 10) gets a three-line warning in `boogie`.
void CheckSurfaceCoefficients();

}  // namespace telvo
