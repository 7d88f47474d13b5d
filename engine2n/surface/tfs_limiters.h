// The limiters of "F 178" on the new surface of the structured-grid update:
// 1 caps each point by the friction level of the subcritical columns around
// it, 2 limits the fall along i to the friction drop, 3 and 4 keep each
// point in a band around its two neighbours along i, then along j.
#pragma once

namespace telvo {

// "F 178" 1 measures against the level before the update: the block's
// surface levels copied into slot nk + 1 before the column pass.
void TfsSaveLevels(int b);

// The limiter of "F 178" on block b; other values leave the surface alone.
void TfsLimiters(int b);

}  // namespace telvo
