// Closing of dead-end cells: cells through which no water can pass.
#pragma once

namespace telvo {

// 21 passes over cells 1..NoCells: a cell with no open neighbour, or with one
// and no discharge group, gets Cclosed 1 at once.
void CloseDeadEndCells();

}  // namespace telvo
