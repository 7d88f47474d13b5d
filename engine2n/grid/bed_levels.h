// Bed levels of the grid points from the measured terrain points of
// `geodata`, with the log `boogie.bed`.
#pragma once

namespace telvo {

// Sets GridZ[i][j][1] of every grid point of the blocks with FixedLevels 1,
// Type other than 1 and GridLevel 0 from the nearest measured point in each
// quadrant ("F 47": exact-value radius and search window, "F 129":
// weighting, "F 225": scale and offset of the points).  Returns 0; -1 when
// `geodata` holds a value that is not a number (nothing is changed; the
// status text and `boogie` name the line).
int InterpolateBedLevels();
// The refusals of `geodata` that InterpolateBedLevels makes, made ahead of
// it with its texts: -1 with the refusal of a file that is there and cannot
// be opened, or holds a value that is not a number where the points are
// read; 0 otherwise.  Writes no log (a log that could not be opened would
// end the interpolation before the file is read: then 0) and changes nothing.
int CheckBedLevelsInput();

}  // namespace telvo
