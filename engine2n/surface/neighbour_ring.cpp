/*
 * Collects the eight neighbours of a cell from its four lateral links and maps each side to its
 * coefficient array, so that callers can loop over sides 0 to 7 instead of naming directions.
 */
#include "surface/neighbour_ring.h"

#include "flow/cell_links.h"
#include "model/model.h"

namespace telvo {

void NeighbourRing(int c, int (&ring)[8]) {
  const int N = CellOrZero(Ccelln[c]), W = CellOrZero(Ccellw[c]);
  const int S = CellOrZero(Ccells[c]), E = CellOrZero(Ccelle[c]);
  const auto either = [](int first, int second) { return CellOrZero(first) != 0 ? CellOrZero(first) : CellOrZero(second); };
  ring[RingN] = N;
  ring[RingNW] = either(Ccellw[N], Ccelln[W]);
  ring[RingW] = W;
  ring[RingSW] = either(Ccellw[S], Ccells[W]);
  ring[RingS] = S;
  ring[RingSE] = either(Ccelle[S], Ccells[E]);
  ring[RingE] = E;
  ring[RingNE] = either(Ccelle[N], Ccelln[E]);
}

// Returns a reference, so callers assign through it. The default case serves RingNE, and would
// also take a side out of range.
double& RingCoefficient(int side, int c) {
  switch (side) {
    case RingN: return Can[c];
    case RingNW: return Cann[c];
    case RingW: return Caw[c];
    case RingSW: return Caww[c];
    case RingS: return Cas[c];
    case RingSE: return Cass[c];
    case RingE: return Cae[c];
    default: return Caee[c];
  }
}

}  // namespace telvo
