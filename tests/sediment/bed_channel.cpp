/*
 * Builds two bed cases inside a child and measures the bed they hold. Each loader allocates the
 * arrays, brings in the grid, then derives columns and areas; BedVolume relies on that order, as
 * it weighs the current GridZ by the areas in m_armap.
 */
#include "bed_channel.h"

#include "files/unstruc.h"
#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test {

void LoadBedChannel(const std::string& extra) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(f, ReadFile(ChannelCaseDir() + f));
  StartUpToAllocation(ReadFile(ChannelCaseDir() + "control") + "F 90 2\n" + extra);
  CHILD_EXPECT(ReadUnstrucFile() == 0);
  InterpolateVariables();
  ComputeHorizontalAreas();
  Blocks[1].Active = 1;
  CHILD_EXPECT(NoColumns == 250);
  for (int i = 0; i < (int)GridPointValues.dim(1); ++i)
    for (int j = 0; j < (int)GridPointValues.dim(2); ++j) GridPointValues[1][i][j] = 0.0;
}

// Each column gives a quarter of its area to each of its four corner points: a 2 m x 2 m column
// with all corners at -10 adds 4 x 1 m2 x -10 = -40 m3. The loops stop one short of the array ends
// because i + 1 and j + 1 are read.
double BedVolume() {
  double v = 0.0;
  for (int i = 1; i + 1 < (int)m_armap.dim(0); ++i)
    for (int j = 1; j + 1 < (int)m_armap.dim(1); ++j)
      v += GridZ[i][j][1] * (m_armap[i][j] + m_armap[i + 1][j] + m_armap[i][j + 1] + m_armap[i + 1][j + 1]) / 4.0;
  return v;
}

void LoadJoinedBlocks(const std::string& extra) {
  StartGridCase("F 90 1\n" + extra);
  FillJoinedB10();
  CHILD_EXPECT(Unstructure() == 1);
  metric();
  ComputeHorizontalAreas();
  InterpolateVariables();
  Blocks[1].Active = Blocks[2].Active = 1;
  for (int i = 0; i < (int)GridPointValues.dim(1); ++i)
    for (int j = 0; j < (int)GridPointValues.dim(2); ++j) GridPointValues[3][i][j] = -10.0, GridPointValues[1][i][j] = 0.0;
  BedMove.zero();
  Barea[0] = 0.0;
}

}  // namespace telvo::test
