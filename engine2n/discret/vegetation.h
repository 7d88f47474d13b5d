// The drag of vegetation in the momentum equations ("F 115", `vegdata`).
#pragma once

namespace telvo {

// The vegetation parameter of column b's profile in data set s at
// elevation z: the lowest value below the lowest level, linear between
// levels, 0 at and above the highest level.
double VegetationProfileValue(int b, int s, double z);

// The data sets of the time `t`: the later one s (also `iTime` afterwards)
// and its weight a; the earlier one s - 1 weighs 1 - a.  `single` is true
// when set s alone counts (one set, or t before the first set's time).
void ChooseVegetationSets(double t, int& s, double& a, bool& single);

// Reads `vegdata` at the first call of the process, refreshes `Cporosity`
// in every cell of the grid's columns from the profiles at `stime`, then
// adds the drag of `Equation`: with "F 115" 1 implicit in `Cap` (U, V, W),
// with 2 explicit against the flow in `Csource` (U, V); other modes and
// equations only refresh the porosity.  Serial; allocates nothing after the
// first call.
void VegetationSource();

}  // namespace telvo
