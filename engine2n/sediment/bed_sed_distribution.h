// The two-layer bed update of "F 37" 1: the sediment that reaches the bed is
// taken from the balance of the bottom cell's concentration equation.
#pragma once

#include "sediment/two_layer_column.h"

namespace telvo {

// For every column ColumnStart..ColumnEnd with a bottom cell and an area:
// the bottom-cell balance of each size over the time step, as a bed
// thickness at "F 26", becomes the column's `BedMove` (m), booked in
// `SizeBedChangeMass`; the active layer (layer 1, nominal thickness T) and
// the inactive layer under it follow, with their fractions when there are
// several sizes.  Erosion the layers cannot give goes to
// `ErosionDefectMass`.  Warnings go to `boogie`; a negative active layer
// ends the process with -44.
void BedSedDistribution(double T);

// "Warning, erosion %lf below fixed bed ..." for a column whose active layer
// would end at hn < 0 (the run goes on).  The update's own hn is the new
// content of the active layer, which a sound column keeps at 0 or above.
void WarnErosionBelowFixedBed(const TwoLayerColumn& k, double hn);

}  // namespace telvo
