// Cell list of the grid levels of the multi-level flow driver ("F 152").
#pragma once

namespace telvo {

// 1 when the levels are built; a negative value when a table is too small
// (the message is in `boogie`): callers stop with a status text.
int BuildMultiLevelCells();

}  // namespace telvo
