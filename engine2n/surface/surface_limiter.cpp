#include "surface/surface_limiter.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

double SurfaceLimiter(double x, double F) {
  if (F == 1.0) return 0.0;
  if (F > 1.0) {
    if (x >= 0.0) return 0.0;
    const double w = x <= -0.2 ? -x : 5.0 * x * x;
    const double m = SurfaceAlgorithm == 10 ? F : F < 2.0 ? F - 1.0 : 1.0;
    return w * m;
  }
  if (x <= 0.0) return 0.0;
  const double w = x >= 0.1 ? x : 10.0 * x * x;
  // A column at rest has F = 0; the floor keeps its weight finite.
  if (SurfaceAlgorithm == 10) return 0.03 + w / std::max(F, 0.01);
  const double m = F >= 0.75 ? 1.0 : 4.0 - 4.0 * F;
  return 0.03 + w * m;
}

}  // namespace telvo
