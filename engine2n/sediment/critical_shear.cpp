/*
 * Picks a curve by number and evaluates it without keeping state.
 */
#include "sediment/critical_shear.h"

#include <algorithm>
#include <cmath>

namespace telvo {

double ShieldsParameter(int curve, double X) {
  if (curve >= 1 && curve <= 3) {
    static const double k[4][3] = {{0, 0, 0}, {0.03, 0.075, 0.5}, {0.075, 0.028, 1.2}, {0.0475, 0.188, 1.0}};
    X = std::clamp(X, 0.01, 100000.0);
    return (1.0 - 0.699 * std::exp(-0.015 * X)) * k[curve][0] + k[curve][1] / (X + k[curve][2]);
  }
  if (X > 500.0) return 0.0624927;
  if (X < 0.2) return 0.6;
  const double l = std::log10(X);
  // At X = 1 the logarithm is 0, so only the constant counts: 10 to the power -0.9986, about
  // 0.100.
  return std::pow(10.0, -0.99863612 - 0.92539586 * l + 0.54283631 * l * l - 0.084544063 * l * l * l);
}

}  // namespace telvo
