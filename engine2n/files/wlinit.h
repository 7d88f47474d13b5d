// Initial water levels of the bed columns: the file `wlinit` and the fill of
// the columns of block 1 that hold no cells.
#pragma once

namespace telvo {

// 0 until the first call has looked for `wlinit`, then 1 (read) or -1 (missing).
inline int WlinitFileState = 0;

// Returns 0, or -1 when the fill cannot run (no columns, or no room for its
// temporary cells): then `boogie` and the status text say so.
int ReadWlinit();

}  // namespace telvo
