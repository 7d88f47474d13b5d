// Unstructure: builds the cell list (cells, faces, corner points, links) from
// the structured grid blocks, anew on every call.
#pragma once

namespace telvo {

// 1 built.  -1 the cell-list arrays could not be allocated; -2 refused
// before anything was cleared (a rule whose arrays start-up did not make, a
// block or the "F 130" nested block outside the grid, another build running;
// the previous list stays);
// -46 block-boundary list full; -47 a join between blocks did not fit;
// minus the largest count when a capacity of "F 65" was reached.  After
// -46, -47 and a capacity stop the cell list is left empty.  Ends the
// process (-3) when `boogie` cannot be opened at the first line or after a
// failed allocation.
int Unstructure();

// Leaves the cell list empty, as a failed build does: no cells, faces or
// points, and no column naming a cell.  For a caller that refuses a list it
// built (the desktop's 3D Grid on cells the geometry cannot compute on).
void DropCellList();

}  // namespace telvo
