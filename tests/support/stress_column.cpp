/*
 * Builds a one-column grid in the engine's globals and can save it as grid files.
 * StartStressColumn allocates, fills the grid, builds the cell list and then derives the geometry,
 * in that order. WriteStressColumnFiles does this in a child, so the caller's own engine variables
 * stay as they were.
 */
#include "support/stress_column.h"

#include <filesystem>

#include "files/unstruc.h"
#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test {

std::string StressColumnControl(const std::string& extra) {
  return "G 1 4 4 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 248 1\n" + extra;
}

void StartStressColumn(const std::string& control) {
  StartUpToAllocation(control);
  FixtureBlock b;
  // A single column spans points 1 and 2 each way, which the lambda puts at 0.0 and 1.0.
  b.iFirst = b.iLast = b.jFirst = b.jLast = 2;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{i - 1.0, j - 1.0, 0.0, 10.0}; });
  CHILD_EXPECT(Unstructure() == 1);
  metric();
  ComputeHorizontalAreas();
  InterpolateVariables();
  CHILD_EXPECT(NoCells == 10 && NoColumns == 1);
}

void WriteStressColumnFiles(const std::string& dir) {
  ExpectCleanChild(dir, [] {
    StartStressColumn(StressColumnControl());
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
  std::filesystem::copy_file(dir + "/koordina.t", dir + "/koordina",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace telvo::test
