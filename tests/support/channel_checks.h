// Test support: the checks of a steady flow computed on the bundled channel
// (examples/channel), read from a result file next to the channel's cell
// list loaded in a child.
#pragma once

#include <map>
#include <string>

namespace telvo::test {

struct ResultFile;

// With the run's cell list loaded: the sum of the face fluxes of `r` through
// each cross-section between two cells along x, by its x (rounded, m).
std::map<long, double> SectionDischarges(const ResultFile& r);

// In a child: loads the channel and reads `result`; then every section
// x = 2, 4, ..., 98 m carries 5000 +- 5.01 kg/s, the mean U of each
// cross-section from x = 11 to 89 m is 0.500 +- 0.005 m/s, the section means
// of the pressure fall from x = 11 to 89 m with Manning's slope of 1.25 Pa/m
// (+- 40 %) between 41 and 79 m, and the centre column's U rises from the bed,
// logarithmic in its lowest four cells (R^2 >= 0.95), its slope b with
// 0.4 b the friction velocity of that slope (+- `profileTolerance` of it).
// Failures are reported as CHILD_EXPECT.
void CheckConvergedChannelFlow(const std::string& result, double profileTolerance = 0.4);

}  // namespace telvo::test
