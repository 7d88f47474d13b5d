/*
 * Loads the channel with a chosen number of grain sizes and leaves it ready for single sediment
 * steps, with group areas summed and equation rows cleared.
 */
#include "sediment_channel.h"

#include <cmath>

#include "files/unstruc.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"

namespace telvo::test {

void LoadInflowChannel(int sizes, const std::string& extra) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(f, ReadFile(ChannelCaseDir() + f));
  std::string control = ReadFile(ChannelCaseDir() + "control");
  // The 13 characters replaced are the whole searched text, final size count included; if the
  // control file lacks it, replace throws std::out_of_range.
  control.replace(control.find("G 1 52 7 11 1"), 13, "G 1 52 7 11 " + std::to_string(sizes));
  StartUpToAllocation(control + "F 90 1\n" + extra);
  CHILD_EXPECT(ReadUnstrucFile() == 0);
  // The bed columns are numbered as after a rebuild.
  InterpolateVariables();
  CHILD_EXPECT(NoColumns == 250);
  for (int g : {1, 2}) {
    DischargeGroup& d = DischargeGroups[g];
    d.Area = 0.0;
    for (int n = 0; n < d.NoSurfaces; ++n) d.Area += Fareas[d.Surfaces[n]];
  }
  CHILD_EXPECT_NEAR(DischargeGroups[1].Area, 10.0, 1e-12);
  TimeStep = 60.0;
  SedimentMode = 2;
  Cap.zero();
  Csource.zero();
  CapSize.zero();
  CsourceSize.zero();
}

// Cells are 2 m long, so centres lie at x = 1, 3, ... 97, 99 and each limit picks out one grid
// column.
bool WestEnd(int c) { return Cxcenter[c] < 2.0; }
bool EastEnd(int c) { return Cxcenter[c] > 98.0; }

}  // namespace telvo::test
