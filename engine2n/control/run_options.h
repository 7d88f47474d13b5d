// The option letters of F 7 in force: the letters of every F 7 read that
// act (B, E, and the later of P and G), for the warning of one given again
// and for control.new, which writes them all though only the last F 7's
// text is stored.
#pragma once

#include <string>

namespace telvo {

extern std::string F7LettersInForce;

}  // namespace telvo
