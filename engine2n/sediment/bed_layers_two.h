// The bed-layer update of a two-layer bed ("F 37" 2): an active layer on top
// (layer 1) over an inactive layer (layer 0) down to the non-erodible level.
#pragma once

namespace telvo {

// For every column ColumnStart..ColumnEnd: settling minus pick-up of each
// size in this time step becomes the column's `BedMove` (m), booked in
// `SizeBedChangeMass`; the layers' thicknesses, and with several sizes their
// fractions, follow, with `thickness` the nominal active-layer thickness.
// Erosion that the layers cannot give goes to `ErosionDefectMass`.  Warns in
// `boogie` about fractions out of bounds; a negative active layer ends the
// process with -44.
void BedLayersTwo(double thickness);

}  // namespace telvo
