// The bed roughness the flow takes for the F 16 value `roughness`: a
// negative one stands for the roughness of the Strickler coefficient of W 1,
// (26 / kst)^6 m; never below 1e-5 m.  The roughness the logarithmic inflow
// profile of F 202 takes: its own where above 0, else that bed roughness.
// One rule for the flow's cells, its inflow, the words that name the value
// and control.new, which writes what the file gave where the flow's start
// only turned it into metres.
#pragma once

#include <cmath>

namespace telvo {

inline double BedRoughness(double roughness, double strickler) {
  double ks = roughness;
  if (ks < 0.0) ks = std::pow(26.0 / strickler, 6.0);
  return ks > 1e-5 ? ks : 1e-5;
}

inline double InflowProfileRoughness(double profile, double roughness, double strickler) {
  return profile > 0.0 ? profile : BedRoughness(roughness, strickler);
}

}  // namespace telvo
