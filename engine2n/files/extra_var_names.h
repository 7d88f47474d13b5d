// The column names that the Tecplot files give the variable letters: the plan
// file's and the finite-element file's, each written with its own format
// (the quotes are the %c of the format, and a comma leads every name).
#pragma once

#include <cstddef>
#include <cstdio>

#include "files/extra_var_values.h"

namespace telvo {

enum class TecplotNames { Plan, FiniteElement };

// The name of `letter` into `out` (room `size`), with the entry's level and
// size and the bed layer and sieve fraction of `s` where the name shows them;
// ,"Error" for a letter the table has no name for.
void ExtraVarName(char* out, std::size_t size, TecplotNames form, char letter, const ExtraVarSelections& s);

// The names of the "G 24" entries in order, as the result writer gives them
// (EntrySelections of each entry).
void WriteExtraVarNames(FILE* f, TecplotNames form);

}  // namespace telvo
