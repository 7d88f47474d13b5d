// Coarse levels of the agglomeration multigrid on top of the cell list.
#pragma once

namespace telvo {

void BuildMultigridLevels();

}  // namespace telvo
