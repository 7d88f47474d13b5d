// Everything of one constituent's equation that is not transport or
// storage: the one-off surface releases, the loads of the inflow discharge
// groups and of the "M" data sets, and the process terms of the "Q" data
// sets, in a fixed order of passes.
#pragma once

namespace telvo {

// For constituent F = `Equation` - 8, adds to `Cap` and `Csource` (the
// fixing processes overwrite them):
//   1. the surface-source releases of F, in the first step of a transient
//      run only, spread over their cells by top-face area;
//   2. the inflow groups of component F without an "M" value for F:
//      their discharge share of every face at the group's concentration;
//   3. the inflow groups with an "M" value for F, at that value (or its
//      `timei` column);
//   4.-6. the surface-cell, bed-cell and every-cell process tables;
//   7. `WaterQualityProcesses`;
//   8. per code in the order 2030, 1060, 123, 1102, 122, 11, 2149.
// Allocates nothing; changes nothing else but the bed state of 2149.
void ConstituentSources();

// Pass 1 alone, pass 2 and 3 alone: the loads.
void SurfaceSourceReleases(int F);
void InflowGroupLoads(int F);

}  // namespace telvo
