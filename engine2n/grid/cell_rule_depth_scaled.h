// Cell rule of "F 64" 2 and 32: a level count per grid point scaled by
// MaxDepth (so "F 209" acts), each corner's levels spread evenly from the
// surface down, columns aligned at the top; box blocks as under rule 0.
#pragma once

namespace telvo {

// Every block the rules build.  0, or the build's negative result when a
// capacity of "F 65" was reached.
int CellRuleDepthScaled();

}  // namespace telvo
