// "F 69" fourth value: vertical fluxes and W from column continuity.
#pragma once

namespace telvo {

enum class ColumnContinuityVariant { Relaxed, FromW, Running, Balanced, Differences, None };

ColumnContinuityVariant ChooseColumnContinuityVariant();

// The fluxes of the horizontal faces inside every column of at least two
// cells, and W of its cells, from the pressure-correction sources that
// pressure_fluxes left in `Csource` (variant 4 balances them in place).
void ColumnContinuityW();

}  // namespace telvo
