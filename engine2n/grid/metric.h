// Cell and face geometry of the current cell list.
#pragma once

namespace telvo {

// Recomputes every geometric quantity of the cells and faces, the wall
// classes, the column order, the nested-block donors and nearest cells, and
// on request the level histogram `cellvol`.  Ends the process on a cell that
// cannot be computed on.
void metric();
// The part of metric that depends on the discharge groups' face lists: the
// wall classes and face signs, the clearing of nest and group faces, and the
// inflow face levels.  Run again once the groups follow a rebuilt grid.
void BoundaryFaceClasses();

}  // namespace telvo
