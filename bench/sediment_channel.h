// The bench channel of the sediment benchmarks: the channel of
// channel_grid.h with the bed-column arrays, its columns numbered and their
// areas made, and two grain sizes.  The channel's control file has one size;
// the rows of the second (concentrations, per-size equation rows, bed rows)
// are made here.  Builds once per process; ends the program with a message
// when something is missing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/channel_grid.h"
#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"

namespace telvo::bench {

[[noreturn]] inline void SedimentChannelFailed(const char* program, const char* what) {
  std::fprintf(stderr, "%s: %s\n", program, what);
  std::exit(1);
}

// The channel with its bed columns numbered and their areas made, one size
// as the control file has it.  `extraControl` joins "F 90 1".
inline void BuildBedColumnChannel(const char* program, const std::string& extraControl = "") {
  BuildChannelGrid("F 90 1\n" + extraControl);
  ComputeHorizontalAreas();
  InterpolateVariables();
  if (NoColumns != NI * NJ) SedimentChannelFailed(program, "the bed columns are not numbered");
}

// The same with the rows of the second size.
inline void BuildSedimentChannel(const char* program, const std::string& extraControl = "") {
  BuildBedColumnChannel(program, extraControl);
  NoSizes = 2;
  const idx_t C = MaxCeller, B = Bcell.size();
  bool made = CatSize.allocate(3, C) && CabSize.allocate(3, C) && CapSize.allocate(3, C) &&
              CsourceSize.allocate(3, C) && Cconc.allocate(3, C) && Cconc_old.allocate(3, C) &&
              Berosion.allocate(3, B) && Bconc.allocate(3, B) && BSizeWork.allocate(3, B) &&
              BSedDistrib.allocate(NoBedLayers + 1, 3, B);
  if (!made) SedimentChannelFailed(program, "no memory for the second size");
}

}  // namespace telvo::bench
