// The sediment that the discharge groups bring into the
// suspended-sediment equations in a time step, with the water inflow of each
// bed column and the inflow masses of the sediment balance.
#pragma once

namespace telvo {

// Size k of several: for every group whose water enters (an inflow group,
// or an outflow group on the flood: `SedimentGroupWater`), each face's
// share of the group's discharge (by area; a flooding outflow group by the
// shares of its outflow rule) enlarges `CapSize`[k] of the cell behind it
// and adds the share times the group's inflow concentration of size k (the
// "M" data sets, or the `timei` sediment columns, which a flooding outflow
// group has none of: 0) to `CsourceSize`[k]; the call for size 1 also adds
// the share of bottom-cell faces to `Bdischarge`.  Adds to `InflowMass` and
// `SizeInflowMass`[k].  Nothing unless "F 37" is above 0.
void SedimentInflowSources(int k);

// The one size of a single-size run, into `Cap` and `Csource` (and
// `Bdischarge`), whatever "F 37" is; "F 202" above 0 spreads each inflow
// group's discharge over its faces by the logarithm of their height above
// the bed.
void SedimentInflowSourcesOneSize();

}  // namespace telvo
