// make-channel-case <folder> [NI NJ]: makes the bundled straight-channel case
// from examples/channel/control with the engine's own routines and puts
// `control`, `unstruc` and `koordina` into <folder>.
//
// The grid is one block of 50 x 5 columns of 2 m x 2 m (100 m along x, 10 m
// across), flat bed at 0.0, surface at 1.0; the control file's "G 3" levels
// give ten layers of 0.1 m.  Group 1 lets 5 m3/s in through the west end,
// group 2 lets the same out through the east end.  NI and NJ give another
// block of NI x NJ such columns (1000 100: the 1,000,000 cells of the
// benchmarks' channel), its control file with "G 1" for them and the room
// of "F 65" they need.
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
void FillGroup(int k, int inflow, double x, int nj) {
  DischargeGroup& g = DischargeGroups[k];
  g.Inflow = inflow;
  g.ZeroGradient = 0;
  g.Component = 0;
  g.LevelFrom = 1;
  g.LevelTo = 151;
  g.Discharge = 5000.0;
  g.NoSurfaces = 0;
  g.NoPoints = 0;
  for (int j = 2; j <= nj + 1; ++j) {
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
  if (argc != 2 && argc != 4) return Fail("usage: make-channel-case <folder> [NI NJ]");
  const fs::path out = fs::absolute(argv[1]);
  std::string control = telvo::test::ReadFile(std::string(TELVO2_SOURCE_DIR) + "/examples/channel/control");
  if (control.empty()) return Fail("no examples/channel/control");
  const int ni = argc == 4 ? std::atoi(argv[2]) : 50, nj = argc == 4 ? std::atoi(argv[3]) : 5;
  if (ni < 1 || nj < 1 || (long)ni * nj > 2000000) return Fail("NI and NJ from 1 up, NI x NJ at most 2000000");
  if (argc == 4) {
    const std::size_t g1 = control.find("G 1 52 7 11 1\n");
    if (g1 == std::string::npos) return Fail("examples/channel/control does not give G 1 52 7 11 1");
    const long cells = 10L * ni * nj, points = 11L * (ni + 1) * (nj + 1);
    control.replace(g1, 14,
                    "G 1 " + std::to_string(ni + 2) + " " + std::to_string(nj + 2) + " 11 1\nF 65 " +
                        std::to_string(cells + 1000) + " " + std::to_string(3 * points + 1000) + " " +
                        std::to_string(points + 1000) + " 10000 1000\n");
  }
  fs::create_directories(out);

  // The engine writes its log and the grid-point copies next to the grid
  // file; they stay in a scratch folder.
  telvo::test::TempDir scratch;
  if (chdir(scratch.path.c_str()) != 0) return Fail("no scratch folder");
  telvo::test::StartUpToAllocation(control);
  if (NoGridLinesI != ni + 2 || NoGridLinesJ != nj + 2 || NoGridLinesK != 11)
    return Fail("control does not give G 1 for the block");

  telvo::test::FixtureBlock b;
  b.iFirst = 2;
  b.iLast = ni + 1;
  b.jFirst = 2;
  b.jLast = nj + 1;
  telvo::test::FillFixtureBlock(b, [](int i, int j) {
    return telvo::test::FixturePoint{2.0 * (i - 1), 2.0 * (j - 1), 0.0, 1.0};
  });
  if (Unstructure() != 1) return Fail("the cell list could not be built");
  FillGroup(1, 1, 0.0, nj);
  FillGroup(2, 0, 2.0 * ni, nj);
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
