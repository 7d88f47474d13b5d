// Test support of the sediment-run tests: "the sediment channel", a copy of
// the bundled channel with one sand size (0.2 mm), a two-layer bed ("F 37"
// 1) on the fixed levels ("F 64" 30), no bed change ("F 255" 2), time steps
// of 10 s with 5 inner iterations and the "N" fractions of one size.
#pragma once

#include <string>

#include "support/child.h"

namespace telvo::test {

extern const char* const SedimentChannelLines;

// Copies the sediment channel into `dir` with its run letters and the extra
// control lines, and runs telvo2-engine there.
EngineRun RunSedimentChannel(const std::string& dir, const std::string& letters, const std::string& extra);

// Inside a child: the sediment channel loaded as letter U loads it, with
// the extra control lines.
void LoadSedimentChannel(const std::string& extra);

}  // namespace telvo::test
