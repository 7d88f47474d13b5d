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
constexpr const char* kWlinitRefusedText = " Error in wlinit fill       ";

}  // namespace telvo
