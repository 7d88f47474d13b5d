// The free-surface update between flow iterations: the reference cell and
// level, new corner levels by the method of "F 36", the fixed outflow edge,
// the edge options and smoothing, and the rebuild of the grid on the new
// surface.
#pragma once

#include "surface/rebuild_after_level_change.h"

namespace telvo {

// No arguments; the flow drivers decide when.  A rebuild that fails sets
// `ErrorFlag` (the driver returns).  A dry reference cell is reported and,
// while nothing has found its discharge group yet, the update waits at
// pause point 11 (only where something can press Go: `InteractivePauses`)
// and does nothing else; when the group's middle face is dry too the
// process ends with -5.
void surface();

// "F 128" 2: where the flow through a column side is supercritical, the
// pressures of the upstream column are raised to the critical-flow level
// (never lowered).
void CriticalFlowPressureFloor();

// The grid update of `surface`: in a water-flow computation or with "F 166"
// 1, the previous state of the cell range kept, 1/ap carried over, the
// multigrid levels of "F 168", the debug results of "P 15".
extern const LevelChangeRebuild SurfaceRebuild;

// Test hook: called at the end of every update that reached the method.
inline void (*SurfaceUpdateHook)() = nullptr;

}  // namespace telvo
