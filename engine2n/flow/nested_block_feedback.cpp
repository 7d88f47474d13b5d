// NestedBlockFeedback: clear the parents' sums, gather the nested cells into
// them, then mix each parent's mean with its old value.
#include "flow/nested_block_feedback.h"

#include <algorithm>

#include "flow/block_cells.h"
#include "model/model.h"

namespace telvo {

void NestedBlockFeedback() {
  const double r = NestRelaxation;
  ForBlockCells(IsParentBlock, [](int g) { Cap[g] = 0.0, Csource[g] = 0.0; });
  ForBlockCells(IsNestedBlock, [](int m) {
    const int p = Cnearest[m];
    if (p <= 0) return;
    Csource[p] += Cf[m] * Volume[m];
    Cap[p] += Volume[m];
  });
  ForBlockCells(IsParentBlock, [r](int g) {
    // The parent's own value fills the part of its volume that no nested
    // cell covers.
    const double o = std::max(Volume[g] - Cap[g], 0.0);
    Cap[g] += o;
    Csource[g] += o * Cf[g];
    // A cell without volume and without nested cells has no mean to take.
    if (Cap[g] > 0.0) Cf[g] = r * Csource[g] / Cap[g] + (1 - r) * Cf[g];
  });
}

}  // namespace telvo
