// The columns the eddy-viscosity forms read: a cell's column, its sums taken
// bottom cell first, and the distance of a cell above the bed.
#pragma once

#include <cmath>

#include "model/model.h"

namespace telvo::eddy {

inline double HorizontalSpeed(int c) { return std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]); }

struct ColumnSums {
  int bottom = 0, top = 0, n = 0;
  double D = 0.0;  // sum of Ckdist: half the depth
  double S = 0.0;  // sum of the horizontal speeds
};

// The column of each cell, its sums always taken bottom cell first, so that a
// column gives the same figures to every chunk (and every single cell) that
// reads it.  Cells visited upward along a column reuse the sums and extend
// the distance from the bed by the same additions a fresh walk makes.
class ColumnWalk {
 public:
  const ColumnSums& of(int c) {
    if (last_ != 0 && Ccellb[c] == last_) {
      below_ += 2.0 * Ckdist[last_];
    } else {
      Sum(c);
    }
    last_ = c;
    return q_;
  }
  // Distance from the bed to the centre of the cell last passed to of().
  double z() const { return below_ + Ckdist[last_]; }

 private:
  void Sum(int c) {
    int b = c;
    while (Ccellb[b] != 0) b = Ccellb[b];
    q_ = ColumnSums{};
    q_.bottom = b;
    for (int x = b; x != 0; x = Ccellt[x]) {
      q_.D += Ckdist[x];
      q_.S += HorizontalSpeed(x);
      ++q_.n;
      q_.top = x;
    }
    below_ = 0.0;
    for (int x = b; x != c && x != 0; x = Ccellt[x]) below_ += 2.0 * Ckdist[x];
  }

  ColumnSums q_;
  double below_ = 0.0;
  int last_ = 0;
};

inline int BottomOf(int c) {
  while (Ccellb[c] != 0) c = Ccellb[c];
  return c;
}

inline int TopOf(int c) {
  while (Ccellt[c] != 0) c = Ccellt[c];
  return c;
}

inline bool InRange(int c, int first, int last) { return c >= first && c <= last; }

}  // namespace telvo::eddy
