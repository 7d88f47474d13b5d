// Column bookkeeping and field transfer after a build or rebuild of the cell list.
#pragma once

namespace telvo {

void InterpolateVariables();

}  // namespace telvo
