// The names of the files the programs read in the case folder, in one
// table: a log or an output that is one of these files under another name
// (`boogie` a link to `control`, `boogie.bed` a hard link of `geodata`)
// would destroy the input when it is made afresh, also before the run has
// read it (input_files.h).  A build with index checks stops a reader that
// opens a name missing from the table, so that a new input cannot be left
// out of it.
#pragma once

#include <string>

namespace telvo {

// True for a name of the table ("control", "unstruc", "koosurf.nes").
bool IsInputName(const std::string& name);

// The names of the table one by one: the name of entry `n`, null past the
// last.
const char* InputNameAt(int n);

// The checked builds' guard of the readers: a name in the working folder
// (one without a '/') outside the table stops the program with the name (a
// fault of the program, as an index outside an array is).  A name with a
// folder is no file of the case (the tests read such).  Does nothing in
// other builds.
void CheckInputName(const char* name);

// The stop of both tables' guards: "`kind` '`name`' is missing from the table
// of `kind` names (`table`)" on standard error, then abort.
[[noreturn]] void StopOnNameOutsideTable(const char* kind, const char* name, const char* table);

}  // namespace telvo
