// Why a build can make no cell, told from the blocks and levels before the
// cell rule runs (the rules overwrite the levels they find).
#pragma once

#include <string>

namespace telvo {

// "" when some column of the blocks the rules build may get cells; otherwise
// the cause ("every bed level is above the water level").  `fixedLevels`: the rule takes its levels
// from "G 3" (F 64 0 and 30), whose top level is then the water level.
std::string NoCellsBeforeBuild(bool fixedLevels);

}  // namespace telvo
