// Cell rule of "F 64" 9: level counts from the relative depth (exponent 0.6),
// columns hung from the surface, and the faces of steep bed steps marked in
// ColMarkI and ColMarkJ ("F 232"): across a marked face cells meet level by
// level and the deeper column may reach below the shared corner's bed.
#pragma once

namespace telvo {

// D is the build's largest depth.  Blocks whose FixedLevels is not 1 get no
// cells.  0, or the build's negative result when a capacity of "F 65" was
// reached.  Needs ColMarkI/J/K ("F 64" 9 at start-up).
int CellRuleMarks(double D);

}  // namespace telvo
