// Test fixture of the discharge-group tests of the sediment step: the bundled
// channel (group 1 brings 5000 kg/s through the 50 west faces of 0.2 m2,
// group 2 takes it out through the 50 east faces; 5 faces of each on bottom
// cells) with `sizes` grain sizes and the bed-column arrays, loaded in a
// child as letter U loads it, its bed columns numbered and the groups'
// areas (10 m2) summed as the sediment run sums them; TimeStep 60, "F 37" 2
// and every equation row at 0.
#pragma once

#include <string>

namespace telvo::test {

void LoadInflowChannel(int sizes, const std::string& extra = "");

// West and east ends: the cells of the first and of the last grid column.
bool WestEnd(int c);
bool EastEnd(int c);

}  // namespace telvo::test
