// Cell and face geometry of the current cell list.
#pragma once

#include <string>

namespace telvo {

// Recomputes every geometric quantity of the cells and faces, the wall
// classes, the column order, the nested-block donors and nearest cells, and
// on request the level histogram `cellvol`.  Ends the process on a cell that
// cannot be computed on.
void metric();

// The first cell of the current list that metric would stop on, as the first
// line metric writes for it ("In metric, Error for cell 1, zero volume:
// 0.000000"); "" when metric can compute on every cell.  Changes nothing:
// the desktop's 3D Grid refuses such a grid instead of stopping later.
std::string CellGeometryRefusal();

// The part of metric that depends on the discharge groups' face lists: the
// wall classes and face signs, the clearing of nest and group faces, and the
// inflow face levels.  Run again once the groups follow a rebuilt grid.
void BoundaryFaceClasses();

}  // namespace telvo
