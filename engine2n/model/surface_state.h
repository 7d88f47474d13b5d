// State of the free-surface update: the reference level it keeps from call
// to call, the values of one call that it hands to its methods, and the
// run-state flag that lets it wait for a Go at a dry reference cell.
#pragma once

#include <atomic>

namespace telvo {

// The reference water level (m), kept for the whole process: below -1e10
// until the first update has set it.
inline double ZRef = -1e20;
// One call's reference values, set by the update before its method runs:
// the top cells of the reference columns (0 dry or none), the second
// reference level and the two reference pressures.
inline int iSurfLocal = 0, iSurfLocal2 = 0;
inline double ZRef2 = 0.0, PresRef = 0.0, PresRef2 = 0.0;
// 1 once the uniform shift has created its side log `boogie-t`.
inline int BoogieTStarted = 0;
// 1 when something can press Go (the desktop program, tests): only then does
// the update wait at a dry reference cell; the headless engine goes on.
inline std::atomic<int> InteractivePauses{0};

}  // namespace telvo
