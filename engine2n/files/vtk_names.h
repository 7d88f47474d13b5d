// The data-block names that the VTK files give the variable letters: the
// result writer's 3-D file and its plan file (which the desktop's plan export
// shares) each have their own table.  The names are the tables' own, blanks
// included; WriteVtkName writes them as the readers read them back.
#pragma once

#include <cstddef>

namespace telvo {

enum class VtkNames { Unstructured, Plan };

// The name of `letter` with the entry's level and size, the bed layer (an N
// entry's own, EntrySelections; the view's for the other letters) and the
// sieve fraction where the name shows them; "Error" for a letter the table
// has no name for.
void VtkExtraVarName(char* out, std::size_t size, VtkNames table, char letter, int level, int sedimentSize,
                     int bedLayer, double sieveFraction);

}  // namespace telvo
