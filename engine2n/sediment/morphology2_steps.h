// The steps of the second sediment loop that are its own: the bed layers
// set from the grid at its start, the bed velocities turned by the bed
// slope ("F 78" 1), the transient term, the pick-up at the bed and the
// continuity report.
#pragma once

namespace telvo {

// Every column of the level-0 blocks gets its layers from the
// sediment depth above the non-erodible level (unless `fracres` was read)
// and an empty bottom cell; a negative active layer ends the process (-44).
void Morphology2BedFromGrid();

// With one size: the bottom cells' velocities kept in `Cvelx_old`,
// `Cvely_old` and turned; the face fluxes follow.  RestoreBedVelocities
// puts them back.
void TurnBedVelocities();
void RestoreBedVelocities();

// The time term of the concentration equations.
void Morphology2TimeTerm();

// Concentrations above 0.5 reported and cut.
void Morphology2LimitConcentrations();

// The pick-up of every size at the columns with a bottom cell,
// added to the equation's source and kept in `Berosion`.
void Morphology2PickUp();

// With one size: the active layer of every column becomes the
// sediment depth above the non-erodible level.
void ActiveLayerFromGrid();

// With "F 1" E or D: the continuity lines and the table of the sizes.
void Morphology2ContinuityReport();

}  // namespace telvo
