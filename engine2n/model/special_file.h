// Inputs and outputs are regular files.  A FIFO, a socket or a device in a
// file's place would hang a read or a write, or send the data where the user
// never meant it to go: such a name is refused at once.  /dev/null is the
// one device a user gives on purpose (an output thrown away, an empty input)
// and stays allowed.
#pragma once

#include <sys/stat.h>

namespace telvo {

// Null when `st` describes a regular file or /dev/null; otherwise what it is,
// for the refusal: "a FIFO", "a socket", "a device", "a folder".
const char* NotRegularFile(const struct stat& st);

// The same for a name, links followed; null also when the name does not
// exist or cannot be examined (the open that follows gives that reason).
const char* NotRegularFile(const char* name);

}  // namespace telvo
