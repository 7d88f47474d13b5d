// NestedBlockRelaxation: mode 18 over the block-boundary list, every other
// mode over the nearest-cell map.
#include "flow/nested_block_relaxation.h"

#include <algorithm>

#include "flow/block_cells.h"
#include "model/model.h"

namespace telvo {

namespace {

// The entries through which water leaves the nested block carry no donor
// weight; their cells' values go to their first donor.
void RelaxTowardsOutflowEntries(double r) {
  if (NestSum.empty() || NestCount.empty()) return;
  ForCellsOfBlock(1, [](int p) { NestSum[p] = 0.0, NestCount[p] = 0.0; });
  const int n = (NestCell.empty() || NestDonor.empty() || NestWeights.empty())
                    ? 0
                    : (int)std::min<idx_t>(NoNestEntries, NestCell.size() - 1);
  for (int e = 1; e <= n; ++e) {
    const int p = NestDonor[e][0];
    if (!(NestWeights[e][0] < 1e-20) || p <= 0) continue;
    NestSum[p] += Cf[std::max(NestCell[e], 0)];
    NestCount[p] += 1;
  }
  // Values passed to donors outside block 1 are never applied.
  ForCellsOfBlock(1, [r](int p) {
    if (!(NestCount[p] > 0.5)) return;
    Cap[p] = Cap[p] / (1 - r);
    Csource[p] += Cap[p] * (NestSum[p] / NestCount[p] - Cf[p]) * r;
  });
}

void RelaxTowardsNestedCells(double r) {
  ForBlockCells(IsNestedBlock, [r](int k) {
    const int p = Cnearest[k];
    if (p <= 0) return;
    Cap[p] = Cap[p] / (1 - r);
    Csource[p] += Cap[p] * r * Cf[k];
  });
}

}  // namespace

void NestedBlockRelaxation() {
  const double r = NestRelaxation;
  if (NestFeedback == 18)
    RelaxTowardsOutflowEntries(r);
  else
    RelaxTowardsNestedCells(r);
}

}  // namespace telvo
