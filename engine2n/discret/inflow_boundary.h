// Inflow and outflow conditions of the discharge groups for the equation
// being assembled.
#pragma once

namespace telvo {

enum class InflowTreatment { Periodic, TableThenCoarse, TableThenLog, Table, Coarse, Log, Uniform, None };
// The treatment this call applies, by "F 174", the `inflow` table, the grid
// level of the multi-level driver, "F 202", the iteration and a read result.
InflowTreatment ChooseInflowTreatment();

// Adds the inflow terms of the groups to `Cap` and `Csource` of the equation
// `Equation` and marks the cells behind group faces anew in `CdischargeGroup`
// (+g inflow, -g outflow); at the iterations "F 174" names it first
// recomputes the periodic profiles.  Runs on the caller's thread.
void SetInflowBoundary();

// The uniform treatment: each inflow group's discharge spread over its faces
// by area, entering along the face normal with the group's k and epsilon.
void UniformInflowTreatment(const double* q);
// The uniform treatment on the cells of grid level `CurrentLevel` that
// contain the group faces' cells.
void CoarseLevelInflowTreatment(const double* q);
// Group 1 from the `inflow` table per column and level; other inflow groups
// get nothing.  True when group 1 was treated so.
bool TableInflowTreatment(const double* q);

}  // namespace telvo
