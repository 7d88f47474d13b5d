// What the G data sets give to the other readers of `control`.
#pragma once

namespace telvo {

// The first level of the vertical distribution that the cell rule of F 64
// takes (2: the bed is the grid's); 0 when the rule takes none of them.
int FirstLevelUsed();

// The line of the G 41 that gave profile set s (from 0); 0 when none did.
int ProfileSetLine(int s);

}  // namespace telvo
