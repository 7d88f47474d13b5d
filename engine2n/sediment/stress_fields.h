// The per-cell results of the elastic stress computation: the displacement
// derivatives and the normal stresses in `CStress`, the stress ratio in
// `Cdebug` and the state in `Cactive`.
#pragma once

namespace telvo {

// Every cell of the cell range: `CStress` 3 du/dx, 4 dw/dz, 5 du/dz, 6 dw/dx
// (`CellDerivative` of the displacements), 7 = 3 and 8 = 3 + 4.
void DisplacementDerivatives();

// Every cell of the cell range: the normal stresses `CStress` 0 (x) and 2
// (vertical) by the variant of "F 259" (5 writes only 2).
void ElasticStresses();

// The cells of every column of the cell range, from its top cell down:
// r = |(S0 - S2) / (S0 + 1e-20 + S2)| into `Cdebug` (1e30 when it is not
// finite) and the state into `Cactive`: 0 below 0.9, 2 above 1.1, else 1.
void StressStates();

// The state of one ratio.
int StressState(double ratio);

}  // namespace telvo
