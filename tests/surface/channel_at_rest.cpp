/*
 * Takes the channel through loading, the run letter, geometry and column maps in that order, then
 * zeroes the flow.
 */
#include "channel_at_rest.h"

#include <cstring>

#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

namespace telvo::test {

void ChannelAtRest(const std::string& extra) {
  CHILD_EXPECT(LoadChannel("F 64 2\nF 87 0.0\nF 91 26 4\n" + extra));
  std::memset(RunChoice, ' ', sizeof RunChoice);
  // The letter goes in the second character, after a blank, with the rest blank-filled.
  std::memcpy(RunChoice, " Y", 2);
  CHILD_EXPECT(RunLetters());
  metric();
  InterpolateVariables();
  // Entry 0, the index a missing neighbour has, is cleared too.
  for (int c = 0; c <= NoCells; ++c) Cvelx[c] = Cvely[c] = Cvelz[c] = Pres[c] = 0.0;
  for (int s = 0; s <= NoSurfaces; ++s) Fflux[s] = 0.0;
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

int Rebuilds() { return (int)LinesStartingWith(ReadFile("boogie"), "End of Unstructure").size(); }

}  // namespace telvo::test
