// What the result writer's files leave out of the entries of "G 24", as the
// warnings at the start of the run say it: an entry whose letter a file has
// no name for, or no value for, entries that no file of "F 48" writes, and
// an N entry whose layer the bed does not have.
// The files keep their columns (their readers count them); the notes say
// which column is not the field its letter asks for.
#pragma once

#include <string>
#include <vector>

namespace telvo {

// The notes on the entries for f48 (each a whole line beginning "Warning: "),
// naming the data set's `line` in `control` (0: none named): for each file
// of f48, one line for the entries it has no field for (its values under the
// name "Error", or 0 under the name it gives); with entries and no such file,
// one line that no file of f48 writes them; where a file writes them, one
// line for each N entry past the bed's layers, which the files write as the
// last layer (EntryBedLayer).  None without entries.
std::vector<std::string> ExtraVarNotes(int f48, int line);

}  // namespace telvo
