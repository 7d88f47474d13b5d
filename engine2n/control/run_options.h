// The option letters of F 7 in force: the letters of every F 7 read that
// act (B, E, and the later of P and G), for the warning of one given again
// and for control.new, which writes them all though only the last F 7's
// text is stored.  B sets the bed-slope variant of F 182: an F 182 after it
// takes that setting, and B is no longer in force.
#pragma once

#include <string>

namespace telvo {

extern std::string F7LettersInForce;

// An F 182 read on `line`: the bed-slope variant is its value, whatever an
// earlier F 7 B gave.
void BedSlopeVariantGiven(int line);


}  // namespace telvo
