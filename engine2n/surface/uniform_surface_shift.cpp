/*
 * Shifts the surface rigidly by the gap between ZRef and the reference point's level, then logs
 * the shift on request.
 */
#include "surface/uniform_surface_shift.h"

#include <cstdio>

#include "model/boogie.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/output_file.h"
#include "surface/corner_cells.h"

namespace telvo {

namespace {

// As for `boogie`: a log that cannot be written ends the process.
std::FILE* OpenBoogieT(OutputFile& out) {
  std::FILE* f = OpenAppended(out, "boogie-t", !BoogieTStarted);
  if (!f) {
    SetMessageText("cannot open file 'boogie-t' (%s)", OutputOpenFailure());
    FatalExit(-3);
  }
  if (!BoogieTStarted) std::fprintf(f, "Time     dh    Czcenter   Ckdist   iSurfLocal  iPres  jPres   zval   ZRef\n");
  // Set only after the open succeeded and the heading went out; later calls then append without a
  // second heading.
  BoogieTStarted = 1;
  return f;
}

}  // namespace

void UniformSurfaceShift() {
  const int nk = NoGridLinesK;
  // Taken once before the loop, which may move the reference point itself and would then turn a
  // later difference to 0.
  const double dh = ZRef - GridZ[iPres][jPres][nk];
  for (int b = 1; b <= SurfaceBlockCount(); ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.GridLevel != 0 || r.Type != 0) continue;
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
        GridZ[i][j][nk] += dh;
        // The copy follows, so comparing the two slots afterwards shows no change from this shift.
        GridZ[i][j][nk + 1] = GridZ[i][j][nk];
      }
  }
  if (PrintLetter != 'E') return;
  OutputFile out;
  std::FILE* f = OpenBoogieT(out);
  std::fprintf(f, "%lf %lf %lf %lf %d %d %d %lf %lf\n", stime, dh, Czcenter[iSurfLocal], Ckdist[iSurfLocal], iSurfLocal,
               iPres, jPres, GridZ[iPres][jPres][nk], ZRef);
  CloseOutput(out);
}

}  // namespace telvo
