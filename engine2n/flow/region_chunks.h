// The frame of every parallel region of the main water-flow driver: chunk
// numbers 1..P (P = "F 206") dealt statically to the region's team (one
// chunk per thread on a grid large enough for P threads, several in order
// per thread on a smaller one: model/threads.h), and a join.  The chunk
// sizes follow the ranges in force (taken again when a range moved since
// the start of the outer iteration).  With a team of one the chunks run on
// the calling thread without a fork: a one-thread team would cost the
// runtime a set-up per region.
//
// Reducing regions put each chunk's residual share into the chunk's own slot
// and add the slots in chunk order after the join, so that a given P gives
// the same sum bit for bit in every run, whatever its team.
#pragma once

#include "model/chunks.h"
#include "model/settings_run.h"
#include "model/threads.h"

namespace telvo {

// The per-chunk slots of the reducing regions (entries 1..P).  The driver
// sizes them for "F 206" before its iterations start, so that no iteration
// allocates; a reducing region asks for them before its fork and gets them
// grown only when "F 206" has grown since.
void SizeChunkSlots();
double* ChunkSums();
int* ChunkBadCells();
// slots[1] + ... + slots[P], from 0.0.
double SumInChunkOrder(const double* slots, int P);

// body(chunk, first, last) for every chunk of the range that `cut`
// (ChunkCellRange or ChunkSurfaceRange) cuts.
template <class Body>
void ForEachChunk(void (*cut)(int, int, int&, int&), Body&& body) {
  const int P = NoThreads;
  if (P < 1) return;
  KeepChunksOnRanges();
  OnTeam(P, [&](int c) {
    int a, b;
    cut(c, P, a, b);
    body(c, a, b);
  });
}

template <class Body>
void ForEachCellChunk(Body&& body) {
  ForEachChunk(ChunkCellRange, body);
}

template <class Body>
void ForEachSurfaceChunk(Body&& body) {
  ForEachChunk(ChunkSurfaceRange, body);
}

// One fork over the cell chunks in two phases with a step between them
// that runs once, on one thread, after every chunk has done its first phase
// (a worker's whole-grid step that the second phase reads).
template <class First, class Between, class Second>
void ForEachCellChunkTwice(First&& first, Between&& between, Second&& second) {
  const int P = NoThreads;
  if (P < 1) return;
  KeepChunksOnRanges();
  auto phase = [P](auto& part, int c) {
    int a, b;
    ChunkCellRange(c, P, a, b);
    part(c, a, b);
  };
  const int T = TeamThreads(P);
  if (T <= 1) {
    for (int c = 1; c <= P; ++c) phase(first, c);
    between();
    for (int c = 1; c <= P; ++c) phase(second, c);
    return;
  }
#pragma omp parallel num_threads(T)
  {
#pragma omp for schedule(static)
    for (int c = 1; c <= P; ++c) phase(first, c);
#pragma omp single
    between();
#pragma omp for schedule(static)
    for (int c = 1; c <= P; ++c) phase(second, c);
  }
}

}  // namespace telvo
