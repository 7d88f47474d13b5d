// Cell rules of "F 64" 10 and 12: level counts from a power of the relative
// depth ("F 87"), columns hung from the surface, the surplus cells of a
// column squeezed one layer above the bed.  Rule 10 fits the shoreline: in
// the bottom cell of a column at the edge of the wet area, a dry corner
// slides towards a wet one to where the depth along the edge is 0, by at most
// "F 89" of the edge.  Rule 12 gives shallow points one or two levels ("F 94")
// and leaves neighbouring one-cell columns unlinked over a face shallower
// than "F 86".
#pragma once

namespace telvo {

// rule: 10 or 12.  D is the build's largest depth.  Blocks whose FixedLevels
// is not 1 get no cells.  0, or the build's negative result when a capacity
// of "F 65" was reached.
int CellRuleShoreline(int rule, double D);

}  // namespace telvo
