// The values the control file's reader accepts for the settings that the
// dialogs edit.  A field takes its setting's range from here, so that it
// never stores a value that control.new would carry and the engine would then
// refuse, and never refuses a value that came from `control` unchanged.
// tests/gui reads each bound, and the value just beyond it, through the
// reader.  Where the reader sets no bound, the dialog's own bound stands and
// is marked so.
#pragma once

#include <climits>

#include "gui/dialogs/data_exchange.h"

namespace telvo::SettingRange {

// "K 3": the relaxation of each equation.
inline constexpr FieldRange Relaxation{0, 5};
// "K 4": the solver iterations of each equation (the solver sweeps three times
// as often).
inline constexpr FieldRange SolverIterations{0, 200};
// "F 33", first value: the time step in seconds; 1e-20, the default, makes a
// steady run; at most 1e7 s (about four months), as the reader takes it.
inline constexpr FieldRange TimeStep{1e-20, 1e7};
// "F 33", second value: the inner iterations.  Upper bound: the largest int.
inline constexpr FieldRange InnerIterations{0, INT_MAX};
// "K 1", first value: the outer iterations.  The reader checks nothing; the
// dialog's own bounds.
inline constexpr FieldRange TotalIterations{1, 100000000};
// "F 16": the bed roughness in metres; below 0 it is not given, and the flow
// takes it from the Strickler value of "W 1".
inline constexpr FieldRange Roughness{-3, 10};
// "F 21": the Rhie/Chow relaxation.
inline constexpr FieldRange RhieChowRelaxation{-1, 20};

// "W 7": the cross-section (i) and longitudinal line (j) of an attraction,
// 0 to the number of grid lines "G 1" gives in that direction.
inline FieldRange AttractionLine(int gridLines) { return {0, double(gridLines)}; }

}  // namespace telvo::SettingRange
