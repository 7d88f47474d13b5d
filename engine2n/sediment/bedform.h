// Bed forms from the transport stage: their equilibrium height and the bed
// roughness they add to the grains'.
#pragma once

namespace telvo {

// Height (m) for the mean transport stage Tm, the mean diameter dm, the
// depth h and the bed thickness Tb: 0 above stage 25, never above half the
// bed or three depths.
double EquilibriumBedformHeight(double Tm, double dm, double h, double Tb);

// 3 d90 plus the form roughness of bed forms of height delta in depth h.
double BedformRoughness(double d90, double delta, double h);

}  // namespace telvo
