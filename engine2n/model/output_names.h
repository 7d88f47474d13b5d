// The names of the files the programs write through the writer of
// output_file.h, in one table: the sweep of leftover temporaries takes only
// a temporary of one of these names for a killed run's (a file the user
// named `survey.tmp-2024-06` or `koordina.tmp-20240101-1` is his), and a
// build with index checks stops a writer that opens a name missing from the
// table, so that a new output cannot be left out of it.
#pragma once

#include <string>

namespace telvo {

// True for a name of the table: a fixed name ("result", "koordina.t") or a
// name of a numbered series ("result.007", "tec2_00012.dat", "unstruc.3").
bool IsOutputName(const std::string& name);

// True for an output name whose temporary a killed run may have left and
// the next run removes.  Not `control`, which the engine makes only where
// there is none ("no values given"): a temporary of the user's input is
// never taken for the engine's.
bool IsSweptOutputName(const std::string& name);

// The checked builds' guard of OpenOutput: a name (the part after the last
// '/') outside the table stops the program with the name (a fault of the
// program, as an index outside an array is).  Does nothing in other builds.
void CheckOutputName(const char* name);

}  // namespace telvo
