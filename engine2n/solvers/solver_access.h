// Access to the solution buffers of the point solvers.  A serial sweep reads
// its buffer plainly.  A sweep cut into chunks that threads run side by side
// reads a neighbour inside its own chunk plainly and a neighbour across a
// seam (outside the chunk) from a buffer that no thread writes during the
// pass: the chunk never sees how far its neighbour chunk has got, so the
// result is the same on every run, whichever thread gets ahead.
#pragma once

#include <cstddef>

#include "model/array.h"

namespace telvo {

// How the chunks of a chunked solver run: side by side on the threads, or
// one after another on the calling thread (the serial form of the same
// chunks, which gives the same bits).
enum class ChunkRun { Threads, InOrder };

struct PlainAccess {
  static double load(const double* x, idx_t i) { return x[i]; }
};

struct SeamAccess {
  const double* fixed;  // the values read across the seams
  idx_t first;          // the own chunk: first .. first + span
  std::size_t span;
  SeamAccess(const double* seams, idx_t chunkFirst, idx_t chunkLast)
      : fixed(seams), first(chunkFirst), span((std::size_t)(chunkLast - chunkFirst)) {}
  double load(const double* x, idx_t i) const {
    const double* from = (std::size_t)(i - first) <= span ? x : fixed;
    return from[i];
  }
};

}  // namespace telvo
