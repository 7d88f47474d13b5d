// The depth-adaptive cell rule of "F 64" 8, 11, 13, 38 and 100 or more: every
// grid point gets levels from its depth relative to MaxDepth ("F 192" scales
// the grid's own blocks), a column takes the largest count of its corners
// less one, and dry, isolated, marked and outblocked ("G 13") columns get
// none.  Columns hang from the surface; every corner splits its own depth
// into equal layers counted down from the surface.  The fifth "F 159" value
// (the mode) says how the bed enters the corner levels, the second may cut
// the links across dry faces.
#pragma once

namespace telvo {

struct CellSpot;

// Every block the rules build; blocks whose FixedLevels is not 1 get no
// cells.  0, or the build's negative result when a capacity of "F 65" was
// reached.
int CellRuleAdaptive();

// The level count of a point of depth d; s is the depth scale of its block
// (1 / MaxDepth, times "F 192" in the grid's own blocks).
int AdaptivePointCount(double d, double s);

// Mode 4: the sunk-layer counts sunk[1..4] of the corners of column (i, j)
// against the plane through its lowest bed corner; ColWorkC[i][j] gets the
// largest unless the bed is near level.
void SunkLayers(int i, int j, int sunk[5]);

// The bottom and top level at corner grid point (pi, pj) of the cell at `s`
// under `mode` (0 to 4; 1 and 5 place the levels as 0), with the corner's
// sunk-layer count (mode 4 only).
void AdaptiveCornerLevels(int mode, const CellSpot& s, int pi, int pj, int sunk, double& bottom, double& top);

}  // namespace telvo
