// The search of the bed-level interpolation: for a grid point, the nearest
// measured point in each of the four quadrants around it.
#pragma once

#include "model/array.h"

namespace telvo {

enum Quadrant { NorthEast = 0, NorthWest = 1, SouthWest = 2, SouthEast = 3 };

// Per quadrant the index of the nearest point (0: none) and its distance
// (1e10: none).  Among equal distances the lowest index stands; a point 1e10
// or more away is never taken.
struct QuadrantHits {
  int k[4];
  double d[4];
};

// The reference form: every point k = 1..n in rising order.  A window of
// 10,000 or more considers only the points with |dx| < window and
// |dy| < window; a smaller one considers every point.
void QuadrantSearchPlain(const Array1<double>& x, const Array1<double>& y, int n, double xp, double yp, double window,
                         QuadrantHits& hits);

// The same search over the points sorted into square buckets, visiting rings
// of buckets outward until no nearer point can remain in a quadrant; its hits
// equal those of the reference form for every grid point.
class QuadrantIndex {
 public:
  // False when its tables cannot be allocated; search then falls back to
  // the reference form.
  bool build(const Array1<double>& x, const Array1<double>& y, int n);
  void search(double xp, double yp, double window, QuadrantHits& hits) const;

 private:
  void consider(int k, double xp, double yp, double window, QuadrantHits& hits) const;
  void visit(long long bx, long long by, double xp, double yp, double window, QuadrantHits& hits) const;
  const Array1<double>* x_ = nullptr;
  const Array1<double>* y_ = nullptr;
  int n_ = 0;
  bool ready_ = false;
  double x0_ = 0, y0_ = 0, size_ = 1;
  long long nbx_ = 0, nby_ = 0;
  Array1<int> start_, order_;  // the points of bucket b: order_[start_[b] .. start_[b+1]-1]
  Array1<int> strays_;         // points outside the buckets' span
  long long noStrays_ = 0;
};

}  // namespace telvo
