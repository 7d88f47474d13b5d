// Bend corrections of the bed concentration ("F 214" to "F 217"): the
// secondary flow around a bed column beside a column without cells raises
// the effective shear stress, scales the concentration and adds bank
// material.
#pragma once

namespace telvo {

struct BendFactors {
  double shear = 1.0;  // Fτ, multiplies the shear stress
  double conc = 1.0;   // Fc, multiplies the concentration
  double added = 0.0;  // A, added to the concentration
};

// True when the first value of any of "F 214" to "F 217" is 1 or more.
bool BendCorrectionAsked();

// The factors for the column with bottom cell c0, Nd grid neighbours without
// cells and depth h; the neutral factors when the column has no dry
// neighbour or the secondary flow does not turn towards one.
BendFactors BendCorrection(int c0, int Nd, double h);

}  // namespace telvo
