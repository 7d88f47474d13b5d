// Test support of the readers of earlier results: a written file damaged
// the ways a disk, a copy or an editor damages one.
#pragma once

#include <string>

namespace telvo::test {

// The first `fraction` of the bytes (a cut copy).
std::string CutAt(const std::string& text, double fraction);
// The line (from 1) on which a text cut that way ends: the last line a
// reader takes from it.
int LastLineOfCut(const std::string& text, double fraction);
// Lines `a` and `b` swapped.
std::string SwapLines(const std::string& text, int a, int b);
// Without its last line.
std::string WithoutLastLine(const std::string& text);
// Line `line` with its word `word` (from 1) replaced by `with` ("" takes the
// word out); the words joined by one blank.
std::string ReplaceWord(const std::string& text, int line, int word, const std::string& with);

}  // namespace telvo::test
