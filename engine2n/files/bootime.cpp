/*
 * Logs a run step by step. StartBootime empties the record file once, and WriteBootimeRecord then
 * reopens it for each line it appends, so no handle is held between steps. Starting again after
 * records exist discards them. The companion's handle is the only state kept here.
 */
#include "files/bootime.h"

#include <algorithm>
#include <cstdio>

#include "model/boogie.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/text_input.h"

namespace telvo {

namespace {

// Opened at the start of the run and never read.
FILE* Bootimeo = nullptr;

[[noreturn]] void CannotOpen() {
  SetMessageText("cannot open file 'bootime' (%s)", OutputOpenFailure());
  FatalExit(-3);
}

// The sizes whose volumes fit `MaxResidual` after the six flow residuals.
int RecordSizes() {
  const int rows = Cconc.empty() ? 0 : (int)Cconc.dim(0) - 1;
  // The last volume goes to index 6 + s, so s may reach the element count minus 7: an array of 20
  // would allow 13 sizes.
  return std::clamp(std::min(NoSizes, rows), 0, (int)(sizeof MaxResidual / sizeof MaxResidual[0]) - 7);
}

}  // namespace

void StartBootime() {
  OutputFile out;
  if (!OpenOutput(out, "bootime")) CannotOpen();
  CloseOutput(out);
  CloseBootimeo();
  RefuseUnlessRegularInput("bootimeo");
  Bootimeo = std::fopen("bootimeo", "r");
  if (!Bootimeo) SetMessageText("have not open file 'bootimeo' ");
}

void WriteBootimeRecord() {
  const int n = RecordSizes();
  // Without sizes `Cconc` may be empty, so its second dimension is not asked for.
  const int cells = std::min({NoCells, (int)Volume.size() - 1, n > 0 ? (int)Cconc.dim(1) - 1 : 0});
  for (int s = 1; s <= n; ++s) {
    double sum = 0.0;
    for (int c = 1; c <= cells; ++c) sum += Volume[c] * Cconc[s][c];
    MaxResidual[6 + s] = sum;
  }
  OutputFile out;
  FILE* f = OpenAppended(out, "bootime");
  if (!f) CannotOpen();
  std::fprintf(f, "%d ", Iter);
  std::fprintf(f, "%d %d %d %d ", InnerIterDone, NoCells, NoSurfaces, NoPoints);
  for (int e = 1; e <= 6 + n; ++e) std::fprintf(f, "%22.16le ", MaxResidual[e]);
  std::fprintf(f, "\n");
  CloseOutput(out);
}

void CloseBootimeo() {
  if (Bootimeo) std::fclose(Bootimeo);
  Bootimeo = nullptr;
}

}  // namespace telvo
