// The neighbour coefficients of the three displacement equations of the
// elastic stress computation (equations 1 to 3: x, y and vertical), by the
// variant of "F 259".
#pragma once

namespace telvo {

// Faces first..last, for `equation`.  Each face writes the horizontal sides
// (`Cas`, `Cae`, `Can`, `Caw` by side code) of both its cells, the top side
// (`Cat`) of its first and the bottom side (`Cab`) of its second cell, as the
// variant says; a side the variant leaves alone keeps its value.  Variants
// above 5 write nothing, and so do 3 and 4 for equations above 3.
void StressCoefficients(int equation, int first, int last);

}  // namespace telvo
