// ReadFracresLines and StoreFracres: the bed fractions of `fracres`, one line
// per grid point, each line's layers in the form of the sediment settings.
// Every layer's fractions of sizes 1..n must add up to 1 within 0.001.
#include "files/bed_layer_order.h"
#include "files/fracres.h"
#include "files/row_reader.h"
#include "grid/interpolate_variables.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/text_input.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>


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

// The sum of a layer's fractions; the two-layer check keeps its order: sizes
// 0..n, then size 0 taken off.
double LayerSum(const double* v) {
  double sum = 0.0;
  for (int s = 0; s <= NoSizes; ++s)
    if (s >= 1 || TwoLayerForm()) sum += v[s];
  if (TwoLayerForm()) sum -= v[0];
  return sum;
}

// One line: i, j and the layers; 1 at the end of the file, 0 read, or the
// refusal's code.
// `numbered`: the columns of the grid points once the read has numbered
// them, for a check made before (null: `pointbed` as it is).
int ReadLine(RowReader& in, int layers, const int (&order)[MaxLineLayers], FracresLines& lines,
             const std::vector<int>* numbered) {
  if (!in.NextRow()) return 1;
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  const std::string expected = "i j and " + std::to_string(lines.perLine) + " fractions";
  int i, j;
  if (!in.Int(i) || !in.Int(j)) return in.Refuse(88, expected);
  if (i < 0 || j < 0 || i > ni + 1 || j > nj + 1) {
    Refuse("Error in fracres, i=%d,j=%d, grid point outside the grid", i, j);
    return 88;
  }
  const std::size_t first = lines.values.size();
  for (int k = 0; k < lines.perLine; ++k) {
    double v;
    if (!in.Real(v)) return in.Refuse(88, expected);
    lines.values.push_back(v);
  }
  if (!in.End()) return in.Refuse(88, expected);
  for (int k = 0; k < layers; ++k) {
    const double sum = LayerSum(&lines.values[first + (std::size_t)k * (NoSizes + 1)]);
    if (sum >= 0.999 && sum <= 1.001) continue;
    if (TwoLayerForm())
      BoogiePrintf("Error in fracres, i=%d,j=%d, sum of fractions = %lf\n", i, j, sum);
    else
      BoogiePrintf("Error in fracres, i=%d,j=%d, layer %d, sum of fractions = %lf\n", i, j, order[k], sum);
    return -3;
  }
  lines.columns.push_back(numbered ? (*numbered)[(std::size_t)i * pointbed.dim(1) + j] : pointbed[i][j]);
  return 0;
}

// ReadFracresLines, its check (no columns numbered and no note said) or the
// check of what the file alone decides (the columns not looked at).
enum class Scan { Read, Check, FileAlone };
int ScanFracres(FracresLines& lines, Scan scan) {
  const bool store = scan == Scan::Read;
  FILE* f = OpenTextForReading("fracres");
  if (!f && ReportUnopenedInput("fracres")) return 88;
  lines.missing = !f;
  if (!f) return 2;
  int order[MaxLineLayers];
  const int layers = BedLayerOrder(!TwoLayerForm(), order);
  if (!BedColumnsThere(order, layers)) {
    std::fclose(f);
    if (store) BoogiePrintf("Have not used 'fracres' file: no bed columns\n");
    return 2;
  }
  if (NoColumns == 0 && store) InterpolateVariables();
  // The numbering's own stop, which comes before any line is read, and the
  // columns it would give.
  std::vector<int> numbered;
  if (NoColumns == 0 && scan == Scan::Check) {
    if (const std::string why = BedColumnsRefusal(); !why.empty()) {
      std::fclose(f);
      FatalStop(-2, "%s", why.c_str());
    }
    numbered = PointColumnsAfterInterpolation();
  }
  lines.perLine = layers * (NoSizes + 1);
  // One line per grid point at most, as many as the reader has ever taken.
  const long most = 20L * NoGridLinesI * NoGridLinesJ + 1;
  RowReader in(f, "Error in fracres");
  int r = 0;
  try {
    for (long n = 0; r == 0; ++n) {
      r = ReadLine(in, layers, order, lines, numbered.empty() ? nullptr : &numbered);
      if (r == 0 && n + 1 > most) r = in.RefuseLine(88, "more than %ld lines", most);
    }
  } catch (const std::bad_alloc&) {
    r = in.RefuseLine(88, "no memory to read the file into");
  }
  std::fclose(f);
  lines.whole = r == 1;
  return r == 1 ? 0 : r;
}

}  // namespace

int ReadFracresLines(FracresLines& lines) { return ScanFracres(lines, Scan::Read); }

int CheckFracresLines(FracresLines& lines) { return ScanFracres(lines, Scan::Check); }

int CheckFracresLinesStart() {
  FracresLines lines;
  return ScanFracres(lines, Scan::FileAlone);
}

bool FracresLayerThickness(const FracresLines& lines, std::size_t line, int layer, double& thickness) {
  int order[MaxLineLayers];
  const int layers = BedLayerOrder(!TwoLayerForm(), order);
  for (int k = 0; k < layers; ++k)
    if (order[k] == layer) {
      thickness = lines.values[line * (std::size_t)lines.perLine + (std::size_t)k * (NoSizes + 1)];
      return true;
    }
  return false;
}

void StoreFracres(const FracresLines& lines) {
  int order[MaxLineLayers];
  const int layers = BedLayerOrder(!TwoLayerForm(), order);
  for (std::size_t n = 0; n < lines.columns.size(); ++n) {
    const double* v = &lines.values[n * (std::size_t)lines.perLine];
    for (int k = 0; k < layers; ++k)
      for (int s = 0; s <= NoSizes; ++s) BSedDistrib[order[k]][s][lines.columns[n]] = *v++;
  }
  FracresRead = 1;
}

}  // namespace telvo
