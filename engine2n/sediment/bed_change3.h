// The third bed-change variant ("F 255" 3): every grid point of the bed
// moves by the mean bed change of the columns around it, never below its
// `NonErodibleLevel`.
#pragma once

namespace telvo {

// The moves, the corrections and the sand slide, then the grid update at the
// "F 99" interval; false when the rebuild of the cell list failed.
bool BedChange3();

}  // namespace telvo
