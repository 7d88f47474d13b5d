// The bed-layer update of "F 37" 3: every column holds a stack of layers
// 0 (deepest) to `Bnolayers` (the top), each with its thickness, solid
// fraction and grain-size fractions.
#pragma once

namespace telvo {

// For every column ColumnStart..ColumnEnd with a bottom cell and an area:
// settling minus pick-up of each size over the time step, at "F 26", goes
// to `BSizeChange` and into the top layer, eroded sizes taken from the top
// downwards; with "F 264" -1 each layer's solid fraction is renewed from its
// grading; then the top layer is brought back to "F 106" (else the largest
// diameter) by exchange with the layer under it, unless the whole stack is
// no thicker.  `BedMove` = new total thickness - old one; the change is
// booked in `BedChangeMass` and `SizeBedChangeMass`.
void BedLayersStack();

// Puts thickness x of size s (at "F 26"; negative: eroded) into the top
// layer of column c.  Erosion that no layer holds is dropped.
void AddDepositionToTopLayer(int c, int s, double x);

// Moves thickness t (m, > 0) from layer `from` to layer `to` of column c;
// `to` takes the thickness-weighted solid fraction and the solid-volume-
// weighted grain-size fractions.
void MergeBedLayers(int from, int to, int c, double t);

}  // namespace telvo
