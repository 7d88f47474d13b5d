// The bed layers of one line of `bedres` or `fracres`, in file order: layer
// 1, then 0, in the two-layer form; every layer from the top down to 0 in
// the multi-layer form.
#pragma once

#include "model/model.h"

namespace telvo {

inline constexpr int MaxLineLayers = 64;

inline int BedLayerOrder(bool multiLayer, int (&order)[MaxLineLayers]) {
  if (!multiLayer) {
    order[0] = 1;
    order[1] = 0;
    return 2;
  }
  int n = 0;
  for (int l = NoBedLayers - 1; l >= 0 && n < MaxLineLayers; --l) order[n++] = l;
  return n;
}

}  // namespace telvo
