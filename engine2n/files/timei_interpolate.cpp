// The one row interpolation of the time-series tables that every consumer
// of `timei` uses.
#include "files/timei.h"

#include <algorithm>
#include <cstddef>

#include "model/model.h"

namespace telvo {

double TimeiInterpolate(double t, const double* T, const double* V, int n, std::ptrdiff_t stride) {
  if (n <= 0) return 0.0;
  const double last = V[(std::ptrdiff_t)(n - 1) * stride];
  if (n == 1 || t >= T[n - 1]) return last;
  // The search stops at the last row, so T[j - 1] and T[j] both exist; a t before T[0] keeps j =
  // 1.
  int j = 1;
  while (j < n - 1 && !(T[j] > t)) ++j;
  // R is the weight of the earlier row: with times 10 and 20, t = 12 gives R = 0.8, so 0.8 of the
  // earlier value and 0.2 of the later.
  const double R = (T[j] - t) / (T[j] + 1e-20 - T[j - 1]);
  return R * V[(std::ptrdiff_t)(j - 1) * stride] + (1.0 - R) * V[(std::ptrdiff_t)j * stride];
}

double TimeiInterpolate(double t, const Array1<double>& V) {
  if (TimeiTimes.empty() || V.empty()) return 0.0;
  const int n = (int)std::min<idx_t>({(idx_t)NoTimeiRows, TimeiTimes.size(), V.size()});
  return TimeiInterpolate(t, TimeiTimes.data(), V.data(), n);
}

double TimeiInterpolate(double t, const Array2<double>& table, int column) {
  if (TimeiTimes.empty() || table.empty()) return 0.0;
  const int n = (int)std::min<idx_t>({(idx_t)NoTimeiRows, TimeiTimes.size(), table.dim(0)});
  // One column's values lie a whole row apart, hence the stride of dim(1).
  return TimeiInterpolate(t, TimeiTimes.data(), &table[0][column], n, (std::ptrdiff_t)table.dim(1));
}

}  // namespace telvo
