// State of the grid editor and the terrain view that engine routines read:
// the block the generators work on and the measured terrain points held in
// memory.  The interface writes them; they live here beside the engine's own
// data so that the routines that use them need no interface.
#pragma once

#include "model/array.h"

namespace telvo {

// The block of the grid generators (0: none chosen; they take block 1).
inline int CurrentBlock = 0;

// The terrain points held after "Geodata points" read `geodata`, points
// 0..NoGeodata-1, with the "F 225" scale and offset applied.  Doubles: at
// map-projection size single precision loses up to half a metre.
inline int NoGeodata = 0;
inline Array1<double> GeoX, GeoY, GeoZ;
inline double GeoWindow[4] = {};  // xmin, ymin, xmax, ymax of the S line
inline int GeoWindowFlag = 0;     // 1 when the file read had a valid S line
inline int GeodataShown = 0;      // 1 once the points have been read

}  // namespace telvo
