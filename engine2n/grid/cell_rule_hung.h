// Cell rules of "F 64" 5, 6 and 7 (and 35 to 37): level counts from the
// relative depth with the exponent 0.6, columns hung from the water surface
// (a column's cells at the top levels), each corner's levels spread from the
// surface down.  Rule 6 keeps the bottom layer for a column's lowest cell and
// links the lowest cells of neighbouring columns; rule 7 does so too except
// at the upper ends of steep bed edges, which it marks in ColWorkC, and
// builds box blocks.
#pragma once

namespace telvo {

// rule: 5, 6 or 7.  D is the build's largest depth.  0, or the build's
// negative result when a capacity of "F 65" was reached.
int CellRuleHung(int rule, double D);

}  // namespace telvo
