// Density of water from its temperature, for the density damping of the
// diffusivities and the baroclinic terms.
#pragma once

#include <cmath>

namespace telvo {

// Relative density (density / 1000 kg/m3) of water at T degrees Celsius.
inline double RelativeWaterDensity(double T) {
  return 0.9999726 * (1.0 - 9.297173e-6 * std::pow(std::fabs(T - 4.029325), 1.894816));
}

}  // namespace telvo
