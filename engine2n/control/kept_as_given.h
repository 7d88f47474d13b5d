// Values a reader keeps as they were given, beside the setting it makes of
// them, so that control.new writes the data set as it was read: the angle
// of F 5 (the setting is its sine) and the pause number of F 156 (the
// setting is the shared pause number, which the desktop changes as it
// pauses and goes on).  Also what a reader sets beside its own value, which
// control.new gives again or undoes: one definition for both.
#pragma once

namespace telvo {

inline double F5Angle = 0.0;
inline int F156Given = 0;

// The name F 67 1 gives constituent 0.
inline constexpr char kTemperatureName[] = "Temperature        ";

// The cell rules of F 64 that do not keep the structured columns.
inline bool DropsStructuredColumns(int rule) {
  return rule == 3 || rule == 4 || rule == 8 || (rule >= 10 && rule <= 13) || rule == 33 || rule == 38 ||
         rule >= 100;
}

}  // namespace telvo
