// The eight lateral neighbours of a column's bottom cell, as the nine-point
// level equations and their solver find them.
#pragma once

namespace telvo {

// Ring order N, NW, W, SW, S, SE, E, NE; opposite sides are 4 apart.
enum RingSide { RingN, RingNW, RingW, RingSW, RingS, RingSE, RingE, RingNE };

// The neighbours of bottom cell c in ring order (0 = none): N, W, S and E
// its own; a diagonal one through the lateral one first in ring order (NW =
// west of N), else through the other (north of W).
void NeighbourRing(int c, int (&ring)[8]);

// The coefficient of c that couples it with its neighbour on `side`: Can,
// Cann, Caw, Caww, Cas, Cass, Cae, Caee.
double& RingCoefficient(int side, int c);

}  // namespace telvo
