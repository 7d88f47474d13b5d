#include "wq/light.h"

#include <algorithm>
#include <cmath>

#include "files/timei.h"
#include "model/model.h"

namespace telvo {

double SurfaceLight() { return TimeiInterpolate(stime, TimeiWq); }

double LightDepth(int c) {
  // The column's surface cell; a broken link ends the walk where it is.
  int s = c;
  for (int guard = 0; Ccellt[s] != 0 && guard < NoCells; ++guard) s = Ccellt[s];
  if (s == c) return Ckdist[s];
  // Below the surface cell the light has crossed all of it.
  double depth = 2.0 * Ckdist[s];
  for (int t = Ccellb[s]; t != 0 && t != c && Ccellt[t] != c; t = Ccellb[t]) depth += 2.0 * Ckdist[t];
  return depth + Ckdist[c];
}

// One exponential of the summed depth: kappa is the same along the path.
double Attenuation(int c, double kappa) { return std::exp(-kappa * LightDepth(c)); }

double LocalLight(int c, double kappa, double I0) { return std::max(0.0, std::min(1.0, Attenuation(c, kappa)) * I0); }

double LocalLightScaled(int c, double kappa, double I0) {
  return std::max(0.0, std::min(1.0, Attenuation(c, kappa))) * I0;
}

double LightLimitation(double I, double Is) { return 1.0 - std::exp(-I / (Is + 1e-30)); }

double ColonyDensityStep(double start, double rise, double Is, double loss, double I) {
  return start + TimeStep * (I / (Is + 1e-30 + I) * rise - loss);
}

}  // namespace telvo
