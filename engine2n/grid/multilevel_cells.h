// Cell list of the grid levels of the multi-level flow driver ("F 152").
#pragma once

namespace telvo {

// 1 when the levels are built; a negative value when a table is too small
// (the message is in `boogie`): callers stop with a status text.
int BuildMultiLevelCells();

// Whether "F 152" asks for levels that the cell list does not hold yet (its
// last block is a grid block): the multi-level driver builds them first.
bool MultiLevelCellsPending();
// The cells and faces the cell list would count with its levels built, as
// BuildMultiLevelCells builds them; the cell list, its block records, the
// level map and the parents are put back as they were.  False when the
// levels do not fit (the build's message is in `boogie`).
bool MultiLevelCounts(int& cells, int& faces);
// The cells of MultiLevelCounts where MultiLevelCellsPending(), else 0: a
// file written while the multi-level driver had built the levels holds
// their cells too, and its read builds them first, as the driver would.
int CellsWithPendingLevels();

}  // namespace telvo
