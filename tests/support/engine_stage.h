// Test support: drive the engine's start-up in stages inside a child process.
#pragma once

#include <string>

namespace telvo::test {

// Writes `control` in the current folder and runs kread's opening, defaults
// and first pass; the test may then change settings and call
// telvo::KreadAfterPass().
void ReadControlUpToChecks(const std::string& control);
// The whole kread on the given control text.
void ReadControl(const std::string& control);
// kread, then the cell-list allocation (as the initial run does before its letters).
void StartUpToAllocation(const std::string& control);

}  // namespace telvo::test
