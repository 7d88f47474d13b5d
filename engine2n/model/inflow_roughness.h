// The roughness the logarithmic inflow profile of F 202 takes: its own where
// above 0; else the bed roughness of F 16; with that negative, the roughness
// of the Strickler coefficient of W 1, (26 / kst)^6 m; never below 1e-5 m.
// One rule for the flow's inflow and for the words that name the value.
#pragma once

#include <cmath>

namespace telvo {

inline double InflowProfileRoughness(double profile, double roughness, double strickler) {
  if (profile > 0.0) return profile;
  double ks = roughness;
  if (ks < 0.0) ks = std::pow(26.0 / strickler, 6.0);
  return ks > 1e-5 ? ks : 1e-5;
}

}  // namespace telvo
