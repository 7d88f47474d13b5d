/*
 * Two closed formulas without shared state: the bed-form height first, then the roughness it
 * causes.
 */
#include "sediment/bedform.h"

#include <algorithm>
#include <cmath>

namespace telvo {

double EquilibriumBedformHeight(double Tm, double dm, double h, double Tb) {
  double delta = 0.0;
  // The height is zero at stages 0 and 25.
  if (Tm <= 25.0) delta = (25.0 - Tm) * (1.0 - std::exp(-0.5 * Tm)) * 0.11 * h * std::pow(dm / h, 0.3);
  return std::min({delta, 0.5 * Tb, 3.0 * h});
}

double BedformRoughness(double d90, double delta, double h) {
  return 3.0 * d90 + 1.1 * delta * (1.0 - std::exp(-25.0 * delta / (7.3 * h)));
}

}  // namespace telvo
