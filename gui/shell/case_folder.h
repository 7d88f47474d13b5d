// Whether the case folder, the working folder, can be written.  A folder
// the user may only read (another user's case, a read-only disk) opens for
// looking: the log is not kept, the initial run runs no letter, the
// computations are refused and the File menu's writers refuse with their
// reasons.
#pragma once

#include <string>

namespace telvo {

// "" when the folder (and `boogie`, where it exists) can be written, else
// the reason: "The case folder cannot be written (Permission denied)".
std::string CaseFolderUnwritable();

}  // namespace telvo
