// Faces of a discharge group and cells of a surface source that stand more
// than once in their list.  A repeated face takes a second share of its
// group's discharge and a repeated cell a second share of its source's; the
// computation keeps the lists as they are, and the reader of `unstruc` and
// the desktop's editors say the repeats.  A face in two groups is said too.
#pragma once

#include <vector>

namespace telvo {

// One entry of a list that stands `Count` times (at least 2) in it.
struct RepeatedEntry {
  int Index;
  int Count;
};

// The repeated faces of discharge group `group` (1 to 9) and the repeated
// cells of surface source record `source` (0 to 9), in the order of their
// first listing; empty for a record out of range or a count out of its table.
std::vector<RepeatedEntry> RepeatedGroupFaces(int group);
std::vector<RepeatedEntry> RepeatedSourceCells(int source);

// A face that a discharge group lists although an earlier group (by number)
// lists it already: the inflow or outflow of both groups acts on it.  The
// places are those of the face's first listing in each group.
struct FaceInTwoGroups {
  int Face;
  int FirstGroup, FirstPlace;
  int Group, Place;
};

// Every face of groups 1 to 9 that two or more groups list, once for each
// group after the first that lists it, in the order of the groups and then
// of their listings.  0 names no face.  The same table of counts as above
// (or sorted copies): one pass over a million listings.
std::vector<FaceInTwoGroups> FacesInTwoGroups();

// How often `face` stands among the faces of group `group`, and `cell` among
// the cells of surface source record `source` (0 out of range).
int GroupFaceCount(int group, int face);
int SourceCellCount(int source, int cell);

}  // namespace telvo
