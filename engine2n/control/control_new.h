// WriteControlNew: the settings in memory written back to `control.new` in
// the syntax of the control file, so that the file reads back into the same
// settings.
#pragma once

namespace telvo {

// True when the file was written.  When it cannot be created the status
// text names it and the process goes on (the command runs beside
// computations on the interface thread).
bool WriteControlNew();

}  // namespace telvo
