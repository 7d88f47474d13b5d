// The title (data set T) as the Tecplot files write it, inside the quotes of
// their TITLE line.
#pragma once

#include <string>

namespace telvo {

// The title from place 1 to its end ("" before a control file gave one),
// each double quote written as a single quote: a double quote would end the
// TITLE string there, and Tecplot's readers refuse the file ("The record
// type NEW\" found in the file is unknown").
std::string TecplotTitle();

}  // namespace telvo
