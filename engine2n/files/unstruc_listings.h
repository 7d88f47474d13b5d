// The reader's warnings of the face and cell lists of `unstruc`: a face or
// cell listed more than once in its list, and a face listed in two discharge
// groups, each with the file's lines, in words that fit what the run does
// with the lists it read.
#pragma once

#include <utility>
#include <vector>

namespace telvo {

// The file's line of each place of a face or cell list, kept as the places
// where a new line begins: a list of a million faces on one line holds one.
class ListingLines {
 public:
  void Note(int place, int line);
  int LineOf(int place) const;

 private:
  std::vector<std::pair<int, int>> starts_;  // (first place, line)
};

// What the run does with a discharge group's face list as read.  Letter Y
// and the rebuild on reading ("F 112" 1) map every group that has a
// discharge (after "F 237") and points anew from its points, one column's
// faces for each point; a group without them keeps its list.
enum class ListingUse {
  AsListed,      // the run keeps the list: no mapping follows the read
  UntilLetterY,  // a letter that computes with the groups or writes them
                 // runs first, then letter Y maps the group anew
  LetterY,       // letter Y maps the group anew before any such letter
  OnReading,     // the read itself rebuilds the cells and maps it anew
};
// Asked while the group's record has been read, before the set-up applies
// the control file's settings.  The letters that follow come from the run
// letters' loop: a read outside the letters (a command of the desktop) is
// followed by none.
ListingUse GroupListingUse(int group);

// The warnings, in `boogie` and on standard error.  Repeated faces of group
// `group` (1 to 9) and repeated cells of surface source record `source`
// (0 to 9, numbered as the file and the desktop number them) with the line
// of their second listing; faces in two groups with the line of their
// listing in each, once all nine groups are read (`lines` indexed by group).
void WarnRepeatedGroupFaces(int group, const ListingLines& lines);
void WarnRepeatedSourceCells(int source, const ListingLines& lines);
void WarnFacesInTwoGroups(const ListingLines* lines);

}  // namespace telvo
