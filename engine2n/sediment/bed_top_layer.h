// The top bed layer of a bed column as the bed-concentration routines read
// it: which layer it is, its grain sizes and the thickness of the bed.
#pragma once

namespace telvo {

// True when the bed-column arrays exist (a run with "F 37", "F 90", a
// surface or a bed setting); without them there is no bed to work on.
bool BedColumnArraysReady();

// The top layer of column b: layer 1 of a two-layer bed (unless `layered`
// says the layers are merged and counted per column, as "F 37" 3 does for
// the van Rijn routine), otherwise layer Bnolayers[b], kept inside the table.
int TopBedLayer(int b, bool layered);

// The d90 and d50 of the top layer L, interpolated between the middles of
// the size classes (size 1 is the coarsest).  A bed whose middles stay
// below 0.9 has the coarsest diameter as its d90; the d50 is extrapolated
// from the two coarsest sizes, or is the coarsest diameter when both are empty.
double TopLayerD90(int L, int b);
double TopLayerD50(int L, int b);

// Σ Diameter[k] · f(k) over the sizes of the top layer.
double TopLayerMeanDiameter(int L, int b);

// Thickness of layer 0 plus that of layer L.
double BedThickness(int L, int b);

// Horizontal speed of a cell.
double HorizontalSpeed(int c);

// True when c names a cell of the cell list.
bool IsCell(int c);

}  // namespace telvo
