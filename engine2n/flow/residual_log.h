// The diagnostics of a cell with a large residual.
#pragma once

#include "flow/residual.h"

namespace telvo {

// "Large residual for f(...)" with the cell's residual r and value, and with
// "F 1" E the stencil dump of the path; the lines go to `boogie` as one block.
void LogLargeResidual(int P, double r, ResidualStencil stencil);

}  // namespace telvo
