// The start-up of a transient sediment computation: the checks, the run
// constants, the initial bed of every column, the initial masses of the
// balance and the run's header lines in `boogie`.
#pragma once

#include <functional>
#include <string>

namespace telvo {

// A setting that keeps a transient sediment computation from starting: the
// exit code its start-up ends the process with and the text it writes to
// `boogie`; code 0 and an empty text when it may start.  The start-up stops
// on it; the desktop's Compute menu asks it first and refuses in a box.
struct SedimentStartRefusal {
  int code = 0;
  const char* text = "";
};
// No time step ("F 33", -7), too many sizes (1), no "F 37" or bed arrays
// (-7), an "F 188" that selects no block (-7).  Changes nothing.
SedimentStartRefusal SedimentSettingsRefusal();
// Its parts: what the settings and the arrays they allocate decide (the
// first three), and what needs the grid's blocks ("F 188").
SedimentStartRefusal SedimentControlRefusal();
SedimentStartRefusal SedimentBlockRefusal();

// A refusal of the initial bed layers: the exit code its start-up ends the
// process with and the text it writes to `boogie`; code 0: none.
struct BedLayerRefusal {
  int code = 0;
  std::string text;
};
// The refusals of the initial bed when `fracres` has given the layers (with
// `FracresRead` 0 the start-up gives every column its layers itself, none of
// them negative), as the start-up would make them now, at the first column
// it comes to (its bed columns numbered as it numbers them): a top layer
// thicker than the active layer (-45), a negative active layer (-44).
// `thickness(layer, col)`: the thickness (size 0) of a layer of a bed column
// when the start-up comes to it.  Changes nothing.
BedLayerRefusal InitialLayersRefusal(const std::function<double(int layer, int col)>& thickness);

// Every accumulator of the sediment balance set to 0, so that a second run
// carries nothing of the first.
void ResetSedimentBalance();

// The sediment run's start-up.  On return the ranges are the whole grid, `stime`
// is 0, every balance sum is 0, the bed columns hold their initial layers,
// the cells hold the case's roughness when no flow driver runs in the steps,
// and `Iter` is 1.  Ends the process on a missing time step or bed setting
// (-7), an "F 188" that selects no block (-7), a negative layer (-44) or a
// `fracres` top layer thicker than the active layer (-45).
void SedimentStartup();

}  // namespace telvo
