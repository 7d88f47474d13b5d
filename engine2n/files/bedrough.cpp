// The roughness map `bedrough` (one line "B i j ks" per column) read after a
// grid is loaded, and its export `bedrough.t` from the bed columns.
#include <cmath>
#include <cstdio>

#include "files/bedrough.h"
#include "model/boogie.h"
#include "model/exact_real.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

void ReadBedrough() {
  FILE* f = OpenInputIfThere("bedrough");
  if (!f) {
    SetMessageText("have not used 'bedrough' file ");
    return;
  }
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  double base = Roughness;
  if (base < 0.0) base = std::pow(26.0 / Strickler, 6.0);
  if (base < 1e-5) base = 1e-5;
  Roughness = base;
  for (int i = 2; i <= ni; ++i)
    for (int j = 2; j <= nj; ++j) RoughnessGrid[i][j] = base;
  int count = 0;
  const long long lines = 5LL * NoCells;
  for (long long n = 0; n < lines; ++n) {
    int i = 0, j = 0;
    double ks = 0.0;
    NumberRead stop = NumberRead::Ok;
    const int got = StrictScanf(f, &stop, "B %d %d %lf\n", &i, &j, &ks);
    // A roughness that is not a number would enter every wall law of the
    // column: the grid is not computed on.
    if (stop == NumberRead::Bad)
      FatalStop(1, "Error reading bedrough file, %s\n", BadNumberPlace(f).c_str());
    if (got != 3) break;
    if (i > 0 && i < ni && j > 0 && j < nj) {
      RoughnessGrid[i][j] = ks;
      ++count;
    }
  }
  BoogiePrintf("Have read %d roughness points from bedrough file\n", count);
  std::fclose(f);
}

bool HasColumnRoughness() { return !Broughness.empty() && !Ccolumn.empty(); }

bool WriteBedroughT() {
  if (!HasColumnRoughness()) return true;
  OutputFile out;
  FILE* f = OpenOutput(out, "bedrough.t");
  if (!f) {
    // A menu command: report and let the program go on.
    SetMessageText("cannot open file 'bedrough.t' (%s)", OutputOpenFailure());
    return false;
  }
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type > 0) break;
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        const int c = (int)GridZ[i][j][0];
        if (c > 0 && Broughness[Ccolumn[c]] > 1e-10)
          std::fprintf(f, "B %d %d %s\n", i, j, ExactReal(Broughness[Ccolumn[c]]).c_str());
      }
  }
  return CloseOutput(out);
}

}  // namespace telvo
