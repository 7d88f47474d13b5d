// One computation per case folder.  A run holds a lock on its working folder
// while it computes and writes; a second engine, or a computation of the
// desktop program, in the same folder is refused at once with a text naming
// the folder, instead of mixing its files and its log with the first one's.
//
// The lock is `flock` on a descriptor of the folder itself: nothing is
// created (it works in a folder the user may only read), and the system
// drops it when the process ends, however it ends, so a stale lock never
// blocks.  Once it holds the lock, a run removes the temporaries that a
// killed run left in the folder (see output_file.h).
#pragma once

#include <string>

namespace telvo {

// Takes the lock of the working folder, or counts one more hold when this
// process has it already.  False when another process holds it; the text of
// the refusal is then CaseFolderBusyText().  A folder that cannot be opened
// or locked (a file system without locks) is not refused: the run goes on
// unguarded.
bool HoldCaseFolder();
// Gives back one hold; the lock goes with the last.
void ReleaseCaseFolder();

// "Another computation is running in the folder '/home/a/case'".
std::string CaseFolderBusyText();

}  // namespace telvo
