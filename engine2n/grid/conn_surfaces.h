// Joining the faces of touching blocks: where the open side of one block's
// column lies on the same two plan points as another's, the two columns are
// linked face by face and each face pair is listed in ConnSurfaces.
#pragma once

namespace telvo {

// 1 when the edge (x1, y1)-(x2, y2) matches (xa, ya)-(xb, yb) in the same
// order, 2 in reverse order, 0 otherwise (MatchTolerance per coordinate).
int EdgesCoincide(double x1, double x2, double xa, double xb, double y1, double y2, double ya, double yb);

// Joins the open side sc (1 south .. 4 west) of top cell c, whose plan edge
// runs from point p1 to p2, with the first matching open side of another
// top cell in CellFirst..CellLast, and the cells below both, pair by pair.
// 1 joined, 0 no partner, -47 the pair list is full.
int BuildConnSurfaces(int p1, int p2, int c, int sc);

// Joins refused for want of room since the count was last reset; a refused
// join leaves both faces open.
inline int ConnSurfacesRefused = 0;

// Offers the open sides of the top cells in `first`..`last` to
// BuildConnSurfaces (sides south, east, north, west, in cell order).
void JoinOpenSides(int first, int last);

// The build's step after the block-boundary list: NoConnSurfaces 0,
// CellFirst 1, CellLast NoCells, joins between the blocks when connections
// exist, and NoConnSurfacesGrid.
void ConnectBlockSurfaces();

}  // namespace telvo
