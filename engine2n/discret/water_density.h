// Density of water from its temperature: one function for the density
// damping of the diffusivities, the baroclinic force and the buoyancy terms,
// so that the layering they see is the same.
#pragma once

#include <cmath>

namespace telvo {

// Relative density (density / 1000 kg/m3) of water at T degrees Celsius;
// largest near 4 degrees.
inline double RelativeDensity(double T) {
  return 0.9999726 * (1.0 - 9.297173e-6 * std::pow(std::fabs(T - 4.029325), 1.894816));
}

}  // namespace telvo
