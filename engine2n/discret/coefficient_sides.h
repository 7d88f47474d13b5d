// The neighbour coefficients by side code (1 south, 2 east, 3 north, 4 west,
// 5 bottom, 6 top) for the face loops of the coefficient routines: the six
// ordinary arrays, or the six second-neighbour arrays beside them.  Raw
// pointers, as in the solver kernels.
#pragma once

#include "model/model.h"

namespace telvo {

struct SideArrays {
  double* a[7];

  // Cas, Cae, Can, Caw, Cab, Cat.
  static SideArrays Coefficients() {
    return SideArrays{{nullptr, Cas.data(), Cae.data(), Can.data(), Caw.data(), Cab.data(), Cat.data()}};
  }
  // Cass, Caee, Cann, Caww, Cabb, Catt; null while they are not allocated.
  static SideArrays SecondNeighbours() {
    return SideArrays{{nullptr, Cass.data(), Caee.data(), Cann.data(), Caww.data(), Cabb.data(), Catt.data()}};
  }

  // A missing cell or a side code outside 1..6 writes nothing: no reader
  // uses element 0, and chunks would race on it.
  void write(int cell, int side, double value) const {
    if (cell < 1 || (unsigned)(side - 1) > 5u || a[side] == nullptr) return;
    TELVO_CHECK_INDEX(cell, Cae.size());
    a[side][cell] = value;
  }
};

}  // namespace telvo
