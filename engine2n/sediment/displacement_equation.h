// Source and centre coefficient of one displacement equation of the elastic
// stress computation (`Equation` 1 x, 2 y, 3 vertical), on the coefficients
// `StressCoefficients` has set.
#pragma once

namespace telvo {

// Every cell of the cell range: `Csource` by the variant of "F 259" (the
// vertical equation always carries the weight 9810 `Volume`), `Cap` the sum
// of the six neighbour coefficients plus the mirrored sides at the edges,
// never below 1e-5.  Other equation numbers: nothing.
void DisplacementEquation(int equation);

}  // namespace telvo
