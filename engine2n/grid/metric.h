// Cell and face geometry of the current cell list.
#pragma once

namespace telvo {

// Recomputes every geometric quantity of the cells and faces, the wall
// classes, the column order, the nested-block donors and nearest cells, and
// on request the level histogram `cellvol`.  Ends the process on a cell that
// cannot be computed on.
void metric();

}  // namespace telvo
