// The files this process has read as inputs.  An output whose name is a link
// (or a second hard link) to one of them would replace the input under
// another name: `result` linked to `unstruc` would take the grid's place,
// and the next run would find a result where its grid was.  The writer
// (output_file.h) asks here before it opens anything and refuses such an
// output; the same name read and written again (letter U reads `unstruc`,
// letter H writes it) is the user's own choice and stays allowed.  The same
// holds for the case's other inputs (input_names.h), read by this run or
// not yet: a log made afresh before `control` is read (`boogie` a link to
// `control`) would destroy it.
#pragma once

#include <sys/stat.h>

#include <string>

namespace telvo {

// Notes that `name` (as the reader opened it, in the working folder) is an
// input of this process; a name of the case must be one of input_names.h.
void NoteInputFile(const char* name);

// Why `output`, whose file (links followed) is the regular file `st`, may
// not be written: it is the same file (device and inode) as an input noted
// above under another name, "the same file as 'unstruc', an input of this
// run", or as a file of the case's input names that this run has not read,
// "the same file as 'control', an input of this case"; "" when it is
// neither.
std::string InputSharingFile(const char* output, const struct stat& st);

}  // namespace telvo
