/*
 * Keeps one sum and one bad-cell number per chunk; slot 0 stays unused, so four threads need five
 * entries, and the accessors' pointers hold until a later call grows the vectors.
 */
#include "flow/region_chunks.h"

#include <cstddef>
#include <vector>

namespace telvo {

namespace {

std::vector<double> sums;
std::vector<int> badCells;

}  // namespace

void SizeChunkSlots() {
  const std::size_t n = NoThreads > 0 ? (std::size_t)NoThreads + 1 : 2;
  if (sums.size() < n) {
    sums.assign(n, 0.0);
    badCells.assign(n, 0);
  }
}

double* ChunkSums() {
  SizeChunkSlots();
  return sums.data();
}

int* ChunkBadCells() {
  SizeChunkSlots();
  return badCells.data();
}

double SumInChunkOrder(const double* slots, int P) {
  double s = 0.0;
  for (int c = 1; c <= P; ++c) s += slots[c];
  return s;
}

}  // namespace telvo
