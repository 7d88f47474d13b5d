// ReadFracres: the bed fractions of `fracres`, one line per grid point, each
// line's layers in the form of the sediment settings.  Every layer's
// fractions of sizes 1..n must add up to 1 within 0.001.
#include <cstdio>

#include "control/control_scan.h"
#include "files/bed_layer_order.h"
#include "files/restart_files.h"
#include "grid/interpolate_variables.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/strict_number.h"

namespace telvo {

namespace {

// The two-layer form (layer 1, then layer 0) unless the multi-layer bed is
// set up.
bool TwoLayerForm() { return SedimentMode < 3 || NoBedLayers == 2; }

bool BedColumnsThere(const int (&order)[MaxLineLayers], int layers) {
  if (BSedDistrib.empty() || pointbed.empty() || BSedDistrib.dim(1) < NoSizes + 1) return false;
  for (int n = 0; n < layers; ++n)
    if (order[n] >= BSedDistrib.dim(0)) return false;
  return true;
}

// One layer of a line into column `col`; false when a value does not read
// (`bad` when it is not a number).
bool ReadLayer(FILE* f, int layer, int col, double& sum, bool& bad) {
  // The two-layer check keeps its order: sizes 0..n, then size 0 taken off.
  sum = 0.0;
  for (int s = 0; s <= NoSizes; ++s) {
    double v;
    const NumberRead r = ReadStrictReal(f, v);
    bad = r == NumberRead::Bad;
    if (r != NumberRead::Ok) return false;
    BSedDistrib[layer][s][col] = v;
    if (s >= 1 || TwoLayerForm()) sum += v;
  }
  if (TwoLayerForm()) sum -= BSedDistrib[layer][0][col];
  return true;
}

}  // namespace

int ReadFracres() {
  FILE* f = OpenTextForReading("fracres");
  if (!f) {
    SetMessageText("cannot open file 'fracres' ");
    return 2;
  }
  int order[MaxLineLayers];
  const int layers = BedLayerOrder(!TwoLayerForm(), order);
  if (!BedColumnsThere(order, layers)) {
    std::fclose(f);
    BoogiePrintf("Have not used 'fracres' file: no bed columns\n");
    return 2;
  }
  if (NoColumns == 0) InterpolateVariables();
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  const long lines = 20L * ni * nj + 1;
  bool more = true, bad = false;
  for (long n = 0; n < lines && more; ++n) {
    int i, j;
    NumberRead stop = NumberRead::Ok;
    const int got = StrictScanf(f, &stop, "%d %d", &i, &j);
    bad = stop == NumberRead::Bad;
    if (got != 2) break;
    if (i < 0 || j < 0 || i > ni + 1 || j > nj + 1) {
      std::fclose(f);
      BoogiePrintf("Error in fracres, i=%d,j=%d, grid point outside the grid\n", i, j);
      SetMessageText("Error in fracres, i=%d,j=%d, grid point outside the grid", i, j);
      return 88;
    }
    const int col = pointbed[i][j];
    for (int k = 0; k < layers && more; ++k) {
      double sum;
      more = ReadLayer(f, order[k], col, sum, bad);
      if (more && !(sum >= 0.999 && sum <= 1.001)) {
        std::fclose(f);
        if (TwoLayerForm())
          BoogiePrintf("Error in fracres, i=%d,j=%d, sum of fractions = %lf\n", i, j, sum);
        else
          BoogiePrintf("Error in fracres, i=%d,j=%d, layer %d, sum of fractions = %lf\n", i, j, order[k], sum);
        return -3;
      }
    }
  }
  // A fraction that is not a number would pass into every bed layer.
  if (bad) {
    BoogiePrintf("Error in fracres, %s\n", BadNumberPlace(f).c_str());
    std::fclose(f);
    return -3;
  }
  FracresRead = 1;
  std::fclose(f);
  return 0;
}

}  // namespace telvo
