/*
 * Computes which cells and faces each thread takes. The quotient sizes live in globals beside the
 * ranges and thread count they were cut from, so a comparison shows when they must be cut again.
 */
#include "model/chunks.h"

#include "model/runstate.h"
#include "model/settings_run.h"

namespace telvo {

namespace {

// The ranges the present sizes were cut from.
int sizedCellFirst = 0, sizedCellLast = -1, sizedSurfStart = 0, sizedSurfEnd = -1, sizedP = 0;

// For range 1..10 and size 3, P = 3 gives 1..3, 4..6 and 7..10. P must match the count behind
// size: P = 5 would send chunk 4 to 10..12.
void ChunkOf(int c, int P, int rangeFirst, int rangeLast, int size, int& first, int& last) {
  first = rangeFirst + (c - 1) * size;
  last = c == P ? rangeLast : rangeFirst + c * size - 1;
}

}  // namespace

void SetChunkSizes() {
  if (NoThreads < 1) return;
  ChunkCells = (CellLast - CellFirst + 1) / NoThreads;
  ChunkSurfaces = (SurfEnd - SurfStart + 1) / NoThreads;
  sizedCellFirst = CellFirst;
  sizedCellLast = CellLast;
  sizedSurfStart = SurfStart;
  sizedSurfEnd = SurfEnd;
  sizedP = NoThreads;
}

void KeepChunksOnRanges() {
  if (CellFirst != sizedCellFirst || CellLast != sizedCellLast || SurfStart != sizedSurfStart ||
      SurfEnd != sizedSurfEnd || NoThreads != sizedP)
    SetChunkSizes();
}

void ChunkCellRange(int c, int P, int& first, int& last) { ChunkOf(c, P, CellFirst, CellLast, ChunkCells, first, last); }

void ChunkSurfaceRange(int c, int P, int& first, int& last) {
  ChunkOf(c, P, SurfStart, SurfEnd, ChunkSurfaces, first, last);
}

}  // namespace telvo
