// Access to the solution buffers of the point solvers.  Serial sweeps and the
// two-buffer schemes read and write plainly; the parallel sweeps in which a
// thread may read an entry that another thread writes in the same pass load
// and store whole values through relaxed atomic references, so such a read
// sees the value before or after the write and never a torn one.
#pragma once

#include <atomic>

#include "model/array.h"

namespace telvo {

enum class SolverAccess { Plain, Relaxed };

struct PlainAccess {
  static double load(const double* x, idx_t i) { return x[i]; }
  static void store(double* x, idx_t i, double v) { x[i] = v; }
};

struct RelaxedAccess {
  static double load(const double* x, idx_t i) {
    return std::atomic_ref<double>(const_cast<double&>(x[i])).load(std::memory_order_relaxed);
  }
  static void store(double* x, idx_t i, double v) {
    std::atomic_ref<double>(x[i]).store(v, std::memory_order_relaxed);
  }
};

}  // namespace telvo
