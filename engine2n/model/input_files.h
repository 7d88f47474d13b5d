// The files this process has read as inputs.  An output whose name is a link
// (or a second hard link) to one of them would replace the input under
// another name: `result` linked to `unstruc` would take the grid's place,
// and the next run would find a result where its grid was.  The writer
// (output_file.h) asks here before it opens anything and refuses such an
// output; the same name read and written again (letter U reads `unstruc`,
// letter H writes it) is the user's own choice and stays allowed.
#pragma once

#include <sys/stat.h>

#include <string>

namespace telvo {

// Notes that `name` (as the reader opened it, in the working folder) is an
// input of this process.
void NoteInputFile(const char* name);

// The name of an input noted above that is now the same file (device and
// inode, links followed) as `st`, the regular file that `output` stands for,
// under a name other than `output`; "" when there is none.
std::string InputSharingFile(const char* output, const struct stat& st);

}  // namespace telvo
