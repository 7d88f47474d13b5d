#include "grid/bed_level_search.h"

#include <algorithm>
#include <cmath>

namespace telvo {

namespace {

constexpr double NoDistance = 1e10;

int QuadrantOf(double dx, double dy) {
  if (dx >= 0) return dy >= 0 ? NorthEast : SouthEast;
  return dy >= 0 ? NorthWest : SouthWest;
}

// Below 10,000 the window is taken as no window at all.
bool InWindow(double dx, double dy, double window) {
  return window < 10000.0 || (std::fabs(dx) < window && std::fabs(dy) < window);
}

void ClearHits(QuadrantHits& hits) {
  for (int q = 0; q < 4; ++q) {
    hits.k[q] = 0;
    hits.d[q] = NoDistance;
  }
}

}  // namespace

void QuadrantSearchPlain(const Array1<double>& x, const Array1<double>& y, int n, double xp, double yp, double window,
                         QuadrantHits& hits) {
  ClearHits(hits);
  for (int k = 1; k <= n; ++k) {
    const double dx = x[k] - xp, dy = y[k] - yp;
    if (!InWindow(dx, dy, window)) continue;
    const double d = std::sqrt(dx * dx + dy * dy);
    const int q = QuadrantOf(dx, dy);
    if (d < hits.d[q]) {
      hits.d[q] = d;
      hits.k[q] = k;
    }
  }
}

namespace {

// The value of rank `rank` (0-based) among the m values in `v`.
double Ranked(Array1<double>& v, long long m, long long rank) {
  std::nth_element(v.data(), v.data() + rank, v.data() + m);
  return v[rank];
}

}  // namespace

bool QuadrantIndex::build(const Array1<double>& x, const Array1<double>& y, int n) {
  x_ = &x;
  y_ = &y;
  n_ = n;
  ready_ = false;
  // A point without finite coordinates is never nearer than 1e10.
  auto finite = [&](int k) { return std::isfinite(x[k]) && std::isfinite(y[k]); };
  Array1<double> xs, ys;
  if (!xs.allocate(std::max(n, 1)) || !ys.allocate(std::max(n, 1))) return false;
  long long m = 0;
  for (int k = 1; k <= n; ++k)
    if (finite(k)) xs[m] = x[k], ys[m++] = y[k];
  if (m == 0) return false;
  // The buckets span the cloud without its outer thousandth on each side, so
  // that one stray coordinate does not make every bucket huge; the points
  // outside are few and searched one by one.
  const long long low = (long long)(0.001 * (m - 1)), high = (long long)std::ceil(0.999 * (m - 1));
  const double xlo = Ranked(xs, m, low), xhi = Ranked(xs, m, high);
  const double ylo = Ranked(ys, m, low), yhi = Ranked(ys, m, high);
  auto stray = [&](int k) { return x[k] < xlo || x[k] > xhi || y[k] < ylo || y[k] > yhi; };
  // About two points to a bucket; a long narrow cloud gets no more buckets
  // than points.
  const double cells = std::max(1.0, m / 2.0);
  const double w = xhi - xlo, h = yhi - ylo;
  double size = std::max(std::sqrt(w * h / cells), std::max(w, h) / cells);
  if (!(size > 0) || !std::isfinite(size)) size = 1.0;
  x0_ = xlo, y0_ = ylo, size_ = size;
  nbx_ = (long long)std::min(w / size, cells) + 1;
  nby_ = (long long)std::min(h / size, cells) + 1;
  const long long buckets = nbx_ * nby_;
  Array1<int> fill;
  if (!start_.allocate(buckets + 1) || !order_.allocate(m) || !fill.allocate(buckets) || !strays_.allocate(m))
    return false;
  auto bucketOf = [&](int k) {
    const long long bx = std::clamp((long long)std::floor((x[k] - x0_) / size_), 0LL, nbx_ - 1);
    const long long by = std::clamp((long long)std::floor((y[k] - y0_) / size_), 0LL, nby_ - 1);
    return bx * nby_ + by;
  };
  noStrays_ = 0;
  for (int k = 1; k <= n; ++k) {
    if (!finite(k)) continue;
    if (stray(k))
      strays_[noStrays_++] = k;
    else
      ++start_[bucketOf(k) + 1];
  }
  for (long long b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
  // Counting sort: each bucket lists its points in rising order.
  for (int k = 1; k <= n; ++k) {
    if (!finite(k) || stray(k)) continue;
    const long long b = bucketOf(k);
    order_[start_[b] + fill[b]++] = k;
  }
  ready_ = true;
  return true;
}

void QuadrantIndex::consider(int k, double xp, double yp, double window, QuadrantHits& hits) const {
  const double dx = (*x_)[k] - xp, dy = (*y_)[k] - yp;
  if (!InWindow(dx, dy, window)) return;
  const double d = std::sqrt(dx * dx + dy * dy);
  const int q = QuadrantOf(dx, dy);
  // Points come in no index order: the lowest index wins a tie here.
  if (d < hits.d[q] || (d == hits.d[q] && k < hits.k[q])) {
    hits.d[q] = d;
    hits.k[q] = k;
  }
}

void QuadrantIndex::visit(long long bx, long long by, double xp, double yp, double window, QuadrantHits& hits) const {
  const long long b = bx * nby_ + by;
  for (int e = start_[b]; e < start_[b + 1]; ++e) consider(order_[e], xp, yp, window, hits);
}

void QuadrantIndex::search(double xp, double yp, double window, QuadrantHits& hits) const {
  if (!ready_) return QuadrantSearchPlain(*x_, *y_, n_, xp, yp, window, hits);
  const double fx = (xp - x0_) / size_, fy = (yp - y0_) / size_;
  if (!(std::fabs(fx) < 1e15 && std::fabs(fy) < 1e15)) return QuadrantSearchPlain(*x_, *y_, n_, xp, yp, window, hits);
  ClearHits(hits);
  for (long long e = 0; e < noStrays_; ++e) consider(strays_[e], xp, yp, window, hits);
  const long long cx = (long long)std::floor(fx), cy = (long long)std::floor(fy);
  const long long lastX = nbx_ - 1, lastY = nby_ - 1;
  // The buckets that can hold a point of each quadrant (one bucket of slack
  // around the grid point's own row and column), and the last ring that
  // reaches into them.
  struct Region {
    long long x1, x2, y1, y2, near, reach;
    bool open;
  } region[4];
  const long long westTo = std::min(cx + 1, lastX), eastFrom = std::max(cx - 1, 0LL);
  const long long southTo = std::min(cy + 1, lastY), northFrom = std::max(cy - 1, 0LL);
  region[NorthEast] = {eastFrom, lastX, northFrom, lastY, 0, 0, true};
  region[NorthWest] = {0, westTo, northFrom, lastY, 0, 0, true};
  region[SouthWest] = {0, westTo, 0, southTo, 0, 0, true};
  region[SouthEast] = {eastFrom, lastX, 0, southTo, 0, 0, true};
  // A grid point far outside the cloud starts at the first ring that
  // meets a region.
  long long first = -1;
  auto gap = [](long long c, long long a, long long b) { return c < a ? a - c : c > b ? c - b : 0LL; };
  for (Region& g : region) {
    g.open = g.x1 <= g.x2 && g.y1 <= g.y2;
    g.near = std::max(gap(cx, g.x1, g.x2), gap(cy, g.y1, g.y2));
    g.reach = std::max({std::abs(g.x1 - cx), std::abs(g.x2 - cx), std::abs(g.y1 - cy), std::abs(g.y2 - cy)});
    if (g.open && (first < 0 || g.near < first)) first = g.near;
  }
  if (first < 0) return;
  for (long long r = first;; ++r) {
    // Every point of ring r lies more than (r - 3) bucket sizes away in x or
    // in y (a bucket of slack on each side for rounding).
    const double bound = r >= 3 ? (double)(r - 3) * size_ : 0.0;
    if (window >= 10000.0 && bound >= window) return;
    bool any = false;
    for (int q = 0; q < 4; ++q) {
      Region& g = region[q];
      if (g.open && (r > g.reach || bound > hits.d[q])) g.open = false;
      if (!g.open) continue;
      any = true;
      if (r < g.near) continue;
      // Ring r inside the region: its rows cy - r and cy + r, then its
      // columns cx - r and cx + r without their corners.
      const long long bx1 = std::max(cx - r, g.x1), bx2 = std::min(cx + r, g.x2);
      for (long long by : {cy - r, cy + r}) {
        if (by >= g.y1 && by <= g.y2)
          for (long long bx = bx1; bx <= bx2; ++bx) visit(bx, by, xp, yp, window, hits);
        if (r == 0) break;
      }
      if (r == 0) continue;
      const long long by1 = std::max(cy - r + 1, g.y1), by2 = std::min(cy + r - 1, g.y2);
      for (long long bx : {cx - r, cx + r})
        if (bx >= g.x1 && bx <= g.x2)
          for (long long by = by1; by <= by2; ++by) visit(bx, by, xp, yp, window, hits);
    }
    if (!any) return;
  }
}

}  // namespace telvo
