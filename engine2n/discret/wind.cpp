// Wind stress at the water surface.
#include "discret/wind.h"

#include <cmath>

#include "files/timei.h"
#include "model/model.h"

namespace telvo {

Wind WindAtTime() {
  if (NoTimeiRows == 0) return Wind{WindSpeed, WindDirection, WindF52c};
  // Rows without a wind triple (a steady reading, D-only rows) hold 0.
  return Wind{TimeiInterpolate(stime, TimeiWind, 0), TimeiInterpolate(stime, TimeiWind, 1),
              TimeiInterpolate(stime, TimeiWind, 2)};
}

double WindDrag(double W) {
  switch (WindDragMode) {
    case 0: {
      if (W <= 5.6) return W * W;
      const double g = 1.0 - 5.6 / W;
      return W * W * (1.0 + 1.9 * g * g);
    }
    case 1:
      return 1.1 * W * W;
    case 2:
      if (W < 1.0) return 1.25 * std::pow(W, 1.5);
      if (W < 15.0) return 0.5 * std::pow(W, 2.5);
      return 2.6 * W * W;
    default:
      return W;
  }
}

void WindStressSource(int equation) {
  if (equation != 1 && equation != 2 && equation != 5 && equation != 6) return;
  const Wind w = WindAtTime();
  const double D = WindDrag(w.W);
  const double ks = 1.99998e-6 * D;
  const double es = 0.164317 * 2.5 * std::pow(ks, 1.5);
  for (int c = CellFirst; c <= CellLast; ++c) {
    if (Ccellt[c] != 0) continue;
    switch (equation) {
      case 1:
        Csource[c] += 0.0012 * D * w.ex * Fareas[Csurft[c]];
        break;
      case 2:
        Csource[c] += 0.0012 * D * w.ey * Fareas[Csurft[c]];
        break;
      case 5:
        // Held at the wind value: a large centre coefficient and the matching source.
        Csource[c] += 1e30 * ks;
        Cap[c] += 1e30;
        break;
      case 6:
        Cap[c] += 1e30;
        Csource[c] += 1e30 * es / (Ckdist[c] + 1e-20);
        break;
    }
  }
}

}  // namespace telvo
