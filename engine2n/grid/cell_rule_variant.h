// Cell rule of "F 137" 1 or more, which replaces every "F 64" rule: level
// counts from the depth relative to the build's largest depth, columns
// stacked from the bed up.  Around every grid point the columns share the
// layers of the one with the fewest cells; a taller column puts its surplus
// cells into the top layer, where the top cell of the shorter column faces
// them all.  Those one-to-many contacts go into the multi-connection lists
// (Cnomult*, Cmult*) and mark the shorter column's face in FsideOpen.
#pragma once

namespace telvo {

struct CellSpot;

// D: the build's largest depth.  The lists must exist ("F 137" at start-up).
// Blocks whose FixedLevels is not 1 get no cells.  0, or the build's negative
// result when a capacity of "F 65" was reached.
int CellRuleVariant(double D);

// The bottom and top level of the cell at `s` at corner grid point (pi, pj),
// from the point's level count and the smallest and largest cell counts of
// the columns around it (ColWorkA, ColWorkB).
void VariantCornerLevels(const CellSpot& s, int pi, int pj, double& bottom, double& top);

}  // namespace telvo
