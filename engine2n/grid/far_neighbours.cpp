#include "grid/far_neighbours.h"

#include "model/model.h"

namespace telvo {

void BuildFarNeighbours() {
  // The flow computation may switch "F 114" to 20 after start-up, when the
  // arrays were never made.
  if (FarNeighbourMode != 20 || CwestFar.empty()) return;
  Array1<int>* const far[4] = {&CnorthFar, &CsouthFar, &CwestFar, &CeastFar};
  const Array1<int>* const near[4] = {&Ccelln, &Ccells, &Ccellw, &Ccelle};
  for (auto* a : far) a->zero();
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellb[c] <= 0) continue;
    int bottom = c;
    while (Ccellb[bottom] > 0) bottom = Ccellb[bottom];
    for (int s = 0; s < 4; ++s)
      if ((*near[s])[c] == 0) (*far[s])[c] = (*near[s])[bottom];
  }
}

}  // namespace telvo
