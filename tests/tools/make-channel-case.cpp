// make-channel-case <folder>: makes the bundled straight-channel case from
// examples/channel/control with the engine's own routines and puts
// `control`, `unstruc` and `koordina` into <folder>.
//
// The grid is one block of 50 x 5 columns of 2 m x 2 m (100 m along x, 10 m
// across), flat bed at 0.0, surface at 1.0; the control file's "G 3" levels
// give ten layers of 0.1 m.  Group 1 lets 5 m3/s in through the west end,
// group 2 lets the same out through the east end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/unstruc.h"
#include "grid/interpolate_boundary.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace {

using namespace telvo;

// Group k: one polyline point per column j = 2..6, the centre of the column's
// side on the channel end at x; the engine maps the points onto the faces.
void FillGroup(int k, int inflow, double x) {
  DischargeGroup& g = DischargeGroups[k];
  g.Inflow = inflow;
  g.ZeroGradient = 0;
  g.Component = 0;
  g.LevelFrom = 1;
  g.LevelTo = 151;
  g.Discharge = 5000.0;
  g.NoSurfaces = 0;
  g.NoPoints = 0;
  for (int j = 2; j <= 6; ++j) {
    g.X[g.NoPoints] = x;
    g.Y[g.NoPoints] = 0.5 * (GridY[1][j - 1] + GridY[1][j]);
    ++g.NoPoints;
  }
}

int Fail(const char* what) {
  std::fprintf(stderr, "make-channel-case: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) return Fail("usage: make-channel-case <folder>");
  const fs::path out = fs::absolute(argv[1]);
  const std::string control = telvo::test::ReadFile(std::string(TELVO2_SOURCE_DIR) + "/examples/channel/control");
  if (control.empty()) return Fail("no examples/channel/control");
  fs::create_directories(out);

  // The engine writes its log and the grid-point copies next to the grid
  // file; they stay in a scratch folder.
  telvo::test::TempDir scratch;
  if (chdir(scratch.path.c_str()) != 0) return Fail("no scratch folder");
  telvo::test::StartUpToAllocation(control);
  if (NoGridLinesI != 52 || NoGridLinesJ != 7 || NoGridLinesK != 11) return Fail("control does not give G 1 52 7 11");

  telvo::test::FixtureBlock b;
  b.iFirst = 2;
  b.iLast = 51;
  b.jFirst = 2;
  b.jLast = 6;
  telvo::test::FillFixtureBlock(b, [](int i, int j) {
    return telvo::test::FixturePoint{2.0 * (i - 1), 2.0 * (j - 1), 0.0, 1.0};
  });
  if (Unstructure() != 1) return Fail("the cell list could not be built");
  FillGroup(1, 1, 0.0);
  FillGroup(2, 0, 100.0);
  metric();
  InterpolateBoundary();
  if (WriteUnstrucFile() != 1) return Fail("unstruc could not be written");

  std::error_code ec;
  fs::copy_file(scratch.path + "/control", out / "control", fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::copy_file(scratch.path + "/unstruc", out / "unstruc", fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::copy_file(scratch.path + "/koordina.t", out / "koordina", fs::copy_options::overwrite_existing, ec);
  if (ec) return Fail("the case could not be copied");
  std::printf("%d cells, %d faces, %d points in %s\n", NoCells, NoSurfaces, NoPoints, out.c_str());
  if (chdir("/") != 0) return 1;
  return 0;
}
