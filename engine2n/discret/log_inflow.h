// The logarithmic inflow profile of the discharge groups ("F 202").
#pragma once

namespace telvo {

// Roughness ks (m) of the logarithmic inflow profile: the second "F 202"
// value (or "F 16", which copies into it) when above 0, else the bed
// roughness as the flow start-up makes it: "F 16", or (26 / Strickler)^6
// when that is negative, at least 1e-5.  The face mass fluxes use the same.
double LogInflowKs();

// ln(30 (z - zb) / ks), at least 1e-7; a face centre at or below zb gives the
// floor too, so the profile stays finite.
double LogInflowFactor(double z, double zb, double ks);

// The logarithmic treatment of every group with faces, from discharges q[g]
// (kg/s): outflow groups are marked, inflow groups get mass fluxes that grow
// with the logarithm of the height above the bed and add up to q[g].  The
// bed is the group's lowest ("F 202" 1), or each column's own (2).  Group
// `skip` (0: none) was treated from the inflow table already and is left
// out.  At iteration 1 with "F 1" R each inflow group logs its first face.
void LogInflowTreatment(const double* q, int skip);

}  // namespace telvo
