// Whether this process has a grid to compute on, for the refusals of the run
// letters and commands that need cells: a read of `unstruc` or a build of the
// cell list notes itself here, with the cause when it left no cells.
#pragma once

#include <string>

namespace telvo {

// A read or build gave a cell list; `noCellsCause` says why it holds no cells
// ("every bed level is above the water level"), "" when it has cells or the
// cause is not known.
void NoteGridMade(const std::string& noCellsCause = "");
// A read or build failed and left an empty cell list: there is no grid.
void NoteGridLost();
// True once a read or build gave a cell list that no failure emptied since.
bool GridMade();
// The cause noted with the last grid ("" when none).
std::string NoCellsCause();

}  // namespace telvo
