// Cell rule of "F 64" 1 and 31: the fixed levels of VerticalDistribution with
// the bed kept as a point's lowest level, fewer cells in steep columns; box
// blocks as under rule 0.
#pragma once

namespace telvo {

// Every block the rules build.  0, or the build's negative result when a
// capacity of "F 65" was reached.
int CellRuleKeptBed();

struct BlockRecord;

// The column counts of rules 1 and 2 in block r: the largest level count of
// a column's corner points less one, less the steep-column reduction where
// the corners differ in depth by more than the column's width.
void SteepReducedCounts(const BlockRecord& r);

}  // namespace telvo
