// The equilibrium bed concentration after van Rijn: for every bed column of
// the active blocks and every grain size, `Bconc`, with the top layer's d90
// (`BD90`), the bed-form height (`Bformheight`) and, for "F 90" 2 to 5, the
// bed roughness (`Broughness`).
#pragma once

namespace telvo {

// Returns at once when the run has no bed-column arrays.  Bad bed fractions
// are reported in `boogie` and the column is computed as it is.
void concRijn();

}  // namespace telvo
