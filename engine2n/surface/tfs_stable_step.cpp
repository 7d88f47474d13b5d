/*
 * Finds the shortest wave-crossing time over the columns and prints a warning when a transient run
 * steps beyond it, changing no model state.
 */
#include "surface/tfs_stable_step.h"

#include <algorithm>
#include <cmath>

#include "flow/column_walk.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

double TfsStableStep() {
  double stable = 0.0;
  for (int t = 1; t <= NoCells; ++t) {
    // Only top cells pass, so each column counts once.
    if (Ccellt[t] > 0) continue;
    double depth = 0.0;
    ForColumnDown(t, [&](int c) { depth += 2.0 * Ckdist[c]; });
    const double width = 2.0 * std::min(Cidist[t], Cjdist[t]);
    if (!(depth > 0.0) || !(width > 0.0)) continue;
    // Width 10 and depth 2.5 give 10 / 4.95 = 2.02 s.
    const double step = width / std::sqrt(9.81 * depth);
    // A stable of 0 means no column has counted yet.
    stable = stable > 0.0 ? std::min(stable, step) : step;
  }
  return stable;
}

void WarnTfsStepBeyondStable() {
  if (SurfaceAlgorithm < 11 || SurfaceAlgorithm > 17 || !(TimeStep > 1e-8)) return;
  const double stable = TfsStableStep();
  if (!(stable > 0.0) || !(TimeStep > stable)) return;
  BoogiePrintf("Warning: time step %g s is beyond the stable step %g s of the structured-grid surface update "
               "(wave Courant number %.1f)\n",
               TimeStep, stable, TimeStep / stable);
}

}  // namespace telvo
