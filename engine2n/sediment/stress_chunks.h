// The loops of the elastic stress computation run in "F 206" chunks of their
// range on the team of model/threads.h; every chunk writes only its own
// cells or faces, so the result does not depend on the count.  One chunk runs without a parallel
// region: a one-thread region costs the runtime a team of its own.
#pragma once

#include "model/model.h"
#include "model/threads.h"
#include "solvers/solvers.h"

namespace telvo {

template <typename Range>
void InStressChunks(int first, int last, Range range) {
  const int P = NoThreads < 1 ? 1 : NoThreads;
  if (P == 1) {
    range(first, last);
    return;
  }
  OnTeam(P, [&](int t) {
    int a, b;
    SolverChunk(first, last, P, t, a, b);
    range(a, b);
  });
}

}  // namespace telvo
