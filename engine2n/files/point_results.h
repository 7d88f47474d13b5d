// The point results of the result writer: the flow sampled at the points of
// `interpol` into `interres` ("F 48" 1 to 5 and 14), and the vertical
// section along them as a structured VTK file ("F 48" 12).
#pragma once

namespace telvo {

// Writes `interres` from the points of `interpol`: 0 (also when `interpol`
// is missing: nothing is written),
// or -3 with "cannot open file 'interres' " when the output cannot be opened.
int WritePointResults();
// Writes `ParaView2.vtk` (the next free pav2_N with "P 10" or "P 15"); 0,
// or -3 with "cannot open file 'ParaView2.vtk' ".
int WriteSectionVtk();

}  // namespace telvo
