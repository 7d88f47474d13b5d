// Initial water levels of the bed columns: the file `wlinit` and the fill of
// the columns of block 1 that hold no cells.
#pragma once

#include <string>

namespace telvo {

// 0 until the first call has looked for `wlinit`, then 1 (read) or -1 (missing).
inline int WlinitFileState = 0;

// Returns 0, or -1 when the fill cannot run (no columns, or no room for its
// temporary cells): then `boogie` and the status text say so.
int ReadWlinit();
// The refusals of the fill that the grid and the settings decide, as a call
// now would make them (with the columns it numbers first): the line for
// `boogie`, "" when the fill may run.  Changes nothing.
std::string WlinitGridRefusal();
// The refusals of the file that ReadWlinit makes when it reads it (the
// first call), made ahead of it with its texts: false with the refusal of
// a file that is there and cannot be opened, or holds a value that is not
// a number.  Nothing is stored and nothing said of a sound or missing file.
bool CheckWlinit();
constexpr const char* kWlinitRefusedText = " Error in wlinit fill       ";

}  // namespace telvo
