// The W 6 fixed grid points as a set: the editor and Sector list a grid
// point once.
#pragma once

#include "model/settings_grid.h"
#include "model/settings_tables.h"

namespace telvo {

// The entry (1 to the count) that fixes grid point (i,j), 0 when none does.
inline int NoMovePointAt(int i, int j) {
  const int held = NoMovePointCount < MaxMovePoints ? NoMovePointCount : MaxMovePoints - 1;
  for (int k = 1; k <= held; ++k)
    if (NoMovePointI[k] == i && NoMovePointJ[k] == j) return k;
  return 0;
}

}  // namespace telvo
