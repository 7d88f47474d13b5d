// The desktop's commands that read a file into the model (Read unstruc file,
// Read result file, Read compres/con2res, Geodata points, Bed levels, the
// koosurf imports, Make porosity file's look at `geodata`).  A reader's fatal refusal (a FIFO or a
// device in the file's place, a file larger than the memory left, a value
// the engine stops on) ends `telvo2-engine`; here it ends no program: the
// stop is taken back (model/boogie.h, UnwindFatalStops), its line stays in
// `boogie`, and the user is told in the warning box.
//
// Most readers check a whole file before they keep any of it, so a refusal
// mostly comes before anything changed: the box shows it and the program
// goes on with what it held.  Where the model had changed already (a grid
// whose cells were read before a companion file was refused), the box says
// what changed and that the files on disk are untouched, to be read again
// once the refused one is mended.
#pragma once

#include <functional>
#include <string>

namespace telvo {

// Runs `read` (the command's whole reading work) with the fatal stops of
// this thread taken back.  True when it ran to its end, whatever it
// returned; false when a stop was taken back and told.  `files` names the
// files the command reads, for the box ("unstruc, koordina, koomin and
// bedrough").  What a refused read changed is no edit of the user's: it is
// not counted as unsaved.
bool RunReader(const char* files, const std::function<void()>& read);

// The box's text after a refusal `refused` (one line): with `changed` empty,
// that nothing was kept; else what changed, and that `files` on disk are
// untouched.
std::string ReaderRefusalText(const std::string& refused, const std::string& changed, const char* files);

}  // namespace telvo
