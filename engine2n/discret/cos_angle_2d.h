// The cosine of the angle between two horizontal vectors.
#pragma once

namespace telvo {

// (a·c + b·d) / (|(a, b)| |(c, d)| + 1e-20): 0 when either vector is zero.
double CosAngle2D(double a, double b, double c, double d);

}  // namespace telvo
