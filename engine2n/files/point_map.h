// The per-point work arrays of the 3-D exports: the structured node indices
// of every point (`PointI`, `PointJ`) and the point whose cells give each
// point its values (`PointMap`: itself, or the coincident point of a joined
// block).  The result writer and the desktop's 3-D exports may write files on
// two threads at once; each holds PointArraysLock from the first fill to its
// last read of the arrays.
#pragma once

#include <mutex>

namespace telvo {

inline std::mutex PointArraysLock;

// Sets `PointI` and `PointJ` from the grid columns' cells; a point of no cell
// keeps what it held.  The caller holds PointArraysLock.
void FillPointIndices();

// Sets `PointMap` to the identity over 1..NoPoints, then redirects the corner
// points of the first face of every `ConnSurfaces` pair to those of the
// second.  The caller holds PointArraysLock.
void BuildPointMap();

}  // namespace telvo
