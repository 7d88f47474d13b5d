#include "wq/wq_terms.h"

#include <cmath>

namespace telvo {

double TemperatureFactor(double theta, int c) {
  return WaterTemperature == 1 ? std::pow(theta, Cwq[0][c] - 20.0) : 1.0;
}

}  // namespace telvo
