// Periodic (cyclic) inflow of the discharge groups ("F 174"): vertical
// profiles of u, k and epsilon, from the file `cyclic` or averaged over the
// outflow columns of block 1.
#pragma once

namespace telvo {

// Whether this call recomputes the profiles: periodic inflow on, no `cyclic`
// file, the u equation, and iteration 0, 1 or a multiple of "F 174", or
// while the profiles sampled so far carry no flow.
bool InflowProfilesDue();
// Whether the profiles can carry the inflow: from the file `cyclic`, or
// sampled (from the third iteration on, or from a read result) with some u
// not 0.  Until then the groups keep their uniform inflow: profiles sampled
// from water at rest would bring no water in.
bool PeriodicProfilesStand();
// Averages u, k and epsilon per level (1 = bottom cell) over the columns at
// the last i of block 1 and logs them ("Cyclic values ..." and one line per
// level 1 to nk + 1).
void RecomputeInflowProfiles();
// The periodic treatment of every group with faces: outflow groups (also an
// inflow group with a negative discharge) are marked, inflow groups get the
// record's discharge spread by area with each face's level profile values;
// the v equation gets no inflow momentum.
void PeriodicInflowTreatment();

}  // namespace telvo
