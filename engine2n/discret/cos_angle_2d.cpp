/*
 * Divides the dot product by both lengths under one root.
 */
#include "discret/cos_angle_2d.h"

#include <cmath>

namespace telvo {

double CosAngle2D(double a, double b, double c, double d) {
  // 1e-20 prevents 0/0 for a zero vector.
  return (a * c + b * d) / (std::sqrt((a * a + b * b) * (c * c + d * d)) + 1e-20);
}

}  // namespace telvo
