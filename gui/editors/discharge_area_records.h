// What each press of the discharge editor added to a group, so that Remove
// last area takes back the whole last press, and Remove all areas; with the
// words the presses and the removals say their counts and columns in.
#pragma once

#include <string>
#include <vector>

namespace telvo::areas {

// "1 face", "10 faces".
std::string Counted(int n, const char* what);
// The columns of these top cells, "column (21,2)" or "columns (2,4),
// (3,4), (4,4) and 2 more".
std::string ColumnsNamed(const std::vector<int>& cells);

// Drops group g's records of presses where its lists no longer end with what
// the last one added (a read of the grid file, a mapping of the group onto
// new faces, Remove all areas).
void DropPressesThatNoLongerFit(int g);
// Keeps the record of a press that appended to group g's lists, whose counts
// were facesBefore and pointsBefore, at the columns (top cells) `added`;
// nothing when it added none.
void KeepPress(int g, int facesBefore, int pointsBefore, const std::vector<int>& added);

// Side discharge > Remove last area and Remove all areas of group g (1 to
// 9), each saying in the status line what it removed, and where the group
// keeps a discharge with no face left, that a computation refuses it.
void RemoveLastArea(int g);
void RemoveAllAreas(int g);

}  // namespace telvo::areas
