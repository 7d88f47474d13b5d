// The hydrostatic block: one cell per water column of every block, from the
// bottom face of the column's bottom cell to the top face of its top cell,
// appended as the last block (Type 1).
#pragma once

namespace telvo {

// "F 68" 1 and 3 and more ask for the block.
bool HydrostaticAsked();

// 0 when built; otherwise the negative of the largest count reached, after
// the capacity message went to `boogie` (the block is then not counted).
int BuildHydrostaticBlock();

}  // namespace telvo
